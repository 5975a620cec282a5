// The shipped city table, a world atlas: its size and default place, known
// places with their Arabic names, coordinates, hemisphere words, zones and
// regions, every record as the city form takes it, places of one name told apart
// by their regions, and the Latin and Arabic names as the find box folds them.
#include "CityFixture.h"

#include "cities/AtlasFind.h"
#include "cities/CityChecks.h"
#include "cities/CityTable.h"
#include "cities/CityTableModel.h"
#include "cities/NearestPlace.h"
#include "cities/PlaceConfirmation.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace {

const QString East = QStringLiteral("شرق");
const QString West = QStringLiteral("غرب");
const QString North = QStringLiteral("شمال");
const QString South = QStringLiteral("جنوب");

// The positions in a stored record (CityFixture.h).
enum : int { Name = 0, Country = 1, Zone = 10, SummerTime = 11, Latin = 12, ZoneId = 13, Region = 14, Bare = 15 };

CityFields FieldsOf(const QStringList& record)
{
    CityFields fields;
    for (int i = 0, k = 0; i < CityTable::TextFieldCount; ++i, ++k) {
        fields.text[i] = record[k];
        if (i == 4 || i == 7)
            fields.orient[i == 4 ? 0 : 1] = record[++k];
    }
    return fields;
}

bool HasArabicLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter() && c.script() == QChar::Script_Arabic)
            return true;
    return false;
}

// Any character of the Arabic block, its vowel marks included.
bool HasArabicCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return true;
    return false;
}

// A name fit to show in the Arabic form: letters of one script only, and none of
// the invisible direction marks that some sources put around names.
bool IsCleanArabic(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Format)
            return false;
        if (c.isLetter() && c.script() != QChar::Script_Arabic)
            return false;
    }
    return HasArabicLetter(text);
}

// The standard offset of an IANA zone in hours, with the table's sign (east of
// Greenwich negative): the smaller of its January and July offsets in 2025, read
// from the system's own time-zone data.
std::optional<double> StandardZone(const QString& id)
{
    const QTimeZone zone(id.toUtf8());
    if (!zone.isValid())
        return std::nullopt;
    const int january = zone.offsetFromUtc(QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
    const int july = zone.offsetFromUtc(QDateTime(QDate(2025, 7, 1), QTime(0, 0), Qt::UTC));
    return -std::min(january, july) / 3600.0;
}

} // namespace

class TestCityAtlas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeAndDefaultPlace();
    void knownPlaces_data();
    void knownPlaces();
    void everyRecordIsAPlaceTheFormTakes();
    void placeText_data();
    void placeText();
    void placesOfOneNameAreToldApart();
    void placeTextOfFields_data();
    void placeTextOfFields();
    void placeTextInATableOfAnEarlierVersion();
    void latinFolding_data();
    void latinFolding();
    void otherArabicNames_data();
    void otherArabicNames();
    void findOfTheCommandLine_data();
    void findOfTheCommandLine();
    void arabicFolding_data();
    void arabicFolding();
    void arabicFindKey_data();
    void arabicFindKey();
    void storedBareNamesAreTheNamesFolded();
    void nearestPlace_data();
    void nearestPlace();

private:
    QTemporaryDir m_folder;
    QString m_file;
};

void TestCityAtlas::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_file = m_folder.filePath(QStringLiteral("DataLocation.db"));
    QVERIFY(SeedShippedCityTable(m_file));
}

void TestCityAtlas::sizeAndDefaultPlace()
{
    // GeoNames places of at least 1,000 people, with every capital and regional seat.
    const int count = StoredCount(m_file);
    QVERIFY2(count > 120000 && count < 130000, qPrintable(QString::number(count)));
    // The default place of the program comes first, where the start-up coordinates put it.
    QCOMPARE(StoredRecords(m_file, {}, {}, 1).value(0),
             (QStringList { "خنيفرة", "المغرب", "5", "40", "00", West, "32", "56", "00", North, "0", "0", "Khenifra",
                            "Africa/Casablanca", "بني ملال خنيفرة", "خنيفره" }));
}

