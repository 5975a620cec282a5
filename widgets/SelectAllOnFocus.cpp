/*
 * Event filter that selects a line edit's whole text on focus, and lets every event through.
 */
#include "SelectAllOnFocus.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

void SelectAllOnFocus::Install(QLineEdit* box)
{
    box->installEventFilter(new SelectAllOnFocus(box));
}

bool SelectAllOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            box->selectAll();
            // This deferred repeat runs after a mouse press has placed the cursor, which would
            // otherwise undo the first selection.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    return false;
}
