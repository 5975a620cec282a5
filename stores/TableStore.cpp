#include "TableStore.h"

#include <QDataWidgetMapper>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>

TableStore::TableStore(const QString& connectionName, QObject* parent)
    : QObject(parent)
    , m_connectionName(connectionName)
{
}

TableStore::~TableStore()
{
    Close();
    // The grid lets go of the model and its selection before they go.
    if (m_grid)
        m_grid->setModel(nullptr);
    delete m_mapper;
    delete m_selection;
    delete m_model;
    m_mapper = nullptr;
    m_selection = nullptr;
    m_model = nullptr;
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QString TableStore::ErrorPrefix()
{
    return QStringLiteral("Le gestionnaire d'erreurs des données a rencontré l'erreur:");
}

QString StoreError::Text() const
{
    return TableStore::ErrorPrefix() + detail;
}

StoreError TableStore::Open(const QString& path, const QString& table, const ModelFactory& makeModel)
{
    if (!QFileInfo(path).isFile())
        return { StoreError::Kind::NotFound,
                 QStringLiteral("لم يتم العثور على ملف البيانات '%1'.").arg(QFileInfo(path).fileName()) };
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName); // left by an earlier attempt that failed
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    database.setDatabaseName(path);
    // A file that a second running copy is writing is waited for briefly. A file
    // without write permission is opened read-only, also for a user whose rights
    // would override the permission, so that its edits are refused with a message.
    const bool readOnly = !(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                                   .arg(BusyWaitMilliseconds)
                                   .arg(readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!database.open())
        return Failure(database.lastError());
    // Reading the file's list of tables first tells a file that another copy
    // holds, or that is not a table file at all, from a table that is missing.
    if (QSqlQuery probe(database); !probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const StoreError failure = Failure(probe.lastError());
        probe.finish();
        database.close();
        return failure;
    }
    QSqlTableModel* model = makeModel ? makeModel(this, database) : new QSqlTableModel(this, database);
    model->setTable(table);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    if (!model->select()) {
        const StoreError failure = Failure(model->lastError());
        delete model;
        return failure;
    }
    // A table that lacks a field of the form would silently drop what is typed there.
    QStringList missing;
    for (const QString& field : m_requiredFields)
        if (model->fieldIndex(field) < 0)
            missing << field;
    if (!missing.isEmpty()) {
        delete model;
        return { StoreError::Kind::MissingField,
                 QStringLiteral("ينقص الجدول '%1' الحقل: %2").arg(table, missing.join(QStringLiteral("، "))) };
    }
    m_model = model;
    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setModel(m_model);
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_selection = new QItemSelectionModel(m_model, this);
    connect(m_mapper, &QDataWidgetMapper::currentIndexChanged, this, [this](int row) {
        SelectInGrid(row);
        emit repositioned(row);
    });
    return {};
}

void TableStore::ShowIn(QTableView* grid, std::function<void(const StoreError&)> report)
{
    if (!m_model)
        return;
    m_grid = grid;
    grid->setModel(m_model);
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
            },
            Qt::QueuedConnection);
    });
    SelectInGrid(Position());
}

void TableStore::SelectInGrid(int row)
{
    if (!m_grid || row < 0 || row >= m_model->rowCount())
        return;
    if (m_selection->currentIndex().row() == row && m_selection->isRowSelected(row))
        return;
    // Selected through the selection model at a column the grid shows: the
    // view's own row selection looks for a column at the viewport's far edge,
    // which misses in a right-to-left grid.
    int column = 0;
    while (column < m_model->columnCount() && m_grid->isColumnHidden(column))
        ++column;
    const QModelIndex index = m_model->index(row, column);
    m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
}

QString TableStore::NavigationCaption() const
{
    const int row = Position();
    return QStringLiteral("Enregistrement: ") + QString::number(row >= 0 && !IsNewRow(row) ? row + 1 : 0);
}

int TableStore::Count() const
{
    if (!m_model)
        return 0;
    if (!m_lazy) {
        while (m_model->canFetchMore())
            m_model->fetchMore();
        return m_model->rowCount();
    }
    if (!m_model->canFetchMore())
        return m_model->rowCount();
    // The rows not read yet are counted by the file, with the model's own
    // statement and bound values; new records not yet written are the model's.
    const QSqlQuery shown = m_model->query();
    QSqlQuery counting(m_model->database());
    bool counted = counting.prepare(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(shown.lastQuery()));
    for (const QVariant& value : shown.boundValues())
        counting.addBindValue(value);
    counted = counted && counting.exec() && counting.next();
    if (!counted)
        return m_model->rowCount();
    return counting.value(0).toInt() + m_model->rowCount() - m_model->QSqlQueryModel::rowCount();
}

int TableStore::TableCount() const
{
    const QString table = m_model->database().driver()->escapeIdentifier(m_model->tableName(), QSqlDriver::TableName);
    QSqlQuery counting(m_model->database());
    if (!counting.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !counting.next())
        return Count();
    return counting.value(0).toInt() + m_model->rowCount() - m_model->QSqlQueryModel::rowCount();
}

