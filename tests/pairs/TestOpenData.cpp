// The open form: the grid of stored pairs and applying one to the birth-data form.
#include "PairFixture.h"
#include "PairWindowTest.h"

#include "calendar/BirthDate.h"
#include "core/PairCharts.h"
#include "app/FrmMain.h"
#include "widgets/GlyphLabel.h"
#include "widgets/MessageBoxes.h"
#include "forms/FrmDate.h"
#include "forms/FrmInfoPrsn.h"
#include "forms/FrmOpenData.h"
#include "pairs/PairRecord.h"
#include "pairs/PairTable.h"
#include "pairs/PairTableModel.h"
#include "forms/PairGrid.h"
#include "forms/PhotoBox.h"
#include "pairs/RecentPairs.h"
#include "synastry/TextCatalogue.h"
#include "support/ArabicText.h"
#include "support/WindowTesting.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>

namespace {

// The centre of the row's NameA cell: the point every click on a row uses. The grid's column
// numbers are used as PairTable field positions throughout these tests.
QPoint CellCentre(QTableView* grid, int row)
{
    return grid->visualRect(grid->model()->index(row, PairTable::NameA)).center();
}

// The text grid column k shows in `row`.
QString Shown(QTableView* grid, int row, int k) { return grid->model()->index(row, k).data().toString(); }

void ClickRow(QTableView* grid, int row)
{
    // The click goes to the viewport, the widget that receives a table view's mouse events.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row));
}

// The day, month, year, hour and minute boxes of one person.
QStringList Boxes(const FrmDate& date, int person)
{
    // Person 0 is PersonA and person 1 is PersonB. The order day, month, year, hour, minute
    // matches the boxesA and boxesB rows of the apply test.
    return { date.TxtJour(person)->text(), date.TxtMois(person)->text(), date.TxtAnne(person)->text(),
             date.TxtHour(person)->text(), date.TxtMin(person)->text() };
}

} // namespace

// Each test starts from the seeded table, whose one pair (PersonA "أحمد") is row 0, so pairs
// inserted by a test begin at row 1.
class TestOpenData : public PairWindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridShowsEveryPairWithItsFieldsAtTheirPositions();
    void applyFillsTheDateFormAndThePlace_data();
    void applyFillsTheDateFormAndThePlace();
    void photosOfAnAppliedPairGoToItsNextSave();
    void onlyTheChosenPairsPhotosAreRead();
    void longTextsShowTheirStartAndApplyWhole();
    void missingFileShowsAnEmptyGrid();
    void olderTableKeepsEachPersonsPlaceOnceSaved();
    void aPlaceThatCannotBeComputedIsNotApplied();
    void theFindBoxListsThePairsOfEitherName_data();
    void theFindBoxListsThePairsOfEitherName();
    void aClickOnAHeaderOrdersThePairs();
    void theOpenButtonOffersThePairsOpenedLast();

};

void TestOpenData::initTestCase()
{
    StartTestCase();
}

// A new temporary table and main window before each test function and each data row.
void TestOpenData::init()
{
    StartWindows();
}

void TestOpenData::cleanup()
{
    StopWindows();
}

// Two pairs are added after the seeded one, so the grid has three rows: the seeded pair, one with
// an empty NameA, and one with both births empty.
void TestOpenData::gridShowsEveryPairWithItsFieldsAtTheirPositions()
{
    PairFixture::InsertPair(m_path, PairFixture::Pair(QString(), QStringLiteral("كريم"),
                                                      QStringLiteral("1990-05-01 10:15:00"), {}, QStringLiteral("31")));
    PairFixture::InsertPair(m_path, PairFixture::Pair(QStringLiteral("سعاد"), QStringLiteral("Omar"), {}, {}));
    const QList<QVariantList> before = PairFixture::StoredPairs(m_path);

    // The apply callback fails the test if the form ever applies a pair.
    FrmOpenData form(m_main.get(), m_path, [](const PairValues&) { QFAIL("nothing is to be applied"); });
    form.show();
    QTableView* grid = form.MSFlexGrid();
    QCOMPARE(form.windowTitle(), QStringLiteral("   فتح البيانات المحفوظة"));
    QCOMPARE(grid->model()->rowCount(), 3);
    // Headed in plain words, not with the fields' names in the file.
    for (int k = 1; k <= 14; ++k)
        QCOMPARE(grid->model()->headerData(k, Qt::Horizontal).toString(), PairColumnHeader(k));
    QCOMPARE(grid->model()->headerData(PairTable::NameA, Qt::Horizontal).toString(), QStringLiteral("اسم الطالب"));
    QCOMPARE(grid->model()->headerData(PairTable::Longitude, Qt::Horizontal).toString(), QStringLiteral("خط الطول"));
    // PlaceBColumn is a column of the grid model beyond the fourteen field positions, and it is
    // headed in words as well.
    QCOMPARE(grid->model()->headerData(OpenDataGridModel::PlaceBColumn, Qt::Horizontal).toString(),
             QStringLiteral("مكان ميلاد المطلوب"));
    QCOMPARE(Shown(grid, 0, PairTable::NameA), QStringLiteral("أحمد"));
    QCOMPARE(Shown(grid, 0, PairTable::Place), QStringLiteral("خنيفرة - المغرب"));
    QCOMPARE(Shown(grid, 0, PairTable::Longitude), QStringLiteral("-5.63"));
    QCOMPARE(Shown(grid, 1, PairTable::NameB), QStringLiteral("كريم"));
    QCOMPARE(Shown(grid, 1, PairTable::Longitude), QStringLiteral("31"));
    // The stored "1990-05-01 10:15:00" is shown through BirthDisplayText, not as the raw text.
    QCOMPARE(Shown(grid, 1, PairTable::BirthA), PairTable::BirthDisplayText({ QDate(1990, 5, 1), QTime(10, 15) }));
    QVERIFY(Shown(grid, 2, PairTable::BirthA).isEmpty());

    // The first pair is selected; the name under the grid waits for a click.
    QCOMPARE(form.SelectedRow(), 0);
    // The label under the grid stays "..." until a row is clicked, even though row 0 is already
    // selected.
    QCOMPARE(form.LabTitle()->text(), QStringLiteral("..."));
    ClickRow(grid, 1);
    // Row 1 has an empty NameA, so the label shows its placeholder instead of an empty name.
    QCOMPARE(form.LabTitle()->text(), QStringLiteral("غير متوفّر"));
    ClickRow(grid, 2);
    QCOMPARE(form.LabTitle()->text(), QStringLiteral("سعاد"));
    QCOMPARE(form.SelectedRow(), 2);

    form.close();
    QVERIFY(m_messages.isEmpty());
    // Opening, browsing and closing leave the stored records exactly as they were.
    QCOMPARE(PairFixture::StoredPairs(m_path), before);
}

