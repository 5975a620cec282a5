#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QDataWidgetMapper;
class QItemSelectionModel;
class QSqlDatabase;
class QSqlError;
class QSqlTableModel;
class QTableView;

// A failure of a table-store command, as a value the form shows through one
// function. A default StoreError is no failure.
struct StoreError {
    enum class Kind {
        None,
        // The table file is not where it is looked for.
        NotFound,
        // Another running copy of the program is writing the file.
        InUse,
        // The file, or the folder that holds it, may not be written.
        ReadOnly,
        // The file is damaged, or is not a table file at all.
        Damaged,
        // The disk holding the file is full.
        DiskFull,
        // Something other than a file is where the table file should be: a
        // folder, a device, a pipe.
        NotAFile,
        // The name of the file's folder cannot be read as text, so the file
        // cannot be reached by it.
        UnreadableName,
        // The table lacks a field that the form binds.
        MissingField,
        // Any other failure of the file or of a statement.
        Other,
    };
    Kind kind = Kind::None;
    // What happened, as the store's message tells it after the prefix.
    QString detail;

    bool Failed() const { return kind != Kind::None; }
    // What the user reads first: what happened and what can be done, in plain words.
    QString Summary() const;
    // The message a form shows for it: the summary, then the store's prefix and the detail.
    QString Text() const;
};

// One table of a table file, bound to a form: the current record is shown and
// edited through the form's controls (mapped by field name), a grid lists the
// records through the store's own selection, and the record commands of the form
// move, add, write, delete and re-read. Edits are written by the store itself
// when the current record changes or the store closes; a new record the user
// left empty is not stored. Every command returns its failure, if any; a failed
// step does not stop the steps after it.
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
    StoreError Open(const QString& path, const QString& table, const ModelFactory& makeModel = {});
    bool IsOpen() const { return m_model != nullptr; }
    // The fields the form binds: a table without one of them is reported and not opened.
    void SetRequiredFields(const QStringList& fields) { m_requiredFields = fields; }
    // How long a write waits for a file that another copy of the program is writing.
    static constexpr int BusyWaitMilliseconds = 1500;
    // Whether edits can be written: the file and its folder (where the file's
    // journal goes) must both take writes. A ReadOnly failure when they cannot.
    StoreError CheckWritable() const;

    // Asked before the current record is written or left (the store's validate
    // event): false keeps the store on the record, with what was typed, and the
    // command does nothing more.
    void SetValidate(std::function<bool()> validate) { m_validate = std::move(validate); }
    // Asked when the record being written was deleted meanwhile by another copy
    // of the program: true stores the edited record as a new one, false drops
    // the edits. Without an answer the record is stored as a new one.
    void SetRecordGoneHandler(std::function<bool()> storeAsNew) { m_recordGone = std::move(storeAsNew); }
    // Whether the current record holds edits that closing or moving would
    // write (a new record left empty holds none).
    bool CurrentHasEdits() const;
    // Drops the edits of the current record; a new record goes altogether.
    void DropCurrentEdits();
    // Whether any record holds edits not yet written to the file.
    bool HasPendingEdits() const { return !PendingRows().isEmpty(); }
    // Writes a copy of the table file to `target` (replacing a file there)
    // with every edit not yet written: new records added, edited ones changed.
    // For edits that the table file itself does not take.
    StoreError SavePendingTo(const QString& target) const;
    // Whether Delete would delete: a current record, and not the last one of the table.
    bool CanDelete() const;

    QSqlTableModel* Model() const { return m_model; }
    QDataWidgetMapper* Mapper() const { return m_mapper; }

    // Lists the records in `grid`: the grid's selection is the store's current
    // record both ways, so choosing a row moves the store (writing the record it
    // leaves) and every command of the store moves the grid. `report` shows the
    // failure of a move chosen in the grid.
    void ShowIn(QTableView* grid, std::function<void(const StoreError&)> report);

    int Count() const;

    // A store of a large table reads its rows only as far as they are shown or
    // moved to, and counts the others in the file. A new record then goes first,
    // where the rows read after it cannot move it, not after the last record.
    // Off by default: every row is read when the records are counted or added to.
    void SetLazyReading(bool lazy) { m_lazy = lazy; }
    // Zero-based position of the current record, -1 when there is none.
    int Position() const;
    // Whether `row` is a record added and not yet written to the file.
    bool IsNewRow(int row) const;
    // The caption of the store's navigation bar: "Enregistrement: " and the
    // position of the current record counted from 1; 0 for a record not yet stored.
    QString NavigationCaption() const;

    StoreError Previous();
    StoreError Next();
    StoreError Add();
    StoreError Update();
    StoreError Delete();
    StoreError Refresh();
    // Moves to a record chosen elsewhere (a grid row).
    StoreError MoveTo(int row);
    // Writes pending edits; used when the form closes.
    StoreError Close();

    // The text of the store messages: this prefix, then the platform's text.
    static QString ErrorPrefix();

signals:
    void repositioned(int position);
    // The edits of a record went into the file.
    void written();

private:
    // Writes the edits of the current record, or drops a new record left empty.
    // `rowLeft` tells whether the record left its row: a new record written
    // (it goes to the end), dropped, or a record another copy had deleted.
    StoreError WritePending(bool* rowLeft = nullptr);
    bool CurrentRowIsBlank() const;
    bool RowIsDirty(int row) const;
    // Refresh without asking the form first.
    StoreError Reread();
    QVariantList RowValues(int row) const;
    QList<int> PendingRows() const;
    // Whether the stored record at `row` is still in the file; true for a table without a key.
    bool StillStored(int row) const;
    // Stores `values` (by column) as a new record, without the key.
    StoreError StoreAsNew(const QVariantList& values);
    bool Validated() const { return !m_validate || m_validate(); }
    enum class Doing { Reading, Writing };
    StoreError Failure(const QSqlError& failure, Doing doing = Doing::Writing) const;
    void SetCurrent(int row);
    void SelectInGrid(int row);
    // Whether `row` exists, reading rows up to it when they are read lazily.
    bool Reaches(int row) const;
    // Writes the current record before a move to `target` and gives the target's
    // row afterwards: a new record before it leaves its place.
    int WritePendingBefore(int target, StoreError& error);
    // The records of the whole table, whatever the model lists.
    int TableCount() const;

    QString m_connectionName;
    QStringList m_requiredFields;
    QSqlTableModel* m_model = nullptr;
    QDataWidgetMapper* m_mapper = nullptr;
    QItemSelectionModel* m_selection = nullptr;
    QPointer<QTableView> m_grid;
    bool m_lazy = false;
    bool m_readOnly = false;
    QString m_path;
    std::function<bool()> m_validate;
    std::function<bool()> m_recordGone;
};
