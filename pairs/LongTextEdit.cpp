/*
 * Routes loading, reading, copying and pasting of a plain-text box through LongTextDocument, so
 * its document keeps blocks of bounded size. Enter and paste add paragraphs in NewParagraph's
 * format, with pasted text split at each line break inside one edit block. Copying reads the
 * selection back through LongTextDocument::Text, which joins the cut blocks again.
 */
#include "LongTextEdit.h"

#include "LongTextDocument.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

LongTextEdit::LongTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void LongTextEdit::SetText(const QString& text)
{
    LongTextDocument::Fill(*document(), text);
    moveCursor(QTextCursor::Start);
}

QString LongTextEdit::Text() const { return LongTextDocument::Text(*document()); }

void LongTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::InsertParagraphSeparator) && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock(LongTextDocument::NewParagraph());
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData* LongTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(LongTextDocument::Text(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void LongTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !isReadOnly())
        InsertText(source->text());
}

void LongTextEdit::InsertText(const QString& text)
{
    // Line by line, each line after the first a paragraph of its own, as typed.
    QTextCursor cursor = textCursor();
    // One edit block makes the whole paste a single undo step.
    cursor.beginEditBlock();
    const QString lines = LongTextDocument::AsShown(text);
    qsizetype start = 0;
    // i runs up to lines.size() so that the last line, which has no break after it, is inserted
    // too: "a\nb" gives "a", a new paragraph, then "b".
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        if (i < lines.size() && lines[i] != u'\n')
            continue;
        // The first line continues the block at the cursor.
        if (start > 0)
            cursor.insertBlock(LongTextDocument::NewParagraph());
        cursor.insertText(lines.mid(start, i - start));
        start = i + 1;
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}
