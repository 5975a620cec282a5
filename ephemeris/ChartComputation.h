#pragma once

struct AppState;

// Computes both natal charts from the birth data and the places in `state`,
// each person at their own place and zone: PersonA's bodies and cusps into
// slots 0..11, PersonB's into 12..23, then closes the ephemeris library. JdUt
// and JdEt are left holding PersonB's values.
// Library return values are deliberately not examined: with its data files
// missing the library falls back to its built-in method and the run goes on.
// Input the library cannot compute (see ChartInputComputable) is refused: the
// library is not called, `state` is left as it was and the result is false.
bool ComputeCharts(AppState& state);

// True when every input of both persons in `state` can be computed: finite
// numbers, each date a day of the calendar the computation reads it in, in the
// years of the ephemeris files, times of day, places, zones and summer times
// within the limits of core/ChartLimits.h.
bool ChartInputComputable(const AppState& state);

// The Julian days (Universal Time, and Ephemeris Time) of one person's birth
// (0 PersonA, 1 PersonB) from the birth data in `state`, exactly as
// ComputeCharts takes them.
struct BirthJulianDays {
    double ut = 0.0;
    double et = 0.0;
};
BirthJulianDays JulianDaysOfBirth(const AppState& state, int person);

// True when a position call is served from the ephemeris data files rather than
// the library's built-in fallback, i.e. the data files are installed and found.
bool EphemerisFilesFound();
