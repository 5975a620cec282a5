/*
 * Each public function first checks its handler, held in a function-local static; a set handler
 * answers in place of any dialog. Without one, ShowMessage and AskChoice build a right-to-left
 * QMessageBox, AskOpenFileName a QFileDialog whose lists keep sizes and dates left to right, and
 * AskSaveFileName the static save dialog followed by WithFilterExtension, which adds the chosen
 * filter's extension and confirms an overwrite through AskChoice.
 */
#include "MessageBoxes.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// Each handler starts empty, so the real dialogs are used until a Set function installs one.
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

void ShowMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon, const QString& detail)
{
    if (const auto& handler = CurrentMessageHandler()) {
        // The handler gets -1 as the default choice, since a message has no choices.
        handler({ text, title, icon, -1, detail });
        return;
    }
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    box.setDetailedText(detail);
    box.exec();
}

int AskChoice(QWidget* parent, const QString& text, const QString& title, const QStringList& choices, MessageIcon icon,
              int defaultChoice, const QString& detail)
{
    // An out-of-range default means no default button: with two choices, 2 or -1 both become -1.
    if (defaultChoice < 0 || defaultChoice >= choices.size())
        defaultChoice = -1;
    if (const auto& handler = CurrentChoiceHandler())
        return handler({ text, title, icon, defaultChoice, detail }, choices);
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::NoButton, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    box.setDetailedText(detail);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    // The cancel button is added outside `buttons`, so picking it or closing the box makes indexOf
    // give -1.
    box.setEscapeButton(box.addButton(QStringLiteral("إلغاء"), QMessageBox::RejectRole));
    if (defaultChoice >= 0)
        box.setDefaultButton(static_cast<QPushButton*>(buttons[defaultChoice]));
    box.exec();
    // With choices {"A", "B"}, clicking "B" returns 1; cancel returns -1.
    return int(buttons.indexOf(box.clickedButton()));
}

namespace {

// Sizes and dates of the file lists ("7.46 KiB") keep their own order inside
// the right-to-left lists.
class LeftToRightCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A left-to-right mark before non-right-to-left text keeps "7.46 KiB" in its own order.
        if (!option->text.isEmpty() && !option->text.isRightToLeft())
            option->text.prepend(QChar(0x200E));
    }
};

} // namespace

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    if (const auto& handler = CurrentOpenFileHandler())
        return handler(title, filter);
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    for (QAbstractItemView* list : dialog.findChildren<QAbstractItemView*>())
        list->setItemDelegate(new LeftToRightCells(list));
    // Cancelling or selecting nothing returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter, const QString& suggested)
{
    if (const auto& handler = CurrentSaveFileHandler())
        return handler(title, filter, suggested);
    QString chosenFilter;
    const QString path = QFileDialog::getSaveFileName(parent, title, suggested, filter, &chosenFilter);
    return WithFilterExtension(parent, title, path, chosenFilter);
}

QString WithFilterExtension(QWidget* parent, const QString& title, const QString& path, const QString& chosenFilter)
{
    // An empty path (cancelled) or one that already has a suffix is returned unchanged.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    // The first "*.ext" of the filter is taken: for a filter "(*.chr *.txt)" and path "a", the
    // result is "a.chr".
    const QRegularExpressionMatch extension = QRegularExpression(QStringLiteral(R"(\*(\.\w+))")).match(chosenFilter);
    if (!extension.hasMatch())
        return path;
    const QString named = path + extension.captured(1);
    // The dialog could only check the bare name, so the extended name's existence is checked here.
    if (!QFileInfo::exists(named))
        return named;
    const int answer = AskChoice(parent,
                                 QStringLiteral("الملف «%1» موجود من قبل. أتستبدله بالملف الجديد؟")
                                     .arg(QDir::toNativeSeparators(named)),
                                 title, { QStringLiteral("استبدال") }, MessageIcon::Warning);
    // "Replace" is choice 0; cancelling gives -1 and an empty path, as if the save dialog had been
    // cancelled.
    return answer == 0 ? named : QString();
}

// Passing an empty handler restores the real dialog.
void SetMessageHandler(MessageHandler handler) { CurrentMessageHandler() = std::move(handler); }

void SetOpenFileHandler(OpenFileHandler handler) { CurrentOpenFileHandler() = std::move(handler); }

void SetChoiceHandler(ChoiceHandler handler) { CurrentChoiceHandler() = std::move(handler); }

void SetSaveFileHandler(SaveFileHandler handler) { CurrentSaveFileHandler() = std::move(handler); }
