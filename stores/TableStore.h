#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDataWidgetMapper;
class QSqlDatabase;
class QSqlTableModel;
class QSqlError;

// One table of a table file, bound to a form: the current record is shown and
// edited through the form's controls (mapped by field name), and the record
// commands of the form move, add, write, delete and re-read. Edits are written
// by the store itself when the current record changes or the store closes. A
// new record the user left empty is not stored. Every failure is reported once
// through `error` and the command goes on with its next step.
class TableStore : public QObject {
    Q_OBJECT

public:
    // Makes the model of an opened table file: `parent` owns it, `database` is
    // the store's connection. A table holding large values can be given a
    // model that leaves them out of its rows.
    using ModelFactory = std::function<QSqlTableModel*(QObject* parent, const QSqlDatabase& database)>;

    // `connectionName` names the form's own connection to the file.
    TableStore(const QString& connectionName, QObject* parent = nullptr);
    ~TableStore() override;

    // Opens `table` in the file at `path` and makes the first record current.
    // A missing file is reported, not created; the store then stays closed and
    // every record command does nothing.
    bool Open(const QString& path, const QString& table);
    // The same with a model of the caller's making in place of a plain QSqlTableModel.
    bool Open(const QString& path, const QString& table, const ModelFactory& makeModel);
    bool IsOpen() const { return m_model != nullptr; }
    // The fields the form binds: a table without one of them is reported and not opened.
    void SetRequiredFields(const QStringList& fields) { m_requiredFields = fields; }
    // How long a write waits for a file that another copy of the program is writing.
    static constexpr int BusyWaitMilliseconds = 1500;

    QSqlTableModel* Model() const { return m_model; }
    QDataWidgetMapper* Mapper() const { return m_mapper; }
    int Count() const;

    // A store of a large table reads its rows only as far as they are shown or
    // moved to, and counts the others in the file. A new record then goes first,
    // where the rows read after it cannot move it, not after the last record.
    // Off by default: every row is read when the records are counted or added to.
    void SetLazyReading(bool lazy) { m_lazy = lazy; }
    // Zero-based position of the current record, -1 when there is none.
    int Position() const;

    void Previous();
    void Next();
    void Add();
    void Update();
    void Delete();
    void Refresh();
    // Moves to a record chosen elsewhere (a grid row).
    void MoveTo(int row);
    // Writes pending edits; used when the form closes.
    void Close();

    // The text of the store messages: this prefix, then the platform's text.
    static QString ErrorPrefix();

signals:
    void error(const QString& platformText);
    void repositioned(int position);

private:
    // Writes the edits of the current record, or drops a new record left empty.
    void WritePending();
    bool CurrentRowIsBlank() const;
    void Report(const QSqlError& failure);
    void SetCurrent(int row);
    // Whether `row` exists, reading rows up to it when they are read lazily.
    bool Reaches(int row) const;
    bool IsNewRow(int row) const;
    // Writes the current record before a move to `target` and gives the target's
    // row afterwards: a new record before it leaves its place.
    int WritePendingBefore(int target);
    // The records of the whole table, whatever the model lists.
    int TableCount() const;

    QString m_connectionName;
    QStringList m_requiredFields;
    QSqlTableModel* m_model = nullptr;
    QDataWidgetMapper* m_mapper = nullptr;
    bool m_lazy = false;
};
