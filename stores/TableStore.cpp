#include "TableStore.h"

#include <QDataWidgetMapper>
#include <QItemSelectionModel>
#include <QSqlTableModel>
#include <QTableView>

TableStore::TableStore(const QString& connectionName, QObject* parent)
    : QObject(parent)
    , m_file(new TableFile(connectionName, this))
{
}

TableStore::~TableStore()
{
    // A store goes with its form, after the form's own part is gone: the last
    // write neither signals nor calls back into it (without its question, a
    // record deleted meanwhile by another copy is stored as a new one).
    blockSignals(true);
    m_validate = {};
    m_file->SetRecordGoneHandler({});
    Close();
    // The grid lets go of the model and its selection before they go.
    if (m_grid)
        m_grid->setModel(nullptr);
    delete m_mapper;
    delete m_selection;
    m_mapper = nullptr;
    m_selection = nullptr;
}

StoreError TableStore::Open(const QString& path, const QString& table, const ModelFactory& makeModel)
{
    if (const StoreError opened = m_file->Open(path, table, makeModel); opened.Failed())
        return opened;
    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setModel(Model());
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_selection = new QItemSelectionModel(Model(), this);
    connect(m_mapper, &QDataWidgetMapper::currentIndexChanged, this, [this](int row) {
        SelectInGrid(row);
        emit repositioned(row);
    });
    return {};
}

void TableStore::ShowIn(QTableView* grid, std::function<void(const StoreError&)> report)
{
    if (!IsOpen())
        return;
    m_grid = grid;
    grid->setModel(Model());
    grid->setSelectionModel(m_selection);
    // A row chosen in the grid moves the store; the store's own moves select
    // the row they reach, which is then the current record already. The move
    // waits until the grid has handled the click or key that chose the row:
    // writing the record left behind re-reads the table, which must not happen
    // under the grid's feet. A row that is no longer the chosen one by then (the
    // store moved meanwhile) is not moved to.
    connect(m_selection, &QItemSelectionModel::currentRowChanged, grid, [this, report](const QModelIndex& current) {
        const int row = current.row();
        if (!current.isValid() || row == Position())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, row, report] {
                if (m_selection->currentIndex().row() != row)
                    return;
                if (const StoreError failure = MoveTo(row); failure.Failed() && report)
                    report(failure);
                // A move the form refused leaves the grid on the record still current.
                SelectInGrid(Position());
            },
            Qt::QueuedConnection);
    });
    SelectInGrid(Position());
}

void TableStore::SelectInGrid(int row)
{
    if (!m_grid || row < 0 || row >= Model()->rowCount())
        return;
    if (m_selection->currentIndex().row() == row && m_selection->isRowSelected(row))
        return;
    // Selected through the selection model at a column the grid shows: the
    // view's own row selection looks for a column at the viewport's far edge,
    // which misses in a right-to-left grid.
    int column = 0;
    while (column < Model()->columnCount() && m_grid->isColumnHidden(column))
        ++column;
    const QModelIndex index = Model()->index(row, column);
    m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
}

QString TableStore::NavigationCaption() const
{
    const int row = Position();
    return QStringLiteral("Enregistrement: ") + QString::number(row >= 0 && !m_file->IsNewRow(row) ? row + 1 : 0);
}


int TableStore::WritePendingBefore(int target, StoreError& error)
{
    const int row = Position();
    bool rowLeft = false;
    error = WritePending(&rowLeft);
    // Written, a new record goes to the end of the table; left empty, it is
    // dropped; deleted by another copy, it is gone: the rows after it move up by one.
    return rowLeft && row >= 0 && row < target ? target - 1 : target;
}

int TableStore::Position() const { return m_mapper ? m_mapper->currentIndex() : -1; }

void TableStore::SetCurrent(int row)
{
    if (!m_mapper)
        return;
    if (row >= 0 && m_file->Reaches(row))
        m_mapper->setCurrentIndex(row);
}

StoreError TableStore::Previous()
{
    const int row = Position();
    if (!m_mapper || row <= 0 || !Validated())
        return {};
    StoreError error;
    SetCurrent(WritePendingBefore(row - 1, error));
    return error;
}

StoreError TableStore::Next()
{
    const int row = Position();
    if (!m_mapper || !m_file->Reaches(row + 1) || !Validated())
        return {};
    StoreError error;
    SetCurrent(WritePendingBefore(row + 1, error));
    return error;
}

StoreError TableStore::MoveTo(int row)
{
    if (!m_mapper || row == Position() || !Validated())
        return {};
    StoreError error;
    SetCurrent(WritePendingBefore(row, error));
    return error;
}

StoreError TableStore::Add()
{
    if (!IsOpen() || !Validated())
        return {};
    const StoreError written = WritePending();
    const int row = m_file->NewRecordRow();
    if (const StoreError inserted = m_file->Insert(row); inserted.Failed())
        return written.Failed() ? written : inserted;
    m_mapper->setCurrentIndex(row);
    return written;
}

StoreError TableStore::Update()
{
    if (!IsOpen() || !Validated())
        return {};
    const int row = Position();
    bool rowLeft = false;
    const StoreError written = WritePending(&rowLeft);
    // The record written last becomes the current one: a new record is written at the end.
    const int count = Count();
    SetCurrent(rowLeft ? count - 1 : std::min(row, count - 1));
    return written;
}

StoreError TableStore::Delete()
{
    // The last record of the table stays, also when the model lists only some.
    if (!IsOpen() || m_file->StoredCount() == 1)
        return {};
    const int row = Position();
    if (row < 0)
        return {};
    const StoreError deleted = m_file->Delete(row);
    SetCurrent(std::min(row, Count() - 1));
    const StoreError refreshed = Reread();
    return deleted.Failed() ? deleted : refreshed;
}

StoreError TableStore::Refresh()
{
    if (!IsOpen() || !Validated())
        return {};
    return Reread();
}

StoreError TableStore::Reread()
{
    StoreError error = WritePending();
    if (const StoreError reread = m_file->Reread(); reread.Failed() && !error.Failed())
        error = reread;
    m_mapper->setCurrentIndex(0);
    return error;
}

StoreError TableStore::Close()
{
    return IsOpen() ? WritePending() : StoreError {};
}

bool TableStore::CurrentHasEdits() const
{
    const int row = Position();
    if (!IsOpen() || row < 0)
        return false;
    m_mapper->submit();
    return m_file->IsNewRow(row) ? !m_file->RowIsBlank(row) : m_file->RowIsDirty(row);
}

void TableStore::DropCurrentEdits()
{
    const int row = Position();
    if (!IsOpen() || row < 0)
        return;
    Model()->revertRow(row);
    const int rows = Model()->rowCount();
    if (rows > 0)
        m_mapper->setCurrentIndex(std::min(row, rows - 1));
    m_mapper->revert();
}

bool TableStore::CanDelete() const
{
    return IsOpen() && Position() >= 0 && m_file->StoredCount() > 1;
}

StoreError TableStore::WritePending(bool* rowLeft)
{
    if (rowLeft)
        *rowLeft = false;
    const int row = Position();
    if (row < 0)
        return {};
    m_mapper->submit();
    const TableFile::Written outcome = m_file->Write(row);
    if (rowLeft)
        *rowLeft = outcome.rowLeft;
    if (outcome.inPlace)
        emit written();
    return outcome.error;
}
