#include "charts/Transits.h"
#include "synastry/HeritageReport.h"
#include "synastry/RelationshipReading.h"
#include "synastry/TextCatalogue.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

const QStringList PlanetNames = { "شمس", "قمر", "عطارد", "زهرة", "مريخ",
                                  "مشتري", "زحل", "أورانوس", "نبتون", "بلوطون" };

QList<int> ExpectedKeys()
{
    QList<int> keys { TextCatalogue::IntroductionKey };
    // Each of PersonA's ten planets with each of PersonB's, harmonious and tense.
    for (int key = 101; key <= 300; ++key)
        keys << key;
    keys << TextCatalogue::ClosingKey;
    // The section «من تراث العرب»: its opening, the 28 mansions, the 9 readings of the lots' contacts.
    for (int key = HeritageKey; key <= HeritageKey + 28; ++key)
        keys << key;
    for (int key = HeritageKey + 31; key <= HeritageKey + 39; ++key)
        keys << key;
    // The readings of the relationship charts: the two openings, the Sun, Moon,
    // Venus and ascendant by sign, the Sun, Moon and Venus by house.
    keys << CompositeOpeningKey << DavisonOpeningKey;
    for (int key = 510; key <= 557; ++key)
        keys << key;
    for (int key = 560; key <= 595; ++key)
        keys << key;
    // The aspects among a relationship chart's ten planets, each pair once,
    // harmonious and tense.
    for (int bodyA = 0; bodyA < PlanetCount; ++bodyA)
        for (int bodyB = bodyA + 1; bodyB < PlanetCount; ++bodyB)
            keys << WithinAspectKey(bodyA, bodyB, Harmonious) << WithinAspectKey(bodyA, bodyB, Tense);
    // The readings of the transits: each transiting body with each kind of
    // contact, then each point a transit touches.
    keys << TransitKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool IsAspectKey(int key)
{
    return key != TextCatalogue::IntroductionKey && key != TextCatalogue::ClosingKey && key < HeritageKey;
}

// The texts of PersonA's Jupiter to Pluto with PersonB's Uranus, Neptune and
// Pluto, the slow planets of a generation, written after the others.
bool IsGenerationalKey(int key)
{
    return key >= 215 && (key - 101) % 20 >= 14;
}

// "إتصال سعيد بين قمرك و مريخ المطلوب": the kind, PersonA's planet with the
// possessive suffix, PersonB's planet.
QString ExpectedHeading(int key)
{
    const int n = key - 100;
    const bool harmonious = n % 2 == 1;
    const int a = (n - (harmonious ? 1 : 2)) / 20;
    const int b = ((n - (harmonious ? 1 : 2)) % 20) / 2;
    const QString yours = a == 3 ? QStringLiteral("زهرتك") : PlanetNames[a] + QStringLiteral("ك");
    return QStringLiteral("%1 بين %2 و %3 المطلوب")
        .arg(harmonious ? QStringLiteral("إتصال سعيد") : QStringLiteral("إتصال نحيس"), yours, PlanetNames[b]);
}

// Tanween on a final alif is written on the letter before it (ـًا), never on the alif itself.
const QString TanweenOnAlif = QStringLiteral("\u0627\u064B");

} // namespace

class TestTextCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_catalogue = TextCatalogue::LoadShipped(); }
    void keySetIsExact();
    void interpretationEntriesHaveTheirForm();
    void sizes();
    void introductionAndClosing();
    void heritageEntries();
    void readingEntries();
    void transitReadings();
    void lookupByKey();
    void damagedData_data();
    void damagedData();
    void everyTextHasItsGenderForms();
    void damagedFormsAreRefused_data();
    void damagedFormsAreRefused();

private:
    TextCatalogue m_catalogue;
};

void TestTextCatalogue::keySetIsExact()
{
    QCOMPARE(m_catalogue.Keys(), ExpectedKeys());
}

