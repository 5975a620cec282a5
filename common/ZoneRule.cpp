#include "ZoneRule.h"

#include "NumberConversions.h"

#include <cmath>

namespace {
// Standard zones came into use in 1884.
constexpr double LastYearOfMeanLocalTime = 1883;
}

double StandardZone(double longitude)
{
    const double zone = Truncate((std::abs(longitude) + 7.5) / 15);
    // Written as 0 - zone so that a zero result on the east side is 0, not -0.
    return longitude >= 0 ? 0.0 - zone : zone;
}

float BirthZone(double longitude, double year)
{
    if (year > LastYearOfMeanLocalTime)
        return static_cast<float>(StandardZone(longitude));
    return static_cast<float>(-longitude / 15);
}
