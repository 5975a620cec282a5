#include "core/AppState.h"
#include "ephemeris/ChartComputation.h"
#include "synastry/HeritageReport.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Two charts with every cross distance between 21.9 and 38.1 degrees: no aspect.
struct TwoCharts {
    Chart a;
    Chart b;
    QList<Aspect> Aspects(const AspectSettings& settings = {}) const { return FindAspects(a, b, settings); }
};

TwoCharts QuietCharts()
{
    TwoCharts charts;
    for (int body = 0; body < BodiesPerChart; ++body) {
        charts.a.bodies[body] = { 10 + body * 0.9, 0.0, 0.1 * (body + 1) };
        charts.b.bodies[body] = { 40 + body * 0.9, 0.0, -0.1 * (body + 1) };
    }
    return charts;
}

} // namespace

// The aspects expected in a report, by catalogue key.
using Keys = QList<int>;

class TestSynastryReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_catalogue = TextCatalogue::LoadShipped(); }
    void separations_data();
    void separations();
    void identicalChartsConjoinEveryPlanet();
    void everyAspectHasItsText();
    void aspectsNameEachPersonsPlanet();
    void aPairInTwoWindowsGivesTwoAspects();
    void fromBirthDataToReport();
    void aspectTextsFoundInTheirReport();
    void aReportOfOtherTextsNamesNoAspect_data();
    void aReportOfOtherTextsNamesNoAspect();
    void heritageSection();
    void aspectsWithinOneChart();
    void reportSpeaksInEachPersonsGender_data();
    void reportSpeaksInEachPersonsGender();

private:
    // The aspects of 1980-07-26 02:54 with 1974-08-08 02:30 at Fes, Alcabitius houses.
    static QList<Aspect> SampleAspects()
    {
        AppState state;
        state.Longitude = state.LongitudeB = -5.63;
        state.Latitude = state.LatitudeB = 32.93;
        state.HouseSystem = QStringLiteral("B");
        state.YearA = 1980; state.MonthA = 7; state.DayA = 26; state.TimeA = 2.9f;
        state.YearB = 1974; state.MonthB = 8; state.DayB = 8; state.TimeB = 2.5f;
        const std::optional<ComputedCharts> charts = ComputeCharts(state);
        return charts ? FindAspects(charts->personA, charts->personB, {}) : QList<Aspect> {};
    }

    QString Expected(const Keys& keys) const
    {
        QString report = m_catalogue.CatalogueText(TextCatalogue::IntroductionKey);
        for (int key : keys)
            report += m_catalogue.CatalogueText(key) + CrLf;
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
    QTest::newRow("0, the same longitude: conjunction") << 0 << 150.0 << 0 << 150.0 << Keys { 101 };
    QTest::newRow("0 at 0 Aries: conjunction") << 2 << 0.0 << 3 << 0.0 << Keys { 147 };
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
    QTest::newRow("PersonB's Uranus 2 degrees from PersonA's Sun: tense") << 0 << 150.0 << 7 << 152.0 << Keys { 116 };
    QTest::newRow("PersonA's Jupiter on PersonB's Pluto") << 5 << 150.0 << 9 << 151.0 << Keys { 220 };
    QTest::newRow("PersonA's Saturn trine PersonB's Neptune") << 6 << 150.0 << 8 << 270.5 << Keys { 237 };
    QTest::newRow("PersonA's Pluto square PersonB's Uranus") << 9 << 150.0 << 7 << 61.0 << Keys { 296 };
    QTest::newRow("PersonB's Pluto on PersonA's Pluto") << 9 << 150.0 << 9 << 150.5 << Keys { 300 };
}

void TestSynastryReport::separations()
{
    QFETCH(int, planetA);
    QFETCH(double, lonA);
    QFETCH(int, planetB);
    QFETCH(double, lonB);
    QFETCH(Keys, keys);
    TwoCharts charts = QuietCharts();
    charts.a.bodies[planetA].longitude = lonA;
    charts.b.bodies[planetB].longitude = lonB;
    QCOMPARE(BuildSynastryReport(charts.Aspects(), m_catalogue), Expected(keys));
}

