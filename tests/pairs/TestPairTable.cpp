// The pair table's file and the forms of its stored values.
#include "PairFixture.h"

#include "cities/CityTableModel.h"
#include "core/WorkingPair.h"
#include "pairs/PairTable.h"
#include "pairs/PairTableModel.h"
#include "pairs/RecentPairs.h"
#include "pairs/StoredPairs.h"

#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using PairTable::BirthMoment;

namespace {

// Builds a birth moment from plain date and clock parts; QDate and QTime carry no zone, so the
// test data reads as the calendar day and clock a user would type.
BirthMoment Moment(int year, int month, int day, int hour, int minute)
{
    return { QDate(year, month, day), QTime(hour, minute) };
}

// Field positions are one-based and the record lists are zero-based: position 1 is index 0. A
// reference is returned, so assigning through it writes into the list.
QVariant& At(QVariantList& pair, int position) { return pair[position - 1]; }

// The pair table file with the sample pair, then pairs 1 to `count`, each with
// the two photos "A<n>" and "B<n>".
QString FileWithPhotos(const QTemporaryDir& folder, int count)
{
    // The seeded file already holds the sample pair as its first record, so pair n lands at row n
    // of a model and the sample stays at row 0.
    const QString path = PairFixture::SeedPairFile(folder.path());
    for (int n = 1; n <= count; ++n) {
        QVariantList pair = PairFixture::Pair(QStringLiteral("A%1").arg(n), QStringLiteral("B%1").arg(n), {}, {});
        // The photos are overwritten after the pair is built and set as byte arrays, so each
        // record carries its own photo bytes and later checks can tell the photos apart by their
        // number.
        At(pair, PairTable::PhotoA) = QByteArray("A") + QByteArray::number(n);
        At(pair, PairTable::PhotoB) = QByteArray("B") + QByteArray::number(n);
        PairFixture::InsertPair(path, pair);
    }
    return path;
}

// Runs `work` on a pair model over the file at `path`, as the forms hold it.
template <typename Work>
void WithPairModel(const QString& path, Work work)
{
    {
        // A connection of its own name keeps this helper clear of the default connection. The
        // inner block destroys the model and handle before removeDatabase, which Qt needs so that
        // no handle of the connection is still alive.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("model"));
        database.setDatabaseName(path);
        // A failed check here returns from this helper only, and records the failure; `work` is
        // then not run.
        QVERIFY(database.open());
        PairTableModel model(nullptr, database);
        model.setTable(PairTable::TableName());
        // With manual submit, edits stay in the model's cache until submitAll, which the tests
        // call at the points they check.
        model.setEditStrategy(QSqlTableModel::OnManualSubmit);
        QVERIFY2(model.select(), qPrintable(model.lastError().text()));
        work(model);
    }
    // Runs after the block closes, once the handle and model are gone, so the name "model" can be
    // added again by the next test.
    QSqlDatabase::removeDatabase(QStringLiteral("model"));
}

QModelIndex Field(const QSqlTableModel& model, int row, int position)
{
    // Translates the one-based field position to the model's column through PairTable::Column, so
    // the tests never depend on where the table puts its key.
    return model.index(row, PairTable::Column(position));
}

} // namespace

// QtTest runs the private slots in the order declared here. Each slot ending in _data fills the
// rows that its same-named slot then runs once per row.
class TestPairTable : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot; the zone and settings path it sets stay for the whole
    // run.
    void initTestCase();

    void shippedFileHasTheFieldsAtTheirPositions();
    void momentFromTheEntryBoxes_data();
    void momentFromTheEntryBoxes();
    void storedBirthForm_data();
    void storedBirthForm();
    void displayTextReadsBackToTheMinute_data();
    void displayTextReadsBackToTheMinute();
    void typedBirthTexts_data();
    void typedBirthTexts();
    void modelReadsPhotosByKeyAndWritesOnlyTheChangedOnes();
    void aKeyUsedAgainNeverBringsBackAFormerPhoto();
    void samePairTellsPairsApart_data();
    void samePairTellsPairsApart();
    void theFileFoldsNamesAsTheFindDoes_data();
    void theFileFoldsNamesAsTheFindDoes();
    void theNewestRecordOfAPairIsFound();
    void recentPairsKeepTheLastOpenedOfEachTable();
    void aRecentPairIsReadAgainOnlyWhileItIsStored();

private:
    // Lives as long as the test object, so settings written by RecentPairs stay in one folder for
    // every slot and are removed with it at the end.
    QTemporaryDir m_settingsFolder;
};

