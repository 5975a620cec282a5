/*
 * Helpers for the city tests that seed a SQLite file with an external program, then read or
 * reshape its "DataCity" table. Each helper opens its own connection named "fixture" through
 * WithConnection, runs its statements, and removes the connection before returning. Readers order
 * rows by "id" and give each record as strings in the column order that FieldColumns builds.
 * Failures are logged with qWarning and show up as empty results or -1. The reshaping helpers
 * change the file in place, each in a connection of its own.
 */
#include "CityFixture.h"

#include "cities/CityTable.h"
#include "cities/CityTableModel.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <functional>

namespace {

// The inner block destroys the QSqlDatabase handle before removeDatabase, which Qt needs before it
// drops a connection without a still-in-use warning. The work runs only when the file opens.
// Because every call reuses the name "fixture", a helper called from inside another's work would
// replace the open connection.
void WithConnection(const QString& file, const std::function<void(QSqlDatabase&)>& work)
{
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(file);
        if (database.open())
            work(database);
        else
            qWarning("cannot open %s: %s", qPrintable(file), qPrintable(database.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Values bind in order to the statement's ? marks. On failure the statement and the driver's error
// are logged and false is returned; several callers go on regardless.
bool Run(QSqlQuery& query, const QString& statement, const QVariantList& values = {})
{
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    return false;
}

// The columns of a record in the order of the form, then the Latin name, the
// zone id, the region and the bare name when the table has them.
QList<int> FieldColumns(const QSqlRecord& shape)
{
    QList<int> columns;
    // After text fields 4 and 7 an orient column is inserted (0 and then 1), giving the form's
    // order. The four optional columns after that are added only when the table has them.
    for (int i = 0; i < CityTable::TextFieldCount; ++i) {
        columns << shape.indexOf(CityTable::TextField(i));
        if (i == 4 || i == 7)
            columns << shape.indexOf(CityTable::OrientField(i == 4 ? 0 : 1));
    }
    for (const QString& field : { CityTable::LatinNameField(), CityTable::TimeZoneIdField(), CityTable::RegionField(),
                                  CityTable::BareNameField() })
        if (const int column = shape.indexOf(field); column >= 0)
            columns << column;
    return columns;
}

// Reads the listed columns of the current row in that order and turns each into text.
QStringList Fields(const QSqlQuery& query, const QList<int>& columns)
{
    QStringList record;
    record.reserve(columns.size());
    for (const int column : columns)
        record << query.value(column).toString();
    return record;
}

} // namespace

// Runs the seed program, whose path is built in, on the file and the SQL path. It waits at most
// 120000 ms, two minutes, and counts as done only on a normal exit with code 0; otherwise it logs
// the program's standard error.
bool SeedShippedCityTable(const QString& file)
{
    QProcess seed;
    seed.start(QStringLiteral(CORVANE_SEED_PROGRAM), { file, QStringLiteral(CITY_TABLE_SQL) });
    if (seed.waitForFinished(120000) && seed.exitStatus() == QProcess::NormalExit && seed.exitCode() == 0)
        return true;
    qWarning("seeding failed: %s", seed.readAllStandardError().constData());
    return false;
}

// The condition is raw SQL placed after WHERE, and values bind to its ? marks; an empty condition
// reads all rows, and a negative limit leaves out LIMIT. The column map is built from the result's
// shape before the first row is read.
QList<QStringList> StoredRecords(const QString& file, const QString& condition, const QVariantList& values, int limit)
{
    QList<QStringList> records;
    WithConnection(file, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
        const QString cap = limit < 0 ? QString() : QStringLiteral(" LIMIT %1").arg(limit);
        if (!Run(query, QStringLiteral("SELECT * FROM \"DataCity\"%1 ORDER BY \"id\"%2").arg(where, cap), values))
            return;
        const QList<int> columns = FieldColumns(query.record());
        while (query.next())
            records << Fields(query, columns);
    });
    return records;
}

// Walks the whole table in "id" order and hands each record to visit without keeping them, for
// checks over every row.
void ForEachStoredRecord(const QString& file, const std::function<void(const QStringList&)>& visit)
{
    WithConnection(file, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!Run(query, QStringLiteral("SELECT * FROM \"DataCity\" ORDER BY \"id\"")))
            return;
        const QList<int> columns = FieldColumns(query.record());
        while (query.next())
            visit(Fields(query, columns));
    });
}

// Returns whole QSqlRecord rows, not strings. The condition is always placed after WHERE, so a
// condition must be given.
QList<QSqlRecord> StoredTableRecords(const QString& file, const QString& condition, const QVariantList& values)
{
    QList<QSqlRecord> records;
    WithConnection(file, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!Run(query, QStringLiteral("SELECT * FROM \"DataCity\" WHERE %1 ORDER BY \"id\"").arg(condition), values))
            return;
        while (query.next())
            records << query.record();
    });
    return records;
}

// Gives the record whose "id" equals key, or an empty list when there is none.
QStringList StoredRecordWithKey(const QString& file, qint64 key)
{
    const QList<QStringList> records = StoredRecords(file, QStringLiteral("\"id\" = ?"), { key });
    return records.isEmpty() ? QStringList() : records.first();
}

