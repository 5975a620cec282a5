// The main road on screen: start-up, the birth-data form and its checks, the
// calculation, the summary, the report viewer and the about box.
#include "calendar/BirthDate.h"
#include "core/PairCharts.h"
#include "widgets/CaptionLabel.h"
#include "app/FrmAnalyse.h"
#include "app/FrmApropos.h"
#include "app/FrmMain.h"
#include "app/HouseSystemChoice.h"
#include "ephemeris/HouseSystems.h"
#include "exports/ReportText.h"
#include "widgets/GlyphLabel.h"
#include "widgets/MessageBoxes.h"
#include "core/WorkingPair.h"
#include "forms/FrmDate.h"
#include "synastry/TextCatalogue.h"
#include "support/WindowTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QWheelEvent>
#include <QLabel>
#include <QMenu>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <functional>

// Drives the main window, the birth-data form, the report viewer and the about box through Qt
// Test. init builds a fresh FrmMain on the fixed clock and the temporary folder before each test,
// and cleanup destroys it, so no window state passes between tests. The text catalogue is loaded
// only once. Tests that need a question answered install their own choice handler.
class TestMainRoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void analysisBeforeAnyCalculationShowsTheInstructions();
    void confirmingTheInitialContents();
    void theWindowGrowsAndTheWheelWithIt();
    void emptyNamesAndAZoneWestOfGreenwich_data();
    void emptyNamesAndAZoneWestOfGreenwich();
    void closingTheFormOffersWhatWasTypedOnce_data();
    void closingTheFormOffersWhatWasTypedOnce();
    void unusualInputIsComputedWithoutHarm();
    void summaryShowsMinutesInTwoDigits();
    void aboutKeepsTheIntroductionButCommandsHideIt();
    void viewerScrollWalk();
    void viewerStopsAtTheFirstAndLastLine();
    void viewerKeysAndWheel_data();
    void viewerKeysAndWheel();
    void viewerTextIsSelectedAndCopied();
    void fieldChecksPutBackAndSelect();
    void refusedBoxKeepsTheFocusWhenTheFormIsActiveAgain();
    void confirmationRefusesWhatCannotBeComputed_data();
    void confirmationRefusesWhatCannotBeComputed();
    void enterWalksThroughOnePersonsBoxes();
    void enterConfirmsTheForm_data();
    void enterConfirmsTheForm();
    void linksAreReachedWithTabAndClickedWithKeys_data();
    void linksAreReachedWithTabAndClickedWithKeys();
    void commandsNameTheirKeys();
    void anHourTheClocksSkippedIsAsked_data();
    void anHourTheClocksSkippedIsAsked();
    void houseSystemChosenOverridesTheCityFormAndIsKept();
    void houseSystemMenuShowsAndMakesTheChoice();
    void housesThatFellBackAreSaid();
    void housesOfEachPersonWhenTheyDiffer_data();
    void housesOfEachPersonWhenTheyDiffer();
    void viewerNamesEachAspectUnderItsHeading();

private:
    // The summary label named LabData(i). The tests use indexes 0 to 11, each holding one line of
    // the summary.
    QLabel* Summary(int i) const { return m_main->findChild<QLabel*>(QStringLiteral("LabData(%1)").arg(i)); }
    // Opens the birth-data form, lets `edit` change it if one is given, and clicks OK.
    void Confirm(const std::function<void(FrmDate&)>& edit = {});
    // A report far taller than the viewer: a dozen catalogue texts.
    QString LongReport() const;

    // Loaded once in initTestCase. Every main window and every expected catalogue text in these
    // tests use this copy.
    TextCatalogue m_catalogue;
    // Rebuilt in init and reset in cleanup. A test may replace it to stand for a new start of the
    // program.
    std::unique_ptr<FrmMain> m_main;
    QList<ShownMessage> m_messages;
    // Given to each FrmMain. The about box is expected to show this folder's path.
    QTemporaryDir m_folder;
};

void TestMainRoad::initTestCase()
{
    m_catalogue = TextCatalogue::LoadShipped();
}

void TestMainRoad::init()
{
    m_messages.clear();
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
    // Every test starts without a house system chosen (in the test program's own settings).
    SetChosenHouseSystem({});
    // Made only after the house system choice is cleared, because a new FrmMain reads the stored
    // choice (see the restart in houseSystemChosenOverridesTheCityFormAndIsKept).
    m_main = std::make_unique<FrmMain>(m_catalogue, FixedClock, m_folder.path());
    m_main->show();
    // Waiting until the window is exposed lets key presses and geometry checks act on a window
    // that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TestMainRoad::cleanup()
{
    // The window is destroyed while the capturing handler is still set. The choice handler is
    // reset as well, since several tests install one.
    m_main.reset();
    SetMessageHandler({});
    SetChoiceHandler({});
}

void TestMainRoad::Confirm(const std::function<void(FrmDate&)>& edit)
{
    // The callback is registered before the CmdDate click so it is ready when the form appears. It
    // applies the edit and then clicks OK.
    WhenShown<FrmDate>([edit](FrmDate& form) {
        if (edit)
            edit(form);
        form.CmdOK()->click();
    });
    m_main->findChild<QPushButton*>(QStringLiteral("CmdDate"))->click();
}

void TestMainRoad::analysisBeforeAnyCalculationShowsTheInstructions()
{
    QString shown;
    int top = 0;
    WhenShown<FrmAnalyse>([&](FrmAnalyse& viewer) {
        shown = viewer.Caption();
        top = viewer.TopTwips();
        viewer.reject();
    });
    m_main->findChild<QPushButton*>(QStringLiteral("CmdAnalyse"))->click();
    // With no pair, the viewer's caption is the fixed instruction text, and its top rests at 90
    // twips, the start position the scrolling tests also return to.
    QCOMPARE(shown, FrmAnalyse::InstructionText());
    QCOMPARE(top, 90);
    QVERIFY(shown.startsWith(QStringLiteral("لم يتم إدخال بيانات الشخص الطالب و المطلوب\r\nاتبع الخطوات التالية :\r\n")));
    // The introduction is hidden once the analysis command has run.
    QVERIFY(!m_main->findChild<QLabel*>(QStringLiteral("LabPresentation"))->isVisible());
}

void TestMainRoad::theWindowGrowsAndTheWheelWithIt()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // At the described size every control stands where it always has.
    auto* date = m_main->findChild<QPushButton*>(QStringLiteral("CmdDate"));
    auto* web = m_main->findChild<QLabel*>(QStringLiteral("Lab_URL"));
    // 700×560 is both the starting size and the minimum size, and every geometry below is measured
    // at that size.
    QCOMPARE(m_main->size(), QSize(700, 560));
    QCOMPARE(m_main->minimumSize(), QSize(700, 560));
    QCOMPARE(date->geometry(), QRect(522, 176, 170, 40));
    QCOMPARE(web->geometry(), QRect(15, 538, 289, 16));
    Confirm();
    auto* sun = m_main->findChild<QLabel*>(QStringLiteral("LabPln_Nat(0)"));
    const double smallScale = m_main->WindowWheel().scale;
    const qreal smallFont = sun->font().pointSizeF();

    // Grown: the commands keep to the right edge, the footer to the bottom,
    // and the wheel and its glyphs grow with the window, all inside it.
    m_main->resize(1600, 1000);
    // Growing the window by 900×440 moves the date button right by exactly 900 and the footer link
    // down by exactly 440. Their distances to the right and bottom edges stay the same.
    QCOMPARE(date->geometry(), QRect(522 + 900, 176, 170, 40));
    QCOMPARE(web->geometry(), QRect(15, 538 + 440, 289, 16));
    const WheelCharts grown = m_main->WindowWheel();
    // More than twice the small scale and font size, which shows that the wheel and its glyphs
    // follow the window size.
    QVERIFY(grown.scale > 2 * smallScale);
    QVERIFY(sun->font().pointSizeF() > 2 * smallFont);
    // All 12 glyph labels of both rings must lie inside the window and clear of the date button.
    for (const char* ring : { "LabPln_Nat(%1)", "LabPln_Trs(%1)" }) {
        for (int k = 0; k < 12; ++k) {
            const QRect label = m_main->findChild<QLabel*>(QString::fromLatin1(ring).arg(k))->geometry();
            QVERIFY(m_main->rect().contains(label));
            QVERIFY(!label.intersects(date->geometry()));
        }
    }

    // And back: as it was.
    m_main->resize(700, 560);
    QCOMPARE(date->geometry(), QRect(522, 176, 170, 40));
    QCOMPARE(web->geometry(), QRect(15, 538, 289, 16));
    // Exact equality: after the return to 700×560 the scale must come back to the very same value,
    // not merely a close one.
    QCOMPARE(m_main->WindowWheel().scale, smallScale);
}

