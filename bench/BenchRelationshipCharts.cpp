// Cost of the two relationship charts of the sample pair, computed from the
// pair's charts as the window would on choosing the chart kind: the composite
// chart (derived houses, the default, which reads the obliquity) and the
// Davison chart (a full chart at the mean moment and place, the library
// closed after it). Goal: both within 1 ms, median. Quote the median of the
// repetitions: run with --benchmark_filter=Both.
#include "BenchSupport.h"

#include "charts/RelationshipCharts.h"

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

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithApplication<QCoreApplication>(argc, argv);
}
