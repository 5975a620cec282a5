// Cost of the relationship's transits for the sample pair: the window's
// default search (Jupiter to Pluto over the twelve points, orb 1 degree) for
// one year, and for 1, 10 and 50 years to show that the cost grows in
// proportion to the period. Goal: one year within 100 ms, median. Quote the
// median of the repetitions: run with --benchmark_filter=OneYear.
#include "BenchSupport.h"

#include "charts/Transits.h"

#include <benchmark/benchmark.h>

namespace {

const PairCharts& Sample()
{
    static const PairCharts charts = bench::SampleCharts(TextCatalogue::LoadShipped());
    return charts;
}

TransitPeriod YearsFrom2027(int years)
{
    const QDateTime start(QDate(2027, 1, 1), QTime(0, 0), QTimeZone::utc());
    return { JulianDayOf(start), JulianDayOf(start.addYears(years)) };
}

void BM_TransitsOneYear(benchmark::State& run)
{
    const PairCharts& charts = Sample();
    for (auto _ : run)
        benchmark::DoNotOptimize(FindTransits(charts, YearsFrom2027(1), {}));
}
BENCHMARK(BM_TransitsOneYear)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// With Mars, the fastest body, which adds the most windows.
void BM_TransitsOneYearWithMars(benchmark::State& run)
{
    const PairCharts& charts = Sample();
    TransitSettings settings;
    settings.withMars = true;
    for (auto _ : run)
        benchmark::DoNotOptimize(FindTransits(charts, YearsFrom2027(1), settings));
}
BENCHMARK(BM_TransitsOneYearWithMars)->Unit(benchmark::kMillisecond);

// The time divided by the counter "years" stays the same from 1 to 50 years.
void BM_TransitsYears(benchmark::State& run)
{
    const PairCharts& charts = Sample();
    const int years = int(run.range(0));
    for (auto _ : run)
        benchmark::DoNotOptimize(FindTransits(charts, YearsFrom2027(years), {}));
    run.counters["years"] = years;
}
BENCHMARK(BM_TransitsYears)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithApplication<QCoreApplication>(argc, argv);
}
