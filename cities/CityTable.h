#pragma once

#include <QString>

// The city table: its file beside the program, its table and the fields that the
// city form binds, by their Arabic names (the slash is part of the two hemisphere
// names).
namespace CityTable {

inline constexpr int TextFieldCount = 10;

QString FileName();
QString TableName();

// The field shown in txtFields(i): 0 place name, 1 country, 2-4 longitude degrees,
// minutes, seconds, 5-7 latitude degrees, minutes, seconds, 8 zone, 9 summer time.
QString TextField(int i);
// The field shown in CmbOrient(i): 0 east/west, 1 north/south.
QString OrientField(int i);

// Fields of the shipped atlas that the form does not show: the place's Latin name
// (in plain letters, compared without regard to case), which the find box searches
// beside the place name, and its IANA time-zone id. A table written by an
// earlier version lacks them.
QString LatinNameField();
QString TimeZoneIdField();
// The key: records are listed in its order, the default place first.
QString KeyField();

} // namespace CityTable