QStringList LastStoredRecord(const QString& file)
{
    // The subquery picks the greatest "id", so this is the record added last when ids grow with
    // each insert.
    const QList<QStringList> records
        = StoredRecords(file, QStringLiteral("\"id\" = (SELECT MAX(\"id\") FROM \"DataCity\")"));
    return records.isEmpty() ? QStringList() : records.first();
}

int StoredCount(const QString& file)
{
    // Stays -1 when the file cannot be opened or the count query fails.
    int count = -1;
    WithConnection(file, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        if (Run(query, QStringLiteral("SELECT COUNT(*) FROM \"DataCity\"")) && query.next())
            count = query.value(0).toInt();
    });
    return count;
}

// The row is a zero-based offset in "id" order. For example, row 0 gives the smallest id, and a
// row past the end leaves -1.
qint64 StoredKeyAt(const QString& file, int row)
{
    qint64 key = -1;
    WithConnection(file, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        if (Run(query, QStringLiteral("SELECT \"id\" FROM \"DataCity\" ORDER BY \"id\" LIMIT 1 OFFSET ?"), { row })
            && query.next())
            key = query.value(0).toLongLong();
    });
    return key;
}

// Counts the rows whose "id" is below the smallest id that matches the condition. The result is
// the zero-based position of the first match in "id" order, and it stays -1 when the query fails.
int StoredPosition(const QString& file, const QString& condition, const QVariantList& values)
{
    int position = -1;
    WithConnection(file, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        const QString statement = QStringLiteral(
            "SELECT COUNT(*) FROM \"DataCity\" WHERE \"id\" < (SELECT MIN(\"id\") FROM \"DataCity\" WHERE %1)");
        if (Run(query, statement.arg(condition), values) && query.next())
            position = query.value(0).toInt();
    });
    return position;
}

// Files of different sizes differ at once; otherwise both are read in matching chunks of 1 << 20
// bytes, 1 MiB, until the first one ends.
bool SameBytes(const QString& file, const QString& shippedFile)
{
    QFile a(file);
    QFile b(shippedFile);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd())
        if (a.read(1 << 20) != b.read(1 << 20))
            return false;
    return true;
}

void KeepFirstRecords(const QString& file, int count)
{
    // Emptying the whole table is quick; deleting most of its rows one by one is not.
    WithConnection(file, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        database.transaction();
        // The first count rows in "id" order are copied aside before the table is emptied, then
        // copied back. The temporary table is dropped before the transaction commits.
        Run(query, QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM \"DataCity\" ORDER BY \"id\" LIMIT ?"), { count });
        Run(query, QStringLiteral("DELETE FROM \"DataCity\""));
        Run(query, QStringLiteral("INSERT INTO \"DataCity\" SELECT * FROM kept"));
        Run(query, QStringLiteral("DROP TABLE kept"));
        database.commit();
    });
}

void DropAtlasColumns(const QString& file)
{
    WithConnection(file, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        // All four indexes go first, because SQLite will not drop a column that an index still
        // uses.
        Run(query, QStringLiteral("DROP INDEX \"DataCity_Latin\""));
        Run(query, QStringLiteral("DROP INDEX \"DataCity_Name\""));
        Run(query, QStringLiteral("DROP INDEX \"DataCity_Bare\""));
        Run(query, QStringLiteral("DROP INDEX \"DataCity_Other\""));
        for (const QString& field : { CityTable::LatinNameField(), CityTable::TimeZoneIdField(), CityTable::RegionField(),
                                      CityTable::BareNameField() })
            Run(query, QStringLiteral("ALTER TABLE \"DataCity\" DROP COLUMN \"%1\"").arg(field));
    });
}

// Reads every row's first text field and keeps the id and name of each name that holds any
// Arabic-script letter. In one transaction it then clears the bare-name column for all rows and
// writes FoldArabic of the name back only for those rows.
void KeepEarlierBareNames(const QString& file)
{
    WithConnection(file, [&](QSqlDatabase& database) {
        QSqlQuery names(database);
        names.setForwardOnly(true);
        QList<std::pair<qint64, QString>> arabic;
        // The names are read in full through their own query before the transaction begins, so the
        // updates below do not interleave with this read.
        if (Run(names, QStringLiteral("SELECT \"id\", \"%1\" FROM \"DataCity\"").arg(CityTable::TextField(0))))
            while (names.next()) {
                const QString name = names.value(1).toString();
                if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter() && c.script() == QChar::Script_Arabic; }))
                    arabic.append({ names.value(0).toLongLong(), name });
            }
        QSqlQuery query(database);
        database.transaction();
        Run(query, QStringLiteral("DROP INDEX \"DataCity_Other\""));
        Run(query, QStringLiteral("UPDATE \"DataCity\" SET \"%1\" = NULL").arg(CityTable::BareNameField()));
        for (const auto& [key, name] : std::as_const(arabic))
            Run(query, QStringLiteral("UPDATE \"DataCity\" SET \"%1\" = ? WHERE \"id\" = ?").arg(CityTable::BareNameField()),
                { FoldArabic(name), key });
        database.commit();
    });
}
