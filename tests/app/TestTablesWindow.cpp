// The tables window of the main window (Ctrl+T) and the wheel's orientation
// chosen in the wheel's menu and kept for the next start.
#include "app/FrmMain.h"
#include "synastry/RelationshipChart.h"
#include "synastry/RelationshipReading.h"
#include "app/Preferences.h"
#include "charts/ChartTables.h"
#include "forms/FrmTables.h"
#include "synastry/RelationshipChart.h"
#include "synastry/TextCatalogue.h"
#include "wheel/RecordingWheelSurface.h"
#include "wheel/WheelDrawing.h"
#include "widgets/MessageBoxes.h"

#include "support/SamplePairs.h"
#include "support/WindowTesting.h"

#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTest>

class TestTablesWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tablesShowThePairShownAndFollowIt();
    void aspectsSortByAClickOnAHeader();
    void copyGivesTabSeparatedCells();
    void lotsAndMansionsWithTheLaterReading();
    void wheelTurnsAndTheChoiceIsKept();
    void relationshipChartsShownAndKept();

private:
    void PressTablesKey() { QTest::keyClick(m_main.get(), Qt::Key_T, Qt::ControlModifier); }

    TextCatalogue m_catalogue;
    std::unique_ptr<FrmMain> m_main;
    QList<ShownMessage> m_messages;
    QTemporaryDir m_folder;
};

void TestTablesWindow::initTestCase()
{
    // Run by hand as well as by ctest: the settings never reach the user's.
    QStandardPaths::setTestModeEnabled(true);
    m_catalogue = TextCatalogue::LoadShipped();
}

void TestTablesWindow::init()
{
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).clear();
    m_messages.clear();
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
    m_main = std::make_unique<FrmMain>(m_catalogue, FixedClock, m_folder.path());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TestTablesWindow::cleanup()
{
    m_main.reset();
    SetMessageHandler({});
}

void TestTablesWindow::tablesShowThePairShownAndFollowIt()
{
    // Before any calculation there is nothing to show, and the user is told so.
    PressTablesKey();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!m_main->TablesWindow());

    QVERIFY(m_main->Calculate(InitialEntry()));
    PressTablesKey();
    FrmTables* window = m_main->TablesWindow();
    QVERIFY(window && window->isVisible());
    const PairTables expected = PairTablesOf(*m_main->Charts());
    QCOMPARE(window->Tabs()->tabText(0), QStringLiteral("مواقع أحمد"));
    QTableWidget* bodies = window->Table(QStringLiteral("TblBodies(1)"));
    QCOMPARE(bodies->rowCount(), BodiesPerChart);
    for (int row = 0; row < BodiesPerChart; ++row) {
        const BodyRow& body = expected.personB.bodies[row];
        QVERIFY(bodies->item(row, 2)->text().contains(DegreeMinuteText(body.position.degree, body.position.minute)));
        QCOMPARE(bodies->item(row, 3)->text().toInt(), body.house);
        QCOMPARE(bodies->item(row, 4)->text().toInt(), body.partnerHouse);
    }
    QCOMPARE(window->Table(QStringLiteral("TblAspects"))->rowCount(), expected.aspects.size());
    // Each aspect stands in the grid at PersonA's planet's row and PersonB's planet's column.
    QTableWidget* grid = window->Table(QStringLiteral("TblGrid"));
    for (const AspectRow& aspect : expected.aspects)
        QVERIFY(grid->item(aspect.aspect.bodyA, aspect.aspect.bodyB)->text().contains(
            DegreeMinuteText(aspect.orbArc.degree, aspect.orbArc.minute)));

    // A new calculation while the window is open shows in it.
    QVERIFY(m_main->Calculate(TwoPlaces()));
    QCOMPARE(m_main->TablesWindow(), window);
    QCOMPARE(window->Tabs()->tabText(1), QStringLiteral("مواقع Mia"));
    QCOMPARE(window->Table(QStringLiteral("TblAspects"))->rowCount(), PairTablesOf(*m_main->Charts()).aspects.size());
}

void TestTablesWindow::aspectsSortByAClickOnAHeader()
{
    QVERIFY(m_main->Calculate(CloseBirths()));
    m_main->ShowTables();
    QTableWidget* aspects = m_main->TablesWindow()->Table(QStringLiteral("TblAspects"));
    QVERIFY(aspects->rowCount() > 3);
    // The orb column sorts by the exact orb, not by its text ("10°" after "9°"),
    // one way and then the other.
    QHeaderView* header = aspects->horizontalHeader();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->TablesWindow()));
    for (int click = 0; click < 2; ++click) {
        const QPoint at(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(header->sortIndicatorSection(), 3);
        const bool ascending = header->sortIndicatorOrder() == Qt::AscendingOrder;
        for (int row = 1; row < aspects->rowCount(); ++row) {
            const double before = aspects->item(row - 1, 3)->data(Qt::UserRole).toDouble();
            const double after = aspects->item(row, 3)->data(Qt::UserRole).toDouble();
            QVERIFY(ascending ? before <= after : before >= after);
        }
    }
}

