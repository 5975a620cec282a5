#pragma once

#include "core/WorkingPair.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Hijri birth dates: the Umm al-Qura calendar (the Saudi official table, which
// identity papers use) and the tabular Hijri calendar (the arithmetic one),
// both read through ICU. A Hijri date names one civil day, midnight to
// midnight, as the tables do; whether a birth after sunset counts from the
// evening is the caller's question (PersonEntry::fromMaghrib).

struct HijriDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const HijriDate&, const HijriDate&) = default;
};

// The years ICU's Umm al-Qura table covers. Outside them ICU quietly counts by
// arithmetic, so such dates are refused here and the tabular calendar offered.
inline constexpr int FirstUmmAlQuraYear = 1300;
inline constexpr int LastUmmAlQuraYear = 1600;

inline bool IsHijri(BirthCalendar calendar) { return calendar != BirthCalendar::Civil; }

// Why a typed Hijri date names no day.
enum class HijriRefusal {
    None,
    NoSuchMonth,       // the month is not 1 to 12
    NoSuchDay,         // the day is not 1 to 30
    BeyondMonth,       // day 30 of a month of 29 days
    OutsideTable,      // an Umm al-Qura year outside 1300–1600
    OutsideComputable, // a tabular date before 1 AH or past the ephemeris files
};
HijriRefusal CheckHijriDate(BirthCalendar calendar, const HijriDate& date);

// The Arabic message of a refusal, naming the month's length for day 30 of a
// month of 29 days; empty for a date that is accepted.
QString HijriRefusalMessage(BirthCalendar calendar, const HijriDate& date);

// The days of a Hijri month, 29 or 30; none for a month the calendar cannot
// serve (a month number not 1 to 12, a year outside the table).
std::optional<int> HijriMonthLength(BirthCalendar calendar, int year, int month);

// The civil day a Hijri date names; none when CheckHijriDate refuses it.
std::optional<QDate> DayOfHijriDate(BirthCalendar calendar, const HijriDate& date);
// The Hijri date of a civil day; none outside the calendar's range.
std::optional<HijriDate> HijriDateOf(BirthCalendar calendar, const QDate& day);

// محرم … ذو الحجة; `month` 1 to 12, empty otherwise.
QString HijriMonthName(int month);
QStringList HijriMonthNames();
// الأحد … السبت.
QString WeekdayName(const QDate& day);

// "1410-09-05": the stored and command-line form.
QString HijriDateIsoText(const HijriDate& date);
std::optional<HijriDate> HijriDateOfIsoText(const QString& text);
// "5 رمضان 1410 هـ": the shown form, in Western digits.
QString HijriDateDisplayText(const HijriDate& date);

// The calendar's key in stored pairs, the JSON and the command line:
// "gregorian", "umalqura", "civil".
QString CalendarKey(BirthCalendar calendar);
std::optional<BirthCalendar> CalendarOfKey(const QString& key);
// ميلادي، هجري أم القرى، هجري حسابي.
QString CalendarName(BirthCalendar calendar);
