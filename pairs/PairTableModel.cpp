/*
 * Keeps a pair table's rows light by building its own SELECT: long texts arrive cut short with a
 * marker character, and photos and the fields past FieldCount arrive as NULL. data() then fills
 * these in by reading the record by its key. Two caches, m_lastRead (one record's long texts and
 * photos) and m_readLater (the later fields per key), are emptied by Forget before every select,
 * row reread and write, so they never outlive the rows they came from. SetFind turns typed words
 * into a condition with bound values, which select() hands to SelectFound. setSort and
 * orderByClause order the rows by the kind of value, with the key breaking ties. setData clears
 * time zones when coordinates really change.
 */
#include "PairTableModel.h"

#include "PairTable.h"
#include "StoredPairs.h"

#include "cities/CityTableModel.h"

#include <QSqlDriver>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QLocale>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Ends the start of a long text that goes on: a character of the private use
// area, which the file's text reading keeps as it is (a noncharacter would be
// replaced) and which no typed or pasted text is expected to hold at exactly
// that place, so that a start is not taken for a whole text.
constexpr char16_t GoesOn = 0xE000;

// Whether two stored coordinates are the same number of degrees ("-5.630" and "-5.63").
bool SameDegrees(const QVariant& a, const QVariant& b)
{
    bool numberA = false;
    bool numberB = false;
    const double degreesA = QLocale::c().toDouble(a.toString().trimmed(), &numberA);
    const double degreesB = QLocale::c().toDouble(b.toString().trimmed(), &numberB);
    // Both are parsed in the C locale. When both parse they compare as numbers, so "-5.630" equals
    // "-5.63". When only one parses they differ. When neither parses, as with two nulls (empty
    // text), their trimmed texts decide.
    if (numberA && numberB)
        return degreesA == degreesB;
    return !numberA && !numberB && a.toString().trimmed() == b.toString().trimmed();
}

} // namespace

PairTableModel::PairTableModel(QObject* parent, const QSqlDatabase& database)
    : FindTableModel(parent, database)
{
}

QSqlTableModel* PairTableModel::Make(QObject* parent, const QSqlDatabase& database)
{
    return new PairTableModel(parent, database);
}

// A composite or missing primary key gives -1, which every caller takes as the sign to leave the
// base model's whole rows alone. For example, a single key field "id" at record index 0 gives 0.
int PairTableModel::KeyColumn() const
{
    const QSqlIndex key = primaryKey();
    return key.count() == 1 ? record().indexOf(key.fieldName(0)) : -1;
}

// Columns count from 0 and PairTable positions from 1, so column 0 is position 1.
PairTableModel::Reading PairTableModel::ReadingOf(int column) const
{
    const int position = column + 1;
    if (position <= PairTable::FieldCount) {
        if (PairTable::IsPhoto(position))
            return Reading::Later;
        return PairTable::IsLongText(position) ? Reading::Start : Reading::Whole;
    }
    // The key and anything after the photos: the key is the row itself, the
    // others lie beyond the photos in the file.
    return column == KeyColumn() ? Reading::Whole : Reading::Later;
}

QString PairTableModel::selectStatement() const
{
    // Without a table name or a single key nothing could be reread by key, so the base statement
    // lists every field whole.
    if (tableName().isEmpty() || KeyColumn() < 0)
        return QSqlTableModel::selectStatement();
    const QSqlDriver* driver = database().driver();
    const QSqlRecord fields = record();
    QStringList columns;
    for (int column = 0; column < fields.count(); ++column) {
        const QString name = driver->escapeIdentifier(fields.fieldName(column), QSqlDriver::FieldName);
        switch (ReadingOf(column)) {
        case Reading::Whole:
            columns << name;
            break;
        case Reading::Start:
            // A text longer than LongTextStart is cut in SQL to its first 400 characters followed
            // by char(GoesOn). A report of 1000 characters thus arrives as 401 characters ending
            // in the marker, while one of exactly 400 arrives unchanged. The AS keeps the field
            // name, so the record's layout stays the table's.
            columns << QStringLiteral("CASE WHEN length(%1) > %2 THEN substr(%1, 1, %2) || char(%3) ELSE %1 END AS %1")
                           .arg(name)
                           .arg(LongTextStart)
                           .arg(int(GoesOn));
            break;
        case Reading::Later:
            // The NULL keeps the column in the record under its name, so column numbers stay those
            // of the table.
            columns << QStringLiteral("NULL AS ") + name;
            break;
        }
    }
    QString statement = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + driver->escapeIdentifier(tableName(), QSqlDriver::TableName);
    QStringList conditions;
    // When ReadsNothing holds, the condition 0 matches no row and the find is not applied.
    // Otherwise the find's placeholders stay in the text to be bound at select().
    if (ReadsNothing())
        conditions << QStringLiteral("0");
    else if (!m_findCondition.isEmpty())
        conditions << m_findCondition;
    if (!filter().isEmpty())
        conditions << filter();
    // Each condition is put in parentheses so that an OR inside the find or the filter cannot
    // spread across the AND.
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(") AND (")) + u')';
    const QString order = orderByClause();
    if (!order.isEmpty())
        statement += u' ' + order;
    return statement;
}

