#include "FrmDate.h"

#include "calendar/BirthDate.h"
#include "calendar/HijriDate.h"
#include "entry/PairCalculation.h"

#include "FrmDataVille.h"
#include "common/SymbolGlyphs.h"
#include "widgets/Artwork.h"
#include "widgets/ControlNames.h"
#include "widgets/GlyphLabel.h"
#include "widgets/MessageBoxes.h"
#include "widgets/SelectAllOnFocus.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// In the order of Gender.
QStringList GenderNames()
{
    return { QStringLiteral("غير محدد"), QStringLiteral("ذكر"), QStringLiteral("أنثى") };
}

constexpr int FormWidth = 460;
constexpr int FormHeight = 504;
// Each person's calendar row lies under their boxes.
constexpr int CalendarRow = 86;
constexpr std::array<BirthCalendar, 3> Calendars { BirthCalendar::Civil, BirthCalendar::UmmAlQura,
                                                   BirthCalendar::TabularHijri };

// Day, month, year, hour and minute boxes from right to left: x of the box,
// its width, its maximum length.
struct BoxPlace {
    int x;
    int width;
    int maxLength;
};
constexpr std::array<BoxPlace, 5> BoxPlaces { { { 396, 40, 2 }, { 338, 40, 2 }, { 262, 60, 4 }, { 180, 40, 2 }, { 122, 40, 2 } } };
// The separators "/" "/" ":" between them.
constexpr std::array<int, 3> SeparatorX { 380, 322, 164 };

// The captions over each person's boxes, as Lab(n): day, month, year, hour, minute.
constexpr std::array<std::array<int, 5>, 2> CaptionIndex { { { 1, 0, 2, 7, 6 }, { 11, 12, 10, 14, 13 } } };
const std::array<QString, 5> CaptionText { "اليوم", "الشهر", "السنة", "الساعة", "الدقيقة" };

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

} // namespace

