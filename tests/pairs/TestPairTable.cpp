// The pair table's file and the forms of its stored values.
#include "PairFixture.h"

#include "core/WorkingPair.h"
#include "pairs/PairTable.h"
#include "pairs/PairTableModel.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using PairTable::BirthMoment;

namespace {

BirthMoment Moment(int year, int month, int day, int hour, int minute)
{
    return { QDate(year, month, day), QTime(hour, minute) };
}

QVariant& At(QVariantList& pair, int position) { return pair[position - 1]; }

// The pair table file with the sample pair, then pairs 1 to `count`, each with
// the two photos "A<n>" and "B<n>".
QString FileWithPhotos(const QTemporaryDir& folder, int count)
{
    const QString path = PairFixture::SeedPairFile(folder.path());
    for (int n = 1; n <= count; ++n) {
        QVariantList pair = PairFixture::Pair(QStringLiteral("A%1").arg(n), QStringLiteral("B%1").arg(n), {}, {});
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
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("model"));
        database.setDatabaseName(path);
        QVERIFY(database.open());
        PairTableModel model(nullptr, database);
        model.setTable(PairTable::TableName());
        model.setEditStrategy(QSqlTableModel::OnManualSubmit);
        QVERIFY2(model.select(), qPrintable(model.lastError().text()));
        work(model);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("model"));
}

QModelIndex Field(const QSqlTableModel& model, int row, int position)
{
    return model.index(row, PairTable::Column(position));
}

} // namespace

class TestPairTable : public QObject {
    Q_OBJECT

private slots:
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
};

