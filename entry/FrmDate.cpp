/*
 * Builds the dialog where two people's birth moments are typed, with the place chosen through the
 * city form between them, and hands the result to the main form. The constructor lays out each
 * person's name box and five numeric boxes at absolute positions. It wires each numeric box's
 * textChanged to CheckField, which on refusal shows a message and puts back a fixed text. An event
 * filter on the twelve boxes selects the text on focus and turns Enter into a step to the next
 * box. Confirm copies the boxes into the shared AppState, writes the summary lines, computes the
 * zone, and only then asks the main form to calculate and draw.
 */
#include "FrmDate.h"

#include "core/AppState.h"
#include "widgets/Artwork.h"
#include "app/FrmMain.h"
#include "widgets/GlyphLabel.h"
#include "widgets/MessageBoxes.h"
#include "common/SymbolGlyphs.h"
#include "cities/FrmDataVille.h"
#include "common/BirthText.h"
#include "common/NumberConversions.h"
#include "common/ZoneRule.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace {

// Every widget is placed at absolute coordinates inside this fixed 460 by 392 area.
constexpr int FormWidth = 460;
constexpr int FormHeight = 392;

// Day, month, year, hour and minute boxes from right to left: x of the box,
// its width, its maximum length.
struct BoxPlace {
    int x;
    int width;
    int maxLength;
};
// Entries follow DateField order, so BoxPlaces[f] and the cast of f to DateField in BuildPerson
// name the same field; the year box alone is wider and takes four characters, enough for "1980" or
// "-300".
constexpr std::array<BoxPlace, 5> BoxPlaces { { { 396, 40, 2 }, { 338, 40, 2 }, { 262, 60, 4 }, { 180, 40, 2 }, { 122, 40, 2 } } };
// The separators "/" "/" ":" between them.
constexpr std::array<int, 3> SeparatorX { 380, 322, 164 };

// The captions over each person's boxes, as Lab(n): day, month, year, hour, minute.
constexpr std::array<std::array<int, 5>, 2> CaptionIndex { { { 1, 0, 2, 7, 6 }, { 11, 12, 10, 14, 13 } } };
// Also in DateField order, one caption per box.
const std::array<QString, 5> CaptionText { "اليوم", "الشهر", "السنة", "الساعة", "الدقيقة" };

// Design-time contents of the boxes, PersonA then PersonB.
struct PersonDefaults {
    QString name, day, month, year, hour, minute;
};
// Index 0 is PersonA and 1 is PersonB, matching the i passed to BuildPerson.
const std::array<PersonDefaults, 2> Defaults { {
    { "أحمد", "26", "07", "1980", "02", "54" },
    { "سلمى", "08", "08", "1974", "02", "30" },
} };

// Turns a box's text into the 16-bit value AppState holds; for example "07" gives 7, 40000 would
// give 32767 and -40000 would give -32768.
std::int16_t RoundedField(const QString& text)
{
    // The field checks keep the boxes far inside 16 bits; a value that still
    // does not fit is held at the nearest limit rather than wrapped.
    const double value = LeadingNumber(text);
    if (const auto rounded = RoundToInt16(value))
        return *rounded;
    return value < 0 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int16_t>::max();
}

// Hours as a fraction: hour "02" and minute "54" give 2 + 54/60 = 2.9.
float TimeOfDay(const QString& hour, const QString& minute)
{
    return static_cast<float>(LeadingNumber(hour) + LeadingNumber(minute) / 60);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

// Builds object names in the form "Name(i)"; for example Indexed("Label1", 4) gives "Label1(4)".
QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

} // namespace