FrmDate::FrmDate(QWidget* parent, const WorkingPair& pair, const QString& cityTablePath, Calculate calculate)
    : QDialog(parent)
    , m_pair(pair)
    , m_given(pair)
    , m_cityTablePath(cityTablePath)
    , m_calculate(std::move(calculate))
{
    setObjectName(QStringLiteral("FrmDate"));
    setWindowTitle(QStringLiteral("  إدخال التاريخ"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(FormWidth, FormHeight);
    setFont(ArabicFont(10));

    BuildPerson(0, 12);
    BuildPlace(146);
    BuildPerson(1, 260);
    BuildPlaceB(376);
    ShowPlace();

    m_cmdOk = new QPushButton(QStringLiteral("&موافق"), this);
    m_cmdOk->setObjectName(QStringLiteral("CmdOK"));
    m_cmdOk->setGeometry(170, 456, 120, 34);
    // Enter confirms the form wherever the focus is, except in a box (where it
    // moves on to the next box) and on another button (which it presses).
    m_cmdOk->setDefault(true);
    connect(m_cmdOk, &QPushButton::clicked, this, &FrmDate::Confirm);

    // Tab order: PersonA's boxes, the place button, PersonB's boxes, confirm.
    QList<QWidget*> order;
    for (int i = 0; i < 2; ++i) {
        order << m_name[i] << m_gender[i] << m_day[i] << m_month[i] << m_year[i] << m_hour[i] << m_minute[i] << m_calendar[i]
              << m_hijriMonth[i];
        if (i == 0)
            order << m_cmdData;
    }
    order << m_cmdDataB << m_cmdSameB << m_cmdOk;
    for (int k = 0; k + 1 < order.size(); ++k)
        setTabOrder(order[k], order[k + 1]);
}

void FrmDate::BuildPerson(int i, int top)
{
    const PersonEntry& person = m_pair.persons[i];
    MakeLabel(this, QStringLiteral("Lab(%1)").arg(i == 0 ? 9 : 3),
              i == 0 ? QStringLiteral("إسمك الشخصي") : QStringLiteral("إسم الشخص المطلوب"),
              QRect(300, top, 140, 26));
    m_name[i] = new QLineEdit(person.name, this);
    m_name[i]->setObjectName(Indexed("TxtName", i));
    m_name[i]->setGeometry(122, top, 172, 26);
    connect(m_name[i], &QLineEdit::textChanged, this, [this, i](const QString& text) { m_pair.persons[i].name = text; });
    m_gender[i] = new QComboBox(this);
    m_gender[i]->setObjectName(Indexed("CmbGender", i));
    m_gender[i]->setToolTip(i == 0 ? QStringLiteral("جنسك: يخاطبك التقرير به")
                                   : QStringLiteral("جنس الشخص المطلوب: يتحدث عنه التقرير به"));
    m_gender[i]->addItems(GenderNames());
    m_gender[i]->setGeometry(14, top, 102, 26);
    m_gender[i]->setCurrentIndex(int(person.gender));
    connect(m_gender[i], &QComboBox::activated, this,
            [this, i](int index) { m_pair.persons[i].gender = Gender(index); });

    const std::array<QString, 5> texts { person.day, person.month, person.year, person.hour, person.minute };
    const std::array<const char*, 5> names { "TxtJour", "TxtMois", "TxtAnné", "TxtHour", "TxtMin" };
    std::array<QLineEdit**, 5> targets { &m_day[i], &m_month[i], &m_year[i], &m_hour[i], &m_minute[i] };
    for (int f = 0; f < 5; ++f) {
        const BoxPlace& place = BoxPlaces[f];
        MakeLabel(this, QStringLiteral("Lab(%1)").arg(CaptionIndex[i][f]), CaptionText[f],
                  QRect(place.x - 8, top + 32, place.width + 16, 20), Qt::AlignCenter);
        auto* box = new QLineEdit(texts[f], this);
        box->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromUtf8(names[f])).arg(i));
        box->setGeometry(place.x, top + 54, place.width, 26);
        box->setMaxLength(place.maxLength);
        box->setAlignment(Qt::AlignCenter);
        *targets[f] = box;
        const auto field = static_cast<DateField>(f);
        if (!FieldRefuses(field, texts[f]))
            m_accepted[box] = texts[f];
        connect(box, &QLineEdit::textChanged, this, [this, box, field] { BoxChanged(box, field); });
    }
    for (int s = 0; s < 3; ++s)
        MakeLabel(this, Indexed("Label1", 3 * i + s), s < 2 ? QStringLiteral("/") : QStringLiteral(":"),
                  QRect(SeparatorX[s], top + 54, 16, 26), Qt::AlignCenter);

    for (QLineEdit* box : { m_name[i], m_day[i], m_month[i], m_year[i], m_hour[i], m_minute[i] }) {
        box->installEventFilter(this);
        SelectAllOnFocus::Install(box);
    }

    const int row = top + CalendarRow;
    m_calendar[i] = new QComboBox(this);
    m_calendar[i]->setObjectName(Indexed("CmbCalendar", i));
    m_calendar[i]->setToolTip(QStringLiteral("التقويم الذي كُتب به تاريخ الميلاد"));
    for (const BirthCalendar calendar : Calendars)
        m_calendar[i]->addItem(CalendarName(calendar));
    m_calendar[i]->setGeometry(322, row, 118, 26);
    m_hijriMonth[i] = new QComboBox(this);
    m_hijriMonth[i]->setObjectName(Indexed("CmbMoisHijri", i));
    m_hijriMonth[i]->setToolTip(QStringLiteral("الشهر الهجري"));
    m_hijriMonth[i]->addItems(HijriMonthNames());
    m_hijriMonth[i]->setGeometry(214, row, 102, 26);
    m_labGregorian[i] = MakeLabel(this, Indexed("LabGregorian", i), QString(), QRect(14, row, 194, 26));
    m_calendar[i]->setCurrentIndex(int(std::find(Calendars.begin(), Calendars.end(), person.calendar) - Calendars.begin()));
    connect(m_calendar[i], &QComboBox::activated, this, [this, i](int index) { CalendarChosen(i, index); });
    // A month chosen by name is written into the month box, which checks it as typed.
    connect(m_hijriMonth[i], &QComboBox::activated, this,
            [this, i](int index) { m_month[i]->setText(QString::number(index + 1)); });
    ShowCalendar(i);
}

