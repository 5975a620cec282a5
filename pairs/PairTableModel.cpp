#include "PairTableModel.h"

#include "PairTable.h"

#include <QSqlDriver>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

bool IsPhotoColumn(int column) { return PairTable::IsPhoto(column + 1); }

} // namespace

PairTableModel::PairTableModel(QObject* parent, const QSqlDatabase& database)
    : QSqlTableModel(parent, database)
{
}

QSqlTableModel* PairTableModel::Make(QObject* parent, const QSqlDatabase& database)
{
    return new PairTableModel(parent, database);
}

int PairTableModel::KeyColumn() const
{
    const QSqlIndex key = primaryKey();
    return key.count() == 1 ? record().indexOf(key.fieldName(0)) : -1;
}

QString PairTableModel::selectStatement() const
{
    if (tableName().isEmpty() || KeyColumn() < 0)
        return QSqlTableModel::selectStatement();
    const QSqlDriver* driver = database().driver();
    const QSqlRecord fields = record();
    QStringList columns;
    for (int column = 0; column < fields.count(); ++column) {
        const QString name = driver->escapeIdentifier(fields.fieldName(column), QSqlDriver::FieldName);
        columns << (IsPhotoColumn(column) ? QStringLiteral("NULL AS ") + name : name);
    }
    QString statement = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + driver->escapeIdentifier(tableName(), QSqlDriver::TableName);
    if (!filter().isEmpty())
        statement += QStringLiteral(" WHERE (") + filter() + u')';
    const QString order = orderByClause();
    if (!order.isEmpty())
        statement += u' ' + order;
    return statement;
}

QVariant PairTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !IsPhotoColumn(index.column()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QSqlTableModel::data(index, role);
    const int keyColumn = KeyColumn();
    // A photo given since the record was read, and any field of a record not
    // yet stored, is held by the model itself.
    if (keyColumn < 0 || isDirty(index))
        return QSqlTableModel::data(index, role);
    const QVariant key = QSqlTableModel::data(this->index(index.row(), keyColumn), Qt::EditRole);
    if (key.isNull())
        return QSqlTableModel::data(index, role);
    return StoredPhoto(key, index.column() == PairTable::Column(PairTable::PhotoA) ? 0 : 1);
}

QVariant PairTableModel::StoredPhoto(const QVariant& key, int person) const
{
    if (!m_lastRead || m_lastRead->key != key) {
        // A record whose photos cannot be read shows none; as the same value is
        // given when the record is written, nothing is erased.
        ReadPhotos read { key, {} };
        const QSqlDriver* driver = database().driver();
        QSqlQuery query(database());
        query.setForwardOnly(true);
        const QString statement = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                      .arg(driver->escapeIdentifier(PairTable::FieldName(PairTable::PhotoA),
                                                                    QSqlDriver::FieldName),
                                           driver->escapeIdentifier(PairTable::FieldName(PairTable::PhotoB),
                                                                    QSqlDriver::FieldName),
                                           driver->escapeIdentifier(tableName(), QSqlDriver::TableName),
                                           driver->escapeIdentifier(record().fieldName(KeyColumn()),
                                                                    QSqlDriver::FieldName));
        if (query.prepare(statement)) {
            query.addBindValue(key);
            if (query.exec() && query.next())
                read.photos = { query.value(0), query.value(1) };
        }
        m_lastRead = read;
    }
    return m_lastRead->photos[person];
}

bool PairTableModel::select()
{
    ForgetReadPhotos();
    return QSqlTableModel::select();
}

bool PairTableModel::selectRow(int row)
{
    ForgetReadPhotos();
    return QSqlTableModel::selectRow(row);
}

bool PairTableModel::updateRowInTable(int row, const QSqlRecord& values)
{
    ForgetReadPhotos();
    return QSqlTableModel::updateRowInTable(row, values);
}

bool PairTableModel::deleteRowFromTable(int row)
{
    ForgetReadPhotos();
    return QSqlTableModel::deleteRowFromTable(row);
}
