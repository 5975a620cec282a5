// Cost of the two relationship charts of the sample pair, computed from the
// pair's charts as the window would on choosing the chart kind: the composite
// chart (derived houses, the default, which reads the obliquity) and the
// Davison chart (a full chart at the mean moment and place, the library
// closed after it). Goal: both within 1 ms, median. Quote the median of the
// repetitions: run with --benchmark_filter=Both.
#include "BenchSupport.h"

#include "charts/RelationshipCharts.h"
#include "cities/NearestPlace.h"
#include "synastry/RelationshipChart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

const PairCharts& Sample()
{
    static const PairCharts charts = bench::SampleCharts(TextCatalogue::LoadShipped());
    return charts;
}

void BM_BothRelationshipCharts(benchmark::State& run)
{
    const PairCharts& charts = Sample();
    for (auto _ : run) {
        benchmark::DoNotOptimize(CompositeOf(charts));
        benchmark::DoNotOptimize(DavisonOf(charts));
    }
}
BENCHMARK(BM_BothRelationshipCharts)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Each composite house method alone (0 derived, 1 midpoint, 2 anchored).
void BM_CompositeChart(benchmark::State& run)
{
    const PairCharts& charts = Sample();
    const CompositeOptions options { CompositeHouseMethod(run.range(0)), std::nullopt };
    for (auto _ : run)
        benchmark::DoNotOptimize(CompositeOf(charts, options));
}
BENCHMARK(BM_CompositeChart)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_DavisonChart(benchmark::State& run)
{
    const PairCharts& charts = Sample();
    for (auto _ : run)
        benchmark::DoNotOptimize(DavisonOf(charts, DavisonPlaceMethod::GreatCircle));
}
BENCHMARK(BM_DavisonChart)->Unit(benchmark::kMicrosecond);

// Each chart as the window shows it: with the aspects among its planets and
// the reader's warnings (0 composite, 1 Davison; no atlas).
void BM_ShownRelationshipChart(benchmark::State& run)
{
    const PairCharts& charts = Sample();
    const ChartKind kind = run.range(0) == 0 ? ChartKind::Composite : ChartKind::Davison;
    for (auto _ : run) {
        std::optional<RelationshipChart> chart = RelationshipChartOf(charts, kind, {});
        benchmark::DoNotOptimize(chart->Warnings());
    }
}
BENCHMARK(BM_ShownRelationshipChart)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The atlas place nearest to the sample's Davison place, in the build's city
// table (125,000 places), as the window looks it up on showing the chart.
void BM_NearestAtlasPlace(benchmark::State& run)
{
    const QString atlas = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../DataLocation.db"));
    if (!QFileInfo(atlas).isFile()) {
        run.SkipWithError("no DataLocation.db in the build folder");
        return;
    }
    const DavisonChart davison = DavisonOf(Sample());
    for (auto _ : run)
        benchmark::DoNotOptimize(
            NearestAtlasPlace(atlas, davison.chart.place.latitude, davison.chart.place.longitude, NearPlaceKilometres));
}
BENCHMARK(BM_NearestAtlasPlace)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithApplication<QCoreApplication>(argc, argv);
}
