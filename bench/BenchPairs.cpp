// Opening the open form and the pair editor over a large pair table: by
// default 10,000 pairs, each with two photos of 200 KB. Both forms list every
// pair in a grid; the photos of the pairs not chosen must stay in the file, so
// that the time to a shown grid and the memory taken grow with the texts of
// the pairs, not with their pictures.
//
// Reported per form: the time from constructing the window to its grid painted
// with rows (manual time), and as counters the peak resident memory of the
// process while doing so (VmHWM, reset before each opening), its growth over
// the resident memory before the opening, and the growth of the resident
// memory held once the grid is shown. The editor is opened twice: on a new
// pair, and on the pair stored last, which it finds and reads its rows up to.
// The open form's find box and a click on its name heading are timed apart:
// the time from the text typed, or the heading clicked, to the rows listed.
//
// The pairs are stored as this version saves them, each person's own
// birthplace fields included (stored after the photos); --older_pairs stores
// the fourteen fields only, as an earlier version did.
//
// Options before the benchmark's own: --pairs=N (10000), --photo_kb=N (200)
// and --older_pairs.
// The table file is written once, into a temporary folder, and shared by every
// run of the program's benchmarks.
#include "app/FrmMain.h"
#include "ephemeris/ChartComputation.h"
#include "forms/FrmInfoPrsn.h"
#include "forms/FrmOpenData.h"
#include "pairs/PairTable.h"
#include "pairs/PairTableModel.h"
#include "pairs/StoredPairs.h"
#include "synastry/SynastryReport.h"
#include "stores/SqlScript.h"
#include "synastry/TextCatalogue.h"

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using bench::PaintWatch;
using bench::ResetPeak;
using bench::StatusKiB;

namespace {

struct Scale {
    int pairs = 10000;
    int photoBytes = 200 * 1024;
    bool older = false;
};

using bench::FixedClock;

// --- memory of this process -------------------------------------------------

// Hands freed memory back to the system, so that one opening's leftovers do not
// hide the next one's growth.
void GiveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

double MiB(long kib) { return double(kib) / 1024.0; }

// --- the table file -----------------------------------------------------------

// The shipped SQL text of the pair table, beside this file's folder.
QString ShippedSql()
{
    const QDir source = QFileInfo(QStringLiteral(__FILE__)).absoluteDir();
    return source.absoluteFilePath(QStringLiteral("../pairs/DataPersn.sql"));
}

bool RunScript(QSqlDatabase& database, const QString& script)
{
    const QString failure = RunSqlScript(database, script);
    if (!failure.isEmpty())
        std::fprintf(stderr, "BenchPairs: %s\n", qPrintable(failure));
    return failure.isEmpty();
}

// A photo of `size` bytes: a real JPEG picture of noise that the photo boxes can
// decode, followed by random bytes up to the size (readers stop at the
// picture's end marker), as a camera file with trailing data would be.
QByteArray PhotoBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray jpeg;
    for (int width = 360; width >= 24; width = width * 3 / 4) {
        QImage picture(width, width * 5 / 4, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = 0xff000000u | (random.generate() & 0x00ffffffu);
        }
        jpeg.clear();
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG", 85);
        if (jpeg.size() <= size)
            break;
    }
    QByteArray bytes = jpeg.left(size);
    const qsizetype picture = bytes.size();
    std::vector<quint32> trailing(std::size_t(size - picture) / 4 + 1);
    random.fillRange(trailing.data(), qsizetype(trailing.size()));
    bytes.append(reinterpret_cast<const char*>(trailing.data()), size - picture);
    return bytes;
}

// The report of the sample pair, as the calculation writes it into a saved pair.
QString SampleReport()
{
    return bench::SampleCharts(TextCatalogue::LoadShipped()).report;
}

QString QuotedFieldList(int count)
{
    QStringList fields;
    for (int k = 1; k <= count; ++k)
        fields << u'"' + PairTable::FieldName(k) + u'"';
    return fields.join(QStringLiteral(", "));
}

