#include "FrmMain.h"

#include "widgets/Artwork.h"
#include "widgets/CaptionLabel.h"
#include "widgets/ClickableLabel.h"
#include "FrmAnalyse.h"
#include "FrmApropos.h"
#include "ExportCommands.h"
#include "HouseSystemChoice.h"
#include "ephemeris/HouseSystems.h"
#include "Preferences.h"
#include "widgets/GlyphLabel.h"
#include "common/ShownName.h"
#include "common/SymbolGlyphs.h"
#include "common/BirthText.h"
#include "calendar/BirthDate.h"
#include "common/Colors.h"
#include "forms/FrmDate.h"
#include "forms/FrmInfoPrsn.h"
#include "forms/FrmOpenData.h"
#include "forms/FrmForecast.h"
#include "forms/FrmTables.h"
#include "forms/RecentPairsMenu.h"
#include "cities/CityTable.h"
#include "exports/ReportText.h"
#include "exports/ShownWheel.h"
#include "synastry/RelationshipChart.h"
#include "synastry/TextCatalogue.h"
#include "widgets/ControlNames.h"
#include "widgets/MessageBoxes.h"
#include "wheel/WheelDrawing.h"
#include "wheel/ImageWheelSurface.h"
#include "wheel/WheelPicture.h"
#include "wheel/WheelGeometry.h"

#include <QApplication>
#include <QtMath>
#include <QCloseEvent>
#include <QDir>
#include <QDesktopServices>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QUrl>
#include <QWindow>

namespace {

constexpr int WindowWidth = 700;
constexpr int WindowHeight = 560;
// Right edge and top of the link of the house system chosen, in the row of
// the links «خروج» and «حول البرنامج».
constexpr int HouseLinkRight = 540;
constexpr int HouseLinkTop = 140;
// The least width of the column left of the wheel that holds its legends.
constexpr double LegendColumnWidth = 96;

// The maker's addresses shown at the bottom of the window.
const QString WebAddress = QStringLiteral("https://corvane.example.org");
const QString MailAddress = QStringLiteral("corvane@example.org");

// Right edge and top of each summary label.
struct SummaryPlace {
    int right;
    int top;
};
// After the twelve: PersonA's offset as used, left of the zone row, and
// PersonB's offset (and own place) below PersonB's birth.
constexpr int SummaryLabelCount = SummaryCount + 2;
// Indexes match the LabData numbers of the summary labels; only the right edges follow the
// window's growth.
constexpr std::array<SummaryPlace, SummaryLabelCount> SummaryPlaces { {
    { 350, 140 },                                                 // 0: title line
    { 671, 380 }, { 671, 400 }, { 671, 420 }, { 671, 440 },       // 1-4
    { 671, 460 }, { 671, 480 }, { 671, 500 },                     // 5-7
    { 602, 420 }, { 602, 440 },                                   // 8-9: degrees and minutes
    { 513, 420 }, { 513, 440 },                                   // 10-11: hemisphere words
    { 552, 460 }, { 671, 518 },                                   // 12-13: offsets as used
} };

const QColor TitleColour(0xE8, 0xC8, 0x72);
const QColor SummaryColour(0xC8, 0xD8, 0xF0);
// The glyph rings: the inner one green, the outer one pale yellow.
const QColor NatalColour = ColorFromBgr(0x0000FF00);
const QColor TransitColour = ColorFromBgr(0x00C0FFFF);

// A command's name with its key, the key kept left to right ("حفظ الهيئة (Ctrl+S)").
QString KeyedToolTip(const QString& name, const QKeySequence& key)
{
    return name + QStringLiteral(" (") + QChar(0x2066) + key.toString(QKeySequence::PortableText) + QChar(0x2069)
        + u')';
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

// With Controls::Now everything is built at once; otherwise the window holds only its background
// and title until BuildRest runs.
FrmMain::FrmMain(const TextCatalogue& catalogue, const QDateTime& now, const QString& dataFolder, QWidget* parent,
                 Controls controls)
    : QWidget(parent)
    , m_catalogue(catalogue)
    , m_pair(StartupPair(now))
    , m_background(ShippedMainBackground())
    , m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("الكورفان"));
    setWindowIcon(ShippedProgramIcon());
    setLayoutDirection(Qt::RightToLeft);
    // The described size is the smallest; the wheel grows with the window.
    setMinimumSize(WindowWidth, WindowHeight);
    resize(WindowWidth, WindowHeight);
    setFont(ArabicFont(9.75));
    if (controls == Controls::Now)
        BuildRest();
}

void FrmMain::SetStandIn(const QImage& picture)
{
    if (m_controlsBuilt)
        return;
    // paintEvent draws this picture in place of the background for as long as it is not null.
    m_standIn = picture;
    update();
}

void FrmMain::BuildRest(QImage* atRest)
{
    if (m_controlsBuilt)
        return;
    // Set before building, so a call made during the build does nothing.
    m_controlsBuilt = true;
    // The wheel's layer, its glyph labels and its legend wait for the first
    // calculation: until then nothing of them shows, and the start is quicker.
    BuildControls();
    BuildSummary();
    BuildExportCommands();
    BuildHouseSystemChoice();
    BuildChartKindChoice();
    BuildShortcuts();
    m_standIn = QImage();
    // Made after the window was shown, the controls show as they would have
    // with it.
    if (isVisible())
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
    // The picture is taken right after the build, before the focus moves and before anything is
    // calculated.
    if (atRest)
        *atRest = grab().toImage();
    // The focus goes where the window's activation would have put it.
    if (isVisible() && isActiveWindow() && !focusWidget())
        focusNextChild();
    update();
}

FrmMain::~FrmMain() = default;

