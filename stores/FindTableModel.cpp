/*
 * Clears the model through an empty base-class select, then runs selectStatement() with bound
 * values as its query.
 */
#include "FindTableModel.h"

#include <QSqlError>
#include <QSqlQuery>

bool FindTableModel::SelectFound(const QVariantList& values)
{
    m_readNothing = true;
    const bool cleared = QSqlTableModel::select();
    m_readNothing = false;
    if (!cleared)
        return false;
    QSqlQuery query(database());
    if (query.prepare(selectStatement())) {
        for (const QVariant& value : values)
            query.addBindValue(value);
        query.exec();
    }
    // The find's query replaces the empty one.
    QSqlQueryModel::setQuery(std::move(query));
    return !lastError().isValid();
}