void TestPairTable::initTestCase()
{
    // A zone whose clocks jump (Paris, 31 March 1985 02:00 -> 03:00): birth
    // moments must not pass through the computer's local time.
    qputenv("TZ", "Europe/Paris");
    // tzset makes the C runtime read TZ again; without it, the zone set above would not be in
    // force for local-time conversions.
    tzset();
    // The pairs opened last go to settings of the test's own, never the user's.
    QVERIFY(m_settingsFolder.isValid());
    // Both formats are redirected, so settings land in the test folder whichever format QSettings
    // uses by default.
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(format, QSettings::UserScope, m_settingsFolder.path());
}

void TestPairTable::shippedFileHasTheFieldsAtTheirPositions()
{
    QTemporaryDir folder;
    const QString path = PairFixture::SeedPairFile(folder.path());
    struct Column {
        QString name;
        QString type;
    };
    QList<Column> columns;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(QStringLiteral("PRAGMA table_info(\"InfoPersn\")"), database);
        while (query.next())
            columns << Column { query.value(1).toString(), query.value(2).toString() };
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema"));

    const QStringList expected { "إسم الطالب",         "إسم المطلوب",        "بلد الطالب",
                                 "معلومات عن الطالب",  "معلومات عن المطلوب", "تحليل هيئة الطالب",
                                 "تاريخ ميلاد الطالب", "تاريخ ميلاد المطلوب", "طول بلد الطالب",
                                 "عرض بلد الطالب",     "تعديل الوقت الصيفي", "النطاق الزمني",
                                 "صورة الطالب",        "صورة المطلوب" };
    // More than fourteen columns are required before the loop indexes the first fourteen, so a
    // shorter table fails here and not with an out-of-range read.
    QVERIFY2(columns.size() > 14, "the key comes after the fourteen fields");
    // Each position is checked both against the file and against FieldName, so the code and the
    // shipped file cannot drift apart.
    for (int k = 1; k <= 14; ++k) {
        QCOMPARE(columns[k - 1].name, expected[k - 1]);
        QCOMPARE(PairTable::FieldName(k), expected[k - 1]);
    }
    // The place takes the atlas's longest "place - region - country" texts.
    for (int k : { 1, 2, 3, 9, 10, 11, 12 })
        QCOMPARE(columns[k - 1].type, QStringLiteral("VARCHAR(%1)").arg(PairTable::TextLength(k)));
    // The place is one of the text fields checked just above; its width is pinned here as well.
    QCOMPARE(PairTable::TextLength(PairTable::Place), 255);
    for (int k : { 7, 8 })
        QCOMPARE(columns[k - 1].type, QStringLiteral("DATETIME"));
    // The two photo fields are declared as blobs, which is why the tests write them as byte
    // arrays.
    for (int k : { 13, 14 })
        QCOMPARE(columns[k - 1].type, QStringLiteral("BLOB"));

    // One sample pair, readable by the open form.
    const QList<QVariantList> pairs = PairFixture::StoredPairs(path);
    // The shipped file holds exactly one record, the sample pair used by the later tests.
    QCOMPARE(pairs.size(), 1);
    QVERIFY(PairTable::ReadStoredBirth(pairs[0][PairTable::BirthA - 1]).has_value());
    QVERIFY(PairTable::ReadStoredBirth(pairs[0][PairTable::BirthB - 1]).has_value());
    // The longitude is kept as the text "-5.63", not as a number; SamePair below still compares it
    // by value.
    QCOMPARE(pairs[0][PairTable::Longitude - 1].toString(), QStringLiteral("-5.63"));
}

