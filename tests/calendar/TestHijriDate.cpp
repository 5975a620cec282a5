// Hijri birth dates through ICU: Umm al-Qura dates users checked against the
// official calendar, month lengths where the table and the arithmetic differ,
// the table's ends, and the refusals (the cases in support/HijriCases.h); the
// tabular calendar is checked month by month against Qt's own arithmetic
// (QCalendar's IslamicCivil).
#include "calendar/BirthDate.h"
#include "calendar/HijriDate.h"
#include "support/HijriCases.h"

#include <QCalendar>
#include <QTest>

// Declaring both enums as metatypes lets them be QTest data columns and QFETCH types.
Q_DECLARE_METATYPE(BirthCalendar)
Q_DECLARE_METATYPE(HijriRefusal)

class TestHijriDate : public QObject {
    Q_OBJECT

private slots:
    void civilDayOfHijriDate_data();
    void civilDayOfHijriDate();
    void monthLengths_data();
    void monthLengths();
    void refusals_data();
    void refusals();
    void everyUmmAlQuraDayRoundTrips();
    void tabularCalendarIsQtsArithmetic();
    void eveningCountCivilDayBefore();
    void textForms();
};

// Rows come from the shared HijriCases table. The expected civil date is turned into display text
// here, so a mismatch prints in readable form. The weekday is UTF-8 text made into a QString.
void TestHijriDate::civilDayOfHijriDate_data()
{
    QTest::addColumn<BirthCalendar>("calendar");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("civil");
    QTest::addColumn<QString>("weekday");
    for (const HijriCase& row : HijriCases)
        QTest::newRow(row.name) << row.calendar << row.hijri.year << row.hijri.month << row.hijri.day
                                << CivilDateDisplayText(row.civil) << QString::fromUtf8(row.weekday);
}

// Each case is checked four ways. The conversion must succeed, and the civil date and weekday must
// match. CheckHijriDate must raise no refusal. HijriDateOf must map the civil day back to the same
// Hijri date.
void TestHijriDate::civilDayOfHijriDate()
{
    QFETCH(BirthCalendar, calendar);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, civil);
    QFETCH(QString, weekday);
    const std::optional<BirthDate> date = ConvertBirthDate({ year, month, day, calendar });
    QVERIFY(date);
    QCOMPARE(CivilDateDisplayText(date->civil), civil);
    QCOMPARE(WeekdayName(date->day), weekday);
    QCOMPARE(CheckHijriDate(calendar, { year, month, day }), HijriRefusal::None);
    QCOMPARE(HijriDateOf(calendar, date->day), (HijriDate { year, month, day }));
}

// Rows pair the same month in the two calendars where they disagree. Jumada I 1446 has 29 days in
// the Umm al-Qura table and 30 in the tabular arithmetic; Jumada II has the reverse. In the
// tabular calendar Dhu al-Hijjah has 30 days in a leap year (1445) and 29 in a common year (1446).
void TestHijriDate::monthLengths_data()
{
    QTest::addColumn<BirthCalendar>("calendar");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("length");
    const BirthCalendar uq = BirthCalendar::UmmAlQura;
    const BirthCalendar tab = BirthCalendar::TabularHijri;
    QTest::newRow("Jumada I 1446, table") << uq << 1446 << 5 << 29;
    QTest::newRow("Jumada I 1446, tabular") << tab << 1446 << 5 << 30;
    QTest::newRow("Jumada II 1446, table") << uq << 1446 << 6 << 30;
    QTest::newRow("Jumada II 1446, tabular") << tab << 1446 << 6 << 29;
    QTest::newRow("Ramadan 1445, table") << uq << 1445 << 9 << 30;
    QTest::newRow("Muharram 1446, table") << uq << 1446 << 1 << 29;
    QTest::newRow("Dhu al-Hijjah 1445, a tabular leap year") << tab << 1445 << 12 << 30;
    QTest::newRow("Dhu al-Hijjah 1446, a tabular common year") << tab << 1446 << 12 << 29;
}

