#include "MessageBoxes.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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

SaveFileHandler& CurrentSaveFileHandler()
{
    static SaveFileHandler handler;
    return handler;
}

ChoiceHandler& CurrentChoiceHandler()
{
    static ChoiceHandler handler;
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

int AskChoice(QWidget* parent, const QString& text, const QString& title, const QStringList& choices, MessageIcon icon)
{
    if (const auto& handler = CurrentChoiceHandler())
        return handler({ text, title, icon }, choices);
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::NoButton, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    box.setEscapeButton(box.addButton(QStringLiteral("إلغاء"), QMessageBox::RejectRole));
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    if (const auto& handler = CurrentOpenFileHandler())
        return handler(title, filter);
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)
{
    if (const auto& handler = CurrentSaveFileHandler())
        return handler(title, suggested, filter);
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void SetSaveFileHandler(SaveFileHandler handler) { CurrentSaveFileHandler() = std::move(handler); }

void SetMessageHandler(MessageHandler handler) { CurrentMessageHandler() = std::move(handler); }

void SetOpenFileHandler(OpenFileHandler handler) { CurrentOpenFileHandler() = std::move(handler); }

void SetChoiceHandler(ChoiceHandler handler) { CurrentChoiceHandler() = std::move(handler); }
