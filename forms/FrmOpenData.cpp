#include "FrmOpenData.h"

#include "PairFieldDelegate.h"
#include "PairGrid.h"
#include "pairs/PairTable.h"
#include "pairs/PairTableModel.h"
#include "PhotoBox.h"

#include "common/SymbolGlyphs.h"
#include "pairs/RecentPairs.h"
#include "stores/TableStore.h"
#include "widgets/ControlNames.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextOption>
#include <QPushButton>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>


namespace {

constexpr int WidestColumn = 240;
constexpr int WidestLongTextColumn = 170;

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

} // namespace

FrmOpenData::FrmOpenData(QWidget* parent, const QString& tablePath, ApplyPair apply)
    : QDialog(parent)
    , m_apply(std::move(apply))
    , m_tablePath(tablePath)
{
    setObjectName(QStringLiteral("FrmOpenData"));
    setWindowTitle(QStringLiteral("   فتح البيانات المحفوظة"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(ArabicFont(10));

    m_store = new TableStore(QStringLiteral("FrmOpenData.Data1"), this);
    m_store->setObjectName(QStringLiteral("Data1"));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(26);
    m_grid->setMinimumSize(640, 260);
    m_grid->setItemDelegate(new PairFieldDelegate(m_grid, 1));
    m_grid->horizontalHeader()->setToolTip(QStringLiteral("انقر عنوان عمود لترتيب الهيئات به، ومرة ثانية لعكس الترتيب"));

    auto* findCaption = new QLabel(QStringLiteral("بحث بالاسم:"), this);
    findCaption->setObjectName(QStringLiteral("LabFind"));
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("TxtFind"));
    m_find->setPlaceholderText(QStringLiteral("اسم الطالب أو المطلوب، أو جزء منه"));
    m_find->setToolTip(QStringLiteral("تُعرض الهيئات التي في اسميها كل كلمة تكتبها، مهما كُتبت الهمزات و التاء المربوطة و الحركات"));
    m_find->setClearButtonEnabled(true);
    m_find->setMaxLength(PairTable::ShortTextLength * 2);
    findCaption->setBuddy(m_find);
    // The arrows and page keys move in the grid while the focus stays in the box.
    m_find->installEventFilter(this);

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

    auto* finding = new QHBoxLayout;
    finding->setSpacing(8);
    finding->addWidget(findCaption);
    finding->addWidget(m_find, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(finding);
    layout->addWidget(m_grid, 1);
    layout->addLayout(chosen);

    // The grid lists the pairs without their photos; the chosen pair's are read when it is chosen.
    m_store->File().SetRequiredFields(PairTable::AllFieldNames());
    m_store->File().SetLazyReading(true);
    // A missing or unreadable table file leaves the grid empty; the user is told why.
    const StoreError opened = m_store->Open(tablePath, PairTable::TableName(), &PairTableModel::Make);
    if (opened.Failed())
        ShowMessage(this, opened.Summary(), DefaultMessageTitle(), MessageIcon::None, opened.Technical());
    QSqlTableModel* model = m_store->Model();
    m_rows = new OpenDataGridModel(model, model ? PairTable::ColumnIn(model->record(), PairTable::PlaceB) : -1, this);
    ShowGrid();
    m_ok->setEnabled(m_rows->rowCount() > 0);
    // Ordered or found again, the rows keep the pair selected when they still hold it.
    // Reading them again goes through every pair of a large table: the pointer says so meanwhile.
    connect(m_rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keptKey = SelectedKey();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });
    connect(m_rows, &QAbstractItemModel::modelReset, this, [this] {
        QApplication::restoreOverrideCursor();
        SelectAgain();
    });
    // The pairs are looked for once the typing pauses, not at every letter.
    m_findPause = new QTimer(this);
    m_findPause->setSingleShot(true);
    m_findPause->setInterval(FindPauseMilliseconds);
    connect(m_findPause, &QTimer::timeout, this, [this] { FindPairs(m_find->text()); });
    connect(m_find, &QLineEdit::textChanged, m_findPause, qOverload<>(&QTimer::start));

    connect(m_grid, &QTableView::clicked, this, &FrmOpenData::ShowChosenName);
    connect(m_grid, &QTableView::doubleClicked, this, &FrmOpenData::Apply);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                ShowSelectedPhotos();
                // Moving with the keys names the pair as a click does.
                if (current.row() != previous.row() && previous.isValid())
                    ShowChosenName();
            });
    ShowSelectedPhotos();

    resize(1000, 480);
}

