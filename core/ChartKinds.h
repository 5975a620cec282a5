#pragma once

#include <QString>

#include <optional>

// The charts of a pair besides the two natal charts, and the reader's choices
// of how they are found (charts/RelationshipCharts.h computes them).

// How the houses of a composite chart are found.
enum class CompositeHouseMethod {
    // The composite MC is the near midpoint of the two MCs; its right
    // ascension follows with the true obliquity of the Davison moment, and the
    // houses of the pair's house system are computed from it at a latitude.
    Derived,
    // Each cusp is the near midpoint of the same-numbered cusps of the two
    // charts; the twelve need not run in order.
    Midpoint,
    // Each cusp is the composite MC plus the mean of the two charts' arcs from
    // their MC to that cusp: in order whenever each chart's own cusps start
    // at its MC, as in the quadrant systems.
    Anchored,
};

// Where a Davison chart is cast.
enum class DavisonPlaceMethod {
    // The arithmetic means of the two latitudes and of the two longitudes,
    // as its author did: two places on either side of the 180th meridian meet
    // near Greenwich.
    Mean,
    // The mean latitude, and the near midpoint of the two longitudes.
    ShortArc,
    // The point halfway along the great circle between the two places.
    GreatCircle,
};

// Which chart of a pair is shown and exported: the two natal charts compared
// (the bi-wheel), the composite chart or the Davison chart.
enum class ChartKind { Synastry, Composite, Davison };

// The reader's choices of the relationship charts, kept in the user's
// settings and given on the command line.
struct RelationshipChoices {
    ChartKind kind = ChartKind::Synastry;
    CompositeHouseMethod compositeHouses = CompositeHouseMethod::Derived;
    DavisonPlaceMethod davisonPlace = DavisonPlaceMethod::Mean;

    friend bool operator==(const RelationshipChoices&, const RelationshipChoices&) = default;
};

// The names the settings and the command line write: "synastry", "composite",
// "davison"; "derived", "midpoint", "anchored"; "mean", "short-arc",
// "great-circle". No value for any other text.
QString ChartKindName(ChartKind kind);
std::optional<ChartKind> ChartKindNamed(const QString& name);
QString CompositeHouseMethodName(CompositeHouseMethod method);
std::optional<CompositeHouseMethod> CompositeHouseMethodNamed(const QString& name);
QString DavisonPlaceMethodName(DavisonPlaceMethod method);
std::optional<DavisonPlaceMethod> DavisonPlaceMethodNamed(const QString& name);
