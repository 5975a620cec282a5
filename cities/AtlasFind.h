#pragma once

#include "core/WorkingPair.h"

#include <QString>

#include <optional>

// The place that the city form's find box lists for `text` (the same find, in
// the same order): the first named exactly `text` (as the find compares
// names), else the first whose name begins with it, confirmed as the city
// form confirms it: the place with its coordinates, zone and time zone, and
// its labels. The city table at `tablePath` is opened read-only and never
// written. No place, and the reason in Arabic in `error`, when the file cannot
// be read, nothing is found or the record found cannot be a birthplace; a file
// that cannot be read has the library's own words on a line after the reason.
std::optional<BirthPlace> FindAtlasPlace(const QString& tablePath, const QString& text, QString* error);