void TestPairTable::momentFromTheEntryBoxes_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("stored"); // empty: no moment

    // Each row gives the year, month and day as numbers and the hour and minute as the text of
    // their boxes.
    QTest::newRow("boxes with leading zeros") << 1980 << 7 << 26 << "02" << "54" << "1980-07-26 02:54:00";
    QTest::newRow("midnight") << 2000 << 1 << 5 << "0" << "0" << "2000-01-05 00:00:00";
    QTest::newRow("last minute of the day") << 1975 << 12 << 31 << "23" << "59" << "1975-12-31 23:59:00";
    // 02:30 on that day does not exist on a Paris clock; it is still stored as typed, which shows
    // the moment never went through local time.
    QTest::newRow("in the Paris clock gap") << 1985 << 3 << 31 << "2" << "30" << "1985-03-31 02:30:00";
    // The field checks let a decimal hour through; it counts as the calculation counts it.
    QTest::newRow("hour 2.5") << 1980 << 7 << 26 << "2.5" << "10" << "1980-07-26 02:40:00";
    // A day the month lacks yields no moment, and an empty expected text stands for that.
    QTest::newRow("31 February") << 1980 << 2 << 31 << "2" << "54" << "";
    // Dates of the Julian calendar, and years before the era, are stored with their day.
    QTest::newRow("29 February 1500, Julian") << 1500 << 2 << 29 << "12" << "0" << "1500-02-29 12:00:00";
    // This day falls among those dropped when the Gregorian calendar began in October 1582, so it
    // is rejected.
    QTest::newRow("10 October 1582, never counted") << 1582 << 10 << 10 << "12" << "0" << "";
    QTest::newRow("year 0") << 0 << 1 << 1 << "2" << "54" << "0000-01-01 02:54:00";
    // A year before the era is written with its sign and four digits.
    QTest::newRow("year -44") << -44 << 3 << 15 << "11" << "0" << "-0044-03-15 11:00:00";
    // 24 is past the last hour of a day, so no moment is made.
    QTest::newRow("hour 24") << 1980 << 7 << 26 << "24" << "0" << "";
}

void TestPairTable::momentFromTheEntryBoxes()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, stored);
    // The boxes are filled as texts, as the entry form holds them.
    PersonEntry person;
    person.year = QString::number(year);
    person.month = QString::number(month);
    person.day = QString::number(day);
    person.hour = hour;
    person.minute = minute;
    const auto moment = PairTable::MomentOf(person);
    // An empty text stands for "no moment", so one comparison covers both rows that are accepted
    // and rows that are rejected.
    QCOMPARE(moment ? PairTable::StoredBirth(*moment) : QString(), stored);
    // What is stored reads back as the same moment, shown in the same calendar.
    if (moment) {
        // The round trips run only when a moment was made, and go through both the stored form and
        // the display form.
        QCOMPARE(PairTable::ReadStoredBirth(stored), moment);
        QCOMPARE(PairTable::ReadBirthDisplayText(PairTable::BirthDisplayText(*moment)), moment);
    }
}

void TestPairTable::storedBirthForm_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored"); // empty: not a birth

    QTest::newRow("as written") << QVariant("1980-07-26 02:54:00") << "1980-07-26 02:54:00";
    QTest::newRow("ISO separator") << QVariant("1980-07-26T02:54:00") << "1980-07-26 02:54:00";
    QTest::newRow("without seconds") << QVariant("1980-07-26 02:54") << "1980-07-26 02:54:00";
    QTest::newRow("date only is midnight") << QVariant("1980-07-26") << "1980-07-26 00:00:00";
    // A UTC date-time keeps its wall clock 02:30; it is not shifted into Paris time, where that
    // minute does not exist.
    QTest::newRow("date-time value")
        << QVariant(QDateTime(QDate(1985, 3, 31), QTime(2, 30), Qt::UTC)) << "1985-03-31 02:30:00";
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("empty") << QVariant("") << "";
    // 31 February is not a date, so nothing is read.
    QTest::newRow("not a date") << QVariant("1980-02-31 02:54:00") << "";
    QTest::newRow("a Julian leap day") << QVariant("1500-02-29 12:00:00") << "1500-02-29 12:00:00";
    QTest::newRow("before the era") << QVariant("-0044-03-15 11:00:00") << "-0044-03-15 11:00:00";
    // 1700 is a leap year in the Julian count but not in the Gregorian one, since it is divisible
    // by 100 and not by 400. With 1500 accepted above, dates after the change are read as
    // Gregorian.
    QTest::newRow("not Gregorian") << QVariant("1700-02-29 12:00:00") << "";
}

void TestPairTable::storedBirthForm()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    // Whatever form the value arrives in, writing it back with StoredBirth must give the single
    // stored form.
    const auto moment = PairTable::ReadStoredBirth(value);
    QCOMPARE(moment ? PairTable::StoredBirth(*moment) : QString(), stored);
}

void TestPairTable::displayTextReadsBackToTheMinute_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("shown");

    // Two-digit years (en_US, de_DE), Arabic-Indic and Persian digits with
    // direction marks, blanks inside the date (hu_HU, ko_KR), AM/PM words.
    const QStringList locales { "C",     "en_US", "de_DE", "fr_FR", "ar_MA", "ar_EG",
                                "ar_SA", "fa_IR", "hu_HU", "ko_KR", "he_IL" };
    // The shown form is year/month/day hour:minute, without leading zeros except in the minute;
    // for example 1985-03-31 02:05 shows as "1985/3/31 2:05".
    const QList<std::pair<BirthMoment, QString>> moments {
        { Moment(1980, 7, 26, 2, 54), "1980/7/26 2:54" },
        { Moment(1850, 1, 1, 0, 0), "1850/1/1 0:00" },
        { Moment(2049, 12, 31, 23, 59), "2049/12/31 23:59" },
        { Moment(1985, 3, 31, 2, 5), "1985/3/31 2:05" },
    };
    for (const QString& locale : locales) {
        for (const auto& [moment, shown] : moments)
            QTest::addRow("%s %s", qPrintable(locale), qPrintable(PairTable::StoredBirth(moment)))
                << locale << moment.date << moment.time << shown;
    }
}

