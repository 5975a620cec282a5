#pragma once

// What the window tests share: a fixed clock for the start-up values, and ways
// to drive modal and ordinary windows.
#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// The clock the main window starts with in every test: PersonB's placeholders
// are 12 December 2026, 14:30.
inline const QDateTime FixedClock(QDate(2026, 12, 12), QTime(14, 30, 59));

// Runs `inside` on the modal window of type T once it is shown, then lets the
// caller's command return.
template <typename T>
void WhenShown(std::function<void(T&)> inside)
{
    QTimer::singleShot(0, [inside] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY2(window, "the expected modal window is not shown");
        inside(*window);
    });
}

// Shows a non-modal window and makes it the active one, as a click on it would.
inline void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);
}
