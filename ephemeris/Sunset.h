#pragma once

#include <optional>

// The first sunset (the upper limb of the Sun at the horizon, with refraction)
// at a place after a moment, both as Julian days in Universal Time; none where
// the Sun does not set within the day after it (polar day or night) or the
// library cannot tell. Longitude and latitude in degrees, east and north positive.
std::optional<double> NextSunsetUt(double julianDayUt, double longitude, double latitude);
