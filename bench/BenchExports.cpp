// The print and export work: the PDF document of one pair (summary, vector
// wheel and report, fonts embedded), the wheel as PNG (with the size of its
// file) and SVG, and one run of the command line as a whole process (start,
// compute, JSON, exit). Quote the medians: run with
// --benchmark_repetitions=N --benchmark_report_aggregates_only=true.
#include "BenchSupport.h"

#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "exports/PairDocument.h"
#include "exports/PairJson.h"
#include "exports/WheelExport.h"
#include "synastry/TextCatalogue.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct CalculatedPair {
    WorkingPair pair = bench::SamplePair();
    PairCharts charts = bench::SampleCharts(TextCatalogue::LoadShipped());
};

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

void BM_PdfOfOnePair(benchmark::State& run)
{
    CalculatedPair calculated;
    const QString path = QDir(Folder().path()).filePath(QStringLiteral("pair.pdf"));
    for (auto _ : run) {
        if (!WritePairPdf(path, calculated.pair, calculated.charts))
            run.SkipWithError("the PDF could not be written");
    }
}
BENCHMARK(BM_PdfOfOnePair)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WheelPng2048(benchmark::State& run)
{
    CalculatedPair calculated;
    const QString path = QDir(Folder().path()).filePath(QStringLiteral("wheel.png"));
    for (auto _ : run)
        WriteWheelPng(path, calculated.charts, DefaultPngSize);
    run.counters["file_KiB"] = double(QFileInfo(path).size()) / 1024;
}
BENCHMARK(BM_WheelPng2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WheelSvg(benchmark::State& run)
{
    CalculatedPair calculated;
    const QString path = QDir(Folder().path()).filePath(QStringLiteral("wheel.svg"));
    for (auto _ : run)
        WriteWheelSvg(path, calculated.charts, QString());
}
BENCHMARK(BM_WheelSvg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PairJson(benchmark::State& run)
{
    CalculatedPair calculated;
    for (auto _ : run)
        benchmark::DoNotOptimize(PairJson(calculated.pair, calculated.charts));
}
BENCHMARK(BM_PairJson)->Unit(benchmark::kMicrosecond);

// The program as a script starts it: no display, the reference pair by its
// numbers, the JSON written, the report on standard output (discarded).
void BM_CommandLineRun(benchmark::State& run)
{
    const QString json = QDir(Folder().path()).filePath(QStringLiteral("pair.json"));
    const QStringList arguments {
        QStringLiteral("--name-a"), QStringLiteral("أحمد"), QStringLiteral("--date-a"), QStringLiteral("1980-07-26"),
        QStringLiteral("--time-a"), QStringLiteral("02:54"), QStringLiteral("--longitude-a"), QStringLiteral("-5.63"),
        QStringLiteral("--latitude-a"), QStringLiteral("32.93"), QStringLiteral("--zone-a"), QStringLiteral("0"),
        QStringLiteral("--name-b"), QStringLiteral("سلمى"), QStringLiteral("--date-b"), QStringLiteral("1974-08-08"),
        QStringLiteral("--time-b"), QStringLiteral("02:30"), QStringLiteral("--json"), json,
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    for (auto _ : run) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral(CORVANE_PROGRAM), arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            run.SkipWithError("the command line failed");
    }
}
BENCHMARK(BM_CommandLineRun)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithGuiApplication(argc, argv);
}
