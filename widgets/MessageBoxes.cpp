#include "MessageBoxes.h"

#include <QFileDialog>

namespace {

MessageHandler& CurrentMessageHandler()
{
    static MessageHandler handler;
    return handler;
}

OpenFileHandler& CurrentOpenFileHandler()
{
    static OpenFileHandler handler;
    return handler;
}

} // namespace

QString DefaultMessageTitle() { return QStringLiteral("الكورفان"); }

void ShowMessage(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon)
{
    if (const auto& handler = CurrentMessageHandler()) {
        handler({ text, title, icon });
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
}

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    if (const auto& handler = CurrentOpenFileHandler())
        return handler(title, filter);
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

void SetMessageHandler(MessageHandler handler) { CurrentMessageHandler() = std::move(handler); }

void SetOpenFileHandler(OpenFileHandler handler) { CurrentOpenFileHandler() = std::move(handler); }
