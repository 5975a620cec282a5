/*
 * Lets the user choose a period, orb, time zone and point groups, then searches the pair's
 * transits and shows the result both as a timeline and as a table. The search runs on a worker
 * thread. A window-modal progress dialog polls a shared counter from a timer while a local event
 * loop waits for the thread to finish. TimelineView keeps its own copy of the Forecast and works
 * out where its bars lie whenever it gets new data or is resized, so tooltips can hit-test before
 * anything is painted. Export stays disabled until a forecast is shown, and ExportTo picks the
 * writer from the file's extension.
 */
#include "FrmForecast.h"

#include "common/ProgramSettings.h"
#include "exports/PairDocument.h"
#include "synastry/TextCatalogue.h"
#include "wheel/PainterWheelSurface.h"
#include "wheel/RecordingWheelSurface.h"
#include "wheel/TransitTimeline.h"
#include "widgets/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolTip>

#include <memory>
#include <QVBoxLayout>

namespace {

// The wheel's dark ground.
const QColor TimelineGround(0x10, 0x20, 0x2C);
// Key for the orb, read in the constructor and saved on each Compute that passes validation, so
// the choice persists between openings.
const QString OrbSetting = QStringLiteral("forecast/orb");
const QString MarsSetting = QStringLiteral("forecast/withMars");
// A search is stopped within this many samples; the progress shows after this long.
constexpr int ProgressDelayMilliseconds = 300;
// Range of the progress bar: the worker reports its share as a value from 0 to 1, scaled here, so
// a share of 0.25 shows as 250.
constexpr int ProgressSteps = 1000;

const QString Title = QStringLiteral("توقعات العلاقة");

} // namespace

TimelineView::TimelineView(const TextCatalogue& catalogue, QWidget* parent)
    : QWidget(parent)
    , m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("PicTimeline"));
    setMouseTracking(true);
    // The timeline runs left to right even though the dialog is right to left.
    setLayoutDirection(Qt::LeftToRight);
}

void TimelineView::SetForecast(const Forecast& forecast)
{
    m_forecast = forecast;
    // The height grows with the number of rows TimelineRows packs the windows into, so the scroll
    // area scrolls vertically when there are many rows.
    setMinimumHeight(int(TimelineHeight(int(TimelineRows(forecast.windows).size()))));
    // Relayout runs before update so HoverText has bar areas even if no paint has happened yet.
    Relayout();
    update();
}

void TimelineView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), TimelineGround);
    PainterWheelSurface surface(painter, WheelPalette::Screen);
    // Painting also replaces m_layout, so the hover areas match what was last drawn. An empty or
    // reversed period draws nothing and keeps the layout Relayout cleared.
    if (m_forecast.period.to > m_forecast.period.from)
        m_layout = DrawTimeline(m_forecast.windows, m_forecast.period, m_forecast.today, width(), surface, m_forecast.zone);
}

void TimelineView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TimelineView::Relayout()
{
    // Where the bars lie at this width, for the pointer, before any painting.
    m_layout = {};
    if (m_forecast.period.to > m_forecast.period.from) {
        // The recording surface only collects positions; the returned layout is all that is kept.
        RecordingWheelSurface places;
        m_layout = DrawTimeline(m_forecast.windows, m_forecast.period, m_forecast.today, width(), places, m_forecast.zone);
    }
}

QString TimelineView::HoverText(const QPoint& position) const
{
    // Where bars overlap, the first one in the layout that contains the point wins.
    for (const TimelineBar& bar : m_layout.bars) {
        if (!bar.area.contains(position))
            continue;
        // bar.window indexes the windows of the same forecast the layout was built from.
        const TransitWindow& window = m_forecast.windows[bar.window];
        return ForecastTitle(window) + u'\n' + ForecastSpanText(window, m_forecast.zone) + u'\n'
            + QStringLiteral("تمام الاتصال: ") + ForecastHitsText(window, m_forecast.zone) + u'\n'
            + ForecastReading(window, m_catalogue, m_forecast.voice);
    }
    return {};
}