void TestOpenData::applyFillsTheDateFormAndThePlace_data()
{
    // Each row stores one pair, applies it from the open form, and records what the birth-data
    // form then shows before it is closed without confirming.
    QTest::addColumn<QVariantList>("pair");
    QTest::addColumn<bool>("byDoubleClick");
    QTest::addColumn<QStringList>("boxesA");
    QTest::addColumn<QStringList>("boxesB");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<int>("summer");
    QTest::addColumn<float>("zone");
    // The two expected captions are compared as given.
    QTest::addColumn<QStringList>("labels"); // LabLon, LabLat, LabNS, LabWE
    // The number of messages shown during the apply.
    QTest::addColumn<int>("messages");

    const QString east = QStringLiteral("شرق"), west = QStringLiteral("غرب");
    const QString north = QStringLiteral("شمال"), south = QStringLiteral("جنوب");
    // PersonA's boxes as the birth-data form starts.
    const QStringList initialA { "26", "07", "1980", "02", "54" };

    // Leading zeros are dropped: month "07" shows as "7" and hour "02" as "2". Summer time "1"
    // applies as 1.
    QTest::newRow("no leading zeros")
        << PairFixture::Pair("ليلى", "Omar", "1980-07-26 02:54:00", "1974-08-08 02:30:00", "-5.63", "32.93", "1", "0")
        << false << QStringList { "26", "7", "1980", "2", "54" } << QStringList { "8", "8", "1974", "2", "30" }
        << -5.63 << 32.93 << 1 << 0.0f << QStringList { "q37p5", "q55p32", west, north } << 0;
    // Summer time "1.5" applies as 2 and zone "-2" as -2. Applying by double-click is expected to
    // act like the OK button.
    QTest::newRow("midnight, by double click")
        << PairFixture::Pair("ليلى", "Omar", "2000-01-05 00:00:00", "1999-12-31 23:59:00", "31", "-33.5", "1.5", "-2")
        << true << QStringList { "5", "1", "2000", "0", "0" } << QStringList { "31", "12", "1999", "23", "59" }
        << 31.0 << -33.5 << 2 << -2.0f << QStringList { "q0p31", "q30p33", east, south } << 0;
    // Both "1.5" and "2.5" become 2, which fits rounding halves to the even neighbour. The zone
    // keeps its fraction as a float.
    QTest::newRow("summer time 2.5 goes to the even neighbour")
        << PairFixture::Pair("ليلى", "Omar", "1980-07-26 02:54:00", "1974-08-08 02:30:00", "-5.63", "32.93", "2.5",
                             "0.3753333")
        << false << QStringList { "26", "7", "1980", "2", "54" } << QStringList { "8", "8", "1974", "2", "30" }
        << -5.63 << 32.93 << 2 << 0.3753333f << QStringList { "q37p5", "q55p32", west, north } << 0;
    // PersonA has no birth, so PersonA's boxes keep the form's start-up values from initialA while
    // PersonB's are filled.
    QTest::newRow("an empty birth leaves the boxes")
        << PairFixture::Pair("ليلى", "Omar", "", "1974-08-08 02:30:00") << false << initialA
        << QStringList { "8", "8", "1974", "2", "30" } << -5.63 << 32.93 << 0 << 0.0f
        << QStringList { "q37p5", "q55p32", west, north } << 0;
    // Each box checks its text as if typed: a year beyond the check is put back.
    QTest::newRow("a year the check refuses")
        << PairFixture::Pair("ليلى", "Omar", "3500-03-04 05:06:00", "1974-08-08 02:30:00") << false
        << QStringList { "4", "3", "1980", "5", "6" } << QStringList { "8", "8", "1974", "2", "30" } << -5.63
        << 32.93 << 0 << 0.0f << QStringList { "q37p5", "q55p32", west, north } << 1;
}

