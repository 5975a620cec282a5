/*
 * Converts civil dates to and from Julian day numbers, using the Julian calendar before 15 October
 * 1582 and the Gregorian calendar from that day on. DayNumber and DateOfDayNumber do the integer
 * arithmetic for either calendar. The public functions choose the calendar, either through
 * CivilDate::Julian for a date or by comparing a day against FirstGregorianDayNumber. They pass
 * days to and from QDate through its Julian day count. JulianDayText rounds a fractional Julian
 * day plus an offset to the minute.
 */
#include "CivilDate.h"

#include <QString>

#include <cmath>
#include <cstdint>

namespace {

// Division rounding towards minus infinity, so that years before the era count alike.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // -7 / 2 truncates to -3 with a remainder of -1; the signs differ, so the result is -4.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsLeap(int year, bool julian)
{
    // With b positive this mod is never negative: mod(-1, 4) is 3, so year -1 is not a leap year
    // while years 0 and -4 are.
    const auto mod = [](int a, int b) { return int(a - b * FloorDiv(a, b)); };
    return julian ? mod(year, 4) == 0 : (mod(year, 4) == 0 && mod(year, 100) != 0) || mod(year, 400) == 0;
}

int DaysInMonth(int year, int month, bool julian)
{
    constexpr int Days[12] { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // The month must be 1 to 12; IsCivilDate checks it before calling.
    return Days[month - 1] + (month == 2 && IsLeap(year, julian) ? 1 : 0);
}

// The Julian day number (the day that begins at noon) of a date of either calendar.
std::int64_t DayNumber(int year, int month, int day, bool julian)
{
    // Years are counted from March so that the leap day ends the counted year: a is 1 for January
    // and February and 0 otherwise.
    const std::int64_t a = FloorDiv(14 - month, 12);
    const std::int64_t y = std::int64_t(year) + 4800 - a;
    const std::int64_t m = month + 12 * a - 3;
    const std::int64_t base = day + FloorDiv(153 * m + 2, 5) + 365 * y + FloorDiv(y, 4);
    // Gregorian 1582-10-15 gives 2299161 and Julian 1582-10-04 gives 2299160, so the two calendars
    // meet on consecutive day numbers.
    return julian ? base - 32083 : base - FloorDiv(y, 100) + FloorDiv(y, 400) - 32045;
}

CivilDate DateOfDayNumber(std::int64_t number, bool julian)
{
    std::int64_t b = 0;
    std::int64_t c = 0;
    if (julian) {
        // The Julian calendar has no century rule, so b stays 0 and only the four-year cycle is
        // undone.
        c = number + 32082;
    } else {
        const std::int64_t a = number + 32044;
        // b counts the whole 400-year Gregorian cycles of 146097 days.
        b = FloorDiv(4 * a + 3, 146097);
        c = a - FloorDiv(146097 * b, 4);
    }
    const std::int64_t d = FloorDiv(4 * c + 3, 1461);
    const std::int64_t e = c - FloorDiv(1461 * d, 4);
    const std::int64_t m = FloorDiv(5 * e + 2, 153);
    const auto dayOfMonth = int(e - FloorDiv(153 * m + 2, 5) + 1);
    // m runs from 0 for March; 10 and 11 are January and February of the next year, which
    // FloorDiv(m, 10) corrects in both the month and the year.
    const auto month = int(m + 3 - 12 * FloorDiv(m, 10));
    const auto year = int(100 * b + d - 4800 + FloorDiv(m, 10));
    return { year, month, dayOfMonth };
}

// A day number below this value is read as Julian, so 2299160 gives 1582-10-04.
const std::int64_t FirstGregorianDayNumber = DayNumber(1582, 10, 15, false);

} // namespace

bool CivilDate::Julian() const
{
    // A lexicographic comparison of year, then month, then day against the first Gregorian day.
    return year < FirstGregorianDay.year || (year == FirstGregorianDay.year && (month < FirstGregorianDay.month
                                                                                || (month == FirstGregorianDay.month && day < FirstGregorianDay.day)));
}

bool SkippedBySwitch(int year, int month, int day)
{
    return year == FirstGregorianDay.year && month == FirstGregorianDay.month && day > 4 && day < FirstGregorianDay.day;
}

bool IsCivilDate(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || SkippedBySwitch(year, month, day))
        return false;
    // The date's own calendar picks the leap rule, so 29 February 1500 is accepted under the
    // Julian rule.
    return day <= DaysInMonth(year, month, CivilDate { year, month, day }.Julian());
}

std::optional<QDate> DayOfCivilDate(int year, int month, int day)
{
    if (!IsCivilDate(year, month, day))
        return std::nullopt;
    // QDate counts the same day numbers, so the returned day is right even where its Gregorian
    // label differs from the Julian date.
    return QDate::fromJulianDay(DayNumber(year, month, day, CivilDate { year, month, day }.Julian()));
}

CivilDate CivilDateOf(const QDate& day)
{
    const std::int64_t number = day.toJulianDay();
    // The calendar follows from the day number itself, since a day has no calendar of its own.
    return DateOfDayNumber(number, number < FirstGregorianDayNumber);
}

QString CivilDateIsoText(const CivilDate& date)
{
    // The sign is kept apart from the zero-padded magnitude, so year -44 gives "-0044".
    const QString year = QStringLiteral("%1").arg(std::abs(date.year), 4, 10, QLatin1Char('0'));
    return (date.year < 0 ? QStringLiteral("-") : QString()) + year
        + QStringLiteral("-%1-%2").arg(date.month, 2, 10, QLatin1Char('0')).arg(date.day, 2, 10, QLatin1Char('0'));
}

QString CivilDateDisplayText(const CivilDate& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.year).arg(date.month).arg(date.day);
}

QString JulianDayText(double julianDay, int offsetSeconds)
{
    // Minutes counted from the midnight that starts Julian day 0's civil day.
    const auto minutes = static_cast<qint64>(std::llround((julianDay + 0.5) * 1440.0 + offsetSeconds / 60.0));
    // A floor division written out, so that -1 minute gives day -1 and 1439 minutes into it, never
    // a negative time. For example, 2299161.0 at offset 0 is noon: day 2299161, 720 minutes, shown
    // as 1582/10/15 12:00.
    const qint64 day = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const qint64 ofDay = minutes - day * 1440;
    const CivilDate date = CivilDateOf(QDate::fromJulianDay(day));
    return QStringLiteral("%1 %2:%3")
        .arg(CivilDateDisplayText(date))
        .arg(ofDay / 60)
        .arg(ofDay % 60, 2, 10, QLatin1Char('0'));
}
