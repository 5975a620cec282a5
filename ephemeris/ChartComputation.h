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

// A chart computed like a natal chart for the moment `julianDayUt` (Universal
// Time) at a place (degrees, east and north positive): the bodies, the houses
// of `houseSystem` with the system the library used, the angles and the
// Julian days; then the library is closed. The place, name and moment are the
// caller's to fill in, and the moment must lie within the years the
// computation accepts (core/ChartLimits.h).
Chart ComputeChartAt(double julianDayUt, double latitude, double longitude, const QString& houseSystem);

// The true obliquity of the ecliptic (nutation included) at the moment
// `julianDayUt`, in degrees. Computed from its series: no data file is read.
double TrueObliquity(double julianDayUt);

// The right ascension of the meridian (ARMC) whose ecliptic point is the
// midheaven `midheaven`, with the obliquity `obliquity`; degrees, 0..360.
double RightAscensionOfMidheaven(double midheaven, double obliquity);

// The houses of `houseSystem` for a meridian given by its right ascension, at
// the latitude `latitude` with the obliquity `obliquity`: as a chart holds
// them (half an arc-second added to each cusp), with the angles and the
// system the library used (Porphyry where the one asked for cannot be
// computed within the polar circles).
struct ArmcHouses {
    std::array<double, HouseCount> cusps {};
    double ascendant = 0.0;
    double midheaven = 0.0;
    QString houseSystemUsed;
};
ArmcHouses ComputeHousesFromArmc(double armc, double latitude, double obliquity, const QString& houseSystem);

// True when a position call is served from the ephemeris data files rather than
// the library's built-in fallback, i.e. the data files are installed and found.
bool EphemerisFilesFound();