void TestOpenData::applyFillsTheDateFormAndThePlace()
{
    QFETCH(QVariantList, pair);
    QFETCH(bool, byDoubleClick);
    QFETCH(QStringList, boxesA);
    QFETCH(QStringList, boxesB);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(int, summer);
    QFETCH(float, zone);
    QFETCH(QStringList, labels);
    QFETCH(int, messages);
    PairFixture::InsertPair(m_path, pair);
    const QList<QVariantList> before = PairFixture::StoredPairs(m_path);

    // Sentinels such as -1 and -99 make every compare fail if the birth-data form never appeared.
    QStringList shownA, shownB, names, shownLabels;
    QString place;
    double shownLongitude = 0, shownLatitude = 0;
    int shownSummer = -1;
    float shownZone = -99;
    // Both callbacks are set before the clicks that open their forms. Results are copied into
    // locals and checked only after the Open click at the end returns.
    WhenShown<FrmOpenData>([&](FrmOpenData& form) {
        // Row 1 is the pair inserted above; row 0 is the seeded one.
        ClickRow(form.MSFlexGrid(), 1);
        WhenShown<FrmDate>([&](FrmDate& date) {
            shownA = Boxes(date, 0);
            shownB = Boxes(date, 1);
            names = QStringList { date.TxtName(0)->text(), date.TxtName(1)->text() };
            place = date.LabVille()->text();
            shownLabels = QStringList { date.LabLon()->caption(), date.LabLat()->caption(), date.LabNS()->text(),
                                        date.LabWE()->text() };
            const BirthPlace& applied = date.Pair().place;
            shownLongitude = applied.longitude;
            shownLatitude = applied.latitude;
            shownSummer = applied.summerTime;
            shownZone = applied.zone;
            // Closed without confirming.
            date.reject();
        });
        if (byDoubleClick)
            QTest::mouseDClick(form.MSFlexGrid()->viewport(), Qt::LeftButton, {},
                               CellCentre(form.MSFlexGrid(), 1));
        else
            form.CmdOK()->click();
    });
    // The two forms open from this click, and the callbacks above run before it returns.
    m_main->findChild<QPushButton*>(QStringLiteral("CmdOpen"))->click();

    QCOMPARE(shownA, boxesA);
    QCOMPARE(shownB, boxesB);
    QCOMPARE(names, (QStringList { "ليلى", "Omar" }));
    QCOMPARE(place, QStringLiteral("فاس - المغرب"));
    QCOMPARE(shownLongitude, longitude);
    QCOMPARE(shownLatitude, latitude);
    QCOMPARE(shownSummer, summer);
    QCOMPARE(shownZone, zone);
    QCOMPARE(shownLabels, labels);
    QCOMPARE(m_messages.size(), messages);
    // The open form closed with the birth-data form. Nothing was calculated, so
    // the calculation keeps the place it had.
    QVERIFY(!m_main->findChild<FrmOpenData*>());
    QVERIFY(!QApplication::activeModalWidget());
    // No charts exist, because the birth-data form was rejected instead of confirmed.
    QVERIFY(!m_main->Charts());
    // Applying changes no stored pair.
    QCOMPARE(PairFixture::StoredPairs(m_path), before);
}

// The pair is applied and confirmed, then saved through the record editor. The test expects
// PersonA's photo to travel into the new record and PersonB's to be dropped once PersonB changes.
void TestOpenData::photosOfAnAppliedPairGoToItsNextSave()
{
    QVariantList pair = PairFixture::Pair("ليلى", "Omar", "1980-07-26 02:54:00", "1974-08-08 02:30:00");
    const QByteArray photoA = PairFixture::JpegBytes(Qt::darkRed);
    const QByteArray photoB = PairFixture::JpegBytes(Qt::darkCyan);
    // Index = position - 1, as for every record list.
    pair[PairTable::PhotoA - 1] = photoA;
    pair[PairTable::PhotoB - 1] = photoB;
    PairFixture::InsertPair(m_path, pair);

    WhenShown<FrmOpenData>([&](FrmOpenData& form) {
        ClickRow(form.MSFlexGrid(), 1);
        // The open form shows the photo of the row just clicked.
        QCOMPARE(form.ImgPersn(0)->Photo(), photoA);
        WhenShown<FrmDate>([](FrmDate& date) { date.CmdOK()->click(); });
        form.CmdOK()->click();
    });
    m_main->findChild<QPushButton*>(QStringLiteral("CmdOpen"))->click();
    QCOMPARE(m_main->Charts()->personA.name, QStringLiteral("ليلى"));
    // PersonB is then changed before saving: only PersonA keeps a photo.
    m_main->DateForm().TxtName(1)->setText(QStringLiteral("سمير"));
    m_main->DateForm().Confirm();

    {
        // The scope ends the editor before the records are read back. Closing it is expected to
        // store a new record, giving three in all.
        FrmInfoPrsn editor(m_main.get(), m_path, MakeNewPairRecord(m_main->Pair(), m_main->Charts()));
        editor.show();
        QCOMPARE(editor.ImgPersn(0)->Photo(), photoA);
        QVERIFY(editor.ImgPersn(1)->Photo().isEmpty());
        editor.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    }
    const QList<QVariantList> pairs = PairFixture::StoredPairs(m_path);
    QCOMPARE(pairs.size(), 3);
    QCOMPARE(pairs[2][PairTable::PhotoA - 1].toByteArray(), photoA);
    QVERIFY(pairs[2][PairTable::PhotoB - 1].toByteArray().isEmpty());
    // The applied pair's stored record at row 1 keeps PersonB's photo.
    QCOMPARE(pairs[1][PairTable::PhotoB - 1].toByteArray(), photoB);
}

