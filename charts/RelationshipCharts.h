#pragma once

#include "core/Chart.h"
#include "core/ChartKinds.h"
#include "core/PairCharts.h"

#include <QString>

#include <array>
#include <optional>

// The relationship charts of a pair, each a chart of its own read as the
// relationship: the composite chart, made of the midpoints of the two charts,
// and the Davison chart, a real chart cast for the midpoint in time and space
// of the two births.

// The near midpoint of two longitudes: halfway along the shorter arc between
// them, 0..360. Two longitudes exactly opposed have two midpoints; the one
// taken is halfway between them as read in 0..360, (a + b) / 2, so the result
// does not depend on which of the two comes first.
double NearMidpoint(double first, double second);

// Two longitudes within this many degrees of opposition have a near midpoint
// that a tiny change of either flips by 180 degrees.
inline constexpr double OppositionMargin = 1.0;
bool NearOpposition(double first, double second);

// Whether twelve cusps run in order round the zodiac, each house following the
// one before it: the arcs from each cusp to the next add up to one turn.
bool CuspsInOrder(const std::array<double, HouseCount>& cusps);

struct CompositeOptions {
    CompositeHouseMethod houses = CompositeHouseMethod::Derived;
    // The latitude the derived houses are computed at (where the couple
    // lives); without one, the mean of the two birth latitudes.
    std::optional<double> latitude;
};

// The composite chart of a pair and how it was found. Its chart holds the near
// midpoints of the twelve bodies (the latitude and the speed of each the mean
// of the two), the houses of the method with their ascendant and MC, the
// Davison moment (the mean of the two Julian days), the place its houses
// stand for (the derived method's latitude, the mean of the two birth
// longitudes) and the pair's house system with the one used.
struct CompositeChart {
    Chart chart;
    CompositeHouseMethod houseMethod = CompositeHouseMethod::Derived;
    // The derived method's latitude and the obliquity it used.
    double houseLatitude = 0.0;
    double obliquity = 0.0;
    // The bodies whose two longitudes lie within OppositionMargin of
    // opposition, and the same of the two MCs: their midpoints are fragile.
    std::array<bool, BodiesPerChart> nearOpposition {};
    bool midheavenNearOpposition = false;
    // False when the twelve cusps do not run in order (the midpoint method
    // with angles nearly opposed): a body's house is then ambiguous.
    bool cuspsInOrder = true;

    bool AnyNearOpposition() const;
};

// The composite chart of `pair`'s two charts. None when the latitude given in
// `options` is not a latitude (outside -90..90, or not a number).
std::optional<CompositeChart> CompositeOf(const PairCharts& pair, const CompositeOptions& options = {});

// The place of a Davison chart: degrees, east and north positive, the
// longitude in -180..180. Two places exactly opposite each other on the globe
// are joined by every great circle through them; their great-circle midpoint
// is then taken on the equator, halfway along the shorter way in longitude
// (90 degrees from both), and `antipodes` says so.
struct DavisonPlace {
    double latitude = 0.0;
    double longitude = 0.0;
    bool antipodes = false;
};
DavisonPlace DavisonPlaceOf(const ChartPlace& first, const ChartPlace& second, DavisonPlaceMethod method);

// The Davison chart of `pair`: computed like a natal chart for the mean of the
// two Julian days in Universal Time, at the place of `method`, in the pair's
// house system; where that system cannot be computed at the place (Placidus
// and Koch within the polar circles) the chart's houseSystemUsed says which
// one was (HousesFellBackText gives the sentence). The chart's place holds
// the coordinates and no zone: its moment is read in Universal Time.
struct DavisonChart {
    Chart chart;
    DavisonPlaceMethod placeMethod = DavisonPlaceMethod::Mean;
    // The two birthplaces were exactly opposite each other on the globe (the
    // great-circle method only; see DavisonPlace).
    bool antipodes = false;
};
DavisonChart DavisonOf(const PairCharts& pair, DavisonPlaceMethod method = DavisonPlaceMethod::Mean);

