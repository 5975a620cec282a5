// What every window shares beyond its own fields: the toolkit's own texts in
// Arabic, right-to-left text aligned right, and the keyboard.
#include "forms/FrmTxt.h"
#include "widgets/MessageBoxes.h"
#include "widgets/QtTranslations.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <memory>

namespace {

// Only letters of the Arabic script count, so Arabic digits or punctuation alone never pass; an
// empty string gives false.
bool HasArabicLetter(const QString& text)
{
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Arabic && c.isLetter())
            return true;
    }
    return false;
}

} // namespace

class TestArabicShell : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void standardButtonsReadArabic_data();
    void standardButtonsReadArabic();
    void entryBoxMenuReadsArabic();
    void technicalWordsWaitBehindTheDetailsButton();
    void longTextEditorHasAnArabicTitleAndAlignsRightToLeftTextRight_data();
    void longTextEditorHasAnArabicTitleAndAlignsRightToLeftTextRight();
};

void TestArabicShell::initTestCase()
{
    // Set before any widget exists, so every box the tests build lays out right-to-left. The
    // translations must install or the whole case stops here.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QVERIFY(InstallQtTranslations(*QApplication::instance()));
}

void TestArabicShell::standardButtonsReadArabic_data()
{
    QTest::addColumn<int>("button");
    // Each row is named after its button and holds the button as an int, which QTest can store
    // without registering the enum.
    for (auto [name, button] : { std::pair { "OK", QDialogButtonBox::Ok }, { "Cancel", QDialogButtonBox::Cancel },
                                 { "Close", QDialogButtonBox::Close }, { "Yes", QDialogButtonBox::Yes },
                                 { "No", QDialogButtonBox::No }, { "Open", QDialogButtonBox::Open },
                                 { "Save", QDialogButtonBox::Save } })
        QTest::newRow(name) << int(button);
}

void TestArabicShell::standardButtonsReadArabic()
{
    QFETCH(int, button);
    const auto standard = QDialogButtonBox::StandardButton(button);
    // A box holding just this one standard button, so its text comes straight from the installed
    // translations.
    QDialogButtonBox box { QDialogButtonBox::StandardButtons(standard) };
    QVERIFY2(HasArabicLetter(box.button(standard)->text()), qPrintable(box.button(standard)->text()));

    // The message boxes of every window take the same buttons.
    QMessageBox message(QMessageBox::Information, QStringLiteral("عنوان"), QStringLiteral("نص"),
                        QMessageBox::StandardButton(button));
    QVERIFY(HasArabicLetter(message.button(QMessageBox::StandardButton(button))->text()));
}

void TestArabicShell::entryBoxMenuReadsArabic()
{
    QLineEdit box(QStringLiteral("نص"));
    // The standard context menu is made on demand and belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    int named = 0;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++named;
        QVERIFY2(HasArabicLetter(action->text()), qPrintable(action->text()));
    }
    // At least five named actions must be seen, so a menu that came out nearly empty cannot pass
    // the loop with nothing checked.
    QVERIFY(named >= 5);
}

void TestArabicShell::technicalWordsWaitBehindTheDetailsButton()
{
    const QString sentence = QStringLiteral("ملف البيانات أو مجلده للقراءة فقط، فلا يمكن الحفظ فيه.");
    const QString detail = QStringLiteral("Le gestionnaire d'erreurs des données a rencontré l'erreur:"
                                          "attempt to write a readonly database");
    for (const bool question : { false, true }) {
        QString shownText, shownDetail, detailsButton;
        // Starts true, so a box without a details text editor fails the check that the detail is
        // hidden.
        bool detailVisible = true;
        // The zero timer fires once the modal box's own event loop is running. It reads the box
        // and then rejects it, so the blocking call below returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shownText = box->text();
            // The details toggle is taken to be whichever button has the action role; with
            // several, the last one wins.
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::ActionRole)
                    detailsButton = button->text();
            // Shut until asked for.
            if (auto* details = box->findChild<QTextEdit*>()) {
                shownDetail = details->toPlainText();
                detailVisible = details->isVisible();
            }
            box->reject();
        });
        // Both kinds of box are run: a question with one extra button and the warning icon, and a
        // plain message with no icon, each given the same detail text.
        if (question)
            AskChoice(nullptr, sentence, DefaultMessageTitle(), { QStringLiteral("حفظ") }, MessageIcon::Warning, -1, detail);
        else
            ShowMessage(nullptr, sentence, DefaultMessageTitle(), MessageIcon::None, detail);
        QCOMPARE(shownText, sentence);
        QCOMPARE(shownDetail, detail);
        QVERIFY2(detailsButton.contains(QStringLiteral("التّفاصيل")), qPrintable(detailsButton));
        QVERIFY(!detailVisible);
    }
}

void TestArabicShell::longTextEditorHasAnArabicTitleAndAlignsRightToLeftTextRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("Arabic") << QStringLiteral("ملاحظة قصيرة") << true;
    // The first strong letter is Latin, so the line runs left-to-right and sits at the left even
    // though Arabic follows.
    QTest::newRow("Arabic after a Latin name") << QStringLiteral("Paris مدينة جميلة") << false;
    // Digits are not strong letters, so the Arabic word after them sets the direction to
    // right-to-left.
    QTest::newRow("Arabic with digits first") << QStringLiteral("1980 سنة الميلاد") << true;
    QTest::newRow("Latin") << QStringLiteral("a short note") << false;
}

void TestArabicShell::longTextEditorHasAnArabicTitleAndAlignsRightToLeftTextRight()
{
    QFETCH(QString, text);
    QFETCH(bool, rightToLeft);
    FrmTxt editor(nullptr);
    QVERIFY(HasArabicLetter(editor.windowTitle()));
    editor.SetText(text);
    editor.show();
    // The layout used below is only settled once the window has been shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    // The text takes the side of its first strong letter.
    QPlainTextEdit* box = editor.TxtEdit();
    const QTextBlock block = box->document()->firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    const QRectF drawn = line.naturalTextRect();
    const qreal width = box->document()->documentLayout()->blockBoundingRect(block).width();
    const qreal margin = box->document()->documentMargin();
    // Right-to-left text must end within 2 px of the block width less both margins. Any other text
    // must start within 2 px of the left margin.
    if (rightToLeft)
        QVERIFY2(drawn.right() > width - 2 * margin - 2, qPrintable(QStringLiteral("%1 %2").arg(drawn.right()).arg(width)));
    else
        QVERIFY2(drawn.left() < margin + 2, qPrintable(QString::number(drawn.left())));
}

QTEST_MAIN(TestArabicShell)
#include "TestArabicShell.moc"