void TestOpenData::onlyTheChosenPairsPhotosAreRead()
{
    // photos[0] stays empty: the seeded pair at row 0 is expected to show no photos.
    std::array<std::array<QByteArray, 2>, 3> photos;
    for (int pair = 1; pair <= 2; ++pair) {
        QVariantList values = PairFixture::Pair(QStringLiteral("A%1").arg(pair), QStringLiteral("B%1").arg(pair), {}, {});
        for (int person = 0; person < 2; ++person) {
            // The hue is 90·pair + 40·person: 90 and 130 for pair 1, 180 and 220 for pair 2, so
            // all four pictures differ.
            photos[pair][person] = PairFixture::JpegBytes(QColor::fromHsv(90 * pair + 40 * person, 200, 160));
            values[PairTable::PhotoA - 1 + person] = photos[pair][person];
        }
        PairFixture::InsertPair(m_path, values);
    }
    const QList<QVariantList> before = PairFixture::StoredPairs(m_path);

    FrmOpenData form(m_main.get(), m_path, [](const PairValues&) { QFAIL("nothing is to be applied"); });
    form.show();
    QTableView* grid = form.MSFlexGrid();
    QCOMPARE(grid->model()->rowCount(), 3);
    // No cell of the grid shows a photo.
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        for (int k = 0; k < grid->model()->columnCount(); ++k)
            QVERIFY(grid->model()->index(row, k).data().typeId() != QMetaType::QByteArray);
    }
    auto shown = [&form] { return std::array<QByteArray, 2> { form.ImgPersn(0)->Photo(), form.ImgPersn(1)->Photo() }; };
    QCOMPARE(shown(), photos[0]);
    ClickRow(grid, 2);
    QCOMPARE(shown(), photos[2]);
    // Moving with the keys reads the photos of the pair moved to.
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(form.SelectedRow(), 1);
    QCOMPARE(shown(), photos[1]);
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(shown(), photos[0]);
    form.close();
    QCOMPARE(PairFixture::StoredPairs(m_path), before);
}

void TestOpenData::longTextsShowTheirStartAndApplyWhole()
{
    // A report far longer than a grid shows, with line breaks, and notes that fit.
    QString report;
    // Lines are added until the text is at least three times LongTextStart long, with a "\r\n"
    // after each line.
    for (int line = 0; report.size() < 3 * PairTableModel::LongTextStart; ++line)
        report += QStringLiteral("سطر %1 من التحليل\r\n").arg(line);
    QVariantList pair = PairFixture::Pair(QStringLiteral("ليلى"), QStringLiteral("Omar"), {}, {});
    pair[PairTable::Report - 1] = report;
    pair[PairTable::NotesA - 1] = QStringLiteral("قصيرة");
    PairFixture::InsertPair(m_path, pair);
    const QList<QVariantList> before = PairFixture::StoredPairs(m_path);

    PairValues applied;
    FrmOpenData form(m_main.get(), m_path, [&](const PairValues& stored) { applied = stored; });
    form.show();
    QTableView* grid = form.MSFlexGrid();
    // The grid shows the start on one line; the rows hold no more than the start.
    const QString shown = Shown(grid, 1, PairTable::Report);
    // The grid cell shows only a start of the report, ending in the ellipsis character U+2026.
    QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() <= 81, qPrintable(shown));
    // The stored "\r\n" between lines shows as a single space in the one-line cell.
    QVERIFY(shown.startsWith(QStringLiteral("سطر 0 من التحليل سطر 1")));
    QCOMPARE(Shown(grid, 1, PairTable::NotesA), QStringLiteral("قصيرة"));
    // QSqlQueryModel::data is called non-virtually, so it reads the value held in the model's rows
    // and bypasses any display override. Its length of LongTextStart + 1 shows that the rows hold
    // only the start of the text.
    const auto* model = qobject_cast<const QSqlQueryModel*>(form.findChild<QSqlTableModel*>());
    QVERIFY(model);
    QCOMPARE(model->QSqlQueryModel::data(model->index(1, PairTable::Column(PairTable::Report))).toString().size(),
             PairTableModel::LongTextStart + 1);

    ClickRow(grid, 1);
    // Once a row is clicked, Cell returns the whole report, and the whole report is what gets
    // applied.
    QCOMPARE(form.Cell(PairTable::Report), report);
    form.CmdOK()->click();
    QCOMPARE(FieldAt(applied, PairTable::Report).toString(), report);
    QCOMPARE(FieldAt(applied, PairTable::NotesA).toString(), QStringLiteral("قصيرة"));
    QCOMPARE(FieldAt(applied, PairTable::NameA).toString(), QStringLiteral("ليلى"));
    QCOMPARE(PairFixture::StoredPairs(m_path), before);
}

