#pragma once

#include <QString>

class QTextBlockFormat;
class QTextDocument;

// A long text (notes, a report) as the long-text editor holds it. A text box
// lays out and re-lays out a paragraph whole, and pays for every paragraph it
// holds: a text of megabytes in one paragraph, or in a hundred thousand short
// lines, would take seconds to show and to type in. The editor's document is
// therefore made of blocks of at most a few thousand characters: short lines of the
// same direction go together in one block, each line ending in a line
// separator, and a longer line is cut, between sentences or words, into blocks
// marked as continuing it, which keep its direction. Reading the document back
// joins what was cut and gives every line break as "\n".
namespace LongTextDocument {

// The most characters a block holds, unless one word is longer: a longer line
// is cut into blocks of this size.
inline constexpr int BlockSize = 1500;
// The most characters of short lines that go together in one block: a
// keystroke lays out the block it is typed in again, and a smaller block is
// quicker; lines need no cut for it, so it can be smaller than BlockSize.
inline constexpr int LinesBlockSize = 1000;

// Fills `document` with `text`, with no undo step and unmodified.
void Fill(QTextDocument& document, const QString& text);
// The text of the characters from `from` to `to` of `document` (-1: the end).
QString Text(const QTextDocument& document, int from = 0, int to = -1);
// `text` as the document gives it back unedited: its line breaks as "\n".
QString AsShown(const QString& text);
// The format of a paragraph begun by the user: a line of its own.
QTextBlockFormat NewParagraph();

} // namespace LongTextDocument
