// Printing and exporting from the windows: the shortcuts of the main window and
// the report viewer, every export format from the dialog, the wheel's context
// menu, copying the report.
#include "app/ExportCommands.h"
#include "app/FrmAnalyse.h"
#include "app/FrmMain.h"
#include "core/WorkingPair.h"
#include "exports/ExportFormats.h"
#include "exports/PairJson.h"
#include "exports/ReportText.h"
#include "synastry/TextCatalogue.h"
#include "wheel/WheelPicture.h"
#include "widgets/MessageBoxes.h"
#include "support/ExportFormatRows.h"
#include "support/WindowTesting.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

// Drives the main window and the report viewer with real key presses and menu actions, while the
// message, save-file and choice handlers are replaced by lambdas that record what was asked and
// answer at once, so no dialog waits for a user. init installs those handlers and builds a fresh
// FrmMain on the temporary folder; cleanup destroys the window and only then resets the handlers.
// Most tests call Calculate, set m_answer to the file the save dialog will return, press Ctrl+E
// and inspect the written file, the recorded filters and the messages. The text catalogue is
// loaded once in initTestCase.
class TestExportCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingToExportBeforeACalculation();
    void shortcutsOfBothWindows();
    void dialogOffersEveryFormat_data();
    void dialogOffersEveryFormat();
    void jsonAsTheCommandLineWritesIt();
    void wheelContextMenu();
    void keyboardOpensTheWheelMenu_data();
    void keyboardOpensTheWheelMenu();
    void unknownFileKind();
    void anExistingFileNamedByTheFilterIsAskedAbout_data();
    void anExistingFileNamedByTheFilterIsAskedAbout();
    void neverOverATableFileOfAnyFolder();

private:
    // The wheel's context menu opened at `position`, or none.
    QMenu* ContextMenuAt(const QPoint& position);
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    // Loaded once and passed to each new FrmMain.
    TextCatalogue m_catalogue;
    std::unique_ptr<FrmMain> m_main;
    // Every message the window shows during the current test, in order.
    QList<ShownMessage> m_messages;
    // The filter string of each save dialog requested, in order.
    QStringList m_asked;
    // The choice preselected in each question asked.
    QStringList m_preselected;
    // The path the next save dialog answers with; each test sets it before pressing the shortcut
    // or triggering the action.
    QString m_answer;
    // One folder for the whole run: it is given to FrmMain at construction and holds every export,
    // and files stay in it between tests.
    QTemporaryDir m_folder;
};

void TestExportCommands::initTestCase()
{
    m_catalogue = TextCatalogue::LoadShipped();
}

void TestExportCommands::init()
{
    m_messages.clear();
    m_asked.clear();
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
    // Records the dialog's filter and returns m_answer without showing a dialog.
    SetSaveFileHandler([this](const QString&, const QString& filter, const QString&) {
        m_asked << filter;
        return m_answer;
    });
    // The PNG size: the one the question preselects, answered as Enter would.
    m_preselected.clear();
    // Answers every choice with its default, as Enter would, and records the default's text; value
    // gives an empty string if the default index is out of range.
    SetChoiceHandler([this](const ShownMessage& message, const QStringList& choices) {
        m_preselected << choices.value(message.defaultChoice);
        return message.defaultChoice;
    });
    m_main = std::make_unique<FrmMain>(m_catalogue, FixedClock, m_folder.path());
    ShowActive(*m_main);
}

void TestExportCommands::cleanup()
{
    m_main.reset();
    SetMessageHandler({});
    SetSaveFileHandler({});
    SetChoiceHandler({});
}

