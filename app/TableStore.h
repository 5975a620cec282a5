#pragma once

#include <QObject>
#include <QString>

class QDataWidgetMapper;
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
    // `connectionName` names the form's own connection to the file.
    TableStore(const QString& connectionName, QObject* parent = nullptr);
    ~TableStore() override;

    // Opens `table` in the file at `path` and makes the first record current.
    // A missing file is reported, not created; the store then stays closed and
    // every record command does nothing.
    bool Open(const QString& path, const QString& table);
    bool IsOpen() const { return m_model != nullptr; }

    QSqlTableModel* Model() const { return m_model; }
    QDataWidgetMapper* Mapper() const { return m_mapper; }
    int Count() const;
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

    QString m_connectionName;
    QSqlTableModel* m_model = nullptr;
    QDataWidgetMapper* m_mapper = nullptr;
};
