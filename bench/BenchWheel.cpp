// Cost of drawing the wheel on the main window's image layer, and of the whole
// work behind the birth-data form's confirmation (both charts, the report and
// the wheel), which runs inside one event handler and should stay well below
// one frame (16 ms).
#include "core/AppState.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "ephemeris/ChartComputation.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"
#include "wheel/ImageWheelSurface.h"
#include "wheel/RecordingWheelSurface.h"
#include "wheel/WheelDrawing.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QGuiApplication>

namespace {

// The main window's client area.
const QSize SurfaceSize(700, 560);

AppState SamplePair()
{
    AppState state;
    WriteStartupValues(state, QDateTime(QDate(2026, 12, 12), QTime(14, 30)));
    state.YearB = 1974; state.MonthB = 8; state.DayB = 8; state.TimeB = 2.5f;
    state.NameA = QStringLiteral("Ahmed");
    state.NameB = QStringLiteral("Salma");
    return state;
}

// Charts as the wheel finds them: computed and exchanged by the report.
AppState ReportedPair(const TextCatalogue& catalogue)
{
    AppState state = SamplePair();
    ComputeCharts(state);
    BuildSynastryReport(state, catalogue);
    return state;
}

void BM_DrawWheelOnImage(benchmark::State& run)
{
    AppState state = ReportedPair(TextCatalogue::LoadShipped());
    ImageWheelSurface surface(SurfaceSize);
    for (auto _ : run) {
        DrawWheel(state, surface);
        // Reading the image finishes the painting.
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_DrawWheelOnImage)->Unit(benchmark::kMicrosecond);

// The drawing routines alone, without rasterising.
void BM_DrawWheelRecorded(benchmark::State& run)
{
    AppState state = ReportedPair(TextCatalogue::LoadShipped());
    RecordingWheelSurface surface;
    for (auto _ : run) {
        DrawWheel(state, surface);
        benchmark::DoNotOptimize(surface.Figures().size());
    }
}
BENCHMARK(BM_DrawWheelRecorded)->Unit(benchmark::kMicrosecond);

// ComputeCharts + BuildSynastryReport + DrawWheel, as the confirmation runs them;
// the catalogue is loaded once, as the main window does.
void BM_ConfirmationCore(benchmark::State& run)
{
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    const AppState entered = SamplePair();
    ImageWheelSurface surface(SurfaceSize);
    for (auto _ : run) {
        AppState state = entered;
        ComputeCharts(state);
        const QString report = BuildSynastryReport(state, catalogue);
        DrawWheel(state, surface);
        benchmark::DoNotOptimize(report.constData());
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_ConfirmationCore)->Unit(benchmark::kMicrosecond);

// The same from the pair being worked on, as the birth-data form confirms it:
// each person at a place of the atlas, so both birth moments go through the
// time-zone database (Paris in summer, Sydney in summer).
void BM_ConfirmationCoreWithTimeZones(benchmark::State& run)
{
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    WorkingPair entered = InitialEntry();
    entered.persons[0].name = QStringLiteral("Ahmed");
    entered.persons[1].name = QStringLiteral("Salma");
    entered.place.label = QStringLiteral("Paris");
    entered.place.longitude = 2.3522;
    entered.place.latitude = 48.8566;
    entered.place.zone = -1;
    entered.place.zoneId = QStringLiteral("Europe/Paris");
    BirthPlace sydney = entered.place;
    sydney.label = QStringLiteral("Sydney");
    sydney.longitude = 151.2093;
    sydney.latitude = -33.8688;
    sydney.zone = -10;
    sydney.zoneId = QStringLiteral("Australia/Sydney");
    entered.placeB = sydney;
    AppState startup;
    WriteStartupValues(startup, QDateTime(QDate(2026, 12, 12), QTime(14, 30)));
    ImageWheelSurface surface(SurfaceSize);
    for (auto _ : run) {
        WorkingPair pair = entered;
        AppState state = startup;
        CalculatePair(pair, state, catalogue);
        DrawWheel(state, surface);
        benchmark::DoNotOptimize(pair.report.constData());
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_ConfirmationCoreWithTimeZones)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Texts need a GUI application for their fonts; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
