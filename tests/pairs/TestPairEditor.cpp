// The pair editor: the fill of a new record, photos, long texts, the record
// commands and what ends up in the table file.
#include "PairFixture.h"
#include "PairWindowTest.h"

#include "app/FrmMain.h"
#include "widgets/MessageBoxes.h"
#include "stores/TableStore.h"
#include "forms/FrmDate.h"
#include "forms/FrmInfoPrsn.h"
#include "forms/FrmTxt.h"
#include "forms/PairFieldDelegate.h"
#include "pairs/PairRecord.h"
#include "pairs/PairTable.h"
#include "pairs/PairTableModel.h"
#include "forms/PhotoBox.h"
#include "pairs/PhotoFile.h"
#include "synastry/TextCatalogue.h"
#include "support/ArabicText.h"
#include "support/WindowTesting.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>

using PairTable::BirthMoment;

namespace {

// Builds the expected box text by passing the date and time through PairTable::BirthDisplayText,
// the same function the editor's display relies on, so the tests compare against that format
// instead of a hard-coded string.
QString Shown(int year, int month, int day, int hour, int minute)
{
    return PairTable::BirthDisplayText({ QDate(year, month, day), QTime(hour, minute) });
}

// Table positions are one-based while the row list is zero-based: position 1 reads pair[0]. A null
// value reads as an empty string, so a missing field compares equal to QString().
QString Field(const QVariantList& pair, int position) { return pair[position - 1].toString(); }

// Encodes a 40 by 50 picture of one colour as PNG bytes in memory, so the photo tests can check
// that a PNG file is kept as its own bytes and not re-encoded.
QByteArray PngBytes(const QColor& colour)
{
    QImage picture(40, 50, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray bytes;
    // The buffer writes into the byte array and must be opened for writing before QImage::save, or
    // nothing is written and the bytes stay empty.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A click on a row of a grid, as the user chooses a pair.
void ClickRow(QTableView* grid, int row)
{
    // Walks past hidden leading columns so the click lands on a cell that is on screen; this
    // assumes the grid has at least one visible column.
    int column = 0;
    while (grid->isColumnHidden(column))
        ++column;
    // The click goes to the centre of that cell in viewport coordinates, which is what
    // QTest::mouseClick on the viewport expects.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The editor takes the chosen pair once the click is handled.
    QCoreApplication::processEvents();
}

// The time zones of the last stored record: PersonA's, PersonB's.
QStringList LastStoredZoneIds(const QString& path)
{
    // Stays empty when the file cannot be opened, the query fails or the table has no rows, so a
    // caller comparing it with two ids gets a failed comparison rather than an index error.
    QStringList zones;
    {
        // Uses its own named connection so the default connection is left untouched. The inner
        // block destroys the database and query objects before removeDatabase runs, which Qt needs
        // for the connection to close cleanly.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zone ids"));
        database.setDatabaseName(path);
        QSqlQuery query(database);
        // Reads the row with the largest rowid and only the two zone-id columns, whose names come
        // from PairTable::FieldName instead of being written out.
        if (database.open()
            && query.exec(QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\" ORDER BY rowid DESC LIMIT 1")
                              .arg(PairTable::FieldName(PairTable::ZoneIdA), PairTable::FieldName(PairTable::ZoneIdB),
                                   PairTable::TableName()))
            && query.next())
            zones << query.value(0).toString() << query.value(1).toString();
    }
    // Called after the block has ended, so no QSqlDatabase or QSqlQuery still refers to the "zone
    // ids" connection.
    QSqlDatabase::removeDatabase(QStringLiteral("zone ids"));
    return zones;
}

} // namespace

// QtTest slots for FrmInfoPrsn that run on the windows PairWindowTest starts. The slots whose
// names end in _data supply rows for the slot of the same name, and that slot runs once per row.
class TestPairEditor : public PairWindowTest {
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once before the first test. init runs before each test function
    // and each data row, and cleanup runs after each one, so every row starts with fresh windows.
    void initTestCase();
    void init();
    void cleanup();

