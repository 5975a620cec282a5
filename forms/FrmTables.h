#pragma once

#include "charts/ChartTables.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QTextBrowser;
class TextCatalogue;
class QTabWidget;
class QTableWidget;
class QLabel;

// The numbers of the pair shown, in tables: each person's bodies (sign, degree
// and minute, house in their own chart and in the partner's, retrograde mark)
// and cusps with the house system used, the list of aspects with their exact
// orbs (sorted by a click on a header), the grid of the ten planets of one
// chart against the other's, each person's lots with the reading of later
// authors on offer, the Moons' mansions and the contacts of the lots of love
// and marriage. Every cell can be selected; Ctrl+C copies the
// selection, or the whole table when nothing is selected, as tab-separated text.
class FrmTables : public QDialog {
    Q_OBJECT

public:
    // The relationship chart's reading takes its texts from `catalogue`
    // (none: the chart is shown without its reading).
    explicit FrmTables(QWidget* parent, const TextCatalogue* catalogue = nullptr);

    // Shows the tables of `tables`; the tab and sort the user chose stay.
    void SetTables(const PairTables& tables);
    // Shows the tables of `charts`, and keeps them to show them again when
    // the reading of the lots is changed.
    // The relationship chart its choices name has a page of its own, and its
    // reading another, last.
    void SetCharts(const PairCharts& charts);
    // The reading of the lots the boxes ChkLotVariant(0|1) ask for, kept in
    // the program's settings (lots/menMarriageReversedByNight,
    // lots/brothersReversedByNight).
    LotOptions ChosenLotOptions() const;

    QTabWidget* Tabs() const { return m_tabs; }
    // The tables by objectName: TblBodies(0|1), TblCusps(0|1), TblAspects, TblGrid,
    // TblLots(0|1), TblMansions, TblLotContacts, and TblChart(0..3) of the
    // relationship chart's page (shown only while the main window shows one).
    QTableWidget* Table(const QString& name) const;
    // What Ctrl+C puts on the clipboard from the tab shown.
    QString CopiedText() const;
    void CopySelection();

private:
    QTabWidget* m_tabs = nullptr;
    std::array<QTableWidget*, 2> m_bodies {};
    std::array<QTableWidget*, 2> m_cusps {};
    std::array<QLabel*, 2> m_houseSystems {};
    // Over each person's positions: a birth typed with a Hijri date, with both dates.
    std::array<QLabel*, 2> m_births {};
    QTableWidget* m_aspects = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_gridCaption = nullptr;
    std::array<QTableWidget*, 2> m_lots {};
    std::array<QLabel*, 2> m_lotCaptions {};
    std::array<QCheckBox*, 2> m_lotVariants {};
    QTableWidget* m_mansions = nullptr;
    // The relationship chart the main window shows (composite or Davison):
    // its page, the page's tables (what it is, bodies, cusps, aspects) and
    // the notes under their titles.
    QWidget* m_chartPage = nullptr;
    std::array<QTableWidget*, 4> m_chartTables {};
    std::array<QLabel*, 4> m_chartCaptions {};
    // Its reading, on a page of its own after it (TxtChartReading).
    QTextBrowser* m_reading = nullptr;
    const TextCatalogue* m_catalogue = nullptr;
    QTableWidget* m_lotContacts = nullptr;
    std::optional<PairCharts> m_charts;
};

// A table's cells as tab-separated lines: the selected cells, or every cell
// with the headers when nothing is selected.
QString TableText(const QTableWidget& table);
