/*
 * Loads a long text into a QTextDocument in blocks of bounded size and reads it back with its own
 * line breaks. Fill splits the text at "\n", "\r" and "\r\n" and hands each line to a Writer. The
 * Writer joins consecutive short lines that read the same way into one block, separated by
 * QChar::LineSeparator, up to LinesBlockSize characters. A line longer than BlockSize is cut into
 * pieces, and every piece after the first is marked ContinuesLine. Text reverses this: it puts
 * "\n" between blocks except before a continuing piece, and turns the separators back into "\n".
 * AsShown normalises a plain string the same way.
 */
#include "LongTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace LongTextDocument {

namespace {

// Marks a block that continues the line of the block before it.
constexpr int ContinuesLine = QTextFormat::UserProperty + 1;

// None is given to an empty line, which may join a group of either direction.
enum class Direction { None, LeftToRight, RightToLeft };

// As the text box decides a paragraph's direction by itself; an empty line has none.
Direction DirectionOf(QStringView line)
{
    if (line.isEmpty())
        return Direction::None;
    return line.isRightToLeft() ? Direction::RightToLeft : Direction::LeftToRight;
}

bool EndsSentence(QChar c)
{
    // Besides ASCII, the Arabic question mark (U+061F), Arabic full stop (U+06D4) and Arabic
    // semicolon (U+061B) count as ends of a sentence.
    return c == u'.' || c == u'!' || c == u'?' || c == QChar(0x061F) || c == QChar(0x06D4) || c == u':'
        || c == QChar(0x061B);
}

// Where to cut `line` after `start` so that the piece holds at most BlockSize
// characters: after a sentence, else after a blank, else between two letters
// that are not one character.
qsizetype CutAfter(QStringView line, qsizetype start)
{
    const qsizetype limit = start + BlockSize;
    const qsizetype earliest = start + BlockSize / 2;
    qsizetype blank = -1;
    // `i` is a candidate cut searched from the back, so each piece ends with its blank and is at
    // least BlockSize/2 characters long. A blank after a sentence's end wins at once. Otherwise
    // the latest blank found is kept.
    for (qsizetype i = limit; i > earliest; --i) {
        if (!line[i - 1].isSpace())
            continue;
        if (i >= 2 && EndsSentence(line[i - 2]))
            return i;
        if (blank < 0)
            blank = i;
    }
    if (blank > 0)
        return blank;
    qsizetype cut = limit;
    // Never leaves a low surrogate or a combining mark at the start of the next piece. `line[cut]`
    // exists because Line cuts only while more than BlockSize characters remain.
    while (cut > earliest && (line[cut].isLowSurrogate() || line[cut].isMark()))
        --cut;
    return cut;
}

QTextBlockFormat Continuing(Direction direction)
{
    QTextBlockFormat format;
    format.setProperty(ContinuesLine, true);
    // Every continuing piece takes the whole line's direction, so a piece that starts with neutral
    // or opposite text does not flip.
    format.setLayoutDirection(direction == Direction::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    return format;
}

class Writer {
public:
    explicit Writer(QTextDocument& document)
        : m_cursor(&document)
    {
    }

    void Line(QStringView line)
    {
        if (line.size() > BlockSize) {
            // Pending short lines go out first, to keep the order of the text.
            Flush();
            const Direction direction = DirectionOf(line);
            qsizetype start = 0;
            bool first = true;
            while (line.size() - start > BlockSize) {
                const qsizetype cut = CutAfter(line, start);
                Block(line.mid(start, cut - start), first ? NewParagraph() : Continuing(direction));
                first = false;
                start = cut;
            }
            Block(line.mid(start), Continuing(direction));
            return;
        }
        const Direction direction = DirectionOf(line);
        // The +1 counts the line separator; for example 30 pending characters plus a 20-character
        // line make 51.
        const bool fits = m_pending.size() + 1 + line.size() <= LinesBlockSize;
        const bool sameWay = direction == Direction::None || m_direction == Direction::None || direction == m_direction;
        // The first line of a group is always taken, whatever its length or direction.
        if (m_lines > 0 && !(fits && sameWay))
            Flush();
        if (m_lines > 0)
            m_pending += QChar::LineSeparator;
        m_pending += line;
        if (m_direction == Direction::None)
            m_direction = direction;
        ++m_lines;
    }

    void Flush()
    {
        if (m_lines == 0)
            return;
        Block(m_pending, NewParagraph());
        m_pending.clear();
        m_direction = Direction::None;
        m_lines = 0;
    }

private:
    void Block(QStringView text, const QTextBlockFormat& format)
    {
        // The first block reuses the document's existing empty block, so no empty paragraph is
        // left at the top.
        if (m_started)
            m_cursor.insertBlock(format);
        else
            m_cursor.setBlockFormat(format);
        m_started = true;
        m_cursor.insertText(text.toString());
    }

    QTextCursor m_cursor;
    QString m_pending;
    Direction m_direction = Direction::None;
    int m_lines = 0;
    bool m_started = false;
};

} // namespace

QTextBlockFormat NewParagraph() { return QTextBlockFormat(); }

void Fill(QTextDocument& document, const QString& text)
{
    const bool undo = document.isUndoRedoEnabled();
    // Undo is off while filling, so the loaded text is not an undoable step; `setModified(false)`
    // below makes the load count as no edit.
    document.setUndoRedoEnabled(false);
    document.clear();
    {
        Writer writer(document);
        QTextCursor batch(&document);
        // One change for the text box to lay out, not one per block.
        batch.beginEditBlock();
        const QStringView whole(text);
        qsizetype start = 0;
        // The pass at `i == size` sends the last line, so "a\r\nb" gives "a" and "b". A text
        // ending in a break gives a final empty line, and an empty text gives one empty line.
        for (qsizetype i = 0; i <= whole.size(); ++i) {
            if (i < whole.size() && whole[i] != u'\n' && whole[i] != u'\r')
                continue;
            writer.Line(whole.mid(start, i - start));
            if (i + 1 < whole.size() && whole[i] == u'\r' && whole[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        writer.Flush();
        batch.endEditBlock();
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

QString Text(const QTextDocument& document, int from, int to)
{
    if (to < 0)
        to = document.characterCount() - 1;
    QString text;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        if (block.position() > from && !block.blockFormat().boolProperty(ContinuesLine))
            text += u'\n';
        const int begin = std::max(from, block.position()) - block.position();
        // length() - 1 leaves out the block's own separator.
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        if (end > begin)
            text += QStringView(block.text()).mid(begin, end - begin);
    }
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString AsShown(const QString& text)
{
    // Gives the text with the line breaks Text would return after Fill, so the two can be
    // compared.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    shown.replace(QChar::LineSeparator, u'\n');
    shown.replace(QChar::ParagraphSeparator, u'\n');
    return shown;
}

} // namespace LongTextDocument