    void saveBeforeAnyCalculationStoresTheStartUpPair();
    void aPairIsSavedWithEveryField();
    void theCalculatedPairIsSavedAfterTheFormIsDiscarded();
    void longTextEditorWritesBackToTheRightField_data();
    void longTextEditorWritesBackToTheRightField();
    void photoStep_data();
    void photoStep();
    void choosingAGridRowMakesThatPairCurrent();
    void eachPairKeepsItsOwnPhotosWhileBrowsing();
    void addStoresTheRecordAndStartsABlankOneThatIsNotFilled();
    void deleteNeverRemovesTheLastRecord();
    void aBirthThatIsNotACalendarDateIsReported();
    void aTypedBirthIsKeptOrPutBack();
    void missingFileIsReportedAndCommandsDoNothing();
    void placeValuesTheComputationCannotTakeAreRefused_data();
    void placeValuesTheComputationCannotTakeAreRefused();
    void browsingRewritesNoStoredRecord();
    void aLongAtlasPlaceIsStoredWhole();
    void deleteAsksFirstNamingThePair_data();
    void deleteAsksFirstNamingThePair();
    void anUnreadableBirthKeepsTheWindowOpenOnItsBox_data();
    void anUnreadableBirthKeepsTheWindowOpenOnItsBox();
    void aPairDeletedByAnotherCopyIsOfferedAsANewRecord_data();
    void aPairDeletedByAnotherCopyIsOfferedAsANewRecord();
    void aReadOnlyTableIsToldAtOnceAndThePairIsKept();
    void coordinatesShowSixDecimalsAndKeepTheirStoredText_data();
    void coordinatesShowSixDecimalsAndKeepTheirStoredText();
    void coordinatesTypedOverAPlaceDropItsTimeZone_data();
    void coordinatesTypedOverAPlaceDropItsTimeZone();
    void shortcutsOpenEachWindowAndEscapeClosesIt_data();
    void shortcutsOpenEachWindowAndEscapeClosesIt();
    void savingAStoredPairAgainOpensItsRecord_data();
    void savingAStoredPairAgainOpensItsRecord();
    void escapeStoresOnlyWhatTheUserChanged_data();
    void escapeStoresOnlyWhatTheUserChanged();
    void changesGoToTheStoredRecordAndACopyOnlyWhenAsked();
    void aStoredPairTakesTheReportItLacks();
    void personBsOwnPlaceIsShown();

private:
    // An editor shown and filled, as the save command leaves it.
    std::unique_ptr<FrmInfoPrsn> OpenEditor();
    // Clicks cmdClose, the editor's close button. Several tests rely on this path storing the
    // record; for an untouched fill, Escape and the title bar control do not store it.
    void Close(FrmInfoPrsn& editor) { editor.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click(); }
    // Closes the editor the way named: "button" (إغلاق), "Escape", or "control" (the title bar's close control).
    void CloseBy(FrmInfoPrsn& editor, const QString& way);
    // Used when a test compares every recorded message at once.
    QStringList MessageTexts() const;

};

void TestPairEditor::initTestCase()
{
    // Runs the shared test-case setup once, before any test in this class.
    StartTestCase();
}

void TestPairEditor::init()
{
    // Every test function and data row starts with new windows.
    StartWindows();
}

void TestPairEditor::cleanup()
{
    // Tears the windows down after each test so the next one starts from a known state.
    StopWindows();
}

// The editor gets the main window as parent and the table path, and its record comes from
// MakeNewPairRecord. The caller owns the editor through the returned unique_ptr.
std::unique_ptr<FrmInfoPrsn> TestPairEditor::OpenEditor()
{
    // The main window's calculated pair, or before any calculation the test's own.
    const PairCharts* charts = m_main->Charts();
    // When the main window has charts, its own pair is used. Otherwise m_pair is used and the null
    // charts pointer goes with it, as before any calculation.
    auto editor = std::make_unique<FrmInfoPrsn>(m_main.get(), m_path,
                                                MakeNewPairRecord(charts ? m_main->Pair() : m_pair, charts));
    // processEvents lets messages raised while the editor shows land in m_messages before the
    // caller checks them.
    editor->show();
    // What the editor tells about its table or its fill comes once it shows.
    QCoreApplication::processEvents();
    return editor;
}

void TestPairEditor::CloseBy(FrmInfoPrsn& editor, const QString& way)
{
    // Any way other than "button" or "Escape" closes the window through close(), as the title
    // bar's control does. Escape goes to the focus widget because key events reach it first,
    // falling back to the editor itself.
    if (way == QStringLiteral("button"))
        Close(editor);
    else if (way == QStringLiteral("Escape"))
        QTest::keyClick(editor.focusWidget() ? editor.focusWidget() : &editor, Qt::Key_Escape);
    else
        editor.close();
    QVERIFY(!editor.isVisible());
}

QStringList TestPairEditor::MessageTexts() const
{
    // Keeps only the text of each recorded message, in the order they were recorded.
    QStringList texts;
    for (const ShownMessage& message : m_messages)
        texts << message.text;
    return texts;
}

// Saving before any calculation. The check on the editor is registered before the CmdSave click
// that shows it, and the handler reads every box, checks the focus and then closes with the
// button.
void TestPairEditor::saveBeforeAnyCalculationStoresTheStartUpPair()
{
    QStringList shown;
    WhenShown<FrmInfoPrsn>([&](FrmInfoPrsn& editor) {
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // Reads all FieldBoxCount boxes in index order. The box map the tests rely on: 0 and 6
        // names, 1 and 7 births, 2 longitude, 3 place, 4 and 10 notes, 5 report, 8 latitude, 9
        // summer time, 11 zone.
        for (int i = 0; i < FrmInfoPrsn::FieldBoxCount; ++i)
            shown << editor.FieldText(i);
        QVERIFY(editor.TxtFields(0)->hasFocus());
        editor.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    m_main->findChild<QPushButton*>(QStringLiteral("CmdSave"))->click();

    QVERIFY(!m_main->findChild<QLabel*>(QStringLiteral("LabPresentation"))->isVisible());
    // Twelve boxes. The report box is empty because nothing was calculated, and summer time and
    // zone show "0".
    QCOMPARE(shown.size(), 12);
    QCOMPARE(shown[0], QString());
    // PersonA's start-up date with the time of the birth-data form's boxes ("02", "54").
    QCOMPARE(shown[1], Shown(1980, 7, 26, 2, 54));
    QCOMPARE(shown[2], QStringLiteral("-5.63"));
    QCOMPARE(shown[8], QStringLiteral("32.93"));
    QCOMPARE(shown[5], QString());
    QCOMPARE(shown[9], QStringLiteral("0"));
    QCOMPARE(shown[11], QStringLiteral("0"));
    QCOMPARE(shown[7], Shown(2026, 12, 12, 2, 30));

    // The sample pair is row 0 and the saved start-up pair row 1. In the table the births are held
    // as "yyyy-MM-dd HH:mm:ss" text, not in the display form.
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 2);
    const QVariantList& saved = pairs[1];
    QCOMPARE(Field(saved, PairTable::BirthA), QStringLiteral("1980-07-26 02:54:00"));
    QCOMPARE(Field(saved, PairTable::BirthB), QStringLiteral("2026-12-12 02:30:00"));
    QCOMPARE(Field(saved, PairTable::Longitude), QStringLiteral("-5.63"));
    QCOMPARE(Field(saved, PairTable::NameA), QString());
    QVERIFY(m_messages.isEmpty());
    // Saving needed no birth-data form.
    QVERIFY(!m_main->findChild<FrmDate*>());
}

// A pair confirmed through the birth-data form at 14:20 and 09:05, then the form reopened and
// discarded. The save must take the calculated pair, not the discarded form's contents.
void TestPairEditor::theCalculatedPairIsSavedAfterTheFormIsDiscarded()
{
    // A pair calculated at 14:20 and 09:05 ...
    WhenShown<FrmDate>([](FrmDate& date) {
        date.TxtHour(0)->setText(QStringLiteral("14"));
        date.TxtMin(0)->setText(QStringLiteral("20"));
        date.TxtHour(1)->setText(QStringLiteral("09"));
        date.TxtMin(1)->setText(QStringLiteral("05"));
        date.CmdOK()->click();
    });
    // The FrmDate handler is registered first, so it confirms the form as soon as NewChart shows
    // it.
    m_main->NewChart();
    // ... then the form opened again and closed with its close control, which discards it.
    WhenShown<FrmDate>([](FrmDate& date) { date.reject(); });
    m_main->NewChart();
    // The rejected form must leave no FrmDate child on the main window.
    QVERIFY(!m_main->findChild<FrmDate*>());

    WhenShown<FrmInfoPrsn>([](FrmInfoPrsn& editor) {
        editor.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    m_main->findChild<QPushButton*>(QStringLiteral("CmdSave"))->click();
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 2);
    // The dates and the name come from the start-up pair, and the times from the calculation at
    // 14:20 and 09:05.
    QCOMPARE(Field(pairs[1], PairTable::BirthA), QStringLiteral("1980-07-26 14:20:00"));
    QCOMPARE(Field(pairs[1], PairTable::BirthB), QStringLiteral("1974-08-08 09:05:00"));
    QCOMPARE(Field(pairs[1], PairTable::NameA), QStringLiteral("أحمد"));
}

// Fills the birth-data form directly and confirms it, so the save runs on a real calculation with
// a report, a place label and a summer-time correction of 1.
void TestPairEditor::aPairIsSavedWithEveryField()
{
    // A calculation of a pair born before zone time, so that the zone is the
    // place's mean local time, and with a summer-time correction of 1.
    FrmDate& date = m_main->DateForm();
    WorkingPair chosen = date.Pair();
    chosen.place.summerTime = 1;
    chosen.place.label = QStringLiteral("فاس - المغرب");
    date.SetPair(chosen);
    const std::array<QString, 2> names { QStringLiteral("ليلى"), QStringLiteral("Omar") };
    // Each row lists day, month, year, hour and minute, in the order the TxtJour, TxtMois,
    // TxtAnne, TxtHour and TxtMin calls below use them. For example, "2", "1", "1850" gives
    // 1850-01-02.
    const std::array<std::array<const char*, 5>, 2> boxes { { { "2", "1", "1850", "0", "0" },
                                                               { "31", "12", "1975", "23", "59" } } };
    for (int i = 0; i < 2; ++i) {
        date.TxtName(i)->setText(names[i]);
        date.TxtJour(i)->setText(QLatin1String(boxes[i][0]));
        date.TxtMois(i)->setText(QLatin1String(boxes[i][1]));
        date.TxtAnne(i)->setText(QLatin1String(boxes[i][2]));
        date.TxtHour(i)->setText(QLatin1String(boxes[i][3]));
        date.TxtMin(i)->setText(QLatin1String(boxes[i][4]));
    }
    // Confirm runs the calculation; a non-empty report shows that it ran.
    date.Confirm();
    QVERIFY(!m_main->ReportText().isEmpty());

    const QByteArray photoA = PairFixture::JpegBytes(Qt::darkRed);
    const QByteArray photoB = PairFixture::JpegBytes(Qt::darkCyan);
    const QString fileA = PairFixture::WriteFile(m_folder->filePath(QStringLiteral("a.jpg")), photoA);
    const QString fileB = PairFixture::WriteFile(m_folder->filePath(QStringLiteral("b.jpg")), photoB);

    auto editor = OpenEditor();
    // 0.3753333 equals the 5.63 degrees of longitude divided by 15 degrees per hour, rounded to
    // seven decimals.
    QCOMPARE(editor->FieldText(11), QStringLiteral("0.3753333"));
    // The open-file handler stands in for the file dialog and returns the given path. It is set
    // again before the second click so each person gets its own file.
    SetOpenFileHandler([&](const QString&, const QString&) { return fileA; });
    editor->findChild<QPushButton*>(QStringLiteral("CmdAddImage1"))->click();
    SetOpenFileHandler([&](const QString&, const QString&) { return fileB; });
    editor->findChild<QPushButton*>(QStringLiteral("CmdAddImage2"))->click();
    // Registered before CmdAddInfo1 opens the long-text window. The handler types two lines and
    // confirms them.
    WhenShown<FrmTxt>([](FrmTxt& text) {
        text.TxtEdit()->setPlainText(QStringLiteral("سطر أول\nسطر ثان"));
        text.CmdOK()->click();
    });
    editor->findChild<QPushButton*>(QStringLiteral("CmdAddInfo1"))->click();
    // The close button stores the record, and the checks below read the table file itself.
    Close(*editor);

    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 2);
    const QVariantList& saved = pairs[1];
    QCOMPARE(Field(saved, PairTable::NameA), QStringLiteral("ليلى"));
    QCOMPARE(Field(saved, PairTable::NameB), QStringLiteral("Omar"));
    QCOMPARE(Field(saved, PairTable::Place), QStringLiteral("فاس - المغرب"));
    QCOMPARE(Field(saved, PairTable::NotesA), QStringLiteral("سطر أول\nسطر ثان"));
    QVERIFY(Field(saved, PairTable::NotesB).isEmpty());
    QCOMPARE(Field(saved, PairTable::Report), m_main->ReportText());
    QCOMPARE(Field(saved, PairTable::BirthA), QStringLiteral("1850-01-02 00:00:00"));
    QCOMPARE(Field(saved, PairTable::BirthB), QStringLiteral("1975-12-31 23:59:00"));
    QCOMPARE(Field(saved, PairTable::Longitude), QStringLiteral("-5.63"));
    QCOMPARE(Field(saved, PairTable::Latitude), QStringLiteral("32.93"));
    QCOMPARE(Field(saved, PairTable::SummerTime), QStringLiteral("1"));
    QCOMPARE(Field(saved, PairTable::Zone), QStringLiteral("0.3753333"));
    // Photos are compared byte for byte with the JPEG files chosen.
    QCOMPARE(saved[PairTable::PhotoA - 1].toByteArray(), photoA);
    QCOMPARE(saved[PairTable::PhotoB - 1].toByteArray(), photoB);
    // The sample pair was not touched.
    QCOMPARE(Field(pairs[0], PairTable::NameA), QStringLiteral("أحمد"));
    // The sample row's photo must still be null, not an empty value written back.
    QVERIFY(pairs[0][PairTable::PhotoA - 1].isNull());
    QVERIFY(m_messages.isEmpty());
}

void TestPairEditor::longTextEditorWritesBackToTheRightField_data()
{
    // "box" is the editor's box index, and "position" is the table position the same text must
    // reach.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("position");
    QTest::newRow("notes on PersonA") << "CmdAddInfo1" << 4 << int(PairTable::NotesA);
    QTest::newRow("report") << "CmdAnalyse" << 5 << int(PairTable::Report);
    QTest::newRow("notes on PersonB") << "CmdAddInfo2" << 10 << int(PairTable::NotesB);
}

void TestPairEditor::longTextEditorWritesBackToTheRightField()
{
    QFETCH(QString, button);
    QFETCH(int, box);
    QFETCH(int, position);
    auto editor = OpenEditor();
    // Each long-text box gets its own old text, so a write into the wrong box shows up in the loop
    // below.
    for (int i : { 4, 5, 10 })
        editor->SetFieldText(i, QStringLiteral("قديم %1").arg(i));
    // Position and count are remembered to show that the long-text round trip does not start
    // another record.
    const int row = editor->Data1().Position();
    const int count = editor->Data1().Count();

    // Closed with its close control: nothing is written back.
    WhenShown<FrmTxt>([](FrmTxt& text) {
        text.TxtEdit()->setPlainText(QStringLiteral("لن يُحفظ"));
        text.reject();
    });
    editor->findChild<QPushButton*>(button)->click();
    QCOMPARE(editor->FieldText(box), QStringLiteral("قديم %1").arg(box));

    QString offered;
    // Captures what the long-text window is offered: the box's current text, not an empty page.
    WhenShown<FrmTxt>([&](FrmTxt& text) {
        offered = text.TxtEdit()->toPlainText();
        text.TxtEdit()->setPlainText(QStringLiteral("نص جديد\nفي سطرين"));
        text.CmdOK()->click();
    });
    editor->findChild<QPushButton*>(button)->click();
    QCOMPARE(offered, QStringLiteral("قديم %1").arg(box));
    // Only the box behind the clicked button changes; the other two keep their old texts.
    for (int i : { 4, 5, 10 })
        QCOMPARE(editor->FieldText(i), i == box ? QStringLiteral("نص جديد\nفي سطرين") : QStringLiteral("قديم %1").arg(i));

    // Coming back from the long-text editor does not start another record.
    QCOMPARE(editor->Data1().Position(), row);
    QCOMPARE(editor->Data1().Count(), count);
    Close(*editor);
    // Closing with the button stores the text at its table position in row 1.
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 2);
    QCOMPARE(Field(pairs[1], position), QStringLiteral("نص جديد\nفي سطرين"));
}

void TestPairEditor::photoStep_data()
{
    // "content" is written to the file when non-empty. "replaced" says whether the box takes those
    // bytes, and "reported" whether one message is shown.
    QTest::addColumn<QString>("chosen"); // file name inside the test folder; empty: cancelled
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("reported");

    const QByteArray blue = PairFixture::JpegBytes(Qt::blue);
    // The same JPEG bytes also start the oversized row below.
    QTest::newRow("a JPEG picture") << "new.jpg" << blue << true << false;
    // Kept as the file holds it, not turned into a JPEG.
    QTest::newRow("a PNG picture") << "new.png" << PngBytes(Qt::green) << true << false;
    // A .jpg name whose content cannot be decoded as a picture: refused, with one message.
    QTest::newRow("not a picture") << "letter.jpg" << QByteArray("Dear Omar,") << false << true;
    // Empty content means no file is written, so the chosen path names nothing on disk.
    QTest::newRow("a file that is gone") << "gone.jpg" << QByteArray() << false << true;
    // An empty name leaves the path empty, as a cancelled dialog returns it.
    QTest::newRow("cancelled") << "" << QByteArray() << false << false;
    // A valid JPEG followed by MaxPhotoBytes zero bytes. The file is larger than MaxPhotoBytes by
    // the JPEG's own length, yet its start still decodes.
    QByteArray huge = blue;
    huge.append(QByteArray(FrmInfoPrsn::MaxPhotoBytes, '\0'));
    QTest::newRow("a picture far too large") << "huge.jpg" << huge << false << true;
}

void TestPairEditor::photoStep()
{
    QFETCH(QString, chosen);
    QFETCH(QByteArray, content);
    QFETCH(bool, replaced);
    QFETCH(bool, reported);
    QString path;
    // Writes the file only when a name was chosen and there is content to put in it.
    if (!chosen.isEmpty()) {
        path = m_folder->filePath(chosen);
        if (!content.isEmpty())
            PairFixture::WriteFile(path, content);
    }

    auto editor = OpenEditor();
    // PersonB's box starts with a red photo so that a refused or cancelled choice can be told from
    // a replaced one.
    const QByteArray before = PairFixture::JpegBytes(Qt::red);
    editor->ImgPersn(1)->SetPhoto(before);
    QString title;
    QString filter;
    // Records the title and filter the editor passes to the dialog, and returns the prepared path.
    SetOpenFileHandler([&](const QString& t, const QString& f) {
        title = t;
        filter = f;
        return path;
    });
    editor->findChild<QPushButton*>(QStringLiteral("CmdAddImage2"))->click();

    QCOMPARE(title, QStringLiteral("إضافة صورة شخصية"));
    QVERIFY2(filter.startsWith(QStringLiteral("ملفات الصور الشخصية")), qPrintable(filter));
    // The file dialog finds the patterns behind the left-to-right embedding.
    QFileDialog dialog(nullptr, title, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(dialog.findChild<QFileSystemModel*>()->nameFilters(),
             (QStringList { "*.jpg", "*.jpeg", "*.png", "*.JPG", "*.JPEG", "*.PNG" }));
    // Only names ending in ".jpg", ".jpeg" or ".png" are offered, whatever the case of the letters.
    const QString patterns = filter.section(u'(', 1).chopped(1);
    for (const QString& pattern : patterns.split(u' '))
        QVERIFY2(QStringList({ "*.jpg", "*.jpeg", "*.png" }).contains(pattern, Qt::CaseInsensitive), qPrintable(pattern));
    // After the click the box holds either the chosen file's bytes or the red photo it held
    // before.
    QCOMPARE(editor->ImgPersn(1)->Photo(), replaced ? content : before);
    // The box shows the picture of the bytes it holds.
    QCOMPARE(editor->ImgPersn(1)->Picture(), DecodePhoto(replaced ? content : before, PhotoPictureSize));
    QCOMPARE(m_messages.size(), reported ? 1 : 0);
    // Only PersonB's box is touched; PersonA's stays empty.
    QVERIFY(editor->ImgPersn(0)->Photo().isEmpty());
}

void TestPairEditor::choosingAGridRowMakesThatPairCurrent()
{
    auto editor = OpenEditor();
    // The new record starts without PersonA's name, since the start-up pair carries none.
    auto* name = qobject_cast<QLineEdit*>(editor->TxtFields(0));
    QVERIFY(name->text().isEmpty());
    // Row 0 is the sample pair. Choosing it fills every box, including the long note in box 4.
    ClickRow(editor->DBGrid1(), 0);
    QCOMPARE(name->text(), QStringLiteral("أحمد"));
    QCOMPARE(editor->FieldText(1), Shown(1980, 7, 26, 2, 54));
    QCOMPARE(editor->FieldText(4), QStringLiteral("مثال محفوظ مع البرنامج: افتحه بزر فتح هيئة ثم احسبه من جديد."));
    // The caption counts from one: row 0 shows record 1.
    QCOMPARE(editor->NavigationCaption(), QStringLiteral("Enregistrement: 1"));
    // Leaving the new record stored it.
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 2);

    // A name typed into the sample record is stored there when the editor closes.
    name->setText(QStringLiteral("أحمد علي"));
    Close(*editor);
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(Field(pairs[0], PairTable::NameA), QStringLiteral("أحمد علي"));
    // Looking at a record rewrites nothing else in it.
    QVERIFY(pairs[0][PairTable::PhotoA - 1].isNull());
    QCOMPARE(Field(pairs[0], PairTable::BirthA), QStringLiteral("1980-07-26 02:54:00"));
}

// Row 0 of photos stays empty for the sample pair, and rows 1 and 2 hold each person's photo of
// the two inserted pairs.
void TestPairEditor::eachPairKeepsItsOwnPhotosWhileBrowsing()
{
    // The sample pair without photos, then pairs 1 and 2 with a photo for each
    // person; pair 2 with a report far longer than the grid's rows hold.
    std::array<std::array<QByteArray, 2>, 3> photos;
    QString longReport;
    // Grows the report by whole lines until it is at least three times
    // PairTableModel::LongTextStart long, so the grid's rows cannot hold all of it.
    while (longReport.size() < 3 * PairTableModel::LongTextStart)
        longReport += QStringLiteral("سطر من التحليل\r\n");
    const std::array<std::array<Qt::GlobalColor, 2>, 2> colours { { { Qt::darkRed, Qt::darkGreen },
                                                                    { Qt::darkBlue, Qt::darkYellow } } };
    for (int pair = 1; pair <= 2; ++pair) {
        QVariantList values = PairFixture::Pair(QStringLiteral("A%1").arg(pair), QStringLiteral("B%1").arg(pair),
                                                QStringLiteral("1990-05-01 10:15:00"), {});
        for (int person = 0; person < 2; ++person) {
            photos[pair][person] = PairFixture::JpegBytes(colours[pair - 1][person]);
            // PhotoA - 1 + person relies on PhotoB being the position right after PhotoA.
            values[PairTable::PhotoA - 1 + person] = photos[pair][person];
        }
        if (pair == 2)
            values[PairTable::Report - 1] = longReport;
        PairFixture::InsertPair(m_path, values);
    }
    // Reads both photo boxes together so each check covers PersonA and PersonB.
    auto shown = [](const FrmInfoPrsn& editor) {
        return std::array<QByteArray, 2> { editor.ImgPersn(0)->Photo(), editor.ImgPersn(1)->Photo() };
    };

    auto editor = OpenEditor();
    // The grid's rows hold no photo; the record being edited reads its own.
    const QSqlTableModel* model = editor->Data1().Model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int position : { PairTable::PhotoA, PairTable::PhotoB })
            QVERIFY(model->QSqlQueryModel::data(model->index(row, PairTable::Column(position))).isNull());
    }
    // Row 2 is pair 2; the editor must show the whole report, not what the grid row holds.
    ClickRow(editor->DBGrid1(), 2);
    QCOMPARE(shown(*editor), photos[2]);
    QCOMPARE(editor->FieldText(5), longReport);
    ClickRow(editor->DBGrid1(), 1);
    QCOMPARE(shown(*editor), photos[1]);
    // Pair 1 has no report, so box 5 is emptied rather than keeping pair 2's text.
    QVERIFY(editor->FieldText(5).isEmpty());

    // A new photo for PersonB of pair 1, written when the editor moves on.
    const QByteArray chosen = PairFixture::JpegBytes(Qt::magenta);
    const QString file = PairFixture::WriteFile(m_folder->filePath(QStringLiteral("new.jpg")), chosen);
    SetOpenFileHandler([&](const QString&, const QString&) { return file; });
    editor->findChild<QPushButton*>(QStringLiteral("CmdAddImage2"))->click();
    photos[1][1] = chosen;
    // Moving to row 0 writes the pending photo. Coming back to row 1 must show it, and rows 0 and
    // 2 must not.
    ClickRow(editor->DBGrid1(), 0);
    QCOMPARE(shown(*editor), photos[0]);
    ClickRow(editor->DBGrid1(), 2);
    QCOMPARE(shown(*editor), photos[2]);
    ClickRow(editor->DBGrid1(), 1);
    QCOMPARE(shown(*editor), photos[1]);

    // Deleting pair 1 brings the first record back; pair 2 then takes its row.
    editor->findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
    QCOMPARE(editor->FieldText(0), QStringLiteral("أحمد"));
    QCOMPARE(shown(*editor), photos[0]);
    ClickRow(editor->DBGrid1(), 1);
    QCOMPARE(editor->FieldText(0), QStringLiteral("A2"));
    QCOMPARE(shown(*editor), photos[2]);
    Close(*editor);

    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    // Three rows remain: the sample, pair 2, and the editor's own new record, stored when the
    // first click left it.
    QCOMPARE(pairs.size(), 3);
    QCOMPARE(Field(pairs[1], PairTable::NameA), QStringLiteral("A2"));
    QCOMPARE(pairs[1][PairTable::PhotoA - 1].toByteArray(), photos[2][0]);
    QCOMPARE(pairs[1][PairTable::PhotoB - 1].toByteArray(), photos[2][1]);
    // The long report survives being read by the editor and written back.
    QCOMPARE(Field(pairs[1], PairTable::Report), longReport);
    // The editor's new record, filled and stored when it was left, has no photos.
    for (int k : { 0, 2 }) {
        QVERIFY(pairs[k][PairTable::PhotoA - 1].isNull());
        QVERIFY(pairs[k][PairTable::PhotoB - 1].isNull());
    }
    QVERIFY(m_messages.isEmpty());
}

