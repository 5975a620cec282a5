#include "core/AppState.h"
#include "ephemeris/ChartComputation.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"

#include <QTest>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Charts laid out as the computation leaves them (PersonA in 0..11, PersonB in
// 12..23) with every cross distance between 21.9 and 38.1 degrees: no aspect.
AppState QuietCharts()
{
    AppState state;
    WriteStartupValues(state, QDateTime(QDate(2026, 12, 12), QTime(14, 30)));
    for (int body = 0; body < BodiesPerChart; ++body) {
        state.Positions[body] = { 10 + body * 0.9, 0.1 * (body + 1) };
        state.Positions[body + BodiesPerChart] = { 40 + body * 0.9, -0.1 * (body + 1) };
    }
    return state;
}

} // namespace

// One aspect expected in a report: the catalogue key, or 0 for the bare line
// break that PersonB's outer planets contribute.
using Keys = QList<int>;

class TestSynastryReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_catalogue = TextCatalogue::LoadShipped(); }
    void separations_data();
    void separations();
    void identicalChartsHaveNoSelfConjunction();
    void exchangeSwapsWholeCharts();
    void fromBirthDataToReport();

private:
    QString Expected(const Keys& keys) const
    {
        QString report = m_catalogue.CatalogueText(TextCatalogue::IntroductionKey);
        for (int key : keys)
            report += (key ? m_catalogue.CatalogueText(key) : QString()) + CrLf;
        return report + m_catalogue.CatalogueText(TextCatalogue::ClosingKey);
    }

    TextCatalogue m_catalogue;
};

void TestSynastryReport::separations_data()
{
    QTest::addColumn<int>("planetA");
    QTest::addColumn<double>("lonA");
    QTest::addColumn<int>("planetB");
    QTest::addColumn<double>("lonB");
    QTest::addColumn<Keys>("keys");
    // Key = 100 + 20 * PersonA's planet + 2 * PersonB's planet + 1 (harmonious) or 2 (tense).
    QTest::newRow("no aspect at all") << 0 << 10.0 << 0 << 40.0 << Keys {};
    QTest::newRow("exactly 5: no conjunction") << 0 << 150.0 << 0 << 155.0 << Keys {};
    QTest::newRow("4.99: conjunction") << 0 << 150.0 << 0 << 154.99 << Keys { 101 };
    QTest::newRow("355.5: conjunction across 0") << 0 << 0.25 << 0 << 355.75 << Keys { 101 };
    QTest::newRow("87: no square") << 4 << 150.0 << 1 << 237.0 << Keys {};
    QTest::newRow("87.01: square") << 4 << 150.0 << 1 << 237.01 << Keys { 184 };
    QTest::newRow("93: no square") << 4 << 150.0 << 1 << 243.0 << Keys {};
    QTest::newRow("272: square mirror") << 2 << 300.0 << 3 << 28.0 << Keys { 148 };
    QTest::newRow("180: opposition") << 3 << 150.0 << 2 << 330.0 << Keys { 166 };
    QTest::newRow("241: trine mirror") << 1 << 150.0 << 6 << 31.0 << Keys { 133 };
    QTest::newRow("61: sextile") << 6 << 150.0 << 5 << 211.0 << Keys { 231 };
    QTest::newRow("PersonB's Sun on PersonA's Mars: harmonious") << 4 << 150.0 << 0 << 151.0 << Keys { 181 };
    QTest::newRow("PersonB's Mars on PersonA's Sun: tense") << 0 << 150.0 << 4 << 151.0 << Keys { 110 };
    QTest::newRow("PersonB's Uranus 2 degrees from PersonA's Sun: bare line") << 0 << 150.0 << 7 << 152.0 << Keys { 0 };
    QTest::newRow("PersonA's Jupiter on PersonB's Pluto: bare line") << 5 << 150.0 << 9 << 151.0 << Keys { 0 };
}

void TestSynastryReport::separations()
{
    QFETCH(int, planetA);
    QFETCH(double, lonA);
    QFETCH(int, planetB);
    QFETCH(double, lonB);
    QFETCH(Keys, keys);
    AppState state = QuietCharts();
    state.Positions[planetA].Lon = lonA;
    state.Positions[BodiesPerChart + planetB].Lon = lonB;
    QCOMPARE(BuildSynastryReport(state, m_catalogue), Expected(keys));
}

void TestSynastryReport::identicalChartsHaveNoSelfConjunction()
{
    // Planets 37 degrees apart: every cross distance is a multiple of 37, none in an aspect window.
    AppState state = QuietCharts();
    for (int body = 0; body < PlanetCount; ++body)
        state.Positions[body].Lon = state.Positions[body + BodiesPerChart].Lon = 10 + 37 * body;
    QCOMPARE(BuildSynastryReport(state, m_catalogue), Expected({}));
}

void TestSynastryReport::exchangeSwapsWholeCharts()
{
    AppState state = QuietCharts();
    const PositionsTable computed = state.Positions;
    BuildSynastryReport(state, m_catalogue);
    for (int body = 0; body < BodiesPerChart; ++body) {
        QCOMPARE(state.Positions[body].Lon, computed[body + BodiesPerChart].Lon);
        QCOMPARE(state.Positions[body].Speed, computed[body + BodiesPerChart].Speed);
        QCOMPARE(state.Positions[body + BodiesPerChart].Lon, computed[body].Lon);
        QCOMPARE(state.Positions[body + BodiesPerChart].Speed, computed[body].Speed);
    }
}

void TestSynastryReport::fromBirthDataToReport()
{
    AppState state;
    WriteStartupValues(state, QDateTime(QDate(2026, 12, 12), QTime(14, 30)));
    state.YearB = 1974; state.MonthB = 8; state.DayB = 8; state.TimeB = 2.5f;
    ComputeCharts(state);
    const double sunA = state.Positions[0].Lon;
    const double sunB = state.Positions[12].Lon;
    const QString report = BuildSynastryReport(state, m_catalogue);

    // The aspects of 1980-07-26 02:54 with 1974-08-08 02:30 (positions as in the
    // ephemeris tests), PersonB's planets in the outer order: Moon square and
    // opposite, Mercury conjunct, Venus sextile, trine and square, Mars conjunct,
    // Jupiter trine, Saturn opposite and conjunct, then four aspects of PersonB's
    // Uranus, Neptune and Pluto that add bare lines.
    QCOMPARE(report, Expected({ 124, 184, 105, 227, 247, 288, 210, 151, 134, 154, 0, 0, 0, 0 }));
    QCOMPARE(state.Positions[0].Lon, sunB);
    QCOMPARE(state.Positions[12].Lon, sunA);

    // A second calculation of the same pair gives the same report, not a longer one.
    ComputeCharts(state);
    QCOMPARE(BuildSynastryReport(state, m_catalogue), report);
}

QTEST_GUILESS_MAIN(TestSynastryReport)
#include "TestSynastryReport.moc"
