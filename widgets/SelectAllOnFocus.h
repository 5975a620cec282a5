#pragma once

#include <QObject>

class QLineEdit;

// Selects the whole text of a box whenever it receives the focus, so that the
// next key overwrites it. Also after a mouse press, which would place the cursor
// once the focus has arrived.
class SelectAllOnFocus : public QObject {
    Q_OBJECT

public:
    // Watches `box`; the watcher lives as long as the box.
    static void Install(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
