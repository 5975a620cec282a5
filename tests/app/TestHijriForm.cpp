// The birth-data form with a date typed in a Hijri calendar: the calendar
// row (month names, the civil date and weekday as the user types), the
// refusal of a day the month lacks, the evening question, and a stored pair
// shown again as typed; and the gender chosen beside each name.
#include "calendar/BirthDate.h"
#include "core/WorkingPair.h"
#include "charts/ChartTables.h"
#include "entry/PairCalculation.h"
#include "forms/FrmDate.h"
#include "forms/FrmTables.h"
#include "synastry/TextCatalogue.h"
#include "widgets/MessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Types `text` into a box as the user would: the old text selected and typed over.
void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

class TestHijriForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void calendarRowFollowsTheTyping();
    void dayTheMonthLacksIsRefusedNotRolledOver();
    void eveningQuestion_data();
    void eveningQuestion();
    void storedPairShowsAsTyped();
    void tablesWindowNamesBothDates();
    void genderChosenBesideEachName();

private:
    // A form on the start-up pair at Khénifra (typed zone 0: the clock is UT),
    // whose confirmation records the pair it would calculate.
    std::unique_ptr<FrmDate> MakeForm(const WorkingPair& pair = InitialEntry());
    // Chooses PersonA's calendar and types 1446/6/1 (1 Jumada II 1446) at `hour`:`minute`.
    void TypeHijriDate(FrmDate& form, int calendarIndex, const QString& hour = QStringLiteral("10"),
                       const QString& minute = QStringLiteral("00"));

    QList<ShownMessage> m_messages;
    QList<QStringList> m_questions;
    int m_answer = -1;
    QList<WorkingPair> m_calculated;
};

void TestHijriForm::init()
{
    m_messages.clear();
    m_questions.clear();
    m_calculated.clear();
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
    SetChoiceHandler([this](const ShownMessage& message, const QStringList& choices) {
        m_questions << (QStringList { message.text } + choices);
        return m_answer;
    });
}

void TestHijriForm::cleanup()
{
    SetMessageHandler({});
    SetChoiceHandler({});
}

std::unique_ptr<FrmDate> TestHijriForm::MakeForm(const WorkingPair& pair)
{
    auto form = std::make_unique<FrmDate>(nullptr, pair, QString(), [this](const WorkingPair& confirmed) {
        m_calculated << confirmed;
        return true;
    });
    form->show();
    return form;
}

void TestHijriForm::TypeHijriDate(FrmDate& form, int calendarIndex, const QString& hour, const QString& minute)
{
    form.CmbCalendar(0)->setCurrentIndex(calendarIndex);
    emit form.CmbCalendar(0)->activated(calendarIndex);
    TypeInto(form.TxtJour(0), QStringLiteral("1"));
    TypeInto(form.TxtMois(0), QStringLiteral("6"));
    TypeInto(form.TxtAnne(0), QStringLiteral("1446"));
    TypeInto(form.TxtHour(0), hour);
    TypeInto(form.TxtMin(0), minute);
}

void TestHijriForm::calendarRowFollowsTheTyping()
{
    const auto form = MakeForm();
    // A civil date has no month list and no converted date.
    QVERIFY(!form->CmbMoisHijri(0)->isVisible());
    QVERIFY(!form->LabGregorian(0)->isVisible());
    QCOMPARE(form->CmbCalendar(0)->count(), 3);
    QCOMPARE(form->CmbCalendar(0)->itemText(1), QStringLiteral("هجري أم القرى"));

    TypeHijriDate(*form, 1);
    QVERIFY(form->CmbMoisHijri(0)->isVisible());
    QCOMPARE(form->CmbMoisHijri(0)->currentText(), QStringLiteral("جمادى الآخرة"));
    QVERIFY2(form->LabGregorian(0)->text().contains(QStringLiteral("الاثنين")), qPrintable(form->LabGregorian(0)->text()));
    QVERIFY(form->LabGregorian(0)->text().contains(QStringLiteral("2024/12/2")));
    QCOMPARE(form->Pair().persons[0].calendar, BirthCalendar::UmmAlQura);
    // The same numbers in the tabular calendar name the next day.
    emit form->CmbCalendar(0)->activated(2);
    QVERIFY(form->LabGregorian(0)->text().contains(QStringLiteral("2024/12/3")));
    QVERIFY(form->LabGregorian(0)->text().contains(QStringLiteral("الثلاثاء")));
    // A month chosen by its name is written into the month box.
    form->CmbMoisHijri(0)->setCurrentIndex(8);
    emit form->CmbMoisHijri(0)->activated(8);
    QCOMPARE(form->TxtMois(0)->text(), QStringLiteral("9"));
    QCOMPARE(form->Pair().persons[0].month, QStringLiteral("9"));
    // Back to the civil calendar, the numbers stay as typed.
    emit form->CmbCalendar(0)->activated(0);
    QVERIFY(!form->CmbMoisHijri(0)->isVisible());
    QCOMPARE(form->TxtAnne(0)->text(), QStringLiteral("1446"));
    QVERIFY(m_messages.isEmpty());
}

