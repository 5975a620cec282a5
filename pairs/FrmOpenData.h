#pragma once

#include <QDialog>

#include <array>

class FrmDate;
class FrmMain;
class PhotoBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TableStore;

// The open form: every stored pair in a read-only grid (a header row with the
// field names, a fixed first column, then grid column k = field position k).
// Applying a row fills the birth-data form with the pair, puts its place into
// the application state and shows the birth-data form; this window closes when
// that form is done.
class FrmOpenData : public QDialog {
    Q_OBJECT

public:
    explicit FrmOpenData(FrmMain& main);

    QTableWidget* MSFlexGrid() const { return m_grid; }
    QLabel* LabTitle() const { return m_title; }
    QPushButton* CmdOK() const { return m_ok; }
    PhotoBox* ImgPersn(int k) const { return m_photos[k]; }

    // The selected row (0 for the first stored pair), -1 when there is none.
    int SelectedRow() const;
    // The text of grid column k in the selected row; empty for no row or no value.
    QString Cell(int k) const;

    // Names the chosen pair's PersonA under the grid.
    void ShowChosenName();
    // Fills the birth-data form and the state from the selected pair, shows the
    // birth-data form, then closes this window.
    void Apply();

private:
    void FillGrid();
    void ShowSelectedPhotos();
    void FillBirthBoxes(FrmDate& date, int person, int column);
    void WriteCoordinateLabels(FrmDate& date);

    FrmMain& m_main;
    TableStore* m_store = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_ok = nullptr;
    std::array<PhotoBox*, 2> m_photos {};
};