void TestPairTable::displayTextReadsBackToTheMinute()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, shown);
    const QLocale userLocale(locale);
    // The current default is captured before it is changed, so it can be restored further down.
    const QLocale before;
    // The one-argument display and read calls are run with this locale as the default, to show
    // that the shown form does not follow it.
    QLocale::setDefault(userLocale);
    const BirthMoment moment { date, time };
    // One form in every locale: the program's order and Western digits.
    QCOMPARE(PairTable::BirthDisplayText(moment), shown);
    const auto read = PairTable::ReadBirthDisplayText(shown);
    QVERIFY2(read.has_value(), qPrintable(shown));
    // Compared through StoredBirth, so seconds and other parts finer than the minute do not enter
    // the comparison.
    QCOMPARE(PairTable::StoredBirth(*read), PairTable::StoredBirth(moment));

    // What earlier versions showed, the locale's short form with the year in
    // full, is still read back.
    QString dateFormat = userLocale.dateFormat(QLocale::ShortFormat);
    // Widening only when "yyyy" is absent keeps a four-digit year from turning into eight y's; for
    // example "dd.MM.yy" becomes "dd.MM.yyyy".
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QString older = userLocale.toString(date, dateFormat) + u' '
        + userLocale.toString(time, userLocale.timeFormat(QLocale::ShortFormat).remove(u't').trimmed());
    const auto readOlder = PairTable::ReadBirthDisplayText(older);
    // Puts back the default captured at the start, so later rows and slots begin from it.
    QLocale::setDefault(before);
    QVERIFY2(readOlder.has_value(), qPrintable(older));
    QCOMPARE(PairTable::StoredBirth(*readOlder), PairTable::StoredBirth(moment));
}

void TestPairTable::typedBirthTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: not understood

    // The locale is passed explicitly to the reader here, not set as the default.
    QTest::newRow("birth-data form order") << "fr_FR" << "1980/7/26 2:54" << "1980-07-26 02:54:00";
    // Latin digits typed in a day-first locale are read day first.
    QTest::newRow("Latin digits in Egypt") << "ar_EG" << "26/7/1980 2:54" << "1980-07-26 02:54:00";
    QTest::newRow("ISO text") << "de_DE" << "1980-07-26 02:54" << "1980-07-26 02:54:00";
    // Blanks around the text are ignored.
    QTest::newRow("blanks around") << "en_GB" << "  26/07/1980 14:05 " << "1980-07-26 14:05:00";
    // Seconds are read and then dropped, so only the minute is kept.
    QTest::newRow("seconds dropped") << "C" << "1980-07-26 02:54:59" << "1980-07-26 02:54:00";
    QTest::newRow("words") << "fr_FR" << "hier soir" << "";
    // A date alone is not accepted; a typed birth needs its time.
    QTest::newRow("date without time") << "fr_FR" << "26/07/1980" << "";
    QTest::newRow("not a calendar date") << "fr_FR" << "31/02/1980 02:54" << "";
    QTest::newRow("empty") << "fr_FR" << "" << "";
}

void TestPairTable::typedBirthTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // This is the two-argument reader, which takes the locale to read with.
    const auto moment = PairTable::ReadBirthDisplayText(typed, QLocale(locale));
    QCOMPARE(moment ? PairTable::StoredBirth(*moment) : QString(), stored);
}