// cmdAdd stores the filled record, then starts a blank one that shows as record 0 with every box
// empty.
void TestPairEditor::addStoresTheRecordAndStartsABlankOneThatIsNotFilled()
{
    auto editor = OpenEditor();
    editor->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 2);
    QCOMPARE(editor->NavigationCaption(), QStringLiteral("Enregistrement: 0"));
    for (int i = 0; i < FrmInfoPrsn::FieldBoxCount; ++i)
        QVERIFY2(editor->FieldText(i).isEmpty(), qPrintable(editor->FieldText(i)));
    // Left blank, the new record is not stored.
    Close(*editor);
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 2);
}

void TestPairEditor::deleteNeverRemovesTheLastRecord()
{
    // One pair is inserted. The first grid click then stores the editor's filled record as well,
    // which makes three rows.
    PairFixture::InsertPair(m_path, PairFixture::Pair(QStringLiteral("سعاد"), QStringLiteral("كريم"),
                                                      QStringLiteral("1990-05-01 10:15:00"), {}));
    auto editor = OpenEditor();
    auto* remove = editor->findChild<QPushButton*>(QStringLiteral("cmdDelete"));
    ClickRow(editor->DBGrid1(), 0);
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 3);

    // Deleting row 0 removes the sample, and the editor shows what is now row 0.
    remove->click();
    QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 2);
    QCOMPARE(Field(pairs[0], PairTable::NameA), QStringLiteral("سعاد"));
    // Back on the first record.
    QCOMPARE(editor->Data1().Position(), 0);
    QCOMPARE(editor->FieldText(0), QStringLiteral("سعاد"));

    // Three more deletes leave exactly one row, and no message is shown for the refused delete.
    remove->click();
    remove->click();
    remove->click();
    pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 1);
    QVERIFY(m_messages.isEmpty());
    Close(*editor);
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 1);
}

