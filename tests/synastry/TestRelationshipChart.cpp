/*
 * Tests how composite and Davison charts are built from two hand-cast charts, and how Julian days
 * are written as dates. HandPair gives round positions, so the midpoints, the mean moment and the
 * mean place can be checked against exact worked numbers. Each chart test calls
 * RelationshipChartOf and then checks the result's name, values and warnings. The Davison tests
 * also check its local-time text and the four text tables made from it.
 */
#include "core/CivilDate.h"
#include "synastry/RelationshipChart.h"
#include "synastry/SynastryReport.h"

#include <QTest>

namespace {

// Two charts cast by hand at Cairo and Paris: the Suns within a degree of
// opposition, the other bodies 37 degrees apart from one another.
PairCharts HandPair()
{
    PairCharts pair;
    for (int body = 0; body < BodiesPerChart; ++body) {
        // Each body is 37 degrees past the one before. PersonB's bodies sit 4 degrees past
        // PersonA's, so the Moons at 47 and 51 have their midpoint at 49.
        pair.personA.bodies[body] = { 10.0 + 37 * body, 0.0, 1.0 };
        pair.personB.bodies[body] = { 14.0 + 37 * body, 0.0, 1.0 };
    }
    // PersonB's Sun at 190.5 against PersonA's at 10 is 180.5 degrees apart, which is 179.5 the
    // short way round. This near-opposition is what raises the single composite warning.
    pair.personB.bodies[0].longitude = 190.5;
    for (int house = 0; house < HouseCount; ++house) {
        pair.personA.cusps[house] = 30.0 * house;
        // The cusps 0 and 10 give the composite's first cusp, 5.
        pair.personB.cusps[house] = 30.0 * house + 10;
    }
    pair.personA.midheaven = 270.0;
    pair.personB.midheaven = 280.0;
    pair.personA.ascendant = 0.0;
    pair.personB.ascendant = 10.0;
    // The mean of the two days is (2447971.75 + 2448157.8125) / 2 = 2448064.78125, the Davison
    // moment checked below.
    pair.personA.julianDayUt = 2447971.75;
    pair.personB.julianDayUt = 2448157.8125;
    // The mean longitude is (31.25 + 2.34375) / 2 = 16.796875. The mean latitude is (30.0625 +
    // 48.859375) / 2 = 39.4609375, shown as 39° 28′.
    pair.personA.place = { QStringLiteral("القاهرة"), 31.25, 30.0625, QStringLiteral("Africa/Cairo"), -2.0f, 0 };
    pair.personB.place = { QStringLiteral("باريس"), 2.34375, 48.859375, QStringLiteral("Europe/Paris"), -1.0f, 0 };
    for (Chart* chart : { &pair.personA, &pair.personB })
        chart->houseSystem = chart->houseSystemUsed = QStringLiteral("P");
    return pair;
}

} // namespace

class TestRelationshipChart : public QObject {
    Q_OBJECT

private slots:
    void julianDayText_data();
    void julianDayText();
    void compositeOfAPair();
    void davisonOfAPair();
    void tablesOfAChart();
};

void TestRelationshipChart::julianDayText_data()
{
    QTest::addColumn<double>("julianDay");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("noon of J2000") << 2451545.0 << 0 << QStringLiteral("2000/1/1 12:00");
    QTest::newRow("two hours east") << 2451545.0 << 7200 << QStringLiteral("2000/1/1 14:00");
    // The time 23:59:59.99 rounds up to the next day's midnight.
    QTest::newRow("the minute rounds into the next day") << 2451545.4999999 << 0 << QStringLiteral("2000/1/2 0:00");
    // Day .6 is 02:24 UT on 1 January 2000, so five hours west gives 21:24 the day before.
    QTest::newRow("west, the day before") << 2451544.6 << -5 * 3600 << QStringLiteral("1999/12/31 21:24");
    QTest::newRow("first Gregorian day") << 2299160.5 << 0 << QStringLiteral("1582/10/15 0:00");
    // This is 0.1 day before the first Gregorian midnight, so the date falls in the Julian
    // calendar.
    QTest::newRow("last Julian day") << 2299160.4 << 0 << QStringLiteral("1582/10/4 21:36");
}

