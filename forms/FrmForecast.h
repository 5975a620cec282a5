#pragma once

#include "charts/Transits.h"
#include "core/PairCharts.h"
#include "core/WorkingPair.h"
#include "exports/ForecastExport.h"
#include "wheel/TransitTimeline.h"

#include <QDateTime>
#include <QDialog>
#include <QWidget>

#include <atomic>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QProgressDialog;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QThread;
class TextCatalogue;

// The timeline of a forecast drawn as on the wheel's dark ground; the pointer
// over a bar shows the window's dates and reading.
class TimelineView : public QWidget {
    Q_OBJECT
public:
    TimelineView(const TextCatalogue& catalogue, QWidget* parent);
    void SetForecast(const Forecast& forecast);
    // The words shown for the pointer at `position`; empty off the bars.
    QString HoverText(const QPoint& position) const;
    const TimelineLayout& Layout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    const TextCatalogue& m_catalogue;
    Forecast m_forecast;
    TimelineLayout m_layout;
};

// «توقعات العلاقة»: the transits of a period over the pair's points, as a
// timeline and as a list sorted by date, with their exports. The search runs
// off the window's thread; a long one shows its progress and can be stopped.
class FrmForecast : public QDialog {
    Q_OBJECT
public:
    // The forecast of the pair calculated as `charts`; `today` starts the
    // default period (twelve months) and is marked.
    FrmForecast(const WorkingPair& pair, const PairCharts& charts, const TextCatalogue& catalogue,
                const QDateTime& today, QWidget* parent);
    ~FrmForecast() override;

    // Searches the period and settings of the controls and shows the result;
    // returns when it is shown or stopped.
    void Compute();
    // The forecast shown; none before the first search or after a stopped one.
    const std::optional<Forecast>& Shown() const { return m_forecast; }
    // The settings the controls ask for.
    TransitSettings ChosenSettings() const;
    // Writes the forecast shown to `path` in the format of its extension
    // (csv, ics, png, svg; pdf: the pair's document ending with this
    // forecast's timeline); false with the reason in `error`.
    bool ExportTo(const QString& path, QString* error) const;

    TimelineView* Timeline() const { return m_timeline; }
    QTableWidget* List() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowForecast();
    void ExportShown();
    QTimeZone ChosenZone(QString* name) const;

    const WorkingPair m_pair;
    const PairCharts m_charts;
    const TextCatalogue& m_catalogue;
    const QDateTime m_today;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QDoubleSpinBox* m_orb = nullptr;
    QCheckBox* m_mars = nullptr;
    QCheckBox* m_composite = nullptr;
    QCheckBox* m_personA = nullptr;
    QCheckBox* m_personB = nullptr;
    QComboBox* m_place = nullptr;
    QPushButton* m_compute = nullptr;
    QPushButton* m_export = nullptr;
    QLabel* m_summary = nullptr;
    QScrollArea* m_scroll = nullptr;
    TimelineView* m_timeline = nullptr;
    QTableWidget* m_list = nullptr;
    std::optional<Forecast> m_forecast;
    bool m_shownOnce = false;
};
