#pragma once

#include <QLabel>

// A label used as a link or a button: it reports a click (press and release
// inside it) and the mouse presses and releases themselves. Given the focus
// (setFocusPolicy), it is reached with Tab, shows the gold focus frame of the
// main window's buttons, and Enter or Space click it.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void pressed();
    void released();
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
