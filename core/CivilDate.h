#pragma once

#include <QDate>

#include <optional>

// The calendar of birth dates as the computation reads them: the Julian
// calendar up to 4 October 1582, the Gregorian calendar from 15 October 1582,
// the day after; the ten days between were never counted. Years are
// astronomical (0 is 1 BC, -1 is 2 BC), so the arithmetic runs on through
// every year the ephemeris files serve.
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;

    // Whether the date falls before the switch, in the Julian calendar.
    bool Julian() const;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The first day of the Gregorian calendar.
inline constexpr CivilDate FirstGregorianDay { 1582, 10, 15 };

// True for 5 to 14 October 1582: the days the switch of calendars skipped.
bool SkippedBySwitch(int year, int month, int day);

// True when year/month/day names a day: 29 February 1500 does (Julian),
// 29 February 1700 and 10 October 1582 do not.
bool IsCivilDate(int year, int month, int day);

// The day a civil date names, as a QDate (which counts days whatever the
// calendar: its own year, month and day are Gregorian); none when it names no day.
std::optional<QDate> DayOfCivilDate(int year, int month, int day);
inline std::optional<QDate> DayOfCivilDate(const CivilDate& date) { return DayOfCivilDate(date.year, date.month, date.day); }

// The civil date of a day.
CivilDate CivilDateOf(const QDate& day);

// "1980-07-26", "1500-02-29", "-0044-03-15": the stored form, year in at
// least four digits, astronomical.
QString CivilDateIsoText(const CivilDate& date);
// "1980/7/26": the shown form, in Western digits whatever the locale.
QString CivilDateDisplayText(const CivilDate& date);

// "1980/7/26 14:05": the moment `julianDay` (Universal Time) read
// `offsetSeconds` east of Greenwich, to the nearest minute, its day in the
// calendar of birth dates.
QString JulianDayText(double julianDay, int offsetSeconds = 0);