void TestTextCatalogue::interpretationEntriesHaveTheirForm()
{
    // One to three CR LF, the heading, CR LF, one paragraph, ending with CR LF.
    static const QRegularExpression form(QStringLiteral("^(?:\r\n){1,3}([^\r\n]+)\r\n([^\r\n]+)\r\n$"));
    QSet<QString> paragraphs;
    for (int key : m_catalogue.Keys()) {
        if (!IsAspectKey(key))
            continue;
        const QString& entry = m_catalogue.CatalogueText(key);
        const auto match = form.match(entry);
        QVERIFY2(match.hasMatch(), qPrintable(QString("entry %1 does not have the form line breaks, heading, paragraph").arg(key)));
        QCOMPARE(match.captured(1), ExpectedHeading(key));
        const QString paragraph = match.captured(2);
        QVERIFY2(!paragraphs.contains(paragraph), qPrintable(QString("entry %1 repeats another entry's text").arg(key)));
        paragraphs.insert(paragraph);
        QVERIFY2(!paragraph.contains(QRegularExpression("[A-Za-z]")), qPrintable(QString("entry %1 has Latin letters").arg(key)));
        QVERIFY2(!paragraph.contains(TanweenOnAlif), qPrintable(QString("entry %1 writes the tanween on the alif").arg(key)));
    }
}

void TestTextCatalogue::sizes()
{
    qsizetype total = 0;
    qsizetype generational = 0;
    for (int key : m_catalogue.Keys()) {
        if (!IsAspectKey(key))
            continue;
        const qsizetype length = m_catalogue.CatalogueText(key).size();
        QVERIFY2(length >= 116 && length <= 366, qPrintable(QString("entry %1 has %2 characters").arg(key).arg(length)));
        (IsGenerationalKey(key) ? generational : total) += length;
    }
    QVERIFY2(std::abs(total - 32943) <= 32943 * 0.05, qPrintable(QString("the interpretations have %1 characters together").arg(total)));
    // The thirty later texts as long as the others on average, within a tenth.
    const double average = double(total) / 170;
    QVERIFY2(std::abs(generational / 30.0 - average) <= average * 0.1,
             qPrintable(QString("the later texts have %1 characters together").arg(generational)));
    QCOMPARE(m_catalogue.CatalogueText(TextCatalogue::IntroductionKey).size(), 813);
    QCOMPARE(m_catalogue.CatalogueText(TextCatalogue::ClosingKey).size(), 244);
}

void TestTextCatalogue::introductionAndClosing()
{
    const QString& introduction = m_catalogue.CatalogueText(TextCatalogue::IntroductionKey);
    QVERIFY(introduction.startsWith(QStringLiteral("مقدمة\r\n")));
    QVERIFY(introduction.endsWith(QStringLiteral("\r\n\r\n")));
    QCOMPARE(introduction.count(QStringLiteral("\r\n")), 3);

    const QString& closing = m_catalogue.CatalogueText(TextCatalogue::ClosingKey);
    QVERIFY(closing.startsWith(QStringLiteral("\r\n\r\n*")));
    QVERIFY(closing.endsWith(QStringLiteral("\r\n\r\n")));
    const QString banner = closing.split(QStringLiteral("\r\n"))[2];
    QVERIFY2(banner.startsWith('*') && banner.endsWith('*') && banner.contains(QStringLiteral("الكورفان")),
             qPrintable(banner));
    // No bare line feed or carriage return anywhere in the two, and no tanween on an alif.
    for (const QString& text : { introduction, closing }) {
        QCOMPARE(QString(text).remove(QStringLiteral("\r\n")).count(QRegularExpression("[\r\n]")), 0);
        QVERIFY(!text.contains(TanweenOnAlif));
    }
}

