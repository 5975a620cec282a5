#pragma once

#include <QString>

struct BirthPlace;

// What the chart computation can compute. Every value outside these ranges is
// refused before it reaches the ephemeris library: the library reads far
// outside its tables on a huge Julian day, and quietly gives zeros on one
// beyond its files.

// Degrees, east and north positive.
inline constexpr double LongitudeLimit = 180;
inline constexpr double LatitudeLimit = 90;
// Hours added to the local clock to get Universal Time, as a user types it
// (the time zones of the world lie within 12 hours west and 14 east).
inline constexpr double TypedZoneLimit = 14;
// The zone the computation accepts: the time-zone database's local mean times
// before standard time reach further (Manila before 1845, 15:56 behind the
// American date it kept; Alaska before 1867, 15:02).
inline constexpr double ZoneLimit = 16;
// Whole hours of summer time (double summer time is 2).
inline constexpr int SummerTimeLowest = 0;
inline constexpr int SummerTimeHighest = 2;
// The years the installed ephemeris files cover (5401 BC to AD 5399), a year
// inside each end so that a zone and a time of day never reach past them.
// Years are astronomical: 0 is 1 BC, -1 is 2 BC.
inline constexpr int FirstComputableYear = -5399;
inline constexpr int LastComputableYear = 5398;
// Hours of local time: the boxes allow up to 23 hours and 59 minutes, each
// with a fraction.
inline constexpr double TimeOfDayLimit = 25;

// True when `value` is a finite number inside [lowest, highest].
bool WithinLimits(double value, double lowest, double highest);

// The first value of a place that the computation cannot take, in words
// ("خط الطول 1E+40 خارج المدى من -180 إلى 180"); empty when every value can be
// computed. The zone counts only as typed: a place with a time-zone id takes
// its offsets from the database, up to ZoneLimit.
QString PlaceLimitProblem(const BirthPlace& place);

// The numbers of a place as a record stores them, in text.
enum class PlaceValue { Longitude, Latitude, Zone, SummerTime };

// Why the stored text of a place value cannot be taken, in words that name the
// value and its range ("المرجو إدخال قيمة عددية صحيحة: خط الطول من -180 إلى 180");
// empty when the text is a number in range, or empty (nothing stored). The text
// must read as the same number however it is read back (no group separators).
QString PlaceValueTextProblem(PlaceValue which, const QString& text);

// A text kept left to right inside an Arabic sentence ("1974/2/31").
QString LeftToRight(const QString& text);
// A signed number or a range for an Arabic sentence, the sign in words
// ("سالب 180"): Qt 6.4 lays out a minus sign next to Arabic text on the wrong
// side of its digits, whatever embedding marks surround it.
QString SignedInWords(const QString& number);
QString RangeText(double lowest, double highest);
