#pragma once

#include "core/PairCharts.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "pairs/PairRecord.h"
#include "wheel/WheelDrawing.h"

#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class CaptionLabel;
class ClickableLabel;
class FrmDate;
class FrmTables;
class GlyphLabel;
class QLabel;
class QMenu;
class QPushButton;
class TextCatalogue;
class ImageWheelSurface;
class ExportCommands;
class ShownWheel;

// The main window: the wheel of the last calculated pair drawn over the
// artwork, the summary of that pair, and the commands that open every other
// window. It holds the calculated pair and hands each window what it needs.
// Closing it ends the program.
class FrmMain : public QWidget {
    Q_OBJECT

public:
    static constexpr int GlyphCount = 12;
    // How long the notice that a pair was stored stays up.
    static constexpr int StoredNoticeMilliseconds = 4000;

    // When the window's controls are made: at once, or by BuildRest(), so
    // that the window can be shown before anything of it is laid out.
    enum class Controls { Now, Later };

    // `now` is the clock for PersonB's placeholder date. The table files are
    // looked for in `dataFolder`. With Controls::Later the catalogue is read
    // only from BuildRest() on.
    FrmMain(const TextCatalogue& catalogue, const QDateTime& now, const QString& dataFolder, QWidget* parent = nullptr,
            Controls controls = Controls::Now);
    ~FrmMain() override;

    // Until the controls are made, the window shows `picture` (the whole
    // window as it looks with them) in their place; a null picture shows the
    // bare background.
    void SetStandIn(const QImage& picture);
    // Makes the controls of a window started with Controls::Later, shows them
    // and drops the stand-in picture; nothing when they are made. `atRest`,
    // when given, receives the picture of the whole window as they first
    // show, before any of them takes the focus or the mouse.
    void BuildRest(QImage* atRest = nullptr);

    // The notice of a stored pair; hidden until the pair editor stores one.
    const QLabel* StoredNotice() const { return m_storedNotice; }

    // The last calculated pair (before any calculation, the start-up pair).
    const WorkingPair& Pair() const { return m_pair; }
    // Its calculation: none before the first.
    const PairCharts* Charts() const { return m_charts ? &*m_charts : nullptr; }
    // The wheel of the calculated pair as this window draws it: fitted to the
    // wheel area of the window at its present size. Only with a calculated pair.
    WheelCharts WindowWheel() const;
    // The report buffer: the last report assembled, empty before the first calculation.
    QString ReportText() const { return m_charts ? m_charts->report : QString(); }

    // Calculates `pair` and shows it: the summary, the glyph labels and the wheel.
    // False, with a message, when the pair cannot be calculated.
    bool Calculate(const WorkingPair& pair);

    // The birth-data form, created at its first use on the pair this window
    // shows (the sample pair before any calculation) and kept while it is only hidden.
    FrmDate& DateForm();
    // Shows the birth-data form modally. Closed without confirming, the form is
    // discarded, so the next showing starts from the pair this window shows;
    // what was typed in it is offered back once, at the next new chart.
    void ShowDateForm();

    // The commands of the window.
    void NewChart();
    void Analyse();
    void OpenChart();
    void SaveChart();
    void About();
    void OpenWebAddress();
    void EndProgram();
    // The tables of the pair shown (Ctrl+T), in a window of their own that
    // follows each new calculation while it is open.
    void ShowTables();
    // «توقعات العلاقة» for the pair shown, from today.
    void ShowForecast();
    FrmTables* TablesWindow() const;
    // Turns the wheel (the ascendant or 0 Aries at the left) and keeps the choice.
    void SetWheelOrientation(WheelOrientation orientation);

    // The tool-tip over the wheel: its menu's commands with their keys.
    static QString WheelToolTip();

    // The house system chosen for every calculation (HouseSystemChoice.h):
    // empty while the city form's letter counts.
    const QString& HouseSystemChosen() const { return m_houseSystem; }
    // Chooses it, keeps it in the user's settings and calculates the pair
    // shown again with it.
    void ChooseHouseSystem(const QString& letter);
    // The menu of the choice, as the window's link and the wheel's menu open it.
    QMenu* HouseSystemChoiceMenu(QWidget* parent);