void TestOpenData::missingFileShowsAnEmptyGrid()
{
    // With the file removed, the constructor itself shows one message: an Arabic sentence, with
    // the driver's error text as detail.
    QFile::remove(m_path);
    FrmOpenData form(m_main.get(), m_path, [](const PairValues&) { QFAIL("nothing is to be applied"); });
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(ArabicSentence(m_messages[0].text), qPrintable(m_messages[0].text));
    QVERIFY2(m_messages[0].detail.startsWith(QStringLiteral("Le gestionnaire d'erreurs des données a rencontré l'erreur:")),
             qPrintable(m_messages[0].detail));
    QCOMPARE(form.MSFlexGrid()->model()->rowCount(), 0);
    QVERIFY(!form.CmdOK()->isEnabled());
    // Apply with an empty grid changes nothing: PersonA keeps the start-up name "أحمد".
    form.Apply();
    QCOMPARE(m_main->DateForm().TxtName(0)->text(), QStringLiteral("أحمد"));
    // Opening a missing file does not create it.
    QVERIFY(!QFile::exists(m_path));
}

void TestOpenData::olderTableKeepsEachPersonsPlaceOnceSaved()
{
    // A table of an earlier version: the fourteen fields and the key only.
    {
        // A separate connection drops every column after the fourteen fields, leaving FieldCount +
        // 1 columns: the fields and the key.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        database.setDatabaseName(m_path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        for (int k = PairTable::FieldCount + 1; k <= PairTable::AllFieldCount; ++k)
            QVERIFY(query.exec(QStringLiteral("ALTER TABLE InfoPersn DROP COLUMN \"%1\"").arg(PairTable::FieldName(k))));
        QCOMPARE(database.record(PairTable::TableName()).count(), PairTable::FieldCount + 1);
    }
    // Removed only after the handle has left the scope above.
    QSqlDatabase::removeDatabase(QStringLiteral("older"));

    // Its pairs open and apply as one shared place.
    const auto applyRow = [this](int row) {
        WorkingPair applied;
        WhenShown<FrmOpenData>([&](FrmOpenData& form) {
            ClickRow(form.MSFlexGrid(), row);
            WhenShown<FrmDate>([&](FrmDate& date) {
                applied = date.Pair();
                date.reject();
            });
            form.CmdOK()->click();
        });
        // The open form itself: the button offers the pairs opened last first.
        m_main->OpenChart();
        return applied;
    };
    // The seeded row comes back with one place and no genders.
    const WorkingPair sample = applyRow(0);
    QCOMPARE(sample.place.label, QStringLiteral("خنيفرة - المغرب"));
    QVERIFY(!sample.placeB);
    // Stored before genders were asked: none stated.
    QCOMPARE(sample.persons[0].gender, Gender::Unspecified);
    QCOMPARE(sample.persons[1].gender, Gender::Unspecified);

    // A pair of two places, saved into it: the table gains the fields.
    WorkingPair pair = m_main->DateForm().Pair();
    pair.place.label = QStringLiteral("باريس - فرنسا");
    pair.place.longitude = 2.3522;
    pair.place.latitude = 48.8566;
    pair.place.zoneId = QStringLiteral("Europe/Paris");
    BirthPlace sydney;
    sydney.label = QStringLiteral("سيدني - أستراليا");
    sydney.longitude = 151.2093;
    sydney.latitude = -33.8688;
    sydney.zone = -10;
    sydney.zoneId = QStringLiteral("Australia/Sydney");
    pair.placeB = sydney;
    pair.persons[0].gender = Gender::Female;
    pair.persons[1].gender = Gender::Male;
    m_main->DateForm().SetPair(pair);
    // Confirmed first, so the pair has charts when the editor saves it below.
    m_main->DateForm().Confirm();
    {
        // Saving into the older table is expected to add the missing fields, with no message, as
        // the next lines check.
        FrmInfoPrsn editor(m_main.get(), m_path, MakeNewPairRecord(m_main->Pair(), m_main->Charts()));
        editor.show();
        editor.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    }
    QVERIFY(m_messages.isEmpty());
    // The seeded pair and the new one.
    QCOMPARE(PairFixture::StoredPairs(m_path).size(), 2);

    // Applied back: both places, each with its own time zone.
    const WorkingPair reopened = applyRow(1);
    QCOMPARE(reopened.place.label, pair.place.label);
    QCOMPARE(reopened.persons[0].gender, Gender::Female);
    QCOMPARE(reopened.persons[1].gender, Gender::Male);
    QCOMPARE(reopened.place.zoneId, pair.place.zoneId);
    QVERIFY(reopened.placeB);
    QCOMPARE(reopened.placeB->label, sydney.label);
    QCOMPARE(reopened.placeB->longitude, sydney.longitude);
    QCOMPARE(reopened.placeB->latitude, sydney.latitude);
    QCOMPARE(reopened.placeB->zoneId, sydney.zoneId);
    // The older pair still applies as before.
    QVERIFY(!applyRow(0).placeB);
}

