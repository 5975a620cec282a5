/*
 * Keeps a list of recently opened pairs in the program settings, as one array for all tables,
 * newest first and at most Kept long. Each entry holds the table's absolute path, the record's
 * key, and the two names and births. With these, ReadPair opens the table read-only on its own
 * connection and finds the record by its key. If that record now holds another pair, it takes the
 * newest record with the same names and births. An entry that can no longer be found is forgotten.
 * Each change reads the whole array, edits it and writes it back.
 */
#include "RecentPairs.h"

#include "PairTable.h"
#include "StoredPairs.h"

#include "common/ShownName.h"
#include "common/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace RecentPairs {

namespace {

const QString ArrayName = QStringLiteral("RecentPairs");

// A null value gives empty text; anything else is trimmed.
QString TextOf(const QVariant& value) { return value.isNull() ? QString() : value.toString().trimmed(); }

// A birth as stored, whatever form the record holds it in.
QString BirthOf(const QVariant& value)
{
    // The stored form is tried first, then the display text. Both end in StoredBirth, so one
    // moment written either way compares equal; a text that neither reads stays as it is.
    auto moment = PairTable::ReadStoredBirth(value);
    if (!moment)
        moment = PairTable::ReadBirthDisplayText(TextOf(value));
    return moment ? PairTable::StoredBirth(*moment) : TextOf(value);
}

QList<RecentPair> ReadAll()
{
    QSettings settings = ProgramSettings();
    QList<RecentPair> pairs;
    const int count = settings.beginReadArray(ArrayName);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        RecentPair pair;
        pair.table = settings.value(QStringLiteral("table")).toString();
        pair.key = settings.value(QStringLiteral("key"));
        pair.nameA = settings.value(QStringLiteral("nameA")).toString();
        pair.nameB = settings.value(QStringLiteral("nameB")).toString();
        pair.birthA = settings.value(QStringLiteral("birthA")).toString();
        pair.birthB = settings.value(QStringLiteral("birthB")).toString();
        // An entry without a table is skipped.
        if (!pair.table.isEmpty())
            pairs << pair;
    }
    settings.endArray();
    return pairs;
}

void WriteAll(const QList<RecentPair>& pairs)
{
    QSettings settings = ProgramSettings();
    // The old array is removed first, so entries past the new count in a longer old list do not
    // linger.
    settings.remove(ArrayName);
    settings.beginWriteArray(ArrayName, int(pairs.size()));
    for (int i = 0; i < pairs.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("table"), pairs[i].table);
        settings.setValue(QStringLiteral("key"), pairs[i].key);
        settings.setValue(QStringLiteral("nameA"), pairs[i].nameA);
        settings.setValue(QStringLiteral("nameB"), pairs[i].nameB);
        settings.setValue(QStringLiteral("birthA"), pairs[i].birthA);
        settings.setValue(QStringLiteral("birthB"), pairs[i].birthB);
    }
    settings.endArray();
}

bool SameRecord(const RecentPair& a, const RecentPair& b)
{
    // Keys are compared as text, so a key read back from settings as "42" matches the integer 42.
    return a.table == b.table && a.key.toString() == b.key.toString();
}

// Whether the stored fields `values` hold the names and births of `pair`.
bool Holds(const PairValues& values, const RecentPair& pair)
{
    return TextOf(FieldAt(values, PairTable::NameA)) == pair.nameA.trimmed()
        && TextOf(FieldAt(values, PairTable::NameB)) == pair.nameB.trimmed()
        && BirthOf(FieldAt(values, PairTable::BirthA)) == pair.birthA
        && BirthOf(FieldAt(values, PairTable::BirthB)) == pair.birthB;
}