void TestMainRoad::confirmingTheInitialContents()
{
    // Before the first calculation no glyph label shows (none is made yet).
    auto* glyph = m_main->findChild<QLabel*>(QStringLiteral("LabPln_Trs(0)"));
    // findChild may find nothing, because the glyph labels are only created by the first
    // calculation.
    QVERIFY(!glyph || !glyph->isVisible());
    for (int i = 0; i < 12; ++i)
        QVERIFY(Summary(i)->text().isEmpty());

    Confirm();
    glyph = m_main->findChild<QLabel*>(QStringLiteral("LabPln_Trs(0)"));
    QVERIFY(glyph);

    // 1980-07-26 at 2.9 hours (single precision) and 1974-08-08 at 2.5 hours, UT.
    const PairCharts* charts = m_main->Charts();
    QVERIFY(charts);
    // Exact Julian days, so any change in how the typed date, time and zone become UT shows here.
    QCOMPARE(charts->personA.julianDayUt, 2444446.6208333373);
    QCOMPARE(charts->personB.julianDayUt, 2442267.6041666665);
    QCOMPARE(charts->personA.place.label, QStringLiteral("خنيفرة - المغرب"));
    QCOMPARE(Summary(0)->text(), QStringLiteral("هيئة مقارنة أحمد بسلمى"));
    // 2.9 hours is shown as 2:54, since 0.9 × 60 = 54.
    QCOMPARE(Summary(1)->text(), QStringLiteral("تاريخ ميلاد الطالب : 1980/7/26 2:54"));
    QCOMPARE(Summary(2)->text(), QStringLiteral("إسم بلده : خنيفرة - المغرب"));
    QCOMPARE(Summary(3)->text(), QStringLiteral("طول البلد :"));
    QCOMPARE(Summary(4)->text(), QStringLiteral("عرض البلد :"));
    QCOMPARE(Summary(5)->text(), QStringLiteral("المنطقة الزمنية : 0"));
    QCOMPARE(Summary(6)->text(), QStringLiteral("تعديل التوقيت الصيفي : 0"));
    // PersonB's 2.5 hours is shown as 2:30.
    QCOMPARE(Summary(7)->text(), QStringLiteral("تاريخ ميلاد المطلوب : 1974/8/8 2:30"));
    // The coordinate labels hold a glyph caption. VisualText below checks how that caption reads
    // on screen.
    QCOMPARE(qobject_cast<GlyphLabel*>(Summary(8))->caption(), QStringLiteral("q40p5"));
    QCOMPARE(qobject_cast<GlyphLabel*>(Summary(9))->caption(), QStringLiteral("q56p32"));
    // The coordinates read degrees first, then minutes, as they stand on screen.
    QCOMPARE(VisualText(*Summary(8)), QStringLiteral("5° 40′"));
    QCOMPARE(VisualText(*Summary(9)), QStringLiteral("32° 56′"));
    // The hemisphere words for this place: west in longitude and north in latitude.
    QCOMPARE(Summary(10)->text(), QStringLiteral("غرب"));
    QCOMPARE(Summary(11)->text(), QStringLiteral("شمال"));
    // Labels keep their right edge and grow to the left.
    QCOMPARE(Summary(1)->geometry().right() + 1, 671);
    QCOMPARE(Summary(2)->geometry().right() + 1, 671);
    QVERIFY(glyph->isVisible());
    // The inner ring names PersonA in its tool-tips and is green; the outer names PersonB.
    auto* inner = m_main->findChild<QLabel*>(QStringLiteral("LabPln_Nat(0)"));
    QVERIFY(inner->toolTip().startsWith(QStringLiteral("شمس أحمد  ")));
    QVERIFY(glyph->toolTip().startsWith(QStringLiteral("شمس سلمى  ")));
    // The inner ring, PersonA's, is drawn in pure green.
    QCOMPARE(inner->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // The names in their rings' colours.
    auto* ringA = m_main->findChild<QLabel*>(QStringLiteral("LabRingA"));
    auto* ringB = m_main->findChild<QLabel*>(QStringLiteral("LabRingB"));
    QVERIFY(ringA->isVisible() && ringA->text().endsWith(QStringLiteral("أحمد")));
    QVERIFY(ringB->isVisible() && ringB->text().endsWith(QStringLiteral("سلمى")));
    // Each ring's name label takes the colour of that ring's glyphs.
    QCOMPARE(ringA->palette().color(QPalette::WindowText), inner->palette().color(QPalette::WindowText));
    QCOMPARE(ringB->palette().color(QPalette::WindowText), glyph->palette().color(QPalette::WindowText));
    // No two glyph labels of a ring cover each other.
    for (const char* ring : { "LabPln_Nat(%1)", "LabPln_Trs(%1)" }) {
        for (int a = 0; a < 12; ++a)
            for (int b = a + 1; b < 12; ++b)
                QVERIFY(!m_main->findChild<QLabel*>(QString::fromLatin1(ring).arg(a))->geometry().intersects(
                    m_main->findChild<QLabel*>(QString::fromLatin1(ring).arg(b))->geometry()));
    }
    QCOMPARE(glyph->palette().color(QPalette::WindowText), QColor(255, 255, 192));

    const QString report = m_main->ReportText();
    // The report begins with the introduction text and ends with the closing text from the
    // catalogue.
    QVERIFY(report.startsWith(m_catalogue.CatalogueText(TextCatalogue::IntroductionKey)));
    QVERIFY(report.endsWith(m_catalogue.CatalogueText(TextCatalogue::ClosingKey)));
    QVERIFY(report.size() > 813 + 244);

    // The form was only hidden and is the same one next time.
    FrmDate* form = &m_main->DateForm();
    // After OK the form is only hidden; the same object is checked again below.
    QVERIFY(!form->isVisible());

    QString shown;
    WhenShown<FrmAnalyse>([&](FrmAnalyse& viewer) {
        shown = viewer.Caption();
        viewer.reject();
    });
    // Analyse shows the viewer, whose caption must be the whole report text.
    m_main->Analyse();
    QCOMPARE(shown, report);

    // Confirming again without changes gives the same report and state.
    const PairCharts before = *m_main->Charts();
    Confirm();
    // The second confirmation reuses the same form object.
    QCOMPARE(&m_main->DateForm(), form);
    QCOMPARE(m_main->ReportText(), report);
    // Only personA and aspects are compared here; the rest of the state is covered by the
    // identical report text.
    QVERIFY(m_main->Charts()->personA == before.personA);
    QVERIFY(m_main->Charts()->aspects == before.aspects);
}

void TestMainRoad::emptyNamesAndAZoneWestOfGreenwich_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<float>("typedZone");
    QTest::addColumn<QString>("yearA");
    QTest::addColumn<QString>("zoneText");
    // The zone typed for the place is the one used; the longitude no longer replaces it.
    QTest::newRow("75 W with zone 5") << -75.0 << 5.0f << "1980" << "5";
    QTest::newRow("72.8 E with zone -5.5, not -5") << 72.8 << -5.5f << "1980" << "-5.5";
    QTest::newRow("31 E with zone -2") << 31.0 << -2.0f << "1980" << "-2";
    QTest::newRow("1884 is zone time") << -5.63 << 0.0f << "1884" << "0";
    // 1883 uses mean local time: longitude -5.63 gives 5.63 / 15 = 0.3753333 hours, shown instead
    // of the typed 0.
    QTest::newRow("1883 is mean local time") << -5.63 << 0.0f << "1883" << "0.3753333";
}

