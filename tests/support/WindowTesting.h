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

#include <QLabel>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <vector>

// The characters of a one-line label in the order they stand on screen, from
// left to right, as the label lays them out (bidirectional reordering included);
// format marks are dropped.
inline QString VisualText(const QLabel& label)
{
    const QString text = label.text();
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setTextDirection(label.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    std::vector<std::pair<qreal, QChar>> placed;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].category() == QChar::Other_Format)
            continue;
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        if (runs.isEmpty() || runs.first().positions().isEmpty())
            continue;
        placed.emplace_back(runs.first().positions().first().x(), text[i]);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString visual;
    for (const auto& [x, c] : placed)
        visual += c;
    return visual;
}