// A birth of 31 February must raise one message at open time, leave box 1 empty and store null for
// BirthA.
void TestPairEditor::aBirthThatIsNotACalendarDateIsReported()
{
    // The day check lets 31 February through.
    m_pair.persons[0].year = QStringLiteral("1980");
    m_pair.persons[0].month = QStringLiteral("2");
    m_pair.persons[0].day = QStringLiteral("31");
    m_pair.persons[0].name = QStringLiteral("ليلى");
    auto editor = OpenEditor();
    QCOMPARE(m_messages.size(), 1);
    // The message names the typed birth as year/month/day hour:minute.
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("1980/2/31 2:54")), qPrintable(m_messages[0].text));
    QVERIFY(editor->FieldText(1).isEmpty());
    // The rest of the fill still ran.
    QCOMPARE(editor->FieldText(0), QStringLiteral("ليلى"));
    QCOMPARE(editor->FieldText(7), Shown(2026, 12, 12, 2, 30));
    Close(*editor);
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 2);
    // PersonB's birth is still stored even though PersonA's was refused.
    QVERIFY(pairs[1][PairTable::BirthA - 1].isNull());
    QCOMPARE(Field(pairs[1], PairTable::BirthB), QStringLiteral("2026-12-12 02:30:00"));
}

void TestPairEditor::aTypedBirthIsKeptOrPutBack()
{
    auto editor = OpenEditor();
    auto* birth = qobject_cast<QLineEdit*>(editor->TxtFields(7));
    // setText does not emit editingFinished, so the test emits it to make the editor read the box.
    // The typed 1974/8/8 2:30 comes back in the display form.
    birth->setText(QStringLiteral("1974/8/8 2:30"));
    emit birth->editingFinished();
    QCOMPARE(birth->text(), Shown(1974, 8, 8, 2, 30));
    QVERIFY(m_messages.isEmpty());

    // Closed by the window's own close control, the record is stored as well.
    editor->reject();
    QCOMPARE(Field(PairFixture::StoredPairs(m_path)[1], PairTable::BirthB), QStringLiteral("1974-08-08 02:30:00"));
}