void FrmMain::BuildControls()
{
    m_presentation = new CaptionLabel(this);
    m_presentation->setCaption(m_catalogue.CatalogueText(TextCatalogue::IntroductionKey));
    m_presentation->setObjectName(QStringLiteral("LabPresentation"));
    m_presentation->setGeometry(24, 174, 459, 301);
    m_presentation->setFont(ArabicFont(11));
    m_presentation->setWordWrap(true);
    m_presentation->setAlignment(Qt::AlignTop | Qt::AlignRight | Qt::AlignAbsolute);
    SetTextColour(m_presentation, SummaryColour);

    // The pointer image sits in a hidden label; the cursor made from it, with its hot spot, goes
    // to every button and link below.
    auto* pointerHolder = new QLabel(this);
    pointerHolder->setObjectName(QStringLiteral("LabCur"));
    const QPixmap pointerImage = ShippedPointerImage();
    pointerHolder->setPixmap(pointerImage);
    pointerHolder->hide();
    const QCursor pointer(pointerImage, PointerHotSpot().x(), PointerHotSpot().y());

    struct Command {
        const char* name;
        QRect geometry;
        void (FrmMain::*action)();
    };
    // Each button is an invisible hit area over a caption that is part of the background. Its
    // object name is also what BuildShortcuts and resizeEvent look it up by.
    const Command commands[] = {
        { "CmdDate", { 522, 176, 170, 40 }, &FrmMain::NewChart },
        { "CmdAnalyse", { 522, 224, 170, 40 }, &FrmMain::Analyse },
        { "CmdOpen", { 522, 272, 170, 40 }, &FrmMain::ShowOpenMenu },
        { "CmdSave", { 520, 320, 170, 40 }, &FrmMain::SaveChart },
    };
    for (const Command& command : commands) {
        // The captions are part of the artwork; the buttons only take the clicks.
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(command.name));
        button->setGeometry(command.geometry);
        button->setFlat(true);
        button->setCursor(pointer);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: transparent; border: none; }"
            "QPushButton:hover { background: rgba(255, 255, 255, 28); border-radius: 8px; }"
            "QPushButton:pressed { background: rgba(0, 0, 0, 60); border-radius: 8px; }"
            "QPushButton:focus { border: 2px solid #d9b86a; border-radius: 8px; }"));
        connect(button, &QPushButton::clicked, this, command.action);
    }

    // A null action, as for the mail line, leaves a label that takes no focus and answers no
    // click.
    auto makeLink = [&](const char* name, const QString& text, const QRect& geometry, void (FrmMain::*action)()) {
        auto* link = new ClickableLabel(this);
        link->setObjectName(QLatin1String(name));
        link->setText(text);
        link->setGeometry(geometry);
        link->setAlignment(Qt::AlignCenter);
        link->setCursor(pointer);
        SetTextColour(link, SummaryColour);
        if (action) {
            // Reached with Tab after the artwork buttons; Enter or Space clicks it.
            link->setFocusPolicy(Qt::StrongFocus);
            connect(link, &ClickableLabel::clicked, this, action);
        }
        return link;
    };
    makeLink("LabApropos", QStringLiteral("حول البرنامج"), { 556, 140, 68, 16 }, &FrmMain::About);
    makeLink("LabExit", QStringLiteral("خروج"), { 638, 140, 27, 16 }, &FrmMain::EndProgram);
    makeLink("Lab_eMail", QStringLiteral("البريد الإلكتروني : ") + MailAddress, { 434, 538, 236, 16 }, nullptr);
    makeLink("Lab_URL", QStringLiteral("موقع الأنترنيت : ") + WebAddress, { 15, 538, 289, 16 }, &FrmMain::OpenWebAddress);
}

void FrmMain::BuildExportCommands()
{
    // The two lambdas give the export commands the pair and the charts as they are at each use,
    // not a copy taken now, so later calculations are seen.
    m_exports = new ExportCommands(
        this, [this]() -> const WorkingPair& { return m_pair; }, [this] { return Charts(); });
    m_exports->AddShortcutsTo(this);
    // The context menu opens on the wheel only.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click outside the wheel area opens nothing.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (WheelArea().contains(position))
            ShowWheelMenu(position);
    });
    // From the keyboard the menu opens at the wheel's centre, wherever the focus is.
    for (const QKeySequence& key : { QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10) }) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this] { ShowWheelMenu(WheelArea().center().toPoint()); });
    }
}

FrmTables* FrmMain::TablesWindow() const
{
    return m_tables;
}