void TestHijriForm::dayTheMonthLacksIsRefusedNotRolledOver()
{
    const auto form = MakeForm();
    TypeHijriDate(*form, 1);
    TypeInto(form->TxtMois(0), QStringLiteral("5"));
    TypeInto(form->TxtJour(0), QStringLiteral("30"));
    QVERIFY2(form->LabGregorian(0)->text().contains(QStringLiteral("29")), qPrintable(form->LabGregorian(0)->text()));
    form->Confirm();
    QVERIFY(m_calculated.isEmpty());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("جمادى الأولى")) && m_messages[0].text.contains(QStringLiteral("29 يومًا")),
             qPrintable(m_messages[0].text));
    QCOMPARE(form->TxtJour(0)->text(), QStringLiteral("30"));
    // Outside the table the tabular calendar is offered.
    TypeInto(form->TxtJour(0), QStringLiteral("1"));
    TypeInto(form->TxtAnne(0), QStringLiteral("1299"));
    form->Confirm();
    QVERIFY(m_calculated.isEmpty());
    QVERIFY(m_messages.last().text.contains(QStringLiteral("الهجري الحسابي")));
}

void TestHijriForm::eveningQuestion_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<std::optional<bool>>("fromMaghrib");
    QTest::addColumn<QDate>("day");
    // Sunset at Khénifra on 2024-12-02 is 17:15 UT.
    QTest::newRow("afternoon, not asked") << "16" << 0 << false << std::optional<bool>() << QDate(2024, 12, 2);
    QTest::newRow("evening, from the sunset") << "20" << 0 << true << std::optional<bool>(true) << QDate(2024, 12, 1);
    QTest::newRow("evening, the civil day") << "20" << 1 << true << std::optional<bool>(false) << QDate(2024, 12, 2);
    QTest::newRow("evening, cancelled") << "20" << -1 << true << std::optional<bool>() << QDate();
}

void TestHijriForm::eveningQuestion()
{
    QFETCH(QString, hour);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(std::optional<bool>, fromMaghrib);
    QFETCH(QDate, day);
    const auto form = MakeForm();
    TypeHijriDate(*form, 1, hour);
    m_answer = answer;
    form->Confirm();
    QCOMPARE(m_questions.size(), asked ? 1 : 0);
    QVERIFY(m_messages.isEmpty());
    if (asked) {
        QVERIFY(m_questions[0][0].endsWith(QStringLiteral("هل التاريخ الهجري محسوب من المغرب؟")));
        QVERIFY(m_questions[0][1].contains(QStringLiteral("2024/12/1")));
        QVERIFY(m_questions[0][2].contains(QStringLiteral("2024/12/2")));
    }
    if (!day.isValid()) {
        // Cancelled: nothing calculated, the form stays open on the hour.
        QVERIFY(m_calculated.isEmpty());
        QVERIFY(form->isVisible());
        QCOMPARE(form->focusWidget(), form->TxtHour(0));
        return;
    }
    QCOMPARE(m_calculated.size(), 1);
    const PersonEntry& person = m_calculated[0].persons[0];
    QCOMPARE(person.fromMaghrib, fromMaghrib);
    QCOMPARE(BirthDateOf(person)->day, day);
    // The boxes hold the Hijri date as typed.
    QCOMPARE(person.year + u'/' + person.month + u'/' + person.day, QStringLiteral("1446/6/1"));
    // Answered, it is not asked again; a changed time asks again.
    form->show();
    form->Confirm();
    QCOMPARE(m_questions.size(), asked ? 1 : 0);
    if (asked) {
        TypeInto(form->TxtMin(0), QStringLiteral("30"));
        form->Confirm();
        QCOMPARE(m_questions.size(), 2);
    }
}