void FrmDate::CalendarChosen(int i, int index)
{
    const BirthCalendar calendar = Calendars[std::size_t(std::clamp(index, 0, int(Calendars.size()) - 1))];
    if (m_pair.persons[i].calendar == calendar)
        return;
    // The boxes keep their numbers: the calendar says how they are read.
    m_pair.persons[i].calendar = calendar;
    DropAnswers(i);
    ShowCalendar(i);
}

void FrmDate::DropAnswers(int i)
{
    m_pair.persons[i].chosenOffset.reset();
    m_pair.persons[i].fromMaghrib.reset();
}

void FrmDate::ShowCalendar(int i)
{
    const PersonEntry& person = m_pair.persons[i];
    const bool hijri = IsHijri(person.calendar);
    m_hijriMonth[i]->setVisible(hijri);
    m_labGregorian[i]->setVisible(hijri);
    if (!hijri)
        return;
    const TypedDate typed = TypedDateOf(person);
    const HijriDate date { typed.year, typed.month, typed.day };
    if (typed.month >= 1 && typed.month <= 12)
        m_hijriMonth[i]->setCurrentIndex(typed.month - 1);
    else
        m_hijriMonth[i]->setCurrentIndex(-1);
    QString shown;
    QString why;
    switch (CheckHijriDate(person.calendar, date)) {
    case HijriRefusal::None:
        shown = QStringLiteral("= ") + DayWithWeekday(*DayOfHijriDate(person.calendar, date));
        if (CivilDateOf(*DayOfHijriDate(person.calendar, date)).Julian())
            shown += QStringLiteral(" (يولياني)");
        break;
    case HijriRefusal::BeyondMonth:
        shown = QStringLiteral("%1 %2 هـ: %3 يومًا فقط")
                    .arg(HijriMonthName(typed.month))
                    .arg(typed.year)
                    .arg(*HijriMonthLength(person.calendar, typed.year, typed.month));
        why = HijriRefusalMessage(person.calendar, date);
        break;
    case HijriRefusal::OutsideTable:
        shown = QStringLiteral("خارج جدول أم القرى");
        why = HijriRefusalMessage(person.calendar, date);
        break;
    default:
        shown = QStringLiteral("ليس يومًا");
        why = HijriRefusalMessage(person.calendar, date);
        break;
    }
    m_labGregorian[i]->setText(shown);
    m_labGregorian[i]->setToolTip(why);
    m_labGregorian[i]->setStyleSheet(why.isEmpty() ? QString() : QStringLiteral("color: #b00020;"));
}

void FrmDate::BuildPlace(int top)
{
    MakeLabel(this, QStringLiteral("Lab(8)"), QStringLiteral("تحديد موقع  بلدك"), QRect(300, top, 140, 26));
    m_cmdData = new QPushButton(QStringLiteral(">>>"), this);
    m_cmdData->setObjectName(QStringLiteral("CmdData"));
    m_cmdData->setToolTip(QStringLiteral("اختيار مكان الميلاد من جدول المدن"));
    m_cmdData->setGeometry(244, top, 50, 26);
    m_cmdData->setAutoDefault(false);
    // Arrows would be mirrored in a right-to-left button.
    m_cmdData->setLayoutDirection(Qt::LeftToRight);
    connect(m_cmdData, &QPushButton::clicked, this, &FrmDate::ChoosePlace);

    m_labVille = MakeLabel(this, QStringLiteral("LabVille"), QString(), QRect(150, top + 32, 290, 24));

    // The longitude row, then the latitude row: caption, degrees and minutes,
    // hemisphere word.
    auto coordinateRow = [this](int y, const char* caption, const char* captionName, const char* labelName,
                                const char* wordName, QLabel*& wordLabel) {
        MakeLabel(this, QLatin1String(captionName), QString::fromUtf8(caption), QRect(330, y, 110, 26));
        auto* degrees = new GlyphLabel(this);
        degrees->setObjectName(QLatin1String(labelName));
        degrees->setFont(GlyphFont(12));
        degrees->setGeometry(236, y, 90, 26);
        degrees->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        wordLabel = MakeLabel(this, QLatin1String(wordName), QString(), QRect(176, y, 56, 26));
        return degrees;
    };
    m_labLon = coordinateRow(top + 62, ":...خط الطول ", "Lab(5)", "LabLon", "LabNS", m_labNs);
    m_labLat = coordinateRow(top + 90, ":.خط العرض", "Lab(4)", "LabLat", "LabWE", m_labWe);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Img"));
    picture->setPixmap(DateFormPicture());
    picture->setGeometry(14, top - 6, 120, 120);
}

