// The long-text editor with a very long text: by default 10 MB (of the text as
// the pair table stores it, UTF-8), made of the sample pair's report repeated,
// paragraph after paragraph, as a note or report pasted from elsewhere would be.
//
// BM_LongTextToShown: from constructing the editor, the text given, to the
// editor shown with its text box painted (manual time); peak_MiB is the peak
// resident memory of the process meanwhile (VmHWM, reset before each opening).
// BM_LongTextKeystroke: one keystroke in the shown text (a letter, or a
// backspace), from the key to the text box painted again; the caret is put at
// the start, the middle and the end of the text in turn. Reports the median
// and the worst keystroke (median_ms, worst_ms). The targets: shown within
// 300 ms, every keystroke within one frame (16 ms).
//
// Options before the benchmark's own: --text_mb=N (10), and --one_paragraph for
// the same text with no line break at all, as pasted from a page.
#include "ephemeris/ChartComputation.h"
#include "forms/FrmTxt.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using bench::FixedClock;
using bench::ResetPeak;
using bench::StatusKiB;

namespace {

// Counts the paintings of a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    QWidget* m_widget;
    int m_count = 0;
};

// The report of the sample pair, repeated until its UTF-8 form holds `bytes`.
QString LongText(qint64 bytes, bool oneParagraph)
{
    QString report = bench::SampleCharts(TextCatalogue::LoadShipped()).report + u'\n';
    if (oneParagraph)
        report.replace(u'\r', u' ').replace(u'\n', u' ');
    const qint64 reportBytes = report.toUtf8().size();
    QString text;
    text.reserve(qsizetype(bytes / reportBytes + 1) * report.size());
    for (qint64 written = 0; written < bytes; written += reportBytes)
        text += report;
    return text;
}

QString text;

// Waits until `count` has seen more paintings than `before`; false after a minute.
bool WaitForPainting(const PaintCount& count, int before)
{
    QElapsedTimer patience;
    patience.start();
    while (count.Count() == before) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (patience.hasExpired(60000))
            return false;
    }
    return true;
}

void BM_LongTextToShown(benchmark::State& run)
{
    const bool peakResets = ResetPeak();
    long peakKiB = 0;
    for (auto _ : run) {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        auto editor = std::make_unique<FrmTxt>(nullptr);
        editor->SetText(text);
        editor->show();
        PaintCount painted(editor->TxtEdit()->viewport());
        if (!WaitForPainting(painted, 0)) {
            run.SkipWithError("the text was not shown within a minute");
            break;
        }
        run.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peakKiB = std::max(peakKiB, StatusKiB("VmHWM"));
        editor.reset();
        QCoreApplication::processEvents();
    }
    run.counters["peak_MiB"] = double(peakKiB) / 1024.0;
    if (!peakResets)
        run.counters["peak_is_process_peak"] = 1;
}
BENCHMARK(BM_LongTextToShown)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LongTextKeystroke(benchmark::State& run)
{
    auto editor = std::make_unique<FrmTxt>(nullptr);
    editor->SetText(text);
    editor->show();
    QPlainTextEdit* box = editor->TxtEdit();
    PaintCount painted(box->viewport());
    if (!WaitForPainting(painted, 0)) {
        run.SkipWithError("the text was not shown within a minute");
        return;
    }
    box->setFocus();
    std::vector<double> times;
    const auto keystroke = [&](int key, const QString& letter) {
        const int before = painted.Count();
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(box, &release);
        const bool shown = WaitForPainting(painted, before);
        times.push_back(bench::Milliseconds(std::chrono::steady_clock::now() - start));
        return shown;
    };
    const QString word = QStringLiteral("قمر");
    for (auto _ : run) {
        double spent = 0;
        for (QTextCursor::MoveOperation place : { QTextCursor::Start, QTextCursor::NoMove, QTextCursor::End }) {
            QTextCursor cursor = box->textCursor();
            if (place == QTextCursor::NoMove)
                cursor.setPosition(box->document()->characterCount() / 2);
            else
                cursor.movePosition(place);
            box->setTextCursor(cursor);
            box->ensureCursorVisible();
            QCoreApplication::processEvents();
            const std::size_t first = times.size();
            for (const QChar letter : word)
                keystroke(Qt::Key_unknown, QString(letter));
            keystroke(Qt::Key_Return, QStringLiteral("\r"));
            for (int k = 0; k <= word.size(); ++k)
                keystroke(Qt::Key_Backspace, QString());
            for (std::size_t k = first; k < times.size(); ++k)
                spent += times[k];
        }
        run.SetIterationTime(spent / 1000.0);
    }
    bench::ReportSteps(run, times);
    editor->reject();
}
BENCHMARK(BM_LongTextKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

qint64 TakeTextArguments(int& argc, char** argv, bool& oneParagraph)
{
    qint64 bytes = 10'000'000;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--one_paragraph") == 0)
            oneParagraph = true;
        else if (std::strncmp(argv[i], "--text_mb=", 10) == 0)
            bytes = std::max<qint64>(1, std::atoll(argv[i] + 10)) * 1'000'000;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    bench::PrepareOffscreenWindows();
    bool oneParagraph = false;
    const qint64 bytes = TakeTextArguments(argc, argv, oneParagraph);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    text = LongText(bytes, oneParagraph);
    std::fprintf(stderr, "BenchLongText: a text of %lld characters (%.1f MB as stored), %lld lines\n",
                 static_cast<long long>(text.size()), double(text.toUtf8().size()) / 1e6,
                 static_cast<long long>(text.count(u'\n')));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    text.clear();
    return 0;
}