void TestPairEditor::placeValuesTheComputationCannotTakeAreRefused_data()
{
    // "box" is the editor's box index. "says" is a word the refusal message must contain, and is
    // empty for accepted values.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("says");
    // A longitude of 1e40 was stored, and opening the pair crashed the program.
    QTest::newRow("longitude 1e40") << 2 << "1e40" << true << "خط الطول";
    // Forty-one nines must be refused like 1e40.
    QTest::newRow("a 41-digit longitude") << 2 << QString(41, u'9') << true << "خط الطول";
    QTest::newRow("longitude -180") << 2 << "-180" << false << "";
    QTest::newRow("latitude 90.5") << 8 << "90.5" << true << "خط العرض";
    QTest::newRow("latitude in words") << 8 << "شمالاً" << true << "خط العرض";
    // Arabic-Indic digits with an Arabic decimal sign are accepted.
    QTest::newRow("latitude in Arabic-Indic digits") << 8 << "٣٢٫٥" << false << "";
    QTest::newRow("longitude with a group separator") << 2 << "1,000" << true << "خط الطول";
    // The zone rows take 15 as refused and -14 as accepted; the summer-time rows take 3 as refused
    // and 2 as accepted.
    QTest::newRow("zone 15") << 11 << "15" << true << "النطاق الزمني";
    QTest::newRow("zone -14") << 11 << "-14" << false << "";
    QTest::newRow("summer time 3") << 9 << "3" << true << "الصيفي";
    QTest::newRow("summer time 2") << 9 << "2" << false << "";
}

void TestPairEditor::placeValuesTheComputationCannotTakeAreRefused()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, says);
    auto editor = OpenEditor();
    // Every tested box is a QLineEdit.
    auto* line = qobject_cast<QLineEdit*>(editor->TxtFields(box));
    const QString filled = line->text();
    line->setText(typed);
    emit line->editingFinished();
    QCOMPARE(m_messages.size(), refused ? 1 : 0);
    if (refused) {
        QVERIFY2(m_messages[0].text.contains(says), qPrintable(m_messages[0].text));
        QCOMPARE(m_messages[0].title, QStringLiteral("تنبيه هام"));
        // A refused value gives the box back its filled text, selected, under the title checked
        // above.
        QCOMPARE(line->text(), filled);
        QCOMPARE(line->selectedText(), filled);
    }
    // Typed again and the window closed at once: refused there too, never
    // stored. The fill left as it was is not stored either.
    line->setText(typed);
    editor->reject();
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), refused ? 1 : 2);
    if (!refused)
        QCOMPARE(Field(pairs[1], FrmInfoPrsn::PositionOfBox(box)), typed);
}

void TestPairEditor::missingFileIsReportedAndCommandsDoNothing()
{
    // Removes the table file before the editor opens, so opening reports a data error.
    QFile::remove(m_path);
    auto editor = OpenEditor();
    QCOMPARE(m_messages.size(), 1);
    // The message must be an Arabic sentence, with the handler's French text kept in the detail.
    QVERIFY2(ArabicSentence(m_messages[0].text), qPrintable(m_messages[0].text));
    QVERIFY2(m_messages[0].detail.startsWith(QStringLiteral("Le gestionnaire d'erreurs des données a rencontré l'erreur:")),
             qPrintable(m_messages[0].detail));
    QCOMPARE(m_messages[0].title, DefaultMessageTitle());
    m_messages.clear();

    // Add and refresh show nothing on the missing table.
    for (const char* command : { "cmdAdd", "cmdRefresh" })
        editor->findChild<QPushButton*>(QLatin1String(command))->click();
    QVERIFY(m_messages.isEmpty());
    // Delete shows exactly one message, compared as the whole list of texts.
    editor->findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
    QCOMPARE(MessageTexts(), QStringList { QStringLiteral("لا توجد أية بيانات ") });
    Close(*editor);
    // Closing does not create the file again.
    QVERIFY(!QFile::exists(m_path));
}

void TestPairEditor::browsingRewritesNoStoredRecord()
{
    // Written by another program: a name and a place longer than the fields
    // take, and bytes where texts belong.
    const QString longName = QString(61, QChar(0x0645));
    const QString longPlace = QStringLiteral("مدينة بإسم طويل جداً في منطقة بعيدة - بلد بإسم طويل أيضاً");
    QVERIFY(longPlace.size() > 50);
    // The explicit length of 14 keeps the leading zero byte and everything after it, which a
    // C-string constructor would cut at the first byte.
    const QByteArray bytes("\x00\x01\xFFnot a text", 14);
    QVariantList values = PairFixture::Pair(longName, QString(), QStringLiteral("1990-05-01 10:15:00"), {});
    values[PairTable::Place - 1] = longPlace;
    values[PairTable::NameB - 1] = bytes;
    values[PairTable::NotesA - 1] = bytes;
    PairFixture::InsertPair(m_path, values);
    const QList<QVariantList> before = PairFixture::StoredPairs(m_path);

    auto editor = OpenEditor();
    // Row 1 is the inserted pair, and its long name and long place are shown whole.
    ClickRow(editor->DBGrid1(), 1);
    // Shown whole, not cut by the box.
    QCOMPARE(editor->FieldText(0), longName);
    QCOMPARE(editor->FieldText(3), longPlace);
    // Moving away and back twice gives the editor two chances to rewrite the row.
    ClickRow(editor->DBGrid1(), 0);
    ClickRow(editor->DBGrid1(), 1);
    Close(*editor);

    const QList<QVariantList> after = PairFixture::StoredPairs(m_path);
    QCOMPARE(after.size(), 3);
    // Both the type and the value of each field are compared, so bytes written back as text would
    // fail even if equal as strings.
    for (int k = 0; k < PairTable::FieldCount; ++k) {
        QCOMPARE(after[1][k].metaType(), before[1][k].metaType());
        QCOMPARE(after[1][k], before[1][k]);
    }
    // The sample row is compared whole.
    QCOMPARE(after[0], before[0]);
    // Destroys the first editor before the second one opens.
    editor.reset();

    // A new record's name box takes no more than the field: typing stops there.
    auto again = OpenEditor();
    auto* name = qobject_cast<QLineEdit*>(again->TxtFields(0));
    name->clear();
    // Sixty key presses into an emptied name box stop at ShortTextLength characters.
    QTest::keyClicks(name, QString(60, QChar(u'x')));
    QCOMPARE(name->text().size(), PairTable::ShortTextLength);
}

