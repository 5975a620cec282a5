#pragma once

// Shared by the benchmarks that open windows and measure memory.

#include <QByteArray>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>

namespace bench {

// The clock the main window starts with, as in the tests.
inline const QDateTime FixedClock(QDate(2026, 12, 12), QTime(14, 30, 59));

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

} // namespace bench
