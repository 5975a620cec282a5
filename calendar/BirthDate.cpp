#include "BirthDate.h"

#include "HijriDate.h"

#include "common/NumberConversions.h"
#include "core/WorkingPair.h"

#include <limits>

namespace {

int RoundedField(const QString& text)
{
    // The field checks keep the boxes far inside 16 bits, the width the
    // calculation record holds them in; a value that still does not fit is
    // held at the nearest limit rather than wrapped.
    const double value = LeadingNumber(text);
    if (const auto rounded = RoundToInt16(value))
        return *rounded;
    return value < 0 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int16_t>::max();
}

} // namespace

TypedDate TypedDateOf(const PersonEntry& person)
{
    return { RoundedField(person.year), RoundedField(person.month), RoundedField(person.day), person.calendar };
}

std::optional<BirthDate> ConvertBirthDate(const TypedDate& typed)
{
    if (IsHijri(typed.calendar)) {
        const std::optional<QDate> day = DayOfHijriDate(typed.calendar, { typed.year, typed.month, typed.day });
        if (!day)
            return std::nullopt;
        return BirthDateOfDay(*day);
    }
    const std::optional<QDate> day = DayOfCivilDate(typed.year, typed.month, typed.day);
    if (!day)
        return std::nullopt;
    return BirthDate { *day, { typed.year, typed.month, typed.day } };
}

std::optional<BirthDate> BirthDateOf(const PersonEntry& person)
{
    const std::optional<BirthDate> date = ConvertBirthDate(TypedDateOf(person));
    if (date && IsHijri(person.calendar) && person.fromMaghrib.value_or(false))
        return BirthDateOfDay(date->day.addDays(-1));
    return date;
}

BirthDate BirthDateOfDay(const QDate& day)
{
    return { day, CivilDateOf(day) };
}

int CivilYearOf(const PersonEntry& person)
{
    if (const std::optional<BirthDate> date = BirthDateOf(person))
        return date->civil.year;
    return TypedDateOf(person).year;
}
