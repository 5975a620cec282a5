#include "Chart.h"

#include <cmath>

int ChartPlace::OffsetSeconds() const
{
    // UT = local time + zone - summer time: the clock ran ahead of UT by summer time - zone.
    return int(std::lround((double(summerTime) - double(zone)) * 3600.0));
}
