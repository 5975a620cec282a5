#pragma once

#include <QStyledItemDelegate>

// Carries the pair table's fields between the model and the editor's controls
// and shows them in the grids: birth moments as the locale's date-and-time
// text, photos as their bytes. A text that is empty and a field that is null
// count as the same value, so looking at a record never rewrites it.
class PairFieldDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // `firstFieldColumn` is the column of position 1: 0 in a model of the
    // table, 1 in a grid whose column 0 is a fixed column.
    explicit PairFieldDelegate(QObject* parent = nullptr, int firstFieldColumn = 0);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // A birth box whose text is not a moment leaves the stored value as it is.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int PositionOf(const QModelIndex& index) const { return index.column() - m_firstFieldColumn + 1; }

    int m_firstFieldColumn;
};

// The text a grid cell shows for a stored value at `position`.
QString PairCellText(int position, const QVariant& value);