void FrmDate::BuildPlaceB(int top)
{
    MakeLabel(this, QStringLiteral("LabPlaceB"), QStringLiteral("مكان ميلاد المطلوب"), QRect(300, top, 140, 26));
    m_cmdDataB = new QPushButton(QStringLiteral(">>>"), this);
    m_cmdDataB->setObjectName(QStringLiteral("CmdDataB"));
    m_cmdDataB->setToolTip(QStringLiteral("اختيار مكان ميلاد المطلوب من جدول المدن"));
    m_cmdDataB->setGeometry(244, top, 50, 26);
    m_cmdDataB->setAutoDefault(false);
    m_cmdDataB->setLayoutDirection(Qt::LeftToRight);
    connect(m_cmdDataB, &QPushButton::clicked, this, [this] { ChoosePlace(1); });
    m_cmdSameB = new QPushButton(QStringLiteral("كالطالب"), this);
    m_cmdSameB->setObjectName(QStringLiteral("CmdSameB"));
    m_cmdSameB->setToolTip(QStringLiteral("المطلوب وُلد في مكان ميلاد الطالب"));
    m_cmdSameB->setGeometry(150, top, 86, 26);
    m_labVilleB = MakeLabel(this, QStringLiteral("LabVilleB"), QString(), QRect(14, top + 32, 426, 24));
    m_cmdSameB->setAutoDefault(false);
    connect(m_cmdSameB, &QPushButton::clicked, this, &FrmDate::SharePersonAsPlace);
}

void FrmDate::ShowPlace()
{
    const BirthPlace& place = m_pair.place;
    m_labVille->setText(place.label);
    m_labLon->setCaption(place.longitudeLetters);
    m_labLat->setCaption(place.latitudeLetters);
    m_labNs->setText(place.eastWest);
    m_labWe->setText(place.northSouth);
    if (m_pair.placeB) {
        m_labVilleB->setText(m_pair.placeB->label);
        m_labVilleB->setToolTip(m_pair.placeB->label);
    } else {
        m_labVilleB->setText(QStringLiteral("نفس مكان الطالب"));
        m_labVilleB->setToolTip(QString());
    }
    m_cmdSameB->setVisible(m_pair.placeB.has_value());
}

void FrmDate::ChoosePlace(int person)
{
    // A fresh city form for every choice. Its house system counts also when it
    // is cancelled; its place only when it is confirmed.
    FrmDataVille cities(this, m_cityTablePath);
    cities.ShowPlace(person == 1 && m_pair.placeB ? *m_pair.placeB : m_pair.place);
    const bool confirmed = cities.exec() == QDialog::Accepted;
    // Back from the city form, as at its showing, the form starts from PersonA's name.
    m_name[0]->setFocus(Qt::OtherFocusReason);
    m_pair.houseSystem = cities.HouseSystem();
    if (!confirmed || !cities.ChosenPlace())
        return;
    if (person == 0) {
        m_pair.place = *cities.ChosenPlace();
        // PersonB's moment moves with PersonA's place while they share it.
        DropAnswers(0);
        if (!m_pair.placeB)
            DropAnswers(1);
    } else {
        m_pair.placeB = *cities.ChosenPlace();
        DropAnswers(1);
    }
    ShowPlace();
}

void FrmDate::SharePersonAsPlace()
{
    m_pair.placeB.reset();
    DropAnswers(1);
    ShowPlace();
}