void TestCityAtlas::knownPlaces_data()
{
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QStringList>("record");

    // Coordinates: the GeoNames cities500 rows (geonameid, latitude, longitude) rounded to
    // whole seconds; zones: the standard time of the IANA zone, east of Greenwich negative;
    // regions: the GeoNames first-order division, named in Arabic by CLDR, libgeonames or
    // our own list (Morocco's regions of 2015, which CLDR 41 does not know yet); bare names
    // (the first of them here: otherArabicNames tests the rest): the Arabic names folded
    // (taa marbuta as haa) without their blanks.
    // 2553604 33.58831 -7.61138; Morocco keeps UTC+1 all year.
    QTest::newRow("Casablanca") << "Casablanca"
                                << QStringList { "الدار البيضاء", "المغرب", "7", "36", "41", West, "33", "35", "18",
                                                 North, "-1", "0", "Casablanca", "Africa/Casablanca", "الدار البيضاء سطات",
                                                 "الدارالبيضاء" };
    // 360630 30.06263 31.24967; Egyptian summer time is not the standard offset.
    QTest::newRow("Cairo") << "Cairo"
                           << QStringList { "القاهرة", "مصر", "31", "14", "59", East, "30", "03", "45", North, "-2", "0",
                                            "Cairo", "Africa/Cairo", "محافظة القاهرة", "القاهره" };
    // 2538475 34.01325 -6.83255
    QTest::newRow("Rabat") << "Rabat"
                           << QStringList { "الرباط", "المغرب", "6", "49", "57", West, "34", "00", "48", North, "-1", "0",
                                            "Rabat", "Africa/Casablanca", "الرباط سلا القنيطرة", "الرباط" };
    // 5128581 40.71427 -74.00597
    QTest::newRow("New York") << "New York City"
                              << QStringList { "نيويورك", "الولايات المتحدة", "74", "00", "21", West, "40", "42", "51",
                                               North, "5", "0", "New York City", "America/New_York", "نيويورك", "نيويورك" };
    // 2147714 -33.86785 151.20732: south and east.
    QTest::newRow("Sydney") << "Sydney"
                            << QStringList { "سيدني", "أستراليا", "151", "12", "26", East, "33", "52", "04", South, "-10",
                                             "0", "Sydney", "Australia/Sydney", "نيوساوث ويلز", "سيدني" };
    // 3451190 -22.90642 -43.18223: south and west.
    QTest::newRow("Rio de Janeiro") << "Rio de Janeiro"
                                    << QStringList { "ريو دي جانيرو", "البرازيل", "43", "10", "56", West, "22", "54",
                                                     "23", South, "3", "0", "Rio de Janeiro", "America/Sao_Paulo",
                                                     "ريو دي جانيرو", "ريوديجانيرو" };
    // 1283240 27.70169 85.3206: a zone of a quarter hour.
    QTest::newRow("Kathmandu") << "Kathmandu"
                               << QStringList { "كاتماندو", "نيبال", "85", "19", "14", East, "27", "42", "06", North,
                                                "-5.75", "0", "Kathmandu", "Asia/Kathmandu", "مديرية باجماتي", "كاتماندو" };
    // Our own list wins over CLDR, whose name for the zone's city is "الجزائر".
    QTest::newRow("Algiers, our name") << "Algiers"
                                       << QStringList { "الجزائر العاصمة", "الجزائر", "3", "05", "15", East, "36", "43",
                                                        "56", North, "-1", "0", "Algiers", "Africa/Algiers", "ولاية الجزائر", "الجزائرالعاصمه" };
    // Not a zone's city: the Arabic name comes from libgeonames.
    QTest::newRow("Durban, libgeonames name")
        << "Durban"
        << QStringList { "ديربان", "جنوب أفريقيا", "31", "01", "45", East, "29", "51", "28", South, "-2", "0", "Durban",
                         "Africa/Johannesburg", "كوازولو ناتال", "ديربان" };
    // No clean Arabic name: the Latin name stays, in plain letters in the Latin column, and
    // there is no bare name.
    QTest::newRow("Malmö, Latin name") << "Malmo"
                                       << QStringList { "Malmö", "السويد", "13", "00", "03", East, "55", "36", "21",
                                                        North, "-1", "0", "Malmo", "Europe/Stockholm", "محافظة اسكونه", "" };
}