void TestMainRoad::emptyNamesAndAZoneWestOfGreenwich()
{
    QFETCH(double, longitude);
    QFETCH(float, typedZone);
    QFETCH(QString, yearA);
    QFETCH(QString, zoneText);
    // The place is set through SetPair as the city form would set it. The names are cleared, and
    // PersonA's year decides whether zone time or mean local time is used.
    Confirm([&](FrmDate& form) {
        // As the city form would choose it, for a place typed by hand.
        WorkingPair pair = form.Pair();
        pair.place.longitude = longitude;
        pair.place.zone = typedZone;
        form.SetPair(pair);
        form.TxtName(0)->clear();
        form.TxtName(1)->clear();
        form.TxtAnne(0)->setText(yearA);
    });
    QVERIFY(m_messages.isEmpty());
    // With both names empty, the title keeps its fixed words and separators, with nothing where
    // the names go.
    QCOMPARE(Summary(0)->text(), QStringLiteral("هيئة مقارنة  ب"));
    QCOMPARE(Summary(5)->text(), QStringLiteral("المنطقة الزمنية : ") + zoneText);
}

void TestMainRoad::closingTheFormOffersWhatWasTypedOnce_data()
{
    QTest::addColumn<bool>("calculated"); // a pair calculated before, or the sample pair
    QTest::addColumn<int>("answer");      // 0 take it back, 1 drop it, -1 cancel
    QTest::newRow("taken back") << true << 0;
    QTest::newRow("dropped") << true << 1;
    QTest::newRow("cancelled") << true << -1;
    QTest::newRow("taken back, nothing calculated yet") << false << 0;
    QTest::newRow("dropped for the sample pair") << false << 1;
}

void TestMainRoad::closingTheFormOffersWhatWasTypedOnce()
{
    QFETCH(bool, calculated);
    QFETCH(int, answer);
    QStringList asked;
    QList<int> defaults;
    // Records each question and its default choice, and returns the answer from the data row.
    SetChoiceHandler([&](const ShownMessage& question, const QStringList&) {
        asked << question.text;
        defaults << question.defaultChoice;
        return answer;
    });
    if (calculated)
        Confirm([](FrmDate& form) { form.TxtName(0)->setText(QStringLiteral("خالد")); });
    // The pair that must stay shown: the one just calculated, or the start-up pair when nothing
    // was calculated.
    const WorkingPair shownPair = calculated ? m_main->Pair() : InitialEntry();

    // Opening and closing without a change leaves nothing to offer.
    WhenShown<FrmDate>([](FrmDate& form) { form.reject(); });
    // Opened and rejected without a change: this must ask nothing, now or later.
    m_main->NewChart();

    // Typed, then closed: the form is discarded, the window keeps its pair.
    WhenShown<FrmDate>([](FrmDate& form) {
        form.TxtName(0)->setText(QStringLiteral("سعيد"));
        form.TxtAnne(1)->setText(QStringLiteral("1975"));
        form.reject();
    });
    // Typed text followed by a reject asks nothing at closing; the question waits for the next
    // opening.
    m_main->NewChart();
    QVERIFY(asked.isEmpty());
    // No FrmDate child remains, so the rejected form no longer exists under the main window.
    QVERIFY(!m_main->findChild<FrmDate*>());
    if (calculated)
        QCOMPARE(m_main->Pair(), shownPair);

    // Opens the form, records the pair it shows, checks that two boxes display that pair, and
    // rejects it. The answer to any question decides which pair appears.
    const auto open = [&] {
        WorkingPair opened;
        WhenShown<FrmDate>([&opened](FrmDate& form) {
            opened = form.Pair();
            QCOMPARE(form.TxtName(0)->text(), opened.persons[0].name);
            QCOMPARE(form.TxtAnne(1)->text(), opened.persons[1].year);
            form.reject();
        });
        m_main->NewChart();
        return opened;
    };
    if (answer < 0) {
        // Cancelled, the question is no answer: the form stays closed and the
        // question waits for the next opening.
        m_main->NewChart();
        // The cancelled question counts once, and no form is created from that opening.
        QCOMPARE(asked.size(), 1);
        QVERIFY(!m_main->findChild<FrmDate*>());
        // From here the cancelled row carries on as a drop, with the counters emptied so the
        // checks below hold for it too.
        answer = 1;
        asked.clear();
        defaults.clear();
    }

    // The next opening asks, naming what was typed; Enter takes it back.
    WorkingPair opened = open();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QStringLiteral("استعادة ما كتبته؟")) && asked[0].contains(QStringLiteral("سعيد")),
             qPrintable(asked[0]));
    // The default choice is 0, to take the text back, so that is what Enter chooses.
    QCOMPARE(defaults[0], 0);
    if (answer == 0) {
        QCOMPARE(opened.persons[0].name, QStringLiteral("سعيد"));
        QCOMPARE(opened.persons[1].year, QStringLiteral("1975"));
    } else {
        QCOMPARE(opened, shownPair);
    }

    // Taken back and closed again, it is offered again; dropped, it is gone.
    opened = open();
    // Text taken back and then rejected is still offered again, which makes two questions. Dropped
    // text is gone, so the second opening asks nothing.
    QCOMPARE(asked.size(), answer == 0 ? 2 : 1);
    QCOMPARE(opened.persons[0].name, answer == 0 ? QStringLiteral("سعيد") : shownPair.persons[0].name);

    // A confirmation leaves nothing to offer, and the form keeps what was confirmed.
    Confirm([](FrmDate& form) { form.TxtName(1)->setText(QStringLiteral("ليلى")); });
    const int questions = asked.size();
    opened = open();
    // After a confirmation no new question appears, and the form opens on the confirmed pair, with
    // PersonB named ليلى.
    QCOMPARE(asked.size(), questions);
    QCOMPARE(opened, m_main->Pair());
    QCOMPARE(opened.persons[1].name, QStringLiteral("ليلى"));
}

void TestMainRoad::unusualInputIsComputedWithoutHarm()
{
    // Arabic-Indic digits count as the numbers they are, a year long before
    // the calendar reform computes (in the Julian calendar), a long name with
    // line breaks goes through.
    const QString longName = QString(QStringLiteral("ن")).repeated(10000) + QStringLiteral("\nسطر");
    Confirm([&](FrmDate& form) {
        // Arabic-Indic digits for the day and minute; they must read as 26 and 54.
        form.TxtJour(0)->setText(QStringLiteral("٢٦"));
        form.TxtMin(0)->setText(QStringLiteral("٥٤"));
        form.TxtJour(1)->setText(QStringLiteral("29"));
        form.TxtMois(1)->setText(QStringLiteral("2"));
        form.TxtAnne(1)->setText(QStringLiteral("-500"));
        form.TxtHour(1)->setText(QStringLiteral("23"));
        form.TxtName(1)->setText(longName);
    });
    QVERIFY(m_messages.isEmpty());
    // The typed day reads as 26, and the summary matches the start-up date at 2:54.
    QCOMPARE(TypedDateOf(m_main->Pair().persons[0]).day, 26);
    QCOMPARE(Summary(1)->text(), QStringLiteral("تاريخ ميلاد الطالب : 1980/7/26 2:54"));
    // 29 February of year -500 is accepted. In the Julian calendar every year divisible by 4 is a
    // leap year, and -500 / 4 = -125.
    QCOMPARE(TypedDateOf(m_main->Pair().persons[1]), (TypedDate { -500, 2, 29 }));
    // Hour 23 with the start-up minute 30 gives 23.5 local hours.
    QCOMPARE(LocalHoursOf(m_main->Pair().persons[1]), 23.5f);
    const PairCharts* charts = m_main->Charts();
    QCOMPARE(charts->personB.name, longName);
    // Every body of both charts must have a finite longitude and speed, even for the far-off year.
    for (const Chart* chart : { &charts->personA, &charts->personB })
        for (const ChartBody& body : chart->bodies)
            QVERIFY(std::isfinite(body.longitude) && std::isfinite(body.speed));
    // The report is still complete to its closing text.
    QVERIFY(m_main->ReportText().endsWith(m_catalogue.CatalogueText(TextCatalogue::ClosingKey)));
}

