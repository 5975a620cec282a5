/*
 * Converts between Hijri dates and civil days through ICU's Umm al-Qura and tabular Islamic
 * calendars, and checks, names and formats Hijri dates. Each thread keeps one opened ICU calendar
 * per Hijri kind and the last month looked up. MonthOf turns a year and month into the Julian day
 * of the month's first day and its length, and both CheckHijriDate and DayOfHijriDate build on it.
 * CheckHijriDate runs its checks in a fixed order so the refusal names the first fault, and
 * HijriRefusalMessage turns that refusal into Arabic text. The reverse conversion sets ICU's clock
 * to midnight UTC of the civil day and reads the fields back.
 */
#include "HijriDate.h"

#include "core/ChartLimits.h"
#include "core/CivilDate.h"

#include <unicode/ucal.h>

#include <QRegularExpression>

#include <array>
#include <memory>

namespace {

struct CalendarCloser {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};
using CalendarHandle = std::unique_ptr<UCalendar, CalendarCloser>;

// ICU's calendar of a Hijri kind, opened once per thread: opening one reads
// ICU's data and costs far more than a conversion.
UCalendar* IcuCalendar(BirthCalendar calendar)
{
    // Slot 0 holds the Umm al-Qura calendar and slot 1 the tabular one; any other calendar value
    // also lands in slot 1. Each thread has its own handles, which CalendarCloser closes when the
    // thread ends.
    thread_local std::array<CalendarHandle, 2> opened;
    const bool ummAlQura = calendar == BirthCalendar::UmmAlQura;
    CalendarHandle& handle = opened[ummAlQura ? 0 : 1];
    if (!handle) {
        UErrorCode status = U_ZERO_ERROR;
        const char* locale = ummAlQura ? "en@calendar=islamic-umalqura" : "en@calendar=islamic-civil";
        // The zone is UTC so that a day's midnight in milliseconds stays on that same day; the
        // calendar kind comes from the locale's keyword.
        handle.reset(ucal_open(u"UTC", -1, locale, UCAL_DEFAULT, &status));
        // A failed open leaves the slot empty, so callers get null and the next call tries to open
        // it again.
        if (U_FAILURE(status))
            handle.reset();
    }
    return handle.get();
}

// ICU counts in milliseconds from 1970-01-01, Julian day 2440588.
constexpr qint64 UnixEpochDay = 2440588;
constexpr double MillisPerDay = 86400000.0;

// Sets the calendar to the first day of a Hijri month; false when ICU fails.
bool SetMonthStart(UCalendar* calendar, int year, int month)
{
    // Clearing drops fields left over from an earlier use of the shared calendar. getMillis then
    // makes ICU compute the date from the new fields, which is where a bad year or month shows up
    // as an error.
    ucal_clear(calendar);
    ucal_set(calendar, UCAL_EXTENDED_YEAR, year);
    ucal_set(calendar, UCAL_MONTH, month - 1);
    ucal_set(calendar, UCAL_DATE, 1);
    UErrorCode status = U_ZERO_ERROR;
    ucal_getMillis(calendar, &status);
    return U_SUCCESS(status);
}

bool InComputableYears(const QDate& day)
{
    const CivilDate civil = CivilDateOf(day);
    return civil.year >= FirstComputableYear && civil.year <= LastComputableYear;
}

bool YearServed(BirthCalendar calendar, int year)
{
    // Only Umm al-Qura has an upper bound, set by its table; the tabular calendar takes any year
    // from 1 AH on.
    if (calendar == BirthCalendar::UmmAlQura)
        return year >= FirstUmmAlQuraYear && year <= LastUmmAlQuraYear;
    return year >= 1;
}

// The first day of a Hijri month (as a Julian day number) and its length.
struct MonthSpan {
    qint64 first = 0;
    int length = 0;
};

// ICU counts the days of Umm al-Qura years one by one from the table's start,
// so a month costs tens of microseconds; the form asks about the same month at
// every keystroke, so the last month asked is kept.
std::optional<MonthSpan> MonthOf(BirthCalendar calendar, int year, int month)
{
    struct Kept {
        BirthCalendar calendar;
        int year;
        int month;
        MonthSpan span;
    };
    // There is one entry per thread, and a hit returns without asking ICU. Failures are not kept,
    // so a month that failed is asked of ICU again on the next call.
    thread_local std::optional<Kept> kept;
    if (kept && kept->calendar == calendar && kept->year == year && kept->month == month)
        return kept->span;
    UCalendar* icu = IcuCalendar(calendar);
    if (!icu || !SetMonthStart(icu, year, month))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Both values come from the calendar just set to day 1. The status collects errors from the
    // two calls and is checked once.
    const qint64 first = ucal_get(icu, UCAL_JULIAN_DAY, &status);
    const int length = ucal_getLimit(icu, UCAL_DATE, UCAL_ACTUAL_MAXIMUM, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    kept = Kept { calendar, year, month, { first, length } };
    return kept->span;
}

// The civil day a date names, the day itself unchecked against the month's length.
std::optional<QDate> IcuDay(BirthCalendar calendar, const HijriDate& date)
{
    const std::optional<MonthSpan> span = MonthOf(calendar, date.year, date.month);
    if (!span)
        return std::nullopt;
    // Day d lies d - 1 days after the month's first day: if the month starts on Julian day N, day
    // 5 is N + 4. A day past the month's length runs on into the next month.
    return QDate::fromJulianDay(span->first + date.day - 1);
}

} // namespace

std::optional<int> HijriMonthLength(BirthCalendar calendar, int year, int month)
{
    // A civil calendar, a month outside 1 to 12 or a year the calendar does not serve is refused
    // before ICU is asked.
    if (!IsHijri(calendar) || month < 1 || month > 12 || !YearServed(calendar, year))
        return std::nullopt;
    const std::optional<MonthSpan> span = MonthOf(calendar, year, month);
    if (!span)
        return std::nullopt;
    return span->length;
}

HijriRefusal CheckHijriDate(BirthCalendar calendar, const HijriDate& date)
{
    // The first check that fails names the refusal; for example, month 13 with day 31 gives
    // NoSuchMonth.
    if (date.month < 1 || date.month > 12)
        return HijriRefusal::NoSuchMonth;
    if (date.day < 1 || date.day > 30)
        return HijriRefusal::NoSuchDay;
    // An Umm al-Qura year outside the table gets its own refusal, so that the message can point to
    // the tabular calendar. The next check then catches only tabular years below 1.
    if (calendar == BirthCalendar::UmmAlQura && !YearServed(calendar, date.year))
        return HijriRefusal::OutsideTable;
    if (!YearServed(calendar, date.year))
        return HijriRefusal::OutsideComputable;
    // A failed length lookup is reported as out of range, not as a bad day.
    const std::optional<int> length = HijriMonthLength(calendar, date.year, date.month);
    if (!length)
        return HijriRefusal::OutsideComputable;
    if (date.day > *length)
        return HijriRefusal::BeyondMonth;
    // A date that fits inside its month can still fall in a civil year that the computation does
    // not cover.
    const std::optional<QDate> day = IcuDay(calendar, date);
    if (!day || !InComputableYears(*day))
        return HijriRefusal::OutsideComputable;
    return HijriRefusal::None;
}

QString HijriRefusalMessage(BirthCalendar calendar, const HijriDate& date)
{
    switch (CheckHijriDate(calendar, date)) {
    case HijriRefusal::None:
        return {};
    case HijriRefusal::NoSuchMonth:
        return QStringLiteral("الشهر الهجري من 1 (محرم) إلى 12 (ذو الحجة).");
    case HijriRefusal::NoSuchDay:
        return QStringLiteral("اليوم الهجري من 1 إلى 30.");
    case HijriRefusal::BeyondMonth:
        // The length is used without a check because CheckHijriDate returns BeyondMonth only after
        // it has found the length; this second lookup is served from the kept month.
        return QStringLiteral("شهر %1 من سنة %2 هـ %3 يومًا فقط، فلا يوم %4 فيه.")
            .arg(HijriMonthName(date.month))
            .arg(date.year)
            .arg(*HijriMonthLength(calendar, date.year, date.month))
            .arg(date.day);
    case HijriRefusal::OutsideTable:
        return QStringLiteral("جدول أم القرى من سنة %1 هـ إلى سنة %2 هـ، وسنة %3 هـ خارجه. "
                              "لتاريخ خارج الجدول اختر التقويم الهجري الحسابي.")
            .arg(FirstUmmAlQuraYear)
            .arg(LastUmmAlQuraYear)
            .arg(date.year);
    case HijriRefusal::OutsideComputable:
        return QStringLiteral("التاريخ الهجري %1 خارج مدى الحساب.").arg(HijriDateDisplayText(date));
    }
    return {};
}

std::optional<QDate> DayOfHijriDate(BirthCalendar calendar, const HijriDate& date)
{
    // Once CheckHijriDate accepts the date, its month is the kept entry, so IcuDay does not ask
    // ICU again.
    if (!IsHijri(calendar) || CheckHijriDate(calendar, date) != HijriRefusal::None)
        return std::nullopt;
    return IcuDay(calendar, date);
}

std::optional<HijriDate> HijriDateOf(BirthCalendar calendar, const QDate& day)
{
    if (!IsHijri(calendar) || !day.isValid())
        return std::nullopt;
    UCalendar* icu = IcuCalendar(calendar);
    if (!icu)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Subtracting the Unix epoch's day and multiplying by the milliseconds in a day gives midnight
    // UTC of the day. For example, Julian day 2440589 becomes 86400000 ms, which is 1970-01-02.
    ucal_setMillis(icu, double(day.toJulianDay() - UnixEpochDay) * MillisPerDay, &status);
    // ICU numbers months from 0, so one is added. The year is read as the extended year, the same
    // field SetMonthStart writes.
    const HijriDate date { ucal_get(icu, UCAL_EXTENDED_YEAR, &status), ucal_get(icu, UCAL_MONTH, &status) + 1,
        ucal_get(icu, UCAL_DATE, &status) };
    // A civil day whose Hijri year lies outside the table, or before 1 AH in the tabular calendar,
    // gives none.
    if (U_FAILURE(status) || !YearServed(calendar, date.year))
        return std::nullopt;
    return date;
}

QStringList HijriMonthNames()
{
    return {
        QStringLiteral("محرم"),
        QStringLiteral("صفر"),
        QStringLiteral("ربيع الأول"),
        QStringLiteral("ربيع الآخر"),
        QStringLiteral("جمادى الأولى"),
        QStringLiteral("جمادى الآخرة"),
        QStringLiteral("رجب"),
        QStringLiteral("شعبان"),
        QStringLiteral("رمضان"),
        QStringLiteral("شوال"),
        QStringLiteral("ذو القعدة"),
        QStringLiteral("ذو الحجة"),
    };
}

QString HijriMonthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return HijriMonthNames().at(month - 1);
}