void TestCityAtlas::knownPlaces()
{
    QFETCH(QString, latin);
    QFETCH(QStringList, record);
    // The most populous place of that Latin name in that country.
    QList<QStringList> found = StoredRecords(
        m_file, QStringLiteral("\"الإسم اللاتيني\" = ? AND \"البلد\" = ?"), { latin, record[Country] }, 1);
    QVERIFY2(!found.isEmpty(), qPrintable(latin));
    found.first()[Bare] = found.first()[Bare].section(BareNameSeparator, 0, 0);
    QCOMPARE(found.first(), record);
}

void TestCityAtlas::otherArabicNames_data()
{
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("others");
    // The GeoNames alternate names spelt in Arabic (cities500: 2553604, 2507480, 1007311,
    // 11003055) and the names of the sources that lost to the one shown; the name shown stays.
    QTest::newRow("Casablanca, GeoNames") << "Casablanca" << "الدار البيضاء" << QStringList { "انفا", "كازابلانكا" };
    QTest::newRow("Algiers, CLDR's name first") << "Algiers" << "الجزائر العاصمة"
                                                << QStringList { "الجزائر", "ئالجير", "الجزيره", "مدينهالجزائر" };
    QTest::newRow("Durban, GeoNames") << "Durban" << "ديربان" << QStringList { "دوربان" };
    // Shown by its Latin name (a seat with no Arabic name in CLDR nor libgeonames),
    // found by an Arabic one: the first key is empty.
    QTest::newRow("El Fula, Latin name shown") << "El Fula" << "El Fula" << QStringList { "الفوله" };
    // Persian, Urdu and other spellings with letters Arabic does not write are left
    // out (GeoNames lists "نیویورک", "نیویارک شہر"), as are those that differ from
    // another only by its blanks or its article ("ابو ظبى", "رباط").
    QTest::newRow("New York, no other") << "New York City" << "نيويورك" << QStringList {};
    QTest::newRow("Abu Dhabi, blanks") << "Abu Dhabi" << "أبوظبي" << QStringList { "جزيرهابوظبيوجزرداخليهاخري" };
    QTest::newRow("Rabat, article") << "Rabat" << "الرباط" << QStringList { "رابات", "ربات" };
}

void TestCityAtlas::otherArabicNames()
{
    QFETCH(QString, latin);
    QFETCH(QString, shown);
    QFETCH(QStringList, others);
    const QList<QStringList> found = StoredRecords(m_file, QStringLiteral("\"الإسم اللاتيني\" = ?"), { latin }, 1);
    QVERIFY2(!found.isEmpty(), qPrintable(latin));
    QCOMPARE(found.first()[Name], shown);
    const QStringList keys = found.first()[Bare].split(BareNameSeparator);
    QCOMPARE(keys.first(), HasArabicLetter(shown) ? ArabicFindKey(shown) : QString());
    QCOMPARE(keys.mid(1), others);
}

void TestCityAtlas::findOfTheCommandLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("zoneId");
    QTest::addColumn<QString>("label");
    // The place the find box lists first, else the one named exactly as typed.
    QTest::newRow("another Arabic name") << "كازابلانكا" << "Africa/Casablanca" << "الدار البيضاء - الدار البيضاء سطات - المغرب";
    QTest::newRow("name typed in two words") << "نيو يورك" << "America/New_York" << "نيويورك - الولايات المتحدة";
    // Carson (California) comes first among the names that begin so; Kars (Turkey),
    // shown as "قارص", is also called so.
    QTest::newRow("another name exactly") << "كارس" << "Europe/Istanbul" << "قارص - تركيا";
    QTest::newRow("only a beginning") << "كارسو" << "America/Los_Angeles" << "كارسون - كاليفورنيا - الولايات المتحدة";
}

void TestCityAtlas::findOfTheCommandLine()
{
    QFETCH(QString, typed);
    QFETCH(QString, zoneId);
    QFETCH(QString, label);
    QString error;
    const std::optional<BirthPlace> place = FindAtlasPlace(m_file, typed, &error);
    QVERIFY2(place, qPrintable(error));
    QCOMPARE(place->zoneId, zoneId);
    QCOMPARE(place->label, label);
}