bool TimelineView::event(QEvent* event)
{
    // Returning true stops the base class from showing its own tip; empty text hides any tip
    // already shown.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = HoverText(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

FrmForecast::FrmForecast(const WorkingPair& pair, const PairCharts& charts, const TextCatalogue& catalogue,
                         const QDateTime& today, QWidget* parent)
    : QDialog(parent)
    , m_pair(pair)
    , m_charts(charts)
    , m_catalogue(catalogue)
    , m_today(today)
{
    setObjectName(QStringLiteral("FrmForecast"));
    setWindowTitle(Title);
    setLayoutDirection(Qt::RightToLeft);
    resize(1180, 820);

    auto* choices = new QHBoxLayout;
    // The lambda adds the caption and its control to the choices row; setBuddy ties the label to
    // its control.
    const auto labelled = [&](const QString& words, QWidget* control) {
        auto* label = new QLabel(words, this);
        label->setBuddy(control);
        choices->addWidget(label);
        choices->addWidget(control);
    };
    m_from = new QDateEdit(today.date(), this);
    m_from->setObjectName(QStringLiteral("DatFrom"));
    // Twelve months: the last day is the one before the same date next year.
    m_to = new QDateEdit(today.date().addMonths(12).addDays(-1), this);
    m_to->setObjectName(QStringLiteral("DatTo"));
    for (QDateEdit* date : { m_from, m_to }) {
        date->setLayoutDirection(Qt::LeftToRight);
        date->setCalendarPopup(true);
        date->setDateRange(QDate(1800, 1, 1), QDate(2399, 12, 31));
        date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    }
    labelled(QStringLiteral("من"), m_from);
    labelled(QStringLiteral("إلى"), m_to);
    m_orb = new QDoubleSpinBox(this);
    m_orb->setObjectName(QStringLiteral("SpnOrb"));
    m_orb->setRange(SmallestTransitOrb, LargestTransitOrb);
    m_orb->setSingleStep(0.5);
    m_orb->setDecimals(1);
    m_orb->setSuffix(QStringLiteral("°"));
    m_orb->setLayoutDirection(Qt::LeftToRight);
    // With nothing saved the orb starts at 1.0; the spin box clamps the stored value to its range.
    m_orb->setValue(ProgramSettings().value(OrbSetting, 1.0).toDouble());
    labelled(QStringLiteral("الفلك"), m_orb);
    m_place = new QComboBox(this);
    m_place->setObjectName(QStringLiteral("CmbZone"));
    const QString placeA = charts.personA.place.label.isEmpty() ? QStringLiteral("مكان ميلاد الطالب")
                                                               : charts.personA.place.label;
    m_place->addItem(placeA, 0);
    // The combo data are 0 for PersonA's place, 1 for PersonB's and 2 for UTC. Entry 1 is left out
    // when both places compare equal, so ChosenZone only sees 1 when they differ.
    if (!(charts.personB.place == charts.personA.place))
        m_place->addItem(charts.personB.place.label.isEmpty() ? QStringLiteral("مكان ميلاد المطلوب")
                                                              : charts.personB.place.label,
                         1);
    m_place->addItem(QStringLiteral("التوقيت العالمي"), 2);
    labelled(QStringLiteral("الأوقات بتوقيت"), m_place);
    choices->addStretch();

    auto* groups = new QHBoxLayout;
    m_composite = new QCheckBox(QStringLiteral("نقاط الهيئة المركّبة"), this);
    m_composite->setObjectName(QStringLiteral("ChkComposite"));
    m_personA = new QCheckBox(QStringLiteral("نقاط الطالب"), this);
    m_personA->setObjectName(QStringLiteral("ChkPersonA"));
    m_personB = new QCheckBox(QStringLiteral("نقاط المطلوب"), this);
    m_personB->setObjectName(QStringLiteral("ChkPersonB"));
    m_mars = new QCheckBox(QStringLiteral("المريخ عابرًا"), this);
    m_mars->setObjectName(QStringLiteral("ChkMars"));
    m_mars->setChecked(ProgramSettings().value(MarsSetting, false).toBool());
    for (QCheckBox* box : { m_composite, m_personA, m_personB }) {
        box->setChecked(true);
        groups->addWidget(box);
    }
    groups->addWidget(m_mars);
    groups->addStretch();
    m_compute = new QPushButton(QStringLiteral("احسب"), this);
    m_compute->setObjectName(QStringLiteral("CmdCompute"));
    m_compute->setDefault(true);
    m_export = new QPushButton(QStringLiteral("تصدير…"), this);
    m_export->setObjectName(QStringLiteral("CmdExport"));
    // Stays disabled until ShowForecast has something to export.
    m_export->setEnabled(false);
    groups->addWidget(m_compute);
    groups->addWidget(m_export);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("LabSummary"));

    m_timeline = new TimelineView(catalogue, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_timeline);
    // Horizontal scrolling is off and the widget is resizable, so the timeline's width follows the
    // viewport and only vertical scrolling remains.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_list = new QTableWidget(this);
    m_list->setObjectName(QStringLiteral("TblForecast"));
    m_list->setColumnCount(4);
    m_list->setHorizontalHeaderLabels({ QStringLiteral("الاتصال"), QStringLiteral("المدة"),
                                        QStringLiteral("تمام الاتصال"), QStringLiteral("القراءة") });
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(false);
    // Only the reading column stretches; resizeColumnsToContents sizes the others later.
    m_list->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_list->setWordWrap(false);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_scroll);
    split->addWidget(m_list);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({ 460, 300 });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(groups);
    layout->addWidget(m_summary);
    layout->addWidget(split, 1);

    connect(m_compute, &QPushButton::clicked, this, &FrmForecast::Compute);
    connect(m_export, &QPushButton::clicked, this, &FrmForecast::ExportShown);
}