bool FrmDate::AnswerMaghribQuestions()
{
    for (int person = 0; person < 2; ++person) {
        const std::optional<MaghribQuestion> question = PendingMaghribQuestion(m_pair, person);
        if (!question)
            continue;
        const int answer = AskChoice(this, MaghribQuestionText(*question, m_pair), EntryCheckTitle(),
                                     MaghribAnswerTexts(*question));
        if (answer < 0) {
            m_hour[person]->setFocus(Qt::OtherFocusReason);
            return false;
        }
        m_pair.persons[person].fromMaghrib = answer == 0;
    }
    return true;
}

bool FrmDate::AnswerOffsetQuestions()
{
    for (int person = 0; person < 2; ++person) {
        const std::optional<OffsetQuestion> question = PendingOffsetQuestion(m_pair, person);
        if (!question)
            continue;
        QStringList answers;
        for (const LocalOffset& offset : question->offsets.offsets)
            answers << OffsetAnswerText(offset);
        const int answer = AskChoice(this, OffsetQuestionText(*question, m_pair), EntryCheckTitle(), answers);
        if (answer < 0) {
            m_hour[person]->setFocus(Qt::OtherFocusReason);
            return false;
        }
        m_pair.persons[person].chosenOffset = question->offsets.offsets[std::size_t(answer)].seconds;
    }
    return true;
}

void FrmDate::SetPair(const WorkingPair& pair)
{
    ShowPair(pair);
    m_given = m_pair;
}

void FrmDate::TakeBack(const WorkingPair& typed)
{
    ShowPair(typed);
}

FrmDate::TakeBackAnswer FrmDate::AskTakeBack(QWidget* parent, const WorkingPair& typed)
{
    QStringList names;
    for (const PersonEntry& person : typed.persons)
        if (!person.name.trimmed().isEmpty())
            names << person.name.trimmed();
    const QString which = names.isEmpty() ? QString() : QStringLiteral(" (") + names.join(QStringLiteral(" و ")) + u')';
    const int answer = AskChoice(parent,
                                 QStringLiteral("أُغلقت نافذة إدخال التاريخ دون تأكيد ما كتبته فيها") + which
                                     + QStringLiteral(".\nاستعادة ما كتبته؟"),
                                 EntryCheckTitle(), { QStringLiteral("استعادة ما كتبته"), QStringLiteral("التخلي عنه") },
                                 MessageIcon::Question, 0);
    return answer == 0 ? TakeBackAnswer::TakeBack : answer == 1 ? TakeBackAnswer::Drop : TakeBackAnswer::NotNow;
}

void FrmDate::ShowPair(const WorkingPair& pair)
{
    // The boxes take their texts first (each checked as typed, in the
    // calendar they were typed in); the rest follows.
    for (int i = 0; i < 2; ++i) {
        const PersonEntry& person = pair.persons[i];
        m_pair.persons[i].calendar = person.calendar;
        m_calendar[i]->setCurrentIndex(int(std::find(Calendars.begin(), Calendars.end(), person.calendar) - Calendars.begin()));
        m_gender[i]->setCurrentIndex(int(person.gender));
        m_name[i]->setText(person.name);
        m_day[i]->setText(person.day);
        m_month[i]->setText(person.month);
        m_year[i]->setText(person.year);
        m_hour[i]->setText(person.hour);
        m_minute[i]->setText(person.minute);
    }
    // The rest of the pair as given, with the texts the boxes took.
    const std::array<PersonEntry, 2> typed = m_pair.persons;
    m_pair = pair;
    for (int i = 0; i < 2; ++i) {
        PersonEntry& person = m_pair.persons[i];
        person.name = typed[i].name;
        person.day = typed[i].day;
        person.month = typed[i].month;
        person.year = typed[i].year;
        person.hour = typed[i].hour;
        person.minute = typed[i].minute;
        ShowCalendar(i);
    }
    ShowPlace();
}

int FrmDate::PersonOf(const QLineEdit* box) const
{
    for (int i = 0; i < 2; ++i)
        for (const QLineEdit* candidate : { m_day[i], m_month[i], m_year[i], m_hour[i], m_minute[i] })
            if (candidate == box)
                return i;
    return -1;
}

