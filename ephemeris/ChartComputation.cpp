#include "ChartComputation.h"
#include "HouseSystems.h"

#include "core/AppState.h"
#include "core/ChartLimits.h"
#include "core/CivilDate.h"

#include <swephexp.h>

#include <array>
#include <cmath>

namespace {

// The twelve cusps as the wheel draws them, from the library's array (cusp k
// at index k): half an arc-second is added to every cusp; the sum is not
// reduced below 360.
std::array<double, HouseCount> DrawnCusps(const std::array<double, 37>& cusps)
{
    std::array<double, HouseCount> drawn {};
    for (int house = 1; house <= HouseCount; ++house)
        drawn[house - 1] = cusps[house] + 0.5 / 3600;
    return drawn;
}

// Speed wanted (256) plus the library's own data files (2).
constexpr int32 CalcFlags = SEFLG_SPEED | SEFLG_SWIEPH;
static_assert(CalcFlags == 258);

// The house system the library falls back to where the one asked for cannot
// be computed (Placidus and Koch within the polar circles).
const QString FallbackHouseSystem = QStringLiteral("O");
// The one it computes for a letter it does not know.
const QString UnknownLetterHouseSystem = QStringLiteral("P");

int HouseLetterOf(const QString& houseSystem)
{
    return houseSystem.isEmpty() ? 0 : houseSystem.at(0).unicode();
}

// The system the library computed for `houseSystem`, from what its house call returned.
QString HouseSystemUsed(const QString& houseSystem, int returned)
{
    const int houseLetter = HouseLetterOf(houseSystem);
    if (returned < 0)
        return FallbackHouseSystem;
    if (houseLetter != 'P' && LibraryHouseSystemName(QChar(houseLetter)) == LibraryHouseSystemName(u'P'))
        return UnknownLetterHouseSystem;
    return houseSystem;
}


// One person's pass: the birth date, Universal Time, and the place rounded to
// single precision once, as the house computation receives it.
struct Pass {
    int year;
    int month;
    int day;
    float utHours;
    float latitude;
    float longitude;
};

Pass PassOf(const AppState& record, Person person)
{
    // UT is not reduced to 0..24: the Julian day moves to the previous or next day.
    if (person == Person::A) {
        const auto ut = static_cast<float>(record.ZoneOffset + record.TimeA - record.SummerTime);
        return { record.YearA, record.MonthA, record.DayA, ut, static_cast<float>(record.Latitude),
                 static_cast<float>(record.Longitude) };
    }
    const auto ut = static_cast<float>(record.TimeB + record.ZoneOffsetB - record.SummerTimeB);
    return { record.YearB, record.MonthB, record.DayB, ut, static_cast<float>(record.LatitudeB),
             static_cast<float>(record.LongitudeB) };
}

// The bodies at `julianDayUt` and the houses of `houseSystem` at the place,
// as every chart is computed: positions in Ephemeris Time, houses in Universal
// Time.
Chart ComputeAt(double julianDayUt, double latitude, double longitude, const QString& houseSystem,
                std::array<char, 256>& errorText)
{
    Chart chart;
    chart.julianDayUt = julianDayUt;
    chart.julianDayEt = chart.julianDayUt + swe_deltat(chart.julianDayUt);

    std::array<double, 6> result {};
    const auto store = [&](int body) {
        chart.bodies[body] = { result[0], result[1], result[3] };
    };
    for (int body = SE_SUN; body <= SE_MEAN_NODE; ++body) {
        swe_calc(chart.julianDayEt, body, CalcFlags, result.data(), errorText.data());
        store(body);
    }
    // Body 11 is the mean apogee (black moon); the true node is never computed.
    swe_calc(chart.julianDayEt, SE_MEAN_APOG, CalcFlags, result.data(), errorText.data());
    store(11);

    // Room for the 36 sectors of the Gauquelin system.
    std::array<double, 37> cusps {};
    std::array<double, 10> angles {};
    const int houseLetter = HouseLetterOf(houseSystem);
    const int done
        = swe_houses_ex(chart.julianDayUt, CalcFlags, latitude, longitude, houseLetter, cusps.data(), angles.data());
    chart.houseSystem = houseSystem;
    chart.houseSystemUsed = HouseSystemUsed(houseSystem, done);
    chart.cusps = DrawnCusps(cusps);
    chart.ascendant = angles[SE_ASC];
    chart.midheaven = angles[SE_MC];
    return chart;
}

Chart ComputeOnePass(const AppState& record, const Pass& pass, std::array<char, 256>& errorText)
{
    const int calendar = CivilDate { pass.year, pass.month, pass.day }.Julian() ? SE_JUL_CAL : SE_GREG_CAL;
    const double julianDayUt = swe_julday(pass.year, pass.month, pass.day, double(pass.utHours), calendar);
    // Houses use the place rounded to single precision.
    return ComputeAt(julianDayUt, double(pass.latitude), double(pass.longitude), record.HouseSystem, errorText);
}

} // namespace

