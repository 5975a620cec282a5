// The one conversion of typed birth dates: the civil calendar (Julian up to
// 1582-10-04, Gregorian from 1582-10-15) against the ephemeris library's own
// Julian-day routine, which the chart computation calls with the same dates.
#include "calendar/BirthDate.h"
#include "core/ChartLimits.h"
#include "core/WorkingPair.h"

#include <QTest>

#include <swephexp.h>

class TestBirthDate : public QObject {
    Q_OBJECT

private slots:
    void dayOfEachCalendar_data();
    void dayOfEachCalendar();
    void noSuchDay_data();
    void noSuchDay();
    void everyComputableDayRoundTrips();
    void typedBoxesAreRoundedAsTheCalculationReadsThem();
    void storedAndShownForms_data();
    void storedAndShownForms();
};

// Rows straddle the 1582 switch: the last Julian day and the first Gregorian day each carry the
// calendar the conversion must pick, and the computable-year limits are included so the range ends
// themselves convert. 1500-02-29 exists only because every Julian year divisible by four is leap.
// Year 0 is 1 BC, and under the Julian rule it is leap.
void TestBirthDate::dayOfEachCalendar_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("julian");
    QTest::newRow("1500-02-29, a Julian leap day") << 1500 << 2 << 29 << true;
    QTest::newRow("1582-01-01") << 1582 << 1 << 1 << true;
    QTest::newRow("1582-10-04, the last Julian day") << 1582 << 10 << 4 << true;
    QTest::newRow("1582-10-15, the first Gregorian day") << 1582 << 10 << 15 << false;
    QTest::newRow("1600-02-29") << 1600 << 2 << 29 << false;
    QTest::newRow("1980-07-26") << 1980 << 7 << 26 << false;
    QTest::newRow("year 0 (1 BC), leap") << 0 << 2 << 29 << true;
    QTest::newRow("-44-03-15") << -44 << 3 << 15 << true;
    QTest::newRow("first computable year") << FirstComputableYear << 1 << 1 << true;
    QTest::newRow("last computable year") << LastComputableYear << 12 << 31 << false;
}

// For each row, the conversion must succeed and report the expected calendar. Its QDate must carry
// the Julian day number that swe_julday gives at 12:00 in that calendar. The ephemeris library and
// the stored day therefore name the same day.
void TestBirthDate::dayOfEachCalendar()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, julian);
    const std::optional<BirthDate> date = ConvertBirthDate({ year, month, day });
    QVERIFY(date);
    QCOMPARE(date->civil.Julian(), julian);
    // At noon the library's Julian day is the day's number exactly.
    const double noon = swe_julday(year, month, day, 12.0, julian ? SE_JUL_CAL : SE_GREG_CAL);
    QCOMPARE(double(date->day.toJulianDay()), noon);
    // Going back from the day number alone, BirthDateOfDay must rebuild the same civil date and
    // calendar flag.
    QCOMPARE(BirthDateOfDay(date->day), *date);
}

// Refused dates fall into three groups: the ten days dropped in October 1582, a 29 February that
// is leap only under the Julian rule, and days or months out of range. Both the full conversion
// and IsCivilDate must refuse every one of them.
void TestBirthDate::noSuchDay_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("1582-10-05, skipped by the switch") << 1582 << 10 << 5;
    QTest::newRow("1582-10-14, skipped by the switch") << 1582 << 10 << 14;
    // 1700 is divisible by four, so it is leap in the Julian calendar. Being after the switch, it
    // is read as Gregorian, where a year divisible by 100 but not 400 is common.
    QTest::newRow("1700-02-29, not Gregorian") << 1700 << 2 << 29;
    QTest::newRow("1500-02-30") << 1500 << 2 << 30;
    QTest::newRow("31 April") << 1990 << 4 << 31;
    QTest::newRow("month 13") << 1990 << 13 << 1;
    QTest::newRow("day 0") << 1990 << 1 << 0;
    QTest::newRow("negative month") << 1990 << -1 << 5;
}