std::optional<PairValues> ReadIn(const QSqlDatabase& database, const RecentPair& pair)
{
    // The record at the remembered key counts only if it still holds the same names and births.
    if (auto values = ReadStoredPair(database, pair.key); values && Holds(*values, pair))
        return values;
    // The record of the key is gone or holds another pair: the newest record of
    // the same names and births, if any.
    const QString keyField = PairKeyField(database);
    if (keyField.isEmpty())
        return std::nullopt;
    const QSqlDriver* driver = database.driver();
    const QSqlRecord fields = database.record(PairTable::TableName());
    const auto field = [&](int position) {
        return driver->escapeIdentifier(fields.fieldName(PairTable::Column(position)), QSqlDriver::FieldName);
    };
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // Names are compared trimmed, with null taken as empty on both sides, and the highest keys
    // come first. The births are checked afterwards, record by record, by Holds.
    if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE trim(coalesce(%3, '')) = coalesce(?, '') "
                                      "AND trim(coalesce(%4, '')) = coalesce(?, '') "
                                      "ORDER BY %1 DESC")
                           .arg(driver->escapeIdentifier(keyField, QSqlDriver::FieldName),
                                driver->escapeIdentifier(PairTable::TableName(), QSqlDriver::TableName),
                                field(PairTable::NameA), field(PairTable::NameB))))
        return std::nullopt;
    query.addBindValue(pair.nameA.trimmed());
    query.addBindValue(pair.nameB.trimmed());
    if (!query.exec())
        return std::nullopt;
    // All the keys are gathered before ReadStoredPair runs its own queries on the same connection.
    QList<QVariant> keys;
    while (query.next())
        keys << query.value(0);
    for (const QVariant& key : keys)
        if (auto values = ReadStoredPair(database, key); values && Holds(*values, pair))
            return values;
    return std::nullopt;
}

} // namespace

RecentPair Of(const QString& table, const QVariant& key, const PairValues& values)
{
    RecentPair pair;
    // The absolute path lets Read and Clear match one file however its path was written.
    pair.table = QFileInfo(table).absoluteFilePath();
    pair.key = key;
    pair.nameA = TextOf(FieldAt(values, PairTable::NameA));
    pair.nameB = TextOf(FieldAt(values, PairTable::NameB));
    pair.birthA = BirthOf(FieldAt(values, PairTable::BirthA));
    pair.birthB = BirthOf(FieldAt(values, PairTable::BirthB));
    return pair;
}

QList<RecentPair> Read(const QString& table)
{
    const QString path = QFileInfo(table).absoluteFilePath();
    QList<RecentPair> pairs;
    for (const RecentPair& pair : ReadAll())
        if (pair.table == path)
            pairs << pair;
    return pairs;
}

void Remember(const RecentPair& pair)
{
    QList<RecentPair> pairs = ReadAll();
    // Any earlier entry for the same record is removed, so the record appears once, at the front;
    // the list is then cut to Kept.
    pairs.removeIf([&pair](const RecentPair& kept) { return SameRecord(kept, pair); });
    pairs.prepend(pair);
    if (pairs.size() > Kept)
        pairs.resize(Kept);
    WriteAll(pairs);
}

void Forget(const RecentPair& pair)
{
    QList<RecentPair> pairs = ReadAll();
    // Settings are written only when an entry was actually removed.
    if (pairs.removeIf([&pair](const RecentPair& kept) { return SameRecord(kept, pair); }) > 0)
        WriteAll(pairs);
}

void Clear(const QString& table)
{
    const QString path = QFileInfo(table).absoluteFilePath();
    QList<RecentPair> pairs = ReadAll();
    if (pairs.removeIf([&path](const RecentPair& kept) { return kept.table == path; }) > 0)
        WriteAll(pairs);
}

QString Title(const RecentPair& pair)
{
    return ShownName(pair.nameA) + QStringLiteral(" و ") + ShownName(pair.nameB);
}

std::optional<PairValues> ReadPair(const RecentPair& pair, QString* error)
{
    QString ignored;
    QString& reason = error ? *error : ignored;
    const QString gone = QStringLiteral("لم تعد الهيئة «") + Title(pair)
        + QStringLiteral("» محفوظة في ملف الهيئات، فحُذفت من قائمة الهيئات الأخيرة.");
    // A missing file gives a reason, but the entry is kept.
    if (!QFileInfo(pair.table).isFile()) {
        reason = QStringLiteral("لم يُعثر على ملف الهيئات '%1'.").arg(QDir::toNativeSeparators(pair.table));
        return std::nullopt;
    }
    // The counter gives each call a connection name of its own, even when calls overlap across
    // threads.
    static std::atomic<int> reads { 0 };
    const QString connection = QStringLiteral("recent pair %1").arg(++reads);
    std::optional<PairValues> values;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(pair.table);
        // Read-only: opening a pair never changes the file.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1500"));
        if (!database.open()) {
            reason = QStringLiteral("تعذّر فتح ملف الهيئات: %1").arg(database.lastError().text());
        } else {
            values = ReadIn(database, pair);
            if (!values) {
                reason = gone;
                // The file opened but holds the pair no longer, so the entry is dropped from the
                // list and the reason says so.
                Forget(pair);
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return values;
}

} // namespace RecentPairs