FrmForecast::~FrmForecast() = default;

void FrmForecast::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The default period is searched as the window first shows.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(0, this, &FrmForecast::Compute);
    }
}

TransitSettings FrmForecast::ChosenSettings() const
{
    TransitSettings settings;
    settings.orb = m_orb->value();
    settings.withMars = m_mars->isChecked();
    settings.compositePoints = m_composite->isChecked();
    settings.personAPoints = m_personA->isChecked();
    settings.personBPoints = m_personB->isChecked();
    return settings;
}

QTimeZone FrmForecast::ChosenZone(QString* name) const
{
    const int choice = m_place->currentData().toInt();
    if (name)
        *name = choice == 2 ? QStringLiteral("UTC") : QString();
    if (choice == 2)
        return QTimeZone::utc();
    const ChartPlace& place = choice == 0 ? m_charts.personA.place : m_charts.personB.place;
    if (name)
        *name = ZoneNameOfPlace(place);
    return ZoneOfPlace(place);
}

void FrmForecast::Compute()
{
    if (m_from->date() > m_to->date()) {
        ShowMessage(this, QStringLiteral("يجب ألا يسبق آخر يوم في الفترة أولها."), Title, MessageIcon::Warning);
        return;
    }
    // A period longer than a hundred years is refused before any search.
    if (m_from->date().addYears(100) < m_to->date()) {
        ShowMessage(this, QStringLiteral("الفترة أطول من مئة سنة؛ اختر فترة أقصر."), Title, MessageIcon::Warning);
        return;
    }
    const TransitSettings settings = ChosenSettings();
    if (!settings.compositePoints && !settings.personAPoints && !settings.personBPoints) {
        ShowMessage(this, QStringLiteral("اختر مجموعة واحدة من النقاط على الأقل."), Title, MessageIcon::Warning);
        return;
    }
    // Settings are saved only after validation and before the search, so a stopped search still
    // keeps them.
    ProgramSettings().setValue(OrbSetting, settings.orb);
    ProgramSettings().setValue(MarsSetting, settings.withMars);

    Forecast forecast;
    forecast.settings = settings;
    forecast.zone = ChosenZone(&forecast.zoneName);
    forecast.period = ForecastPeriod(m_from->date(), m_to->date(), forecast.zone);
    forecast.today = JulianDayOf(m_today);
    forecast.voice = VoiceOf(m_charts.personA, m_charts.personB);

    // State shared with the worker: the worker writes done and the timer reads it; the GUI writes
    // stop and the worker's callback reads it. found is written by the worker and read only after
    // wait.
    std::atomic<int> done { 0 };
    std::atomic<bool> stop { false };
    std::optional<QList<TransitWindow>> found;
    const PairCharts& charts = m_charts;
    const TransitPeriod period = forecast.period;
    // The lambda captures locals by reference. This works because Compute does not return until
    // the thread has been joined below.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // The callback returns false once stop is set, which asks FindTransits to end early; an
        // empty result means the search failed.
        found = FindTransits(charts, period, settings, [&](double share) {
            done = int(share * ProgressSteps);
            return !stop.load();
        });
    }));
    QProgressDialog progress(QStringLiteral("جارٍ حساب العبور…"), QStringLiteral("إيقاف"), 0, ProgressSteps, this);
    progress.setObjectName(QStringLiteral("DlgProgress"));
    progress.setWindowTitle(Title);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the search outlasts the delay.
    progress.setMinimumDuration(ProgressDelayMilliseconds);
    progress.setAutoClose(false);
    // With auto close and reset off, reaching the maximum neither hides nor resets the dialog
    // before the thread ends.
    progress.setAutoReset(false);
    progress.setValue(0);
    connect(&progress, &QProgressDialog::canceled, this, [&] { stop = true; });
    QTimer ticks;
    ticks.setInterval(50);
    // Every 50 ms. The value is capped one below the maximum, so the bar never reads as full while
    // the worker is still running.
    connect(&ticks, &QTimer::timeout, this, [&] {
        if (progress.wasCanceled())
            stop = true;
        else
            progress.setValue(std::min(done.load(), ProgressSteps - 1));
    });
    // The nested loop keeps the GUI responsive and the timer firing; it quits when the worker's
    // finished signal is delivered.
    QEventLoop waiting;
    connect(worker.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    // Disabled so the button cannot start a second search while the nested loop runs.
    m_compute->setEnabled(false);
    worker->start();
    ticks.start();
    waiting.exec();
    // wait makes sure the thread has fully ended before found is read and before the unique_ptr
    // destroys the QThread.
    worker->wait();
    ticks.stop();
    progress.hide();
    m_compute->setEnabled(true);

    // A stopped search leaves the previously shown forecast unchanged.
    if (stop)
        return;
    if (!found) {
        ShowMessage(this, QStringLiteral("تعذر حساب العبور في هذه الفترة."), Title, MessageIcon::Warning);
        return;
    }
    forecast.windows = *found;
    m_forecast = forecast;
    ShowForecast();
}