// Both person blocks and the place block are built before the confirm button, so every box and
// m_cmdData exist when the tab order is set below.
FrmDate::FrmDate(FrmMain& main)
    : QDialog(&main)
    , m_main(main)
{
    setObjectName(QStringLiteral("FrmDate"));
    setWindowTitle(QStringLiteral("  إدخال التاريخ"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(FormWidth, FormHeight);
    setFont(ArabicFont(10));

    // Tops 12, 118 and 232 stack PersonA, the place block and PersonB down the form.
    BuildPerson(0, 12);
    BuildPlace(118);
    BuildPerson(1, 232);

    m_cmdOk = new QPushButton(QStringLiteral("&موافق"), this);
    m_cmdOk->setObjectName(QStringLiteral("CmdOK"));
    m_cmdOk->setGeometry(170, 344, 120, 34);
    m_cmdOk->setAutoDefault(true);
    connect(m_cmdOk, &QPushButton::clicked, this, &FrmDate::Confirm);

    // Tab order: PersonA's boxes, the place button, PersonB's boxes, confirm.
    QList<QWidget*> order;
    for (int i = 0; i < 2; ++i) {
        order << m_name[i] << m_day[i] << m_month[i] << m_year[i] << m_hour[i] << m_minute[i];
        if (i == 0)
            order << m_cmdData;
    }
    order << m_cmdOk;
    // Links each list entry to the one after it; the confirm button, last in the list, gets no
    // successor.
    for (int k = 0; k + 1 < order.size(); ++k)
        setTabOrder(order[k], order[k + 1]);
}

void FrmDate::BuildPerson(int i, int top)
{
    const PersonDefaults& defaults = Defaults[i];
    // Caption numbers 9 and 3 follow the form's Lab(n) object names, as CaptionIndex does for the
    // box captions.
    MakeLabel(this, QStringLiteral("Lab(%1)").arg(i == 0 ? 9 : 3),
              i == 0 ? QStringLiteral("إسمك الشخصي") : QStringLiteral("إسم الشخص المطلوب"),
              QRect(300, top, 140, 26));
    m_name[i] = new QLineEdit(defaults.name, this);
    m_name[i]->setObjectName(Indexed("TxtName", i));
    m_name[i]->setGeometry(122, top, 172, 26);

    const std::array<QString, 5> texts { defaults.day, defaults.month, defaults.year, defaults.hour, defaults.minute };
    const std::array<const char*, 5> names { "TxtJour", "TxtMois", "TxtAnné", "TxtHour", "TxtMin" };
    std::array<QLineEdit**, 5> targets { &m_day[i], &m_month[i], &m_year[i], &m_hour[i], &m_minute[i] };
    // f indexes BoxPlaces, CaptionText, texts, names and targets, and is also cast to the
    // DateField; all five arrays must stay in the same order.
    for (int f = 0; f < 5; ++f) {
        const BoxPlace& place = BoxPlaces[f];
        MakeLabel(this, QStringLiteral("Lab(%1)").arg(CaptionIndex[i][f]), CaptionText[f],
                  QRect(place.x - 8, top + 32, place.width + 16, 20), Qt::AlignCenter);
        auto* box = new QLineEdit(texts[f], this);
        // Produces names such as "TxtJour(0)" and "TxtMin(1)".
        box->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromUtf8(names[f])).arg(i));
        box->setGeometry(place.x, top + 54, place.width, 26);
        box->setMaxLength(place.maxLength);
        box->setAlignment(Qt::AlignCenter);
        *targets[f] = box;
        const auto field = static_cast<DateField>(f);
        // box and field are captured by value, so each lambda checks only its own box; the check
        // runs on every text change, including ones made in code.
        connect(box, &QLineEdit::textChanged, this, [this, box, field] { CheckField(box, field); });
    }
    // Three separators per person, named Label1(0) to Label1(2) for PersonA and Label1(3) to
    // Label1(5) for PersonB.
    for (int s = 0; s < 3; ++s)
        MakeLabel(this, Indexed("Label1", 3 * i + s), s < 2 ? QStringLiteral("/") : QStringLiteral(":"),
                  QRect(SeparatorX[s], top + 54, 16, 26), Qt::AlignCenter);

    // The name box is filtered too, so it also selects its text on focus, and Enter moves from it
    // to the day box.
    for (QLineEdit* box : { m_name[i], m_day[i], m_month[i], m_year[i], m_hour[i], m_minute[i] })
        box->installEventFilter(this);
}