void TestSynastryReport::identicalChartsConjoinEveryPlanet()
{
    // Twins: each planet at the same longitude in both charts, 37 degrees from
    // the next, so no other distance falls in an aspect window. Every planet is
    // in conjunction with itself, tense for Mars, Saturn and the outer planets.
    TwoCharts charts = QuietCharts();
    for (int body = 0; body < PlanetCount; ++body)
        charts.a.bodies[body].longitude = charts.b.bodies[body].longitude = 10 + 37 * body;
    const QList<Aspect> aspects = charts.Aspects();
    QCOMPARE(aspects.size(), PlanetCount);
    for (const Aspect& aspect : aspects) {
        QCOMPARE(aspect.bodyA, aspect.bodyB);
        QCOMPARE(aspect.angle, 0);
        QCOMPARE(aspect.separation, 0.0f);
    }
    QCOMPARE(BuildSynastryReport(aspects, m_catalogue),
             Expected({ 101, 123, 145, 167, 190, 211, 234, 256, 278, 300 }));
}

void TestSynastryReport::everyAspectHasItsText()
{
    // Each of the ten planets of one person with each of the other's, both
    // kinds: a key of its own, which the shipped catalogue holds.
    QSet<int> keys;
    for (int a = 0; a < PlanetCount; ++a) {
        for (int b = 0; b < PlanetCount; ++b) {
            for (std::int16_t kind : { Harmonious, Tense }) {
                const int key = AspectKey(a, b, kind);
                QVERIFY2(m_catalogue.Contains(key), qPrintable(QString("no text for key %1").arg(key)));
                keys.insert(key);
            }
        }
    }
    QCOMPARE(keys.size(), 2 * PlanetCount * PlanetCount);
    QCOMPARE(AspectKey(10, 0, Harmonious), 0);
}

void TestSynastryReport::aspectsNameEachPersonsPlanet()
{
    // PersonA's Venus at 150, PersonB's Moon at 241.5: a square of 91.5 degrees.
    TwoCharts charts = QuietCharts();
    charts.a.bodies[3].longitude = 150;
    charts.b.bodies[1].longitude = 241.5;
    const QList<Aspect> aspects = charts.Aspects();
    QCOMPARE(aspects.size(), 1);
    QCOMPARE(aspects[0].bodyA, 3);
    QCOMPARE(aspects[0].bodyB, 1);
    QCOMPARE(aspects[0].angle, 90);
    QCOMPARE(aspects[0].kind, Tense);
    QCOMPARE(aspects[0].separation, 91.5f);
    QCOMPARE(aspects[0].key, 100 + 20 * 3 + 2 * 1 + 2);
}

void TestSynastryReport::aPairInTwoWindowsGivesTwoAspects()
{
    // With wide orbs one separation can hold two aspects: both are found, in
    // the report's order (conjunction before sextile).
    TwoCharts charts = QuietCharts();
    charts.a.bodies[0].longitude = 100;
    charts.b.bodies[0].longitude = 135;
    AspectSettings wide;
    wide.orbConjunction = 40;
    wide.orbSextile = 30;
    const QList<Aspect> aspects = charts.Aspects(wide);
    QList<int> angles;
    for (const Aspect& aspect : aspects)
        if (aspect.bodyA == 0 && aspect.bodyB == 0)
            angles << aspect.angle;
    QCOMPARE(angles, (QList<int> { 0, 60 }));
}

void TestSynastryReport::fromBirthDataToReport()
{
    const QString report = BuildSynastryReport(SampleAspects(), m_catalogue);

    // The aspects of 1980-07-26 02:54 with 1974-08-08 02:30 (positions as in the
    // ephemeris tests), PersonB's planets in the outer order: Moon square and
    // opposite, Mercury conjunct, Venus sextile, trine and square, Mars conjunct,
    // Jupiter trine, Saturn opposite and conjunct, Uranus trine, Neptune
    // sextile, Pluto sextile and conjunct.
    QCOMPARE(report, Expected({ 124, 184, 105, 227, 247, 288, 210, 151, 134, 154, 175, 197, 119, 200 }));
}

