#pragma once

#include <QSqlTableModel>
#include <QVariantList>

// A table model whose rows a find narrows, the typed text reaching the file
// only as bound values. QSqlTableModel reads its rows without bound values, so
// a find's reading goes in two steps (SelectFound): the base class first reads
// a statement that finds nothing, which clears the pending edits and the rows
// as every reading does; the find's own statement then runs with its values,
// and its rows take their place. A derived model's selectStatement() gives the
// statement that finds nothing while ReadsNothing() holds.
class FindTableModel : public QSqlTableModel {
    Q_OBJECT

public:
    using QSqlTableModel::QSqlTableModel;

protected:
    // Reads the rows of selectStatement() with `values` bound to its
    // placeholders in their order. False when the reading failed; a statement
    // that failed leaves its error to the model (lastError()).
    bool SelectFound(const QVariantList& values);

    // Whether the base class is reading the statement that finds nothing.
    bool ReadsNothing() const { return m_readNothing; }

private:
    bool m_readNothing = false;
};
