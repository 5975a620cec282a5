#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class QTableView;

// Fits the shown columns of a grid of pairs to their header and to the first
// rows, each at most `widest` pixels wide (`widestLongText` for the notes and
// the report). Only the first rows are measured: a table of thousands of pairs
// is read only as far as it is shown. PersonB's place (`placeBColumn`, -1 for
// none) takes the width of the birthplace column (`placeColumn`), which holds
// the same kind of text: reaching it in the file for every row measured would
// cost more than the grid's whole first page.
void FitPairColumns(QTableView* grid, int placeColumn, int placeBColumn, int widest, int widestLongText);

// The heading of the column of the field at `position` (1 to 21) in a grid of
// pairs: what the field holds in plain words, not the field's name in the file.
QString PairColumnHeader(int position);
// Gives the columns of `model` (a model of the pair table) their headings.
void SetPairColumnHeaders(QAbstractItemModel* model);

// The open form's grid over the pair table: column 0 is the fixed column (the
// record's number), column k (1 to 14) shows the field at position k, and the
// column after them PersonB's own birthplace. Rows are read as the table model
// reads them, page by page as the grid scrolls; long texts show their start on
// one line. Sorting a column orders the table model's rows as its values read
// (PairTableModel::setSort).
class OpenDataGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int PlaceBColumn = 15;
    static constexpr int ColumnCount = PlaceBColumn + 1;
    static constexpr int LongTextShown = 80;

    // `placeBSourceColumn` is PersonB's place in `source`, -1 for a table without it.
    OpenDataGridModel(QAbstractItemModel* source, int placeBSourceColumn, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The table model's index of grid cell (row, column); invalid for the fixed column.
    QModelIndex SourceIndex(int row, int column) const;

private:
    QPointer<QAbstractItemModel> m_source;
    int m_placeBSourceColumn;
};