void TestBirthDate::noSuchDay()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QVERIFY(!ConvertBirthDate({ year, month, day }));
    QVERIFY(!IsCivilDate(year, month, day));
}

// Walks every day number from the first computable day to the last. Each number turns into a civil
// date and must read back as the same number. Each date must also follow the one before it in the
// calendar.
void TestBirthDate::everyComputableDayRoundTrips()
{
    const QDate first = *DayOfCivilDate(FirstComputableYear, 1, 1);
    const QDate last = *DayOfCivilDate(LastComputableYear, 12, 31);
    // The date before the range is computed rather than typed. The first step then compares 1
    // January with 31 December of the year before and passes the month-wrap test.
    CivilDate previous = CivilDateOf(first.addDays(-1));
    for (qint64 number = first.toJulianDay(); number <= last.toJulianDay(); ++number) {
        const CivilDate date = CivilDateOf(QDate::fromJulianDay(number));
        const std::optional<QDate> back = DayOfCivilDate(date);
        if (!back || back->toJulianDay() != number)
            QFAIL(qPrintable(QStringLiteral("day %1 reads as %2").arg(number).arg(CivilDateIsoText(date))));
        // Each day follows the one before it in the calendar.
        const bool nextDay = date.day == previous.day + 1 && date.month == previous.month;
        // A month change is accepted on day 1 when the month rises by one, or when it wraps from
        // 12 to 1 at a new year.
        const bool nextMonth = date.day == 1 && (date.month == previous.month + 1 || (date.month == 1 && previous.month == 12));
        // The jump from 1582-10-04 to 1582-10-15 is neither a next day nor a new month, so it is
        // admitted only when the date is FirstGregorianDay.
        const bool theSwitch = date == FirstGregorianDay;
        if (!nextDay && !nextMonth && !theSwitch)
            QFAIL(qPrintable(CivilDateIsoText(previous) + QStringLiteral(" then ") + CivilDateIsoText(date)));
        previous = date;
    }
    // The day numbers stay consecutive while the civil dates jump: the day after the Julian 4
    // October reads as the Gregorian 15 October.
    QCOMPARE(CivilDateOf(*DayOfCivilDate(1582, 10, 4) ).day, 4);
    QCOMPARE(CivilDateOf(DayOfCivilDate(1582, 10, 4)->addDays(1)), FirstGregorianDay);
}

// The typed day "28.6" is rounded to 29. In 1500, a Julian leap year, the date exists and
// converts. Changing only the year to 1700 makes the same rounded day a non-existent Gregorian
// date, so BirthDateOf fails.
void TestBirthDate::typedBoxesAreRoundedAsTheCalculationReadsThem()
{
    PersonEntry person;
    person.day = QStringLiteral("28.6");
    person.month = QStringLiteral("02");
    person.year = QStringLiteral("1500");
    QCOMPARE(TypedDateOf(person), (TypedDate { 1500, 2, 29 }));
    QVERIFY(BirthDateOf(person));
    person.year = QStringLiteral("1700");
    QVERIFY(!BirthDateOf(person));
}

// The stored form is ISO with the year padded to four digits and a leading minus for years before
// 0, e.g. -44 gives -0044-03-15. The shown form has no padding or leading zeros and uses slashes.
void TestBirthDate::storedAndShownForms_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1980-07-26") << 1980 << 7 << 26 << "1980-07-26" << "1980/7/26";
    QTest::newRow("1500-02-29") << 1500 << 2 << 29 << "1500-02-29" << "1500/2/29";
    QTest::newRow("year 5") << 5 << 1 << 2 << "0005-01-02" << "5/1/2";
    QTest::newRow("year -44") << -44 << 3 << 15 << "-0044-03-15" << "-44/3/15";
}

void TestBirthDate::storedAndShownForms()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(CivilDateIsoText({ year, month, day }), stored);
    QCOMPARE(CivilDateDisplayText({ year, month, day }), shown);
}

QTEST_GUILESS_MAIN(TestBirthDate)
#include "TestBirthDate.moc"
