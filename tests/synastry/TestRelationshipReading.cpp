#include "core/AppState.h"
#include "core/WorkingPair.h"
#include "ephemeris/ChartComputation.h"
#include "entry/PairCalculation.h"
#include "synastry/HeritageReport.h"
#include "synastry/RelationshipChart.h"
#include "synastry/RelationshipReading.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"

#include "../support/SamplePairs.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

namespace {

// A chart with the ascendant at 10° Libra and equal houses from it: the Sun at
// 10° Leo in the 11th house, the Moon at 15° Taurus in the 8th house and in
// الدبران (the 4th mansion, 38°34′..51°26′), Venus at 20° Libra in the 1st house.
Chart FixtureChart()
{
    Chart chart;
    for (int body = 0; body < BodiesPerChart; ++body)
        chart.bodies[body].longitude = 100 + 7 * body;
    chart.bodies[0].longitude = 130;
    chart.bodies[1].longitude = 45;
    chart.bodies[3].longitude = 200;
    chart.ascendant = 190;
    for (int house = 0; house < HouseCount; ++house)
        chart.cusps[house] = 190 + 30 * house;
    return chart;
}

// The fixture's aspects within: Sun trine Moon; Moon square Saturn; Venus on
// Mars; Jupiter 140 degrees from Saturn, a square and an opposition as with
// orbs of 50 degrees (the same text twice).
const QList<Aspect> FixtureAspects {
    { 0, 1, 120, Harmonious, 120.0f, 0 },
    { 1, 6, 90, Tense, 90.0f, 0 },
    { 3, 4, 0, Tense, 0.0f, 0 },
    { 5, 6, 90, Tense, 140.0f, 0 },
    { 5, 6, 180, Tense, 140.0f, 0 },
};

// The texts of the aspects within a chart the test catalogue has: the three
// above but Moon–Saturn, and a few the fixture does not have.
const QList<int> TestAspectKeys { 603, 670, 714, 605, 622, 780 };

// Births at Tokyo (1985-03-14 3:30 UT) and Los Angeles (1983-10-02 21:15 UT),
// Placidus: the composite's midpoint cusps do not run in order.
PairCharts TokyoLosAngeles()
{
    AppState record;
    record.YearA = 1985; record.MonthA = 3; record.DayA = 14; record.TimeA = 3.5f;
    record.Latitude = 35.6875; record.Longitude = 139.6875;
    record.YearB = 1983; record.MonthB = 10; record.DayB = 2; record.TimeB = 21.25f;
    record.LatitudeB = 34.0625; record.LongitudeB = -118.25;
    record.HouseSystem = QStringLiteral("P");
    const std::optional<ComputedCharts> computed = ComputeCharts(record);
    PairCharts pair;
    if (computed) {
        pair.personA = computed->personA;
        pair.personB = computed->personB;
    }
    return pair;
}

} // namespace

class TestRelationshipReading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keys_data();
    void keys();
    void everyPositionHasItsText();
    void sectionsOfAChart_data();
    void sectionsOfAChart();
    void housesOutOfOrderAreNotRead();
    void synastryHasNoReading();
    void readingAsText();
    void readingsOfACalculatedPair_data();
    void readingsOfACalculatedPair();

private:
    TextCatalogue m_shipped;
    // The shipped texts up to the readings' own, and the six aspect texts above.
    TextCatalogue m_catalogue;
};

void TestRelationshipReading::initTestCase()
{
    m_shipped = TextCatalogue::LoadShipped();
    QJsonObject json;
    for (int key : m_shipped.Keys()) {
        if (key < 600)
            json.insert(QString::number(key), m_shipped.CatalogueText(key));
    }
    for (int key : TestAspectKeys)
        json.insert(QString::number(key), QStringLiteral("نص الاتصال %1").arg(key));
    const std::optional<TextCatalogue> catalogue = TextCatalogue::FromJson(QJsonDocument(json).toJson());
    QVERIFY(catalogue);
    m_catalogue = *catalogue;
}