QVariant PairTableModel::KeyOf(int row) const
{
    // Reads the base model directly, not through this data(), so the key is exactly what the row
    // holds, including any edit.
    return QSqlTableModel::data(index(row, KeyColumn()), Qt::EditRole);
}

QVariant PairTableModel::data(const QModelIndex& index, int role) const
{
    // Other roles, invalid indexes and tables without a single key pass straight to the base
    // model.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || KeyColumn() < 0)
        return QSqlTableModel::data(index, role);
    const Reading reading = ReadingOf(index.column());
    // A value given since the record was read, and any field of a record not
    // yet stored, is held by the model itself.
    if (reading == Reading::Whole || isDirty(index))
        return QSqlTableModel::data(index, role);
    const QVariant held = QSqlTableModel::data(index, role);
    if (reading == Reading::Start) {
        const QString start = held.toString();
        // A start is shortened only if it has exactly LongTextStart + 1 characters and ends in the
        // marker; anything else, such as a 120-character note, is already the whole text.
        if (start.size() != LongTextStart + 1 || !start.endsWith(QChar(GoesOn)))
            return held;
        // Display swaps the marker for an ellipsis after the 400 characters, while Edit falls
        // through to read the whole text by key.
        if (role == Qt::DisplayRole)
            return QString(start.chopped(1) + QChar(0x2026));
    }
    const QVariant key = KeyOf(index.row());
    // A row with no key yet has nothing stored to read, so the value the row holds stands.
    if (key.isNull())
        return held;
    const int position = index.column() + 1;
    // A photo is never display text; Edit gets the stored bytes.
    if (PairTable::IsPhoto(position))
        return role == Qt::EditRole ? StoredWhole(key, index.column()) : QVariant();
    if (reading == Reading::Start)
        return StoredWhole(key, index.column());
    return StoredLater(key, index.column());
}

bool PairTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const QSqlRecord fields = record();
    const auto isAt = [&](int position) { return index.column() == PairTable::ColumnIn(fields, position); };
    // Whether the index is a coordinate of PersonA or of PersonB; ColumnIn finds the position in
    // this record.
    const bool ofA = isAt(PairTable::Longitude) || isAt(PairTable::Latitude);
    const bool ofB = isAt(PairTable::LongitudeB) || isAt(PairTable::LatitudeB);
    if (role != Qt::EditRole || !index.isValid() || (!ofA && !ofB))
        return QSqlTableModel::setData(index, value, role);
    // The earlier value is taken through this data(), so it is the one the form saw.
    const QVariant before = data(index, Qt::EditRole);
    if (!QSqlTableModel::setData(index, value, role))
        return false;
    // A value equal in degrees, such as "-5.63" over "-5.630", moves no place, so the zones are
    // kept.
    if (SameDegrees(before, value))
        return true;
    // The time zone of a place typed over another's coordinates is not known.
    // PersonB without a place of their own shares PersonA's, time zone included.
    const int row = index.row();
    // Whether the row holds a non-null value at `position`, read through this data() so that a
    // later-read field counts its stored value. A position missing from the record counts as not
    // stored.
    const auto stored = [&](int position) {
        const int column = PairTable::ColumnIn(fields, position);
        return column >= 0 && !data(this->index(row, column), Qt::EditRole).isNull();
    };
    // A change to PersonA drops ZoneIdA, and also ZoneIdB when PersonB has no place, longitude or
    // latitude of their own; a change to PersonB drops only ZoneIdB.
    QList<int> dropped { ofA ? PairTable::ZoneIdA : PairTable::ZoneIdB };
    if (ofA && !stored(PairTable::PlaceB) && !stored(PairTable::LongitudeB) && !stored(PairTable::LatitudeB))
        dropped << PairTable::ZoneIdB;
    for (const int position : dropped) {
        // A zone that is already empty needs no change.
        if (!stored(position))
            continue;
        const QModelIndex zone = this->index(row, PairTable::ColumnIn(fields, position));
        // The rows hold no value of a field read later, so the base model
        // would take a null given to it for no change: an empty text first.
        QSqlTableModel::setData(zone, QStringLiteral(""), role);
        // Then the null, typed as a string.
        QSqlTableModel::setData(zone, QVariant(QMetaType(QMetaType::QString)), role);
    }
    return true;
}

