#pragma once

#include "common/MessageText.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Every message box and every file-open dialog of the program goes through
// these two, so that tests can record what would be shown instead of blocking
// on a modal window.
struct ShownMessage {
    QString text;
    QString title;
    MessageIcon icon;
    // For a question, the choice that Enter takes; -1 when no choice is preselected.
    int defaultChoice = -1;
    // The technical words behind the message (a library's own error text),
    // shown only behind the box's details button; empty when there are none.
    QString detail;
};

using MessageHandler = std::function<void(const ShownMessage&)>;
// Answers a question with several choices: the index of the choice, -1 for cancel.
using ChoiceHandler = std::function<int(const ShownMessage&, const QStringList& choices)>;
using OpenFileHandler = std::function<QString(const QString& title, const QString& filter)>;
// Answers a file-save dialog: the path chosen, empty for cancel.
using SaveFileHandler = std::function<QString(const QString& title, const QString& filter, const QString& suggested)>;

// Shows a modal message with an OK button and waits until it is closed.
// `detail`, when given, is kept behind the box's details button («أظهر التّفاصيل»),
// out of the sentence the user reads.
void ShowMessage(QWidget* parent, const QString& text, const QString& title = DefaultMessageTitle(),
                 MessageIcon icon = MessageIcon::None, const QString& detail = {});

// Asks a question with a button for each choice and one to cancel; gives the
// index of the choice, or -1 when the user cancelled (Escape or the close control).
// `defaultChoice`, when one of the choices, is preselected: Enter takes it.
// `detail` as for ShowMessage.
int AskChoice(QWidget* parent, const QString& text, const QString& title, const QStringList& choices,
              MessageIcon icon = MessageIcon::Question, int defaultChoice = -1, const QString& detail = {});

// Asks for a file to open; an empty result means the user cancelled.
QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter);

// Asks for a file to write, starting from `suggested`; an empty result means
// the user cancelled. A name typed without an extension gets the one of the
// filter chosen ("*.pdf") through WithFilterExtension.
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter, const QString& suggested);

// `path` as the file dialog gave it, with the extension of `chosenFilter` added
// when it has none. The dialog asked about replacing the file it was given,
// not the one named with the extension: when that one exists, the user is
// asked whether to replace it; no answer, or cancelling, gives an empty result.
QString WithFilterExtension(QWidget* parent, const QString& title, const QString& path, const QString& chosenFilter);

// Tests replace the real dialogs with these; an empty function restores them.
// They are process-wide on purpose: the dialogs are the process's own.
void SetMessageHandler(MessageHandler handler);
void SetOpenFileHandler(OpenFileHandler handler);
void SetChoiceHandler(ChoiceHandler handler);
void SetSaveFileHandler(SaveFileHandler handler);
