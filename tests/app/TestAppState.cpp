/*
 * Checks WriteStartupValues. Every field takes a fixed startup value except PersonB's date and
 * time, which come from the clock passed in. PersonB's time is the clock's hours plus its minutes
 * over sixty, with the seconds dropped, stored in single precision.
 */
#include "core/AppState.h"

#include <QTest>

class TestAppState : public QObject {
    Q_OBJECT

private slots:
    void startupValues();
    void personBTakesTheClockWithoutSeconds_data();
    void personBTakesTheClockWithoutSeconds();
};

void TestAppState::startupValues()
{
    AppState state;
    // The clock's 59 seconds must leave no trace; PersonB's time from this clock is checked in the
    // second test.
    WriteStartupValues(state, QDateTime(QDate(2026, 12, 12), QTime(14, 30, 59)));

    QCOMPARE(state.HouseSystem, QString("B"));
    QCOMPARE(state.OrbConjunction, 5);
    QCOMPARE(state.OrbOpposition, 5);
    QCOMPARE(state.OrbTrine, 3);
    QCOMPARE(state.OrbSquare, 3);
    QCOMPARE(state.OrbSextile, 2);
    for (auto flag : { state.DrawConjunction, state.DrawOpposition, state.DrawSquare,
                       state.DrawTrine, state.DrawSextile })
        QCOMPARE(flag, FlagTrue);
    QCOMPARE(state.Longitude, -5.63);
    QCOMPARE(state.Latitude, 32.93);
    QCOMPARE(state.YearA, 1980);
    QCOMPARE(state.MonthA, 7);
    QCOMPARE(state.DayA, 26);
    // 2.9 held in single precision.
    QCOMPARE(double(state.TimeA), 2.9000000953674316);
    QCOMPARE(state.YearB, 2026);
    QCOMPARE(state.MonthB, 12);
    QCOMPARE(state.DayB, 12);

    // Nothing computed yet; the other fields keep their zeros.
    for (int slot = 0; slot < 24; ++slot) {
        QCOMPARE(state.Positions[slot].Lon, 0.0);
        QCOMPARE(state.Positions[slot].Speed, 0.0);
        QCOMPARE(state.Cusps[slot], 0.0);
    }
    QCOMPARE(state.ZoneOffset, 0.0f);
    QCOMPARE(state.SummerTime, 0);
    QVERIFY(state.NameA.isEmpty() && state.NameB.isEmpty() && state.PlaceName.isEmpty());
}

void TestAppState::personBTakesTheClockWithoutSeconds_data()
{
    QTest::addColumn<QTime>("clock");
    QTest::addColumn<float>("expected");
    // 14:30:59 gives 14 + 30/60 = 14.5; the 59 seconds are dropped.
    QTest::newRow("14:30:59") << QTime(14, 30, 59) << 14.5f;
    QTest::newRow("midnight") << QTime(0, 0, 0) << 0.0f;
    // 23:59:30 gives 23 + 59/60 ≈ 23.9833, worked out in double and then narrowed to float like
    // the stored value.
    QTest::newRow("23:59") << QTime(23, 59, 30) << float(23 + 59 / 60.0);
}

void TestAppState::personBTakesTheClockWithoutSeconds()
{
    QFETCH(QTime, clock);
    QFETCH(float, expected);
    AppState state;
    WriteStartupValues(state, QDateTime(QDate(2026, 1, 5), clock));
    QCOMPARE(state.TimeB, expected);
}

QTEST_GUILESS_MAIN(TestAppState)
#include "TestAppState.moc"