void FrmForecast::ShowForecast()
{
    // Called only after Compute has stored a forecast.
    const Forecast& forecast = *m_forecast;
    m_timeline->SetForecast(forecast);
    m_list->setRowCount(int(forecast.windows.size()));
    for (int row = 0; row < forecast.windows.size(); ++row) {
        const TransitWindow& window = forecast.windows[row];
        const QStringList cells { ForecastTitle(window), ForecastSpanText(window, forecast.zone),
                                  ForecastHitsText(window, forecast.zone), ForecastReading(window, m_catalogue, forecast.voice) };
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setToolTip(cells[column]);
            // The connection's name is coloured like its timeline bar, darkened to stand out on
            // the table's background.
            if (column == 0)
                item->setForeground(TimelineBarColour(window.angle).darker(130));
            m_list->setItem(row, column, item);
        }
    }
    m_list->resizeColumnsToContents();
    int hits = 0;
    for (const TransitWindow& window : forecast.windows)
        hits += int(window.hits.size());
    // The first arg call fills %1 to %3 from strings; the two later calls fill %4 and %5 with the
    // counts.
    m_summary->setText(QStringLiteral("من %1 إلى %2، الأوقات بتوقيت %3. عدد الاتصالات: %4، ومواعيد التمام: %5.")
                           .arg(ForecastFirstDay(forecast).toString(QStringLiteral("yyyy/MM/dd")),
                                ForecastLastDay(forecast).toString(QStringLiteral("yyyy/MM/dd")), m_place->currentText())
                           .arg(forecast.windows.size())
                           .arg(hits));
    m_export->setEnabled(true);
}

bool FrmForecast::ExportTo(const QString& path, QString* error) const
{
    if (!m_forecast) {
        if (error)
            *error = QStringLiteral("لا توقعات محسوبة بعد.");
        return false;
    }
    // The suffix is lowercased, so a name ending in ".CSV" still writes CSV.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("csv"))
        return WriteForecastCsv(path, *m_forecast, m_catalogue, error);
    if (extension == QLatin1String("ics"))
        return WriteForecastICalendar(path, *m_forecast, m_catalogue, QDateTime::currentDateTimeUtc(), error);
    if (extension == QLatin1String("png"))
        return WriteForecastPng(path, *m_forecast, DefaultTimelineWidth, error);
    if (extension == QLatin1String("svg"))
        return WriteForecastSvg(path, *m_forecast, error);
    // PDF writes the pair's whole document with this forecast passed along.
    if (extension == QLatin1String("pdf"))
        return WritePairPdf(path, m_pair, m_charts, error, std::nullopt, m_today.date(), &*m_forecast);
    if (error)
        *error = QStringLiteral("لا يعرف البرنامج هذا النوع من الملفات؛ اختر CSV أو ICS أو PNG أو SVG أو PDF.");
    return false;
}

void FrmForecast::ExportShown()
{
    const QString filters = QStringLiteral("جدول CSV (*.csv);;تقويم iCalendar (*.ics);;صورة PNG (*.png);;رسم SVG (*.svg);;"
                                           "وثيقة PDF للزوج مع التوقعات (*.pdf)");
    // The file name offered is forecast.csv; an empty path means the dialog was cancelled.
    const QString path = AskSaveFileName(this, QStringLiteral("تصدير التوقعات"), filters, QStringLiteral("forecast.csv"));
    if (path.isEmpty())
        return;
    QString error;
    if (!ExportTo(path, &error))
        ShowMessage(this, error, Title, MessageIcon::Warning);
}
