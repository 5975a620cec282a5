// A Hijri birth date through the calculation: the evening question (the
// Islamic day begins at sunset) and the same chart as the Gregorian date.
// Sunset at Khénifra on 2024-12-02: 17:15:36 UT
// (swetest -b2.12.2024 -ut0:00 -p0 -rise -geopos-5.63,32.93,0 -n1).
#include "calendar/BirthDate.h"
#include "core/WorkingPair.h"
#include "charts/ChartTables.h"
#include "entry/PairCalculation.h"
#include "exports/PairDocument.h"
#include "pairs/PairRecord.h"
#include "pairs/PairTable.h"
#include "synastry/TextCatalogue.h"

#include <QTest>

namespace {

// Longitude is negative west. With an empty zoneId the place has no time zone, and the rows
// without one compare the typed clock with the sunset in UT, 17:15.
BirthPlace Khenifra(const QString& zoneId = {})
{
    BirthPlace place;
    place.label = QStringLiteral("خنيفرة - المغرب");
    place.longitude = -5.63;
    place.latitude = 32.93;
    place.zoneId = zoneId;
    return place;
}

// PersonA born on 1 Jumada II 1446 (Umm al-Qura), 2024-12-02 by the tables.
WorkingPair HijriPair(const QString& hour, const QString& minute, const QString& zoneId = {})
{
    // Starting from InitialEntry keeps PersonB's initial civil entry, which the summary test reads
    // back as 1974/8/8 2:30.
    WorkingPair pair = InitialEntry();
    pair.place = Khenifra(zoneId);
    PersonEntry& a = pair.persons[0];
    a.calendar = BirthCalendar::UmmAlQura;
    a.year = QStringLiteral("1446");
    // Month 6 of 1446 is Jumada II, the month the question text and the summaries name.
    a.month = QStringLiteral("6");
    a.day = QStringLiteral("1");
    a.hour = hour;
    a.minute = minute;
    return pair;
}

} // namespace

class TestHijriBirth : public QObject {
    Q_OBJECT

private slots:
    void eveningQuestionAfterSunset_data();
    void eveningQuestionAfterSunset();
    void answeredEveningMovesTheChartToTheDayBefore();
    void hijriDateGivesTheChartOfItsGregorianDate();
    void summaryTablesAndDocumentShowBothDates();
    void refusalNamesTheMonthLength();
    void storedAndReopenedAsTyped_data();
    void storedAndReopenedAsTyped();
    void birthChangedInTheTableDropsTheHijriDate();
};

// Registers std::optional<bool> as the column type for fromMaghrib, whose empty state means the
// evening question has not been answered.
Q_DECLARE_METATYPE(std::optional<bool>)

void TestHijriBirth::eveningQuestionAfterSunset_data()
{
    QTest::addColumn<QString>("zoneId");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<bool>("asked");
    // Sunset is at 17:15:36 UT, yet 17:15 already asks. The typed time is weighed against the
    // sunset's minute, so 17:14 falls before it and 17:15 does not.
    QTest::newRow("morning") << "" << "6" << "00" << false;
    QTest::newRow("a minute before sunset") << "" << "17" << "14" << false;
    QTest::newRow("the minute of sunset") << "" << "17" << "15" << true;
    QTest::newRow("before midnight") << "" << "23" << "59" << true;
    // Morocco kept UTC+1 in December 2024: sunset at 18:15 on the clock.
    QTest::newRow("zone, before sunset") << "Africa/Casablanca" << "18" << "00" << false;
    QTest::newRow("zone, after sunset") << "Africa/Casablanca" << "18" << "16" << true;
}