void TestSynastryReport::aspectTextsFoundInTheirReport()
{
    // Wide orbs besides: one pair of planets in two windows gives one key twice.
    TwoCharts wide = QuietCharts();
    wide.a.bodies[0].longitude = 100;
    wide.b.bodies[0].longitude = 135;
    AspectSettings orbs;
    orbs.orbConjunction = 40;
    orbs.orbSextile = 30;
    for (const QList<Aspect>& aspects : { SampleAspects(), wide.Aspects(orbs) }) {
        QVERIFY(!aspects.isEmpty());
        // With the section «من تراث العرب» between the aspects and the closing.
        const QString report = BuildSynastryReport(aspects, m_catalogue, HeritageSection(wide.a, wide.b, m_catalogue));
        const std::optional<QList<AspectTextSpan>> spans = AspectTextSpans(report, aspects, m_catalogue);
        QVERIFY(spans);
        QCOMPARE(spans->size(), aspects.size());
        qsizetype after = m_catalogue.CatalogueText(TextCatalogue::IntroductionKey).size();
        for (qsizetype k = 0; k < aspects.size(); ++k) {
            const AspectTextSpan& span = (*spans)[k];
            // Each text where the one before it and its line break end.
            QCOMPARE(span.offset, after);
            QCOMPARE(report.mid(span.offset, span.length), m_catalogue.CatalogueText(aspects[k].key));
            after = span.offset + span.length + CrLf.size();
        }
    }
}

void TestSynastryReport::aReportOfOtherTextsNamesNoAspect_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a word edited in an aspect's text") << "edit";
    QTest::newRow("text added after the closing") << "append";
    QTest::newRow("one aspect fewer than the report has") << "drop";
    QTest::newRow("built from another catalogue") << "catalogue";
    QTest::newRow("a catalogue without the aspect's text") << "missing";
}

void TestSynastryReport::aReportOfOtherTextsNamesNoAspect()
{
    QFETCH(QString, change);
    QList<Aspect> aspects = SampleAspects();
    QString report = BuildSynastryReport(aspects, m_catalogue);
    TextCatalogue catalogue = m_catalogue;
    if (change == u"edit") {
        const QString text = m_catalogue.CatalogueText(aspects[1].key);
        const qsizetype at = report.indexOf(text);
        report.replace(at + text.size() / 2, 1, u'x');
    } else if (change == u"append") {
        report += CrLf;
    } else if (change == u"drop") {
        aspects.removeLast();
    } else {
        // Every key the same text but one: the report of the shipped texts no
        // longer matches, or the aspect's key has no text at all.
        QJsonObject object;
        for (int key : m_catalogue.Keys()) {
            if (change == u"missing" && key == aspects[0].key)
                continue;
            object.insert(QString::number(key),
                          key == aspects[0].key ? QStringLiteral("\r\nنص آخر\r\n") : m_catalogue.CatalogueText(key));
        }
        const std::optional<TextCatalogue> other = TextCatalogue::FromJson(QJsonDocument(object).toJson());
        QVERIFY(other);
        catalogue = *other;
    }
    QVERIFY(!AspectTextSpans(report, aspects, catalogue));
}

