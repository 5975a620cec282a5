#include "TableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>

TableFile::TableFile(const QString& connectionName, QObject* parent)
    : QObject(parent)
    , m_connectionName(connectionName)
{
}

TableFile::~TableFile()
{
    // The model goes before the connection it reads through.
    delete m_model;
    m_model = nullptr;
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QString TableFile::ErrorPrefix()
{
    return QStringLiteral("Le gestionnaire d'erreurs des données a rencontré l'erreur:");
}

QString StoreError::Summary() const
{
    switch (kind) {
    case Kind::None: return {};
    case Kind::NotFound:
        return QStringLiteral("لم يُعثر على ملف البيانات. تأكد أنه في مجلد البرنامج، أو أعد تثبيت البرنامج.");
    case Kind::InUse:
        return QStringLiteral("الملف مستعمل من نسخة أخرى من البرنامج؛ أعد المحاولة بعد إغلاقها.");
    case Kind::ReadOnly:
        return QStringLiteral("ملف البيانات أو مجلده للقراءة فقط، فلا يمكن الحفظ فيه. "
                              "انسخ البرنامج إلى مجلد تستطيع الكتابة فيه، أو اطلب ذلك من مسؤول الجهاز.");
    case Kind::Damaged:
        return QStringLiteral("ملف البيانات تالف أو ليس ملف بيانات لهذا البرنامج. "
                              "ضع مكانه نسخة احتياطية منه، أو أعد تثبيت البرنامج.");
    case Kind::DiskFull:
        return QStringLiteral("القرص ممتلئ، فلم تُحفظ التعديلات. أفرغ بعض المساحة ثم أعد المحاولة.");
    case Kind::NotAFile:
        return QStringLiteral("في مكان ملف البيانات شيء ليس ملفاً عادياً (مجلد أو جهاز أو أنبوب)، فلم يُفتح. "
                              "ضع ملف البيانات نفسه مكانه.");
    case Kind::UnreadableName:
        return QStringLiteral("اسم المجلد الذي فيه ملف البيانات يحوي حروفاً لا يمكن قراءتها، فلم يُفتح الملف. "
                              "انقل البرنامج إلى مجلد اسمه بحروف سليمة.");
    case Kind::MissingField:
        return QStringLiteral("ملف البيانات من إصدار لا يوافق هذا البرنامج: ينقص جدوله حقل.");
    case Kind::Other: break;
    }
    return QStringLiteral("تعذّر على البرنامج استعمال ملف البيانات.");
}

QString StoreError::Technical() const
{
    if (!Failed())
        return {};
    return TableFile::ErrorPrefix() + detail;
}

QString StoreError::Text() const
{
    if (!Failed())
        return {};
    return Summary() + u'\n' + Technical();
}

StoreError TableFile::Open(const QString& path, const QString& table, const ModelFactory& makeModel)
{
    const QFileInfo file(path);
    // A name that was not valid text on the disk comes with replacement
    // characters, and names another file: the file is there, unreachable.
    if (path.contains(QChar::ReplacementCharacter))
        return { StoreError::Kind::UnreadableName, QStringLiteral("'%1'").arg(path) };
    if (!file.exists())
        return { StoreError::Kind::NotFound,
                 QStringLiteral("لم يتم العثور على ملف البيانات '%1'.").arg(file.fileName()) };
    // A folder, a device or a pipe is never opened: reading a pipe or a device
    // would wait or read without end.
    if (!file.isFile())
        return { StoreError::Kind::NotAFile, QStringLiteral("'%1'").arg(path) };
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName); // left by an earlier attempt that failed
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    database.setDatabaseName(path);
    // A file that a second running copy is writing is waited for briefly. A file
    // without write permission is opened read-only, also for a user whose rights
    // would override the permission, so that its edits are refused with a message.
    // The same holds for a folder without write permission, where the file's
    // journal could not be written.
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const bool readOnly = !(QFile::permissions(path) & anyWrite) || !(QFile::permissions(file.absolutePath()) & anyWrite);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                                   .arg(BusyWaitMilliseconds)
                                   .arg(readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!database.open())
        return Failure(database.lastError(), Doing::Reading);
    // Reading the file's list of tables first tells a file that another copy
    // holds, or that is not a table file at all, from a table that is missing.
    if (QSqlQuery probe(database); !probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const StoreError failure = Failure(probe.lastError(), Doing::Reading);
        probe.finish();
        database.close();
        return failure;
    }
    QSqlTableModel* model = makeModel ? makeModel(this, database) : new QSqlTableModel(this, database);
    model->setTable(table);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    if (!model->select()) {
        const StoreError failure = Failure(model->lastError(), Doing::Reading);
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
    m_readOnly = readOnly;
    m_path = path;
    return {};
}

StoreError TableFile::CheckWritable() const
{
    if (!m_model)
        return {};
    const QFileInfo file(m_path);
    const QFileInfo folder(file.absolutePath());
    if (m_readOnly || !file.isWritable() || !folder.isWritable())
        return { StoreError::Kind::ReadOnly, QStringLiteral("'%1'").arg(m_path) };
    return {};
}

int TableFile::Count() const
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

int TableFile::TableCount() const
{
    const QString table = m_model->database().driver()->escapeIdentifier(m_model->tableName(), QSqlDriver::TableName);
    QSqlQuery counting(m_model->database());
    if (!counting.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !counting.next())
        return Count();
    return counting.value(0).toInt() + m_model->rowCount() - m_model->QSqlQueryModel::rowCount();
}

int TableFile::StoredCount() const
{
    if (!m_model)
        return 0;
    return m_lazy ? TableCount() : Count();
}

bool TableFile::Reaches(int row) const
{
    if (!m_model)
        return false;
    if (!m_lazy)
        return row < Count();
    while (row >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    return row < m_model->rowCount();
}

int TableFile::NewRecordRow() const
{
    return m_lazy && m_model && m_model->canFetchMore() ? 0 : Count();
}

bool TableFile::IsNewRow(int row) const
{
    // The table model marks the rows it has inserted and not yet written so.
    return m_model && row >= 0 && m_model->headerData(row, Qt::Vertical).toString() == QStringLiteral("*");
}

bool TableFile::RowIsBlank(int row) const
{
    const QSqlRecord record = m_model->record(row);
    for (int column = 0; column < record.count(); ++column) {
        const QVariant value = record.value(column);
        if (!value.isNull() && !value.toString().isEmpty())
            return false;
    }
    return true;
}

bool TableFile::RowIsDirty(int row) const
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        if (m_model->isDirty(m_model->index(row, column)))
            return true;
    return false;
}

QVariantList TableFile::RowValues(int row) const
{
    QVariantList values;
    for (int column = 0; column < m_model->columnCount(); ++column)
        values << m_model->data(m_model->index(row, column), Qt::EditRole);
    return values;
}

QList<int> TableFile::PendingRows() const
{
    QList<int> rows;
    if (!m_model)
        return rows;
    // Rows marked for deletion ("!") hold nothing to keep.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (IsNewRow(row) || (RowIsDirty(row) && m_model->headerData(row, Qt::Vertical).toString() != QStringLiteral("!")))
            rows << row;
    return rows;
}

TableFile::Written TableFile::Write(int row)
{
    if (!m_model || !m_model->isDirty())
        return {};
    const bool added = IsNewRow(row);
    if (added && RowIsBlank(row)) {
        m_model->revertRow(row);
        return { {}, true, false };
    }
    // A record that another running copy deleted meanwhile would take the
    // edits nowhere: they are stored as a new record, or dropped, as answered.
    if (!added && RowIsDirty(row) && !StillStored(row)) {
        const QVariantList values = RowValues(row);
        // Asked while the model still holds the edits (a form still shows them).
        const bool storeAsNew = !m_recordGone || m_recordGone();
        m_model->revertRow(row);
        if (storeAsNew)
            return { StoreAsNew(values), true, false };
        if (!m_model->select())
            return { Failure(m_model->lastError(), Doing::Reading), true, false };
        return { {}, true, false };
    }
    // A failed write leaves the edits in the model; the user sees the message
    // and can try again.
    if (!m_model->submitAll())
        return { Failure(m_model->lastError()), false, false };
    return { {}, added, true };
}

StoreError TableFile::Insert(int row)
{
    if (!m_model)
        return {};
    if (!m_model->insertRow(row))
        return Failure(m_model->lastError());
    return {};
}

StoreError TableFile::Delete(int row)
{
    if (!m_model)
        return {};
    if (m_model->removeRow(row) && m_model->submitAll())
        return {};
    const StoreError failure = Failure(m_model->lastError());
    m_model->revertRow(row);
    return failure;
}

StoreError TableFile::Reread()
{
    if (m_model && !m_model->select())
        return Failure(m_model->lastError());
    return {};
}

StoreError TableFile::SavePendingTo(const QString& target) const
{
    if (!m_model)
        return {};
    const QString copyFailed = QStringLiteral("تعذّر نسخ '%1' إلى '%2'.").arg(m_path, target);
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(m_path).absoluteFilePath())
        return { StoreError::Kind::ReadOnly, copyFailed };
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return { StoreError::Kind::ReadOnly, copyFailed };
    if (!QFile::copy(m_path, target))
        return { StoreError::Kind::ReadOnly, copyFailed };
    // The copy takes the permissions of a file that may not be written.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);

    const QString connection = m_connectionName + QStringLiteral("-copy");
    StoreError error;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        copy.setDatabaseName(target);
        const QSqlDriver* driver = copy.driver();
        const QString table = driver->escapeIdentifier(m_model->tableName(), QSqlDriver::TableName);
        const QSqlRecord fields = m_model->record();
        const QSqlIndex key = m_model->primaryKey();
        const int keyColumn = key.count() == 1 ? fields.indexOf(key.fieldName(0)) : -1;
        const auto name = [&](int column) { return driver->escapeIdentifier(fields.fieldName(column), QSqlDriver::FieldName); };
        QSqlError refused;
        const auto write = [&](int row) {
            const QVariantList values = RowValues(row);
            QStringList columns;
            QVariantList bound;
            for (int column = 0; column < fields.count(); ++column)
                if (column != keyColumn) {
                    columns << name(column);
                    bound << values[column];
                }
            QSqlQuery query(copy);
            // An edited record replaces itself in the copy; a new one, or one
            // that is not there, is added.
            if (!IsNewRow(row) && keyColumn >= 0 && !values[keyColumn].isNull()) {
                query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                  .arg(table, columns.join(QStringLiteral(" = ?, ")), name(keyColumn)));
                for (const QVariant& value : bound)
                    query.addBindValue(value);
                query.addBindValue(values[keyColumn]);
                if (!query.exec()) {
                    refused = query.lastError();
                    return false;
                }
                if (query.numRowsAffected() > 0)
                    return true;
            }
            query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, columns.join(QStringLiteral(", ")),
                                   QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
            for (const QVariant& value : bound)
                query.addBindValue(value);
            if (query.exec())
                return true;
            refused = query.lastError();
            return false;
        };
        if (!copy.open() || !copy.transaction()) {
            error = Failure(copy.lastError());
        } else {
            for (int row : PendingRows())
                if (!write(row)) {
                    error = Failure(refused);
                    break;
                }
            if (error.Failed() || !copy.commit()) {
                if (!error.Failed())
                    error = Failure(copy.lastError());
                copy.rollback();
            }
        }
        copy.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (error.Failed() && error.detail.isEmpty())
        error.detail = copyFailed;
    return error;
}

