#include "FrmOpenData.h"

#include "PairFieldDelegate.h"
#include "PairTable.h"
#include "PairTableModel.h"
#include "PhotoBox.h"

#include "common/SymbolGlyphs.h"
#include "stores/TableStore.h"
#include "widgets/ControlNames.h"
#include "widgets/MessageBoxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTextOption>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableWidget>
#include <QVBoxLayout>


namespace {

// Grid column 0 is the fixed column; the fourteen fields follow at their
// positions, and PersonB's own birthplace after them.
constexpr int PlaceBColumn = PairTable::FieldCount + 1;
constexpr int GridColumns = PlaceBColumn + 1;
// Each cell keeps the stored value beside the text it shows.
constexpr int StoredValueRole = Qt::UserRole;
constexpr int WidestColumn = 240;
constexpr int WidestLongTextColumn = 170;
constexpr int LongTextShown = 80;

// The caption is written with its colon first, for the colon to stand at the
// end of the words, next to the name: it is laid out left to right.
class ColonLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        QTextOption option(Qt::AlignRight | Qt::AlignVCenter);
        option.setTextDirection(Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(QRectF(contentsRect()), text(), option);
    }
};

QString OneLine(const QString& text)
{
    // The start of a long report gives the same first words as the whole, at a
    // fraction of the work; the whole is simplified only when the start is not enough.
    QString line = QStringView(text).left(4 * LongTextShown).toString().simplified();
    if (line.size() <= LongTextShown)
        line = text.simplified();
    return line.size() > LongTextShown ? line.left(LongTextShown) + QChar(0x2026) : line;
}

} // namespace

FrmOpenData::FrmOpenData(QWidget* parent, const QString& tablePath, ApplyPair apply)
    : QDialog(parent)
    , m_apply(std::move(apply))
{
    setObjectName(QStringLiteral("FrmOpenData"));
    setWindowTitle(QStringLiteral("   فتح البيانات المحفوظة"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(ArabicFont(10));

    m_store = new TableStore(QStringLiteral("FrmOpenData.Data1"), this);
    m_store->setObjectName(QStringLiteral("Data1"));

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(26);
    m_grid->setMinimumSize(640, 260);
    m_grid->setItemDelegate(new PairFieldDelegate(m_grid, 1));

    auto* caption = new ColonLabel(QStringLiteral(":  الشخص المعتمد هو"), this);
    caption->setObjectName(QStringLiteral("Lab"));
    m_title = new QLabel(QStringLiteral("..."), this);
    m_title->setObjectName(QStringLiteral("LabTitle"));
    m_title->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    m_title->setStyleSheet(QStringLiteral("color: #d9b86a; font-weight: bold;"));
    m_title->setMinimumWidth(200);

    m_ok = new QPushButton(QStringLiteral("تطبيق البيانات"), this);
    m_ok->setObjectName(QStringLiteral("CmdOK"));
    m_ok->setDefault(true);
    m_ok->setMinimumWidth(140);
    connect(m_ok, &QPushButton::clicked, this, &FrmOpenData::Apply);

    // The photos of the chosen pair, kept for the pair editor; not shown.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("Pic"));
    holder->hide();
    for (int k = 0; k < 2; ++k) {
        m_photos[k] = new PhotoBox(holder);
        m_photos[k]->setObjectName(Indexed("ImgPersn", k));
    }

    auto* chosen = new QHBoxLayout;
    chosen->setSpacing(8);
    chosen->addWidget(caption);
    chosen->addWidget(m_title, 1);
    chosen->addWidget(m_ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addWidget(m_grid, 1);
    layout->addLayout(chosen);

    m_grid->setColumnCount(GridColumns);
    QStringList headers { QString() };
    for (int k = 1; k <= PairTable::FieldCount; ++k)
        headers << PairTable::FieldName(k);
    headers << PairTable::FieldName(PairTable::PlaceB);
    m_grid->setHorizontalHeaderLabels(headers);
    // The grid lists the pairs without their photos; the chosen pair's are read when it is chosen.
    m_store->SetRequiredFields(PairTable::AllFieldNames());
    // A missing or unreadable table file leaves the grid empty; the user is told why.
    if (const StoreError opened = m_store->Open(tablePath, PairTable::TableName(), &PairTableModel::Make); opened.Failed())
        ShowMessage(this, opened.Text());
    else
        FillGrid();
    m_ok->setEnabled(m_grid->rowCount() > 0);

    connect(m_grid, &QTableWidget::cellClicked, this, &FrmOpenData::ShowChosenName);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &FrmOpenData::Apply);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow) {
        ShowSelectedPhotos();
        // Moving with the keys names the pair as a click does.
        if (row != previousRow && previousRow >= 0)
            ShowChosenName();
    });
    ShowSelectedPhotos();

    resize(1000, 480);
}