void TestOpenData::aPlaceThatCannotBeComputedIsNotApplied()
{
    // A longitude of 1e40 typed into a stored pair killed the program inside
    // the ephemeris library when the pair was applied and confirmed.
    PairFixture::InsertPair(m_path, PairFixture::Pair("ليلى", "Omar", "1880-07-26 02:54:00", "1974-08-08 02:30:00",
                                                      "1e40", "32.93", "0", "0"));
    QString place;
    WhenShown<FrmOpenData>([&](FrmOpenData& form) {
        ClickRow(form.MSFlexGrid(), 1);
        WhenShown<FrmDate>([&](FrmDate& date) {
            place = date.LabVille()->text();
            date.CmdOK()->click();
        });
        form.CmdOK()->click();
    });
    // The birth-data form's OK is clicked inside the callback, so the pair is calculated before
    // this returns.
    m_main->findChild<QPushButton*>(QStringLiteral("CmdOpen"))->click();

    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("خط الطول")) && m_messages[0].text.contains(QStringLiteral("سالب 180")),
             qPrintable(m_messages[0].text));
    // The person kept the place they had, and the pair was calculated there.
    QCOMPARE(place, QStringLiteral("خنيفرة - المغرب"));
    const PairCharts* charts = m_main->Charts();
    QCOMPARE(charts->personA.name, QStringLiteral("ليلى"));
    QCOMPARE(TypedDateOf(m_main->Pair().persons[0]).year, 1880);
    // The chart was calculated at the place the person had before, longitude -5.63, not at 1e40.
    QCOMPARE(charts->personA.place.longitude, -5.63);
    // Every body of both charts has a finite longitude in [0, 360).
    for (const Chart* chart : { &charts->personA, &charts->personB })
        for (const ChartBody& body : chart->bodies)
            QVERIFY(std::isfinite(body.longitude) && body.longitude >= 0 && body.longitude < 360);
}

namespace {

// The names of PersonA in the rows the grid lists, in their order.
QStringList NamesListed(QTableView* grid)
{
    // Reads the grid's rows as currently sorted and filtered.
    QStringList names;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        names << Shown(grid, row, PairTable::NameA);
    return names;
}

void ClickHeader(QTableView* grid, int column)
{
    QHeaderView* header = grid->horizontalHeader();
    // The middle of the section: its left edge in the viewport plus half its width, at half the
    // header's height.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

// The grid is expected to keep a pair when every typed word matches NameA or NameB, after hamzas,
// vowel marks, taa marbuta, alif maqsura and Latin case are evened out.
void TestOpenData::theFindBoxListsThePairsOfEitherName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed"); // PersonA's names, in the table's order

    // The seeded "أحمد" comes first, then the four pairs inserted by the test, in table order.
    const QStringList every { "أحمد", "فاطمة الزهراء", "مُحَمَّد", "Omar", "سعاد" };
    QTest::newRow("nothing typed") << "" << every;
    QTest::newRow("blanks only") << "   " << every;
    // "احمد" finds "أحمد" as NameA, and also "سعاد", whose NameB is "أحمد علي".
    QTest::newRow("either name, hamza left out") << "احمد" << QStringList { "أحمد", "سعاد" };
    QTest::newRow("taa marbuta typed as haa") << "فاطمه" << QStringList { "فاطمة الزهراء" };
    QTest::newRow("a stored name with vowels") << "محمد" << QStringList { "مُحَمَّد" };
    // "ايمان" matches the NameB "إيمان", so the pair of "مُحَمَّد" is listed.
    QTest::newRow("hamza under alif left out") << "ايمان" << QStringList { "مُحَمَّد" };
    // "ليلي" matches the NameB "ليلى", so "Omar" is listed.
    QTest::newRow("alif maqsura as yaa") << "ليلي" << QStringList { "Omar" };
    QTest::newRow("Latin in capitals") << "OMAR" << QStringList { "Omar" };
    QTest::newRow("part of a name") << "زهر" << QStringList { "فاطمة الزهراء" };
    // "سعاد" matches NameA and "علي" matches NameB, and the extra blanks are ignored.
    QTest::newRow("one word from each name") << " سعاد   علي " << QStringList { "سعاد" };
    // The quote is expected to be matched as plain text: nothing is found and no error message
    // appears.
    QTest::newRow("a quote, bound as a value") << "O'Brien" << QStringList {};
    QTest::newRow("nobody") << "زيد" << QStringList {};
}

void TestOpenData::theFindBoxListsThePairsOfEitherName()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    // The names are UTF-8 literals, so each is converted with fromUtf8 before insertion.
    for (const auto& [nameA, nameB] : { std::pair { "فاطمة الزهراء", "كريم" }, { "مُحَمَّد", "إيمان" },
                                        { "Omar", "ليلى" }, { "سعاد", "أحمد علي" } })
        PairFixture::InsertPair(m_path, PairFixture::Pair(QString::fromUtf8(nameA), QString::fromUtf8(nameB), {}, {}));
    FrmOpenData form(m_main.get(), m_path, [](const PairValues&) { QFAIL("nothing is to be applied"); });
    form.show();
    form.TxtFind()->setText(typed);
    QTableView* grid = form.MSFlexGrid();
    // Looked for once the typing pauses.
    QTRY_COMPARE(NamesListed(grid), listed);
    // The first pair found is chosen, for Enter to apply it.
    QCOMPARE(form.SelectedRow(), listed.isEmpty() ? -1 : 0);
    QCOMPARE(form.CmdOK()->isEnabled(), !listed.isEmpty());
    QVERIFY(m_messages.isEmpty());
    // Emptied, the box lists every pair again.
    form.TxtFind()->clear();
    // Four inserted pairs plus the seeded one.
    QTRY_COMPARE(grid->model()->rowCount(), 5);

