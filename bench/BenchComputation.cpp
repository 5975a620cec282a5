// Cost of one full chart computation (both charts, houses and the library
// close) against the bare ephemeris calls it is made of, so that the overhead
// of our own code can be given as a ratio.
#include "BenchSupport.h"

#include "core/AppState.h"
#include "ephemeris/ChartComputation.h"
#include "synastry/HeritageReport.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <QDateTime>

namespace {

// The calculation record of the sample pair (bench::SamplePair).
AppState SampleRecord()
{
    AppState record;
    record.HouseSystem = QStringLiteral("B");
    record.Longitude = record.LongitudeB = -5.63;
    record.Latitude = record.LatitudeB = 32.93;
    record.YearA = 1980; record.MonthA = 7; record.DayA = 26; record.TimeA = 2.9f;
    record.YearB = 1974; record.MonthB = 8; record.DayB = 8; record.TimeB = 2.5f;
    return record;
}

void BM_ComputeCharts(benchmark::State& run)
{
    const AppState record = SampleRecord();
    for (auto _ : run)
        benchmark::DoNotOptimize(ComputeCharts(record));
}
BENCHMARK(BM_ComputeCharts)->Unit(benchmark::kMicrosecond);

// The same library calls with the same arguments, nothing else.
void BM_BareLibraryCalls(benchmark::State& run)
{
    const int dates[2][3] = { { 1980, 7, 26 }, { 1974, 8, 8 } };
    const double hours[2] = { 2.9000000953674316, 2.5 };
    double result[7];
    double cusps[14];
    double angles[11];
    char errorText[256] = {};
    for (auto _ : run) {
        for (int pass = 0; pass < 2; ++pass) {
            const double jdUt = swe_julday(dates[pass][0], dates[pass][1], dates[pass][2], hours[pass], 1);
            const double jdEt = jdUt + swe_deltat(jdUt);
            for (int body = 0; body <= 10; ++body)
                swe_calc(jdEt, body, 258, result, errorText);
            swe_calc(jdEt, 12, 258, result, errorText);
            swe_houses_ex(jdUt, 258, 32.93000030517578, -5.630000114440918, 'B', cusps, angles);
            benchmark::DoNotOptimize(result);
            benchmark::DoNotOptimize(cusps);
        }
        swe_close();
    }
}
BENCHMARK(BM_BareLibraryCalls)->Unit(benchmark::kMicrosecond);

// Finding the aspects and assembling the report, on charts already computed.
void BM_BuildSynastryReport(benchmark::State& run)
{
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    const std::optional<ComputedCharts> computed = ComputeCharts(SampleRecord());
    for (auto _ : run) {
        const QList<Aspect> aspects = FindAspects(computed->personA, computed->personB, AspectSettings());
        benchmark::DoNotOptimize(BuildSynastryReport(aspects, catalogue));
    }
}
BENCHMARK(BM_BuildSynastryReport)->Unit(benchmark::kMicrosecond);

// Both persons' lots, the contacts of their lots of love and marriage, the
// Moons' mansions and the report's section «من تراث العرب», on charts already computed.
void BM_HeritageSection(benchmark::State& run)
{
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    const std::optional<ComputedCharts> computed = ComputeCharts(SampleRecord());
    for (auto _ : run)
        benchmark::DoNotOptimize(HeritageSection(computed->personA, computed->personB, catalogue));
}
BENCHMARK(BM_HeritageSection)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