void TestPairTable::modelReadsPhotosByKeyAndWritesOnlyTheChangedOnes()
{
    QTemporaryDir folder;
    // Three pairs plus the seeded sample make four records, read back as rows 0 to 3.
    const QString path = FileWithPhotos(folder, 3);
    QList<QVariantList> expected = PairFixture::StoredPairs(path);
    WithPairModel(path, [&](PairTableModel& model) {
        QCOMPARE(model.rowCount(), 4);
        for (int row = 0; row < 4; ++row) {
            for (int position : { PairTable::PhotoA, PairTable::PhotoB }) {
                // The rows the grids list hold no photo, yet each record gives its own.
                QVERIFY(model.QSqlQueryModel::data(Field(model, row, position), Qt::EditRole).isNull());
                QCOMPARE(Field(model, row, position).data(Qt::EditRole).toByteArray(),
                         expected[row][position - 1].toByteArray());
            }
        }
        // The sample pair has no photo for its first person, which reads as an empty byte array.
        QCOMPARE(Field(model, 0, PairTable::PhotoA).data(Qt::EditRole).toByteArray(), QByteArray());

        // A new photo for pair 2, pair 3's PersonB without one, pair 1 renamed,
        // and a new pair with a photo for PersonB only.
        QVERIFY(model.setData(Field(model, 2, PairTable::PhotoA), QByteArray("new A2")));
        // The edited photo is already visible from the cache before anything is submitted.
        QCOMPARE(Field(model, 2, PairTable::PhotoA).data(Qt::EditRole).toByteArray(), QByteArray("new A2"));
        // Clearing the photo of pair 3, in row 3.
        QVERIFY(model.setData(Field(model, 3, PairTable::PhotoB), QVariant()));
        QVERIFY(model.setData(Field(model, 1, PairTable::NameA), QStringLiteral("A1 renamed")));
        // Row 4 is added after the four existing rows.
        QVERIFY(model.insertRow(4));
        QVERIFY(model.setData(Field(model, 4, PairTable::NameA), QStringLiteral("A4")));
        QVERIFY(model.setData(Field(model, 4, PairTable::PhotoB), QByteArray("B4")));
        QVERIFY2(model.submitAll(), qPrintable(model.lastError().text()));
        // After the submit, the edited photo and the new pair's photo still come back through the
        // model.
        QCOMPARE(Field(model, 2, PairTable::PhotoA).data(Qt::EditRole).toByteArray(), QByteArray("new A2"));
        QCOMPARE(Field(model, 4, PairTable::PhotoB).data(Qt::EditRole).toByteArray(), QByteArray("B4"));
    });

    const QList<QVariantList> stored = PairFixture::StoredPairs(path);
    QCOMPARE(stored.size(), 5);
    // Either a null or an empty value passes for the cleared photo; the next line copies what was
    // stored, so that the whole-record comparison checks every other field.
    QVERIFY(stored[3][PairTable::PhotoB - 1].toByteArray().isEmpty());
    At(expected[3], PairTable::PhotoB) = stored[3][PairTable::PhotoB - 1];
    At(expected[2], PairTable::PhotoA) = QByteArray("new A2");
    At(expected[1], PairTable::NameA) = QStringLiteral("A1 renamed");
    // Whole records are compared, so any field left unedited, including the photos of unchanged
    // pairs, must come back exactly as it was.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(stored[row], expected[row]);
    QCOMPARE(stored[4][PairTable::NameA - 1].toString(), QStringLiteral("A4"));
    // The photo never set on the new pair stays null in the file.
    QVERIFY(stored[4][PairTable::PhotoA - 1].isNull());
    QCOMPARE(stored[4][PairTable::PhotoB - 1].toByteArray(), QByteArray("B4"));
}

void TestPairTable::aKeyUsedAgainNeverBringsBackAFormerPhoto()
{
    QTemporaryDir folder;
    const QString path = FileWithPhotos(folder, 2);
    WithPairModel(path, [&](PairTableModel& model) {
        // Row 2 is pair 2, whose photo is "A2".
        QCOMPARE(Field(model, 2, PairTable::PhotoA).data(Qt::EditRole).toByteArray(), QByteArray("A2"));
        // The file gives the next pair the key of the last one deleted.
        QVERIFY(model.removeRow(2));
        QVERIFY2(model.submitAll(), qPrintable(model.lastError().text()));
        // After the deletion is submitted, the new record takes the key that pair 2 had; the model
        // must not hand it pair 2's photo.
        QVERIFY(model.insertRow(2));
        QVERIFY(model.setData(Field(model, 2, PairTable::NameA), QStringLiteral("A3")));
        QVERIFY2(model.submitAll(), qPrintable(model.lastError().text()));
        QCOMPARE(Field(model, 2, PairTable::NameA).data(Qt::EditRole).toString(), QStringLiteral("A3"));
        QVERIFY(Field(model, 2, PairTable::PhotoA).data(Qt::EditRole).toByteArray().isEmpty());
        // Another pair's photo is still read by its own key.
        QCOMPARE(Field(model, 1, PairTable::PhotoB).data(Qt::EditRole).toByteArray(), QByteArray("B1"));
    });
}

