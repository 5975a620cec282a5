#include "TableStore.h"

#include <QDataWidgetMapper>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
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
    return Open(path, table, {});
}

bool TableStore::Open(const QString& path, const QString& table, const ModelFactory& makeModel)
{
    if (!QFileInfo(path).isFile()) {
        emit error(QStringLiteral("لم يتم العثور على ملف البيانات '%1'.").arg(QFileInfo(path).fileName()));
        return false;
    }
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
    if (!database.open()) {
        Report(database.lastError());
        return false;
    }
    // Reading the file's list of tables first tells a file that another copy
    // holds, or that is not a table file at all, from a table that is missing.
    if (QSqlQuery probe(database); !probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        Report(probe.lastError());
        database.close();
        return false;
    }
    QSqlTableModel* model = makeModel ? makeModel(this, database) : new QSqlTableModel(this, database);
    model->setTable(table);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    if (!model->select()) {
        Report(model->lastError());
        delete model;
        return false;
    }
    // A table that lacks a field of the form would silently drop what is typed there.
    QStringList missing;
    for (const QString& field : m_requiredFields)
        if (model->fieldIndex(field) < 0)
            missing << field;
    if (!missing.isEmpty()) {
        emit error(QStringLiteral("ينقص الجدول '%1' الحقل: %2").arg(table, missing.join(QStringLiteral("، "))));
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
    return row >= 0 && m_model->headerData(row, Qt::Vertical).toString() == QStringLiteral("*");
}

int TableStore::WritePendingBefore(int target)
{
    const int row = Position();
    const bool newBefore = row >= 0 && row < target && IsNewRow(row);
    WritePending();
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

void TableStore::Previous()
{
    const int row = Position();
    if (!m_mapper || row <= 0)
        return;
    SetCurrent(WritePendingBefore(row - 1));
}

void TableStore::Next()
{
    const int row = Position();
    if (!m_mapper || !Reaches(row + 1))
        return;
    SetCurrent(WritePendingBefore(row + 1));
}

void TableStore::MoveTo(int row)
{
    if (!m_mapper || row == Position())
        return;
    SetCurrent(WritePendingBefore(row));
}

void TableStore::Add()
{
    if (!m_model)
        return;
    WritePending();
    // A new record goes after the last one; in a table read lazily, whose last
    // record may not be read yet, it goes first.
    const int row = m_lazy && m_model->canFetchMore() ? 0 : Count();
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
    const int row = Position();
    const bool added = IsNewRow(row);
    WritePending();
    // The record written last becomes the current one: a new record is written at the end.
    SetCurrent(added && !IsNewRow(row) ? Count() - 1 : std::min(row, Count() - 1));
}

void TableStore::Delete()
{
    // The last record of the table stays, also when the model lists only some.
    if (!m_model || (m_lazy ? TableCount() : Count()) == 1)
        return;
    const int row = Position();
    if (row < 0)
        return;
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
    m_mapper->setCurrentIndex(0);
}

void TableStore::Close()
{
    if (m_model)
        WritePending();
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

void TableStore::WritePending()
{
    const int row = Position();
    if (row < 0)
        return;
    m_mapper->submit();
    if (!m_model->isDirty())
        return;
    const bool inserted = m_model->headerData(row, Qt::Vertical).toString() == QStringLiteral("*");
    if (inserted && CurrentRowIsBlank()) {
        m_model->revertRow(row);
        return;
    }
    if (!m_model->submitAll()) {
        Report(m_model->lastError());
        // The edits stay in the form's model; the user sees the message and can retry.
    }
}

void TableStore::Report(const QSqlError& failure)
{
    QString text = failure.text().trimmed();
    if (text.isEmpty())
        text = failure.databaseText();
    // SQLite's busy and read-only codes (5, 8): say what the user can do about it.
    const QString code = failure.nativeErrorCode();
    if (code == QStringLiteral("5") || code == QStringLiteral("6"))
        text = QStringLiteral("الملف مستعمل من نسخة أخرى من البرنامج؛ أعد المحاولة بعد إغلاقها. ") + text;
    else if (code == QStringLiteral("8"))
        text = QStringLiteral("الملف للقراءة فقط، فلم تحفظ التعديلات. ") + text;
    emit error(text);
}
