#pragma once

// Shared by the benchmarks: the sample pair, the timing of steps, memory, and
// the main of a benchmark, with or without a GUI application.

#include "core/PairCharts.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "synastry/TextCatalogue.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

// The clock the main window starts with, as in the tests.
inline const QDateTime FixedClock(QDate(2026, 12, 12), QTime(14, 30, 59));

// The pair the benchmarks compute: the birth-data form's initial contents
// (1980-07-26 02:54 and 1974-08-08 02:30 at Khénifra), named.
inline WorkingPair SamplePair()
{
    WorkingPair pair = InitialEntry();
    pair.persons[0].name = QStringLiteral("Ahmed");
    pair.persons[1].name = QStringLiteral("Salma");
    return pair;
}

inline PairCharts SampleCharts(const TextCatalogue& catalogue)
{
    return *CalculatePair(SamplePair(), catalogue);
}

inline double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The median of values, of which there is at least one.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Median and worst of timed steps, in milliseconds, as counters.
inline void ReportSteps(benchmark::State& run, std::vector<double> times)
{
    if (times.empty())
        return;
    run.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
    run.counters["steps"] = double(times.size());
    run.counters["median_ms"] = Median(std::move(times));
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 where there is none.
inline long StatusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Sets the peak back to the present resident size, so that each measured part
// has a peak of its own; false where the system does not allow it.
inline bool ResetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Notes the first painting of a widget (a window, or a grid's viewport).
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    bool Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_widget;
    bool m_painted = false;
};

// Windows are built and painted off screen unless a platform is named; the
// off-screen platform's note about size hints is left out of the output.
inline void PrepareOffscreenWindows()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QLatin1String("does not support propagateSizeHints")))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
}

// Runs the benchmarks the command line names (all by default) within an
// `Application` (QCoreApplication or one derived from it).
template <typename Application>
int RunWithApplication(int argc, char** argv)
{
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The main of a benchmark that paints or lays out text: fonts need a GUI
// application, which runs off screen unless a platform is named; no window is shown.
inline int RunWithGuiApplication(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunWithApplication<QGuiApplication>(argc, argv);
}

} // namespace bench