void TestPairTable::initTestCase()
{
    // A zone whose clocks jump (Paris, 31 March 1985 02:00 -> 03:00): birth
    // moments must not pass through the computer's local time.
    qputenv("TZ", "Europe/Paris");
    tzset();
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
    QVERIFY2(columns.size() > 14, "the key comes after the fourteen fields");
    for (int k = 1; k <= 14; ++k) {
        QCOMPARE(columns[k - 1].name, expected[k - 1]);
        QCOMPARE(PairTable::FieldName(k), expected[k - 1]);
    }
    // The place takes the atlas's longest "place - region - country" texts.
    for (int k : { 1, 2, 3, 9, 10, 11, 12 })
        QCOMPARE(columns[k - 1].type, QStringLiteral("VARCHAR(%1)").arg(PairTable::TextLength(k)));
    QCOMPARE(PairTable::TextLength(PairTable::Place), 255);
    for (int k : { 7, 8 })
        QCOMPARE(columns[k - 1].type, QStringLiteral("DATETIME"));
    for (int k : { 13, 14 })
        QCOMPARE(columns[k - 1].type, QStringLiteral("BLOB"));

    // One sample pair, readable by the open form.
    const QList<QVariantList> pairs = PairFixture::StoredPairs(path);
    QCOMPARE(pairs.size(), 1);
    QVERIFY(PairTable::ReadStoredBirth(pairs[0][PairTable::BirthA - 1]).has_value());
    QVERIFY(PairTable::ReadStoredBirth(pairs[0][PairTable::BirthB - 1]).has_value());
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

    QTest::newRow("boxes with leading zeros") << 1980 << 7 << 26 << "02" << "54" << "1980-07-26 02:54:00";
    QTest::newRow("midnight") << 2000 << 1 << 5 << "0" << "0" << "2000-01-05 00:00:00";
    QTest::newRow("last minute of the day") << 1975 << 12 << 31 << "23" << "59" << "1975-12-31 23:59:00";
    QTest::newRow("in the Paris clock gap") << 1985 << 3 << 31 << "2" << "30" << "1985-03-31 02:30:00";
    // The field checks let a decimal hour through; it counts as the calculation counts it.
    QTest::newRow("hour 2.5") << 1980 << 7 << 26 << "2.5" << "10" << "1980-07-26 02:40:00";
    QTest::newRow("31 February") << 1980 << 2 << 31 << "2" << "54" << "";
    // Dates of the Julian calendar, and years before the era, are stored with their day.
    QTest::newRow("29 February 1500, Julian") << 1500 << 2 << 29 << "12" << "0" << "1500-02-29 12:00:00";
    QTest::newRow("10 October 1582, never counted") << 1582 << 10 << 10 << "12" << "0" << "";
    QTest::newRow("year 0") << 0 << 1 << 1 << "2" << "54" << "0000-01-01 02:54:00";
    QTest::newRow("year -44") << -44 << 3 << 15 << "11" << "0" << "-0044-03-15 11:00:00";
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
    PersonEntry person;
    person.year = QString::number(year);
    person.month = QString::number(month);
    person.day = QString::number(day);
    person.hour = hour;
    person.minute = minute;
    const auto moment = PairTable::MomentOf(person);
    QCOMPARE(moment ? PairTable::StoredBirth(*moment) : QString(), stored);
    // What is stored reads back as the same moment, shown in the same calendar.
    if (moment) {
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
    QTest::newRow("date-time value")
        << QVariant(QDateTime(QDate(1985, 3, 31), QTime(2, 30), Qt::UTC)) << "1985-03-31 02:30:00";
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("empty") << QVariant("") << "";
    QTest::newRow("not a date") << QVariant("1980-02-31 02:54:00") << "";
    QTest::newRow("a Julian leap day") << QVariant("1500-02-29 12:00:00") << "1500-02-29 12:00:00";
    QTest::newRow("before the era") << QVariant("-0044-03-15 11:00:00") << "-0044-03-15 11:00:00";
    QTest::newRow("not Gregorian") << QVariant("1700-02-29 12:00:00") << "";
}

void TestPairTable::storedBirthForm()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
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
    const QLocale before;
    QLocale::setDefault(userLocale);
    const BirthMoment moment { date, time };
    // One form in every locale: the program's order and Western digits.
    QCOMPARE(PairTable::BirthDisplayText(moment), shown);
    const auto read = PairTable::ReadBirthDisplayText(shown);
    QVERIFY2(read.has_value(), qPrintable(shown));
    QCOMPARE(PairTable::StoredBirth(*read), PairTable::StoredBirth(moment));

    // What earlier versions showed, the locale's short form with the year in
    // full, is still read back.
    QString dateFormat = userLocale.dateFormat(QLocale::ShortFormat);
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QString older = userLocale.toString(date, dateFormat) + u' '
        + userLocale.toString(time, userLocale.timeFormat(QLocale::ShortFormat).remove(u't').trimmed());
    const auto readOlder = PairTable::ReadBirthDisplayText(older);
    QLocale::setDefault(before);
    QVERIFY2(readOlder.has_value(), qPrintable(older));
    QCOMPARE(PairTable::StoredBirth(*readOlder), PairTable::StoredBirth(moment));
}

void TestPairTable::typedBirthTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: not understood

    QTest::newRow("birth-data form order") << "fr_FR" << "1980/7/26 2:54" << "1980-07-26 02:54:00";
    QTest::newRow("Latin digits in Egypt") << "ar_EG" << "26/7/1980 2:54" << "1980-07-26 02:54:00";
    QTest::newRow("ISO text") << "de_DE" << "1980-07-26 02:54" << "1980-07-26 02:54:00";
    QTest::newRow("blanks around") << "en_GB" << "  26/07/1980 14:05 " << "1980-07-26 14:05:00";
    QTest::newRow("seconds dropped") << "C" << "1980-07-26 02:54:59" << "1980-07-26 02:54:00";
    QTest::newRow("words") << "fr_FR" << "hier soir" << "";
    QTest::newRow("date without time") << "fr_FR" << "26/07/1980" << "";
    QTest::newRow("not a calendar date") << "fr_FR" << "31/02/1980 02:54" << "";
    QTest::newRow("empty") << "fr_FR" << "" << "";
}