bool TableStore::Reaches(int row) const
{
    if (!m_lazy)
        return row < Count();
    while (row >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    return row < m_model->rowCount();
}

bool TableStore::IsNewRow(int row) const
{
    // The table model marks the rows it has inserted and not yet written so.
    return m_model && row >= 0 && m_model->headerData(row, Qt::Vertical).toString() == QStringLiteral("*");
}

int TableStore::WritePendingBefore(int target, StoreError& error)
{
    const int row = Position();
    const bool newBefore = row >= 0 && row < target && IsNewRow(row);
    error = WritePending();
    // Written, a new record goes to the end of the table; left empty, it is
    // dropped: either way the rows after it move up by one.
    return newBefore && !IsNewRow(row) ? target - 1 : target;
}

int TableStore::Position() const { return m_mapper ? m_mapper->currentIndex() : -1; }

void TableStore::SetCurrent(int row)
{
    if (!m_mapper)
        return;
    if (row >= 0 && Reaches(row))
        m_mapper->setCurrentIndex(row);
}

StoreError TableStore::Previous()
{
    const int row = Position();
    if (!m_mapper || row <= 0)
        return {};
    StoreError error;
    SetCurrent(WritePendingBefore(row - 1, error));
    return error;
}

StoreError TableStore::Next()
{
    const int row = Position();
    if (!m_mapper || !Reaches(row + 1))
        return {};
    StoreError error;
    SetCurrent(WritePendingBefore(row + 1, error));
    return error;
}

StoreError TableStore::MoveTo(int row)
{
    if (!m_mapper || row == Position())
        return {};
    StoreError error;
    SetCurrent(WritePendingBefore(row, error));
    return error;
}

StoreError TableStore::Add()
{
    if (!m_model)
        return {};
    const StoreError written = WritePending();
    // A new record goes after the last one; in a table read lazily, whose last
    // record may not be read yet, it goes first.
    const int row = m_lazy && m_model->canFetchMore() ? 0 : Count();
    if (!m_model->insertRow(row))
        return written.Failed() ? written : Failure(m_model->lastError());
    m_mapper->setCurrentIndex(row);
    return written;
}

StoreError TableStore::Update()
{
    if (!m_model)
        return {};
    const int row = Position();
    const bool added = IsNewRow(row);
    const StoreError written = WritePending();
    // The record written last becomes the current one: a new record is written at the end.
    SetCurrent(added && !IsNewRow(row) ? Count() - 1 : std::min(row, Count() - 1));
    return written;
}

StoreError TableStore::Delete()
{
    // The last record of the table stays, also when the model lists only some.
    if (!m_model || (m_lazy ? TableCount() : Count()) == 1)
        return {};
    const int row = Position();
    if (row < 0)
        return {};
    StoreError deleted;
    if (!m_model->removeRow(row) || !m_model->submitAll()) {
        deleted = Failure(m_model->lastError());
        m_model->revertAll();
    }
    SetCurrent(std::min(row, Count() - 1));
    const StoreError refreshed = Refresh();
    return deleted.Failed() ? deleted : refreshed;
}

StoreError TableStore::Refresh()
{
    if (!m_model)
        return {};
    StoreError error = WritePending();
    if (!m_model->select() && !error.Failed())
        error = Failure(m_model->lastError());
    m_mapper->setCurrentIndex(0);
    return error;
}

StoreError TableStore::Close()
{
    return m_model ? WritePending() : StoreError {};
}

bool TableStore::CurrentRowIsBlank() const
{
    const QSqlRecord record = m_model->record(Position());
    for (int column = 0; column < record.count(); ++column) {
        const QVariant value = record.value(column);
        if (!value.isNull() && !value.toString().isEmpty())
            return false;
    }
    return true;
}

StoreError TableStore::WritePending()
{
    const int row = Position();
    if (row < 0)
        return {};
    m_mapper->submit();
    if (!m_model->isDirty())
        return {};
    if (IsNewRow(row) && CurrentRowIsBlank()) {
        m_model->revertRow(row);
        return {};
    }
    // A failed write leaves the edits in the form's model; the user sees the
    // message and can try again.
    if (!m_model->submitAll())
        return Failure(m_model->lastError());
    emit written();
    return {};
}

StoreError TableStore::Failure(const QSqlError& failure) const
{
    QString text = failure.text().trimmed();
    if (text.isEmpty())
        text = failure.databaseText();
    // SQLite's busy and read-only codes (5, 8): say what the user can do about it.
    const QString code = failure.nativeErrorCode();
    if (code == QStringLiteral("5") || code == QStringLiteral("6"))
        return { StoreError::Kind::InUse,
                 QStringLiteral("الملف مستعمل من نسخة أخرى من البرنامج؛ أعد المحاولة بعد إغلاقها. ") + text };
    if (code == QStringLiteral("8"))
        return { StoreError::Kind::ReadOnly, QStringLiteral("الملف للقراءة فقط، فلم تحفظ التعديلات. ") + text };
    return { StoreError::Kind::Other, text };
}