    // The chart shown (the bi-wheel, the composite or the Davison chart) and
    // the methods of the relationship charts, kept in the user's settings.
    const RelationshipChoices& RelationshipChosen() const { return m_relationship; }
    // Chooses them, keeps them and shows the pair with them: the wheel, the
    // tables and every export follow.
    void ChooseRelationship(const RelationshipChoices& choices);
    // The menu of the chart kinds and methods, as the window's link and the wheel's menu open it.
    QMenu* ChartKindMenu(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildSummary();
    void BuildGlyphLabels();
    // Ctrl+N, Ctrl+O, Ctrl+S and F1: the four commands a user reaches for first,
    // each named with its key in its control's tool-tip.
    void BuildShortcuts();
    // The wheel's menu of print, export and copy, opened at `position`.
    void ShowWheelMenu(const QPoint& position);
    // Which ring is whose: the two names in their rings' colours; and the
    // aspect lines' colours and styles named, drawn on the wheel's layer.
    void BuildWheelLegend();
    void ShowWheelLegend();
    // Stacks the rings' names and the houses drawn in the column left of the wheel.
    void LayOutLegendColumn();
    // Where the wheel fits: the window's left part below the links, growing
    // with the window.
    QRectF WheelArea() const;
    // The square in that area the wheel is fitted into.
    QRectF WheelSquare() const;
    // A point of the described layout as it lies in a window grown by
    // m_grown: the right-hand column moves right, the footer down.
    QPoint Grown(int x, int y, bool right, bool bottom) const;
    // Says for a few seconds that the pair editor stored a pair.
    void ShowStoredNotice();
    // Writes summary label `index` (LabData); labels 8 and 9 take symbol letters.
    // The labels size themselves to their text and grow to the left.
    void SetSummary(int index, const QString& text);
    void DrawWheel();
    void ApplyStoredPair(const PairValues& stored);
    // The open button: the menu of the pairs opened last, or the open form at once when there are none.
    void ShowOpenMenu();
    void BuildExportCommands();
    // The link that names the house system chosen and opens its menu, and the
    // line under the wheel that names the houses drawn.
    void BuildHouseSystemChoice();
    void ShowHouseSystemChosen();
    // The link that names the chart shown and opens its menu.
    void BuildChartKindChoice();
    // The title of a relationship chart shown: «الهيئة المركّبة: أحمد وسلمى».
    static QString ChartTitle(const QString& chart, const QString& nameA, const QString& nameB);
    void ShowChartKindChosen();
    void ShowHousesDrawn();

    const TextCatalogue& m_catalogue;
    WorkingPair m_pair;
    std::optional<PairCharts> m_charts;
    // The wheel of m_charts as it is shown, holding the relationship chart drawn.
    std::unique_ptr<ShownWheel> m_shownWheel;
    RelationshipChoices m_relationship;
    ClickableLabel* m_chartKindLink = nullptr;
    QImage m_background;
    QImage m_standIn;
    bool m_controlsBuilt = false;
    // The wheel's layer; none before the first calculation.
    std::unique_ptr<ImageWheelSurface> m_wheel;
    QString m_dataFolder;
    std::unique_ptr<FrmDate> m_dateForm;
    // What was typed in the birth-data form when it was closed without confirming.
    std::optional<WorkingPair> m_unconfirmed;
    // Print, export and copy: shortcuts of this window and the report viewer, and the wheel's context menu.
    ExportCommands* m_exports = nullptr;
    QPointer<FrmTables> m_tables;

    CaptionLabel* m_presentation = nullptr;
    QLabel* m_storedNotice = nullptr;
    std::array<QLabel*, 2> m_ringNames {};  // inner ring (PersonA), outer ring (PersonB)
    // How much wider and taller than its smallest size the window is.
    QSize m_grown { 0, 0 };
    std::array<QLabel*, SummaryCount + 2> m_summary {};
    std::array<int, SummaryCount + 2> m_summaryRight {};
    std::array<GlyphLabel*, GlyphCount> m_natal {};
    std::array<GlyphLabel*, GlyphCount> m_transit {};

    QString m_houseSystem;
    ClickableLabel* m_houseSystemLink = nullptr;
    QLabel* m_housesDrawn = nullptr;

    // Moving the window by hand where the window system cannot do it.
    bool m_dragging = false;
    QPoint m_dragOffset;
};