void TestHijriDate::monthLengths()
{
    QFETCH(BirthCalendar, calendar);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, length);
    QCOMPARE(HijriMonthLength(calendar, year, month), std::optional<int>(length));
    // The last day is a day, the one after it is refused, never rolled over.
    QVERIFY(DayOfHijriDate(calendar, { year, month, length }));
    // Only a 29-day month has a day 30 to refuse. It must be refused as BeyondMonth, not turned
    // into the first of the next month.
    if (length == 29) {
        QCOMPARE(CheckHijriDate(calendar, { year, month, 30 }), HijriRefusal::BeyondMonth);
        QVERIFY(!ConvertBirthDate({ year, month, 30, calendar }));
        const QString message = HijriRefusalMessage(calendar, { year, month, 30 });
        // The Arabic message must state the month's length of 29 days and name the month as
        // HijriMonthName gives it.
        QVERIFY2(message.contains(QStringLiteral("29 يومًا")) && message.contains(HijriMonthName(month)), qPrintable(message));
    }
}

// Refusal rows come from HijriRefusalCases. The named column is UTF-8 text that must appear in the
// refusal message.
void TestHijriDate::refusals_data()
{
    QTest::addColumn<BirthCalendar>("calendar");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<HijriRefusal>("refusal");
    QTest::addColumn<QString>("named");
    for (const HijriRefusalCase& row : HijriRefusalCases)
        QTest::newRow(row.name) << row.calendar << row.hijri.year << row.hijri.month << row.hijri.day << row.refusal
                                << QString::fromUtf8(row.named);
}

// Each row must be refused for the expected reason, and neither DayOfHijriDate nor
// ConvertBirthDate may return a day for it. No path can then quietly convert a refused date.
void TestHijriDate::refusals()
{
    QFETCH(BirthCalendar, calendar);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(HijriRefusal, refusal);
    QFETCH(QString, named);
    QCOMPARE(CheckHijriDate(calendar, { year, month, day }), refusal);
    QVERIFY(!DayOfHijriDate(calendar, { year, month, day }));
    QVERIFY(!ConvertBirthDate({ year, month, day, calendar }));
    const QString message = HijriRefusalMessage(calendar, { year, month, day });
    QVERIFY2(message.contains(named), qPrintable(message));
}

// Walks each civil day from 1 Muharram of FirstUmmAlQuraYear to the last day of Dhu al-Hijjah of
// LastUmmAlQuraYear. The civil days just outside that span must have no Umm al-Qura date at all.
void TestHijriDate::everyUmmAlQuraDayRoundTrips()
{
    const BirthCalendar uq = BirthCalendar::UmmAlQura;
    const QDate first = *DayOfHijriDate(uq, { FirstUmmAlQuraYear, 1, 1 });
    // The last day of the table is month 12 of the last year, at the length the table itself
    // gives.
    const QDate last = *DayOfHijriDate(uq, { LastUmmAlQuraYear, 12, *HijriMonthLength(uq, LastUmmAlQuraYear, 12) });
    QVERIFY(!HijriDateOf(uq, first.addDays(-1)));
    QVERIFY(!HijriDateOf(uq, last.addDays(1)));
    // The walk starts from a made-up 29 Dhu al-Hijjah of the year before. The first day, 1
    // Muharram, then passes the new-month test: previous day 29, month 12 to 1, year plus one.
    HijriDate previous { FirstUmmAlQuraYear - 1, 12, 29 };
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const HijriDate date = *HijriDateOf(uq, day);
        const bool nextDay = date.day == previous.day + 1 && date.month == previous.month && date.year == previous.year;
        // A new month may begin only after day 29 or 30. A change from month 12 to month 1 must
        // also advance the year.
        const bool nextMonth = date.day == 1 && (previous.day == 29 || previous.day == 30)
            && ((date.month == previous.month + 1 && date.year == previous.year)
                || (date.month == 1 && previous.month == 12 && date.year == previous.year + 1));
        // DayOfHijriDate returns an optional, and an empty one compares unequal to the day. A date
        // that cannot be converted back therefore fails here too.
        if ((!nextDay && !nextMonth) || DayOfHijriDate(uq, date) != day)
            QFAIL(qPrintable(HijriDateIsoText(previous) + QStringLiteral(" then ") + HijriDateIsoText(date)));
        // At each day 1 the day before must be the last day of its month, by HijriMonthLength. The
        // year test skips every month start in the first year, including the first, whose
        // predecessor is the made-up date.
        if (date.day == 1 && date.year > FirstUmmAlQuraYear
            && HijriMonthLength(uq, previous.year, previous.month) != previous.day)
            QFAIL(qPrintable(QStringLiteral("month length of ") + HijriDateIsoText(previous)));
        previous = date;
    }
}

