#include "MessageBoxes.h"

#include <QFileDialog>
#include <QMessageBox>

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

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void ShowMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon)
{
    if (const auto& handler = CurrentMessageHandler()) {
        handler({ text, title, icon });
        return;
    }
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, parent);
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