// Reads every photo and long-text field of the record in one query and caches them in m_lastRead.
// Later calls for the same key, for any of those columns, then run no query.
QVariant PairTableModel::StoredWhole(const QVariant& key, int column) const
{
    if (!m_lastRead || m_lastRead->key != key) {
        // A record whose values cannot be read shows none; as the same value is
        // given when the record is written, nothing is erased.
        ReadRecord read { key, {} };
        const QSqlDriver* driver = database().driver();
        QStringList names;
        QList<int> columns;
        // The positions are converted to columns so the cache is keyed the way data() asks for
        // values.
        for (int position = 1; position <= PairTable::FieldCount; ++position) {
            if (PairTable::IsPhoto(position) || PairTable::IsLongText(position)) {
                columns << PairTable::Column(position);
                names << driver->escapeIdentifier(PairTable::FieldName(position), QSqlDriver::FieldName);
            }
        }
        QSqlQuery query(database());
        query.setForwardOnly(true);
        const QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                      .arg(names.join(QStringLiteral(", ")),
                                           driver->escapeIdentifier(tableName(), QSqlDriver::TableName),
                                           driver->escapeIdentifier(record().fieldName(KeyColumn()),
                                                                    QSqlDriver::FieldName));
        if (query.prepare(statement)) {
            query.addBindValue(key);
            if (query.exec() && query.next())
                for (int k = 0; k < columns.size(); ++k)
                    read.values.insert(columns[k], query.value(k));
        }
        m_lastRead = read;
    }
    // A column that was not read, or a record that could not be read, gives an invalid QVariant.
    return m_lastRead->values.value(column);
}

QVariant PairTableModel::StoredLater(const QVariant& key, int column) const
{
    // The cache is keyed by the key as an integer, holding one entry of later fields per row
    // shown.
    const qint64 id = key.toLongLong();
    auto found = m_readLater.constFind(id);
    if (found == m_readLater.constEnd()) {
        QHash<int, QVariant> values;
        const QSqlDriver* driver = database().driver();
        const QSqlRecord fields = record();
        QStringList names;
        QList<int> columns;
        // Starts at column FieldCount, which is position FieldCount + 1, the first field past the
        // table's own. The key is skipped because ReadingOf gives it Whole.
        for (int c = PairTable::FieldCount; c < fields.count(); ++c) {
            if (ReadingOf(c) == Reading::Later) {
                columns << c;
                names << driver->escapeIdentifier(fields.fieldName(c), QSqlDriver::FieldName);
            }
        }
        if (!names.isEmpty()) {
            QSqlQuery query(database());
            query.setForwardOnly(true);
            const QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                          .arg(names.join(QStringLiteral(", ")),
                                               driver->escapeIdentifier(tableName(), QSqlDriver::TableName),
                                               driver->escapeIdentifier(fields.fieldName(KeyColumn()),
                                                                        QSqlDriver::FieldName));
            if (query.prepare(statement)) {
                query.addBindValue(key);
                if (query.exec() && query.next())
                    for (int k = 0; k < columns.size(); ++k)
                        values.insert(columns[k], query.value(k));
            }
        }
        // The entry is stored even when empty, so a record that could not be read is not queried
        // again until Forget.
        found = m_readLater.insert(id, values);
    }
    return found->value(column);
}

void PairTableModel::Forget()
{
    // Called before every select, row reread, insert, update and delete, so no cached value
    // outlives the rows it was read for.
    m_lastRead.reset();
    m_readLater.clear();
}

namespace {

// Latin capitals as small letters, as the file's own lower() writes them: only
// those of ASCII.
QString AsciiLower(QString text)
{
    // Only A to Z shift by 32, so "Ali" becomes "ali" while "É" is kept as it is.
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return text;
}

// The fields that orderByClause orders as numbers, not as text.
bool IsNumberField(int position)
{
    switch (position) {
    case PairTable::Longitude:
    case PairTable::Latitude:
    case PairTable::SummerTime:
    case PairTable::Zone:
    case PairTable::LongitudeB:
    case PairTable::LatitudeB:
    case PairTable::ZoneB:
    case PairTable::SummerTimeB:
        return true;
    default:
        return false;
    }
}

} // namespace

