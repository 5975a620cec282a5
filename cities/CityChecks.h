#pragma once

#include "CityTable.h"

#include "common/MessageText.h"

#include <QList>
#include <QString>

#include <array>

class QSqlRecord;

// The fields of the current city record as the city form shows them:
// txtFields(0..9) and the hemisphere boxes CmbOrient(0) (east/west) and
// CmbOrient(1) (north/south), with two fields of the record it does not show.
struct CityFields {
    std::array<QString, CityTable::TextFieldCount> text;
    std::array<QString, 2> orient;
    // Of the record, not shown in a box: its region and its IANA time zone,
    // empty when the table or the record has none.
    QString region;
    QString zoneId;
};

// The fields of a record of the city table, as the city form shows them.
CityFields FieldsOfRecord(const QSqlRecord& record);

// Whether two places lie at the same longitude and latitude, read as the
// confirmation reads them: "05" and "5" are the same degrees, an east/west or
// north/south word other than the two counts as east or north.
bool SameCoordinates(const CityFields& a, const CityFields& b);

// Whether `zoneId` names a time zone of the system's time-zone database: such
// a place takes the offset of each birth from it, and its typed zone and
// summer time do not count.
bool ZoneIdGivesOffsets(const QString& zoneId);

// The hemisphere words, stored as they are written.
QString EastWord();
QString WestWord();
QString NorthWord();
QString SouthWord();

// One message of the field check, in the order it is shown. `selectField` is the
// txtFields index whose text is selected once the message is closed, or -1.
struct CityWarning {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    int selectField = -1;
};

// The check at the start of the confirmation. It only warns: every number box
// that is not a number (the empty text included), then the ranges in their
// order, stopping at the first failing range of a number and going on after a
// hemisphere word that is neither of the two. The zone and summer time are not
// checked for a place whose time zone gives its offsets (ZoneIdGivesOffsets).
QList<CityWarning> CheckCityFields(const CityFields& fields);

// The coordinate boxes (txtFields 2 to 7) whose text is not a number within
// the range of the field check, and, when each is, those of a longitude over
// 180 or a latitude over 90 degrees altogether. A place with any of them is
// not confirmed and not stored.
QList<int> FailingCoordinateFields(const CityFields& fields);

// The message of a place whose coordinates fail: shown once, the boxes marked.
QString CoordinateFailureMessage();

// The zone proposed from the longitude fields and the east/west word, as the
// text for the zone field: the nearest multiple of 15 degrees, positive west of
// Greenwich (74 W gives 5) and negative east of it (31 E gives -2).
QString ZoneFromLongitude(const CityFields& fields);
