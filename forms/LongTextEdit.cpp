/*
 * A plain text box whose document is filled, read, copied and pasted only through
 * LongTextDocument. Return and pasted lines start NewParagraph blocks, and copied text is read
 * back without the document's block cuts. After every fill and every layout direction change, the
 * default alignment is set again from the start of the text.
 */
#include "LongTextEdit.h"

#include <QEvent>
#include <QTextOption>

#include <algorithm>

#include "pairs/LongTextDocument.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

LongTextEdit::LongTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    FollowTheTextsDirection();
}

void LongTextEdit::FollowTheTextsDirection()
{
    // The box would give every paragraph the window's direction and align it
    // left whatever that direction is.
    const QString start = LongTextDocument::Text(*document()).left(4096);
    // Left-to-right needs at least one strong letter and isRightToLeft false. Example: "123" has
    // no strong letter and aligns right, while "Hello" aligns left.
    const bool leftToRight = std::any_of(start.begin(), start.end(), [](QChar c) {
        return c.direction() == QChar::DirL || c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    }) && !start.isRightToLeft();
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LayoutDirectionAuto);
    // AlignAbsolute makes AlignLeft mean the left edge even while the widget's direction is
    // right-to-left.
    option.setAlignment(Qt::AlignAbsolute | (leftToRight ? Qt::AlignLeft : Qt::AlignRight));
    document()->setDefaultTextOption(option);
}

void LongTextEdit::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        FollowTheTextsDirection();
}

void LongTextEdit::SetText(const QString& text)
{
    LongTextDocument::Fill(*document(), text);
    FollowTheTextsDirection();
    // Opens the view at the start of the text, not at the end where filling left the cursor.
    moveCursor(QTextCursor::Start);
}

QString LongTextEdit::Text() const { return LongTextDocument::Text(*document()); }

void LongTextEdit::keyPressEvent(QKeyEvent* event)
{
    // In a read-only box, Return goes to the base handler.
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
    // With no selection, start equals end and an empty text is copied.
    data->setText(LongTextDocument::Text(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void LongTextEdit::insertFromMimeData(const QMimeData* source)
{
    // Data without text is ignored.
    if (source && source->hasText() && !isReadOnly())
        InsertText(source->text());
}

void LongTextEdit::InsertText(const QString& text)
{
    // Line by line, each line after the first a paragraph of its own, as typed.
    QTextCursor cursor = textCursor();
    // One edit block, so a single undo removes the whole paste.
    cursor.beginEditBlock();
    const QString lines = LongTextDocument::AsShown(text);
    qsizetype start = 0;
    // The loop runs one past the end so the last line is inserted too. Example: "ab\ncd" inserts
    // "ab" at i=2, then at i=5 a new block and "cd". A trailing "\n" leaves an empty last
    // paragraph.
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        if (i < lines.size() && lines[i] != u'\n')
            continue;
        if (start > 0)
            cursor.insertBlock(LongTextDocument::NewParagraph());
        cursor.insertText(lines.mid(start, i - start));
        start = i + 1;
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}
