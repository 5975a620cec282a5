/*
 * Binds a QSqlTableModel over a named SQLite connection to a QDataWidgetMapper, both set to manual
 * submit. Edits sit in the mapper's widgets and the model's cache until WritePending pushes them
 * to the model and then calls submitAll. Every move, Add, Update, Refresh and Close calls
 * WritePending first. Until Open succeeds, the model and mapper are null and each command returns
 * early. Failures go out through `error` from Report.
 */
#include "TableStore.h"

#include <QDataWidgetMapper>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>

TableStore::TableStore(const QString& connectionName, QObject* parent)
    : QObject(parent)
    , m_connectionName(connectionName)
{
}

TableStore::~TableStore()
{
    Close();
    // The mapper goes before the model it reads, and both go before the connection is closed and
    // removed below, so no model still uses the connection when it is removed.
    delete m_mapper;
    delete m_model;
    m_mapper = nullptr;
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

bool TableStore::Open(const QString& path, const QString& table)
{
    if (!QFileInfo(path).isFile()) {
        emit error(QStringLiteral("لم يتم العثور على ملف البيانات '%1'.").arg(QFileInfo(path).fileName()));
        return false;
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    database.setDatabaseName(path);
    if (!database.open()) {
        Report(database.lastError());
        return false;
    }
    auto* model = new QSqlTableModel(this, database);
    model->setTable(table);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // On a failed select the model is deleted and never stored, so IsOpen stays false.
    if (!model->select()) {
        Report(model->lastError());
        delete model;
        return false;
    }
    m_model = model;
    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setModel(m_model);
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    connect(m_mapper, &QDataWidgetMapper::currentIndexChanged, this, &TableStore::repositioned);
    return true;
}

int TableStore::Count() const
{
    if (!m_model)
        return 0;
    // rowCount counts only the rows fetched so far, so all remaining rows are fetched first to get
    // the true total.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    return m_model->rowCount();
}

int TableStore::Position() const { return m_mapper ? m_mapper->currentIndex() : -1; }

void TableStore::SetCurrent(int row)
{
    if (!m_mapper)
        return;
    // Rows out of range are ignored; for example, row 5 with 5 records does nothing.
    if (row >= 0 && row < Count())
        m_mapper->setCurrentIndex(row);
}

void TableStore::Previous()
{
    const int row = Position();
    // Does nothing on the first record (0) and when there is no current record (-1).
    if (!m_mapper || row <= 0)
        return;
    WritePending();
    SetCurrent(row - 1);
}

void TableStore::Next()
{
    const int row = Position();
    // For example, at row 4 of 5 records, 5 >= 5, so it stays.
    if (!m_mapper || row + 1 >= Count())
        return;
    WritePending();
    SetCurrent(row + 1);
}

void TableStore::MoveTo(int row)
{
    // Moving to the current row skips the write.
    if (!m_mapper || row == Position())
        return;
    WritePending();
    SetCurrent(row);
}

void TableStore::Add()
{
    if (!m_model)
        return;
    WritePending();
    // Counted after WritePending, which may have dropped a blank new row, so the insert lands at
    // the true end.
    const int row = Count();
    if (!m_model->insertRow(row)) {
        Report(m_model->lastError());
        return;
    }
    m_mapper->setCurrentIndex(row);
}

void TableStore::Update()
{
    if (!m_model)
        return;
    // The row is taken before the write because dropping a blank new row shrinks Count; a blank
    // row at 5 dropped leaves 5 records, and the minimum makes row 4 current.
    const int row = Position();
    WritePending();
    // The record written last becomes the current one: a new record sits at the end.
    SetCurrent(std::min(row, Count() - 1));
}

void TableStore::Delete()
{
    // The last remaining record is never deleted.
    if (!m_model || Count() == 1)
        return;
    const int row = Position();
    if (row < 0)
        return;
    // If removal or submission fails, revertAll puts the removed row back into the model.
    if (!m_model->removeRow(row) || !m_model->submitAll()) {
        Report(m_model->lastError());
        m_model->revertAll();
    }
    SetCurrent(std::min(row, Count() - 1));
    Refresh();
}

void TableStore::Refresh()
{
    if (!m_model)
        return;
    WritePending();
    if (!m_model->select())
        Report(m_model->lastError());
    // After re-reading, the first record is always made current.
    m_mapper->setCurrentIndex(0);
}

void TableStore::Close()
{
    if (m_model)
        WritePending();
}

bool TableStore::CurrentRowIsBlank() const
{
    // Only reached from WritePending after Position() >= 0, with the model open.
    const QSqlRecord record = m_model->record(Position());
    for (int column = 0; column < record.count(); ++column) {
        const QVariant value = record.value(column);
        // A field counts as filled when it is not null and its text is not empty.
        if (!value.isNull() && !value.toString().isEmpty())
            return false;
    }
    return true;
}

void TableStore::WritePending()
{
    const int row = Position();
    if (row < 0)
        return;
    // Copies the widgets' values into the model row; with OnManualSubmit they stay cached there
    // until submitAll.
    m_mapper->submit();
    if (!m_model->isDirty())
        return;
    // QSqlTableModel labels a pending inserted row "*" in its vertical header.
    const bool inserted = m_model->headerData(row, Qt::Vertical).toString() == QStringLiteral("*");
    if (inserted && CurrentRowIsBlank()) {
        m_model->revertRow(row);
        return;
    }
    // submitAll writes every pending change of the model, not only this row.
    if (!m_model->submitAll()) {
        Report(m_model->lastError());
        // The edits stay in the form's model; the user sees the message and can retry.
    }
}

void TableStore::Report(const QSqlError& failure)
{
    QString text = failure.text().trimmed();
    // Falls back to the driver's text when the general text is empty.
    if (text.isEmpty())
        text = failure.databaseText();
    emit error(text);
}