namespace {

// A pair's fields as the fill writes them: the sample pair in Khenifra.
PairValues SamplePair()
{
    PairValues values;
    // Twelve fields are set; the same values serve as the base that other tests copy and change
    // one field of.
    FieldAt(values, PairTable::NameA) = QStringLiteral("أحمد");
    FieldAt(values, PairTable::NameB) = QStringLiteral("سلمى");
    FieldAt(values, PairTable::Place) = QStringLiteral("خنيفرة - المغرب");
    FieldAt(values, PairTable::BirthA) = QStringLiteral("1980-07-26 02:54:00");
    FieldAt(values, PairTable::BirthB) = QStringLiteral("1974-08-08 02:30:00");
    FieldAt(values, PairTable::Longitude) = QStringLiteral("-5.63");
    FieldAt(values, PairTable::Latitude) = QStringLiteral("32.93");
    FieldAt(values, PairTable::SummerTime) = QStringLiteral("0");
    FieldAt(values, PairTable::Zone) = QStringLiteral("0");
    FieldAt(values, PairTable::ZoneB) = QStringLiteral("0");
    FieldAt(values, PairTable::SummerTimeB) = QStringLiteral("0");
    FieldAt(values, PairTable::Report) = QStringLiteral("تحليل");
    return values;
}

// Runs `work` on a connection of its own to the file at `path`.
template <typename Work>
void WithDatabase(const QString& path, Work work)
{
    {
        // A third connection name, separate from "model" and "schema". Calls of this helper cannot
        // be nested, because both would use the name "plain".
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        database.setDatabaseName(path);
        QVERIFY(database.open());
        work(database);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
}

QVariantList FourteenOf(const PairValues& values)
{
    QVariantList fourteen;
    // Only positions 1 to FieldCount are taken, in order, as the list that InsertPair writes; any
    // position past FieldCount is left out.
    for (int position = 1; position <= PairTable::FieldCount; ++position)
        fourteen << FieldAt(values, position);
    return fourteen;
}

} // namespace

void TestPairTable::samePairTellsPairsApart_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QVariant>("stored"); // the stored record's value there; the other fields as SamePair() has them
    QTest::addColumn<bool>("same");

    // Each row changes one field of a copy of the sample pair and says whether SamePair still
    // finds it to be the same pair.
    QTest::newRow("the same record") << int(PairTable::NameA) << QVariant(QStringLiteral("أحمد")) << true;
    // Blanks around a name do not make it another name.
    QTest::newRow("a name with blanks around it") << int(PairTable::NameA) << QVariant(QStringLiteral(" أحمد ")) << true;
    QTest::newRow("another name") << int(PairTable::NameB) << QVariant(QStringLiteral("سلمي")) << false;
    // A birth in the shown form matches the same birth in the stored form.
    QTest::newRow("a birth as the editor shows it") << int(PairTable::BirthA) << QVariant(QStringLiteral("1980/7/26 2:54"))
                                                  << true;
    QTest::newRow("a birth a minute later") << int(PairTable::BirthB) << QVariant(QStringLiteral("1974-08-08 02:31:00"))
                                            << false;
    // Longitudes are compared by value: -5.630 and -5.63 match.
    QTest::newRow("a longitude typed with a zero more") << int(PairTable::Longitude)
                                                        << QVariant(QStringLiteral("-5.630")) << true;
    QTest::newRow("another latitude") << int(PairTable::Latitude) << QVariant(QStringLiteral("32.94")) << false;
    QTest::newRow("another place name") << int(PairTable::Place) << QVariant(QStringLiteral("فاس - المغرب")) << false;
    QTest::newRow("another summer time") << int(PairTable::SummerTime) << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("PersonB born elsewhere") << int(PairTable::LongitudeB) << QVariant(QStringLiteral("2.35")) << false;
    // A null zone for the second person still matches a zero zone.
    QTest::newRow("PersonB's zone not kept by an earlier version") << int(PairTable::ZoneB) << QVariant() << true;
    QTest::newRow("PersonB's zone another") << int(PairTable::ZoneB) << QVariant(QStringLiteral("-1")) << false;
    // What is not the pair itself does not tell it apart.
    QTest::newRow("another report") << int(PairTable::Report) << QVariant(QStringLiteral("تحليل أقدم")) << true;
    // A missing zone identifier does not tell pairs apart.
    QTest::newRow("no time zone kept") << int(PairTable::ZoneIdA) << QVariant() << true;
}

void TestPairTable::samePairTellsPairsApart()
{
    QFETCH(int, position);
    QFETCH(QVariant, stored);
    QFETCH(bool, same);
    const PairValues pair = SamplePair();
    PairValues record = pair;
    // Only the stored record is changed; it is passed first and the pair being looked for second.
    FieldAt(record, position) = stored;
    QCOMPARE(::SamePair(record, pair), same);
}