void FrmMain::ShowTables()
{
    // Without a calculated pair the tables window is not opened; a notice names it instead.
    if (!m_charts) {
        ShowNotCalculated(this, QStringLiteral("الجداول"));
        return;
    }
    // One tables window is kept and reused; each call refreshes it with the current charts and
    // brings it to the front.
    if (!m_tables) {
        m_tables = new FrmTables(this, &m_catalogue);
        m_tables->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_tables->SetCharts(*m_charts);
    m_tables->show();
    m_tables->raise();
    m_tables->activateWindow();
}

void FrmMain::ShowForecast()
{
    if (!m_charts) {
        ShowNotCalculated(this, QStringLiteral("توقعات العلاقة"));
        return;
    }
    // The forecast dialog is modal and starts from the current moment.
    FrmForecast forecast(m_pair, *m_charts, m_catalogue, QDateTime::currentDateTime(), this);
    forecast.exec();
}

void FrmMain::SetWheelOrientation(WheelOrientation orientation)
{
    // The choice is stored even when nothing is calculated, because Calculate reads the stored
    // orientation for every new chart.
    StoreWheelOrientation(orientation);
    if (!m_charts)
        return;
    m_charts->orientation = orientation;
    DrawWheel();
}

void FrmMain::ShowWheelMenu(const QPoint& position)
{
    // The export commands' menu is the base; the house system and chart kind submenus go at its
    // end.
    QMenu* menu = m_exports->Menu(this);
    menu->addSeparator();
    menu->addMenu(HouseSystemChoiceMenu(menu));
    menu->addMenu(ChartKindMenu(menu));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The tables first, then the commands of print and export.
    QAction* first = menu->actions().value(0);
    QAction* tables = new QAction(QStringLiteral("الجداول…"), menu);
    tables->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(tables, &QAction::triggered, this, &FrmMain::ShowTables);
    menu->insertAction(first, tables);
    QAction* forecast = new QAction(QStringLiteral("توقعات العلاقة…"), menu);
    forecast->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    connect(forecast, &QAction::triggered, this, &FrmMain::ShowForecast);
    menu->insertAction(first, forecast);
    menu->insertSeparator(first);
    // How the wheel is turned: a choice kept for the next start.
    auto* turns = new QActionGroup(menu);
    for (const auto& [orientation, text] : { std::pair { WheelOrientation::Ascendant, QStringLiteral("الطالع على اليسار") },
                                             std::pair { WheelOrientation::Zodiac, QStringLiteral("أول الحمل على اليسار") } }) {
        QAction* turn = turns->addAction(text);
        turn->setCheckable(true);
        turn->setChecked(StoredWheelOrientation() == orientation);
        connect(turn, &QAction::triggered, this, [this, orientation] { SetWheelOrientation(orientation); });
        menu->insertAction(first, turn);
    }
    menu->insertSeparator(first);
    menu->popup(mapToGlobal(position));
}

void FrmMain::BuildShortcuts()
{
    struct Key {
        QKeySequence sequence;
        void (FrmMain::*action)();
        const char* control; // the command's button or link, whose tool-tip names the key
        const char16_t* name;
    };
    // Must run after BuildControls, because the tool-tips go on buttons and links found by name;
    // an empty control name makes the test on its first character fail, so no control is tagged.
    for (const Key& key : { Key { QKeySequence(Qt::CTRL | Qt::Key_N), &FrmMain::NewChart, "CmdDate", u"هيئة جديدة" },
                            Key { QKeySequence(Qt::CTRL | Qt::Key_O), &FrmMain::OpenChart, "CmdOpen", u"فتح هيئة محفوظة" },
                            Key { QKeySequence(Qt::CTRL | Qt::Key_S), &FrmMain::SaveChart, "CmdSave", u"حفظ الهيئة" },
                            Key { QKeySequence(Qt::CTRL | Qt::Key_T), &FrmMain::ShowTables, "", u"الجداول" },
                            Key { QKeySequence(Qt::CTRL | Qt::Key_Y), &FrmMain::ShowForecast, "", u"توقعات العلاقة" },
                            Key { QKeySequence(Qt::Key_F1), &FrmMain::About, "LabApropos", u"حول البرنامج" } }) {
        auto* shortcut = new QShortcut(key.sequence, this);
        connect(shortcut, &QShortcut::activated, this, key.action);
        if (auto* control = *key.control ? findChild<QWidget*>(QLatin1String(key.control)) : nullptr)
            control->setToolTip(KeyedToolTip(QString::fromUtf16(key.name), key.sequence));
    }
    // The report button gets a tool-tip that names no key.
    if (auto* analyse = findChild<QWidget*>(QStringLiteral("CmdAnalyse")))
        analyse->setToolTip(QStringLiteral("التقرير"));
}

QString FrmMain::WheelToolTip()
{
    return KeyedToolTip(QStringLiteral("الجداول"), QKeySequence(Qt::CTRL | Qt::Key_T)) + u'\n'
        + KeyedToolTip(QStringLiteral("طباعة"), QKeySequence(Qt::CTRL | Qt::Key_P)) + u'\n'
        + KeyedToolTip(QStringLiteral("تصدير"), QKeySequence(Qt::CTRL | Qt::Key_E)) + u'\n'
        + KeyedToolTip(QStringLiteral("قائمة العجلة"), QKeySequence(Qt::SHIFT | Qt::Key_F10));
}

bool FrmMain::event(QEvent* event)
{
    // Over the wheel of a calculated pair, the tool-tip names the commands of its menu and their keys.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Only the wheel of a calculated pair shows this tool-tip; anywhere else a shown tip is
        // hidden. The event is taken in both cases, so the window's own tool-tip never shows.
        if (m_charts && WheelArea().contains(help->pos()))
            QToolTip::showText(help->globalPos(), WheelToolTip(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void FrmMain::ShowStoredNotice()
{
    // Made on first use and kept. Grown puts it at the bottom as the window has grown, and
    // resizeEvent moves it afterwards by its name LabStored.
    if (!m_storedNotice) {
        m_storedNotice = new QLabel(QStringLiteral("تم حفظ بيانات الطالب و المطلوب"), this);
        m_storedNotice->setObjectName(QStringLiteral("LabStored"));
        m_storedNotice->setAlignment(Qt::AlignCenter);
        m_storedNotice->setGeometry(QRect(Grown(15, 508, false, true), QSize(289, 24)));
        m_storedNotice->setStyleSheet(QStringLiteral(
            "color: #10202c; background: #d9b86a; border-radius: 6px; padding: 0 8px;"));
    }
    // A second store while the notice is up keeps it for the full time again.
    auto* timer = m_storedNotice->findChild<QTimer*>();
    // The timer is a child of the notice and is found again on later calls, not kept in a field.
    if (!timer) {
        timer = new QTimer(m_storedNotice);
        timer->setSingleShot(true);
        timer->setInterval(StoredNoticeMilliseconds);
        connect(timer, &QTimer::timeout, m_storedNotice, &QLabel::hide);
    }
    m_storedNotice->show();
    m_storedNotice->raise();
    // start restarts a running single-shot timer, so the notice hides StoredNoticeMilliseconds
    // after the last store.
    timer->start();
}

void FrmMain::BuildSummary()
{
    for (int i = 0; i < SummaryLabelCount; ++i) {
        // Labels 8 and 9, the degree and minute lines, draw glyphs, so they are GlyphLabels with
        // the glyph font; label 0, the title, is larger.
        QLabel* label = (i == 8 || i == 9) ? new GlyphLabel(this) : new QLabel(this);
        label->setObjectName(Indexed("LabData", i));
        if (i == 0)
            label->setFont(ArabicFont(12));
        else if (i == 8 || i == 9)
            label->setFont(GlyphFont(12));
        SetTextColour(label, i == 0 ? TitleColour : SummaryColour);
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        // The designed right edge is kept; SetSummary adds the current growth to it each time the
        // text changes the label's width.
        m_summaryRight[i] = SummaryPlaces[i].right;
        label->move(Grown(SummaryPlaces[i].right, SummaryPlaces[i].top, true, false));
        // Zero-sized until SetSummary gives it text, so nothing shows before the first
        // calculation.
        label->resize(0, 0);
        m_summary[i] = label;
    }
}

void FrmMain::BuildGlyphLabels()
{
    for (int i = 0; i < GlyphCount; ++i) {
        // "a".."j" the Sun to Pluto, "l" the node, "n" the black moon.
        const QString letter = i < 10 ? QString(QChar('a' + i)) : QString(i == 10 ? "l" : "n");
        // Each index gets two labels, one for each ring, in that ring's colour. All of them stay
        // hidden until Calculate shows them.
        for (auto [ring, name, colour] : { std::tuple { &m_natal, "LabPln_Nat", NatalColour },
                                           std::tuple { &m_transit, "LabPln_Trs", TransitColour } }) {
            auto* label = new GlyphLabel(this);
            label->setObjectName(Indexed(name, i));
            label->setFont(GlyphFont(15.75));
            label->setCaption(letter);
            SetTextColour(label, colour);
            label->adjustSize();
            label->hide();
            (*ring)[i] = label;
        }
    }
}

void FrmMain::SetSummary(int index, const QString& text)
{
    QLabel* label = m_summary[index];
    // Glyph labels take their text as a caption; plain labels take it directly.
    if (auto* glyphs = qobject_cast<GlyphLabel*>(label))
        glyphs->setCaption(text);
    else
        label->setText(text);
    label->adjustSize();
    // Right-aligned by hand. With a right edge of 671, a window 100 pixels wider than designed and
    // a label 150 wide, the left is 671 + 100 - 150 = 621. The top stays as designed.
    label->move(m_summaryRight[index] + m_grown.width() - label->width(), SummaryPlaces[index].top);
}

bool FrmMain::Calculate(const WorkingPair& pair)
{
    // The pair keeps the city form's letter; the system chosen, if any, is the one calculated.
    WorkingPair calculated = pair;
    // Only the copy takes the house system of the calculation; m_pair keeps the pair as given,
    // with the city form's letter.
    calculated.houseSystem = HouseSystemOfCalculation(pair.houseSystem, m_houseSystem);
    std::optional<PairCharts> charts = CalculatePair(calculated, m_catalogue);
    // On failure the shown pair, charts and wheel are left as they were.
    if (!charts) {
        // The birth-data form refuses such a pair before it gets here.
        ShowMessage(this, QStringLiteral("تعذّر حساب هذه الهيئة: أحد التاريخين أو المكانين خارج ما يمكن حسابه."));
        return false;
    }
    m_pair = pair;
    m_charts = std::move(charts);
    m_charts->orientation = StoredWheelOrientation();
    m_charts->relationship = m_relationship;
    m_charts->cityTable = QDir(m_dataFolder).filePath(CityTable::FileName());
    // The shown wheel is rebuilt from the new charts; the title, the ring legend and the houses
    // line each ask it whether a relationship chart is shown.
    m_shownWheel = std::make_unique<ShownWheel>(*m_charts);
    if (m_tables)
        m_tables->SetCharts(*m_charts);
    std::array<QString, SummaryCount> summary = SummaryTexts(m_pair, *m_charts);
    // The birth lines end with the moment as typed ("12:0"); the window shows
    // the minutes as a clock does ("12:00").
    for (const auto& [line, person] : { std::pair { 1, 0 }, std::pair { 7, 1 } }) {
        const PersonEntry& entry = m_pair.persons[person];
        const TypedDate date = ShownDateOf(entry);
        const QString typed = BirthText(date.year, date.month, date.day, entry.hour, entry.minute);
        if (summary[line].endsWith(typed))
            summary[line] = summary[line].chopped(typed.size())
                + ShownBirthText(date.year, date.month, date.day, entry.hour, entry.minute);
    }
    // A relationship chart shown is named in the title, with the pair.
    if (const auto& relationship = m_shownWheel->Relationship())
        summary[0] = ChartTitle(relationship->chart.name, m_charts->personA.name, m_charts->personB.name);
    for (int i = 0; i < SummaryCount; ++i)
        SetSummary(i, summary[i]);
    // The two labels after the summary's own take PersonA's offset and PersonB's line.
    const PlaceSummary places = PlaceSummaryTexts(m_pair, *m_charts);
    SetSummary(SummaryCount, places.offsetA);
    SetSummary(SummaryCount + 1, places.lineB);
    // The first calculation creates the wheel surface at the window's size, together with the
    // glyph labels and the legend; later calculations reuse them.
    if (!m_wheel) {
        m_wheel = std::make_unique<ImageWheelSurface>(size());
        BuildGlyphLabels();
        BuildWheelLegend();
    }
    for (auto* label : m_natal)
        label->show();
    for (auto* label : m_transit)
        label->show();
    DrawWheel();
    // The birth-data form's callback returns this result, true only when the pair was calculated
    // and shown.
    return true;
}

QRectF FrmMain::WheelArea() const
{
    // The area grows with the window; at the designed size it is 452 by 380, starting at (8, 150).
    return { 8, 150, 452.0 + m_grown.width(), 380.0 + m_grown.height() };
}

WheelCharts FrmMain::WindowWheel() const
{
    WheelCharts wheel = m_shownWheel->Wheel();
    wheel.orientation = m_charts->orientation;
    const QRectF square = WheelSquare();
    // The scale follows the square's side: at the designed size MainWheelGeometry's Scale is
    // multiplied by 356 over the wheel box's width.
    wheel.scale = MainWheelGeometry().Scale * square.width() / WheelBox().width();
    wheel.centre = square.center();
    return wheel;
}

QRectF FrmMain::WheelSquare() const
{
    // The wheel at the area's right, its legends in a column on the left.
    const QRectF area = WheelArea();
    // At the designed size, side = min(452 - 96, 380) = 356. The square then runs from x 104 to
    // 460 and, centred on y 340, from y 162 to 518.
    const double side = std::min(area.width() - LegendColumnWidth, area.height());
    return { area.right() - side, area.center().y() - side / 2, side, side };
}

QPoint FrmMain::Grown(int x, int y, bool right, bool bottom) const
{
    // Shifts a designed point by the growth: to the right for controls kept at the right edge,
    // downward for those kept at the bottom.
    return { x + (right ? m_grown.width() : 0), y + (bottom ? m_grown.height() : 0) };
}

void FrmMain::DrawWheel()
{
    const WheelCharts wheel = WindowWheel();
    // Glyph fonts scale with the wheel against its designed scale. glyphBox, the largest label
    // size after scaling, is passed to the drawing so that placements can allow for it.
    const double textScale = wheel.scale / MainWheelGeometry().Scale;
    QSize glyphBox;
    for (const auto* ring : { &m_natal, &m_transit })
        for (GlyphLabel* label : *ring) {
            label->setFont(GlyphFont(GlyphLabelPointSize * textScale));
            label->adjustSize();
            glyphBox = glyphBox.expandedTo(label->size());
        }
    // A single wheel has no outer ring.
    for (GlyphLabel* label : m_transit)
        label->setVisible(wheel.outer != nullptr);
    // Draws the wheel onto the image surface and returns where each glyph label goes; Index picks
    // the label within its ring's array.
    for (const GlyphPlacement& placement : ::DrawWheel(wheel, *m_wheel, QSizeF(glyphBox))) {
        GlyphLabel* label = (placement.Ring == GlyphRing::Inner ? m_natal : m_transit)[placement.Index];
        label->move(placement.Left, placement.Top);
        label->setToolTip(placement.ToolTip);
    }
    // The aspect lines' legend in the wheel area's upper corner, clear of the wheel.
    const QRectF area = WheelArea();
    DrawAspectLegend(wheel.settings, *m_wheel, QPointF(area.left() + 2, area.top() + 2));
    // Both calls depend on the new wheel's size, and each of them lays out the legend column
    // again.
    ShowWheelLegend();
    ShowHousesDrawn();
    update();
}

void FrmMain::BuildWheelLegend()
{
    const std::array<std::pair<const char*, QColor>, 2> rings { { { "LabRingA", NatalColour },
                                                                  { "LabRingB", TransitColour } } };
    // Both ring labels start hidden; ShowWheelLegend decides which of them show.
    for (int k = 0; k < 2; ++k) {
        auto* name = new QLabel(this);
        name->setObjectName(QLatin1String(rings[k].first));
        name->setFont(ArabicFont(9.75, true));
        SetTextColour(name, rings[k].second);
        name->hide();
        m_ringNames[k] = name;
    }
}

void FrmMain::ShowWheelLegend()
{
    // Below the wheel on the left, the inner ring's person first; a single
    // wheel names its chart.
    if (const auto& relationship = m_shownWheel->Relationship()) {
        m_ringNames[0]->setText(QStringLiteral("■ الحلقة : ") + relationship->chart.name);
        m_ringNames[0]->show();
        m_ringNames[1]->hide();
        LayOutLegendColumn();
        return;
    }
    const std::array<QString, 2> names { m_charts->personA.name, m_charts->personB.name };
    for (int k = 0; k < 2; ++k) {
        m_ringNames[k]->setText(QStringLiteral("■ ")
                                + (k == 0 ? QStringLiteral("الحلقة الداخلية : ") : QStringLiteral("الحلقة الخارجية : "))
                                + ShownName(names[k]));
        m_ringNames[k]->show();
    }
    LayOutLegendColumn();
}

void FrmMain::LayOutLegendColumn()
{
    // From the bottom of the wheel area up: the houses drawn, then the rings'
    // names, each wrapped to the column's width.
    const QRectF area = WheelArea();
    const WheelCharts wheel = WindowWheel();
    // The width is the gap between the area's left edge and the wheel's left edge. Since the scale
    // was set from the square, this is square.left - area.left; at the designed size that is 104 -
    // 8 = 96.
    const int width = int(wheel.centre.x() - wheel.scale / MainWheelGeometry().Scale * WheelBox().width() / 2 - area.left());
    int bottom = int(area.bottom());
    // Laid out from the bottom upward: the houses line lowest, the inner ring's name highest. A
    // null or hidden label takes no space, and a gap of 4 pixels follows each label that is shown.
    for (QLabel* label : { static_cast<QLabel*>(m_housesDrawn), m_ringNames[1], m_ringNames[0] }) {
        if (!label || label->isHidden())
            continue;
        label->setWordWrap(true);
        label->setFixedWidth(width);
        // The fixed height fits the wrapped text, so a longer text pushes the labels above it
        // upward.
        label->setFixedHeight(label->heightForWidth(width));
        bottom -= label->height();
        label->move(int(area.left()), bottom);
        bottom -= 4;
    }
}

void FrmMain::BuildHouseSystemChoice()
{
    // The stored choice is read before the link is captioned.
    m_houseSystem = ChosenHouseSystem();
    m_houseSystemLink = new ClickableLabel(this);
    m_houseSystemLink->setObjectName(QStringLiteral("LabHouseSystem"));
    m_houseSystemLink->setFocusPolicy(Qt::StrongFocus);
    m_houseSystemLink->setCursor(Qt::PointingHandCursor);
    m_houseSystemLink->setToolTip(QStringLiteral("نظام البيوت لكل حساب: يحل النظام المختار هنا محل اختيار جدول المدن"));
    SetTextColour(m_houseSystemLink, SummaryColour);
    ShowHouseSystemChosen();
    connect(m_houseSystemLink, &ClickableLabel::clicked, this, [this] {
        QMenu* menu = HouseSystemChoiceMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Below the link, their right edges together, as a right-to-left menu opens.
        menu->popup(m_houseSystemLink->mapToGlobal(
            QPoint(m_houseSystemLink->width() - menu->sizeHint().width(), m_houseSystemLink->height())));
    });

    // Hidden until ShowHousesDrawn gives it a caption after a drawing.
    m_housesDrawn = new QLabel(this);
    m_housesDrawn->setObjectName(QStringLiteral("LabHousesDrawn"));
    m_housesDrawn->setFont(ArabicFont(8.5));
    SetTextColour(m_housesDrawn, ColorFromBgr(0x00E0E0E0));
    m_housesDrawn->hide();
}

QMenu* FrmMain::HouseSystemChoiceMenu(QWidget* parent)
{
    return HouseSystemMenu(parent, m_houseSystem, [this](const QString& letter) { ChooseHouseSystem(letter); });
}

void FrmMain::ChooseHouseSystem(const QString& letter)
{
    const HouseSystemName* system = OfferedHouseSystem(letter);
    // A letter that is not offered clears the choice. The choice is stored at once and, when a
    // pair is shown, that pair is calculated again under it.
    m_houseSystem = system ? QString(system->letter) : QString();
    SetChosenHouseSystem(m_houseSystem);
    ShowHouseSystemChosen();
    if (m_charts)
        Calculate(m_pair);
}

void FrmMain::ShowHouseSystemChosen()
{
    m_houseSystemLink->setText(HouseSystemCaption(m_houseSystem));
    m_houseSystemLink->adjustSize();
    // The right edge stays at 540 plus the growth, so the caption's width moves only the link's
    // left edge.
    m_houseSystemLink->move(Grown(HouseLinkRight - m_houseSystemLink->width(), HouseLinkTop, true, false));
}

QString FrmMain::ChartTitle(const QString& chart, const QString& nameA, const QString& nameB)
{
    return QStringLiteral("%1: %2 و%3").arg(chart, ShownName(nameA), ShownName(nameB));
}

void FrmMain::BuildChartKindChoice()
{
    m_relationship = StoredRelationshipChoices();
    m_chartKindLink = new ClickableLabel(this);
    m_chartKindLink->setObjectName(QStringLiteral("LabChartKind"));
    m_chartKindLink->setFocusPolicy(Qt::StrongFocus);
    m_chartKindLink->setCursor(Qt::PointingHandCursor);
    m_chartKindLink->setToolTip(QStringLiteral("الهيئة المرسومة: المقارنة بين الهيئتين، أو الهيئة المركّبة، أو هيئة ديفيسون"));
    SetTextColour(m_chartKindLink, SummaryColour);
    ShowChartKindChosen();
    connect(m_chartKindLink, &ClickableLabel::clicked, this, [this] {
        QMenu* menu = ChartKindMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_chartKindLink->mapToGlobal(
            QPoint(m_chartKindLink->width() - menu->sizeHint().width(), m_chartKindLink->height())));
    });
}

void FrmMain::ShowChartKindChosen()
{
    static const QString names[] = { QStringLiteral("مقارنة"), QStringLiteral("مركّبة"), QStringLiteral("ديفيسون") };
    // names is indexed by the kind's integer value, so its order has to follow ChartKind's order:
    // synastry, composite, Davison.
    m_chartKindLink->setText(QStringLiteral("الهيئة: ") + names[int(m_relationship.kind)]);
    m_chartKindLink->adjustSize();
    // Under the house system's link, their right edges together.
    m_chartKindLink->move(Grown(HouseLinkRight - m_chartKindLink->width(), HouseLinkTop + 18, true, false));
}

QMenu* FrmMain::ChartKindMenu(QWidget* parent)
{
    auto* menu = new QMenu(QStringLiteral("الهيئة المرسومة"), parent);
    menu->setObjectName(QStringLiteral("MnuChartKind"));
    auto* kinds = new QActionGroup(menu);
    for (const auto& [kind, text] : { std::pair { ChartKind::Synastry, QStringLiteral("مقارنة الهيئتين") },
                                      std::pair { ChartKind::Composite, QStringLiteral("الهيئة المركّبة") },
                                      std::pair { ChartKind::Davison, QStringLiteral("هيئة ديفيسون") } }) {
        QAction* action = kinds->addAction(text);
        action->setCheckable(true);
        action->setChecked(m_relationship.kind == kind);
        // Each action copies the current choices and changes only its own field, so the other two
        // settings are kept.
        connect(action, &QAction::triggered, this, [this, kind] {
            RelationshipChoices choices = m_relationship;
            choices.kind = kind;
            ChooseRelationship(choices);
        });
        menu->addAction(action);
    }
    menu->addSeparator();
    QMenu* houses = menu->addMenu(QStringLiteral("بيوت الهيئة المركّبة"));
    auto* houseMethods = new QActionGroup(houses);
    for (const auto method : { CompositeHouseMethod::Derived, CompositeHouseMethod::Midpoint, CompositeHouseMethod::Anchored }) {
        QAction* action = houseMethods->addAction(CompositeHouseMethodTitle(method));
        action->setCheckable(true);
        action->setChecked(m_relationship.compositeHouses == method);
        connect(action, &QAction::triggered, this, [this, method] {
            RelationshipChoices choices = m_relationship;
            choices.compositeHouses = method;
            ChooseRelationship(choices);
        });
        houses->addAction(action);
    }
    QMenu* places = menu->addMenu(QStringLiteral("مكان هيئة ديفيسون"));
    auto* placeMethods = new QActionGroup(places);
    for (const auto method : { DavisonPlaceMethod::Mean, DavisonPlaceMethod::ShortArc, DavisonPlaceMethod::GreatCircle }) {
        QAction* action = placeMethods->addAction(DavisonPlaceMethodTitle(method));
        action->setCheckable(true);
        action->setChecked(m_relationship.davisonPlace == method);
        connect(action, &QAction::triggered, this, [this, method] {
            RelationshipChoices choices = m_relationship;
            choices.davisonPlace = method;
            ChooseRelationship(choices);
        });
        places->addAction(action);
    }
    return menu;
}

void FrmMain::ChooseRelationship(const RelationshipChoices& choices)
{
    // Stored and shown even without a pair. With a pair shown, the charts take the new choices,
    // the shown wheel is rebuilt and only the title label is refreshed, without recalculating.
    m_relationship = choices;
    StoreRelationshipChoices(choices);
    ShowChartKindChosen();
    if (!m_charts)
        return;
    m_charts->relationship = choices;
    m_shownWheel = std::make_unique<ShownWheel>(*m_charts);
    const auto& relationship = m_shownWheel->Relationship();
    // Without a relationship chart the title falls back to the first line of the plain summary.
    SetSummary(0, relationship ? ChartTitle(relationship->chart.name, m_charts->personA.name, m_charts->personB.name)
                               : SummaryTexts(m_pair, *m_charts)[0]);
    if (m_tables)
        m_tables->SetCharts(*m_charts);
    DrawWheel();
}

void FrmMain::ShowHousesDrawn()
{
    // The wheel draws PersonA's houses. PersonB born at a place of their own
    // can have houses of another system, when only one of the two places lies
    // inside the polar circle: then each person's houses have a line.
    if (const auto& relationship = m_shownWheel->Relationship()) {
        // A relationship chart's own houses, and what a reader must know of them.
        const QStringList warnings = relationship->Warnings();
        m_housesDrawn->setText(HousesDrawnCaption(relationship->chart));
        SetTextColour(m_housesDrawn, warnings.isEmpty() ? ColorFromBgr(0x00E0E0E0) : TitleColour);
        m_housesDrawn->setToolTip(warnings.join(u'\n'));
        m_housesDrawn->show();
        LayOutLegendColumn();
        return;
    }
    const Chart& a = m_charts->personA;
    const Chart& b = m_charts->personB;
    QString caption = HousesDrawnCaption(a);
    QStringList fellBack;
    if (a.HousesFellBack())
        fellBack << HousesFellBackText(a);
    // With differing systems each person gets a line, named by their trimmed name or, if that is
    // blank, by their role; the caption's leading «البيوت: » is cut so that the name takes its
    // place.
    if (b.houseSystemUsed != a.houseSystemUsed) {
        const auto whose = [](const Chart& chart, const QString& role) {
            const QString name = chart.name.trimmed().isEmpty() ? role : chart.name.trimmed();
            QString line = HousesDrawnCaption(chart);
            const QString houses = QStringLiteral("البيوت: ");
            if (line.startsWith(houses))
                line.remove(0, houses.size());
            return QStringLiteral("بيوت %1: %2").arg(name, line);
        };
        caption = whose(a, QStringLiteral("الطالب")) + u'\n' + whose(b, QStringLiteral("المطلوب"));
        if (b.HousesFellBack())
            fellBack << PersonInWords(m_pair, 1) + QStringLiteral(": ") + HousesFellBackText(b);
        // Whenever PersonA fell back, fellBack's first entry is PersonA's, since it was added
        // before PersonB's; only then is it prefixed with PersonA's words.
        if (a.HousesFellBack())
            fellBack.first().prepend(PersonInWords(m_pair, 0) + QStringLiteral(": "));
    }
    m_housesDrawn->setText(caption);
    SetTextColour(m_housesDrawn, fellBack.isEmpty() ? ColorFromBgr(0x00E0E0E0) : TitleColour);
    m_housesDrawn->setToolTip(fellBack.join(u'\n'));
    m_housesDrawn->show();
    LayOutLegendColumn();
}

FrmDate& FrmMain::DateForm()
{
    // Made on first need and then kept. It opens on the shown pair when one is calculated,
    // otherwise on the initial entry, and confirming it calls Calculate.
    if (!m_dateForm)
        m_dateForm = std::make_unique<FrmDate>(this, m_charts ? m_pair : InitialEntry(),
                                               QDir(m_dataFolder).filePath(CityTable::FileName()),
                                               [this](const WorkingPair& pair) { return Calculate(pair); });
    return *m_dateForm;
}

void FrmMain::ShowDateForm()
{
    // m_unconfirmed is cleared after every showing; a confirmed form is kept for the next time.
    const bool confirmed = DateForm().exec() == QDialog::Accepted;
    m_unconfirmed.reset();
    if (confirmed)
        return;
    // A cancelled form that was edited leaves its pair to be offered back; the form itself is
    // dropped, so the next one starts anew.
    if (m_dateForm->Edited())
        m_unconfirmed = m_dateForm->Pair();
    m_dateForm.reset();
}

void FrmMain::NewChart()
{
    // Every command that opens a form hides the introduction first. A kept form whose pair differs
    // from the one shown is then dropped.
    m_presentation->hide();
    // The form opens on the pair this window shows, and offers back once what
    // was typed in it and not confirmed.
    if (m_dateForm && m_charts && m_dateForm->Pair() != m_pair)
        m_dateForm.reset();
    // NotNow keeps the typed pair and opens nothing. TakeBack loads the pair into the form. Any
    // other answer drops it, and the form then shows.
    if (m_unconfirmed) {
        const FrmDate::TakeBackAnswer answer = FrmDate::AskTakeBack(this, *m_unconfirmed);
        if (answer == FrmDate::TakeBackAnswer::NotNow)
            return;
        if (answer == FrmDate::TakeBackAnswer::TakeBack)
            DateForm().TakeBack(*m_unconfirmed);
        m_unconfirmed.reset();
    }
    ShowDateForm();
}

void FrmMain::Analyse()
{
    m_presentation->hide();
    FrmAnalyse viewer(this);
    // The export shortcuts are added to the viewer as well, so they work while the modal viewer
    // holds the keys.
    m_exports->AddShortcutsTo(&viewer);
    // Without a pair the viewer keeps its instruction text.
    if (m_charts)
        viewer.SetReport(m_charts->report, ReportSections(*m_charts, m_catalogue));
    viewer.exec();
}

void FrmMain::OpenChart()
{
    m_presentation->hide();
    // Picking a stored pair calls ApplyStoredPair, which opens the birth-data form on it.
    FrmOpenData form(this, PairTable::FilePath(m_dataFolder), [this](const PairValues& stored) { ApplyStoredPair(stored); });
    form.exec();
}

void FrmMain::ShowOpenMenu()
{
    QMenu* menu = MakeRecentPairsMenu(this, PairTable::FilePath(m_dataFolder), [this] { OpenChart(); },
                                      [this](const PairValues& stored) {
                                          m_presentation->hide();
                                          ApplyStoredPair(stored);
                                      });
    // When no menu is made, the full open form shows in its place.
    if (!menu) {
        OpenChart();
        return;
    }
    // Under the button, at its right edge, as the window reads.
    const auto* button = findChild<QWidget*>(QStringLiteral("CmdOpen"));
    // x = button width - menu width puts the menu's right edge under the button's right edge.
    menu->popup(button->mapToGlobal(QPoint(button->width() - menu->sizeHint().width(), button->height())));
}

void FrmMain::ApplyStoredPair(const PairValues& stored)
{
    // The stored pair goes into the birth-data form, which calculates it when confirmed.
    WorkingPair pair = DateForm().Pair();
    // The stored values are laid onto the form's current pair. Anything refused is reported, yet
    // the form still opens with what was applied.
    const QString refused = ::ApplyStoredPair(pair, stored);
    DateForm().SetPair(pair);
    if (!refused.isEmpty())
        ShowMessage(this, refused, DefaultMessageTitle(), MessageIcon::Warning);
    ShowDateForm();
}

void FrmMain::SaveChart()
{
    m_presentation->hide();
    FrmInfoPrsn form(this, PairTable::FilePath(m_dataFolder), MakeNewPairRecord(m_pair, Charts()));
    bool stored = false;
    // stored is captured by reference; exec runs the form to its end before stored goes out of
    // scope.
    connect(&form, &FrmInfoPrsn::pairStored, this, [&stored] { stored = true; });
    form.exec();
    if (stored)
        ShowStoredNotice();
}

void FrmMain::About()
{
    FrmApropos about(this, m_dataFolder);
    about.exec();
}

void FrmMain::OpenWebAddress()
{
    // A missing browser or network is not the program's concern.
    QDesktopServices::openUrl(QUrl(WebAddress));
}

void FrmMain::EndProgram()
{
    // Ends the application's event loop with code 0.
    QApplication::exit(0);
}

void FrmMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, m_standIn.isNull() ? m_background : m_standIn);
    if (m_wheel)
        painter.drawImage(0, 0, m_wheel->Image());
}

void FrmMain::resizeEvent(QResizeEvent*)
{
    // grown is measured from the designed size, and by from the previous growth. Going from
    // 700×560 to 800×600 gives grown and by of (100, 40); going on to 750×560 gives grown (50, 0)
    // and by (-50, -40).
    const QSize grown = size() - QSize(WindowWidth, WindowHeight);
    const QSize by = grown - m_grown;
    if (by.isNull())
        return;
    m_grown = grown;
    // The commands, links and summary keep to the right, the footer to the bottom.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName();
        const bool right = name.startsWith(QLatin1String("Cmd")) || name.startsWith(QLatin1String("LabData"))
            || name == QLatin1String("LabApropos") || name == QLatin1String("LabExit")
            || name == QLatin1String("Lab_eMail") || name == QLatin1String("LabHouseSystem")
            || name == QLatin1String("LabChartKind");
        const bool bottom = name == QLatin1String("Lab_eMail") || name == QLatin1String("Lab_URL")
            || name == QLatin1String("LabStored") || name.startsWith(QLatin1String("LabRing"))
            || name == QLatin1String("LabHousesDrawn");
        if (right || bottom)
            child->move(child->pos() + QPoint(right ? by.width() : 0, bottom ? by.height() : 0));
    }
    // At the designed size the shipped image is used; otherwise a background is drawn at the new
    // size around the wheel square.
    m_background = size() == QSize(WindowWidth, WindowHeight) ? ShippedMainBackground()
                                                                : MainBackground(size(), WheelSquare()).toImage();
    // The wheel surface exists only after a first calculation; then it is made again at the new
    // size and the wheel is redrawn.
    if (m_wheel) {
        m_wheel = std::make_unique<ImageWheelSurface>(size());
        DrawWheel();
    }
    update();
}

void FrmMain::mousePressEvent(QMouseEvent* event)
{
    // The right button opens the context menu rather than moving the window.
    if (event->button() == Qt::RightButton) {
        // Left unaccepted, so the right button never starts a move.
        event->ignore();
        return;
    }
    // Any button on the background moves the window.
    if (QWindow* window = windowHandle(); window && window->startSystemMove()) {
        event->accept();
        return;
    }
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void FrmMain::mouseMoveEvent(QMouseEvent* event)
{
    // True only after a press that fell back to manual dragging.
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void FrmMain::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing the main window ends the whole program.
    EndProgram();
}
