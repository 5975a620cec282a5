// Cost of drawing the wheel on the main window's image layer, and of the whole
// work behind the birth-data form's confirmation (both charts, the aspects and
// the report, the wheel), which runs inside one event handler and should stay
// well below one frame (16 ms).
#include "BenchSupport.h"

#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "synastry/TextCatalogue.h"
#include "wheel/ImageWheelSurface.h"
#include "wheel/RecordingWheelSurface.h"
#include "wheel/WheelDrawing.h"

#include <benchmark/benchmark.h>

namespace {

// The main window's client area.
const QSize SurfaceSize(700, 560);

void BM_DrawWheelOnImage(benchmark::State& run)
{
    const PairCharts charts = bench::SampleCharts(TextCatalogue::LoadShipped());
    ImageWheelSurface surface(SurfaceSize);
    for (auto _ : run) {
        DrawWheel(charts, surface);
        // Reading the image finishes the painting.
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_DrawWheelOnImage)->Unit(benchmark::kMicrosecond);

// The drawing routines alone, without rasterising.
void BM_DrawWheelRecorded(benchmark::State& run)
{
    const PairCharts charts = bench::SampleCharts(TextCatalogue::LoadShipped());
    RecordingWheelSurface surface;
    for (auto _ : run) {
        DrawWheel(charts, surface);
        benchmark::DoNotOptimize(surface.Figures().size());
    }
}
BENCHMARK(BM_DrawWheelRecorded)->Unit(benchmark::kMicrosecond);

// CalculatePair (both charts, the aspects, the report) and DrawWheel, as the
// confirmation runs them; the catalogue is loaded once, as the main window does.
void BM_ConfirmationCore(benchmark::State& run)
{
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    const WorkingPair entered = bench::SamplePair();
    ImageWheelSurface surface(SurfaceSize);
    for (auto _ : run) {
        const std::optional<PairCharts> charts = CalculatePair(entered, catalogue);
        DrawWheel(*charts, surface);
        benchmark::DoNotOptimize(charts->report.constData());
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_ConfirmationCore)->Unit(benchmark::kMicrosecond);

// The same with each person at a place of the atlas, so both birth moments go
// through the time-zone database (Paris in summer, Sydney in summer).
void BM_ConfirmationCoreWithTimeZones(benchmark::State& run)
{
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    WorkingPair entered = bench::SamplePair();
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
    ImageWheelSurface surface(SurfaceSize);
    for (auto _ : run) {
        const std::optional<PairCharts> charts = CalculatePair(entered, catalogue);
        DrawWheel(*charts, surface);
        benchmark::DoNotOptimize(charts->report.constData());
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_ConfirmationCoreWithTimeZones)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithGuiApplication(argc, argv);
}