void FrmOpenData::ShowGrid()
{
    m_grid->setModel(m_rows);
    // The fixed first column is the row header; the photo columns stay empty and hidden.
    m_grid->setColumnHidden(0, true);
    m_grid->setColumnHidden(PairTable::PhotoA, true);
    m_grid->setColumnHidden(PairTable::PhotoB, true);
    // No order at first: the pairs as the table holds them. A third click on a
    // header goes back to that order.
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    m_grid->setSortingEnabled(m_store->IsOpen());
    if (m_rows->rowCount() > 0)
        m_grid->setCurrentIndex(m_rows->index(0, 1));
}

bool FrmOpenData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_find && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(m_grid, event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmOpenData::FindPairs(const QString& text)
{
    auto* model = qobject_cast<PairTableModel*>(m_store->Model());
    if (!model)
        return;
    model->SetFind(text);
    if (!model->select())
        ShowMessage(this, StoreError { StoreError::Kind::Other, model->lastError().text() }.Text());
}

QVariant FrmOpenData::SelectedKey() const
{
    const int row = SelectedRow();
    const QSqlTableModel* model = m_store->Model();
    if (row < 0 || !model || model->primaryKey().count() != 1)
        return {};
    const int column = model->record().indexOf(model->primaryKey().fieldName(0));
    return column < 0 ? QVariant() : model->index(row, column).data(Qt::EditRole);
}

void FrmOpenData::SelectAgain()
{
    const QSqlTableModel* model = m_store->Model();
    int row = m_rows->rowCount() > 0 ? 0 : -1;
    if (model && !m_keptKey.isNull() && model->primaryKey().count() == 1) {
        // Among the rows read: the pair is not looked for further down.
        const int column = model->record().indexOf(model->primaryKey().fieldName(0));
        for (int r = 0; column >= 0 && r < model->rowCount(); ++r)
            if (model->index(r, column).data(Qt::EditRole) == m_keptKey) {
                row = r;
                break;
            }
    }
    m_keptKey.clear();
    if (row >= 0) {
        m_grid->setCurrentIndex(m_rows->index(row, PairTable::NameA));
        m_grid->scrollTo(m_grid->currentIndex());
    }
    m_ok->setEnabled(row >= 0);
    ShowSelectedPhotos();
    // A pair once named under the grid: the name follows the pair now chosen.
    if (m_title->text() != QStringLiteral("..."))
        ShowChosenName();
}

void FrmOpenData::showEvent(QShowEvent* event)
{
    // Fitted once shown, in the font and style the grid is shown with.
    if (!m_fitted)
        FitPairColumns(m_grid, PairTable::Place, OpenDataGridModel::PlaceBColumn, WidestColumn, WidestLongTextColumn);
    m_fitted = true;
    QDialog::showEvent(event);
}

int FrmOpenData::SelectedRow() const
{
    const int row = m_grid->currentIndex().row();
    return row >= 0 && row < m_rows->rowCount() ? row : -1;
}

QString FrmOpenData::Cell(int k) const
{
    const int row = SelectedRow();
    if (row < 0 || k < 0 || k >= OpenDataGridModel::ColumnCount)
        return {};
    // A long text is read whole for the chosen pair only.
    if (k > 0 && k <= PairTable::FieldCount && PairTable::IsLongText(k))
        return m_rows->index(row, k).data(Qt::EditRole).toString();
    return m_rows->index(row, k).data(Qt::DisplayRole).toString();
}

void FrmOpenData::ShowChosenName()
{
    const QString name = Cell(PairTable::NameA);
    m_title->setText(name.isEmpty() ? QStringLiteral("غير متوفّر") : name);
}

void FrmOpenData::ShowSelectedPhotos()
{
    // Grid row r is the store's record r.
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
    const QSqlTableModel* model = m_store->Model();
    if (row < 0 || !model)
        return stored;
    // The whole record: the long texts and the birthplace fields are read by
    // the pair's key, the photos are those its boxes hold.
    const QSqlRecord fields = model->record();
    for (int k = 1; k <= PairTable::AllFieldCount; ++k) {
        if (PairTable::IsPhoto(k))
            FieldAt(stored, k) = m_photos[k == PairTable::PhotoA ? 0 : 1]->Photo();
        else if (const int column = PairTable::ColumnIn(fields, k); column >= 0)
            FieldAt(stored, k) = model->index(row, column).data(Qt::EditRole);
    }
    return stored;
}

void FrmOpenData::Apply()
{
    // Enter pressed before the typing paused applies the first pair of what was typed.
    if (m_findPause->isActive()) {
        m_findPause->stop();
        FindPairs(m_find->text());
    }
    if (SelectedRow() < 0)
        return;
    const PairValues stored = SelectedPair();
    RecentPairs::Remember(RecentPairs::Of(m_tablePath, SelectedKey(), stored));
    m_apply(stored);
    accept();
}
