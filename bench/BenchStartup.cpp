// The start of the program with its window, to the first painting of the main
// window, against a bare Qt window of the same size: each step starts both
// programs, one after the other, as new processes, and each reports when its
// window was painted and the processor time it had used by then. Reported:
// the medians of both (wall and processor time, in milliseconds) and their
// ratios, the main window's over the bare one's. The bare start is what Qt
// itself costs on this machine; the ratios say what the program adds.
//
// The main window first shows the picture of itself kept by an earlier start
// and makes its controls after that; main_whole_* is the time to the first
// painting of the window whole. /kept starts with that picture (the warm-up
// start keeps it), /none without it, as the very first start does.
//
// Windows go to the display in DISPLAY (run under Xvfb for a real X server),
// or off screen when there is none. Other work on the machine disturbs the
// figures: quote the median of several repetitions, with the load.
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct StartTimes {
    double wallMs = 0;
    double cpuMs = 0;
    // To the first painting of the window whole.
    double wholeWallMs = 0;
    double wholeCpuMs = 0;
};

long long MonotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// `cacheFolder` takes the place of the user's cache folder, where the main
// window keeps the picture of itself.
QProcessEnvironment WindowEnvironment(const QString& cacheFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheFolder);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environment.contains(QStringLiteral("DISPLAY"))
        && !environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Starts `program` and reads the moment of its first painting; false when it
// failed or said nothing.
bool Start(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments,
           StartTimes* times)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const long long started = MonotonicNanoseconds();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> numbers = process.readAllStandardOutput().trimmed().split(' ');
    if (numbers.size() != 4)
        return false;
    times->wallMs = double(numbers[0].toLongLong() - started) / 1e6;
    times->cpuMs = double(numbers[1].toLongLong()) / 1e6;
    times->wholeWallMs = double(numbers[2].toLongLong() - started) / 1e6;
    times->wholeCpuMs = double(numbers[3].toLongLong()) / 1e6;
    return true;
}

// run.range(0): 1 to start the main window with the picture kept of it, 0 without.
void BM_StartToFirstPaint(benchmark::State& run)
{
    const bool kept = run.range(0) == 1;
    run.SetLabel(kept ? "kept" : "none");
    QTemporaryDir data;
    QTemporaryDir cache;
    const QProcessEnvironment environment = WindowEnvironment(cache.path());
    const QString bare = QStringLiteral(BARE_WINDOW_PROGRAM);
    const QString main = QStringLiteral(MAIN_WINDOW_PROGRAM);
    const QStringList mainArguments { data.path() };
    const auto startMain = [&](StartTimes* times) {
        if (!kept)
            QDir(cache.path()).removeRecursively();
        return Start(environment, main, mainArguments, times);
    };
    // Once each before timing: the table files are copied into the data
    // folder, the main window keeps its picture, and the system's caches
    // (fonts, libraries) are warm.
    StartTimes ignored;
    if (!Start(environment, bare, {}, &ignored)
        || !Start(environment, main, mainArguments + QStringList { QStringLiteral("--settle") }, &ignored)) {
        run.SkipWithError("a start-up program failed");
        return;
    }
    std::vector<double> bareWall, bareCpu, mainWall, mainCpu, wholeWall, wholeCpu;
    bool alternate = false;
    for (auto _ : run) {
        StartTimes b, m;
        // Each program goes first in every other step.
        const bool ok = alternate ? startMain(&m) && Start(environment, bare, {}, &b)
                                  : Start(environment, bare, {}, &b) && startMain(&m);
        alternate = !alternate;
        if (!ok) {
            run.SkipWithError("a start-up program failed");
            return;
        }
        bareWall.push_back(b.wallMs);
        bareCpu.push_back(b.cpuMs);
        mainWall.push_back(m.wallMs);
        mainCpu.push_back(m.cpuMs);
        wholeWall.push_back(m.wholeWallMs);
        wholeCpu.push_back(m.wholeCpuMs);
        run.SetIterationTime(m.wallMs / 1000);
    }
    run.counters["bare_wall_ms"] = bench::Median(bareWall);
    run.counters["bare_cpu_ms"] = bench::Median(bareCpu);
    run.counters["main_wall_ms"] = bench::Median(mainWall);
    run.counters["main_cpu_ms"] = bench::Median(mainCpu);
    run.counters["main_whole_wall_ms"] = bench::Median(wholeWall);
    run.counters["main_whole_cpu_ms"] = bench::Median(wholeCpu);
    run.counters["wall_ratio"] = bench::Median(mainWall) / bench::Median(bareWall);
    run.counters["cpu_ratio"] = bench::Median(mainCpu) / bench::Median(bareCpu);
}
BENCHMARK(BM_StartToFirstPaint)->Arg(1)->Arg(0)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// No GUI application here: the platform this program is given passes unchanged
// to the programs it starts.
int main(int argc, char** argv)
{
    return bench::RunWithApplication<QCoreApplication>(argc, argv);
}
