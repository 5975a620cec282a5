#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QSqlDatabase;
class QSqlError;
class QSqlTableModel;

// A failure of a table-file command, as a value the form shows through one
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
    // What the user reads: what happened and what can be done, in plain words.
    QString Summary() const;
    // The technical line behind it: the store's prefix, then the detail in the
    // library's own words. A window keeps it behind the message's details
    // button; empty when nothing failed.
    QString Technical() const;
    // Both, the summary first, for the terminal and logs.
    QString Text() const;
};

// One table of a table file, held in a table model over the file's own
// connection: opening it (and telling what stands where the file should be),
// whether it can be written, writing the edits of a record (also when another
// running copy deleted that record meanwhile), counting the records, and saving
// edits the file refuses into another table file. The model holds the edits
// until they are written; what a form shows of them, and which record is
// current, is the business of the TableStore over it. No command throws: each
// returns its failure, if any.
class TableFile : public QObject {
    Q_OBJECT

public:
    // Makes the model of an opened table file: `parent` owns it, `database` is
    // the file's connection. A table holding large values can be given a model
    // that leaves them out of its rows.
    using ModelFactory = std::function<QSqlTableModel*(QObject* parent, const QSqlDatabase& database)>;

    // `connectionName` names this file's own connection, closed with it.
    explicit TableFile(const QString& connectionName, QObject* parent = nullptr);
    ~TableFile() override;

    // Opens `table` in the file at `path` and reads its first rows. A missing
    // file is reported, not created; the file then stays closed and holds no records.
    StoreError Open(const QString& path, const QString& table, const ModelFactory& makeModel = {});
    bool IsOpen() const { return m_model != nullptr; }
    // The model of the open table; null while the file is closed.
    QSqlTableModel* Model() const { return m_model; }
    // The fields the form binds: a table without one of them is reported and not opened.
    void SetRequiredFields(const QStringList& fields) { m_requiredFields = fields; }
    // How long a write waits for a file that another copy of the program is writing.
    static constexpr int BusyWaitMilliseconds = 1500;
    // Whether edits can be written: the file and its folder (where the file's
    // journal goes) must both take writes. A ReadOnly failure when they cannot.
    StoreError CheckWritable() const;

    // A large table reads its rows only as far as they are shown or moved to,
    // and counts the others in the file. A new record then goes first, where the
    // rows read after it cannot move it, not after the last record. Off by
    // default: every row is read when the records are counted or added to.
    void SetLazyReading(bool lazy) { m_lazy = lazy; }
    // The records of the model: those read, those not read yet, and new ones.
    int Count() const;
    // Whether `row` exists, reading rows up to it when they are read lazily.
    bool Reaches(int row) const;
    // The records of the whole table when rows are read lazily, whatever the
    // model lists; else the same as Count. The last of them is never deleted.
    int StoredCount() const;
    // Where Add puts a new record: after the last one, or first in a table
    // whose last record may not be read yet.
    int NewRecordRow() const;

    // Whether `row` is a record added and not yet written to the file.
    bool IsNewRow(int row) const;
    // Whether `row` holds no value but empty ones.
    bool RowIsBlank(int row) const;
    // Whether `row` holds edits not yet written.
    bool RowIsDirty(int row) const;
    // Whether any record holds edits not yet written to the file.
    bool HasPendingEdits() const { return !PendingRows().isEmpty(); }

    // Asked when the record being written was deleted meanwhile by another copy
    // of the program: true stores the edited record as a new one, false drops
    // the edits. Without an answer the record is stored as a new one.
    void SetRecordGoneHandler(std::function<bool()> storeAsNew) { m_recordGone = std::move(storeAsNew); }

    // What writing a record did.
    struct Written {
        StoreError error;
        // The record left its row: a new record written (it goes to the end)
        // or dropped as left empty, or a record another copy had deleted.
        bool rowLeft = false;
        // The edits went into the file as they were made: not dropped, and
        // not stored again after another copy deleted their record.
        bool inPlace = false;
    };
    // Writes the edits of `row`; a new record left empty is dropped instead.
    // A failed write leaves the edits in the model, to be tried again.
    Written Write(int row);
    // Adds a new record, not yet written, at `row`.
    StoreError Insert(int row);
    // Deletes the record at `row` from the file. A failed delete is taken back;
    // edits of other records stay to be written.
    StoreError Delete(int row);
    // Reads the table again; edits not yet written are lost.
    StoreError Reread();

    // Writes a copy of the table file to `target` (replacing a file there)
    // with every edit not yet written: new records added, edited ones changed.
    // For edits that the table file itself does not take.
    StoreError SavePendingTo(const QString& target) const;

    // The text of the store's technical line: this prefix, then the platform's text.
    static QString ErrorPrefix();

private:
    QVariantList RowValues(int row) const;
    QList<int> PendingRows() const;
    // Whether the stored record at `row` is still in the file; true for a table without a key.
    bool StillStored(int row) const;
    // Stores `values` (by column) as a new record, without the key.
    StoreError StoreAsNew(const QVariantList& values);
    // The records of the whole table, whatever the model lists.
    int TableCount() const;
    enum class Doing { Reading, Writing };
    static StoreError Failure(const QSqlError& failure, Doing doing = Doing::Writing);

    QString m_connectionName;
    QStringList m_requiredFields;
    QSqlTableModel* m_model = nullptr;
    bool m_lazy = false;
    bool m_readOnly = false;
    QString m_path;
    std::function<bool()> m_recordGone;
};
