// «توقعات العلاقة»: opened from the main window (Ctrl+Y), the default year
// from today, the list sorted by date, the pointer over a bar, a long search
// stopped from its progress, refusals of a period that cannot be searched.
#include "app/FrmMain.h"
#include "entry/PairCalculation.h"
#include "forms/FrmForecast.h"
#include "synastry/TextCatalogue.h"
#include "widgets/MessageBoxes.h"

#include "support/SamplePairs.h"
#include "support/WindowTesting.h"

#include <QDateEdit>
#include <QFile>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// Qt Test calls initTestCase once, then init, one test slot and cleanup for each slot. The
// catalogue and the charts are computed once and shared by every test. The captured messages are
// emptied and captured again for each test.
class TestForecastWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromTheMainWindowOnceAPairIsCalculated();
    void listsTheYearByDateAndTheBarsTellTheirDates();
    void aLongSearchShowsItsProgressAndStops();
    void refusesAPeriodThatCannotBeSearched();
    void exportsByTheExtension();

private:
    // Builds a forecast window on the start-up pair, using the charts and catalogue computed once
    // and the fixed clock, so its default period is the same on every run. The window has no
    // parent and the caller owns it through the returned pointer.
    std::unique_ptr<FrmForecast> Window()
    {
        return std::make_unique<FrmForecast>(InitialEntry(), m_charts, m_catalogue, FixedClock, nullptr);
    }

    TextCatalogue m_catalogue;
    PairCharts m_charts;
    // The handler installed in init appends every message here instead of showing it on screen.
    // Tests count the entries to tell a refusal from silence.
    QList<ShownMessage> m_messages;
    // Handed to the main window and used as the export target. QTemporaryDir removes the folder
    // and its files when the test object is destroyed.
    QTemporaryDir m_folder;
};

void TestForecastWindow::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so files and settings written by the
    // windows stay apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    m_catalogue = TextCatalogue::LoadShipped();
    // Dereferenced without a check because the start-up pair must calculate. If it did not, every
    // window made by Window() would start from invalid charts.
    m_charts = *CalculatePair(InitialEntry(), m_catalogue);
}

void TestForecastWindow::init()
{
    // Cleared before each test, so nothing an earlier test stored under this organisation and
    // application name carries over.
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).clear();
    m_messages.clear();
    // The lambda captures this. It is removed again in cleanup, so it is never called after the
    // test object's test ends.
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
}

void TestForecastWindow::cleanup()
{
    SetMessageHandler({});
}