void TestTablesWindow::copyGivesTabSeparatedCells()
{
    QVERIFY(m_main->Calculate(InitialEntry()));
    m_main->ShowTables();
    FrmTables* window = m_main->TablesWindow();
    window->Tabs()->setCurrentIndex(2);
    QTableWidget* aspects = window->Table(QStringLiteral("TblAspects"));

    // Nothing selected: the whole table under its headers.
    const QStringList whole = window->CopiedText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(whole.size(), aspects->rowCount() + 1);
    QCOMPARE(whole[0].split(u'\t').size(), aspects->columnCount());
    QVERIFY(whole[0].contains(QStringLiteral("الفلك")));

    // A block of cells: its rows, its columns.
    aspects->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 3), true);
    // The orb is shown embedded left to right; it is copied as the plain figure.
    const PairTables tables = PairTablesOf(*m_main->Charts());
    const auto orb = [&](int row) {
        const AspectRow& aspect = tables.aspects[row];
        return DegreeMinuteText(aspect.orbArc.degree, aspect.orbArc.minute);
    };
    const QString expected = aspects->item(0, 1)->text() + u'\t' + aspects->item(0, 2)->text() + u'\t' + orb(0) + u'\n'
        + aspects->item(1, 1)->text() + u'\t' + aspects->item(1, 2)->text() + u'\t' + orb(1) + u'\n';
    QCOMPARE(window->CopiedText(), expected);
    ShowActive(*window);
    aspects->setFocus();
    QTest::keyClick(aspects, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void TestTablesWindow::wheelTurnsAndTheChoiceIsKept()
{
    // The ascendant at the left unless chosen otherwise.
    QCOMPARE(StoredWheelOrientation(), WheelOrientation::Ascendant);
    QVERIFY(m_main->Calculate(InitialEntry()));
    QCOMPARE(m_main->Charts()->orientation, WheelOrientation::Ascendant);
    auto* sun = m_main->findChild<QLabel*>(QStringLiteral("LabPln_Trs(0)"));
    const QPoint turned = sun->pos();

    m_main->SetWheelOrientation(WheelOrientation::Zodiac);
    QCOMPARE(m_main->Charts()->orientation, WheelOrientation::Zodiac);
    QVERIFY(sun->pos() != turned);
    RecordingWheelSurface surface;
    const WheelCharts fixed = m_main->WindowWheel();
    QCOMPARE(fixed.orientation, WheelOrientation::Zodiac);
    const GlyphPlacements placements = DrawWheel(fixed, surface, QSizeF(sun->size()));
    QCOMPARE(sun->pos(), QPoint(placements[BodiesPerChart].Left, placements[BodiesPerChart].Top));

    // Kept: the next window turns its wheels the same way.
    QCOMPARE(QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).value(QStringLiteral("wheel/orientation")).toString(),
             QStringLiteral("zodiac"));
    m_main = std::make_unique<FrmMain>(m_catalogue, FixedClock, m_folder.path());
    QVERIFY(m_main->Calculate(InitialEntry()));
    QCOMPARE(m_main->Charts()->orientation, WheelOrientation::Zodiac);
}

// The lots of both persons side by side, the Moons' mansions and the lots'
// contacts; the later authors' night reversal of the men's marriage lot, its
// source in the box's tool-tip, recomputes the lots of a night birth.
void TestTablesWindow::lotsAndMansionsWithTheLaterReading()
{
    // Both sample births are at night (02:54 and 02:30).
    QVERIFY(m_main->Calculate(InitialEntry()));
    PressTablesKey();
    FrmTables* window = m_main->TablesWindow();
    QVERIFY(window);
    const PairTables tables = PairTablesOf(*m_main->Charts());
    QVERIFY(!tables.personA.dayBirth);
    QTableWidget* lotsA = window->Table(QStringLiteral("TblLots(0)"));
    QCOMPARE(lotsA->rowCount(), LotCount);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("LabLots(0)"))->text().contains(QStringLiteral("ليلية")));
    QCOMPARE(window->Table(QStringLiteral("TblMansions"))->rowCount(), 2);
    QCOMPARE(window->Table(QStringLiteral("TblMansions"))->item(0, 3)->text(),
             MansionCellText(tables.personA.moonMansion.mansion));
    QCOMPARE(window->Table(QStringLiteral("TblLotContacts"))->rowCount(), tables.lotContacts.size());

    const int men = int(Lot::MenMarriage);
    const int women = int(Lot::WomenMarriage);
    const QString before = lotsA->item(men, 2)->text();
    auto* variant = window->findChild<QCheckBox*>(QStringLiteral("ChkLotVariant(0)"));
    QVERIFY(variant && !variant->isChecked());
    QVERIFY(variant->toolTip().contains(QStringLiteral("أبي معشر")));
    variant->setChecked(true);
    // Saturn -> Venus taken the other way is Venus -> Saturn, the women's lot.
    QVERIFY(lotsA->item(men, 2)->text() != before);
    QCOMPARE(lotsA->item(men, 2)->text(), lotsA->item(women, 2)->text());
    QCOMPARE(window->ChosenLotOptions(), (LotOptions { true, false }));

    // The reading chosen is kept for the next tables window.
    window->close();
    QTRY_VERIFY(!m_main->TablesWindow());
    m_main->ShowTables();
    window = m_main->TablesWindow();
    QVERIFY(window);
    QCOMPARE(window->ChosenLotOptions(), (LotOptions { true, false }));
    lotsA = window->Table(QStringLiteral("TblLots(0)"));
    QCOMPARE(lotsA->item(men, 2)->text(), lotsA->item(women, 2)->text());
    window->findChild<QCheckBox*>(QStringLiteral("ChkLotVariant(0)"))->setChecked(false);
    QCOMPARE(lotsA->item(men, 2)->text(), before);
}