void FrmDate::BoxChanged(QLineEdit* box, DateField field)
{
    if (const int i = PersonOf(box); i >= 0) {
        PersonEntry& person = m_pair.persons[i];
        const std::array<QString*, 5> texts { &person.day, &person.month, &person.year, &person.hour, &person.minute };
        *texts[static_cast<int>(field)] = box->text();
        // An answer about a skipped or repeated hour, or about the evening, was
        // for the moment as it was.
        DropAnswers(i);
        ShowCalendar(i);
    }
    // A text the user is still typing ("0" on the way to "07") waits until the
    // box is left or the form confirmed.
    if (FieldUnfinished(field, box->text()))
        return;
    if (!FieldRefuses(field, box->text())) {
        m_accepted[box] = box->text();
        return;
    }
    RefuseBox(box, field);
}

void FrmDate::RefuseBox(QLineEdit* box, DateField field)
{
    ShowMessage(this, FieldRefusalMessage(), EntryCheckTitle(), MessageIcon::Critical);
    // The hour and the minute go back to what they held ("2" stays "2" when
    // "24" is typed), the others to their fixed text. Setting it runs the
    // check again, which accepts it.
    QString putBack = PutBackText(field);
    if (const QString previous = m_accepted.value(box); PutsBackPrevious(field) && !FieldRefuses(field, previous))
        putBack = previous;
    box->setText(putBack);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void FrmDate::BoxLeft(QLineEdit* box, DateField field)
{
    // Not while the form is away (confirmed, closed), and only what is still unfinished.
    if (!isVisible() || !FieldRefuses(field, box->text()))
        return;
    RefuseBox(box, field);
}

std::optional<DateField> FrmDate::FieldOf(const QObject* box) const
{
    for (int i = 0; i < 2; ++i) {
        const std::array<const QLineEdit*, 5> boxes { m_day[i], m_month[i], m_year[i], m_hour[i], m_minute[i] };
        for (int f = 0; f < 5; ++f)
            if (boxes[f] == box)
                return static_cast<DateField>(f);
    }
    return std::nullopt;
}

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

bool FrmDate::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusOut) {
        // Leaving the box for another control; not the window losing the focus
        // to a message, a menu or another program.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool left = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
        if (const std::optional<DateField> field = FieldOf(box); field && left) {
            // Once the focus has arrived where it goes, so that the refusal can bring it back.
            QTimer::singleShot(0, box, [this, box, field = *field] { BoxLeft(box, field); });
        }
    }
    if (box && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks through one person's boxes and ends on the confirm button;
            // it is taken here so that it never presses that button by itself.
            QWidget* next = NextInRow(box);
            (next ? next : static_cast<QWidget*>(m_cmdOk))->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmDate::showEvent(QShowEvent* event)
{
    // Every showing starts from PersonA's name (as does the return from the
    // city form). Other activations (a message closing, a return from another
    // program) leave the focus where it was: in a refused box, on its
    // put-back text.
    m_name[0]->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void FrmDate::Confirm()
{
    // Every box as finished: an empty or half-typed box is refused now.
    for (int i = 0; i < 2; ++i) {
        const std::array<QLineEdit*, 5> boxes { m_day[i], m_month[i], m_year[i], m_hour[i], m_minute[i] };
        for (int f = 0; f < 5; ++f) {
            const auto field = static_cast<DateField>(f);
            if (FieldRefuses(field, boxes[f]->text())) {
                RefuseBox(boxes[f], field);
                return;
            }
        }
    }
    if (const std::optional<EntryRefusal> refusal = RefusalOf(m_pair)) {
        ShowMessage(this, refusal->message, EntryCheckTitle(), MessageIcon::Critical);
        if (refusal->box == EntryRefusal::Box::Date) {
            m_day[refusal->person]->setFocus(Qt::OtherFocusReason);
            m_day[refusal->person]->selectAll();
        } else {
            (refusal->person == 0 ? m_cmdData : m_cmdDataB)->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (!AnswerMaghribQuestions() || !AnswerOffsetQuestions())
        return;
    if (!m_calculate(m_pair))
        return;
    // Calculated, the pair is the one the form stands for.
    m_given = m_pair;
    accept();
}
