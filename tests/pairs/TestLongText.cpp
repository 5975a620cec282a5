// The long-text editor's document: a text cut into blocks of a bounded size
// comes back exactly as given, and edits at the cuts give the text the user sees.
#include "forms/FrmTxt.h"
#include "pairs/LongTextDocument.h"
#include "forms/LongTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A sentence of Arabic words; repeated, it makes a paragraph of any length.
const QString Sentence = QStringLiteral("يتناغم القمر مع الزهرة في هذه الهيئة. ");

QString Paragraph(int characters)
{
    QString text;
    while (text.size() < characters)
        text += Sentence;
    return text;
}

QString Repeated(const QString& line, int lines, const QString& lineBreak)
{
    QStringList all;
    for (int k = 0; k < lines; ++k)
        all << line.arg(k);
    return all.join(lineBreak);
}

int LargestBlock(const QTextDocument& document)
{
    int largest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        largest = std::max(largest, block.length() - 1);
    return largest;
}

} // namespace

class TestLongText : public QObject {
    Q_OBJECT

private slots:
    void comesBackAsGiven_data();
    void comesBackAsGiven();
    void editsAtACutGiveTheTextShown();
    void anUneditedTextKeepsItsOwnLineBreaks();
};

void TestLongText::comesBackAsGiven_data()
{
    QTest::addColumn<QString>("text");
    const int size = LongTextDocument::BlockSize;
    QTest::newRow("empty") << QString();
    QTest::newRow("one short line") << QStringLiteral("سطر واحد");
    QTest::newRow("a line break at the end") << QStringLiteral("سطر\n");
    QTest::newRow("empty lines") << QStringLiteral("\n\nسطر\n\n\nآخر\n");
    QTest::newRow("one paragraph of many blocks") << Paragraph(7 * size + 13);
    QTest::newRow("one word longer than a block") << QString(2 * size + 5, u'ب');
    QTest::newRow("letters outside the basic plane")
        << QString(size + 10, u'a') + QString::fromUtf8("\xF0\x9F\x8C\x99") + QString(size, u'a');
    QTest::newRow("many short lines") << Repeated(QStringLiteral("سطر رقم %1 من الملاحظات"), 2000, QStringLiteral("\n"));
    QTest::newRow("lines of both directions")
        << Repeated(QStringLiteral("سطر %1\nline %1 in English\n12:30\n"), 300, QStringLiteral("\n"));
    QTest::newRow("long and short lines") << Paragraph(3 * size) + u'\n' + QStringLiteral("قصير") + u'\n' + Paragraph(size + 1);
    QTest::newRow("blanks kept") << QStringLiteral("  سطر  بفراغين\u00a0 \n\t مع مسافة ");
}

void TestLongText::comesBackAsGiven()
{
    QFETCH(QString, text);
    QTextDocument document;
    LongTextDocument::Fill(document, text);
    QCOMPARE(LongTextDocument::Text(document), text);
    QVERIFY2(LargestBlock(document) <= LongTextDocument::BlockSize, qPrintable(QString::number(LargestBlock(document))));
    QVERIFY(!document.isUndoAvailable());

    // Given with the line breaks of another system, it comes back with "\n".
    QString crlf = text;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    LongTextDocument::Fill(document, crlf);
    QCOMPARE(LongTextDocument::Text(document), text);
    QCOMPARE(LongTextDocument::AsShown(crlf), text);
}

void TestLongText::editsAtACutGiveTheTextShown()
{
    const QString text = Paragraph(3 * LongTextDocument::BlockSize);
    LongTextEdit edit;
    edit.SetText(text);
    edit.show();
    QTextDocument* document = edit.document();
    QVERIFY(document->blockCount() > 1);
    const int cut = document->begin().next().position(); // the first character after the first cut
    const QString before = text.left(cut - 1);
    const QString after = text.mid(cut - 1);

    // Typed at the end of the first block, a word joins the paragraph there.
    QTextCursor cursor(document);
    cursor.setPosition(cut - 1);
    edit.setTextCursor(cursor);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QCOMPARE(edit.Text(), before + u'x' + after);
    // Enter begins a new line there, whatever block it is typed in.
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.Text(), before + QStringLiteral("x\n") + after);
    cursor.setPosition(cut + 5);
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.Text(), before + QStringLiteral("x\n") + after.left(3) + u'\n' + after.mid(3));
    document->undo();
    document->undo();
    document->undo();
    QCOMPARE(edit.Text(), text);

    // Deleting across the cut, and undoing it, changes only the characters deleted.
    cursor.setPosition(cut - 3);
    cursor.setPosition(cut + 2, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.Text(), text.left(cut - 3) + text.mid(cut + 1));
    document->undo();
    QCOMPARE(edit.Text(), text);

    // Copied across the cut, the clipboard holds the text itself; pasted lines are lines.
    cursor.setPosition(cut - 4);
    cursor.setPosition(cut + 4, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.copy();
    QCOMPARE(QApplication::clipboard()->text(), text.mid(cut - 4, 7));
    cursor.setPosition(0);
    edit.setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("أول\r\nثان\n"));
    edit.paste();
    QCOMPARE(edit.Text(), QStringLiteral("أول\nثان\n") + text);
}

void TestLongText::anUneditedTextKeepsItsOwnLineBreaks()
{
    const QString text = QStringLiteral("سطر\r\nآخر\u2028") + Paragraph(2 * LongTextDocument::BlockSize);
    FrmTxt editor(nullptr);
    editor.SetText(text);
    QCOMPARE(editor.Text(), text);
    QTest::keyClicks(editor.TxtEdit(), QStringLiteral("x"));
    QCOMPARE(editor.Text(), QStringLiteral("xسطر\nآخر\n") + Paragraph(2 * LongTextDocument::BlockSize));
}

QTEST_MAIN(TestLongText)
#include "TestLongText.moc"