void TestMainRoad::summaryShowsMinutesInTwoDigits()
{
    Confirm([](FrmDate& form) {
        form.TxtHour(0)->setText(QStringLiteral("12"));
        form.TxtMin(0)->setText(QStringLiteral("0"));
        form.TxtHour(1)->setText(QStringLiteral("9"));
        form.TxtMin(1)->setText(QStringLiteral("5"));
    });
    QVERIFY(m_messages.isEmpty());
    // Minutes are padded to two digits (0 becomes 00, 5 becomes 05), while hours are not (9:05).
    QCOMPARE(Summary(1)->text(), QStringLiteral("تاريخ ميلاد الطالب : 1980/7/26 12:00"));
    QCOMPARE(Summary(7)->text(), QStringLiteral("تاريخ ميلاد المطلوب : 1974/8/8 9:05"));
    // The pair keeps what was typed.
    QCOMPARE(m_main->Pair().persons[0].minute, QStringLiteral("0"));
    QCOMPARE(m_main->Pair().persons[1].minute, QStringLiteral("5"));
}

void TestMainRoad::aboutKeepsTheIntroductionButCommandsHideIt()
{
    auto* presentation = m_main->findChild<CaptionLabel*>(QStringLiteral("LabPresentation"));
    QCOMPARE(presentation->caption(), m_catalogue.CatalogueText(TextCatalogue::IntroductionKey));
    bool closedByClick = false;
    // About() does not return while the box is open, so this zero-delay timer acts on the open
    // modal box. It checks the box and its notice, clicks in it, and records whether the click
    // closed it.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        QVERIFY(about && about->objectName() == QStringLiteral("FrmApropos"));
        // It says where the table files are, under which licence the program comes, and whose data it uses.
        const QString notice = about->findChild<QLabel*>(QStringLiteral("LabNotice"))->text();
        for (const QString& part : { m_folder.path(), QStringLiteral("AGPL-3.0-or-later"), QStringLiteral("الزيج السويسري"),
                                     QStringLiteral("GeoNames"), QStringLiteral("CC BY 4.0"), QStringLiteral("Unicode CLDR"),
                                     QStringLiteral("i18n-iso-countries") })
            QVERIFY2(notice.contains(part), qPrintable(part));
        QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(100, 100));
        closedByClick = !about->isVisible();
    });
    m_main->About();
    QVERIFY(closedByClick);
    // Closing the about box leaves the introduction visible.
    QVERIFY(presentation->isVisible());

    // The pair editor opens; closing it at once is enough here.
    QTimer::singleShot(0, [] {
        if (auto* window = QApplication::activeModalWidget())
            window->close();
    });
    m_main->findChild<QPushButton*>(QStringLiteral("CmdSave"))->click();
    // After a command such as CmdSave the introduction is hidden.
    QVERIFY(!presentation->isVisible());
}

QString TestMainRoad::LongReport() const
{
    QStringList texts;
    // Only the first 12 keys are used; with fewer keys, mid returns what there is.
    for (int key : m_catalogue.Keys().mid(0, 12))
        texts << m_catalogue.CatalogueText(key);
    return texts.join(QStringLiteral("\r\n"));
}

void TestMainRoad::viewerScrollWalk()
{
    FrmAnalyse viewer;
    viewer.SetReport(LongReport());
    viewer.show();
    auto* up = viewer.findChild<QLabel*>(QStringLiteral("ImgScroll(0)"));
    auto* down = viewer.findChild<QLabel*>(QStringLiteral("ImgScroll(1)"));
    auto* text = viewer.findChild<QLabel*>(QStringLiteral("LabAnalyse"));
    const QImage upAtRest = up->pixmap().toImage();

    QList<int> walk { viewer.TopTwips() };
    QTest::mouseClick(down, Qt::LeftButton);
    walk << viewer.TopTwips();
    for (QLabel* arrow : { up, up, down, down, down }) {
        QTest::mouseClick(arrow, Qt::LeftButton);
        walk << viewer.TopTwips();
    }
    // The walk: a start at 90; down at the start stays at 90; up twice moves 1000 twips each time
    // (-910, -1910); down three times comes back and stops at 90.
    QCOMPARE(walk, (QList<int> { 90, 90, -910, -1910, -910, 90, 90 }));
    // The text label sits 6 pixels below the viewer's top.
    QCOMPARE(text->mapTo(&viewer, QPoint(0, 0)).y(), 6);

    // Pressed picture while the button is down, the resting one after.
    QTest::mousePress(up, Qt::RightButton);
    // Any button changes the arrow's picture while pressed, here the right button, and the resting
    // picture returns on release.
    QVERIFY(up->pixmap().toImage() != upAtRest);
    QTest::mouseRelease(up, Qt::RightButton);
    QCOMPARE(up->pixmap().toImage(), upAtRest);
}

void TestMainRoad::viewerStopsAtTheFirstAndLastLine()
{
    FrmAnalyse viewer;
    viewer.SetReport(LongReport());
    viewer.show();
    auto* up = viewer.findChild<QLabel*>(QStringLiteral("ImgScroll(0)"));
    auto* down = viewer.findChild<QLabel*>(QStringLiteral("ImgScroll(1)"));
    auto* text = viewer.findChild<QLabel*>(QStringLiteral("LabAnalyse"));
    auto* view = text->parentWidget();
    const int lowest = viewer.LowestTopTwips();
    // The long report scrolls beyond two 1000-twip steps, so forty presses are sure to reach the
    // limit.
    QVERIFY(lowest < -1910);

    // Forty presses of the up-arrow end with the last line at the bottom of the
    // view, not with a blank page.
    for (int press = 0; press < 40; ++press)
        QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(viewer.TopTwips(), lowest);
    // The text's bottom, in view coordinates, must lie within the view and less than 30 pixels
    // above the view's bottom edge.
    const int textBottom = text->mapTo(view, QPoint(0, text->heightForWidth(text->width()))).y();
    QVERIFY2(textBottom <= view->height() && textBottom > view->height() - 30, qPrintable(QString::number(textBottom)));
    // The text is drawn only inside the view, which lies within the window.
    QVERIFY(viewer.rect().contains(view->geometry()));

    // Back down: the steps never go past the start.
    for (int press = 0; press < 40; ++press)
        QTest::mouseClick(down, Qt::LeftButton);
    // Forty presses of the down arrow stop at 90 and never go past it.
    QCOMPARE(viewer.TopTwips(), 90);

    // A text that fits does not move at all.
    FrmAnalyse shortText;
    // No report is set on this viewer; the up arrow must leave its top at 90.
    shortText.show();
    QTest::mouseClick(shortText.findChild<QLabel*>(QStringLiteral("ImgScroll(0)")), Qt::LeftButton);
    QCOMPARE(shortText.TopTwips(), 90);
}

void TestMainRoad::viewerKeysAndWheel_data()
{
    // Key values ±1 stand for wheel notches, since no Qt::Key value used here equals either one.
    QTest::addColumn<QList<int>>("keys"); // Qt::Key values; 1 and -1 are wheel notches
    QTest::addColumn<QString>("where");    // "start", "end", "between"

    QTest::newRow("down arrow") << QList<int> { Qt::Key_Down } << "between";
    QTest::newRow("page down") << QList<int> { Qt::Key_PageDown } << "between";
    QTest::newRow("page down then page up") << QList<int> { Qt::Key_PageDown, Qt::Key_PageUp } << "start";
    QTest::newRow("up arrow at the start") << QList<int> { Qt::Key_Up } << "start";
    QTest::newRow("end") << QList<int> { Qt::Key_End } << "end";
    QTest::newRow("end then page down") << QList<int> { Qt::Key_End, Qt::Key_PageDown } << "end";
    QTest::newRow("end then home") << QList<int> { Qt::Key_End, Qt::Key_Home } << "start";
    QTest::newRow("wheel towards the user") << QList<int> { -1 } << "between";
    QTest::newRow("wheel back") << QList<int> { -1, 1 } << "start";
    QTest::newRow("wheel away at the start") << QList<int> { 1 } << "start";
}

