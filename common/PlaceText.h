#pragma once

#include <QString>

// "32° 56′ شمال": whole degrees and minutes of the magnitude between
// left-to-right marks (which documents honour as labels do), then the word of
// its side, `positive` for a value of 0 or more.
QString CoordinateText(double degrees, const QString& positive, const QString& negative);
// Latitude then longitude, in the words of the city table: "32° 56′ شمال، 6° 14′ غرب".
QString CoordinatesText(double latitude, double longitude);