    // Enter at once, before the typing paused, applies the first pair of what was typed.
    QString applied;
    // A second form, where Return is pressed straight after the text is set, before the search
    // delay can pass.
    FrmOpenData again(m_main.get(), m_path, [&](const PairValues& stored) {
        applied = FieldAt(stored, PairTable::NameA).toString();
    });
    again.show();
    again.TxtFind()->setText(typed);
    QTest::keyClick(again.TxtFind(), Qt::Key_Return);
    // When nothing matches, nothing is applied: `applied` stays empty and listed.value(0) is also
    // empty, and the form stays visible.
    QCOMPARE(applied, listed.value(0));
    QCOMPARE(again.isVisible(), listed.isEmpty());
}

void TestOpenData::aClickOnAHeaderOrdersThePairs()
{
    // Births across the era and the calendar switch, longitudes whose texts
    // order otherwise than their numbers, names with and without hamzas.
    PairFixture::InsertPair(m_path, PairFixture::Pair("إيمان", "", "-0044-03-15 12:00:00", {}, "100"));
    // As text, "-120.5", "-5.63", "-7", "100", "31" sort otherwise than as numbers.
    PairFixture::InsertPair(m_path, PairFixture::Pair("بشير", "", "0900-01-01 00:00:00", {}, "-120.5"));
    PairFixture::InsertPair(m_path, PairFixture::Pair("ابراهيم", "", "2001-01-01 00:00:00", {}, "31"));
    PairFixture::InsertPair(m_path, PairFixture::Pair("Zoe", "", "-0100-06-01 00:00:00", {}, "-7"));
    const QList<QVariantList> before = PairFixture::StoredPairs(m_path);

    FrmOpenData form(m_main.get(), m_path, [](const PairValues&) { QFAIL("nothing is to be applied"); });
    form.show();
    QTableView* grid = form.MSFlexGrid();
    const QStringList stored { "أحمد", "إيمان", "بشير", "ابراهيم", "Zoe" };
    QCOMPARE(NamesListed(grid), stored);
    ClickRow(grid, 2);
    QCOMPARE(form.LabTitle()->text(), QStringLiteral("بشير"));

    // Names as the find compares them: "أحمد" and "إيمان" among the names of a plain alif.
    ClickHeader(grid, PairTable::NameA);
    QCOMPARE(NamesListed(grid), (QStringList { "Zoe", "ابراهيم", "أحمد", "إيمان", "بشير" }));
    // The pair chosen stays chosen.
    QCOMPARE(Shown(grid, form.SelectedRow(), PairTable::NameA), QStringLiteral("بشير"));
    QCOMPARE(form.LabTitle()->text(), QStringLiteral("بشير"));
    ClickHeader(grid, PairTable::NameA);
    // A second click on the same header reverses the order.
    QCOMPARE(NamesListed(grid), (QStringList { "بشير", "إيمان", "أحمد", "ابراهيم", "Zoe" }));
    // Births by their moment: 100 and 44 before the era first.
    ClickHeader(grid, PairTable::BirthA);
    // Ascending: -0100, -0044, 900, the seeded pair's birth, then 2001.
    QCOMPARE(NamesListed(grid), (QStringList { "Zoe", "إيمان", "بشير", "أحمد", "ابراهيم" }));
    // Longitudes as numbers.
    ClickHeader(grid, PairTable::Longitude);
    // Ascending as numbers: -120.5, -7, -5.63, 31, 100.
    QCOMPARE(NamesListed(grid), (QStringList { "بشير", "Zoe", "أحمد", "ابراهيم", "إيمان" }));
    // A third click goes back to the table's order; the find keeps the order chosen.
    ClickHeader(grid, PairTable::Longitude);
    ClickHeader(grid, PairTable::Longitude);
    QCOMPARE(NamesListed(grid), stored);
    ClickHeader(grid, PairTable::NameA);
    // With names sorted, "ا" keeps only the three names that begin with an alif form, still in
    // name order.
    form.TxtFind()->setText(QStringLiteral("ا"));
    QTRY_COMPARE(NamesListed(grid), (QStringList { "ابراهيم", "أحمد", "إيمان" }));
    // The pair chosen is not among them: the first is chosen, and named.
    QCOMPARE(form.SelectedRow(), 0);
    QCOMPARE(form.LabTitle()->text(), QStringLiteral("ابراهيم"));

    form.close();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(PairFixture::StoredPairs(m_path), before);
}