void TestCityAtlas::everyRecordIsAPlaceTheFormTakes()
{
    QHash<QString, std::optional<double>> zones;
    QStringList problems;
    int row = 0;
    int withoutRegion = 0;
    ForEachStoredRecord(m_file, [&](const QStringList& record) {
        const QString place = QStringLiteral("%1 - %2 (row %3)").arg(record[Name], record[Country]).arg(row);
        const auto problem = [&](const QString& what) {
            if (problems.size() < 10)
                problems << place + QStringLiteral(": ") + what;
        };
        const CityFields fields = FieldsOf(record);

        // The form checks the fields without a word; only a zone beyond twelve
        // hours (Samoa, Tonga, the Line Islands) is out of its range, and warned about.
        const double zone = record[Zone].toDouble();
        // Apia, Tonga and Kiribati (13 and 14 hours east) included.
        const QList<CityWarning> warnings = CheckCityFields(fields);
        if (!warnings.isEmpty())
            problem(QStringLiteral("%1 warnings").arg(warnings.size()));
        if (!ConfirmPlace(fields))
            problem(QStringLiteral("refused"));
        if (!QStringList { East, West }.contains(fields.orient[0]) || !QStringList { North, South }.contains(fields.orient[1]))
            problem(QStringLiteral("hemisphere words"));

        // The default place keeps the start-up zone of the birth-data form.
        if (row > 0) {
            if (!zones.contains(record[ZoneId]))
                zones.insert(record[ZoneId], StandardZone(record[ZoneId]));
            const std::optional<double> standard = zones.value(record[ZoneId]);
            if (!standard || *standard != zone)
                problem(QStringLiteral("zone %1 for %2").arg(record[Zone], record[ZoneId]));
        }
        if (record[SummerTime] != QStringLiteral("0"))
            problem(QStringLiteral("summer time"));

        if (!IsCleanArabic(record[Country]))
            problem(QStringLiteral("country"));
        // A name in Arabic letters is clean; any other is the Latin name, without
        // a stray Arabic mark, which the Latin column holds folded as the find box
        // folds what is typed.
        if (HasArabicLetter(record[Name]) ? !IsCleanArabic(record[Name])
                                          : HasArabicCharacter(record[Name]) || FoldLatin(record[Name]) != record[Latin])
            problem(QStringLiteral("name or Latin name \"%1\"").arg(record[Latin]));
        // The region, where it is known, reads like a name: clean Arabic without vowel
        // marks or tatweel, or a Latin name with no Arabic character.
        const QString& region = record[Region];
        if (region.isEmpty())
            ++withoutRegion;
        else if (HasArabicLetter(region) ? !IsCleanArabic(region) || region.contains(QRegularExpression(QStringLiteral("[\u0640\u064B-\u065F\u0670]")))
                                         : HasArabicCharacter(region) || region.trimmed() != region)
            problem(QStringLiteral("region \"%1\"").arg(region));
        ++row;
    });
    QVERIFY(row > 0);
    // Nearly every place has its region; only some whose region GeoNames has changed since lack it.
    QVERIFY2(withoutRegion < row / 500, qPrintable(QString::number(withoutRegion)));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestCityAtlas::placeText_data()
{
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("text");
    // The most populous place of that Latin name in that country.
    QTest::newRow("Paris, France") << "Paris" << "فرنسا" << "باريس - إيل دو فرانس - فرنسا";
    QTest::newRow("Paris, Texas") << "Paris" << "الولايات المتحدة" << "باريس - تكساس - الولايات المتحدة";
    QTest::newRow("Arab city, Arabic region") << "Casablanca" << "المغرب" << "الدار البيضاء - الدار البيضاء سطات - المغرب";
    QTest::newRow("Latin place, Arabic region") << "Malmo" << "السويد" << "Malmö - محافظة اسكونه - السويد";
    // The governorate of Tunis bears the name of its city and of the country.
    QTest::newRow("region repeating the place") << "Tunis" << "تونس" << "تونس - تونس";
}

void TestCityAtlas::placeText()
{
    QFETCH(QString, latin);
    QFETCH(QString, country);
    QFETCH(QString, text);
    const QList<QSqlRecord> found = StoredTableRecords(
        m_file, QStringLiteral("\"الإسم اللاتيني\" = ? AND \"البلد\" = ?"), { latin, country });
    QVERIFY2(!found.isEmpty(), qPrintable(latin));
    QCOMPARE(CityTable::PlaceText(found.first()), text);
}

void TestCityAtlas::placesOfOneNameAreToldApart()
{
    // Without their regions these places all read "Paris - الولايات المتحدة".
    const QList<QSqlRecord> found = StoredTableRecords(m_file, QStringLiteral("\"الإسم اللاتيني\" = ? AND \"البلد\" = ?"),
                                                       { QStringLiteral("Paris"), QStringLiteral("الولايات المتحدة") });
    QVERIFY2(found.size() >= 6, qPrintable(QString::number(found.size())));
    QStringList texts;
    for (const QSqlRecord& record : found)
        texts << CityTable::PlaceText(record);
    texts.removeDuplicates();
    QVERIFY2(texts.size() == found.size(), qPrintable(texts.join(u'\n')));
}

void TestCityAtlas::placeTextOfFields_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("text");
    QTest::newRow("no region") << QString() << "خنيفرة - المغرب";
    QTest::newRow("blank region") << "  " << "خنيفرة - المغرب";
    QTest::newRow("region repeating the country") << "المغرب" << "خنيفرة - المغرب";
    QTest::newRow("region repeating the place") << "خنيفرة " << "خنيفرة - المغرب";
    QTest::newRow("region") << "بني ملال خنيفرة" << "خنيفرة - بني ملال خنيفرة - المغرب";
}