// The section's opening is a title and one paragraph; every mansion's and
// contact's text one paragraph of its own (the report adds the headings).
void TestTextCatalogue::heritageEntries()
{
    const QString& opening = m_catalogue.CatalogueText(HeritageKey);
    static const QRegularExpression form(QStringLiteral("^\r\n\r\nمن تراث العرب\r\n[^\r\n]+\r\n$"));
    QVERIFY(form.match(opening).hasMatch());
    QSet<QString> paragraphs;
    for (int key : m_catalogue.Keys()) {
        if (key <= HeritageKey || key >= CompositeOpeningKey)
            continue;
        const QString& paragraph = m_catalogue.CatalogueText(key);
        QVERIFY2(paragraph.size() >= 60 && !paragraph.contains(u'\r') && !paragraph.contains(u'\n'),
                 qPrintable(QString("entry %1 is not one paragraph").arg(key)));
        QVERIFY2(!paragraphs.contains(paragraph), qPrintable(QString("entry %1 repeats another entry's text").arg(key)));
        paragraphs.insert(paragraph);
        QVERIFY2(!paragraph.contains(QRegularExpression("[A-Za-z]")), qPrintable(QString("entry %1 has Latin letters").arg(key)));
        QVERIFY2(!paragraph.contains(TanweenOnAlif), qPrintable(QString("entry %1 writes the tanween on the alif").arg(key)));
    }
    QVERIFY(!opening.contains(TanweenOnAlif));
}

// Each reading of a transit is the contact's words followed by the point's:
// one line of plain Arabic, the point's part ending the sentence.
void TestTextCatalogue::transitReadings()
{
    for (int key : TransitKeys()) {
        const QString& text = m_catalogue.CatalogueText(key);
        const bool point = key >= TransitPointKey(TransitPoint {});
        QVERIFY2(text.size() >= 10 && text.size() <= 60, qPrintable(QString("entry %1 is not one short line").arg(key)));
        QVERIFY(!text.contains(QRegularExpression("[A-Za-z\\r\\n]")));
        QVERIFY(!text.contains(TanweenOnAlif));
        QCOMPARE(text.endsWith(u'.'), point);
    }
}

// The texts of the relationship charts' readings: one paragraph each (the
// reading makes the headings), of one to three sentences.
void TestTextCatalogue::readingEntries()
{
    QSet<QString> paragraphs;
    for (int key : m_catalogue.Keys()) {
        if (key < CompositeOpeningKey || key >= FirstTransitKey)
            continue;
        const QString& paragraph = m_catalogue.CatalogueText(key);
        const bool opening = key == CompositeOpeningKey || key == DavisonOpeningKey;
        QVERIFY2(paragraph.size() >= 120 && paragraph.size() <= (opening ? 400 : 340),
                 qPrintable(QString("entry %1 has %2 characters").arg(key).arg(paragraph.size())));
        QVERIFY2(!paragraph.contains(u'\r') && !paragraph.contains(u'\n'), qPrintable(QString("entry %1 is not one paragraph").arg(key)));
        QVERIFY2(!paragraphs.contains(paragraph), qPrintable(QString("entry %1 repeats another entry's text").arg(key)));
        paragraphs.insert(paragraph);
        QVERIFY2(!paragraph.contains(QRegularExpression("[A-Za-z]")), qPrintable(QString("entry %1 has Latin letters").arg(key)));
        QVERIFY2(!paragraph.contains(TanweenOnAlif), qPrintable(QString("entry %1 writes the tanween on the alif").arg(key)));
    }
}

void TestTextCatalogue::lookupByKey()
{
    QVERIFY(m_catalogue.CatalogueText(121).contains(QStringLiteral("إتصال سعيد بين قمرك و شمس المطلوب")));
    QVERIFY(m_catalogue.CatalogueText(220).contains(QStringLiteral("إتصال نحيس بين مشتريك و بلوطون المطلوب")));
    QVERIFY(m_catalogue.Contains(300));
    QVERIFY(!m_catalogue.Contains(302));
    QVERIFY(!m_catalogue.Contains(99));
}

void TestTextCatalogue::damagedData_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not JSON") << QByteArray("{\"100\": ");
    QTest::newRow("an array") << QByteArray("[\"text\"]");
    QTest::newRow("key not a number") << QByteArray("{\"abc\": \"text\"}");
    QTest::newRow("entry not a text") << QByteArray("{\"100\": 5}");
    QTest::newRow("empty file") << QByteArray();
}

