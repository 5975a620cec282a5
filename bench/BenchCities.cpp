// The city form over the shipped atlas (about 125,000 places): opening it until
// its first record shows, and the find box answering as the user types.
//
// BM_OpenCityForm: from constructing the window to the window shown with the
// first record in its boxes and its grid painted (manual time).
// BM_FindAsYouType: one keystroke in the find box, until the boxes show the
// first place found; each iteration types a few words letter by letter and
// then empties the box again, and every keystroke is timed on its own.
// BM_FindFirstLetter: the first keystroke into an empty find box, for the
// letters that begin the most names (tens of thousands of places for "s");
// emptying the box again is not timed.
//
// Each reports the median and the worst time (median_ms, worst_ms) and, as
// peak_MiB, the peak resident memory of the process while it ran (VmHWM, reset
// before each benchmark where the system allows it). The targets: the first
// record under 100 ms, every keystroke under 10 ms, the first letter included.
// The table file is written once from the shipped SQL text into a temporary folder.
#include "app/FrmMain.h"
#include "stores/TableStore.h"
#include "forms/FrmDataVille.h"
#include "stores/SqlScript.h"
#include "synastry/TextCatalogue.h"

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using bench::PaintWatch;
using bench::ResetPeak;
using bench::StatusKiB;

namespace {

using bench::FixedClock;

// Writes DataLocation.db into `folder` from the shipped SQL text, in one
// transaction, statement by statement as the build's seeding program does.
bool WriteCityFile(const QString& folder)
{
    const QDir source = QFileInfo(QStringLiteral(__FILE__)).absoluteDir();
    QFile sql(source.absoluteFilePath(QStringLiteral("../cities/DataLocation.sql")));
    if (!sql.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "BenchCities: cannot read %s\n", qPrintable(sql.fileName()));
        return false;
    }
    const QString connection = QStringLiteral("bench-cities-seed");
    bool written = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(QDir(folder).filePath(QStringLiteral("DataLocation.db")));
        written = database.open() && database.transaction();
        if (const QString failure = written ? RunSqlScript(database, QString::fromUtf8(sql.readAll())) : QString();
            !failure.isEmpty()) {
            std::fprintf(stderr, "BenchCities: %s\n", qPrintable(failure));
            written = false;
        }
        written = written && database.commit();
    }
    QSqlDatabase::removeDatabase(connection);
    return written;
}

// Median and worst of the timed steps, and the peak memory, as counters.
void Report(benchmark::State& run, std::vector<double> times)
{
    bench::ReportSteps(run, std::move(times));
    run.counters["peak_MiB"] = double(StatusKiB("VmHWM")) / 1024.0;
}

struct Setting {
    FrmMain* main = nullptr;
    QString folder;
};
Setting setting;

void BM_OpenCityForm(benchmark::State& run)
{
    ResetPeak();
    std::vector<double> times;
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        auto form = std::make_unique<FrmDataVille>(setting.main, QDir(setting.folder).filePath(QStringLiteral("DataLocation.db")));
        form->show();
        PaintWatch watch(form->DBGrid1()->viewport());
        QElapsedTimer patience;
        patience.start();
        while (!watch.Painted() && !patience.hasExpired(60000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const auto shown = std::chrono::steady_clock::now();
        if (!watch.Painted() || form->Data1().Model() == nullptr) {
            run.SkipWithError("the city form did not show its table");
            break;
        }
        run.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        times.push_back(bench::Milliseconds(shown - start));
        form->reject();
        form.reset();
        QCoreApplication::processEvents();
    }
    Report(run, times);
}
BENCHMARK(BM_OpenCityForm)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_FindAsYouType(benchmark::State& run)
{
    // Arabic and Latin names, a single letter (the broadest finds) and a name found nowhere.
    const QStringList words { QStringLiteral("الدار البيضاء"), QStringLiteral("casablanca"), QStringLiteral("القاهرة"),
                              QStringLiteral("new york"), QStringLiteral("sao paulo"), QStringLiteral("مراكش"),
                              QStringLiteral("zzqx") };
    auto form = std::make_unique<FrmDataVille>(setting.main, QDir(setting.folder).filePath(QStringLiteral("DataLocation.db")));
    form->show();
    QCoreApplication::processEvents();
    QLineEdit* find = form->TxtRecherche();
    ResetPeak();
    std::vector<double> times;
    for (auto _ : run) {
        double spent = 0;
        const auto keystroke = [&](const QString& text) {
            const auto start = std::chrono::steady_clock::now();
            find->setText(text);
            const auto found = std::chrono::steady_clock::now();
            spent += bench::Milliseconds(found - start);
            times.push_back(bench::Milliseconds(found - start));
            QCoreApplication::processEvents();
        };
        for (const QString& word : words) {
            for (qsizetype length = 1; length <= word.size(); ++length)
                keystroke(word.left(length));
            keystroke(QString());
        }
        run.SetIterationTime(spent / 1000.0);
    }
    Report(run, times);
    form->reject();
}
BENCHMARK(BM_FindAsYouType)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FindFirstLetter(benchmark::State& run)
{
    // The Latin letters that begin the most names, in either case, and the
    // Arabic letters that begin the most Arabic names.
    const QStringList letters { QStringLiteral("s"), QStringLiteral("B"), QStringLiteral("c"), QStringLiteral("m"),
                                QStringLiteral("p"), QStringLiteral("l"), QStringLiteral("a"), QStringLiteral("ا"),
                                QStringLiteral("م"), QStringLiteral("ب") };
    auto form = std::make_unique<FrmDataVille>(setting.main, QDir(setting.folder).filePath(QStringLiteral("DataLocation.db")));
    form->show();
    QCoreApplication::processEvents();
    QLineEdit* find = form->TxtRecherche();
    ResetPeak();
    std::vector<double> times;
    for (auto _ : run) {
        double spent = 0;
        for (const QString& letter : letters) {
            const auto start = std::chrono::steady_clock::now();
            find->setText(letter);
            const auto found = std::chrono::steady_clock::now();
            spent += bench::Milliseconds(found - start);
            times.push_back(bench::Milliseconds(found - start));
            QCoreApplication::processEvents();
            find->clear();
            QCoreApplication::processEvents();
        }
        run.SetIterationTime(spent / 1000.0);
    }
    Report(run, times);
    form->reject();
}
BENCHMARK(BM_FindFirstLetter)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The off-screen platform warns at every dialog it lays out; that is not news here.
} // namespace

int main(int argc, char** argv)
{
    bench::PrepareOffscreenWindows();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir folder;
    QElapsedTimer writing;
    writing.start();
    if (!folder.isValid() || !WriteCityFile(folder.path()))
        return 1;
    std::fprintf(stderr, "BenchCities: city table written in %.1f s (%.1f MiB); resident %.0f MiB\n",
                 writing.elapsed() / 1000.0,
                 QFileInfo(QDir(folder.path()).filePath(QStringLiteral("DataLocation.db"))).size() / 1048576.0,
                 StatusKiB("VmRSS") / 1024.0);

    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    FrmMain main(catalogue, FixedClock, folder.path());
    setting = { &main, folder.path() };

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
