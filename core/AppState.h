#pragma once

#include "Chart.h"

#include <QString>

#include <cstdint>

// The calculation record: the inputs of one calculation at the exact widths
// the computation takes. Fields are in their declared order and carry their
// exact widths: several results depend on the float32 rounding of the times
// and of the zone. The calculation fills one from a WorkingPair and reads it;
// its results are values of their own (core/PairCharts.h). Dates are civil
// dates (core/CivilDate.h).
struct AppState {
    QString HouseSystem;

    float ZoneOffset = 0.0f;
    std::int16_t SummerTime = 0;
    double Longitude = 0.0;
    double Latitude = 0.0;
    std::int16_t YearA = 0;
    std::int16_t MonthA = 0;
    std::int16_t DayA = 0;
    float TimeA = 0.0f;
    std::int16_t YearB = 0;
    std::int16_t MonthB = 0;
    std::int16_t DayB = 0;
    float TimeB = 0.0f;

    // PersonB's birthplace for PersonB's chart, with the same meaning as the
    // fields above for PersonA's: equal to them when both share one place,
    // apart from the zone and summer time that PersonB's own moment gives.
    double LongitudeB = 0.0;
    double LatitudeB = 0.0;
    float ZoneOffsetB = 0.0f;
    std::int16_t SummerTimeB = 0;
};

