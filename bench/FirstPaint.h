#pragma once

// The end of a start-up measurement, shared by the programs that bench_startup
// starts: once a window has been painted and put on the screen, the program
// prints when (the monotonic clock, which every process shares) and how much
// processor time it has used so far, both in nanoseconds, and ends at once
// without tearing anything down, so that only the start is measured.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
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
    explicit EndAtFirstPaint(QWidget* window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // The window's children are painted and the picture handed to the
            // screen before the event loop takes the next event.
            QTimer::singleShot(0, [] {
                std::printf("%lld %lld\n", ClockNanoseconds(CLOCK_MONOTONIC), ClockNanoseconds(CLOCK_PROCESS_CPUTIME_ID));
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_painted = false;
};

} // namespace bench
