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

void ComputeOnePass(AppState& state, const Pass& pass, std::array<char, 256>& errorText)
{
    // Years after 1581 are taken as Gregorian, whatever the month and day.
    const int calendar = IsJulianYear(pass.year) ? SE_JUL_CAL : SE_GREG_CAL;
    state.JdUt = swe_julday(pass.year, pass.month, pass.day, double(pass.utHours), calendar);
    state.JdEt = state.JdUt + swe_deltat(state.JdUt);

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

    // UT is not reduced to 0..24: the Julian day moves to the previous or next day.
    const auto utA = static_cast<float>(state.ZoneOffset + state.TimeA - state.SummerTime);
    ComputeOnePass(state,
                   { state.YearA, state.MonthA, state.DayA, utA, static_cast<float>(state.Latitude),
                     static_cast<float>(state.Longitude), 0 },
                   errorText);
    const auto utB = static_cast<float>(state.TimeB + state.ZoneOffsetB - state.SummerTimeB);
    ComputeOnePass(state,
                   { state.YearB, state.MonthB, state.DayB, utB, static_cast<float>(state.LatitudeB),
                     static_cast<float>(state.LongitudeB), BodiesPerChart },
                   errorText);

    // Releases files and memory; the next run opens them again.
    swe_close();
    return true;
}

bool EphemerisFilesFound()
{
    std::array<double, 6> result {};
    std::array<char, 256> errorText {};
    const int32 used = swe_calc(2451545.0, SE_MOON, CalcFlags, result.data(), errorText.data());
    swe_close();
    return used >= 0 && (used & SEFLG_SWIEPH) != 0;
}
