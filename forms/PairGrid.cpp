/*
 * Builds the headers and column widths of the pair-table grids and a read-only model that shows a
 * source table model's rows. Its column 0 is a row number and columns 1 onward match field
 * positions one to one. The second person's place comes last, in PlaceBColumn. Reset, row, layout
 * and data signals of the source are forwarded so views follow it, and fetching and sorting are
 * passed on to it. FitPairColumns sizes the columns from headers and the first rows, within caps
 * the caller gives.
 */
#include "PairGrid.h"

#include "PairFieldDelegate.h"
#include "pairs/PairTable.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>

#include <array>

#include <algorithm>

namespace {

// Enough rows to fill the first page of either grid.
constexpr int MeasuredRows = 24;
// Room for the grid line and the style's own margin, which a cell's size does not count.
constexpr int CellMargin = 12;

// The start of a long text on one line: blanks and line breaks folded.
QString OneLine(const QString& start, int shown)
{
    // simplified turns runs of blanks and line breaks into one space and trims the ends.
    QString line = start.simplified();
    // Example: with shown = 3, "a\nbcdef" becomes "a bcdef", then "a b…".
    if (line.size() > shown)
        line = line.left(shown) + QChar(0x2026);
    return line;
}

// Position 1 is at index 0, and PairColumnHeader checks the range before indexing.
const std::array<const char16_t*, PairTable::AllFieldCount> Headers {
    u"اسم الطالب",
    u"اسم المطلوب",
    u"مكان ميلاد الطالب",
    u"ملاحظات عن الطالب",
    u"ملاحظات عن المطلوب",
    u"تحليل الهيئة",
    u"ميلاد الطالب",
    u"ميلاد المطلوب",
    u"خط الطول",
    u"خط العرض",
    u"التوقيت الصيفي",
    u"النطاق الزمني",
    u"صورة الطالب",
    u"صورة المطلوب",
    u"مكان ميلاد المطلوب",
    u"خط طول المطلوب",
    u"خط عرض المطلوب",
    u"النطاق الزمني للمطلوب",
    u"التوقيت الصيفي للمطلوب",
    u"المنطقة الزمنية للطالب",
    u"المنطقة الزمنية للمطلوب",
    u"تقويم الطالب",
    u"تقويم المطلوب",
    u"الميلاد الهجري للطالب",
    u"الميلاد الهجري للمطلوب",
};

} // namespace

QString PairColumnHeader(int position)
{
    // Position 0 or any position past the table gives an empty header.
    if (position < 1 || position > PairTable::AllFieldCount)
        return {};
    return QString::fromUtf16(Headers[position - 1]);
}

void SetPairColumnHeaders(QAbstractItemModel* model)
{
    // Only a QSqlTableModel has the record used to find columns; any other model keeps its
    // headers.
    auto* table = qobject_cast<QSqlTableModel*>(model);
    if (!table)
        return;
    const QSqlRecord fields = table->record();
    for (int position = 1; position <= PairTable::AllFieldCount; ++position)
        if (const int column = PairTable::ColumnIn(fields, position); column >= 0)
            table->setHeaderData(column, Qt::Horizontal, PairColumnHeader(position));
}

void FitPairColumns(QTableView* grid, int placeColumn, int placeBColumn, int widest, int widestLongText)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    // Measured in the font the grid is shown in, which its style may set.
    grid->ensurePolished();
    // At most 24 rows are measured, so a long table costs no more.
    const int rows = std::min(model->rowCount(), MeasuredRows);
    QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column) {
        // The second place column is sized after the loop, from the first place column.
        if (grid->isColumnHidden(column) || column == placeBColumn)
            continue;
        // Each column starts from its header's width, then takes its widest measured cell.
        int width = header->sectionSizeHint(column);
        for (int row = 0; row < rows; ++row)
            width = std::max(width, grid->sizeHintForIndex(model->index(row, column)).width() + CellMargin);
        const bool longText = model->headerData(column, Qt::Horizontal, Qt::UserRole).toBool();
        // The cap applies last. Example: widest 200 and a measured 260 give 200, even below the
        // header's width.
        grid->setColumnWidth(column, std::min(width, longText ? widestLongText : widest));
    }
    if (placeBColumn >= 0 && !grid->isColumnHidden(placeBColumn))
        grid->setColumnWidth(placeBColumn, std::max(grid->columnWidth(placeColumn), header->sectionSizeHint(placeBColumn)));
}