void TestMainRoad::viewerKeysAndWheel()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, where);
    FrmAnalyse viewer;
    viewer.SetReport(LongReport());
    ShowActive(viewer);
    auto* text = viewer.findChild<QLabel*>(QStringLiteral("LabAnalyse"));
    for (int key : keys) {
        if (key == 1 || key == -1) {
            const QPoint at = text->rect().center();
            // One notch is an angle delta of 120. A positive delta (away from the user) scrolls
            // towards the start, as the data rows expect.
            QWheelEvent wheel(at, text->mapToGlobal(at), QPoint(), QPoint(0, 120 * key), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(text, &wheel);
        } else {
            // The keys work also while the text has the focus (after a selection).
            text->setFocus();
            QTest::keyClick(text, Qt::Key(key));
        }
    }
    // "between" means strictly inside the range: below the start at 90 and above the lowest top.
    if (where == "start")
        QCOMPARE(viewer.TopTwips(), 90);
    else if (where == "end")
        QCOMPARE(viewer.TopTwips(), viewer.LowestTopTwips());
    else
        QVERIFY(viewer.TopTwips() < 90 && viewer.TopTwips() > viewer.LowestTopTwips());
    // None of these keys closes the viewer.
    QVERIFY(viewer.isVisible());
}

void TestMainRoad::viewerTextIsSelectedAndCopied()
{
    FrmAnalyse viewer;
    viewer.SetReport(LongReport());
    ShowActive(viewer);
    auto* text = viewer.findChild<QLabel*>(QStringLiteral("LabAnalyse"));
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The first 20 characters are selected. Ctrl+C must copy exactly those, so the clipboard is
    // emptied first.
    text->setSelection(0, 20);
    text->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text->text().left(20));
    QVERIFY(viewer.isVisible());

    // The context menu offers copying, in Arabic.
    QStringList offered;
    // The menu is read 50 ms after the context-menu event is sent, then closed. QTRY_VERIFY waits
    // until that has happened.
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                offered << action->text();
            menu->close();
        }
    });
    const QPoint at = text->rect().topRight() + QPoint(-40, 10);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
    QApplication::sendEvent(text, &request);
    QTRY_VERIFY(!offered.isEmpty());
    // Exactly two entries, in this order: copy, then select all.
    QCOMPARE(offered, (QStringList { QStringLiteral("نسخ"), QStringLiteral("تحديد الكل") }));
}

void TestMainRoad::fieldChecksPutBackAndSelect()
{
    FrmDate& form = m_main->DateForm();
    ShowActive(form);

    QLineEdit* day = form.TxtJour(0);
    day->setFocus();
    // Focus selects the whole text, so the first digit typed replaces it.
    QVERIFY(day->hasSelectedText());
    // "0" is the start of "03": no message while it is being typed.
    QTest::keyClick(day, Qt::Key_0);
    QCOMPARE(day->text(), QStringLiteral("0"));
    QTest::keyClick(day, Qt::Key_3);
    QCOMPARE(day->text(), QStringLiteral("03"));
    QVERIFY(m_messages.isEmpty());

    // "32" can never be a day: refused at once, put back and selected.
    QTest::keyClick(day, Qt::Key_Backspace);
    QTest::keyClick(day, Qt::Key_Backspace);
    QTest::keyClicks(day, QStringLiteral("32"));
    // The "3" alone is accepted, and the "2" makes 32, which is refused at once with a critical
    // message.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("المرجو إدخال رقم صحيح"));
    QCOMPARE(m_messages[0].title, QStringLiteral("الكورفان للفلك و التنجيم"));
    QCOMPARE(m_messages[0].icon, MessageIcon::Critical);
    // Put back to 26, the value before editing began, not to the intermediate "03".
    QCOMPARE(day->text(), QStringLiteral("26"));
    QCOMPARE(day->selectedText(), QStringLiteral("26"));

    // Deleting every digit waits until the box is left; then the refusal
    // brings the focus back to the box, on its put-back text.
    QTest::keyClick(day, Qt::Key_Backspace);
    QCOMPARE(day->text(), QString());
    QCOMPARE(m_messages.size(), 1);
    // Tab leaves the empty box. The refusal comes after leaving, which is why QTRY_COMPARE waits
    // for it.
    QTest::keyClick(day, Qt::Key_Tab);
    QTRY_COMPARE(m_messages.size(), 2);
    QCOMPARE(day->text(), QStringLiteral("26"));
    // Focus is back in the day box, with its restored text selected.
    QCOMPARE(QApplication::focusWidget(), day);
    QCOMPARE(day->selectedText(), QStringLiteral("26"));

    // A lone "-" starts a negative year.
    QLineEdit* year = form.TxtAnne(0);
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Minus);
    QTest::keyClicks(year, QStringLiteral("500"));
    // The "-" on its own is not refused, so -500 builds up digit by digit without a message.
    QCOMPARE(year->text(), QStringLiteral("-500"));
    QCOMPARE(m_messages.size(), 2);

    // PersonB's refused year takes PersonA's initial year; a program write is
    // checked too. The hour and the minute go back to what they held.
    form.TxtAnne(1)->setText(QStringLiteral("3001"));
    // 3001 is set by code, not typed, and is still refused; it is replaced by 1980, PersonA's
    // initial year, rather than PersonB's own year.
    QCOMPARE(form.TxtAnne(1)->text(), QStringLiteral("1980"));
    form.TxtHour(1)->setText(QStringLiteral("7"));
    form.TxtHour(1)->setText(QStringLiteral("24"));
    // Hour 24 is refused and goes back to 7, the value set just before.
    QCOMPARE(form.TxtHour(1)->text(), QStringLiteral("7"));
    form.TxtMin(1)->setText(QStringLiteral("60"));
    // Minute 60 goes back to PersonB's initial 30, and 59 is then accepted.
    QCOMPARE(form.TxtMin(1)->text(), QStringLiteral("30"));
    form.TxtMin(1)->setText(QStringLiteral("59"));
    QCOMPARE(form.TxtMin(1)->text(), QStringLiteral("59"));
    // Five messages: two for the day box, then one each for year 3001, hour 24 and minute 60.
    QCOMPARE(m_messages.size(), 5);
    form.hide();
}

void TestMainRoad::refusedBoxKeepsTheFocusWhenTheFormIsActiveAgain()
{
    FrmDate& form = m_main->DateForm();
    ShowActive(form);
    QCOMPARE(QApplication::focusWidget(), form.TxtName(0));

    // Under a window manager the message box takes the activation, and the
    // form is activated again when it closes; so is a return from another program.
    QWidget elsewhere;
    // Each message activates another window, as a real message box would take the activation.
    SetMessageHandler([&](const ShownMessage& message) {
        m_messages << message;
        ShowActive(elsewhere);
    });
    QLineEdit* day = form.TxtJour(0);
    day->setFocus();
    QTest::keyClicks(day, QStringLiteral("32"));
    QCOMPARE(m_messages.size(), 1);
    // The refusal has left another window active.
    QCOMPARE(QApplication::activeWindow(), &elsewhere);
    ShowActive(form);

    // On reactivation the focus is back on the refused day box, with its restored 26 selected.
    QCOMPARE(QApplication::focusWidget(), day);
    QCOMPARE(day->selectedText(), QStringLiteral("26"));
    // Typing now goes into the day box and leaves the name untouched.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03"));
    QCOMPARE(day->text(), QStringLiteral("03"));
    QCOMPARE(form.TxtName(0)->text(), QStringLiteral("أحمد"));

    ShowActive(elsewhere);
    // A second round trip to another window keeps the focus on the day box.
    ShowActive(form);
    QCOMPARE(QApplication::focusWidget(), day);
    form.hide();
}

