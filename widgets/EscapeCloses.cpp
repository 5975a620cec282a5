/*
 * Installs one shared filter on the dialog's line edits and combo boxes that turns an unmodified
 * Escape into reject() before the box sees it.
 */
#include "EscapeCloses.h"

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class EscapeFilter : public QObject {
public:
    explicit EscapeFilter(QDialog* dialog)
        : QObject(dialog), m_dialog(dialog)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Cancel) && key->modifiers() == Qt::NoModifier) {
                // Accepting the ShortcutOverride keeps any shortcut from claiming Escape; only the
                // later KeyPress rejects, so the dialog closes once.
                if (event->type() == QEvent::KeyPress)
                    m_dialog->reject();
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog* m_dialog;
};

} // namespace

void CloseOnEscapeFromBoundBoxes(QDialog* dialog)
{
    // Parented to the dialog, the filter dies with it; only boxes existing at this call get it.
    auto* filter = new EscapeFilter(dialog);
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
        box->installEventFilter(filter);
    for (QComboBox* box : dialog->findChildren<QComboBox*>())
        box->installEventFilter(filter);
}