void TestForecastWindow::opensFromTheMainWindowOnceAPairIsCalculated()
{
    FrmMain main(m_catalogue, FixedClock, m_folder.path());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Nothing to forecast before a calculation: the user is told so.
    QTest::keyClick(&main, Qt::Key_Y, Qt::ControlModifier);
    // Exactly one message: Ctrl+Y with no calculated pair is refused by a message.
    QCOMPARE(m_messages.size(), 1);

    QVERIFY(main.Calculate(InitialEntry()));
    bool shown = false;
    // The callback is registered before the key press so it can act on the window the shortcut
    // opens. It closes that window itself, and `shown` proves it ran at all.
    WhenShown<FrmForecast>([&](FrmForecast& window) {
        shown = true;
        QCOMPARE(window.windowTitle(), QStringLiteral("توقعات العلاقة"));
        // The default year is searched as the window shows.
        QTRY_VERIFY(window.Shown().has_value());
        QVERIFY(window.List()->rowCount() > 0);
        window.close();
    });
    QTest::keyClick(&main, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(shown);
    // Still only the earlier message: with a pair calculated, Ctrl+Y opens the window without a
    // refusal.
    QCOMPARE(m_messages.size(), 1);
}

void TestForecastWindow::listsTheYearByDateAndTheBarsTellTheirDates()
{
    const auto window = Window();
    // The start date is today's date from the fixed clock, shown as year/month/day. The end is one
    // day short of a year later, so 2026/12/12 gives 2027/12/11.
    QCOMPARE(window->findChild<QDateEdit*>(QStringLiteral("DatFrom"))->date(), FixedClock.date());
    QCOMPARE(window->findChild<QDateEdit*>(QStringLiteral("DatFrom"))->text(), QStringLiteral("2026/12/12"));
    QCOMPARE(window->findChild<QDateEdit*>(QStringLiteral("DatTo"))->date(), QDate(2027, 12, 11));
    window->resize(1200, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The search starts as the window shows. QTRY_VERIFY keeps the event loop running until a
    // forecast exists or its timeout passes.
    QTRY_VERIFY(window->Shown().has_value());

    const Forecast& forecast = *window->Shown();
    QTableWidget* list = window->List();
    // One table row for each transit window, in the same order as forecast.windows, so row and
    // index can be compared directly.
    QCOMPARE(list->rowCount(), forecast.windows.size());
    // More than 20 windows in a year keeps the per-row checks below from passing on an empty or
    // cut-short search.
    QVERIFY(forecast.windows.size() > 20);
    // By date, each row naming its contact; times in PersonA's birthplace.
    QCOMPARE(forecast.zone, ZoneOfPlace(m_charts.personA.place));
    for (int row = 0; row < list->rowCount(); ++row) {
        const TransitWindow& shownWindow = forecast.windows[row];
        QCOMPARE(list->item(row, 0)->text(), ForecastTitle(shownWindow));
        QCOMPARE(list->item(row, 1)->text(), ForecastSpanText(shownWindow, forecast.zone));
        // Begin times must not decrease; two windows that begin at the same moment are allowed.
        if (row > 0)
            QVERIFY(forecast.windows[row - 1].begin <= shownWindow.begin);
        // Column 3 must hold text in every row; column 2 is not checked here.
        QVERIFY(!list->item(row, 3)->text().isEmpty());
    }

    // The pointer over the middle of each bar tells that window's dates and reading.
    TimelineView* timeline = window->Timeline();
    // One bar per window. bar.window indexes back into forecast.windows, so bars are matched by
    // that index rather than by their order.
    QCOMPARE(timeline->Layout().bars.size(), forecast.windows.size());
    for (const TimelineBar& bar : timeline->Layout().bars) {
        const TransitWindow& barWindow = forecast.windows[bar.window];
        // The hover text at each bar's centre must start with the window's title and contain its
        // span and its reading from the catalogue.
        const QString text = timeline->HoverText(bar.area.center().toPoint());
        QVERIFY2(text.startsWith(ForecastTitle(barWindow)), qPrintable(text));
        QVERIFY(text.contains(ForecastSpanText(barWindow, forecast.zone)));
        QVERIFY(text.contains(ForecastReading(barWindow, m_catalogue)));
    }
    // A point near the top-left corner lies on no bar, so the hover text there is empty.
    QVERIFY(timeline->HoverText(QPoint(2, 2)).isEmpty());
    QVERIFY(m_messages.isEmpty());
}

void TestForecastWindow::aLongSearchShowsItsProgressAndStops()
{
    const auto window = Window();
    // A century-long period makes the search run long enough for the progress dialog to appear.
    window->findChild<QDateEdit*>(QStringLiteral("DatTo"))->setDate(FixedClock.date().addYears(100));
    // The window stays responsive: its progress shows while the search runs, and stops it.
    bool progressShown = false;
    QTimer stopper;
    stopper.setInterval(50);
    // The timer can only fire while Compute processes events. Once the dialog named DlgProgress is
    // visible, Escape cancels it, and progressShown records that the dialog was seen.
    connect(&stopper, &QTimer::timeout, this, [&] {
        auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("DlgProgress"));
        if (progress && progress->isVisible()) {
            progressShown = true;
            QTest::keyClick(progress, Qt::Key_Escape);
        }
    });
    stopper.start();
    // Compute returns only after the search ends or is cancelled. The timer is started first, so
    // it is already running while the search is under way.
    window->Compute();
    stopper.stop();
    QVERIFY(progressShown);
    // A cancelled search leaves no forecast and shows no message.
    QVERIFY(!window->Shown());
    QVERIFY(m_messages.isEmpty());
}

void TestForecastWindow::refusesAPeriodThatCannotBeSearched()
{
    const auto window = Window();
    auto* to = window->findChild<QDateEdit*>(QStringLiteral("DatTo"));
    // An end date one day before the start is refused with one message.
    to->setDate(FixedClock.date().addDays(-1));
    window->Compute();
    QCOMPARE(m_messages.size(), 1);
    // 101 years is refused, while the previous test searched 100 years, so the allowed length lies
    // between the two. The second refusal adds a second message.
    to->setDate(FixedClock.date().addYears(101));
    window->Compute();
    QCOMPARE(m_messages.size(), 2);
    // Neither refusal leaves a forecast behind.
    QVERIFY(!window->Shown());
}

void TestForecastWindow::exportsByTheExtension()
{
    const auto window = Window();
    QString error;
    // Before any search there is nothing to export: the export is refused and the error text is
    // filled.
    QVERIFY(!window->ExportTo(m_folder.filePath(QStringLiteral("none.csv")), &error));
    QVERIFY(!error.isEmpty());
    window->Compute();
    QVERIFY(window->Shown());
    // Every extension from ForecastExtensions, plus pdf, must export a file larger than 100 bytes;
    // a failure prints the error.
    const QStringList extensions = ForecastExtensions() << QStringLiteral("pdf");
    for (const QString& extension : extensions) {
        const QString path = m_folder.filePath(QStringLiteral("forecast.") + extension);
        QVERIFY2(window->ExportTo(path, &error), qPrintable(error));
        QVERIFY(QFile(path).size() > 100);
    }
    // An extension outside that list is refused, and the error text mentions CSV.
    QVERIFY(!window->ExportTo(m_folder.filePath(QStringLiteral("forecast.doc")), &error));
    QVERIFY(error.contains(QStringLiteral("CSV")));
}

QTEST_MAIN(TestForecastWindow)
#include "TestForecastWindow.moc"