void TestMainRoad::confirmationRefusesWhatCannotBeComputed_data()
{
    QTest::addColumn<int>("person");
    // "focused" is the object name of the box that must hold the focus after OK, and "focusedText"
    // is its selected text.
    QTest::addColumn<QStringList>("date");   // day, month, year; empty: leave them
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("focusedText");
    // 31 February is refused with a message naming PersonB; the focus goes to PersonB's day with
    // "31" selected.
    QTest::newRow("31 February") << 1 << QStringList { "31", "2", "1980" } << "30"
                                 << QStringLiteral("سلمى") << "TxtJour(1)" << "31";
    QTest::newRow("day -5") << 0 << QStringList { "-5", "2", "1980" } << "54"
                            << QStringLiteral("أحمد") << "TxtJour(0)" << "-5";
    // A month of -1 sends the focus to the day box with "3" selected, not to the month box.
    QTest::newRow("month -1") << 0 << QStringList { "3", "-1", "1980" } << "54"
                              << QStringLiteral("أحمد") << "TxtJour(0)" << "3";
    // 1900 is no leap year in the Gregorian calendar (divisible by 100 but not by 400), and the
    // message names that calendar.
    QTest::newRow("29 February 1900") << 1 << QStringList { "29", "2", "1900" } << "30"
                                      << QStringLiteral("الغريغوري") << "TxtJour(1)" << "29";
    // An unfinished box is refused once the form is confirmed; the minute
    // goes back to the minute it had.
    QTest::newRow("empty minute") << 0 << QStringList {} << "" << QStringLiteral("المرجو إدخال رقم صحيح")
                                  << "TxtMin(0)" << "54";
}

void TestMainRoad::confirmationRefusesWhatCannotBeComputed()
{
    QFETCH(int, person);
    QFETCH(QStringList, date);
    QFETCH(QString, minute);
    QFETCH(QString, says);
    QFETCH(QString, focused);
    QFETCH(QString, focusedText);
    bool stillOpen = false;
    QString focusName, selected;
    WhenShown<FrmDate>([&](FrmDate& form) {
        if (!date.isEmpty()) {
            form.TxtJour(person)->setText(date[0]);
            form.TxtMois(person)->setText(date[1]);
            form.TxtAnne(person)->setText(date[2]);
        }
        // The minute is set even when the date is left as it is; an empty minute is refused only
        // at OK.
        form.TxtMin(person)->setText(minute);
        // Setting these values shows no message, so the one message counted later comes from OK.
        QVERIFY(m_messages.isEmpty());
        form.CmdOK()->click();
        stillOpen = form.isVisible();
        focusName = form.focusWidget() ? form.focusWidget()->objectName() : QString();
        if (auto* box = qobject_cast<QLineEdit*>(form.focusWidget()))
            selected = box->selectedText();
        form.reject();
    });
    m_main->findChild<QPushButton*>(QStringLiteral("CmdDate"))->click();
    // The refusal keeps the form open and calculates nothing; the callback rejects the form itself
    // afterwards.
    QVERIFY(stillOpen);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.contains(says), qPrintable(m_messages[0].text));
    QCOMPARE(m_messages[0].icon, MessageIcon::Critical);
    QCOMPARE(focusName, focused);
    QCOMPARE(selected, focusedText);
    // Nothing was calculated.
    QVERIFY(!m_main->Charts());
    QVERIFY(Summary(1)->text().isEmpty());
}

void TestMainRoad::enterWalksThroughOnePersonsBoxes()
{
    FrmDate& form = m_main->DateForm();
    ShowActive(form);
    QCOMPARE(QApplication::focusWidget(), form.TxtName(0));

    // Return moves through PersonB's boxes in this order and ends on the OK button.
    const QList<QWidget*> walk { form.TxtName(1), form.TxtJour(1), form.TxtMois(1), form.TxtAnne(1),
                                 form.TxtHour(1), form.TxtMin(1), form.CmdOK() };
    form.TxtName(1)->setFocus();
    for (int k = 1; k < walk.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), walk[k]);
    }
    form.TxtMin(0)->setFocus();
    // Enter in PersonA's minute box, the last of that person's boxes, also jumps to OK rather than
    // to PersonB's name.
    QTest::keyClick(form.TxtMin(0), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), form.CmdOK());
    // Moving the focus with Return does not confirm the form.
    QVERIFY(form.isVisible());
    form.hide();
}

void TestMainRoad::enterConfirmsTheForm_data()
{
    QTest::addColumn<bool>("onTheButton");
    QTest::newRow("on the confirm button") << true;
    QTest::newRow("no box in focus") << false;
}

void TestMainRoad::enterConfirmsTheForm()
{
    QFETCH(bool, onTheButton);
    bool stillOpen = true;
    WhenShown<FrmDate>([&](FrmDate& form) {
        // Without the button in focus, the key goes to the form itself with no box focused.
        QWidget* target = &form;
        if (onTheButton) {
            form.CmdOK()->setFocus(Qt::TabFocusReason);
            target = form.CmdOK();
        }
        QTest::keyClick(target, Qt::Key_Return);
        stillOpen = form.isVisible();
        if (stillOpen)
            form.reject();
    });
    m_main->NewChart();
    // Return confirmed in both cases: the form closed and the start-up pair was calculated.
    QVERIFY(!stillOpen);
    QVERIFY(m_main->Charts());
    QCOMPARE(Summary(0)->text(), QStringLiteral("هيئة مقارنة أحمد بسلمى"));
}

void TestMainRoad::linksAreReachedWithTabAndClickedWithKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestMainRoad::linksAreReachedWithTabAndClickedWithKeys()
{
    QFETCH(int, key);
    ShowActive(*m_main);
    auto* about = m_main->findChild<QLabel*>(QStringLiteral("LabApropos"));
    auto* exit = m_main->findChild<QLabel*>(QStringLiteral("LabExit"));
    // Tab order: CmdSave, then the about link, then the exit link; Backtab goes back one step.
    m_main->findChild<QPushButton*>(QStringLiteral("CmdSave"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), about);
    QTest::keyClick(about, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), exit);
    QTest::keyClick(exit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), about);

    // In focus, the link wears the buttons' gold frame.
    const QImage framed = about->grab().toImage();
    // The pixel at x = 1, halfway down the grabbed link, must lie within 40 of each channel of
    // #d9b86a.
    const QColor edge = framed.pixelColor(1, framed.height() / 2);
    QVERIFY2(qAbs(edge.red() - 0xd9) < 40 && qAbs(edge.green() - 0xb8) < 40 && qAbs(edge.blue() - 0x6a) < 40,
             qPrintable(edge.name()));

    bool shown = false;
    WhenShown<FrmApropos>([&](FrmApropos& box) {
        shown = true;
        box.reject();
    });
    // Both Return and Space on the focused link open the about box.
    QTest::keyClick(about, Qt::Key(key));
    QVERIFY(shown);
}

void TestMainRoad::commandsNameTheirKeys()
{
    // Each command's tooltip must name its shortcut.
    const std::pair<const char*, const char*> commands[] = {
        { "CmdDate", "Ctrl+N" }, { "CmdOpen", "Ctrl+O" }, { "CmdSave", "Ctrl+S" }, { "LabApropos", "F1" } };
    for (const auto& [name, key] : commands) {
        const QString tip = m_main->findChild<QWidget*>(QLatin1String(name))->toolTip();
        QVERIFY2(tip.contains(QLatin1String(key)), qPrintable(QLatin1String(name) + u' ' + tip));
    }
    // The wheel's tooltip must name these three key combinations.
    for (const char* key : { "Ctrl+P", "Ctrl+E", "Shift+F10" })
        QVERIFY2(FrmMain::WheelToolTip().contains(QLatin1String(key)), qPrintable(FrmMain::WheelToolTip()));
}