void TestRelationshipChart::julianDayText()
{
    QFETCH(double, julianDay);
    QFETCH(int, offset);
    QFETCH(QString, text);
    QCOMPARE(JulianDayText(julianDay, offset), text);
}

void TestRelationshipChart::compositeOfAPair()
{
    const PairCharts pair = HandPair();
    // A synastry is not a chart of its own, so no relationship chart is made for it.
    QVERIFY(!RelationshipChartOf(pair, ChartKind::Synastry, {}));
    const std::optional<RelationshipChart> composite
        = RelationshipChartOf(pair, ChartKind::Composite, { ChartKind::Composite, CompositeHouseMethod::Midpoint });
    QVERIFY(composite && composite->composite && !composite->davison);
    QCOMPARE(composite->chart.name, QStringLiteral("الهيئة المركّبة"));
    QCOMPARE(composite->chart.bodies[1].longitude, 49.0);
    QCOMPARE(composite->chart.cusps[0], 5.0);
    // The aspects are those among the composite chart's own planets.
    QCOMPARE(composite->aspects, FindAspectsWithin(composite->chart, pair.settings));
    // The Suns 179.5 degrees apart: their midpoint is fragile, and the reader is told.
    const QStringList warnings = composite->Warnings();
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(QStringLiteral("الشمس")), qPrintable(warnings[0]));
}

void TestRelationshipChart::davisonOfAPair()
{
    const std::optional<RelationshipChart> davison
        = RelationshipChartOf(HandPair(), ChartKind::Davison, { ChartKind::Davison, {}, DavisonPlaceMethod::Mean });
    QVERIFY(davison && davison->davison && !davison->composite);
    QCOMPARE(davison->chart.name, QStringLiteral("هيئة ديفيسون"));
    QCOMPARE(davison->chart.julianDayUt, 2448064.78125);
    QCOMPARE(davison->chart.place.longitude, 16.796875);
    // No atlas given: no nearest place, and the local time is the place's
    // mean time, 16.8 degrees east = 1 h 7 min 11 s.
    QVERIFY(!davison->nearestPlace);
    // The UT moment is 6:45, since 0.78125 − 0.5 of a day is 6.75 hours. Adding 1 h 7 min gives
    // 7:52.
    QCOMPARE(davison->LocalMomentText(), QStringLiteral("1990/6/22 7:52 بالتوقيت المحلي الوسطي"));
    QVERIFY(davison->Warnings().isEmpty());
}

void TestRelationshipChart::tablesOfAChart()
{
    // With empty options the first table still names the mean of the longitudes and latitudes as
    // the place method.
    const std::optional<RelationshipChart> davison = RelationshipChartOf(HandPair(), ChartKind::Davison, {});
    QVERIFY(davison);
    const QList<TextTable> tables = RelationshipTextTables(*davison);
    QCOMPARE(tables.size(), 4);
    QCOMPARE(tables[0].title, QStringLiteral("هيئة ديفيسون"));
    QStringList about;
    for (const QStringList& row : tables[0].rows)
        about << row.join(QStringLiteral(" = "));
    QCOMPARE(about, QStringList({ QStringLiteral("طريقة المكان = متوسط خطي الطول والعرض"),
                                  QStringLiteral("اللحظة (غرينتش) = 1990/6/22 6:45"),
                                  QStringLiteral("اللحظة بتوقيت المكان = 1990/6/22 7:52 بالتوقيت المحلي الوسطي"),
                                  QStringLiteral("المكان = \u200e39° 28′\u200e شمال، \u200e16° 48′\u200e شرق"),
                                  QStringLiteral("أقرب مكان في الأطلس = لا مكان في الأطلس على بعد 100 كم") }));
    QCOMPARE(tables[1].title, QStringLiteral("مواقع هيئة ديفيسون"));
    QCOMPARE(tables[1].rows.size(), BodiesPerChart);
    QCOMPARE(tables[2].rows.size(), HouseCount);
    QCOMPARE(tables[3].title, QStringLiteral("الاتصالات داخل هيئة ديفيسون"));
    // The last table has one row per aspect within the chart.
    QCOMPARE(tables[3].rows.size(), davison->aspects.size());
}

// The tests run without a graphical application.
QTEST_GUILESS_MAIN(TestRelationshipChart)
#include "TestRelationshipChart.moc"
