#include "ZoneRule.h"

#include "NumberConversions.h"

#include <cmath>

double StandardZone(double longitude)
{
    const double zone = Truncate((std::abs(longitude) + 7.5) / 15);
    // Written as 0 - zone so that a zero result on the east side is 0, not -0.
    return longitude >= 0 ? 0.0 - zone : zone;
}
