// Hijri birth dates through ICU: Umm al-Qura dates users checked against the
// official calendar, month lengths where the table and the arithmetic differ,
// the table's ends, and the refusals. Rows marked "ICU" were read from ICU 72's
// table (`ucal` with "@calendar=islamic-umalqura"); the tabular calendar is
// checked day by day against Qt's own arithmetic (QCalendar's IslamicCivil).
#include "calendar/BirthDate.h"
#include "calendar/HijriDate.h"

#include <QCalendar>
#include <QTest>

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

void TestHijriDate::civilDayOfHijriDate_data()
{
    QTest::addColumn<BirthCalendar>("calendar");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("civil");
    QTest::addColumn<QString>("weekday");
    const BirthCalendar uq = BirthCalendar::UmmAlQura;
    const BirthCalendar tab = BirthCalendar::TabularHijri;
    // Checked by users against the official Umm al-Qura calendar.
    QTest::newRow("1 Jumada II 1446") << uq << 1446 << 6 << 1 << "2024/12/2" << "الاثنين";
    QTest::newRow("24 Muharram 1404") << uq << 1404 << 1 << 24 << "1983/10/31" << "الاثنين";
    QTest::newRow("1 Muharram 1343") << uq << 1343 << 1 << 1 << "1924/8/2" << "السبت";
    // Saudi announcements: Ramadan 1445, Eid al-Fitr 1444, the new year 1446,
    // Eid al-Adha 1420.
    QTest::newRow("1 Ramadan 1445") << uq << 1445 << 9 << 1 << "2024/3/11" << "الاثنين";
    QTest::newRow("1 Shawwal 1444") << uq << 1444 << 10 << 1 << "2023/4/21" << "الجمعة";
    QTest::newRow("1 Muharram 1446") << uq << 1446 << 1 << 1 << "2024/7/7" << "الأحد";
    QTest::newRow("10 Dhu al-Hijjah 1420") << uq << 1420 << 12 << 10 << "2000/3/16" << "الخميس";
    // ICU: the month where the table and the arithmetic part (29 and 30 days).
    QTest::newRow("29 Jumada I 1446, ICU") << uq << 1446 << 5 << 29 << "2024/12/1" << "الأحد";
    QTest::newRow("5 Ramadan 1410, ICU") << uq << 1410 << 9 << 5 << "1990/4/1" << "الأحد";
    // ICU: the table's first and last days.
    QTest::newRow("1 Muharram 1300, first of the table") << uq << 1300 << 1 << 1 << "1882/11/12" << "الأحد";
    QTest::newRow("30 Dhu al-Hijjah 1600, last of the table") << uq << 1600 << 12 << 30 << "2174/11/25" << "الجمعة";
    // The tabular calendar: its epoch (Friday 16 July 622, Julian), a date
    // before the switch of 1582 shown in the Julian calendar, and the months
    // of 1446 where it parts from the table.
    QTest::newRow("tabular 1 Muharram 1") << tab << 1 << 1 << 1 << "622/7/16" << "الجمعة";
    QTest::newRow("tabular 1 Muharram 900, Julian") << tab << 900 << 1 << 1 << "1494/10/2" << "الخميس";
    QTest::newRow("tabular 30 Jumada I 1446") << tab << 1446 << 5 << 30 << "2024/12/2" << "الاثنين";
    QTest::newRow("tabular 1 Jumada II 1446") << tab << 1446 << 6 << 1 << "2024/12/3" << "الثلاثاء";
    QTest::newRow("tabular 1 Muharram 1601, past the table") << tab << 1601 << 1 << 1 << "2174/11/26" << "السبت";
}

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
    if (length == 29) {
        QCOMPARE(CheckHijriDate(calendar, { year, month, 30 }), HijriRefusal::BeyondMonth);
        QVERIFY(!ConvertBirthDate({ year, month, 30, calendar }));
        const QString message = HijriRefusalMessage(calendar, { year, month, 30 });
        QVERIFY2(message.contains(QStringLiteral("29 يومًا")) && message.contains(HijriMonthName(month)), qPrintable(message));
    }
}

void TestHijriDate::refusals_data()
{
    QTest::addColumn<BirthCalendar>("calendar");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<HijriRefusal>("refusal");
    QTest::addColumn<QString>("named");
    const BirthCalendar uq = BirthCalendar::UmmAlQura;
    const BirthCalendar tab = BirthCalendar::TabularHijri;
    QTest::newRow("the day before the table") << uq << 1299 << 12 << 29 << HijriRefusal::OutsideTable << "الحسابي";
    QTest::newRow("the day after the table") << uq << 1601 << 1 << 1 << HijriRefusal::OutsideTable << "1600";
    QTest::newRow("month 13") << uq << 1446 << 13 << 1 << HijriRefusal::NoSuchMonth << "12";
    QTest::newRow("month 0") << tab << 1446 << 0 << 1 << HijriRefusal::NoSuchMonth << "12";
    QTest::newRow("day 31") << uq << 1446 << 6 << 31 << HijriRefusal::NoSuchDay << "30";
    QTest::newRow("day 0") << tab << 1446 << 6 << 0 << HijriRefusal::NoSuchDay << "30";
    QTest::newRow("30 Muharram 1446") << uq << 1446 << 1 << 30 << HijriRefusal::BeyondMonth << "محرم";
    QTest::newRow("tabular year 0") << tab << 0 << 1 << 1 << HijriRefusal::OutsideComputable << "1";
    QTest::newRow("tabular year past the ephemeris") << tab << 4999 << 1 << 1 << HijriRefusal::OutsideComputable << "4999";
}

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

void TestHijriDate::everyUmmAlQuraDayRoundTrips()
{
    const BirthCalendar uq = BirthCalendar::UmmAlQura;
    const QDate first = *DayOfHijriDate(uq, { FirstUmmAlQuraYear, 1, 1 });
    const QDate last = *DayOfHijriDate(uq, { LastUmmAlQuraYear, 12, *HijriMonthLength(uq, LastUmmAlQuraYear, 12) });
    QVERIFY(!HijriDateOf(uq, first.addDays(-1)));
    QVERIFY(!HijriDateOf(uq, last.addDays(1)));
    HijriDate previous { FirstUmmAlQuraYear - 1, 12, 29 };
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const HijriDate date = *HijriDateOf(uq, day);
        const bool nextDay = date.day == previous.day + 1 && date.month == previous.month && date.year == previous.year;
        const bool nextMonth = date.day == 1 && (previous.day == 29 || previous.day == 30)
            && ((date.month == previous.month + 1 && date.year == previous.year)
                || (date.month == 1 && previous.month == 12 && date.year == previous.year + 1));
        if ((!nextDay && !nextMonth) || DayOfHijriDate(uq, date) != day)
            QFAIL(qPrintable(HijriDateIsoText(previous) + QStringLiteral(" then ") + HijriDateIsoText(date)));
        if (date.day == 1 && date.year > FirstUmmAlQuraYear
            && HijriMonthLength(uq, previous.year, previous.month) != previous.day)
            QFAIL(qPrintable(QStringLiteral("month length of ") + HijriDateIsoText(previous)));
        previous = date;
    }
}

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
    person.year = QStringLiteral("1980");
    QCOMPARE(CivilDateIsoText(BirthDateOf(person)->civil), QStringLiteral("1980-06-01"));
}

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
