// What the program starts with: the orbs and draw switches of the aspects, and
// the pair the main window holds before any calculation.
#include "core/PairCharts.h"
#include "core/WorkingPair.h"

#include <QTest>

class TestStartupValues : public QObject {
    Q_OBJECT

private slots:
    void aspectOrbsAndSwitches();
    void startupPair_data();
    void startupPair();
};

void TestStartupValues::aspectOrbsAndSwitches()
{
    const AspectSettings settings;
    QCOMPARE(settings.orbConjunction, 5);
    QCOMPARE(settings.orbOpposition, 5);
    QCOMPARE(settings.orbTrine, 3);
    QCOMPARE(settings.orbSquare, 3);
    QCOMPARE(settings.orbSextile, 2);
    for (bool drawn : { settings.drawConjunction, settings.drawOpposition, settings.drawSquare, settings.drawTrine,
                        settings.drawSextile })
        QVERIFY(drawn);
}

void TestStartupValues::startupPair_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("2026-12-12 14:30:59") << QDateTime(QDate(2026, 12, 12), QTime(14, 30, 59)) << "12" << "12" << "2026";
    QTest::newRow("2027-01-05 midnight") << QDateTime(QDate(2027, 1, 5), QTime(0, 0)) << "5" << "1" << "2027";
}

void TestStartupValues::startupPair()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    const WorkingPair pair = StartupPair(now);
    QVERIFY(pair.persons[0].name.isEmpty() && pair.persons[1].name.isEmpty());
    // PersonA on the start-up date, PersonB on today's date, at the form's times.
    QCOMPARE(pair.persons[0].day, QStringLiteral("26"));
    QCOMPARE(pair.persons[0].month, QStringLiteral("7"));
    QCOMPARE(pair.persons[0].year, QStringLiteral("1980"));
    QCOMPARE(pair.persons[1].day, day);
    QCOMPARE(pair.persons[1].month, month);
    QCOMPARE(pair.persons[1].year, year);
    QCOMPARE(pair.persons[1].hour, InitialEntry().persons[1].hour);
    QCOMPARE(pair.persons[1].minute, InitialEntry().persons[1].minute);
    // The start-up place without a name, and the Arabic house system.
    QCOMPARE(pair.place.longitude, -5.63);
    QCOMPARE(pair.place.latitude, 32.93);
    QVERIFY(pair.place.label.isEmpty());
    QVERIFY(!pair.placeB);
    QCOMPARE(pair.houseSystem, QStringLiteral("B"));
}

QTEST_GUILESS_MAIN(TestStartupValues)
#include "TestStartupValues.moc"
