#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

class QSqlRecord;
struct PersonEntry;

#include <optional>

// The pair table: one record per saved pair in the table InfoPersn of the file
// DataPersn.db in the data folder. The open form reads the fields by their
// position, so the positions 1 to 14 are part of the file's format; the key
// column that the store needs comes after them, and then the fields of each
// person's own birthplace and of the calendar each date was typed in, which a
// table written by an earlier version lacks and which are reached by name.
namespace PairTable {

inline constexpr int FieldCount = 14;
// The fourteen and the birthplace, calendar and gender fields after them.
inline constexpr int AllFieldCount = 27;

// Field positions (1-based, as the open form's grid columns count them).
enum Position : int {
    NameA = 1,
    NameB = 2,
    Place = 3,
    NotesA = 4,
    NotesB = 5,
    Report = 6,
    BirthA = 7,
    BirthB = 8,
    Longitude = 9,
    Latitude = 10,
    SummerTime = 11,
    Zone = 12,
    PhotoA = 13,
    PhotoB = 14,
    // PersonB's own place; empty while PersonB shares PersonA's.
    PlaceB = 15,
    LongitudeB = 16,
    LatitudeB = 17,
    // PersonB's zone and summer time as used (positions 11 and 12 are PersonA's).
    ZoneB = 18,
    SummerTimeB = 19,
    // The IANA time zone of each person's place, empty for a place without one.
    ZoneIdA = 20,
    ZoneIdB = 21,
    // The calendar each birth date was typed in ("umalqura", "civil"; empty for
    // the civil calendar), and a Hijri date as typed ("1410/9/05"). The birth
    // fields hold the civil day it named, which earlier versions read.
    CalendarA = 22,
    CalendarB = 23,
    HijriA = 24,
    HijriB = 25,
    // Each person's gender ("m", "f"; empty when not stated).
    GenderA = 26,
    GenderB = 27,
};

QString TableName();
QString FileName();
// The table file inside `folder`.
QString FilePath(const QString& folder);

// The Arabic field name at `position` (1 to AllFieldCount); empty outside.
QString FieldName(int position);
// The fourteen field names in their positions: those every pair table has.
QStringList AllFieldNames();
// The column of one of the fourteen in a model of the table (positions count from 1).
inline int Column(int position) { return position - 1; }
// The column of any field in a table with the fields `record`: the fourteen by
// position, the birthplace fields by name; -1 for a field the table lacks.
int ColumnIn(const QSqlRecord& record, int position);
// Adds the birthplace fields that a table of an earlier version lacks to the
// table file at `path`, after its other columns. Returns the failure, empty
// when the table has them all afterwards.
QString AddBirthplaceFields(const QString& path);

// The most characters a short text field takes as typed: 50, and 255 for the
// places, whose "place - region - country" texts of the atlas reach 91.
inline constexpr int ShortTextLength = 50;
inline constexpr int PlaceTextLength = 255;
inline int TextLength(int position) { return position == Place || position == PlaceB ? PlaceTextLength : ShortTextLength; }

inline bool IsBirth(int position) { return position == BirthA || position == BirthB; }
inline bool IsPhoto(int position) { return position == PhotoA || position == PhotoB; }
inline bool IsLongText(int position) { return position == NotesA || position == NotesB || position == Report; }

// A birth moment to the minute: the day (a QDate counts days whatever the
// calendar; the texts below write it as a civil date, Julian before 15 October
// 1582) and a clock time, with no time zone, so that no local daylight-saving
// rule can move or refuse it.
struct BirthMoment {
    QDate date;
    QTime time;
    friend bool operator==(const BirthMoment&, const BirthMoment&) = default;
};

// The moment of a person's boxes on the birth-data form, read like the
// calculation reads them (an hour of "2.5" is 2 h 30 min). No value when the
// date names no day or the time is not within one day.
std::optional<BirthMoment> MomentOf(const PersonEntry& person);

// The stored form of a birth field ("1980-07-26 02:54:00", "1500-02-29 12:00:00",
// "-0044-03-15 12:00:00"), and its reading; the reading also takes a date-time
// value or the "T" separator of ISO texts.
QString StoredBirth(const BirthMoment& moment);
std::optional<BirthMoment> ReadStoredBirth(const QVariant& value);

// The text a birth moment is shown as in every window, whatever the locale:
// year/month/day hour:minute in Western digits, the order of the birth-data
// form and the main window ("1980/7/26 2:54"; the minutes always two digits).
QString BirthDisplayText(const BirthMoment& moment);
// Reads a text typed or shown in a birth box: the form above, the locale's own
// standard form (its digits or Latin digits) that earlier versions showed, or ISO.
std::optional<BirthMoment> ReadBirthDisplayText(const QString& text, const QLocale& locale = QLocale());

} // namespace PairTable
