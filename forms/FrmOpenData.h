#pragma once

#include "pairs/PairRecord.h"

#include <QDialog>

#include <array>
#include <functional>

class OpenDataGridModel;
class PhotoBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TableStore;

// The open form: every stored pair in a read-only grid (a header row that says
// what each column holds, a fixed first column, then grid column k = field
// position k), read page by page as the grid scrolls. A click on a header
// orders the pairs by that column; the find box above lists only the pairs
// whose names hold what is typed.
// Applying a row hands the stored pair over (the birth-data form shows it for
// a new calculation) and puts it first among the pairs opened last; this
// window closes when that is done.
class FrmOpenData : public QDialog {
    Q_OBJECT

public:
    using ApplyPair = std::function<void(const PairValues& stored)>;

    // How long the typing in the find box pauses before the pairs are looked for.
    static constexpr int FindPauseMilliseconds = 200;

    // `tablePath` is the pair table file; `apply` takes the chosen pair.
    FrmOpenData(QWidget* parent, const QString& tablePath, ApplyPair apply);

    QTableView* MSFlexGrid() const { return m_grid; }
    QLabel* LabTitle() const { return m_title; }
    QPushButton* CmdOK() const { return m_ok; }
    QLineEdit* TxtFind() const { return m_find; }
    PhotoBox* ImgPersn(int k) const { return m_photos[k]; }

    // The selected row (0 for the first stored pair), -1 when there is none.
    int SelectedRow() const;
    // The text of grid column k in the selected row; empty for no row or no value.
    QString Cell(int k) const;

    // Names the chosen pair's PersonA under the grid.
    void ShowChosenName();
    // Hands the selected pair over, then closes this window.
    void Apply();
    // The stored fields of the selected pair, the photos of its boxes included.
    PairValues SelectedPair() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowGrid();
    void ShowSelectedPhotos();
    // Lists the pairs whose names hold `text`.
    void FindPairs(const QString& text);
    // The key of the selected pair, null for none.
    QVariant SelectedKey() const;
    // After the rows were read again (ordered, found): the pair selected before, else the first.
    void SelectAgain();

    ApplyPair m_apply;
    TableStore* m_store = nullptr;
    QTableView* m_grid = nullptr;
    OpenDataGridModel* m_rows = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_ok = nullptr;
    QLineEdit* m_find = nullptr;
    QTimer* m_findPause = nullptr;
    std::array<PhotoBox*, 2> m_photos {};
    bool m_fitted = false;
    QString m_tablePath;
    QVariant m_keptKey;
};