void TestPairTable::theFileFoldsNamesAsTheFindDoes_data()
{
    QTest::addColumn<QString>("name");
    // Each row holds a name with a letter form or mark that the folding must treat the same way in
    // SQL as in C++; the Latin row must pass through unchanged.
    QTest::newRow("hamza on alif") << QStringLiteral("أحمد");
    QTest::newRow("hamza under alif") << QStringLiteral("إيمان");
    QTest::newRow("madda") << QStringLiteral("آمنة");
    QTest::newRow("wasla") << QStringLiteral("ٱلرحمن");
    QTest::newRow("vowels and shadda") << QStringLiteral("مُحَمَّد");
    QTest::newRow("tanween and superscript alif") << QStringLiteral("رحمٰنًا");
    QTest::newRow("alif maqsura") << QStringLiteral("ليلى");
    QTest::newRow("Persian kaf and yaa") << QStringLiteral("کریم");
    QTest::newRow("tatweel") << QStringLiteral("سعـــاد");
    QTest::newRow("Latin, kept") << QStringLiteral("Omar O'Brien");
}

void TestPairTable::theFileFoldsNamesAsTheFindDoes()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    // A new, empty file is enough, because only an expression is evaluated and no table is read.
    WithDatabase(folder.filePath(QStringLiteral("fold.db")), [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        // The folding expression is built around a "?" placeholder, and the name is bound to it.
        QVERIFY2(query.prepare(QStringLiteral("SELECT ") + FoldedNameSql(QStringLiteral("?"))), qPrintable(query.lastError().text()));
        query.addBindValue(name);
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
        // The SQL folding must match FoldArabic exactly, so a search run in the file folds names
        // the same way the C++ side folds them.
        QCOMPARE(query.value(0).toString(), FoldArabic(name));
    });
}

void TestPairTable::theNewestRecordOfAPairIsFound()
{
    QTemporaryDir folder;
    // The seeded sample is the record with key 1.
    const QString path = PairFixture::SeedPairFile(folder.path());
    const PairValues pair = SamplePair();
    // The shipped sample holds these names and births but no zone for PersonB:
    // it is the pair; a record a minute apart is not; a second copy is newer.
    PairValues other = pair;
    FieldAt(other, PairTable::BirthA) = QStringLiteral("1980-07-26 02:55:00");
    // Inserted as key 2; its first birth is a minute later, so it is another pair.
    PairFixture::InsertPair(path, FourteenOf(other));
    WithDatabase(path, [&](QSqlDatabase& database) {
        // The sample is found at key 1 even though it keeps no zone for the second person.
        QCOMPARE(FindStoredPair(database, pair), QVariant(1));
        QCOMPARE(FindStoredPair(database, other), QVariant(2));
    });
    // A second copy of the sample gets key 3.
    PairFixture::InsertPair(path, FourteenOf(pair));
    PairValues nobody = pair;
    FieldAt(nobody, PairTable::NameA) = QStringLiteral("سعاد");
    WithDatabase(path, [&](QSqlDatabase& database) {
        // Of the two copies, at keys 1 and 3, the newer one is returned.
        QCOMPARE(FindStoredPair(database, pair), QVariant(3));
        // No matching record gives a null value.
        QVERIFY(FindStoredPair(database, nobody).isNull());
        // Read whole by its key.
        const std::optional<PairValues> read = ReadStoredPair(database, 1);
        QVERIFY(read);
        QCOMPARE(FieldAt(*read, PairTable::NameB).toString(), QStringLiteral("سلمى"));
        // A key with no record gives an empty optional.
        QVERIFY(!ReadStoredPair(database, 99));
    });
}