void TestCityAtlas::placeTextOfFields()
{
    QFETCH(QString, region);
    QFETCH(QString, text);
    QCOMPARE(CityTable::PlaceText(QStringLiteral("خنيفرة"), region, QStringLiteral("المغرب")), text);
}

void TestCityAtlas::placeTextInATableOfAnEarlierVersion()
{
    // Without regions, places read as they always did.
    QTemporaryDir folder;
    const QString older = folder.filePath(QStringLiteral("DataLocation.db"));
    QVERIFY(QFile::copy(m_file, older));
    KeepFirstRecords(older, 1);
    DropAtlasColumns(older);
    const QList<QSqlRecord> first = StoredTableRecords(older, QStringLiteral("1"), {});
    QCOMPARE(first.size(), 1);
    QVERIFY(first.first().indexOf(CityTable::RegionField()) < 0);
    QCOMPARE(CityTable::PlaceText(first.first()), QStringLiteral("خنيفرة - المغرب"));
}

void TestCityAtlas::latinFolding_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folded");
    QTest::newRow("plain") << "Casablanca" << "Casablanca";
    QTest::newRow("accents") << "Fès São Paulo Düsseldorf" << "Fes Sao Paulo Dusseldorf";
    QTest::newRow("dots and hooks below") << "Ḩawsh Đồng Hới" << "Hawsh Dong Hoi";
    QTest::newRow("letters without a plain form") << "Łódź Ørsta Straße Æra Œuvre" << "Lodz Orsta Strasse AEra OEuvre";
    QTest::newRow("apostrophes") << "Xi’an Qal‘at" << "Xi'an Qal'at";
    QTest::newRow("case kept") << "cAIRO" << "cAIRO";
}

void TestCityAtlas::latinFolding()
{
    QFETCH(QString, typed);
    QFETCH(QString, folded);
    QCOMPARE(FoldLatin(typed), folded);
}

void TestCityAtlas::arabicFolding_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folded");
    QTest::newRow("plain") << "مراكش" << "مراكش";
    QTest::newRow("hamzas and madda of alif, alif wasla") << "أ إ آ ٱ" << "ا ا ا ا";
    QTest::newRow("taa marbuta, alif maqsura") << "القاهرة مصطفى" << "القاهره مصطفي";
    QTest::newRow("harakat, shadda, sukun") << "الرِّبَاط اَلدَّسْمَة" << "الرباط الدسمه";
    QTest::newRow("tanween, superscript alif") << "مدينةً رحمٰن" << "مدينه رحمن";
    QTest::newRow("tatweel") << "القـــاهرة" << "القاهره";
    QTest::newRow("Persian kaf and yaa") << "برکی یهودا" << "بركي يهودا";
    // Written as alif and a combining hamza or madda, the letter folds as when written whole.
    QTest::newRow("alif with a combining hamza") << QStringLiteral("ا\u0654حمد ا\u0653ل") << "احمد ال";
    // Hamza on waw and yaa, and lone hamza, are letters of their own.
    QTest::newRow("other hamzas kept") << "مؤتة بئر ماء" << "مؤته بئر ماء";
    QTest::newRow("Latin letters and digits kept") << "Casablanca 2 الدار" << "Casablanca 2 الدار";
}