void TestPairTable::typedBirthTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const auto moment = PairTable::ReadBirthDisplayText(typed, QLocale(locale));
    QCOMPARE(moment ? PairTable::StoredBirth(*moment) : QString(), stored);
}

void TestPairTable::modelReadsPhotosByKeyAndWritesOnlyTheChangedOnes()
{
    QTemporaryDir folder;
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
        QCOMPARE(Field(model, 0, PairTable::PhotoA).data(Qt::EditRole).toByteArray(), QByteArray());

        // A new photo for pair 2, pair 3's PersonB without one, pair 1 renamed,
        // and a new pair with a photo for PersonB only.
        QVERIFY(model.setData(Field(model, 2, PairTable::PhotoA), QByteArray("new A2")));
        QCOMPARE(Field(model, 2, PairTable::PhotoA).data(Qt::EditRole).toByteArray(), QByteArray("new A2"));
        QVERIFY(model.setData(Field(model, 3, PairTable::PhotoB), QVariant()));
        QVERIFY(model.setData(Field(model, 1, PairTable::NameA), QStringLiteral("A1 renamed")));
        QVERIFY(model.insertRow(4));
        QVERIFY(model.setData(Field(model, 4, PairTable::NameA), QStringLiteral("A4")));
        QVERIFY(model.setData(Field(model, 4, PairTable::PhotoB), QByteArray("B4")));
        QVERIFY2(model.submitAll(), qPrintable(model.lastError().text()));
        QCOMPARE(Field(model, 2, PairTable::PhotoA).data(Qt::EditRole).toByteArray(), QByteArray("new A2"));
        QCOMPARE(Field(model, 4, PairTable::PhotoB).data(Qt::EditRole).toByteArray(), QByteArray("B4"));
    });

    const QList<QVariantList> stored = PairFixture::StoredPairs(path);
    QCOMPARE(stored.size(), 5);
    QVERIFY(stored[3][PairTable::PhotoB - 1].toByteArray().isEmpty());
    At(expected[3], PairTable::PhotoB) = stored[3][PairTable::PhotoB - 1];
    At(expected[2], PairTable::PhotoA) = QByteArray("new A2");
    At(expected[1], PairTable::NameA) = QStringLiteral("A1 renamed");
    for (int row = 0; row < 4; ++row)
        QCOMPARE(stored[row], expected[row]);
    QCOMPARE(stored[4][PairTable::NameA - 1].toString(), QStringLiteral("A4"));
    QVERIFY(stored[4][PairTable::PhotoA - 1].isNull());
    QCOMPARE(stored[4][PairTable::PhotoB - 1].toByteArray(), QByteArray("B4"));
}

void TestPairTable::aKeyUsedAgainNeverBringsBackAFormerPhoto()
{
    QTemporaryDir folder;
    const QString path = FileWithPhotos(folder, 2);
    WithPairModel(path, [&](PairTableModel& model) {
        QCOMPARE(Field(model, 2, PairTable::PhotoA).data(Qt::EditRole).toByteArray(), QByteArray("A2"));
        // The file gives the next pair the key of the last one deleted.
        QVERIFY(model.removeRow(2));
        QVERIFY2(model.submitAll(), qPrintable(model.lastError().text()));
        QVERIFY(model.insertRow(2));
        QVERIFY(model.setData(Field(model, 2, PairTable::NameA), QStringLiteral("A3")));
        QVERIFY2(model.submitAll(), qPrintable(model.lastError().text()));
        QCOMPARE(Field(model, 2, PairTable::NameA).data(Qt::EditRole).toString(), QStringLiteral("A3"));
        QVERIFY(Field(model, 2, PairTable::PhotoA).data(Qt::EditRole).toByteArray().isEmpty());
        QCOMPARE(Field(model, 1, PairTable::PhotoB).data(Qt::EditRole).toByteArray(), QByteArray("B1"));
    });
}

QTEST_GUILESS_MAIN(TestPairTable)
#include "TestPairTable.moc"