void TestPairTable::recentPairsKeepTheLastOpenedOfEachTable()
{
    // The settings live in the test folder set up in initTestCase; clearing them makes each test
    // start with no recent pairs.
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).clear();
    // The file paths are only used as names for tables in the settings; they need not exist.
    const QString table = QStringLiteral("/data/DataPersn.db");
    const QString other = QStringLiteral("/elsewhere/DataPersn.db");
    // The key is put into the first name, so each entry differs from the others.
    const auto entry = [](const QString& file, int key) {
        PairValues values = SamplePair();
        FieldAt(values, PairTable::NameA) = QStringLiteral("أحمد %1").arg(key);
        return RecentPairs::Of(file, key, values);
    };
    for (int key = 1; key <= RecentPairs::Kept + 2; ++key)
        RecentPairs::Remember(entry(table, key));
    // One entry for another table, remembered last.
    RecentPairs::Remember(entry(other, 1));
    // The newest first, no more than kept, without the other table's.
    QList<RecentPair> recent = RecentPairs::Read(table);
    // After Kept + 2 entries for this table and then one for the other table, this table reads
    // back Kept - 1 entries.
    QCOMPARE(recent.size(), RecentPairs::Kept - 1);
    QCOMPARE(recent.first(), entry(table, RecentPairs::Kept + 2));
    QCOMPARE(recent.first().birthB, QStringLiteral("1974-08-08 02:30:00"));
    // The title joins the two names with the Arabic word for "and".
    QCOMPARE(RecentPairs::Title(recent.first()), QStringLiteral("أحمد %1 و سلمى").arg(RecentPairs::Kept + 2));
    // Opened again, a pair moves to the front without a second entry.
    RecentPairs::Remember(entry(table, 5));
    recent = RecentPairs::Read(table);
    QCOMPARE(recent.size(), RecentPairs::Kept - 1);
    QCOMPARE(recent.first(), entry(table, 5));
    // Remembering key 5 again leaves it in the list once, at the front.
    QCOMPARE(recent.count(entry(table, 5)), 1);
    RecentPairs::Forget(entry(table, 5));
    QVERIFY(!RecentPairs::Read(table).contains(entry(table, 5)));
    // Clearing one table leaves the other table's entry in place, as the last check shows.
    RecentPairs::Clear(table);
    QVERIFY(RecentPairs::Read(table).isEmpty());
    QCOMPARE(RecentPairs::Read(other), (QList<RecentPair> { entry(other, 1) }));
    // A pair without names is named as the editor names it.
    RecentPair nameless;
    // Each missing name is replaced by the same placeholder that the editor uses.
    QCOMPARE(RecentPairs::Title(nameless), QStringLiteral("بلا اسم و بلا اسم"));
}

void TestPairTable::aRecentPairIsReadAgainOnlyWhileItIsStored()
{
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).clear();
    QTemporaryDir folder;
    const QString path = PairFixture::SeedPairFile(folder.path());
    PairValues leila = SamplePair();
    FieldAt(leila, PairTable::NameA) = QStringLiteral("ليلى");
    PairFixture::InsertPair(path, FourteenOf(leila));
    // Two copies of the pair are stored, with keys 2 and 3; the recent entry points at key 3.
    PairFixture::InsertPair(path, FourteenOf(leila));
    const RecentPair opened = RecentPairs::Of(path, 3, leila);
    RecentPairs::Remember(opened);

    QString error;
    std::optional<PairValues> read = RecentPairs::ReadPair(opened, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(FieldAt(*read, PairTable::NameA).toString(), QStringLiteral("ليلى"));

    // Its record deleted, and its key taken by another pair: the other copy of the pair is found.
    const auto run = [&](const QString& statement) {
        WithDatabase(path, [&](QSqlDatabase& database) {
            QSqlQuery query(database);
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        });
    };
    // Deleting the record with the highest key lets the next insert take that same key 3.
    run(QStringLiteral("DELETE FROM InfoPersn WHERE \"رقم السجل\" = 3"));
    PairValues salma = SamplePair();
    FieldAt(salma, PairTable::NameA) = QStringLiteral("سعاد");
    PairFixture::InsertPair(path, FourteenOf(salma));
    // Key 3 now holds a different pair, so reading by the key alone would give the wrong record.
    WithDatabase(path, [&](QSqlDatabase& database) { QVERIFY(ReadStoredPair(database, 3)); });
    // The pair is still found, through its other copy at key 2, and not through the stranger now
    // at key 3.
    read = RecentPairs::ReadPair(opened, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(FieldAt(*read, PairTable::NameA).toString(), QStringLiteral("ليلى"));

    // No copy left: said, and forgotten.
    run(QStringLiteral("DELETE FROM InfoPersn WHERE \"إسم الطالب\" = 'ليلى'"));
    QVERIFY(!RecentPairs::ReadPair(opened, &error));
    // The error names the pair by its title, first person's name then second person's.
    QVERIFY2(error.contains(QStringLiteral("ليلى و سلمى")), qPrintable(error));
    // A pair that could not be found is also removed from the recent list.
    QVERIFY(RecentPairs::Read(path).isEmpty());
}

// Runs the suite with a core application and no GUI, which is all that settings, SQL and locales
// need.
QTEST_GUILESS_MAIN(TestPairTable)
#include "TestPairTable.moc"