void TestRelationshipReading::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("Sun in Aries") << SignReadingKey(ReadingPoint::Sun, 0) << 510;
    QTest::newRow("Moon in Aries") << SignReadingKey(ReadingPoint::Moon, 0) << 522;
    QTest::newRow("Venus in Leo") << SignReadingKey(ReadingPoint::Venus, 4) << 538;
    QTest::newRow("ascendant in Pisces") << SignReadingKey(ReadingPoint::Ascendant, 11) << 557;
    QTest::newRow("sign 12") << SignReadingKey(ReadingPoint::Sun, 12) << 0;
    QTest::newRow("sign -1") << SignReadingKey(ReadingPoint::Moon, -1) << 0;
    QTest::newRow("Sun in house 1") << HouseReadingKey(ReadingPoint::Sun, 1) << 560;
    QTest::newRow("Moon in house 1") << HouseReadingKey(ReadingPoint::Moon, 1) << 572;
    QTest::newRow("Venus in house 12") << HouseReadingKey(ReadingPoint::Venus, 12) << 595;
    QTest::newRow("ascendant by house") << HouseReadingKey(ReadingPoint::Ascendant, 1) << 0;
    QTest::newRow("house 0") << HouseReadingKey(ReadingPoint::Sun, 0) << 0;
    QTest::newRow("house 13") << HouseReadingKey(ReadingPoint::Venus, 13) << 0;
    QTest::newRow("Sun Moon harmonious") << WithinAspectKey(0, 1, Harmonious) << 603;
    QTest::newRow("Sun Moon tense") << WithinAspectKey(0, 1, Tense) << 604;
    QTest::newRow("Venus Mars tense") << WithinAspectKey(3, 4, Tense) << 670;
    QTest::newRow("Neptune Pluto tense") << WithinAspectKey(8, 9, Tense) << 780;
    QTest::newRow("later planet first") << WithinAspectKey(1, 0, Harmonious) << 0;
    QTest::newRow("a planet with itself") << WithinAspectKey(3, 3, Tense) << 0;
    QTest::newRow("the node") << WithinAspectKey(9, 10, Tense) << 0;
    QTest::newRow("below the Sun") << WithinAspectKey(-1, 2, Tense) << 0;
}

void TestRelationshipReading::keys()
{
    QFETCH(int, key);
    QFETCH(int, expected);
    QCOMPARE(key, expected);
}

// Every sign of the four points and every house of the three planets has its
// text in the shipped catalogue, as have both openings.
void TestRelationshipReading::everyPositionHasItsText()
{
    QVERIFY(m_shipped.Contains(CompositeOpeningKey));
    QVERIFY(m_shipped.Contains(DavisonOpeningKey));
    for (ReadingPoint point : { ReadingPoint::Sun, ReadingPoint::Moon, ReadingPoint::Venus, ReadingPoint::Ascendant }) {
        for (int sign = 0; sign < 12; ++sign)
            QVERIFY2(m_shipped.Contains(SignReadingKey(point, sign)), qPrintable(QString::number(SignReadingKey(point, sign))));
        for (int house = 1; house <= 12 && point != ReadingPoint::Ascendant; ++house)
            QVERIFY2(m_shipped.Contains(HouseReadingKey(point, house)), qPrintable(QString::number(HouseReadingKey(point, house))));
    }
}

void TestRelationshipReading::sectionsOfAChart_data()
{
    QTest::addColumn<ChartKind>("kind");
    QTest::addColumn<QString>("chartName");
    QTest::addColumn<int>("openingKey");
    QTest::newRow("composite") << ChartKind::Composite << QStringLiteral("الهيئة المركّبة") << CompositeOpeningKey;
    QTest::newRow("Davison") << ChartKind::Davison << QStringLiteral("هيئة ديفيسون") << DavisonOpeningKey;
}