// Writes DataPersn.db into `folder` from the shipped SQL text, then gives the
// sample pair two photos and adds pairs up to `scale.pairs`, all in one
// transaction through one prepared statement.
bool WritePairFile(const QString& folder, const Scale& scale)
{
    QFile sql(ShippedSql());
    if (!sql.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "BenchPairs: cannot read %s\n", qPrintable(sql.fileName()));
        return false;
    }
    const QString script = QString::fromUtf8(sql.readAll());
    const QString report = SampleReport();
    std::array<QByteArray, 4> photos;
    for (std::size_t i = 0; i < photos.size(); ++i)
        photos[i] = PhotoBytes(scale.photoBytes, quint32(2026 + i));
    if (QImage::fromData(photos[0]).isNull())
        std::fprintf(stderr, "BenchPairs: the sample photo does not decode\n");

    const QString connection = QStringLiteral("bench-pairs-seed");
    bool written = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(PairTable::FilePath(folder));
        if (database.open() && RunScript(database, script) && database.transaction()) {
            QSqlQuery query(database);
            bool ok = query.prepare(QStringLiteral("UPDATE \"InfoPersn\" SET \"%1\" = ?, \"%2\" = ?")
                                        .arg(PairTable::FieldName(PairTable::PhotoA),
                                             PairTable::FieldName(PairTable::PhotoB)));
            query.addBindValue(photos[0]);
            query.addBindValue(photos[1]);
            ok = ok && query.exec();
            const int fieldCount = scale.older ? PairTable::FieldCount : PairTable::AllFieldCount;
            QStringList marks;
            for (int k = 0; k < fieldCount; ++k)
                marks << QStringLiteral("?");
            ok = ok
                && query.prepare(QStringLiteral("INSERT INTO \"InfoPersn\" (%1) VALUES (%2)")
                                     .arg(QuotedFieldList(fieldCount), marks.join(QStringLiteral(", "))));
            const QDateTime firstBirth(QDate(1950, 1, 1), QTime(2, 54));
            for (int i = 1; ok && i < scale.pairs; ++i) {
                const QString birthA = PairTable::StoredBirth({ firstBirth.date().addDays(i), firstBirth.time() });
                const QString birthB = PairTable::StoredBirth({ firstBirth.date().addDays(2 * i), QTime(i % 24, i % 60) });
                query.bindValue(0, QStringLiteral("سلمى %1").arg(i));
                query.bindValue(1, QStringLiteral("أحمد %1").arg(i));
                query.bindValue(2, QStringLiteral("خنيفرة - المغرب"));
                query.bindValue(3, QStringLiteral("ملاحظات عن الطالب رقم %1، كما يكتبها المستعمل في سطر أو سطرين.").arg(i));
                query.bindValue(4, QStringLiteral("ملاحظات عن المطلوب رقم %1.").arg(i));
                query.bindValue(5, report);
                query.bindValue(6, birthA);
                query.bindValue(7, birthB);
                query.bindValue(8, QStringLiteral("-5.63"));
                query.bindValue(9, QStringLiteral("32.93"));
                query.bindValue(10, QStringLiteral("1"));
                query.bindValue(11, QStringLiteral("0"));
                query.bindValue(12, photos[(2 * i) % photos.size()]);
                query.bindValue(13, photos[(2 * i + 1) % photos.size()]);
                if (!scale.older) {
                    // Every third PersonB born elsewhere; the zones as used and the places' time zones.
                    const bool placeB = i % 3 == 0;
                    query.bindValue(14, placeB ? QVariant(QStringLiteral("فاس - المغرب")) : QVariant());
                    query.bindValue(15, placeB ? QVariant(QStringLiteral("-5")) : QVariant());
                    query.bindValue(16, placeB ? QVariant(QStringLiteral("34.03")) : QVariant());
                    query.bindValue(17, QStringLiteral("0"));
                    query.bindValue(18, QStringLiteral("1"));
                    query.bindValue(19, QStringLiteral("Africa/Casablanca"));
                    query.bindValue(20, QStringLiteral("Africa/Casablanca"));
                }
                ok = query.exec();
            }
            if (!ok)
                std::fprintf(stderr, "BenchPairs: %s\n", qPrintable(query.lastError().text()));
            written = ok && database.commit();
        } else {
            std::fprintf(stderr, "BenchPairs: %s\n", qPrintable(database.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return written;
}

// The number of records in the file, read through a connection of its own.
int StoredPairCount(const QString& folder)
{
    const QString connection = QStringLiteral("bench-pairs-count");
    int count = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(PairTable::FilePath(folder));
        if (database.open()) {
            QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM \"InfoPersn\""), database);
            if (query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return count;
}

// --- opening a form -------------------------------------------------------------

QTableView* GridOf(FrmOpenData& form) { return form.MSFlexGrid(); }
QTableView* GridOf(FrmInfoPrsn& form) { return form.DBGrid1(); }

// The fields of the pair stored last, as the editor is given them for a pair already stored.
NewPairRecord LastStoredPair(const QString& folder)
{
    const QString connection = QStringLiteral("bench-pairs-last");
    NewPairRecord record;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(PairTable::FilePath(folder));
        if (database.open()) {
            QSqlQuery query(QStringLiteral("SELECT max(\"رقم السجل\") FROM \"InfoPersn\""), database);
            if (query.next())
                if (const std::optional<PairValues> values = ReadStoredPair(database, query.value(0)))
                    record.values = *values;
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return record;
}

// The form as the main window makes it for the pair table in `folder`.
void IgnoreApplied(const PairValues&) { }
void MakeForm(std::unique_ptr<FrmOpenData>& form, QWidget* main, const QString& folder, const NewPairRecord&)
{
    form = std::make_unique<FrmOpenData>(main, PairTable::FilePath(folder), &IgnoreApplied);
}
void MakeForm(std::unique_ptr<FrmInfoPrsn>& form, QWidget* main, const QString& folder, const NewPairRecord& fill)
{
    form = std::make_unique<FrmInfoPrsn>(main, PairTable::FilePath(folder), fill);
}

template <typename Form>
void BM_OpenToShownGrid(benchmark::State& run, FrmMain* main, QString folder, bool peakResets, NewPairRecord fill)
{
    const int storedBefore = StoredPairCount(folder);
    long peakKiB = 0;
    long peakGrowthKiB = 0;
    long heldGrowthKiB = 0;
    int rows = 0;
    for (auto _ : run) {
        GiveBackFreedMemory();
        if (peakResets)
            ResetPeak();
        const long residentBefore = StatusKiB("VmRSS");

        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Form> form;
        MakeForm(form, main, folder, fill);
        form->show();
        QTableView* grid = GridOf(*form);
        PaintWatch watch(grid->viewport());
        QElapsedTimer patience;
        patience.start();
        while (!(watch.Painted() && grid->model() && grid->model()->rowCount() > 0)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (patience.hasExpired(600000)) {
                run.SkipWithError("the grid was not shown with rows within ten minutes");
                break;
            }
        }
        const auto shown = std::chrono::steady_clock::now();
        run.SetIterationTime(std::chrono::duration<double>(shown - start).count());

        const long peak = StatusKiB("VmHWM");
        const long resident = StatusKiB("VmRSS");
        peakKiB = std::max(peakKiB, peak);
        peakGrowthKiB = std::max(peakGrowthKiB, peak - residentBefore);
        heldGrowthKiB = std::max(heldGrowthKiB, resident - residentBefore);
        rows = grid->model() ? grid->model()->rowCount() : 0;

        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    run.counters["rows"] = rows;
    run.counters["peak_MiB"] = MiB(peakKiB);
    run.counters["peak_growth_MiB"] = MiB(peakGrowthKiB);
    run.counters["held_growth_MiB"] = MiB(heldGrowthKiB);
    if (StoredPairCount(folder) != storedBefore)
        run.SkipWithError("opening the form changed the number of stored pairs");
}

// Waits until the grid lists rows again, painted.
bool ShownAgain(QTableView* grid)
{
    PaintWatch watch(grid->viewport());
    QElapsedTimer patience;
    patience.start();
    while (!watch.Painted()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (patience.hasExpired(60000))
            return false;
    }
    return true;
}

// The open form's find box (a word of each name, matching one pair) and its
// name heading clicked (the pairs ordered by folded name, then the table's order again).
void BM_OpenDataFindAndOrder(benchmark::State& run, FrmMain* main, QString folder, int pairs, bool ordering)
{
    FrmOpenData form(main, PairTable::FilePath(folder), &IgnoreApplied);
    form.show();
    QTableView* grid = form.MSFlexGrid();
    QCoreApplication::processEvents();
    const QString typed = QStringLiteral("سلمى %1").arg(pairs / 2);
    int rows = 0;
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        if (ordering)
            grid->sortByColumn(PairTable::NameA, Qt::AscendingOrder);
        else
            form.TxtFind()->setText(typed);
        if (!ShownAgain(grid)) {
            run.SkipWithError("the grid was not shown again within a minute");
            break;
        }
        run.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        rows = grid->model()->rowCount();
        if (ordering)
            grid->sortByColumn(-1, Qt::AscendingOrder);
        else
            form.TxtFind()->clear();
        ShownAgain(grid);
    }
    run.counters["rows"] = rows;
}

// The off-screen platform warns at every dialog it lays out; that is not news here.
// Reads --pairs=N and --photo_kb=N and leaves the other arguments to the benchmark library.
Scale TakeScaleArguments(int& argc, char** argv)
{
    Scale scale;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pairs=", 8) == 0)
            scale.pairs = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strcmp(argv[i], "--older_pairs") == 0)
            scale.older = true;
        else if (std::strncmp(argv[i], "--photo_kb=", 11) == 0)
            scale.photoBytes = std::max(1, std::atoi(argv[i] + 11)) * 1024;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return scale;
}

} // namespace

int main(int argc, char** argv)
{
    bench::PrepareOffscreenWindows();
    const Scale scale = TakeScaleArguments(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir folder;
    QElapsedTimer writing;
    writing.start();
    if (!folder.isValid() || !WritePairFile(folder.path(), scale))
        return 1;
    std::fprintf(stderr, "BenchPairs: %d pairs with two photos of %d KiB%s written in %.1f s (%.0f MiB)\n",
                 StoredPairCount(folder.path()), scale.photoBytes / 1024,
                 scale.older ? " (fourteen fields)" : " (with the birthplace fields)", writing.elapsed() / 1000.0,
                 QFileInfo(PairTable::FilePath(folder.path())).size() / 1048576.0);

    const bool peakResets = ResetPeak();
    if (!peakResets)
        std::fprintf(stderr, "BenchPairs: the peak cannot be reset here; peak_MiB is the process's peak so far\n");

    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    FrmMain main(catalogue, FixedClock, folder.path());

    benchmark::RegisterBenchmark("BM_OpenDataToShownGrid", BM_OpenToShownGrid<FrmOpenData>, &main, folder.path(), peakResets,
                                 NewPairRecord {})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PairEditorToShownGrid", BM_OpenToShownGrid<FrmInfoPrsn>, &main, folder.path(), peakResets,
                                 NewPairRecord {})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PairEditorOnStoredPair", BM_OpenToShownGrid<FrmInfoPrsn>, &main, folder.path(),
                                 peakResets, LastStoredPair(folder.path()))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenDataFind", BM_OpenDataFindAndOrder, &main, folder.path(), scale.pairs, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenDataOrderByName", BM_OpenDataFindAndOrder, &main, folder.path(), scale.pairs, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