void TestHijriForm::storedPairShowsAsTyped()
{
    WorkingPair pair = InitialEntry();
    PersonEntry& b = pair.persons[1];
    b.calendar = BirthCalendar::TabularHijri;
    b.day = QStringLiteral("05");
    b.month = QStringLiteral("09");
    b.year = QStringLiteral("1410");
    b.fromMaghrib = false;
    const auto form = MakeForm();
    form->SetPair(pair);
    QCOMPARE(form->CmbCalendar(1)->currentIndex(), 2);
    QCOMPARE(form->TxtJour(1)->text(), QStringLiteral("05"));
    QCOMPARE(form->TxtMois(1)->text(), QStringLiteral("09"));
    QCOMPARE(form->CmbMoisHijri(1)->currentText(), QStringLiteral("رمضان"));
    QVERIFY(form->LabGregorian(1)->text().contains(QStringLiteral("1990/4/1")));
    QCOMPARE(form->Pair(), pair);
    QVERIFY(!form->Edited());
    // PersonA stays in the civil calendar.
    QCOMPARE(form->CmbCalendar(0)->currentIndex(), 0);
    QVERIFY(!form->CmbMoisHijri(0)->isVisible());
}

void TestHijriForm::tablesWindowNamesBothDates()
{
    WorkingPair pair = InitialEntry();
    pair.persons[1].calendar = BirthCalendar::TabularHijri;
    pair.persons[1].year = QStringLiteral("1410");
    pair.persons[1].month = QStringLiteral("9");
    pair.persons[1].day = QStringLiteral("5");
    const std::optional<PairCharts> charts = CalculatePair(pair, TextCatalogue::LoadShipped());
    QVERIFY(charts);
    FrmTables tables(nullptr);
    tables.SetTables(PairTablesOf(*charts));
    tables.show();
    const auto* birthA = tables.findChild<QLabel*>(QStringLiteral("LabBirth(0)"));
    const auto* birthB = tables.findChild<QLabel*>(QStringLiteral("LabBirth(1)"));
    QVERIFY(birthA && birthB);
    QVERIFY(birthA->isHidden());
    QCOMPARE(birthB->text(), QStringLiteral("تاريخ ميلاد سلمى : 5 رمضان 1410 هـ = 1990/4/1 2:30"));
}

// Each person's gender is chosen beside the name, confirmed with the pair,
// and the report of that pair speaks in it.
void TestHijriForm::genderChosenBesideEachName()
{
    auto form = MakeForm();
    for (int person = 0; person < 2; ++person)
        QCOMPARE(form->CmbGender(person)->currentIndex(), int(Gender::Unspecified));
    form->CmbGender(0)->setCurrentIndex(int(Gender::Female));
    emit form->CmbGender(0)->activated(int(Gender::Female));
    form->CmbGender(1)->setCurrentIndex(int(Gender::Male));
    emit form->CmbGender(1)->activated(int(Gender::Male));
    form->Confirm();
    QCOMPARE(m_calculated.size(), 1);
    QCOMPARE(m_calculated[0].persons[0].gender, Gender::Female);
    QCOMPARE(m_calculated[0].persons[1].gender, Gender::Male);
    const std::optional<PairCharts> charts = CalculatePair(m_calculated[0], TextCatalogue::LoadShipped());
    QVERIFY(charts);
    // «قمركِ»: PersonA addressed as a woman; PersonB named.
    QVERIFY(charts->report.contains(QStringLiteral("كِ و ")));
    QVERIFY(charts->report.contains(m_calculated[0].persons[1].name));
    QVERIFY(!charts->report.contains(QStringLiteral("المطلوب")));

    // Shown again on a pair of other genders, the boxes follow.
    WorkingPair other = m_calculated[0];
    other.persons[0].gender = Gender::Unspecified;
    other.persons[1].gender = Gender::Female;
    form->SetPair(other);
    QCOMPARE(form->CmbGender(0)->currentIndex(), int(Gender::Unspecified));
    QCOMPARE(form->CmbGender(1)->currentIndex(), int(Gender::Female));
}

QTEST_MAIN(TestHijriForm)
#include "TestHijriForm.moc"