void TestOpenData::theOpenButtonOffersThePairsOpenedLast()
{
    // An ampersand in a name, which menu text treats as a shortcut mark.
    PairFixture::InsertPair(m_path, PairFixture::Pair("ليلى", "Omar & Co", "1980-07-26 02:54:00", "1974-08-08 02:30:00"));
    PairFixture::InsertPair(m_path, PairFixture::Pair("سعاد", "كريم", "1990-05-01 10:15:00", {}));
    auto* button = m_main->findChild<QPushButton*>(QStringLiteral("CmdOpen"));
    ShowActive(*m_main);
    // Nothing opened yet: the button shows the open form at once.
    const auto openRow = [&](int row) {
        QStringList names;
        WhenShown<FrmOpenData>([&](FrmOpenData& form) {
            ClickRow(form.MSFlexGrid(), row);
            WhenShown<FrmDate>([&](FrmDate& date) {
                names = QStringList { date.TxtName(0)->text(), date.TxtName(1)->text() };
                date.reject();
            });
            form.CmdOK()->click();
        });
        button->click();
        return names;
    };
    // Row 1 is the first pair inserted here.
    QCOMPARE(openRow(1), (QStringList { "ليلى", "Omar & Co" }));
    // From now on the button shows its menu; its first command is the open form.
    button->click();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("MenuOpen"));
    const auto act = [&menu](const char* name) { return menu->findChild<QAction*>(QLatin1String(name)); };
    QVERIFY(act("ActOpenForm")->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_O));
    // Set before the menu click that opens the form; row 2 is then opened as the newest.
    WhenShown<FrmOpenData>([&](FrmOpenData& form) {
        ClickRow(form.MSFlexGrid(), 2);
        WhenShown<FrmDate>([](FrmDate& date) { date.reject(); });
        form.CmdOK()->click();
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(act("ActOpenForm")).center());
    // Waits for the menu to close after its action runs.
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // The newest first; a name with an ampersand shown as written.
    button->click();
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The newest entry is first, titled as the two names joined by " و ". Only two pairs were
    // opened, so there is no third entry.
    QCOMPARE(act("ActRecent(0)")->text(), QStringLiteral("سعاد و كريم"));
    // In the action text "&&" shows as a single "&"; the Title from RecentPairs keeps the name as
    // written.
    QCOMPARE(act("ActRecent(1)")->text(), QStringLiteral("ليلى و Omar && Co"));
    QVERIFY(!act("ActRecent(2)"));
    // The tooltip shows PersonB's stored birth "1974-08-08 02:30:00" without leading zeros.
    QVERIFY2(act("ActRecent(1)")->toolTip().contains(QStringLiteral("1974/8/8 2:30")), qPrintable(act("ActRecent(1)")->toolTip()));
    // Chosen, a pair fills the birth-data form as the open form does, and comes first.
    QStringList names;
    WhenShown<FrmDate>([&](FrmDate& date) {
        names = QStringList { date.TxtName(0)->text(), date.TxtName(1)->text() };
        date.reject();
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(act("ActRecent(1)")).center());
    QCOMPARE(names, (QStringList { "ليلى", "Omar & Co" }));
    // The entry just chosen moves to the front of the stored list.
    QCOMPARE(RecentPairs::Title(RecentPairs::Read(m_path).first()), QStringLiteral("ليلى و Omar & Co"));

    // A pair deleted meanwhile is said so and forgotten.
    {
        // A separate connection deletes the "ليلى" pair behind the window. The field name holds a
        // space, so it is quoted.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other copy"));
        database.setDatabaseName(m_path);
        QVERIFY(database.open());
        QSqlQuery remove(database);
        QVERIFY(remove.exec(QStringLiteral("DELETE FROM \"InfoPersn\" WHERE \"إسم الطالب\" = 'ليلى'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other copy"));
    ShowActive(*m_main);
    button->click();
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // ActRecent(0) is now the deleted pair, because it was moved to the front above. One message
    // names it, and it is dropped from the list.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(act("ActRecent(0)")).center());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("ليلى و Omar & Co")), qPrintable(m_messages[0].text));
    QCOMPARE(RecentPairs::Read(m_path).size(), 1);

    // Cleared, the list is gone and the button opens the form again.
    button->click();
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // After clearing, the button no longer shows a menu, so openRow reaches the form directly
    // again.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(act("ActClearRecent")).center());
    QVERIFY(RecentPairs::Read(m_path).isEmpty());
    // Row 0 is the seeded pair.
    QCOMPARE(openRow(0), (QStringList { "أحمد", "سلمى" }));
    // Every birth-data form in this test was rejected, so nothing was calculated.
    QVERIFY(!m_main->Charts());
}

QTEST_MAIN(TestOpenData)
#include "TestOpenData.moc"
