/*
 * Finds the first sunset at a place after a moment with the library's rise-and-set search; a
 * failed search, or a sunset outside the following day, gives none.
 */
#include "Sunset.h"

#include <swephexp.h>

#include <array>

std::optional<double> NextSunsetUt(double julianDayUt, double longitude, double latitude)
{
    std::array<double, 3> place { longitude, latitude, 0.0 };
    std::array<char, 256> errorText {};
    double sunset = 0.0;
    const int32 found = swe_rise_trans(julianDayUt, SE_SUN, nullptr, SEFLG_SWIEPH, SE_CALC_SET, place.data(), 0.0, 0.0,
                                       &sunset, errorText.data());
    if (found != 0 || sunset < julianDayUt || sunset > julianDayUt + 1.0)
        return std::nullopt;
    return sunset;
}