void TestMainRoad::anHourTheClocksSkippedIsAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<float>("zone");      // as used: UT = local time + zone - summer time
    QTest::addColumn<int>("summerTime");
    // Paris, 25 March 1990: the clocks went from 02:00 to 03:00.
    QTest::newRow("the offset before") << 0 << -1.0f << 0;
    QTest::newRow("the offset after") << 1 << -1.0f << 1;
    // When the question is cancelled nothing is calculated, so the zone and summer time here are
    // never compared.
    QTest::newRow("cancelled") << -1 << 0.0f << 0;
}

void TestMainRoad::anHourTheClocksSkippedIsAsked()
{
    QFETCH(int, answer);
    QFETCH(float, zone);
    QFETCH(int, summerTime);
    QList<ShownMessage> questions;
    QStringList shownChoices;
    SetChoiceHandler([&](const ShownMessage& question, const QStringList& choices) {
        questions << question;
        shownChoices = choices;
        return answer;
    });
    bool stillOpen = false;
    QWidget* focused = nullptr;
    QWidget* hour = nullptr;
    WhenShown<FrmDate>([&](FrmDate& form) {
        WorkingPair pair = form.Pair();
        pair.place.label = QStringLiteral("باريس - فرنسا");
        pair.place.longitude = 2.3522;
        pair.place.latitude = 48.8566;
        pair.place.zoneId = QStringLiteral("Europe/Paris");
        form.SetPair(pair);
        form.TxtAnne(0)->setText(QStringLiteral("1990"));
        form.TxtMois(0)->setText(QStringLiteral("3"));
        form.TxtJour(0)->setText(QStringLiteral("25"));
        form.TxtHour(0)->setText(QStringLiteral("2"));
        form.TxtMin(0)->setText(QStringLiteral("30"));
        form.CmdOK()->click();
        // Recorded before the reject: the form stays open only when the question was cancelled.
        stillOpen = form.isVisible();
        // Cancelled: back to the hour, to be corrected.
        focused = form.focusWidget();
        hour = form.TxtHour(0);
        if (stillOpen)
            form.reject();
    });
    m_main->findChild<QPushButton*>(QStringLiteral("CmdDate"))->click();

    // Asked once, about PersonA only (PersonB's 1974 birth is unambiguous).
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions[0].text.contains(QStringLiteral("أحمد")));
    QVERIFY(questions[0].text.contains(QStringLiteral("1990/3/25 2:30")));
    // GMT+1 and +2 correspond to zone -1 with no summer time and with one hour of summer time. The
    // sign is wrapped in U+202A and U+202C so that it is laid out left to right inside the Arabic
    // text.
    QCOMPARE(shownChoices, (QStringList { QStringLiteral("غرينتش\u202A+1\u202C (شتوي)"),
                                          QStringLiteral("غرينتش\u202A+2\u202C (صيفي)") }));
    QCOMPARE(stillOpen, answer < 0);
    if (answer < 0)
        QCOMPARE(focused, hour);
    // Cancelled, nothing was calculated.
    QCOMPARE(m_main->Charts() != nullptr, answer >= 0);
    if (answer >= 0) {
        QCOMPARE(m_main->Charts()->personA.place.zone, zone);
        QCOMPARE(int(m_main->Charts()->personA.place.summerTime), summerTime);
    }
}


void TestMainRoad::houseSystemChosenOverridesTheCityFormAndIsKept()
{
    // The test program's settings, never the user's.
    const QString kept = QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).fileName();
    // Fails if the settings file lies under the real writable configuration location.
    QVERIFY2(!kept.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)), qPrintable(kept));

    auto* link = m_main->findChild<QLabel*>(QStringLiteral("LabHouseSystem"));
    QVERIFY(link && link->isVisible());
    QCOMPARE(link->text(), QStringLiteral("البيوت: كما في جدول المدن"));
    QVERIFY(m_main->HouseSystemChosen().isEmpty());

    // Nothing chosen: the city form's letter.
    WorkingPair pair = InitialEntry();
    // The start-up pair's city form gives B, and its second cusp is kept to compare against
    // another system.
    QCOMPARE(pair.houseSystem, QStringLiteral("B"));
    QVERIFY(m_main->Calculate(pair));
    QCOMPARE(m_main->Charts()->personA.houseSystem, QStringLiteral("B"));
    const double alcabitius = m_main->Charts()->personA.cusps[1];

    // Chosen: the pair shown is calculated again with it, and the choice is kept.
    m_main->ChooseHouseSystem(QStringLiteral("K"));
    QCOMPARE(m_main->Charts()->personA.houseSystem, QStringLiteral("K"));
    QCOMPARE(m_main->Charts()->personB.houseSystem, QStringLiteral("K"));
    QVERIFY(m_main->Charts()->personA.cusps[1] != alcabitius);
    // The chosen system applies only at calculation; the pair itself keeps B.
    QCOMPARE(m_main->Pair().houseSystem, QStringLiteral("B"));
    QCOMPARE(link->text(), QStringLiteral("البيوت: كوخ"));
    QCOMPARE(m_main->findChild<QLabel*>(QStringLiteral("LabHousesDrawn"))->text(), QStringLiteral("البيوت: كوخ (Koch)"));
    // The choice is stored, so ChosenHouseSystem reads it back.
    QCOMPARE(ChosenHouseSystem(), QStringLiteral("K"));

    // The next start finds it, and it overrides whatever the city form gives.
    m_main = std::make_unique<FrmMain>(m_catalogue, FixedClock, m_folder.path());
    QCOMPARE(m_main->HouseSystemChosen(), QStringLiteral("K"));
    pair.houseSystem = QStringLiteral("P");
    QVERIFY(m_main->Calculate(pair));
    QCOMPARE(m_main->Charts()->personA.houseSystem, QStringLiteral("K"));

    // Taken back: the city form's letter counts again.
    m_main->ChooseHouseSystem({});
    QCOMPARE(m_main->Charts()->personA.houseSystem, QStringLiteral("P"));
    QVERIFY(ChosenHouseSystem().isEmpty());

    // A kept value that is no offered system counts as none.
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).setValue(QStringLiteral("calculation/houseSystem"), QStringLiteral("G"));
    QVERIFY(ChosenHouseSystem().isEmpty());
}

