/*
 * Builds and reads the pair table files the pair tests run on. SeedPairFile runs the build's
 * seeding program to create the file. InsertPair and StoredPairs write and read the "InfoPersn"
 * table, each through its own short-lived SQLite connection. Pair, JpegBytes and WriteFile make
 * the values and files those records hold. A record is a QVariantList in which index 0 holds field
 * position 1, following PairTable's numbering.
 */
#include "PairFixture.h"

#include "pairs/PairTable.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>

namespace PairFixture {

namespace {

// A connection that lives only while `work` runs.
template <typename Work>
void WithConnection(const QString& path, Work work)
{
    // The same connection name serves every call; it is freed at the end of each call, so calls
    // can follow one another.
    const QString name = QStringLiteral("pair-fixture");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        work(database);
    }
    // Called only after the QSqlDatabase handle has left its scope at the brace above, because Qt
    // warns and keeps the connection if a handle to it is still alive.
    QSqlDatabase::removeDatabase(name);
}

// Builds "name1", "name2", … for positions 1 to FieldCount. The quotes keep field names that
// contain spaces usable in SQL.
QString QuotedFieldList()
{
    QStringList fields;
    for (int k = 1; k <= PairTable::FieldCount; ++k)
        fields << u'"' + PairTable::FieldName(k) + u'"';
    return fields.join(QStringLiteral(", "));
}

} // namespace

QString SeedPairFile(const QString& folder)
{
    const QString path = PairTable::FilePath(folder);
    QProcess seed;
    seed.start(QStringLiteral(CORVANE_SEED_PROGRAM), { path, QStringLiteral(CORVANE_PAIRS_SQL) });
    // A failed or timed-out seeding only logs the error output; the path is still returned, and
    // the test fails later on the missing or empty table.
    if (!seed.waitForFinished(30000) || seed.exitCode() != 0)
        qWarning("seeding failed: %s", seed.readAllStandardError().constData());
    return path;
}

QList<QVariantList> StoredPairs(const QString& path)
{
    QList<QVariantList> pairs;
    WithConnection(path, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        // ORDER BY rowid returns records in insertion order. Only the first FieldCount columns are
        // read, so any later columns are left out of each record. A failed check ends only this
        // lambda and marks the test failed.
        QVERIFY2(query.exec(QStringLiteral("SELECT * FROM \"InfoPersn\" ORDER BY rowid")),
                 qPrintable(query.lastError().text()));
        while (query.next()) {
            QVariantList values;
            for (int column = 0; column < PairTable::FieldCount; ++column)
                values << query.value(column);
            pairs << values;
        }
    });
    return pairs;
}

void InsertPair(const QString& path, const QVariantList& values)
{
    WithConnection(path, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        QStringList marks;
        for (int k = 0; k < PairTable::FieldCount; ++k)
            marks << QStringLiteral("?");
        // One "?" per field, bound in order below, so `values` must hold exactly FieldCount
        // entries in position order.
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO \"InfoPersn\" (%1) VALUES (%2)")
                                  .arg(QuotedFieldList(), marks.join(QStringLiteral(", ")))));
        for (const QVariant& value : values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    });
}

QVariantList Pair(const QString& nameA, const QString& nameB, const QString& birthA, const QString& birthB,
                  const QString& longitude, const QString& latitude, const QString& summer, const QString& zone)
{
    // Starts with FieldCount nulls. `at` turns a 1-based position into a list index, so NameA at
    // position 1 lands at index 0.
    QVariantList values(PairTable::FieldCount);
    auto at = [&](int position) -> QVariant& { return values[position - 1]; };
    at(PairTable::NameA) = nameA;
    at(PairTable::NameB) = nameB;
    at(PairTable::Place) = QStringLiteral("فاس - المغرب");
    // An empty birth text is stored as null, not as an empty string.
    at(PairTable::BirthA) = birthA.isEmpty() ? QVariant() : QVariant(birthA);
    at(PairTable::BirthB) = birthB.isEmpty() ? QVariant() : QVariant(birthB);
    at(PairTable::Longitude) = longitude;
    at(PairTable::Latitude) = latitude;
    at(PairTable::SummerTime) = summer;
    at(PairTable::Zone) = zone;
    return values;
}

QByteArray JpegBytes(const QColor& colour)
{
    // A 60×80 picture with a white square on the given colour, so pictures of different colours
    // give different bytes.
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.fillRect(20, 10, 20, 20, Qt::white);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // If the file cannot be opened, nothing is written, but the path is still returned.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace PairFixture
