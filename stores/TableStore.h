#pragma once

#include "TableFile.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QDataWidgetMapper;
class QItemSelectionModel;
class QTableView;

// One table of a table file, bound to a form: the current record is shown and
// edited through the form's controls (mapped by field name), a grid lists the
// records through the store's own selection, and the record commands of the form
// move, add, write, delete and re-read. Edits are written by the store itself
// when the current record changes or the store closes; a new record the user
// left empty is not stored. Every command returns its failure, if any; a failed
// step does not stop the steps after it. What concerns the file alone (its
// checks, its records, saving elsewhere) is asked of File().
class TableStore : public QObject {
    Q_OBJECT

public:
    using ModelFactory = TableFile::ModelFactory;

    // `connectionName` names the form's own connection to the file.
    TableStore(const QString& connectionName, QObject* parent = nullptr);
    ~TableStore() override;

    // Opens `table` in the file at `path` and makes the first record current.
    // A missing file is reported, not created; the store then stays closed and
    // every record command does nothing.
    StoreError Open(const QString& path, const QString& table, const ModelFactory& makeModel = {});
    bool IsOpen() const { return m_file->IsOpen(); }
    TableFile& File() const { return *m_file; }

    // Asked before the current record is written or left (the store's validate
    // event): false keeps the store on the record, with what was typed, and the
    // command does nothing more.
    void SetValidate(std::function<bool()> validate) { m_validate = std::move(validate); }
    // Whether the current record holds edits that closing or moving would
    // write (a new record left empty holds none).
    bool CurrentHasEdits() const;
    // Drops the edits of the current record; a new record goes altogether.
    void DropCurrentEdits();
    // Whether Delete would delete: a current record, and not the last one of the table.
    bool CanDelete() const;

    QSqlTableModel* Model() const { return m_file->Model(); }
    QDataWidgetMapper* Mapper() const { return m_mapper; }

    // Lists the records in `grid`: the grid's selection is the store's current
    // record both ways, so choosing a row moves the store (writing the record it
    // leaves) and every command of the store moves the grid. `report` shows the
    // failure of a move chosen in the grid.
    void ShowIn(QTableView* grid, std::function<void(const StoreError&)> report);

    // The records the form moves among (TableFile::Count).
    int Count() const { return m_file->Count(); }
    // Zero-based position of the current record, -1 when there is none.
    int Position() const;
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

signals:
    void repositioned(int position);
    // The edits of a record went into the file.
    void written();

private:
    // Writes the edits of the current record, or drops a new record left empty.
    // `rowLeft` tells whether the record left its row: a new record written
    // (it goes to the end), dropped, or a record another copy had deleted.
    StoreError WritePending(bool* rowLeft = nullptr);
    // Refresh without asking the form first.
    StoreError Reread();
    bool Validated() const { return !m_validate || m_validate(); }
    void SetCurrent(int row);
    void SelectInGrid(int row);
    // Writes the current record before a move to `target` and gives the target's
    // row afterwards: a new record before it leaves its place.
    int WritePendingBefore(int target, StoreError& error);

    // A child of the store: it goes, with its model and connection, after the
    // mapper and the selection over them.
    TableFile* m_file = nullptr;
    QDataWidgetMapper* m_mapper = nullptr;
    QItemSelectionModel* m_selection = nullptr;
    QPointer<QTableView> m_grid;
    std::function<bool()> m_validate;
};