void FrmOpenData::FillGrid()
{
    QSqlTableModel* model = m_store->Model();
    const int rows = m_store->Count();
    m_grid->setRowCount(rows);
    const int placeBColumn = PairTable::ColumnIn(model->record(), PairTable::PlaceB);

    for (int row = 0; row < rows; ++row) {
        auto* fixed = new QTableWidgetItem(QString::number(row + 1));
        m_grid->setItem(row, 0, fixed);
        for (int k = 1; k <= PairTable::FieldCount; ++k) {
            if (PairTable::IsPhoto(k)) {
                m_grid->setItem(row, k, new QTableWidgetItem);
                continue;
            }
            const QVariant value = model->data(model->index(row, PairTable::Column(k)), Qt::EditRole);
            const QString text = PairCellText(k, value);
            auto* item = new QTableWidgetItem(PairTable::IsLongText(k) ? OneLine(text) : text);
            item->setData(StoredValueRole, value);
            if (PairTable::IsLongText(k) && !text.isEmpty())
                item->setToolTip(text.left(600));
            if (k >= PairTable::Longitude && k <= PairTable::Zone)
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_grid->setItem(row, k, item);
        }
        m_grid->setItem(row, PlaceBColumn, new QTableWidgetItem(
            placeBColumn < 0 ? QString() : model->data(model->index(row, placeBColumn), Qt::EditRole).toString()));
    }

    // The fixed first column is the row header; the photo columns stay empty and hidden.
    m_grid->setColumnHidden(0, true);
    m_grid->setColumnHidden(PairTable::PhotoA, true);
    m_grid->setColumnHidden(PairTable::PhotoB, true);
    m_grid->resizeColumnsToContents();
    for (int k = 1; k <= PlaceBColumn; ++k)
        m_grid->setColumnWidth(
            k, std::min(m_grid->columnWidth(k), PairTable::IsLongText(k) ? WidestLongTextColumn : WidestColumn));
    if (rows > 0)
        m_grid->setCurrentCell(0, 1);
}

int FrmOpenData::SelectedRow() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_grid->rowCount() ? row : -1;
}

QString FrmOpenData::Cell(int k) const
{
    const int row = SelectedRow();
    const QTableWidgetItem* item = row >= 0 ? m_grid->item(row, k) : nullptr;
    if (!item)
        return {};
    if (PairTable::IsLongText(k))
        return item->data(StoredValueRole).toString();
    return item->text();
}

void FrmOpenData::ShowChosenName()
{
    const QString name = Cell(PairTable::NameA);
    m_title->setText(name.isEmpty() ? QStringLiteral("غير متوفّر") : name);
}

void FrmOpenData::ShowSelectedPhotos()
{
    // Grid row r is the store's record r: the grid was filled in the store's order.
    const int row = SelectedRow();
    const QSqlTableModel* model = m_store->Model();
    for (int k = 0; k < 2; ++k) {
        QVariant photo;
        if (row >= 0 && model)
            photo = model->index(row, PairTable::Column(PairTable::PhotoA + k)).data(Qt::EditRole);
        m_photos[k]->SetPhoto(photo.toByteArray());
    }
}

PairValues FrmOpenData::SelectedPair() const
{
    PairValues stored;
    const int row = SelectedRow();
    if (row < 0)
        return stored;
    for (int k = 1; k <= PairTable::FieldCount; ++k) {
        if (PairTable::IsPhoto(k)) {
            FieldAt(stored, k) = m_photos[k == PairTable::PhotoA ? 0 : 1]->Photo();
        } else if (const QTableWidgetItem* item = m_grid->item(row, k)) {
            FieldAt(stored, k) = item->data(StoredValueRole);
        }
    }
    // PersonB's own place and both time zones, where the table has them; grid
    // row r is the store's record r.
    const QSqlTableModel* model = m_store->Model();
    const QSqlRecord fields = model->record();
    for (int k = PairTable::FieldCount + 1; k <= PairTable::AllFieldCount; ++k)
        if (const int column = PairTable::ColumnIn(fields, k); column >= 0)
            FieldAt(stored, k) = model->index(row, column).data(Qt::EditRole);
    return stored;
}

void FrmOpenData::Apply()
{
    if (SelectedRow() < 0)
        return;
    m_apply(SelectedPair());
    accept();
}