bool ChartInputComputable(const AppState& record)
{
    const auto person = [](int year, int month, int day, float time, double longitude, double latitude, float zone,
                           int summerTime) {
        return year >= FirstComputableYear && year <= LastComputableYear && IsCivilDate(year, month, day)
            && WithinLimits(time, 0, TimeOfDayLimit) && WithinLimits(longitude, -LongitudeLimit, LongitudeLimit)
            && WithinLimits(latitude, -LatitudeLimit, LatitudeLimit) && WithinLimits(zone, -ZoneLimit, ZoneLimit)
            && WithinLimits(summerTime, SummerTimeLowest, SummerTimeHighest);
    };
    return person(record.YearA, record.MonthA, record.DayA, record.TimeA, record.Longitude, record.Latitude,
                  record.ZoneOffset, record.SummerTime)
        && person(record.YearB, record.MonthB, record.DayB, record.TimeB, record.LongitudeB, record.LatitudeB,
                  record.ZoneOffsetB, record.SummerTimeB);
}

std::optional<ComputedCharts> ComputeCharts(const AppState& record)
{
    if (!ChartInputComputable(record))
        return std::nullopt;

    // Kept across the calls of one run, as the library may write into it.
    std::array<char, 256> errorText {};
    ComputedCharts charts;
    charts.personA = ComputeOnePass(record, PassOf(record, Person::A), errorText);
    charts.personB = ComputeOnePass(record, PassOf(record, Person::B), errorText);

    // Releases files and memory; the next run opens them again.
    swe_close();
    return charts;
}

bool EphemerisFilesFound()
{
    std::array<double, 6> result {};
    std::array<char, 256> errorText {};
    const int32 used = swe_calc(2451545.0, SE_MOON, CalcFlags, result.data(), errorText.data());
    swe_close();
    return used >= 0 && (used & SEFLG_SWIEPH) != 0;
}

Chart ComputeChartAt(double julianDayUt, double latitude, double longitude, const QString& houseSystem)
{
    std::array<char, 256> errorText {};
    Chart chart = ComputeAt(julianDayUt, latitude, longitude, houseSystem, errorText);
    swe_close();
    return chart;
}

double TrueObliquity(double julianDayUt)
{
    // The "body" of the obliquity and nutation: result[0] is the true obliquity.
    std::array<double, 6> result {};
    std::array<char, 256> errorText {};
    swe_calc(julianDayUt + swe_deltat(julianDayUt), SE_ECL_NUT, 0, result.data(), errorText.data());
    return result[0];
}

double RightAscensionOfMidheaven(double midheaven, double obliquity)
{
    // The MC is the ecliptic point on the meridian: tan ARMC = tan MC cos eps,
    // in the quadrant of the MC.
    constexpr double Radian = 180 / 3.14159265358979323846;
    const double armc = std::atan2(std::sin(midheaven / Radian) * std::cos(obliquity / Radian),
                                   std::cos(midheaven / Radian))
        * Radian;
    return armc < 0 ? armc + 360 : armc;
}

ArmcHouses ComputeHousesFromArmc(double armc, double latitude, double obliquity, const QString& houseSystem)
{
    std::array<double, 37> cusps {};
    std::array<double, 10> angles {};
    const int done = swe_houses_armc(armc, latitude, obliquity, HouseLetterOf(houseSystem), cusps.data(),
                                     angles.data());
    ArmcHouses houses;
    houses.houseSystemUsed = HouseSystemUsed(houseSystem, done);
    houses.cusps = DrawnCusps(cusps);
    houses.ascendant = angles[SE_ASC];
    houses.midheaven = angles[SE_MC];
    return houses;
}