void TestPairEditor::aLongAtlasPlaceIsStoredWhole()
{
    // The longest "place - region - country" text of the atlas.
    const QString place = QStringLiteral("Poselok Turisticheskogo pansionata \"Klyazminskoe vodohranilische\" - "
                                         "موسكو أوبلاست - روسيا");
    // The label goes into the start-up pair, so the editor's fill carries it.
    m_pair.place.label = place;
    auto editor = OpenEditor();
    QCOMPARE(editor->FieldText(3), place);
    // cmdAdd stores the filled record with the whole place. The blank record that follows is not
    // stored on close.
    editor->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
    Close(*editor);
    QCOMPARE(Field(PairFixture::StoredPairs(m_path)[1], PairTable::Place), place);
}

void TestPairEditor::deleteAsksFirstNamingThePair_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    // The choice handler returns -1 for Escape and 0 to confirm. "left" is the row count after the
    // answer.
    QTest::newRow("Escape keeps it") << -1 << 3;
    QTest::newRow("confirmed") << 0 << 2;
}

void TestPairEditor::deleteAsksFirstNamingThePair()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    QVariantList values = PairFixture::Pair(QStringLiteral("سعاد"), QStringLiteral("كريم"),
                                            QStringLiteral("1990-05-01 10:15:00"), {});
    values[PairTable::NotesA - 1] = QStringLiteral("ملاحظات");
    values[PairTable::PhotoA - 1] = PairFixture::JpegBytes(Qt::darkRed);
    // The pair gets a note and a photo so the kept case can check that the photo is untouched.
    PairFixture::InsertPair(m_path, values);
    auto editor = OpenEditor();
    // Row 1 is the inserted pair. The click also stores the editor's new record, which makes three
    // rows.
    ClickRow(editor->DBGrid1(), 1);
    QStringList asked;
    // Stands in for the question box, records its text and returns the chosen answer.
    SetChoiceHandler([&](const ShownMessage& message, const QStringList&) {
        asked << message.text;
        return answer;
    });
    editor->findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
    QCOMPARE(asked.size(), 1);
    // The question names both persons of the pair.
    QVERIFY2(asked[0].contains(QStringLiteral("سعاد")) && asked[0].contains(QStringLiteral("كريم")), qPrintable(asked[0]));
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), left);
    if (answer < 0) {
        QCOMPARE(editor->FieldText(0), QStringLiteral("سعاد"));
        // After Escape the record's photo bytes are still those inserted.
        QCOMPARE(PairFixture::StoredPairs(m_path)[1][PairTable::PhotoA - 1].toByteArray(),
                 values[PairTable::PhotoA - 1].toByteArray());
    }
    QVERIFY(m_messages.isEmpty());
}

void TestPairEditor::anUnreadableBirthKeepsTheWindowOpenOnItsBox_data()
{
    // The number is the answer returned by the choice handler for each row.
    QTest::addColumn<int>("answer"); // to the question when closing: 0 retype, 1 drop, -1 Escape
    QTest::newRow("retype") << 0;
    QTest::newRow("Escape") << -1;
    QTest::newRow("drop the change") << 1;
}

void TestPairEditor::anUnreadableBirthKeepsTheWindowOpenOnItsBox()
{
    QFETCH(int, answer);
    auto editor = OpenEditor();
    auto* birth = qobject_cast<QLineEdit*>(editor->TxtFields(7));
    const QString filled = birth->text();
    birth->setText(QStringLiteral("الأحد صباحاً"));
    // An unreadable birth raises one message and stays in the box to be corrected.
    emit birth->editingFinished();
    // Told, and what was typed stays to be corrected.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(birth->text(), QStringLiteral("الأحد صباحاً"));

    int asked = 0;
    SetChoiceHandler([&](const ShownMessage&, const QStringList&) {
        ++asked;
        return answer;
    });
    // Closing asks once. Answers 0 and -1 keep the window open with focus back on the birth box;
    // QTRY_COMPARE waits for the focus to arrive.
    Close(*editor);
    QCOMPARE(asked, 1);
    if (answer != 1) {
        QVERIFY(editor->isVisible());
        QCOMPARE(birth->text(), QStringLiteral("الأحد صباحاً"));
        QTRY_COMPARE(QApplication::focusWidget(), birth);
        // Browsing away is refused the same way.
        ClickRow(editor->DBGrid1(), 0);
        QCOMPARE(asked, 2);
        QCOMPARE(birth->text(), QStringLiteral("الأحد صباحاً"));
        QCOMPARE(PairFixture::StoredPairs(m_path).size(), 1);
        // Corrected, it reads, and the window closes with it.
        birth->setText(QStringLiteral("1974/8/8 2:30"));
        Close(*editor);
        QVERIFY(!editor->isVisible());
        QCOMPARE(Field(PairFixture::StoredPairs(m_path)[1], PairTable::BirthB), QStringLiteral("1974-08-08 02:30:00"));
    } else {
        QVERIFY(!editor->isVisible());
        // Dropping the change puts the filled birth back and stores the record with it.
        QCOMPARE(birth->text(), filled);
        QCOMPARE(Field(PairFixture::StoredPairs(m_path)[1], PairTable::BirthB), QStringLiteral("2026-12-12 02:30:00"));
    }
}

void TestPairEditor::aPairDeletedByAnotherCopyIsOfferedAsANewRecord_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    // "left" is the row count after closing: 0 or -1 store the record as a new row, and 1 drops
    // it.
    QTest::newRow("stored as new") << 0 << 3;
    QTest::newRow("Escape stores it too") << -1 << 3;
    QTest::newRow("dropped") << 1 << 2;
}

void TestPairEditor::aPairDeletedByAnotherCopyIsOfferedAsANewRecord()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    PairFixture::InsertPair(m_path, PairFixture::Pair(QStringLiteral("سعاد"), QStringLiteral("كريم"),
                                                      QStringLiteral("1990-05-01 10:15:00"), {}));
    auto editor = OpenEditor();
    ClickRow(editor->DBGrid1(), 1);
    qobject_cast<QLineEdit*>(editor->TxtFields(0))->setText(QStringLiteral("سعاد علي"));
    {
        // A second connection deletes the pair by its name column, as another running copy could.
        // The block ends before removeDatabase so no handle stays open.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other copy"));
        other.setDatabaseName(m_path);
        QVERIFY(other.open());
        QSqlQuery remove(other);
        QVERIFY(remove.exec(QStringLiteral("DELETE FROM \"InfoPersn\" WHERE \"إسم الطالب\" = 'سعاد'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other copy"));

    QStringList asked;
    SetChoiceHandler([&](const ShownMessage& message, const QStringList&) {
        asked << message.text;
        return answer;
    });
    // Closing finds the edited record gone and asks once. The question names the name as typed,
    // not as stored.
    Close(*editor);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QStringLiteral("سعاد علي")), qPrintable(asked[0]));
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), left);
    if (left == 3) {
        // Row 2 comes after the sample and the editor's own record, stored by the grid click. It
        // keeps the typed name and the pair's other values.
        QCOMPARE(Field(pairs[2], PairTable::NameA), QStringLiteral("سعاد علي"));
        QCOMPARE(Field(pairs[2], PairTable::NameB), QStringLiteral("كريم"));
        QCOMPARE(Field(pairs[2], PairTable::BirthA), QStringLiteral("1990-05-01 10:15:00"));
    }
    QVERIFY(m_messages.isEmpty());
}