void TestTextCatalogue::damagedData()
{
    QFETCH(QByteArray, json);
    QString error;
    QVERIFY(!TextCatalogue::FromJson(json, &error).has_value());
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestTextCatalogue)
#include "TestTextCatalogue.moc"

// Every text that speaks to PersonA or of PersonB has its three other forms:
// the same line breaks, the same heading with PersonB called «{B}», and
// PersonA's planet marked «ـكِ» in a woman's heading.
void TestTextCatalogue::everyTextHasItsGenderForms()
{
    const ReportVoice woman { Gender::Female, Gender::Male, QStringLiteral("عمر") };
    // The report's texts, and the forecast's readings of each person's points.
    QList<int> keys;
    for (int key = TextCatalogue::IntroductionKey; key <= TextCatalogue::ClosingKey; ++key)
        keys << key;
    for (int key = 836; key <= 841; ++key)
        keys << key;
    for (const int key : keys) {
        QVERIFY2(m_catalogue.HasForms(key), qPrintable(QString::number(key)));
        const QString& source = m_catalogue.CatalogueText(key);
        for (const ReportVoice& voice : { woman, ReportVoice { Gender::Male, Gender::Female, QStringLiteral("سلمى") },
                                          ReportVoice { Gender::Female, Gender::Female, QStringLiteral("سلمى") } }) {
            const QString text = m_catalogue.VoicedText(key, voice);
            QCOMPARE(text.count(QStringLiteral("\r\n")), source.count(QStringLiteral("\r\n")));
            QVERIFY2(!text.contains(QStringLiteral("المطلوب")) && !text.contains(u'{'), qPrintable(text));
            if (!IsAspectKey(key))
                continue;
            QString heading = ExpectedHeading(key).replace(QStringLiteral("المطلوب"), voice.PersonBCalled());
            if (voice.personA == Gender::Female)
                heading.replace(QStringLiteral("ك و "), QStringLiteral("كِ و "));
            QVERIFY2(text.contains(heading), qPrintable(heading));
        }
    }
}

void TestTextCatalogue::damagedFormsAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not an object") << QByteArray("[]");
    QTest::newRow("a key without an entry") << QByteArray(R"({"99": {"fm": "a", "mf": "b", "ff": "c"}})");
    QTest::newRow("a form missing") << QByteArray(R"({"100": {"fm": "a", "mf": "b"}})");
    QTest::newRow("not JSON") << QByteArray("{");
}

void TestTextCatalogue::damagedFormsAreRefused()
{
    QFETCH(QByteArray, json);
    std::optional<TextCatalogue> catalogue = TextCatalogue::FromJson(R"({"100": "مقدمة عن المطلوب"})");
    QVERIFY(catalogue);
    QString error;
    QVERIFY(!catalogue->AddForms(json, &error));
    QVERIFY(!error.isEmpty());
    // Unchanged: the text as it stands in every voice.
    QCOMPARE(catalogue->VoicedText(100, { Gender::Female, Gender::Female, QString() }), QStringLiteral("مقدمة عن المطلوب"));
    QVERIFY(catalogue->AddForms(R"({"100": {"fm": "عن {B}", "mf": "عنها {B}", "ff": "عنها {B} أنتِ"}})"));
    QCOMPARE(catalogue->VoicedText(100, { Gender::Female, Gender::Female, QString() }), QStringLiteral("عنها المطلوبة أنتِ"));
    QCOMPARE(catalogue->VoicedText(100, { Gender::Male, Gender::Male, QStringLiteral("عمر") }), QStringLiteral("مقدمة عن عمر"));
    QCOMPARE(catalogue->VoicedText(100, { Gender::Unspecified, Gender::Unspecified, QStringLiteral("عمر") }),
             QStringLiteral("مقدمة عن المطلوب"));
}
