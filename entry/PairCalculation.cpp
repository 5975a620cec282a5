#include "PairCalculation.h"

#include "common/BirthText.h"
#include "common/NumberConversions.h"
#include "common/ZoneRule.h"
#include "core/AppState.h"
#include "core/WorkingPair.h"
#include "ephemeris/ChartComputation.h"
#include "synastry/SynastryReport.h"

#include <limits>

namespace {

std::int16_t RoundedField(const QString& text)
{
    // The field checks keep the boxes far inside 16 bits; a value that still
    // does not fit is held at the nearest limit rather than wrapped.
    const double value = LeadingNumber(text);
    if (const auto rounded = RoundToInt16(value))
        return *rounded;
    return value < 0 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int16_t>::max();
}

float TimeOfDay(const PersonEntry& person)
{
    return static_cast<float>(LeadingNumber(person.hour) + LeadingNumber(person.minute) / 60);
}

} // namespace

void CalculatePair(WorkingPair& pair, AppState& state, const TextCatalogue& catalogue)
{
    const PersonEntry& a = pair.persons[0];
    const PersonEntry& b = pair.persons[1];
    state.TimeA = TimeOfDay(a);
    state.YearA = RoundedField(a.year);
    state.MonthA = RoundedField(a.month);
    state.DayA = RoundedField(a.day);
    state.NameA = a.name;
    state.NameB = b.name;
    state.PlaceName = pair.place.label;
    state.TimeB = TimeOfDay(b);
    state.YearB = RoundedField(b.year);
    state.MonthB = RoundedField(b.month);
    state.DayB = RoundedField(b.day);

    state.Longitude = pair.place.longitude;
    state.Latitude = pair.place.latitude;
    state.SummerTime = pair.place.summerTime;
    state.HouseSystem = pair.houseSystem;
    // The zone follows from the longitude and PersonA's year as typed.
    state.ZoneOffset = BirthZone(state.Longitude, LeadingNumber(a.year));

    ComputeCharts(state);
    pair.report = BuildSynastryReport(state, catalogue);
}

std::array<QString, SummaryCount> SummaryTexts(const WorkingPair& pair, const AppState& state)
{
    const QString separator = QStringLiteral(" : ");
    const PersonEntry& a = pair.persons[0];
    const PersonEntry& b = pair.persons[1];
    return {
        QStringLiteral("هيئة مقارنة ") + state.NameA + QStringLiteral(" ب") + state.NameB,
        QStringLiteral("تاريخ ميلاد الطالب") + separator + BirthText(state.YearA, state.MonthA, state.DayA, a.hour, a.minute),
        QStringLiteral("إسم بلده") + separator + state.PlaceName,
        QStringLiteral("طول البلد :"),
        QStringLiteral("عرض البلد :"),
        QStringLiteral("المنطقة الزمنية") + separator + NumberText(state.ZoneOffset),
        QStringLiteral("تعديل التوقيت الصيفي") + separator + NumberText(int(state.SummerTime)),
        QStringLiteral("تاريخ ميلاد المطلوب") + separator + BirthText(state.YearB, state.MonthB, state.DayB, b.hour, b.minute),
        pair.place.longitudeLetters,
        pair.place.latitudeLetters,
        pair.place.eastWest,
        pair.place.northSouth,
    };
}
