#pragma once

#include "core/Chart.h"

#include <array>
#include <optional>

struct AppState;

// Computes both natal charts from the birth data and the places of the
// calculation record, each person at their own place and zone, then closes
// the ephemeris library. Each chart gets its bodies, cusps, angles, Julian
// days and the house system the library used; the place, name and moment are
// the caller's to fill in.
// Library return values of the positions are deliberately not examined: with
// its data files missing the library falls back to its built-in method and
// the run goes on. Input the library cannot compute (see ChartInputComputable)
// is refused: the library is not called and there is no result.
struct ComputedCharts {
    Chart personA;
    Chart personB;
};
std::optional<ComputedCharts> ComputeCharts(const AppState& record);

// True when every input of both persons in `record` can be computed: finite
// numbers, each date a civil date (core/CivilDate.h), in the years of the
// ephemeris files, times of day, places, zones and summer times within the
// limits of core/ChartLimits.h.
bool ChartInputComputable(const AppState& record);

// True when a position call is served from the ephemeris data files rather than
// the library's built-in fallback, i.e. the data files are installed and found.
bool EphemerisFilesFound();