QString WeekdayName(const QDate& day)
{
    static const std::array<QString, 7> names {
        QStringLiteral("الاثنين"),
        QStringLiteral("الثلاثاء"),
        QStringLiteral("الأربعاء"),
        QStringLiteral("الخميس"),
        QStringLiteral("الجمعة"),
        QStringLiteral("السبت"),
        QStringLiteral("الأحد"),
    };
    // Julian day 0 was a Monday; counting the days serves every calendar.
    const qint64 number = day.toJulianDay();
    // Adding 7 before the second remainder keeps the index in 0 to 6 for negative Julian days.
    // Julian day 2440588 (1970-01-01) leaves 3, which picks Thursday.
    return names[std::size_t(((number % 7) + 7) % 7)];
}

QString HijriDateIsoText(const HijriDate& date)
{
    // Field widths are minimums: {1410, 9, 5} becomes 1410-09-05, and a five-digit year is written
    // in full.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

std::optional<HijriDate> HijriDateOfIsoText(const QString& text)
{
    // One to four year digits and one or two month and day digits are accepted, so 1410-9-5 is
    // read. The values are not range-checked here; that is CheckHijriDate's job.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return HijriDate { match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt() };
}

QString HijriDateDisplayText(const HijriDate& date)
{
    const QString month = HijriMonthName(date.month);
    // A month outside 1 to 12 has no name, so its number is shown instead.
    return QStringLiteral("%1 %2 %3 هـ").arg(date.day).arg(month.isEmpty() ? QString::number(date.month) : month).arg(date.year);
}

QString CalendarKey(BirthCalendar calendar)
{
    // The Gregorian calendar is stored as gregorian, while the key civil stands for the tabular
    // Hijri calendar.
    switch (calendar) {
    case BirthCalendar::Civil:
        return QStringLiteral("gregorian");
    case BirthCalendar::UmmAlQura:
        return QStringLiteral("umalqura");
    case BirthCalendar::TabularHijri:
        return QStringLiteral("civil");
    }
    return {};
}

std::optional<BirthCalendar> CalendarOfKey(const QString& key)
{
    // The key must match exactly, case included; any other key gives none.
    for (const BirthCalendar calendar : { BirthCalendar::Civil, BirthCalendar::UmmAlQura, BirthCalendar::TabularHijri })
        if (key == CalendarKey(calendar))
            return calendar;
    return std::nullopt;
}

QString CalendarName(BirthCalendar calendar)
{
    switch (calendar) {
    case BirthCalendar::Civil:
        return QStringLiteral("ميلادي");
    case BirthCalendar::UmmAlQura:
        return QStringLiteral("هجري أم القرى");
    case BirthCalendar::TabularHijri:
        return QStringLiteral("هجري حسابي");
    }
    return {};
}
