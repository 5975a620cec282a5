#pragma once

// The end of a start-up measurement, shared by the programs that bench_startup
// starts: once a window has been painted and put on the screen, the program
// notes when (the monotonic clock, which every process shares) and how much
// processor time it has used so far, both in nanoseconds. It does so again at
// the first painting of the window whole (at once for a window that is whole
// from the start), prints the four numbers on one line and ends at once
// without tearing anything down, so that only the start is measured (or,
// asked to settle, a moment later, for the work the program does after its
// start, as keeping files for the next).

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace bench {

inline long long ClockNanoseconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

class EndAtFirstPaint : public QObject {
public:
    // `whole` says whether the window is whole; none for a window that is whole from the start.
    explicit EndAtFirstPaint(QWidget* window, std::function<bool()> whole = {}, int settleMilliseconds = 0)
        : m_window(window)
        , m_whole(std::move(whole))
        , m_settleMilliseconds(settleMilliseconds)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_ending) {
            const bool whole = !m_whole || m_whole();
            const bool first = !m_painted;
            if (!first && !whole)
                return false;
            m_painted = true;
            m_ending = whole;
            // The window's children are painted and the picture handed to the
            // screen before the event loop takes the next event.
            QTimer::singleShot(0, this, [this, first, whole] {
                const long long wall = ClockNanoseconds(CLOCK_MONOTONIC);
                const long long cpu = ClockNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
                if (first) {
                    m_firstWall = wall;
                    m_firstCpu = cpu;
                }
                if (!whole)
                    return;
                std::printf("%lld %lld %lld %lld\n", m_firstWall, m_firstCpu, wall, cpu);
                std::fflush(stdout);
                QTimer::singleShot(m_settleMilliseconds, [] { _exit(0); });
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<bool()> m_whole;
    int m_settleMilliseconds;
    long long m_firstWall = 0;
    long long m_firstCpu = 0;
    bool m_painted = false;
    bool m_ending = false;
};

} // namespace bench