void TestHijriBirth::eveningQuestionAfterSunset()
{
    QFETCH(QString, zoneId);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(bool, asked);
    WorkingPair pair = HijriPair(hour, minute, zoneId);
    // Only a Hijri date typed at or after the sunset minute on its civil day raises the question.
    // Person 1 is civil here and is never asked.
    const std::optional<MaghribQuestion> question = PendingMaghribQuestion(pair, 0);
    QCOMPARE(question.has_value(), asked);
    QVERIFY(!PendingMaghribQuestion(pair, 1));
    if (!question)
        return;
    // civilDay is the Gregorian date the tables give. eveningDay is the day before, on whose
    // evening the Hijri day would already have begun.
    QCOMPARE(question->civilDay, QDate(2024, 12, 2));
    QCOMPARE(question->eveningDay, QDate(2024, 12, 1));
    QCOMPARE(question->sunset, zoneId.isEmpty() ? QTime(17, 15) : QTime(18, 15));
    const QString text = MaghribQuestionText(*question, pair);
    QVERIFY2(text.endsWith(QStringLiteral("هل التاريخ الهجري محسوب من المغرب؟")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1 جمادى الآخرة 1446 هـ")), qPrintable(text));
    // There are two answers, the evening day first and the table's day second, each with its date
    // and weekday. 1 December 2024 was a Sunday and 2 December a Monday.
    const QStringList answers = MaghribAnswerTexts(*question);
    QCOMPARE(answers.size(), 2);
    QVERIFY2(answers[0].contains(QStringLiteral("2024/12/1")) && answers[0].contains(QStringLiteral("الأحد")), qPrintable(answers[0]));
    QVERIFY2(answers[1].contains(QStringLiteral("2024/12/2")) && answers[1].contains(QStringLiteral("الاثنين")), qPrintable(answers[1]));
    // Answered either way, it is not asked again; a civil date is never asked.
    for (const bool fromMaghrib : { true, false }) {
        // Any value in fromMaghrib counts as an answer; only an empty optional leaves the question
        // pending.
        pair.persons[0].fromMaghrib = fromMaghrib;
        QVERIFY(!PendingMaghribQuestion(pair, 0));
    }
    pair.persons[0].fromMaghrib.reset();
    pair.persons[0].calendar = BirthCalendar::Civil;
    pair.persons[0].year = QStringLiteral("2024");
    pair.persons[0].month = QStringLiteral("12");
    pair.persons[0].day = QStringLiteral("2");
    QVERIFY(!PendingMaghribQuestion(pair, 0));
}

// With fromMaghrib true, the chart moves exactly one day back at the same clock time. Julian day
// 2460647.0 is noon UT on 2 December 2024, so adding 8/24 gives the 20:00 UT of the civil reading,
// and the evening reading is 2460646.333….
void TestHijriBirth::answeredEveningMovesTheChartToTheDayBefore()
{
    // CalculatePair needs the shipped text catalogue, so it is loaded here for this test.
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    WorkingPair pair = HijriPair(QStringLiteral("20"), QStringLiteral("00"));
    pair.persons[0].fromMaghrib = false;
    const std::optional<PairCharts> civil = CalculatePair(pair, catalogue);
    pair.persons[0].fromMaghrib = true;
    const std::optional<PairCharts> evening = CalculatePair(pair, catalogue);
    QVERIFY(civil && evening);
    QCOMPARE(civil->personA.julianDayUt - evening->personA.julianDayUt, 1.0);
    // 2024-12-02 20:00 UT (swe_julday(2024, 12, 2, 20.0, SE_GREG_CAL)).
    QCOMPARE(civil->personA.julianDayUt, 2460647.0 + 8.0 / 24.0);
}

// A Hijri entry must give exactly the chart of its Gregorian date. The Gregorian twin is built by
// asking BirthDateOf for each person's civil date and retyping it as plain numbers. Both persons
// share the Casablanca zone, so the zone chosen for PersonB's converted date is compared as well.
void TestHijriBirth::hijriDateGivesTheChartOfItsGregorianDate()
{
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    WorkingPair hijri = HijriPair(QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("Africa/Casablanca"));
    hijri.persons[1].calendar = BirthCalendar::TabularHijri;
    hijri.persons[1].year = QStringLiteral("1394");
    hijri.persons[1].month = QStringLiteral("7");
    hijri.persons[1].day = QStringLiteral("20");
    WorkingPair gregorian = hijri;
    for (PersonEntry& person : gregorian.persons) {
        const CivilDate date = BirthDateOf(person)->civil;
        person.calendar = BirthCalendar::Civil;
        person.year = QString::number(date.year);
        person.month = QString::number(date.month);
        person.day = QString::number(date.day);
    }
    // The joined texts 2024, 12 and 2 show that 1 Jumada II 1446 converts to 2024-12-02, and that
    // the retyped numbers carry no padding.
    QCOMPARE(gregorian.persons[0].year + gregorian.persons[0].month + gregorian.persons[0].day, QStringLiteral("2024122"));
    const std::optional<PairCharts> fromHijri = CalculatePair(hijri, catalogue);
    const std::optional<PairCharts> fromGregorian = CalculatePair(gregorian, catalogue);
    QVERIFY(fromHijri && fromGregorian);
    QCOMPARE(fromHijri->personA.julianDayUt, fromGregorian->personA.julianDayUt);
    QCOMPARE(fromHijri->personB.julianDayUt, fromGregorian->personB.julianDayUt);
    QCOMPARE(fromHijri->personB.place.zone, fromGregorian->personB.place.zone);
}

void TestHijriBirth::summaryTablesAndDocumentShowBothDates()
{
    // At 20:30, after sunset, with fromMaghrib true, every display pairs the Hijri date with the
    // civil day before the table's, 2024/12/1.
    WorkingPair pair = HijriPair(QStringLiteral("20"), QStringLiteral("30"));
    pair.persons[0].fromMaghrib = true;
    const std::optional<PairCharts> charts = CalculatePair(pair, TextCatalogue::LoadShipped());
    QVERIFY(charts);
    // Counted from the evening: the civil day before the table's.
    const QString both = QStringLiteral("1 جمادى الآخرة 1446 هـ = 2024/12/1 20:30");
    // SummaryTexts holds PersonA's birth line at index 1 and PersonB's at index 7.
    // PersonBodiesTable's note carries the Hijri date, and it stays empty for a civil date, as
    // PersonB's shows.
    QCOMPARE(SummaryTexts(pair, *charts)[1], QStringLiteral("تاريخ ميلاد الطالب : ") + both);
    QCOMPARE(SummaryOfPair(pair, *charts).persons[0][1], QStringLiteral("تاريخ الميلاد : ") + both);
    const PairTables tables = PairTablesOf(*charts);
    QCOMPARE(PersonBodiesTable(tables, Person::A).note, QStringLiteral("تاريخ الميلاد : ") + both);
    // PersonB, typed in the civil calendar, reads as before.
    QCOMPARE(SummaryTexts(pair, *charts)[7], QStringLiteral("تاريخ ميلاد المطلوب : 1974/8/8 2:30"));
    QVERIFY(PersonBodiesTable(tables, Person::B).note.isEmpty());
}

void TestHijriBirth::refusalNamesTheMonthLength()
{
    // In 1446 the fifth month, Jumada I, has 29 days by the Umm al-Qura tables. So day 30 is
    // refused on person 0's date box, with a message that names the month and its length.
    WorkingPair pair = HijriPair(QStringLiteral("10"), QStringLiteral("00"));
    pair.persons[0].month = QStringLiteral("5");
    pair.persons[0].day = QStringLiteral("30");
    const std::optional<EntryRefusal> refusal = RefusalOf(pair);
    QVERIFY(refusal);
    QCOMPARE(refusal->person, 0);
    QCOMPARE(refusal->box, EntryRefusal::Box::Date);
    QVERIFY2(refusal->message.contains(QStringLiteral("جمادى الأولى")) && refusal->message.contains(QStringLiteral("29 يومًا")),
             qPrintable(refusal->message));
    // Year 1299 with day 1 avoids the month-length refusal, yet the date is still refused, now
    // with a message that mentions the tabular Hijri calendar.
    pair.persons[0].year = QStringLiteral("1299");
    pair.persons[0].day = QStringLiteral("1");
    QVERIFY(RefusalOf(pair)->message.contains(QStringLiteral("الهجري الحسابي")));
}

// storedBirth is the civil date-time written to the birth field; only the evening answer moves it
// to the day before.
void TestHijriBirth::storedAndReopenedAsTyped_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<std::optional<bool>>("fromMaghrib");
    QTest::addColumn<QString>("storedBirth");
    QTest::newRow("morning") << "10" << std::optional<bool>(false) << "2024-12-02 10:00:00";
    QTest::newRow("evening, the civil day") << "20" << std::optional<bool>(false) << "2024-12-02 20:00:00";
    QTest::newRow("evening, from the sunset") << "20" << std::optional<bool>(true) << "2024-12-01 20:00:00";
}

void TestHijriBirth::storedAndReopenedAsTyped()
{
    QFETCH(QString, hour);
    QFETCH(std::optional<bool>, fromMaghrib);
    QFETCH(QString, storedBirth);
    WorkingPair pair = HijriPair(hour, QStringLiteral("00"));
    // The day typed as 01 and PersonB's month as 07 show that typed texts, leading zeros included,
    // come back unchanged; the stored Hijri field keeps 01 as typed.
    pair.persons[0].day = QStringLiteral("01");
    pair.persons[0].fromMaghrib = fromMaghrib;
    pair.persons[1].calendar = BirthCalendar::TabularHijri;
    pair.persons[1].year = QStringLiteral("1394");
    pair.persons[1].month = QStringLiteral("07");
    pair.persons[1].day = QStringLiteral("20");
    // Without charts, MakeNewPairRecord still fills the stored fields; an empty message means the
    // record was made.
    const NewPairRecord record = MakeNewPairRecord(pair, nullptr);
    QVERIFY(record.message.isEmpty());
    // The birth field keeps the civil day, as earlier versions read it.
    QCOMPARE(FieldAt(record.values, PairTable::BirthA).toString(), storedBirth);
    // PersonB's tabular date 1394/7/20 is stored as the civil birth 1974-08-09, at the 02:30 left
    // by InitialEntry.
    QCOMPARE(FieldAt(record.values, PairTable::BirthB).toString(), QStringLiteral("1974-08-09 02:30:00"));
    QCOMPARE(FieldAt(record.values, PairTable::CalendarA).toString(), QStringLiteral("umalqura"));
    QCOMPARE(FieldAt(record.values, PairTable::HijriA).toString(), QStringLiteral("1446/6/01"));
    QCOMPARE(FieldAt(record.values, PairTable::CalendarB).toString(), QStringLiteral("civil"));

    WorkingPair reopened = InitialEntry();
    // ApplyStoredPair returns an empty message when every stored field was applied.
    QVERIFY(ApplyStoredPair(reopened, record.values).isEmpty());
    for (int person = 0; person < 2; ++person) {
        const PersonEntry& typed = pair.persons[person];
        const PersonEntry& read = reopened.persons[person];
        QCOMPARE(read.calendar, typed.calendar);
        QCOMPARE(read.year + u'/' + read.month + u'/' + read.day, typed.year + u'/' + typed.month + u'/' + typed.day);
    }
    QCOMPARE(reopened.persons[0].fromMaghrib, fromMaghrib);
    // The restored answer stops the evening question from being asked again after reopening.
    QVERIFY(!PendingMaghribQuestion(reopened, 0));
}

// A stored Hijri date is used only while it still names the stored birth day. Otherwise the civil
// birth field wins, and the entry comes back in the civil calendar. A record with no calendar
// fields is read as civil too.
void TestHijriBirth::birthChangedInTheTableDropsTheHijriDate()
{
    const WorkingPair pair = HijriPair(QStringLiteral("10"), QStringLiteral("00"));
    PairValues values = MakeNewPairRecord(pair, nullptr).values;
    // A civil pair of an earlier version: no calendar fields.
    PairValues older = values;
    FieldAt(older, PairTable::CalendarA) = QVariant();
    FieldAt(older, PairTable::HijriA) = QVariant();
    // The birth edited in the table since: the Hijri date no longer names it.
    FieldAt(values, PairTable::BirthA) = QStringLiteral("2024-12-05 10:00:00");
    const std::array<std::pair<PairValues, QString>, 2> cases { { { values, QStringLiteral("2024-12-5") },
                                                                   { older, QStringLiteral("2024-12-2") } } };
    for (const auto& [stored, civil] : cases) {
        // Each case starts from a Hijri entry at 1:00, so the switch to the civil calendar shows
        // after applying.
        WorkingPair reopened = HijriPair(QStringLiteral("1"), QStringLiteral("00"));
        ApplyStoredPair(reopened, stored);
        const PersonEntry& a = reopened.persons[0];
        QCOMPARE(a.calendar, BirthCalendar::Civil);
        // The civil date is read back from the birth field as unpadded numbers, which gives
        // 2024-12-5.
        QCOMPARE(a.year + u'-' + a.month + u'-' + a.day, civil);
    }
}

QTEST_GUILESS_MAIN(TestHijriBirth)
#include "TestHijriBirth.moc"