// The opening, the four points by sign, the three planets by house, the
// Moon's mansion, then the aspects in their order: Moon–Saturn has no text
// and Jupiter–Saturn's second aspect would repeat its text, so both are left out.
void TestRelationshipReading::sectionsOfAChart()
{
    QFETCH(ChartKind, kind);
    QFETCH(QString, chartName);
    QFETCH(int, openingKey);
    const QList<std::pair<QString, int>> expected {
        { QStringLiteral("قراءة %1"), openingKey },
        { QStringLiteral("شمس %1 في برج الأسد"), 514 },
        { QStringLiteral("قمر %1 في برج الثور"), 523 },
        { QStringLiteral("زهرة %1 في برج الميزان"), 540 },
        { QStringLiteral("طالع %1 في برج الميزان"), 552 },
        { QStringLiteral("شمس %1 في البيت الحادي عشر"), 570 },
        { QStringLiteral("قمر %1 في البيت الثامن"), 579 },
        { QStringLiteral("زهرة %1 في البيت الأول"), 584 },
        { QStringLiteral("قمر %1 في منزلة الدبران"), MansionTextKey(3) },
        { QStringLiteral("اتصال سعيد بين شمس %1 وقمرها (تثليث)"), 603 },
        { QStringLiteral("اتصال نحيس بين زهرة %1 ومريخها (اقتران)"), 670 },
        { QStringLiteral("اتصال نحيس بين مشتري %1 وزحلها (تربيع)"), 714 },
    };
    const QList<ReadingSection> sections = RelationshipReadingSections(FixtureChart(), kind, FixtureAspects, m_catalogue);
    QStringList headings;
    for (const ReadingSection& section : sections)
        headings << section.heading;
    QStringList expectedHeadings;
    for (const auto& [heading, key] : expected)
        expectedHeadings << heading.arg(chartName);
    QCOMPARE(headings, expectedHeadings);
    for (qsizetype i = 0; i < sections.size(); ++i)
        QCOMPARE(sections[i].text, m_catalogue.CatalogueText(expected[i].second));
}

// Cusps out of order: no body is read by house, and the opening says why,
// with or without an opening text in the catalogue.
void TestRelationshipReading::housesOutOfOrderAreNotRead()
{
    const QList<ReadingSection> sections
        = RelationshipReadingSections(FixtureChart(), ChartKind::Composite, FixtureAspects, m_catalogue, false);
    QCOMPARE(sections.size(), 9);
    for (const ReadingSection& section : sections)
        QVERIFY2(!section.heading.contains(QStringLiteral("البيت")), qPrintable(section.heading));
    const QString& opening = m_catalogue.CatalogueText(CompositeOpeningKey);
    QVERIFY(sections[0].text.startsWith(opening + u' '));
    const QString sentence = sections[0].text.mid(opening.size() + 1);
    QVERIFY2(sentence.contains(QStringLiteral("البيوت")) && sentence.contains(QStringLiteral("ترتيب")), qPrintable(sentence));
    QCOMPARE(sections[1].heading, QStringLiteral("شمس الهيئة المركّبة في برج الأسد"));

    const std::optional<TextCatalogue> bare = TextCatalogue::FromJson(R"({"514": "نص"})");
    QVERIFY(bare);
    const QList<ReadingSection> fromBare = RelationshipReadingSections(FixtureChart(), ChartKind::Composite, {}, *bare, false);
    QCOMPARE(fromBare.size(), 2);
    QCOMPARE(fromBare[0].text, sentence);
    QCOMPARE(fromBare[1].text, QStringLiteral("نص"));
}

void TestRelationshipReading::synastryHasNoReading()
{
    QVERIFY(RelationshipReadingSections(FixtureChart(), ChartKind::Synastry, FixtureAspects, m_catalogue).isEmpty());
}