// For Hijri years 1 to 1700, each month's TabularHijri length must equal QCalendar's IslamicCivil
// daysInMonth. The civil days of its first and last day must equal dateFromParts. An empty
// optional against a valid QDate fails the comparison.
void TestHijriDate::tabularCalendarIsQtsArithmetic()
{
    const QCalendar arithmetic(QCalendar::System::IslamicCivil);
    for (int year = 1; year <= 1700; ++year)
        for (int month = 1; month <= 12; ++month) {
            const int length = arithmetic.daysInMonth(month, year);
            QCOMPARE(HijriMonthLength(BirthCalendar::TabularHijri, year, month), std::optional<int>(length));
            for (const int day : { 1, length }) {
                const std::optional<QDate> converted = DayOfHijriDate(BirthCalendar::TabularHijri, { year, month, day });
                if (converted != arithmetic.dateFromParts(year, month, day))
                    QFAIL(qPrintable(HijriDateIsoText({ year, month, day })));
            }
        }
}

// 1 Jumada II 1446 (Umm al-Qura) is 2024-12-02, both by default and with fromMaghrib false. With
// fromMaghrib true it is the civil day before, 2024-12-01.
void TestHijriDate::eveningCountCivilDayBefore()
{
    PersonEntry person;
    person.year = QStringLiteral("1446");
    person.month = QStringLiteral("6");
    person.day = QStringLiteral("1");
    person.calendar = BirthCalendar::UmmAlQura;
    QCOMPARE(CivilDateIsoText(BirthDateOf(person)->civil), QStringLiteral("2024-12-02"));
    person.fromMaghrib = false;
    QCOMPARE(CivilDateIsoText(BirthDateOf(person)->civil), QStringLiteral("2024-12-02"));
    person.fromMaghrib = true;
    QCOMPARE(CivilDateIsoText(BirthDateOf(person)->civil), QStringLiteral("2024-12-01"));
    // A civil date has no evening count.
    person.calendar = BirthCalendar::Civil;
    // The typed month 6 and day 1 are kept and fromMaghrib is still true. The result 1980-06-01
    // shows that the flag does not move a civil date.
    person.year = QStringLiteral("1980");
    QCOMPARE(CivilDateIsoText(BirthDateOf(person)->civil), QStringLiteral("1980-06-01"));
}

// The ISO text pads month and day, and parsing it takes only hyphens with no leading minus. The
// display text gives day, Arabic month name, year and the Hijri suffix. CalendarOfKey must invert
// CalendarKey for all three calendars and refuse an unknown key such as "julian".
void TestHijriDate::textForms()
{
    QCOMPARE(HijriDateIsoText({ 1410, 9, 5 }), QStringLiteral("1410-09-05"));
    QCOMPARE(HijriDateOfIsoText(QStringLiteral("1410-09-05")), (HijriDate { 1410, 9, 5 }));
    QVERIFY(!HijriDateOfIsoText(QStringLiteral("1410/09/05")));
    QVERIFY(!HijriDateOfIsoText(QStringLiteral("-1410-09-05")));
    QCOMPARE(HijriDateDisplayText({ 1410, 9, 5 }), QStringLiteral("5 رمضان 1410 هـ"));
    QCOMPARE(HijriMonthNames().size(), 12);
    QCOMPARE(HijriMonthName(1), QStringLiteral("محرم"));
    QCOMPARE(HijriMonthName(12), QStringLiteral("ذو الحجة"));
    for (const BirthCalendar calendar : { BirthCalendar::Civil, BirthCalendar::UmmAlQura, BirthCalendar::TabularHijri })
        QCOMPARE(CalendarOfKey(CalendarKey(calendar)), calendar);
    QVERIFY(!CalendarOfKey(QStringLiteral("julian")));
}

QTEST_GUILESS_MAIN(TestHijriDate)
#include "TestHijriDate.moc"