void TestPairEditor::aReadOnlyTableIsToldAtOnceAndThePairIsKept()
{
    // A file without write permission is opened read-only, for root as well.
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    m_pair.persons[0].name = QStringLiteral("ليلى");
    auto editor = OpenEditor();
    QCOMPARE(m_messages.size(), 1);
    // The editor says at once that the table is read-only.
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("للقراءة فقط")), qPrintable(m_messages[0].text));
    m_messages.clear();
    qobject_cast<QLineEdit*>(editor->TxtFields(6))->setText(QStringLiteral("سمير"));

    // Closing: back to the window (Escape, then the choice), then a copy in a folder the user picks.
    QList<int> answers { -1, 1, 0 };
    QStringList asked;
    SetChoiceHandler([&](const ShownMessage& message, const QStringList&) {
        asked << message.text;
        // What SQLite said is behind the details, not in the question.
        [&] {
            QVERIFY2(ArabicSentence(message.text), qPrintable(message.text));
            QVERIFY2(message.detail.contains(QStringLiteral("readonly")), qPrintable(message.detail));
        }();
        return answers.takeFirst();
    });
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("DataPersn.db"));
    SetSaveFileHandler([&](const QString&, const QString&, const QString&) { return copy; });
    // Each of the first two closes asks once and leaves the window open with the pair still shown.
    for (int tries = 1; tries <= 2; ++tries) {
        Close(*editor);
        QCOMPARE(asked.size(), tries);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->FieldText(0), QStringLiteral("ليلى"));
    }
    Close(*editor);
    QCOMPARE(asked.size(), 3);
    QVERIFY(!editor->isVisible());
    QCOMPARE(m_messages.size(), 1);

    // The copy holds the sample pair and the edited pair, with PersonB's name typed before
    // closing.
    const QList<QVariantList> saved = PairFixture::StoredPairs(copy);
    QCOMPARE(saved.size(), 2);
    QCOMPARE(Field(saved[1], PairTable::NameA), QStringLiteral("ليلى"));
    QCOMPARE(Field(saved[1], PairTable::NameB), QStringLiteral("سمير"));
    QCOMPARE(Field(saved[1], PairTable::BirthA), QStringLiteral("1980-07-26 02:54:00"));
    editor.reset();
    // Write permission is given back so the file can be read and removed. It still holds only the
    // sample.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 1);
}

void TestPairEditor::coordinatesShowSixDecimalsAndKeepTheirStoredText_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // "stored" is the text expected in the table and "shown" the six-decimal text in box 2 and in
    // the grid. -2.3522219999 rounds to -2.352222, while -5.63 stays without trailing zeros.
    QTest::newRow("a third of a degree") << 48.88888888888889 << "48.8888888888889" << "48.888889";
    QTest::newRow("west, rounded up") << -2.3522219999 << "-2.3522219999" << "-2.352222";
    QTest::newRow("already short") << -5.63 << "-5.63" << "-5.63";
}

void TestPairEditor::coordinatesShowSixDecimalsAndKeepTheirStoredText()
{
    QFETCH(double, longitude);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    m_pair.place.longitude = longitude;
    auto editor = OpenEditor();
    QCOMPARE(editor->FieldText(2), shown);
    // The grid's cell text for the stored value matches the editor's box.
    QCOMPARE(PairCellText(PairTable::Longitude, stored), shown);
    Close(*editor);
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    // The newest row keeps the stored text, not the six-decimal display.
    QCOMPARE(pairs.last()[PairTable::Longitude - 1].toString(), stored);
}

void TestPairEditor::coordinatesTypedOverAPlaceDropItsTimeZone_data()
{
    // "zoneIdA" and "zoneIdB" are the ids expected in the last stored row, and empty means none.
    QTest::addColumn<QString>("longitude"); // typed into PersonA's longitude box; empty for none
    QTest::addColumn<bool>("ownPlaceB");
    QTest::addColumn<QString>("zoneIdA");
    QTest::addColumn<QString>("zoneIdB");
    const QString paris = QStringLiteral("Europe/Paris");
    const QString sydney = QStringLiteral("Australia/Sydney");
    QTest::newRow("untouched") << QString() << false << paris << paris;
    // 2.352200 is the same longitude as 2.3522, so both ids are kept.
    QTest::newRow("the same degrees written otherwise") << "2.352200" << false << paris << paris;
    // A different longitude drops PersonA's zone id. PersonB loses it too when it shares PersonA's
    // place, and keeps its own when it has one.
    QTest::newRow("another longitude, one place for both") << "3" << false << QString() << QString();
    QTest::newRow("another longitude, PersonB apart") << "3" << true << QString() << sydney;
}

void TestPairEditor::coordinatesTypedOverAPlaceDropItsTimeZone()
{
    QFETCH(QString, longitude);
    QFETCH(bool, ownPlaceB);
    QFETCH(QString, zoneIdA);
    QFETCH(QString, zoneIdB);
    m_pair.place.label = QStringLiteral("باريس - فرنسا");
    m_pair.place.longitude = 2.3522;
    m_pair.place.latitude = 48.8566;
    m_pair.place.zoneId = QStringLiteral("Europe/Paris");
    if (ownPlaceB) {
        BirthPlace sydney;
        sydney.label = QStringLiteral("سيدني - أستراليا");
        sydney.longitude = 151.2073;
        sydney.latitude = -33.8678;
        sydney.zoneId = QStringLiteral("Australia/Sydney");
        m_pair.placeB = sydney;
    }
    auto editor = OpenEditor();
    // The box shows 2.3522 before anything is typed.
    QCOMPARE(editor->FieldText(2), QStringLiteral("2.3522"));
    if (!longitude.isEmpty())
        editor->SetFieldText(2, longitude);
    Close(*editor);
    QVERIFY(m_messages.isEmpty());
    // Reads the zone ids of the last stored row.
    QCOMPARE(LastStoredZoneIds(m_path), (QStringList { zoneIdA, zoneIdB }));
}

void TestPairEditor::shortcutsOpenEachWindowAndEscapeClosesIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("storedNotice");

    // Each row holds the key, its modifiers and the class name of the modal window the key must
    // open.
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << "FrmDate" << false;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier) << "FrmOpenData" << false;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << "FrmInfoPrsn" << false;
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "FrmApropos" << false;
}

void TestPairEditor::shortcutsOpenEachWindowAndEscapeClosesIt()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, window);
    QFETCH(bool, storedNotice);
    ShowActive(*m_main);
    QString opened;
    bool closed = false;
    // Queued before the key press and run once the modal window's event loop is running. It
    // records the window's class, presses Escape and checks that it closed, and closes it itself
    // if not, so the test cannot hang.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        opened = QString::fromLatin1(modal->metaObject()->className());
        QWidget* focus = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(focus, Qt::Key_Escape);
        closed = !modal->isVisible();
        if (!closed)
            modal->close();
    });
    // The key goes to the main window, which was made active first.
    QTest::keyClick(m_main.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(opened, window);
    QVERIFY(closed);
    QVERIFY(!QApplication::activeModalWidget());
    const QLabel* notice = m_main->StoredNotice();
    // For every row the main window's stored notice must be absent or hidden.
    QCOMPARE(notice != nullptr && notice->isVisible(), storedNotice);
    // Escape stores nothing that was not typed: the pair editor leaves the table as it was.
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 1);
}

void TestPairEditor::savingAStoredPairAgainOpensItsRecord_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("closed with its button") << "button";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("title bar's close control") << "control";
}

