#include "BirthDate.h"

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
    return { RoundedField(person.year), RoundedField(person.month), RoundedField(person.day) };
}

std::optional<BirthDate> ConvertBirthDate(const TypedDate& typed)
{
    const std::optional<QDate> day = DayOfCivilDate(typed.year, typed.month, typed.day);
    if (!day)
        return std::nullopt;
    return BirthDate { *day, { typed.year, typed.month, typed.day } };
}

std::optional<BirthDate> BirthDateOf(const PersonEntry& person)
{
    return ConvertBirthDate(TypedDateOf(person));
}

BirthDate BirthDateOfDay(const QDate& day)
{
    return { day, CivilDateOf(day) };
}
