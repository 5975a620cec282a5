#include "ChartComputation.h"

#include "core/AppState.h"
#include "core/ChartLimits.h"

#include <swephexp.h>

#include <array>

namespace {

// Speed wanted (256) plus the library's own data files (2).
constexpr int32 CalcFlags = SEFLG_SPEED | SEFLG_SWIEPH;
static_assert(CalcFlags == 258);

// One person's pass: the birth date, Universal Time, and the place rounded to
// single precision once, as the house computation receives it.
struct Pass {
    int year;
    int month;
    int day;
    float utHours;
    float latitude;
    float longitude;
    int slotOffset;
};

BirthJulianDays JulianDaysOf(const Pass& pass)
{
    // Years after 1581 are taken as Gregorian, whatever the month and day.
    const int calendar = IsJulianYear(pass.year) ? SE_JUL_CAL : SE_GREG_CAL;
    const double ut = swe_julday(pass.year, pass.month, pass.day, double(pass.utHours), calendar);
    return { ut, ut + swe_deltat(ut) };
}

// PersonA's pass (slots 0..11) or PersonB's (12..23).
Pass PassOf(const AppState& state, int person)
{
    // UT is not reduced to 0..24: the Julian day moves to the previous or next day.
    if (person == 0) {
        const auto ut = static_cast<float>(state.ZoneOffset + state.TimeA - state.SummerTime);
        return { state.YearA, state.MonthA, state.DayA, ut, static_cast<float>(state.Latitude),
                 static_cast<float>(state.Longitude), 0 };
    }
    const auto ut = static_cast<float>(state.TimeB + state.ZoneOffsetB - state.SummerTimeB);
    return { state.YearB, state.MonthB, state.DayB, ut, static_cast<float>(state.LatitudeB),
             static_cast<float>(state.LongitudeB), BodiesPerChart };
}

void ComputeOnePass(AppState& state, const Pass& pass, std::array<char, 256>& errorText)
{
    const BirthJulianDays days = JulianDaysOf(pass);
    state.JdUt = days.ut;
    state.JdEt = days.et;

    std::array<double, 7> result {};
    for (int body = SE_SUN; body <= SE_MEAN_NODE; ++body) {
        swe_calc(state.JdEt, body, CalcFlags, result.data(), errorText.data());
        state.Positions[pass.slotOffset + body] = { result[0], result[3] };
    }
    // Slot 11 is the mean apogee (black moon); the true node is never computed.
    swe_calc(state.JdEt, SE_MEAN_APOG, CalcFlags, result.data(), errorText.data());
    state.Positions[pass.slotOffset + 11] = { result[0], result[3] };

    // Houses use Universal Time and the place rounded to single precision.
    std::array<double, 14> cusps {};
    std::array<double, 11> angles {};
    const int houseLetter = state.HouseSystem.isEmpty() ? 0 : state.HouseSystem.at(0).unicode();
    swe_houses_ex(state.JdUt, CalcFlags, double(pass.latitude), double(pass.longitude), houseLetter,
                  cusps.data(), angles.data());
    // Half an arc-second is added to every cusp; the sum is not reduced below 360.
    for (int house = 1; house <= 12; ++house)
        state.Cusps[pass.slotOffset + house - 1] = cusps[house] + 0.5 / 3600;
}

} // namespace

bool ChartInputComputable(const AppState& state)
{
    const auto person = [](int year, int month, int day, float time, double longitude, double latitude, float zone,
                           int summerTime) {
        return year >= FirstComputableYear && year <= LastComputableYear && IsCalendarDate(year, month, day)
            && WithinLimits(time, 0, TimeOfDayLimit) && WithinLimits(longitude, -LongitudeLimit, LongitudeLimit)
            && WithinLimits(latitude, -LatitudeLimit, LatitudeLimit) && WithinLimits(zone, -ZoneLimit, ZoneLimit)
            && WithinLimits(summerTime, SummerTimeLowest, SummerTimeHighest);
    };
    return person(state.YearA, state.MonthA, state.DayA, state.TimeA, state.Longitude, state.Latitude,
                  state.ZoneOffset, state.SummerTime)
        && person(state.YearB, state.MonthB, state.DayB, state.TimeB, state.LongitudeB, state.LatitudeB,
                  state.ZoneOffsetB, state.SummerTimeB);
}

bool ComputeCharts(AppState& state)
{
    if (!ChartInputComputable(state))
        return false;

    // Kept across the calls of one run, as the library may write into it.
    std::array<char, 256> errorText {};

    ComputeOnePass(state, PassOf(state, 0), errorText);
    ComputeOnePass(state, PassOf(state, 1), errorText);

    // Releases files and memory; the next run opens them again.
    swe_close();
    return true;
}

BirthJulianDays JulianDaysOfBirth(const AppState& state, int person)
{
    const BirthJulianDays days = JulianDaysOf(PassOf(state, person));
    swe_close();
    return days;
}

bool EphemerisFilesFound()
{
    std::array<double, 6> result {};
    std::array<char, 256> errorText {};
    const int32 used = swe_calc(2451545.0, SE_MOON, CalcFlags, result.data(), errorText.data());
    swe_close();
    return used >= 0 && (used & SEFLG_SWIEPH) != 0;
}