// Builds the place block: the button that opens the city form, the city label, and two coordinate
// rows whose captions and hemisphere words Confirm later copies into the summary.
void FrmDate::BuildPlace(int top)
{
    MakeLabel(this, QStringLiteral("Lab(8)"), QStringLiteral("تحديد موقع  بلدك"), QRect(300, top, 140, 26));
    m_cmdData = new QPushButton(QStringLiteral(">>>"), this);
    m_cmdData->setObjectName(QStringLiteral("CmdData"));
    m_cmdData->setGeometry(244, top, 50, 26);
    m_cmdData->setAutoDefault(false);
    // Arrows would be mirrored in a right-to-left button.
    m_cmdData->setLayoutDirection(Qt::LeftToRight);
    connect(m_cmdData, &QPushButton::clicked, this, &FrmDate::ChoosePlace);

    // Initial city text; Confirm reads whatever this label shows into PlaceName.
    m_labVille = MakeLabel(this, QStringLiteral("LabVille"), QStringLiteral("خنيفرة - المغرب"),
                           QRect(150, top + 32, 290, 24));

    // The longitude row, then the latitude row: caption, degrees and minutes,
    // hemisphere word.
    auto coordinateRow = [this](int y, const char* caption, const char* captionName, const char* labelName,
                                const QString& letters, const char* wordName, const QString& word, QLabel*& wordLabel) {
        MakeLabel(this, QLatin1String(captionName), QString::fromUtf8(caption), QRect(330, y, 110, 26));
        auto* degrees = new GlyphLabel(this);
        degrees->setObjectName(QLatin1String(labelName));
        degrees->setFont(GlyphFont(12));
        degrees->setGeometry(236, y, 90, 26);
        degrees->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        degrees->setCaption(letters);
        wordLabel = MakeLabel(this, QLatin1String(wordName), word, QRect(176, y, 56, 26));
        return degrees;
    };
    // The degree label and the hemisphere word label are kept in members because Confirm reads
    // their caption() and text().
    m_labLon = coordinateRow(top + 62, ":...خط الطول ", "Lab(5)", "LabLon", QStringLiteral("q40p5"), "LabNS",
                             QStringLiteral("غرب"), m_labNs);
    m_labLat = coordinateRow(top + 90, ":.خط العرض", "Lab(4)", "LabLat", QStringLiteral("q56p32"), "LabWE",
                             QStringLiteral("شمال"), m_labWe);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Img"));
    picture->setPixmap(DateFormPicture());
    picture->setGeometry(14, top - 6, 120, 120);
}

// exec() blocks until the city form closes; the WindowActivate handling in event() then moves the
// focus back to PersonA's name.
void FrmDate::ChoosePlace()
{
    // A fresh city form for every choice; it writes the place into the state and this form.
    FrmDataVille cities(*this, m_main.State(), m_main.DataFolder());
    cities.exec();
}

// An accepted text returns at once. A refused one brings up the message, then the field's put-back
// text, selected so the next keystroke replaces it.
void FrmDate::CheckField(QLineEdit* box, DateField field)
{
    if (!FieldRefuses(field, box->text()))
        return;
    ShowMessage(this, FieldRefusalMessage(), EntryCheckTitle(), QMessageBox::Critical);
    // Setting the put-back text runs this check again, which accepts it.
    box->setText(PutBackText(field));
    box->selectAll();
}

// Looks for box in either person's six boxes and returns the one after it; the minute box, last in
// its row, and any widget outside the rows give nullptr.
QLineEdit* FrmDate::NextInRow(QLineEdit* box) const
{
    for (int i = 0; i < 2; ++i) {
        const std::array<QLineEdit*, 6> row { m_name[i], m_day[i], m_month[i], m_year[i], m_hour[i], m_minute[i] };
        for (int k = 0; k + 1 < 6; ++k)
            if (row[k] == box)
                return row[k + 1];
    }
    return nullptr;
}