// The Moons in their mansions, then the contacts of the lots of love and
// marriage, each under its heading and with its text, after the aspects and
// before the closing text.
void TestSynastryReport::heritageSection()
{
    // PersonA a night birth (Sun 0°, Moon 95°, ascendant 200°): the lot of love
    // at 200 + 2 * (0 - 95) = 10°; PersonB's Venus on it, PersonB's Moon at 30°.
    TwoCharts charts = QuietCharts();
    charts.a.bodies[0].longitude = 0.0;
    charts.a.bodies[1].longitude = 95.0;
    charts.a.ascendant = 200.0;
    charts.b.bodies[1].longitude = 30.0;
    charts.b.bodies[3].longitude = 11.0;
    const QString section = HeritageSection(charts.a, charts.b, m_catalogue);
    QVERIFY(section.startsWith(m_catalogue.CatalogueText(HeritageKey)));
    const auto entry = [&](const QString& heading, int key) {
        return CrLf + heading + CrLf + m_catalogue.CatalogueText(key) + CrLf;
    };
    const qsizetype mansionA = section.indexOf(entry(QStringLiteral("قمرك في منزلة النثرة"), HeritageKey + 8));
    const qsizetype mansionB = section.indexOf(entry(QStringLiteral("قمر المطلوب في منزلة الثريا"), HeritageKey + 3));
    const qsizetype love = section.indexOf(
        entry(QStringLiteral("اقتران بين سهم المحبة والألفة عندك و زهرة المطلوب"), LotContactTextKey(Lot::Love, 0)));
    QVERIFY(mansionA > 0);
    QVERIFY(mansionB > mansionA);
    QVERIFY(love > mansionB);

    const QString report = BuildSynastryReport(charts.Aspects(), m_catalogue, section);
    QVERIFY(report.endsWith(section + m_catalogue.CatalogueText(TextCatalogue::ClosingKey)));

    // Both Moons in one mansion are named together, once.
    charts.b.bodies[1].longitude = 96.0;
    const QString together = HeritageSection(charts.a, charts.b, m_catalogue);
    QCOMPARE(together.count(QStringLiteral("في منزلة")), 1);
    QVERIFY(together.contains(QStringLiteral("قمرك وقمر المطلوب كلاهما في منزلة النثرة")));

    // A catalogue without the section gives none.
    const std::optional<TextCatalogue> older = TextCatalogue::FromJson("{\"100\": \"a\", \"301\": \"b\"}");
    QVERIFY(older && HeritageSection(charts.a, charts.b, *older).isEmpty());
}

QTEST_GUILESS_MAIN(TestSynastryReport)
#include "TestSynastryReport.moc"

void TestSynastryReport::aspectsWithinOneChart()
{
    // One chart, the planets 37 degrees apart except: the Moon 120 from the
    // Sun, Mars on Venus (tense: the later planet is Mars), Saturn 179 from
    // Jupiter, and no other pair within an orb. Each pair is tested once, in the order of the
    // earlier planet, and nothing is keyed.
    Chart chart = QuietCharts().a;
    for (int body = 0; body < PlanetCount; ++body)
        chart.bodies[body].longitude = 10 + 37 * body;
    chart.bodies[1].longitude = 130;
    chart.bodies[4].longitude = chart.bodies[3].longitude = 200;
    chart.bodies[5].longitude = 300;
    chart.bodies[6].longitude = 121;
    chart.bodies[7].longitude = 4;
    chart.bodies[8].longitude = 316;
    const QList<Aspect> aspects = FindAspectsWithin(chart, {});
    const QList<Aspect> expected {
        { 0, 1, 120, Harmonious, 120.0f, 0 },
        { 3, 4, 0, Tense, 0.0f, 0 },
        { 5, 6, 180, Tense, 179.0f, 0 },
    };
    QCOMPARE(aspects, expected);
}

void TestSynastryReport::reportSpeaksInEachPersonsGender_data()
{
    QTest::addColumn<int>("genderA");
    QTest::addColumn<int>("genderB");
    QTest::addColumn<QString>("nameB");
    // How the report must call PersonB.
    QTest::addColumn<QString>("called");
    QTest::newRow("man and woman") << int(Gender::Male) << int(Gender::Female) << QStringLiteral("سلمى") << QStringLiteral("سلمى");
    QTest::newRow("woman and man") << int(Gender::Female) << int(Gender::Male) << QStringLiteral("عمر") << QStringLiteral("عمر");
    QTest::newRow("two women") << int(Gender::Female) << int(Gender::Female) << QString() << QStringLiteral("المطلوبة");
    QTest::newRow("two men") << int(Gender::Male) << int(Gender::Male) << QStringLiteral("عمر") << QStringLiteral("عمر");
    // No gender stated: the texts as they stand, PersonB «المطلوب» whatever the name.
    QTest::newRow("unstated") << int(Gender::Unspecified) << int(Gender::Unspecified) << QStringLiteral("سلمى")
                              << QStringLiteral("المطلوب");
}