void TestRelationshipReading::readingAsText()
{
    const QList<ReadingSection> sections { { QStringLiteral("أ"), QStringLiteral("نص أ") },
                                           { QStringLiteral("ب"), QStringLiteral("نص ب") } };
    QCOMPARE(RelationshipReadingText(sections), QStringLiteral("أ\r\nنص أ\r\n\r\nب\r\nنص ب\r\n\r\n"));
    QCOMPARE(RelationshipReadingText({}), QString());
}

// The charts of two pairs as the window and the exports hold them, the
// composite with each method of houses and the Davison chart: the opening,
// four signs, three houses where the cusps run in order, a mansion, one
// section per aspect with a text, every heading naming its chart.
void TestRelationshipReading::readingsOfACalculatedPair_data()
{
    QTest::addColumn<bool>("tokyoLosAngeles");
    QTest::addColumn<ChartKind>("kind");
    QTest::addColumn<CompositeHouseMethod>("houses");
    QTest::addColumn<bool>("housesInOrder");
    QTest::newRow("composite, derived houses") << false << ChartKind::Composite << CompositeHouseMethod::Derived << true;
    QTest::newRow("composite, midpoint houses") << false << ChartKind::Composite << CompositeHouseMethod::Midpoint << true;
    QTest::newRow("composite, anchored houses") << false << ChartKind::Composite << CompositeHouseMethod::Anchored << true;
    QTest::newRow("Davison") << false << ChartKind::Davison << CompositeHouseMethod::Derived << true;
    QTest::newRow("midpoint cusps out of order") << true << ChartKind::Composite << CompositeHouseMethod::Midpoint << false;
    QTest::newRow("anchored cusps of the same pair") << true << ChartKind::Composite << CompositeHouseMethod::Anchored << true;
}

void TestRelationshipReading::readingsOfACalculatedPair()
{
    QFETCH(bool, tokyoLosAngeles);
    QFETCH(ChartKind, kind);
    QFETCH(CompositeHouseMethod, houses);
    QFETCH(bool, housesInOrder);
    const std::optional<PairCharts> pair = tokyoLosAngeles ? TokyoLosAngeles() : CalculatePair(TwoPlaces(), m_shipped);
    QVERIFY(pair && pair->personA.julianDayUt != 0.0);
    const std::optional<RelationshipChart> chart = RelationshipChartOf(*pair, kind, { kind, houses, DavisonPlaceMethod::Mean });
    QVERIFY(chart);
    QCOMPARE(!chart->composite || chart->composite->cuspsInOrder, housesInOrder);
    const QList<ReadingSection> sections = RelationshipReadingSections(*chart, m_catalogue);
    QVERIFY(!sections.isEmpty());
    QCOMPARE(sections[0].heading, QStringLiteral("قراءة ") + ChartKindTitle(kind));
    const QString& opening = m_catalogue.CatalogueText(kind == ChartKind::Composite ? CompositeOpeningKey : DavisonOpeningKey);
    QVERIFY(housesInOrder ? sections[0].text == opening : sections[0].text.startsWith(opening + u' '));
    int byHouse = 0;
    for (const ReadingSection& section : sections) {
        QVERIFY2(section.heading.contains(ChartKindTitle(kind)), qPrintable(section.heading));
        QVERIFY(!section.text.isEmpty());
        byHouse += section.heading.contains(QStringLiteral(" في البيت "));
    }
    QCOMPARE(byHouse, housesInOrder ? 3 : 0);
    QSet<int> withText;
    for (const Aspect& aspect : chart->aspects) {
        const int key = WithinAspectKey(aspect.bodyA, aspect.bodyB, aspect.kind);
        if (m_catalogue.Contains(key))
            withText.insert(key);
    }
    QCOMPARE(sections.size(), 6 + byHouse + withText.size());
}

QTEST_GUILESS_MAIN(TestRelationshipReading)
#include "TestRelationshipReading.moc"