// Only line edits are handled here; other objects and other event types pass to
// QDialog::eventFilter unchanged.
bool FrmDate::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        box->selectAll();
        // A mouse press that brought the focus would place the cursor afterwards.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (box && event->type() == QEvent::KeyPress) {
        // Both the main Return key and the keypad Enter key are taken.
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks through one person's boxes and ends on the confirm button;
            // it is taken here so that it never presses that button by itself.
            QWidget* next = NextInRow(box);
            (next ? next : static_cast<QWidget*>(m_cmdOk))->setFocus(Qt::TabFocusReason);
            // Returning true consumes the key, so neither the line edit nor the dialog's
            // default-button handling receives it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The focus change is made before QDialog's own handling, which still receives every event.
bool FrmDate::event(QEvent* event)
{
    // Every activation (the first showing, and the return from the city form)
    // puts the focus in PersonA's name.
    if (event->type() == QEvent::WindowActivate)
        m_name[0]->setFocus(Qt::ActiveWindowFocusReason);
    return QDialog::event(event);
}

// The order matters: the state fields and summaries are written first. ZoneOffset is then computed
// from the longitude already in the state and PersonA's year. Calculate and DrawWheel read the
// state after that, and accept() closes the dialog last.
void FrmDate::Confirm()
{
    AppState& state = m_main.State();

    // The PersonB fields below mirror PersonA's: time, year, month and day.
    state.TimeA = TimeOfDay(m_hour[0]->text(), m_minute[0]->text());
    state.YearA = RoundedField(m_year[0]->text());
    state.MonthA = RoundedField(m_month[0]->text());
    state.DayA = RoundedField(m_day[0]->text());
    state.NameA = m_name[0]->text();
    state.NameB = m_name[1]->text();
    // The place name is whatever the city label shows, set by the city form or left at its initial
    // text.
    state.PlaceName = m_labVille->text();
    state.TimeB = TimeOfDay(m_hour[1]->text(), m_minute[1]->text());
    state.YearB = RoundedField(m_year[1]->text());
    state.MonthB = RoundedField(m_month[1]->text());
    state.DayB = RoundedField(m_day[1]->text());

    const QString separator = QStringLiteral(" : ");
    m_main.SetSummary(0, QStringLiteral("هيئة مقارنة ") + state.NameA + QStringLiteral(" ب") + state.NameB);
    m_main.SetSummary(1, QStringLiteral("تاريخ ميلاد الطالب") + separator
                             + BirthText(state.YearA, state.MonthA, state.DayA, m_hour[0]->text(), m_minute[0]->text()));
    m_main.SetSummary(2, QStringLiteral("إسم بلده") + separator + state.PlaceName);
    // Slots 8 to 11 take the coordinate glyph captions and the hemisphere words shown in the place
    // block.
    m_main.SetSummary(8, m_labLon->caption());
    m_main.SetSummary(9, m_labLat->caption());
    m_main.SetSummary(10, m_labNs->text());
    m_main.SetSummary(11, m_labWe->text());
    m_main.SetSummary(4, QStringLiteral("عرض البلد :"));
    m_main.SetSummary(3, QStringLiteral("طول البلد :"));
    // SummerTime is only read here, so slot 6 shows the value already held in the state.
    m_main.SetSummary(6, QStringLiteral("تعديل التوقيت الصيفي") + separator + NumberText(int(state.SummerTime)));
    m_main.SetSummary(7, QStringLiteral("تاريخ ميلاد المطلوب") + separator
                             + BirthText(state.YearB, state.MonthB, state.DayB, m_hour[1]->text(), m_minute[1]->text()));

    m_main.ShowGlyphLabels();

    // The zone uses PersonA's year read from the box text, not the rounded YearA.
    state.ZoneOffset = BirthZone(state.Longitude, LeadingNumber(m_year[0]->text()));
    m_main.SetSummary(5, QStringLiteral("المنطقة الزمنية") + separator + NumberText(state.ZoneOffset));

    // Calculate and DrawWheel run while this dialog is still open; accept() closes it only after
    // the wheel is drawn.
    m_main.Calculate();
    m_main.DrawWheel();
    accept();
}