void TestCityAtlas::arabicFindKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::newRow("one word") << "مراكش" << "مراكش";
    QTest::newRow("two words") << "نيو يورك" << "نيويورك";
    QTest::newRow("blanks of every kind") << "أبو\u00A0ظبي\tالجديدة " << "ابوظبيالجديده";
    QTest::newRow("hyphens") << "عين-الدفلى" << "عينالدفلي";
    QTest::newRow("folded as the names") << "الإسكندرِيّة" << "الاسكندريه";
}

void TestCityAtlas::arabicFindKey()
{
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QCOMPARE(ArabicFindKey(typed), key);
}

void TestCityAtlas::arabicFolding()
{
    QFETCH(QString, typed);
    QFETCH(QString, folded);
    QCOMPARE(FoldArabic(typed), folded);
}

void TestCityAtlas::storedBareNamesAreTheNamesFolded()
{
    // The script that writes the atlas makes the find keys of the Arabic names as
    // the program makes that of what is typed; and as every beginning of a name
    // gives the beginning of its key, typing any part of a name from its start
    // finds it. The other names are each spelt with the letters of the Arabic
    // alphabet alone, once, and none is the name shown.
    const auto arabicAlphabet = [](const QString& key) {
        return !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) {
            return (c >= u'\u0621' && c <= u'\u063A') || (c >= u'\u0641' && c <= u'\u064A');
        });
    };
    QStringList problems;
    int arabicNames = 0;
    int otherNames = 0;
    ForEachStoredRecord(m_file, [&](const QStringList& record) {
        const QString& name = record[Name];
        const auto problem = [&](const QString& what) {
            if (problems.size() < 10)
                problems << QStringLiteral("%1 \"%2\": %3").arg(what, name, record[Bare]);
        };
        const QStringList keys = record[Bare].split(BareNameSeparator);
        const QStringList others = keys.mid(1);
        otherNames += others.size();
        if (!HasArabicLetter(name)) {
            if (keys.first() != QString() || (keys.size() == 1) != record[Bare].isEmpty())
                problem(QStringLiteral("bare name of a Latin name"));
        } else {
            ++arabicNames;
            const QString key = ArabicFindKey(name);
            if (keys.first() != key)
                problem(QStringLiteral("first key is not the name's"));
            for (qsizetype length = 1; length < name.size(); ++length)
                if (!key.startsWith(ArabicFindKey(name.left(length)))) {
                    problem(QStringLiteral("beginning of %1 letters").arg(length));
                    break;
                }
        }
        for (const QString& other : others)
            if (!arabicAlphabet(other) || keys.count(other) != 1)
                problem(QStringLiteral("other name \"%1\"").arg(other));
    });
    QVERIFY2(arabicNames > 6000, qPrintable(QString::number(arabicNames)));
    QVERIFY2(otherNames > 10000, qPrintable(QString::number(otherNames)));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestCityAtlas)
#include "TestCityAtlas.moc"

void TestCityAtlas::nearestPlace_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // Empty for no place within 100 km.
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("kilometres");
    QTest::newRow("on a place") << 51.5086 << -0.1258 << QStringLiteral("لندن - إنجلترا - المملكة المتحدة") << 0;
    // West of the 180th meridian, the nearest place lies east of it.
    QTest::newRow("across the 180th meridian") << -16.44 << -179.9 << QStringLiteral("Labasa - الشعبة الشمالية - فيجي") << 78;
    QTest::newRow("mid-Atlantic") << 30.0 << -40.0 << QString() << 0;
    QTest::newRow("north pole") << 90.0 << 0.0 << QString() << 0;
}

void TestCityAtlas::nearestPlace()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, label);
    QFETCH(int, kilometres);
    const std::optional<NearPlace> nearest = NearestAtlasPlace(m_file, latitude, longitude);
    QCOMPARE(nearest.has_value(), !label.isEmpty());
    if (nearest) {
        QCOMPARE(nearest->place.label, label);
        QCOMPARE(std::lround(nearest->kilometres), kilometres);
    }
    QVERIFY(!NearestAtlasPlace(m_folder.filePath(QStringLiteral("missing.db")), latitude, longitude));
}