QMenu* TestExportCommands::ContextMenuAt(const QPoint& position)
{
    // Emits the signal Qt sends for a right click under the custom context-menu policy; any menu
    // it opens is found as a visible top-level QMenu.
    emit m_main->customContextMenuRequested(position);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

void TestExportCommands::nothingToExportBeforeACalculation()
{
    m_answer = Path(QStringLiteral("early.pdf"));
    QTest::keyClick(m_main.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(m_messages.size(), 1);
    // Before any calculation Ctrl+E shows one message and never asks for a file name, so nothing
    // is written.
    QVERIFY(m_asked.isEmpty());
    QVERIFY(!QFile::exists(m_answer));
}

void TestExportCommands::shortcutsOfBothWindows()
{
    m_main->Calculate(InitialEntry());

    m_answer = Path(QStringLiteral("main.pdf"));
    QTest::keyClick(m_main.get(), Qt::Key_E, Qt::ControlModifier);
    QFile pdf(m_answer);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes.
    QVERIFY(pdf.read(5) == "%PDF-");
    // One dialog, offering the document, the image and the drawing among its kinds of file.
    QCOMPARE(m_asked.size(), 1);
    for (const char* kind : { "*.pdf", "*.png", "*.svg" })
        QVERIFY(m_asked.first().contains(QLatin1String(kind)));

    // In the report viewer the same shortcut exports too; a PNG at the default size.
    m_answer = Path(QStringLiteral("viewer.png"));
    // This callback receives the viewer when Analyse shows it, presses Ctrl+E inside it, then
    // closes it with reject.
    WhenShown<FrmAnalyse>([](FrmAnalyse& viewer) {
        ShowActive(viewer);
        QTest::keyClick(&viewer, Qt::Key_E, Qt::ControlModifier);
        viewer.reject();
    });
    m_main->Analyse();
    // The only choice asked was the PNG size, and its preselected answer is the 2048 square that
    // the image then has.
    QCOMPARE(m_preselected, QStringList { QStringLiteral("2048 × 2048") });
    QCOMPARE(QImage(m_answer).size(), QSize(2048, 2048));
    QVERIFY(m_messages.isEmpty());
}

void TestExportCommands::dialogOffersEveryFormat_data()
{
    AddExportFormatRows();
}

void TestExportCommands::dialogOffersEveryFormat()
{
    QFETCH(int, format);
    // Each row is an index into ExportFormats, so every format is covered once.
    const ExportFormat& kind = ExportFormats()[format];
    m_main->Calculate(InitialEntry());
    // The extension is read in any case.
    m_answer = Path(QStringLiteral("dialog.") + kind.extension.toUpper());
    QTest::keyClick(m_main.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(m_asked.size(), 1);
    // The filter list is split on the ;; separator Qt file dialogs use, and this format's own
    // filter must be one of its entries.
    QVERIFY2(m_asked.first().split(QStringLiteral(";;")).contains(kind.filter), qPrintable(m_asked.first()));
    QVERIFY(m_messages.isEmpty());
    // Only a non-empty file is checked for each format.
    QVERIFY(QFileInfo(m_answer).size() > 0);
}

void TestExportCommands::jsonAsTheCommandLineWritesIt()
{
    m_main->Calculate(InitialEntry());
    m_answer = Path(QStringLiteral("shown.json"));
    QTest::keyClick(m_main.get(), Qt::Key_E, Qt::ControlModifier);
    QFile json(m_answer);
    QVERIFY(json.open(QIODevice::ReadOnly));
    QVERIFY(m_main->Charts());
    // The export must equal, byte for byte, what PairJson produces for the same pair and charts.
    QCOMPARE(json.readAll(), PairJson(m_main->Pair(), *m_main->Charts()));
    QVERIFY(m_messages.isEmpty());
}

void TestExportCommands::wheelContextMenu()
{
    m_main->Calculate(InitialEntry());
    // Away from the wheel there is no menu.
    QVERIFY(!ContextMenuAt(QPoint(680, 20)));

    // At the centre of the wheel's box the menu does open.
    QMenu* menu = ContextMenuAt(WheelBox().center().toPoint());
    QVERIFY(menu);
    // Finds an action by its exact displayed text, or returns null, so a renamed label fails the
    // test at the lookup.
    auto action = [menu](const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return static_cast<QAction*>(nullptr);
    };
    QVERIFY(action(QStringLiteral("طباعة…")));
    m_answer = Path(QStringLiteral("menu.svg"));
    action(QStringLiteral("حفظ العجلة رسما SVG…"))->trigger();
    QFile svg(m_answer);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("<svg"));
    // The JSON beside the drawings, offered alone in its dialog.
    m_answer = Path(QStringLiteral("menu.json"));
    action(QStringLiteral("حفظ البيانات JSON…"))->trigger();
    // The JSON action's dialog offers only the JSON filter, unlike the list of every kind that
    // Ctrl+E offers.
    QCOMPARE(m_asked.last(), QStringLiteral("بيانات JSON (*.json)"));
    QFile json(m_answer);
    QVERIFY(json.open(QIODevice::ReadOnly));
    QCOMPARE(json.readAll(), PairJson(m_main->Pair(), *m_main->Charts()));

    action(QStringLiteral("نسخ التقرير نصا"))->trigger();
    // Copying puts the plain-text form of the window's report on the clipboard, as ReportPlainText
    // makes it.
    QCOMPARE(QGuiApplication::clipboard()->text(), ReportPlainText(m_main->ReportText()));
    menu->close();
    QVERIFY(m_messages.isEmpty());
}

void TestExportCommands::keyboardOpensTheWheelMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestExportCommands::keyboardOpensTheWheelMenu()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    m_main->Calculate(InitialEntry());
    // Focus goes to a control inside the window first, so the key comes from a child widget rather
    // than the window.
    m_main->findChild<QWidget*>(QStringLiteral("CmdDate"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(!menu->actions().isEmpty());
    // With no mouse position given, the menu still opens inside the window's area.
    QVERIFY(m_main->rect().contains(m_main->mapFromGlobal(menu->pos())));
    menu->close();
}

void TestExportCommands::unknownFileKind()
{
    m_main->Calculate(InitialEntry());
    m_answer = Path(QStringLiteral("pair.txt"));
    QTest::keyClick(m_main.get(), Qt::Key_E, Qt::ControlModifier);
    // A .txt name matches no format: one warning that names every format, and no file written.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().icon, MessageIcon::Warning);
    // The message names every format there is.
    for (const ExportFormat& format : ExportFormats())
        QVERIFY2(m_messages.first().text.contains(format.Name()), qPrintable(format.Name()));
    QVERIFY(!QFile::exists(m_answer));
}

void TestExportCommands::anExistingFileNamedByTheFilterIsAskedAbout_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer"); // 0 replace, -1 cancel
    QTest::addColumn<QString>("result");
    QTest::newRow("new file") << "wheel" << false << 0 << "wheel.png";
    QTest::newRow("existing, replaced") << "wheel" << true << 0 << "wheel.png";
    QTest::newRow("existing, kept") << "wheel" << true << -1 << "";
    // The name already ends with the filter's extension, so no further question is asked and the
    // path is returned; the -1 answer is never used.
    QTest::newRow("typed with its extension") << "wheel.png" << true << -1 << "wheel.png";
}

void TestExportCommands::anExistingFileNamedByTheFilterIsAskedAbout()
{
    // The file dialog asks about replacing "wheel", not "wheel.png": the
    // extension the filter adds must not overwrite a file without a word.
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(QString, result);
    QTemporaryDir folder;
    const QString existing = QDir(folder.path()).filePath(QStringLiteral("wheel.png"));
    if (exists) {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
    }
    QList<ShownMessage> questions;
    // Replaces the handler that init set, for this test only; cleanup clears it.
    SetChoiceHandler([&](const ShownMessage& question, const QStringList&) {
        questions << question;
        return answer;
    });
    // The typed name and a PNG filter go in; the path comes back with the filter's extension, or
    // empty when the replace question is answered with cancel.
    const QString path = WithFilterExtension(m_main.get(), QStringLiteral("تصدير الهيئة"),
                                             QDir(folder.path()).filePath(typed), QStringLiteral("صورة PNG (*.png)"));
    QCOMPARE(path, result.isEmpty() ? QString() : QDir(folder.path()).filePath(result));
    // The question comes only when the extension was added and the resulting file exists.
    QCOMPARE(questions.size(), exists && typed == u"wheel" ? 1 : 0);
    if (!questions.isEmpty())
        QVERIFY2(questions[0].text.contains(QStringLiteral("wheel.png")), qPrintable(questions[0].text));
}

void TestExportCommands::neverOverATableFileOfAnyFolder()
{
    // An SQLite file named as an export, in a folder that is not the data folder in use.
    QTemporaryDir other;
    // An export extension on a file whose bytes begin with the SQLite header, padded to 4096
    // bytes.
    const QString table = other.filePath(QStringLiteral("pair.pdf"));
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
    file.close();
    // The expected contents are built separately rather than read back, so the final check does
    // not rest on reading the file twice.
    const QByteArray before = QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0');

    m_main->Calculate(InitialEntry());
    m_answer = table;
    QTest::keyClick(m_main.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(m_messages.size(), 1);
    // The export is refused with one critical message, and the file's bytes stay as they were.
    QCOMPARE(m_messages.first().icon, MessageIcon::Critical);
    QVERIFY2(m_messages.first().text.contains(QStringLiteral("ملف جداول")), qPrintable(m_messages.first().text));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

QTEST_MAIN(TestExportCommands)
#include "TestExportCommands.moc"