void TestSynastryReport::reportSpeaksInEachPersonsGender()
{
    QFETCH(int, genderA);
    QFETCH(int, genderB);
    QFETCH(QString, nameB);
    QFETCH(QString, called);
    const ReportVoice voice { Gender(genderA), Gender(genderB), nameB };
    // Every aspect the catalogue has a text for, PersonB's outer planets among them.
    QList<Aspect> aspects;
    for (int b = 0; b < PlanetCount; ++b)
        for (int a = 0; a < PlanetCount; ++a)
            for (const std::int16_t kind : { Harmonious, Tense })
                aspects.append({ a, b, kind == Harmonious ? 120 : 90, kind, 0.0f, AspectKey(a, b, kind) });
    const QString report = BuildSynastryReport(aspects, m_catalogue, {}, voice);

    // One text per aspect found, each found again in its voice.
    const std::optional<QList<AspectTextSpan>> spans = AspectTextSpans(report, aspects, m_catalogue, voice);
    QVERIFY(spans);
    QCOMPARE(spans->size(), aspects.size());
    for (const AspectTextSpan& span : *spans)
        QVERIFY(span.length > 0);
    QVERIFY(!AspectTextSpans(report, aspects, m_catalogue,
                             { Gender(genderA), Gender(genderB) == Gender::Female ? Gender::Male : Gender::Female, nameB }));

    // PersonB called as the voice says, in every aspect's text, and no placeholder left.
    QVERIFY(!report.contains(QStringLiteral("{B}")));
    for (const AspectTextSpan& span : *spans)
        QVERIFY2(report.mid(span.offset, span.length).contains(called), qPrintable(report.mid(span.offset, span.length)));

    // No masculine word addresses a woman reading, nor speaks of a woman asked about.
    const QStringList youMasculine { QStringLiteral("اطلب"), QStringLiteral("واطلب"), QStringLiteral("وعبّر"),
                                     QStringLiteral("واترك"), QStringLiteral("احترم"), QStringLiteral("وتذكّر"),
                                     QStringLiteral("امنح"), QStringLiteral("وامنحه"), QStringLiteral("اسأله"),
                                     QStringLiteral("اسألها"), QStringLiteral("كن"), QStringLiteral("أنتَ") };
    const QStringList heMasculine { QStringLiteral("اسأله"), QStringLiteral("اسأليه"), QStringLiteral("امنحه"),
                                    QStringLiteral("وامنحه"), QStringLiteral("امنحيه"), QStringLiteral("وامنحيه"),
                                    QStringLiteral("شاركه"), QStringLiteral("وشاركه"), QStringLiteral("شاركيه"),
                                    QStringLiteral("وشاركيه"), QStringLiteral("صارحه"), QStringLiteral("صارحيه") };
    static const QRegularExpression word(QStringLiteral("[\\x{0600}-\\x{06FF}]+"));
    QSet<QString> words;
    for (auto match = word.globalMatch(report); match.hasNext();)
        words.insert(match.next().captured());
    if (Gender(genderA) == Gender::Female)
        for (const QString& marker : youMasculine)
            QVERIFY2(!words.contains(marker), qPrintable(marker));
    if (Gender(genderB) == Gender::Female)
        for (const QString& marker : heMasculine)
            QVERIFY2(!words.contains(marker), qPrintable(marker));
    // The masculine texts themselves do use these words: the markers can tell.
    if (Gender(genderA) != Gender::Female && Gender(genderB) != Gender::Female)
        QVERIFY(words.contains(QStringLiteral("اسأله")) && words.contains(QStringLiteral("احترم")));
}