void PairTableModel::SetFind(const QString& text)
{
    // simplified() trims the text and collapses runs of spaces, so "  Ali   Hasan " becomes "Ali
    // Hasan", which is two words.
    m_find = text.simplified();
    m_findCondition.clear();
    m_findValues.clear();
    if (m_find.isEmpty() || tableName().isEmpty())
        return;
    const QSqlDriver* driver = database().driver();
    const QSqlRecord fields = record();
    // The SQL side of the comparison is the name column passed through FoldedNameSql and lowered,
    // matching the word that FoldArabic and AsciiLower fold in C++.
    const auto folded = [&](int position) {
        return QStringLiteral("lower(%1)").arg(FoldedNameSql(
            driver->escapeIdentifier(fields.fieldName(PairTable::Column(position)), QSqlDriver::FieldName)));
    };
    const QString nameA = folded(PairTable::NameA);
    const QString nameB = folded(PairTable::NameB);
    QStringList words;
    for (const QString& word : m_find.split(u' ', Qt::SkipEmptyParts)) {
        const QString value = AsciiLower(FoldArabic(word));
        // A word that folds to empty text adds no condition.
        if (value.isEmpty())
            continue;
        // Each word adds two placeholders, one for each name. "Ali Hasan" gives (instr(A, ?) > 0
        // OR instr(B, ?) > 0) AND (the same), with the values ali, ali, hasan, hasan in that
        // order.
        words << QStringLiteral("instr(%1, ?) > 0 OR instr(%2, ?) > 0").arg(nameA, nameB);
        m_findValues << value << value;
    }
    if (!words.isEmpty())
        m_findCondition = u'(' + words.join(QStringLiteral(") AND (")) + u')';
}

void PairTableModel::setSort(int column, Qt::SortOrder order)
{
    // Kept so that orderByClause can build its own terms; the base model is still told, so its own
    // state agrees.
    m_sortColumn = column;
    m_sortOrder = order;
    QSqlTableModel::setSort(column, order);
}

QString PairTableModel::orderByClause() const
{
    const QSqlRecord fields = record();
    // -1, or a column beyond the record, leaves the ordering to the base model.
    if (m_sortColumn < 0 || m_sortColumn >= fields.count())
        return QSqlTableModel::orderByClause();
    const QSqlDriver* driver = database().driver();
    const QString direction = m_sortOrder == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString column = driver->escapeIdentifier(fields.fieldName(m_sortColumn), QSqlDriver::FieldName);
    int position = m_sortColumn + 1;
    // A column past FieldCount is matched by name among positions FieldCount + 1 to AllFieldCount;
    // position stays 0 when no name matches.
    if (position > PairTable::FieldCount) {
        position = 0;
        for (int k = PairTable::FieldCount + 1; k <= PairTable::AllFieldCount; ++k)
            if (fields.fieldName(m_sortColumn) == PairTable::FieldName(k))
                position = k;
    }
    QStringList terms;
    if (m_sortColumn == KeyColumn())
        terms << column + direction;
    else if (PairTable::IsBirth(position))
        // "1980-07-26 02:54:00", "-0044-03-15 12:00:00": the year as a number,
        // then the rest of the text from the dash after it.
        terms << QStringLiteral("CAST(%1 AS INTEGER)").arg(column) + direction
              << QStringLiteral("substr(%1, instr(substr(%1, 2), '-') + 1)").arg(column) + direction;
    else if (IsNumberField(position))
        terms << QStringLiteral("CAST(%1 AS REAL)").arg(column) + direction;
    else
        terms << QStringLiteral("lower(%1)").arg(FoldedNameSql(column)) + direction;
    // The key, ascending, breaks ties, so records that compare the same keep the table's order.
    if (const int key = KeyColumn(); key >= 0 && key != m_sortColumn)
        terms << driver->escapeIdentifier(fields.fieldName(key), QSqlDriver::FieldName) + QStringLiteral(" ASC");
    return QStringLiteral("ORDER BY ") + terms.join(QStringLiteral(", "));
}

bool PairTableModel::select()
{
    // The caches go first, so the new rows are never filled from values read before.
    Forget();
    if (m_findCondition.isEmpty() || KeyColumn() < 0)
        return QSqlTableModel::select();
    // With a find, the words' values are handed to SelectFound, to be bound to the placeholders in
    // their order.
    return SelectFound(m_findValues);
}

bool PairTableModel::selectRow(int row)
{
    // A reread row may hold other stored long texts, photos or later fields, so the caches are
    // emptied first.
    Forget();
    return QSqlTableModel::selectRow(row);
}

bool PairTableModel::updateRowInTable(int row, const QSqlRecord& values)
{
    // After a write the stored values may differ from the cached ones, and after a delete a key
    // may be used again.
    Forget();
    return QSqlTableModel::updateRowInTable(row, values);
}

bool PairTableModel::insertRowIntoTable(const QSqlRecord& values)
{
    Forget();
    return QSqlTableModel::insertRowIntoTable(values);
}

bool PairTableModel::deleteRowFromTable(int row)
{
    Forget();
    return QSqlTableModel::deleteRowFromTable(row);
}