bool TableFile::StillStored(int row) const
{
    const QSqlIndex key = m_model->primaryKey();
    if (key.count() != 1)
        return true;
    const QVariant value = m_model->record(row).value(key.fieldName(0));
    if (value.isNull())
        return true;
    const QSqlDriver* driver = m_model->database().driver();
    QSqlQuery query(m_model->database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                      .arg(driver->escapeIdentifier(m_model->tableName(), QSqlDriver::TableName),
                           driver->escapeIdentifier(key.fieldName(0), QSqlDriver::FieldName)));
    query.addBindValue(value);
    // A file that cannot be read now is not taken for a deletion: the write reports it.
    if (!query.exec())
        return true;
    return query.next();
}

StoreError TableFile::StoreAsNew(const QVariantList& values)
{
    QSqlRecord record = m_model->record();
    const QSqlIndex key = m_model->primaryKey();
    for (int column = 0; column < record.count() && column < values.size(); ++column) {
        const bool isKey = key.count() == 1 && record.fieldName(column) == key.fieldName(0);
        record.setValue(column, isKey ? QVariant() : values[column]);
        record.setGenerated(column, !isKey && !values[column].isNull());
    }
    if (!m_model->insertRecord(-1, record) || !m_model->submitAll())
        return Failure(m_model->lastError());
    return {};
}

StoreError TableFile::Failure(const QSqlError& failure, Doing doing)
{
    QString text = failure.text().trimmed();
    if (text.isEmpty())
        text = failure.databaseText();
    // SQLite's result codes, with their extended part dropped.
    switch (failure.nativeErrorCode().toInt() & 0xff) {
    case 5: // busy
    case 6: // locked
        return { StoreError::Kind::InUse, text };
    case 8: // read-only
        return { StoreError::Kind::ReadOnly, text };
    case 11: // corrupt
    case 26: // not a database
        return { StoreError::Kind::Damaged, text };
    case 13: // full
        return { StoreError::Kind::DiskFull, text };
    case 14: // cannot open: when writing, the journal beside the file
        if (doing == Doing::Writing)
            return { StoreError::Kind::ReadOnly, text };
        break;
    default: break;
    }
    return { StoreError::Kind::Other, text };
}
