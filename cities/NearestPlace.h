#pragma once

#include "core/WorkingPair.h"

#include <QString>

#include <optional>

// The atlas place nearest to a point of the globe, and how far it lies.
struct NearPlace {
    BirthPlace place;
    double kilometres = 0.0;
};

// The place of the city table at `tablePath` nearest to `latitude` and
// `longitude` (degrees, east and north positive) along the globe, confirmed as
// the city form confirms a place; none when no place lies within
// `withinKilometres`, or the file cannot be read (it is opened read-only).
std::optional<NearPlace> NearestAtlasPlace(const QString& tablePath, double latitude, double longitude,
                                           double withinKilometres = 100.0);

// The distance along the globe between two points, in kilometres, on a sphere
// of the Earth's mean radius.
double GlobeKilometres(double latitude1, double longitude1, double latitude2, double longitude2);
