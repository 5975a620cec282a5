#pragma once

#include <QString>

class QSqlRecord;

// The city table: its file in the data folder, its table and the fields that the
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
// The place's first-order region (state, province, wilaya), in Arabic where the
// atlas's sources name it so, which tells apart places of the same name; NULL
// where it is not known. A table written by an earlier version lacks it too.
QString RegionField();
// The place's Arabic names as the find box looks them up (ArabicFindKey in
// CityTableModel.h), searched in place of the name: the find key of the name
// shown (nothing when it is in Latin letters), then, each after the separator
// "|", those of the place's other Arabic names in the atlas ("الدارالبيضاء|انفا|
// كازابلانكا"); NULL for a place with no Arabic name. When the city table model
// writes a name, the field becomes that name's key alone. A table written by an
// earlier version lacks the field, or holds in it the name shown alone, folded
// with its blanks.
QString BareNameField();
// The key: records are listed in its order, the default place first.
QString KeyField();

// A place as one line of text: "place - region - country" when the region is
// known, else "place - country" as the confirmation writes it into the place
// label of the birth-data form. A region that only repeats the place or the
// country ("تونس - تونس") is left out.
QString PlaceText(const QString& place, const QString& region, const QString& country);
// The same for a record of the city table, with its region when the table has one.
QString PlaceText(const QSqlRecord& record);

} // namespace CityTable