void TestMainRoad::houseSystemMenuShowsAndMakesTheChoice()
{
    QVERIFY(m_main->Calculate(InitialEntry()));
    m_main->ChooseHouseSystem(QStringLiteral("W"));
    std::unique_ptr<QMenu> menu(m_main->HouseSystemChoiceMenu(nullptr));
    QList<QAction*> choices;
    for (QAction* action : menu->actions())
        if (action->isCheckable())
            choices << action;
    // The city form's choice, then every offered system; only the chosen one checked.
    QCOMPARE(choices.size(), OfferedHouseSystems().size() + 1);
    QVERIFY(choices[0]->text().startsWith(QStringLiteral("كما في جدول المدن")));
    // Only the action whose data is W is checked.
    for (QAction* action : choices)
        QCOMPARE(action->isChecked(), action->data().toString() == u"W");
    // Each offered system has an action carrying its Arabic and Latin names, with its letter as
    // data.
    for (const HouseSystemName& system : OfferedHouseSystems())
        QVERIFY2(std::any_of(choices.begin(), choices.end(),
                             [&](QAction* action) {
                                 return action->text().contains(system.arabic) && action->text().contains(system.latin)
                                     && action->data().toString() == QString(system.letter);
                             }),
                 qPrintable(system.latin));

    // Regiomontanus from the menu.
    const auto regiomontanus = std::find_if(choices.begin(), choices.end(),
                                            [](QAction* action) { return action->data().toString() == u"R"; });
    (*regiomontanus)->trigger();
    QCOMPARE(m_main->HouseSystemChosen(), QStringLiteral("R"));
    QCOMPARE(m_main->Charts()->personA.houseSystem, QStringLiteral("R"));
    // swetest -bj2444446.6208333373 -ut -p -house-5.630000114440918,32.93000030517578,R -fPl -g, -head
    //   house 2: 112.7883162
    QVERIFY(std::abs(m_main->Charts()->personA.cusps[1] - (112.7883162 + 0.5 / 3600)) < 1e-6);

    // The wheel's context menu holds the same choice.
    ShowActive(*m_main);
    QString submenu;
    // The timer reads the open popup: the text of the action whose submenu is named MenuHouses. It
    // then closes the menu.
    QTimer::singleShot(0, [&] {
        if (auto* wheelMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : wheelMenu->actions())
                if (action->menu() && action->menu()->objectName() == u"MenuHouses")
                    submenu = action->text();
            wheelMenu->close();
        }
    });
    // Shift+F10 opens the wheel's context menu, and QTRY_COMPARE waits until the timer has read
    // it.
    QTest::keyClick(m_main.get(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_COMPARE(submenu, QStringLiteral("نظام البيوت"));
}

void TestMainRoad::housesThatFellBackAreSaid()
{
    WorkingPair pair = InitialEntry();
    // At latitude 70, Placidus is replaced by Porphyry, letter O, and the label and tooltip say
    // so.
    pair.place.latitude = 70;
    m_main->ChooseHouseSystem(QStringLiteral("P"));
    QVERIFY(m_main->Calculate(pair));
    const Chart& chart = m_main->Charts()->personA;
    QCOMPARE(chart.houseSystemUsed, QStringLiteral("O"));
    auto* drawn = m_main->findChild<QLabel*>(QStringLiteral("LabHousesDrawn"));
    QCOMPARE(drawn->text(), QStringLiteral("البيوت: بورفيري بدل بلاسيدوس (الدائرة القطبية)"));
    QCOMPARE(drawn->toolTip(), QStringLiteral("لا تُحسب بيوت بلاسيدوس داخل الدائرة القطبية، فحُسبت بيوت بورفيري."));

    // Regiomontanus is computed there.
    m_main->ChooseHouseSystem(QStringLiteral("R"));
    // Regiomontanus is computed at the same latitude, so nothing is said in the tooltip.
    QVERIFY(!m_main->Charts()->personA.HousesFellBack());
    QCOMPARE(drawn->text(), QStringLiteral("البيوت: ريجيومونتانوس (Regiomontanus)"));
    QVERIFY(drawn->toolTip().isEmpty());
}

void TestMainRoad::housesOfEachPersonWhenTheyDiffer_data()
{
    QTest::addColumn<double>("latitudeA");
    QTest::addColumn<double>("latitudeB");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    const QString polar = QStringLiteral("لا تُحسب بيوت بلاسيدوس داخل الدائرة القطبية، فحُسبت بيوت بورفيري.");
    QTest::newRow("PersonB born inside the polar circle")
        << 32.93 << 70.0
        << QStringLiteral("بيوت أحمد: بلاسيدوس (Placidus)\nبيوت سلمى: بورفيري بدل بلاسيدوس (الدائرة القطبية)")
        << QStringLiteral("المطلوب (سلمى): ") + polar;
    QTest::newRow("PersonA born inside the polar circle")
        << 70.0 << 32.93
        << QStringLiteral("بيوت أحمد: بورفيري بدل بلاسيدوس (الدائرة القطبية)\nبيوت سلمى: بلاسيدوس (Placidus)")
        << QStringLiteral("الطالب (أحمد): ") + polar;
    // The same houses for both: one line, as for a shared place.
    QTest::newRow("both inside") << 70.0 << -71.0 << QStringLiteral("البيوت: بورفيري بدل بلاسيدوس (الدائرة القطبية)") << polar;
    // When neither person falls back there is one line and the tooltip is empty.
    QTest::newRow("neither") << 32.93 << -33.9 << QStringLiteral("البيوت: بلاسيدوس (Placidus)") << QString();
}

void TestMainRoad::housesOfEachPersonWhenTheyDiffer()
{
    QFETCH(double, latitudeA);
    QFETCH(double, latitudeB);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    WorkingPair pair = InitialEntry();
    pair.place.latitude = latitudeA;
    BirthPlace placeB = pair.place;
    placeB.label = QStringLiteral("مكان المطلوب");
    placeB.latitude = latitudeB;
    // PersonB gets a place of its own, differing from PersonA's only in label and latitude.
    pair.placeB = placeB;
    m_main->ChooseHouseSystem(QStringLiteral("P"));
    // A separate place for PersonB lets the two people get different houses under the same chosen
    // system P.
    QVERIFY(m_main->Calculate(pair));
    const auto* drawn = m_main->findChild<QLabel*>(QStringLiteral("LabHousesDrawn"));
    QCOMPARE(drawn->text(), caption);
    QCOMPARE(drawn->toolTip(), toolTip);
    // Both lines inside the window.
    QVERIFY(m_main->rect().contains(drawn->geometry()));
}

void TestMainRoad::viewerNamesEachAspectUnderItsHeading()
{
    QVERIFY(m_main->Calculate(InitialEntry()));
    const PairCharts& charts = *m_main->Charts();
    const QString report = charts.report;
    QString caption, shown, copied;
    WhenShown<FrmAnalyse>([&](FrmAnalyse& viewer) {
        caption = viewer.Caption();
        auto* text = viewer.findChild<QLabel*>(QStringLiteral("LabAnalyse"));
        QTextDocument document;
        document.setHtml(text->text());
        shown = document.toPlainText();
        // Select all and copy, from the text's menu.
        for (const int action : { 1, 0 }) {
            QTimer::singleShot(50, [action] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                    menu->actions().at(action)->trigger();
            });
            const QPoint at = text->rect().topRight() + QPoint(-40, 10);
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
            QApplication::sendEvent(text, &request);
            // The wait lets the popup appear and the 50 ms timer trigger its action before the
            // next step.
            QTest::qWait(100);
        }
        copied = QApplication::clipboard()->text();
        viewer.reject();
    });
    QApplication::clipboard()->clear();
    m_main->Analyse();

    // The caption is the report; what is shown is the report with a line under
    // each aspect's heading, that aspect named.
    QCOMPARE(caption, report);
    // The shown lines; each inserted aspect line is removed in turn below.
    QStringList withoutAspects = shown.split(u'\n');
    int named = 0;
    const QStringList lines = ReportPlainText(report).split(u'\n');
    for (const ReportSection& section : ReportSections(charts, m_catalogue)) {
        if (section.aspectLine.isEmpty())
            continue;
        // The heading sits at section.line and the aspect line just under it. The sections are
        // taken in increasing line order, so each removal brings the later shown lines back into
        // line with the report's lines, and section.line can index both.
        const int at = section.line + 1;
        QCOMPARE(withoutAspects.value(at - 1).trimmed(), section.heading);
        QCOMPARE(withoutAspects.value(at), section.aspectLine);
        withoutAspects.removeAt(at);
        ++named;
    }
    // One aspect line for each aspect whose key is not 0.
    QCOMPARE(named, int(std::count_if(charts.aspects.begin(), charts.aspects.end(),
                                      [](const Aspect& aspect) { return aspect.key != 0; })));
    QVERIFY(named > 0);
    // With the aspect lines removed, the shown text equals the plain report line for line.
    QCOMPARE(withoutAspects, lines);
    // The copy made through select all and copy equals the shown text, aspect lines included.
    QCOMPARE(copied, shown);

    // The report kept, which the pair editor stores, holds none of those lines.
    QCOMPARE(m_main->ReportText(), report);
    // None of the aspect lines is part of the stored report.
    for (const Aspect& aspect : charts.aspects)
        QVERIFY(!report.contains(AspectLine(aspect, charts)));
}

QTEST_MAIN(TestMainRoad)
#include "TestMainRoad.moc"