void TestPairEditor::savingAStoredPairAgainOpensItsRecord()
{
    QFETCH(QString, way);
    ShowActive(*m_main);
    // Stored once, with the close button; the main window says so.
    WhenShown<FrmInfoPrsn>([this](FrmInfoPrsn& editor) {
        QVERIFY(!editor.OpenedOnStoredPair());
        QVERIFY(!editor.findChild<QLabel*>(QStringLiteral("lblStored"))->isVisible());
        Close(editor);
    });
    QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_main->StoredNotice() && m_main->StoredNotice()->isVisible());
    const QList<QVariantList> stored = PairFixture::StoredPairs(m_path);
    QCOMPARE(stored.size(), 2);
    // The notice's timer is stopped and the notice hidden, so the final check shows whether a
    // later save brought it back.
    m_main->StoredNotice()->findChild<QTimer*>()->stop();
    const_cast<QLabel*>(m_main->StoredNotice())->hide();

    // Three times more: the editor opens on that record, and the table stays as it was.
    for (int time = 0; time < 3; ++time) {
        // The key reaches the main window once it is active again.
        ShowActive(*m_main);
        // Each later Ctrl+S opens the stored record, record 2, with its label shown and the copy
        // command enabled.
        WhenShown<FrmInfoPrsn>([&](FrmInfoPrsn& editor) {
            QVERIFY(editor.OpenedOnStoredPair());
            QCOMPARE(editor.NavigationCaption(), QStringLiteral("Enregistrement: 2"));
            QCOMPARE(editor.FieldText(1), Shown(1980, 7, 26, 2, 54));
            QVERIFY(editor.findChild<QLabel*>(QStringLiteral("lblStored"))->isVisible());
            QVERIFY(editor.findChild<QPushButton*>(QStringLiteral("cmdSaveCopy"))->isEnabled());
            CloseBy(editor, way);
        });
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!QApplication::activeModalWidget());
        // Whichever way the editor closes, the whole table stays equal to what was first stored.
        QCOMPARE(PairFixture::StoredPairs(m_path), stored);
    }
    QVERIFY(!m_main->StoredNotice()->isVisible());
    QVERIFY(m_messages.isEmpty());
}

void TestPairEditor::escapeStoresOnlyWhatTheUserChanged_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("stored");
    // "stored" is the row count after closing: Escape and the close control on the untouched fill
    // store nothing, while the button or a typed note do.
    QTest::newRow("Escape, the fill as it was") << "Escape" << false << 1;
    QTest::newRow("close control, the fill as it was") << "control" << false << 1;
    QTest::newRow("close button, the fill as it was") << "button" << false << 2;
    QTest::newRow("Escape after typing a note") << "Escape" << true << 2;
}

void TestPairEditor::escapeStoresOnlyWhatTheUserChanged()
{
    QFETCH(QString, way);
    QFETCH(bool, changed);
    QFETCH(int, stored);
    auto editor = OpenEditor();
    QVERIFY(!editor->OpenedOnStoredPair());
    if (changed)
        editor->SetFieldText(10, QStringLiteral("ملاحظة عن المطلوب"));
    CloseBy(*editor, way);
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), stored);
    if (changed)
        QCOMPARE(Field(pairs[1], PairTable::NotesB), QStringLiteral("ملاحظة عن المطلوب"));
}

void TestPairEditor::changesGoToTheStoredRecordAndACopyOnlyWhenAsked()
{
    m_pair.persons[0].name = QStringLiteral("ليلى");
    // The temporary editor is destroyed at the end of this statement, after the button has stored
    // the pair.
    Close(*OpenEditor());
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 2);

    // A note typed into the stored record goes into it, Escape or not.
    {
        auto editor = OpenEditor();
        QVERIFY(editor->OpenedOnStoredPair());
        editor->SetFieldText(4, QStringLiteral("ملاحظة أولى"));
        // reject with a typed note still writes it into the stored record.
        editor->reject();
    }
    QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 2);
    QCOMPARE(Field(pairs[1], PairTable::NotesA), QStringLiteral("ملاحظة أولى"));

    // A second copy when asked for, with the change made before asking; the
    // record it came from stays as stored.
    const QByteArray photo = PairFixture::JpegBytes(Qt::darkGreen);
    // A second pair is inserted, yet the editor still opens on record 2, the match for the pair.
    PairFixture::InsertPair(m_path, PairFixture::Pair(QStringLiteral("سعاد"), QStringLiteral("كريم"), {}, {}));
    {
        auto editor = OpenEditor();
        QCOMPARE(editor->NavigationCaption(), QStringLiteral("Enregistrement: 2"));
        editor->ImgPersn(1)->SetPhoto(photo);
        editor->SetFieldText(4, QStringLiteral("ملاحظة النسخة"));
        auto* copy = editor->findChild<QPushButton*>(QStringLiteral("cmdSaveCopy"));
        // The copy goes to the end as row 4 with the photo and note set before the click, and
        // becomes the current record.
        copy->click();
        QCOMPARE(PairFixture::StoredPairs(m_path).size(), 4);
        // The copy is current and stored: no second copy of it.
        QCOMPARE(editor->NavigationCaption(), QStringLiteral("Enregistrement: 4"));
        QCOMPARE(editor->FieldText(4), QStringLiteral("ملاحظة النسخة"));
        QVERIFY(copy->isEnabled());
        CloseBy(*editor, QStringLiteral("Escape"));
    }
    pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 4);
    QCOMPARE(Field(pairs[1], PairTable::NotesA), QStringLiteral("ملاحظة أولى"));
    QVERIFY(pairs[1][PairTable::PhotoB - 1].isNull());
    QCOMPARE(Field(pairs[3], PairTable::NotesA), QStringLiteral("ملاحظة النسخة"));
    QCOMPARE(pairs[3][PairTable::PhotoB - 1].toByteArray(), photo);
    // The copy repeats the original's names, births, place and time values.
    for (int position : { PairTable::NameA, PairTable::NameB, PairTable::BirthA, PairTable::BirthB, PairTable::Place,
                          PairTable::Longitude, PairTable::Latitude, PairTable::Zone, PairTable::SummerTime })
        QCOMPARE(pairs[3][position - 1], pairs[1][position - 1]);

    // The next opening finds the newest copy; a blank new record has nothing to copy.
    auto editor = OpenEditor();
    QCOMPARE(editor->NavigationCaption(), QStringLiteral("Enregistrement: 4"));
    // After cmdAdd the blank record has nothing to copy, so the command is disabled, and closing
    // stores nothing.
    editor->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
    QVERIFY(!editor->findChild<QPushButton*>(QStringLiteral("cmdSaveCopy"))->isEnabled());
    Close(*editor);
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 4);
    QVERIFY(m_messages.isEmpty());
}

void TestPairEditor::aStoredPairTakesTheReportItLacks()
{
    // Stored before any calculation: no report.
    {
        // Built with a null charts pointer, as before any calculation, so the stored row has no
        // report.
        FrmInfoPrsn editor(m_main.get(), m_path, MakeNewPairRecord(m_pair, nullptr));
        editor.show();
        Close(editor);
    }
    QVERIFY(PairFixture::StoredPairs(m_path)[1][PairTable::Report - 1].isNull());
    // The same pair calculated: the editor opens on its record with the report,
    // which the close button stores and Escape does not.
    QVERIFY(m_main->Calculate(m_pair));
    // Escape first leaves the report null, which reads as empty; then the button stores it.
    for (const QString way : { "Escape", "button" }) {
        auto editor = OpenEditor();
        QVERIFY(editor->OpenedOnStoredPair());
        QCOMPARE(editor->FieldText(5), m_main->ReportText());
        CloseBy(*editor, way);
        const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
        QCOMPARE(pairs.size(), 2);
        QCOMPARE(Field(pairs[1], PairTable::Report), way == QStringLiteral("button") ? m_main->ReportText() : QString());
    }
}

void TestPairEditor::personBsOwnPlaceIsShown()
{
    // PersonB's own place, with a longitude the box's tooltip must show.
    BirthPlace sydney;
    sydney.label = QStringLiteral("سيدني - أستراليا");
    sydney.longitude = 151.2093;
    sydney.latitude = -33.8688;
    sydney.zone = -10;
    m_pair.placeB = sydney;
    auto editor = OpenEditor();
    QLineEdit* placeB = editor->TxtPlaceB();
    QVERIFY(placeB->isReadOnly());
    QCOMPARE(placeB->text(), sydney.label);
    QVERIFY2(placeB->toolTip().contains(QStringLiteral("151.2093")), qPrintable(placeB->toolTip()));
    // The sample pair shares PersonA's place: the box says so.
    ClickRow(editor->DBGrid1(), 0);
    QVERIFY(placeB->text().isEmpty());
    QCOMPARE(placeB->placeholderText(), QStringLiteral("مثل مكان الطالب"));
    ClickRow(editor->DBGrid1(), 1);
    QCOMPARE(placeB->text(), sydney.label);
    Close(*editor);
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    // Browsing and closing add only the editor's own record.
    QCOMPARE(pairs.size(), 2);
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestPairEditor)
#include "TestPairEditor.moc"