QTEST_MAIN(TestTablesWindow)
#include "TestTablesWindow.moc"

// The composite and Davison charts are chosen from the window: the wheel
// becomes a single ring of the chart's own bodies and houses, the title names
// it, the tables gain its page, and the choice is kept for the next window.
void TestTablesWindow::relationshipChartsShownAndKept()
{
    QCOMPARE(StoredRelationshipChoices(), RelationshipChoices {});
    QVERIFY(m_main->Calculate(InitialEntry()));
    PressTablesKey();
    FrmTables* window = m_main->TablesWindow();
    QVERIFY(window);
    const int lastTab = window->Tabs()->count() - 2;
    QVERIFY(!window->Tabs()->isTabVisible(lastTab));
    auto* outerSun = m_main->findChild<QLabel*>(QStringLiteral("LabPln_Trs(0)"));
    QVERIFY(outerSun->isVisible());

    m_main->ChooseRelationship({ ChartKind::Composite, CompositeHouseMethod::Anchored, DavisonPlaceMethod::GreatCircle });
    const std::optional<RelationshipChart> composite = ShownRelationshipChart(*m_main->Charts());
    QVERIFY(composite && composite->composite);
    QCOMPARE(composite->composite->houseMethod, CompositeHouseMethod::Anchored);
    const WheelCharts wheel = m_main->WindowWheel();
    QVERIFY(!wheel.outer);
    QCOMPARE(wheel.inner->bodies, composite->chart.bodies);
    QCOMPARE(wheel.houses->cusps, composite->chart.cusps);
    QCOMPARE(wheel.aspects, composite->aspects);
    QVERIFY(!outerSun->isVisible());
    QCOMPARE(m_main->findChild<QLabel*>(QStringLiteral("LabData(0)"))->text(),
             QStringLiteral("الهيئة المركّبة: أحمد وسلمى"));
    QCOMPARE(m_main->findChild<QLabel*>(QStringLiteral("LabChartKind"))->text(), QStringLiteral("الهيئة: مركّبة"));
    QVERIFY(window->Tabs()->isTabVisible(lastTab));
    QCOMPARE(window->Tabs()->tabText(lastTab), QStringLiteral("الهيئة المركّبة"));
    QCOMPARE(window->Table(QStringLiteral("TblChart(1)"))->rowCount(), BodiesPerChart);
    QCOMPARE(window->Table(QStringLiteral("TblChart(3)"))->rowCount(), composite->aspects.size());
    // Its reading on the page after it, every section's heading and text.
    QVERIFY(window->Tabs()->isTabVisible(lastTab + 1));
    QCOMPARE(window->Tabs()->tabText(lastTab + 1), QStringLiteral("قراءة الهيئة المركّبة"));
    const QString reading = window->findChild<QTextBrowser*>(QStringLiteral("TxtChartReading"))->toPlainText();
    const QList<ReadingSection> sections = RelationshipReadingSections(*composite, m_catalogue);
    QVERIFY(sections.size() > 8);
    for (const ReadingSection& section : sections)
        QVERIFY2(reading.contains(section.heading) && reading.contains(section.text), qPrintable(section.heading));

    // The Davison chart names the atlas place nearest to it, if any, from the window's data folder.
    m_main->ChooseRelationship({ ChartKind::Davison, CompositeHouseMethod::Anchored, DavisonPlaceMethod::GreatCircle });
    QCOMPARE(window->Tabs()->tabText(lastTab), QStringLiteral("هيئة ديفيسون"));
    QCOMPARE(m_main->Charts()->relationship.kind, ChartKind::Davison);

    // Kept: the next window shows the same chart with the same methods.
    m_main = std::make_unique<FrmMain>(m_catalogue, FixedClock, m_folder.path());
    QCOMPARE(m_main->RelationshipChosen(),
             (RelationshipChoices { ChartKind::Davison, CompositeHouseMethod::Anchored, DavisonPlaceMethod::GreatCircle }));
    QVERIFY(m_main->Calculate(InitialEntry()));
    QVERIFY(!m_main->WindowWheel().outer);
    m_main->ChooseRelationship({});
    QVERIFY(m_main->WindowWheel().outer);
    QCOMPARE(m_main->findChild<QLabel*>(QStringLiteral("LabData(0)"))->text(), QStringLiteral("هيئة مقارنة أحمد بسلمى"));
}