OpenDataGridModel::OpenDataGridModel(QAbstractItemModel* source, int placeBSourceColumn, QObject* parent)
    : QAbstractTableModel(parent)
    , m_source(source)
    , m_placeBSourceColumn(placeBSourceColumn)
{
    if (!source)
        return;
    // The rows are the table model's: read, re-read, added and removed with it.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { emit layoutAboutToBeChanged(); });
    connect(source, &QAbstractItemModel::layoutChanged, this, [this] { emit layoutChanged(); });
    // A change anywhere in the source rows repaints those whole grid rows, since source columns do
    // not sit where the grid's do. Example: rows 3 to 5 give (3,0) to (5,ColumnCount-1).
    connect(source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
        emit dataChanged(index(first.row(), 0), index(last.row(), ColumnCount - 1));
    });
}

int OpenDataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_source ? 0 : m_source->rowCount();
}

int OpenDataGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QModelIndex OpenDataGridModel::SourceIndex(int row, int column) const
{
    if (!m_source || column <= 0 || column >= ColumnCount)
        return {};
    if (column == PlaceBColumn)
        return m_placeBSourceColumn < 0 ? QModelIndex() : m_source->index(row, m_placeBSourceColumn);
    return m_source->index(row, PairTable::Column(column));
}

QVariant OpenDataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    // Columns equal positions here, so the coordinate-to-zone fields align left even when they are
    // empty.
    const bool numbers = column >= PairTable::Longitude && column <= PairTable::Zone;
    if (role == Qt::TextAlignmentRole)
        return numbers ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant();
    if (column == 0)
        return role == Qt::DisplayRole ? QVariant(QString::number(index.row() + 1)) : QVariant();
    const QModelIndex source = SourceIndex(index.row(), column);
    // Photo cells give nothing in any role, so their bytes are never read.
    if (!source.isValid() || (column < PlaceBColumn && PairTable::IsPhoto(column)))
        return {};
    const bool longText = column < PlaceBColumn && PairTable::IsLongText(column);
    switch (role) {
    case Qt::DisplayRole:
        if (longText)
            return OneLine(source.data(Qt::DisplayRole).toString(), LongTextShown);
        if (column == PlaceBColumn)
            return source.data(Qt::EditRole).toString();
        return PairCellText(column, source.data(Qt::EditRole));
    case Qt::EditRole:
        return source.data(Qt::EditRole);
    case Qt::ToolTipRole:
        // The start of a long text, as the rows hold it.
        return longText ? source.data(Qt::DisplayRole) : QVariant();
    default:
        return {};
    }
}

QVariant OpenDataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // FitPairColumns reads this flag to apply the long-text cap.
    if (role == Qt::UserRole)
        return section > 0 && section < PlaceBColumn && PairTable::IsLongText(section);
    if (role != Qt::DisplayRole)
        return {};
    if (section == PlaceBColumn)
        return PairColumnHeader(PairTable::PlaceB);
    return section > 0 && section < PlaceBColumn ? PairColumnHeader(section) : QString();
}

Qt::ItemFlags OpenDataGridModel::flags(const QModelIndex& index) const
{
    // The model has no editable flag, so the grid can select cells but never edit them.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool OpenDataGridModel::canFetchMore(const QModelIndex& parent) const
{
    // Views load the source's rows in batches as they scroll.
    return !parent.isValid() && m_source && m_source->canFetchMore({});
}

void OpenDataGridModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && m_source)
        m_source->fetchMore({});
}

void OpenDataGridModel::sort(int column, Qt::SortOrder order)
{
    if (!m_source)
        return;
    // The fixed column and the photos keep the table's order.
    int source = -1;
    // The grid column is turned into its source column. Column 0, photos and out-of-range columns
    // pass -1.
    if (column == PlaceBColumn)
        source = m_placeBSourceColumn;
    else if (column > 0 && column < PlaceBColumn && !PairTable::IsPhoto(column))
        source = PairTable::Column(column);
    // The grid refreshes through the source's own reset or layout signals, forwarded in the
    // constructor.
    m_source->sort(source, order);
}
