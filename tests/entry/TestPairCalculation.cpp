// The calculation of a pair: each person at their own place, and the moment of
// each birth in Universal Time from the place's time zone or, for a place
// typed by hand, from its own zone. Positions come from swetest, run by the
// absolute Julian day of the Universal Time the birth must have:
//   swetest -bj<JD> -ut -p01 -fPl -g, -head -eswe
#include "calendar/BirthDate.h"
#include "exports/PairJson.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "pairs/PairRecord.h"
#include "synastry/TextCatalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

// Registered so that these structs can serve as QtTest column types.
Q_DECLARE_METATYPE(BirthPlace)
Q_DECLARE_METATYPE(PersonEntry)
Q_DECLARE_METATYPE(WorkingPair)

namespace {

// Longitudes are compared in degrees to within a millionth, against swetest values given to seven
// decimals.
constexpr double Tolerance = 1e-6;

// zone is in hours west of Greenwich, so Paris at UTC+1 has -1 and Sydney -10; summerTime is a
// whole number of hours held in an int16. An empty zoneId marks a place typed by hand, timed from
// its own zone.
BirthPlace Place(const QString& label, double longitude, double latitude, const QString& zoneId, float zone = 0,
                 int summerTime = 0)
{
    BirthPlace place;
    place.label = label;
    place.longitude = longitude;
    place.latitude = latitude;
    place.zoneId = zoneId;
    place.zone = zone;
    place.summerTime = std::int16_t(summerTime);
    return place;
}

// Every part is stored as decimal text, as if typed into the boxes. Nothing is checked here, so
// impossible days go through to RefusalOf.
PersonEntry Born(const QString& name, int year, int month, int day, int hour, int minute)
{
    PersonEntry person;
    person.name = name;
    person.year = QString::number(year);
    person.month = QString::number(month);
    person.day = QString::number(day);
    person.hour = QString::number(hour);
    person.minute = QString::number(minute);
    return person;
}

const BirthPlace Paris = Place(QStringLiteral("باريس - فرنسا"), 2.3522, 48.8566, QStringLiteral("Europe/Paris"), -1);
const BirthPlace Sydney = Place(QStringLiteral("سيدني - أستراليا"), 151.2093, -33.8688, QStringLiteral("Australia/Sydney"), -10);

} // namespace

class TestPairCalculation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void birthMomentOfEachPlace_data();
    void birthMomentOfEachPlace();
    void skippedAndRepeatedHoursAreAsked_data();
    void skippedAndRepeatedHoursAreAsked();
    void twoPersonsInTwoPlaces();
    void sharedPlaceGivesEachPersonTheirOwnOffset();
    void savedReopenedAndRecomputedGivesTheSamePositions_data();
    void savedReopenedAndRecomputedGivesTheSamePositions();
    void pairsThatCannotBeComputedAreRefused_data();
    void pairsThatCannotBeComputedAreRefused();
    void storedPlaceOutOfRangeIsNotApplied_data();
    void storedPlaceOutOfRangeIsNotApplied();
    void irishWinterTimeIsNotSummerTime();
    void titleJoinsThePrepositionToArabicNamesOnly_data();
    void titleJoinsThePrepositionToArabicNamesOnly();

private:
    // Loaded once in initTestCase, which QtTest runs before the first test slot, and shared by
    // every CalculatePair call.
    TextCatalogue m_catalogue;
};

void TestPairCalculation::initTestCase()
{
    m_catalogue = TextCatalogue::LoadShipped();
}

void TestPairCalculation::birthMomentOfEachPlace_data()
{
    // Each row's Sun and Moon come from swetest at the UT the local time must give. Paris 14:30 at
    // +2 is 12:30 UT, JD 2448088.0 being noon plus 0.0208333. Mumbai 10:00 at +5:30 is 04:30 UT.
    // New York 20:00 at -4 is midnight UT of 5 July. London 12:00 under double summer time is
    // 10:00 UT. Sydney 09:00 at +11 is 22:00 UT the day before.
    QTest::addColumn<BirthPlace>("place");
    QTest::addColumn<PersonEntry>("person");
    QTest::addColumn<double>("sun");
    QTest::addColumn<double>("moon");
    // offset is PersonA's whole time line. The signed offset sits between U+202A and U+202C,
    // left-to-right embedding and pop directional formatting, so it keeps its order inside Arabic
    // text. It counts hours east, the opposite sign to zone, so zone -5.5 shows as +5:30 and the
    // 1850 mean time at 10° E as +0:40.
    QTest::addColumn<QString>("offset");

    // 12:30 UT: swetest -bj2448088.0208333335
    QTest::newRow("Paris in summer") << Paris << Born("A", 1990, 7, 15, 14, 30) << 112.7660293 << 23.5496028
                                     << "التوقيت : غرينتش\u202A+2\u202C (صيفي)";
    // 04:30 UT: swetest -bj2446134.6875
    QTest::newRow("Mumbai, half an hour")
        << Place("مومباي", 72.8777, 19.0760, "Asia/Kolkata", -5) << Born("A", 1985, 3, 10, 10, 0) << 349.5503767
        << 212.9062088 << "التوقيت : غرينتش\u202A+5:30\u202C";
    // 00:00 UT the next day: swetest -bj2448077.5
    QTest::newRow("New York, the next day in UT")
        << Place("نيويورك", -74.0060, 40.7128, "America/New_York", 5) << Born("A", 1990, 7, 4, 20, 0)
        << 102.7359348 << 248.6365573 << "التوقيت : غرينتش\u202A-4\u202C (صيفي)";
    // Double summer time, 10:00 UT: swetest -bj2430146.9166666665
    QTest::newRow("London 1941, double summer time")
        << Place("لندن", -0.1278, 51.5074, "Europe/London", 0) << Born("A", 1941, 6, 1, 12, 0) << 70.5061457
        << 141.9349255 << "التوقيت : غرينتش\u202A+2\u202C (صيفي)";
    // 22:00 UT the day before: swetest -bj2449727.4166666665
    QTest::newRow("Sydney, the day before in UT") << Sydney << Born("A", 1995, 1, 10, 9, 0) << 289.1804344
                                                  << 32.9881679 << "التوقيت : غرينتش\u202A+11\u202C (صيفي)";
    // A place typed by hand keeps its own zone: 04:30 UT as in Mumbai.
    QTest::newRow("typed zone -5.5") << Place("مدينة", 72.8777, 19.0760, QString(), -5.5f)
                                     << Born("A", 1985, 3, 10, 10, 0) << 349.5503767 << 212.9062088
                                     << "التوقيت : غرينتش\u202A+5:30\u202C";
    // In 1850 a place typed by hand keeps its mean time, whatever its typed zone:
    // 10° E is 40 minutes ahead, so 12:00 is 11:20 UT in float32 hours:
    // swetest -bj2396909.972222209
    QTest::newRow("1850 at a typed place") << Place("مدينة", 10, 45, QString(), -1) << Born("A", 1850, 6, 1, 12, 0)
                                          << 70.5453910 << 321.9469747 << "التوقيت : غرينتش\u202A+0:40\u202C";
}

void TestPairCalculation::birthMomentOfEachPlace()
{
    QFETCH(BirthPlace, place);
    QFETCH(PersonEntry, person);
    QFETCH(double, sun);
    QFETCH(double, moon);
    QFETCH(QString, offset);

    WorkingPair pair = InitialEntry();
    pair.place = place;
    pair.persons[0] = person;
    // None of these times is skipped or repeated at its place, so no offset question may be
    // pending before calculating.
    QVERIFY(!PendingOffsetQuestion(pair, 0));
    const std::optional<PairCharts> state = CalculatePair(pair, m_catalogue);
    QVERIFY(state);
    // Index 0 of bodies is the Sun and index 1 the Moon, matching the two swetest values of each
    // row.
    const ChartBody* bodies = state->personA.bodies.data();
    QVERIFY2(std::abs(bodies[0].longitude - sun) < Tolerance, qPrintable(QString::number(bodies[0].longitude, 'f', 7)));
    QVERIFY2(std::abs(bodies[1].longitude - moon) < Tolerance, qPrintable(QString::number(bodies[1].longitude, 'f', 7)));
    QCOMPARE(PlaceSummaryTexts(pair, *state).offsetA, offset);
    // With a shared place, PersonB's line gives only the timing. With a place of their own, it
    // starts with that place instead, as twoPersonsInTwoPlaces shows.
    QVERIFY(PlaceSummaryTexts(pair, *state).lineB.startsWith(QStringLiteral("توقيت المطلوب : ")));
}

void TestPairCalculation::skippedAndRepeatedHoursAreAsked_data()
{
    QTest::addColumn<PersonEntry>("person");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer"); // which of the two offsets the user takes
    QTest::addColumn<double>("moon");

    // Kinds are kept as ints to fit the int column; answer picks one of the question's two
    // offsets.
    const auto skipped = int(BirthOffsets::Kind::Skipped);
    const auto repeated = int(BirthOffsets::Kind::Repeated);
    // 25 March 1990, 02:30 never happened in Paris. As read before the change
    // (+1), 01:30 UT: swetest -bj2447975.5625; after it (+2), 00:30 UT:
    // swetest -bj2447975.5208333335
    QTest::newRow("skipped, as before the change") << Born("A", 1990, 3, 25, 2, 30) << skipped << 0 << 340.1919550;
    QTest::newRow("skipped, as after the change") << Born("A", 1990, 3, 25, 2, 30) << skipped << 1 << 339.5986035;
    // 30 September 1990, 02:30 happened twice: first in summer time (+2), 00:30
    // UT: swetest -bj2448164.5208333335; then (+1), 01:30 UT: swetest -bj2448164.5625
    QTest::newRow("repeated, the first time") << Born("A", 1990, 9, 30, 2, 30) << repeated << 0 << 309.7653373;
    QTest::newRow("repeated, the second time") << Born("A", 1990, 9, 30, 2, 30) << repeated << 1 << 310.2964432;
}

void TestPairCalculation::skippedAndRepeatedHoursAreAsked()
{
    QFETCH(PersonEntry, person);
    QFETCH(int, kind);
    QFETCH(int, answer);
    QFETCH(double, moon);

    WorkingPair pair = InitialEntry();
    pair.place = Paris;
    pair.persons[0] = person;
    // The question carries its kind and exactly two candidate offsets. They are ordered as the
    // comments above read them: before and after the change, or the first and second occurrence.
    const std::optional<OffsetQuestion> question = PendingOffsetQuestion(pair, 0);
    QVERIFY(question);
    QCOMPARE(int(question->offsets.kind), kind);
    QCOMPARE(question->offsets.offsets.size(), std::size_t(2));
    QVERIFY(OffsetQuestionText(*question, pair).contains(Paris.label));
    // PersonB, born elsewhere in time, has nothing to answer.
    QVERIFY(!PendingOffsetQuestion(pair, 1));

    // Storing the chosen candidate's seconds in chosenOffset answers the question, and the Moon
    // check shows CalculatePair timing the birth with that offset.
    pair.persons[0].chosenOffset = question->offsets.offsets[answer].seconds;
    QVERIFY(!PendingOffsetQuestion(pair, 0));
    const std::optional<PairCharts> state = CalculatePair(pair, m_catalogue);
    QVERIFY(state);
    const double actual = state->personA.bodies[1].longitude;
    QVERIFY2(std::abs(actual - moon) < Tolerance, qPrintable(QString::number(actual, 'f', 7)));
}

void TestPairCalculation::twoPersonsInTwoPlaces()
{
    // PersonA takes pair.place and PersonB takes placeB, so each is timed and housed at their own
    // place.
    WorkingPair pair = InitialEntry();
    pair.place = Paris;
    pair.placeB = Sydney;
    pair.persons[0] = Born("A", 1990, 7, 15, 14, 30);
    pair.persons[1] = Born("B", 1995, 1, 10, 9, 0);
    const std::optional<PairCharts> state = CalculatePair(pair, m_catalogue);
    QVERIFY(state);

    // PersonA in Paris (swetest -bj2448088.0208333335), PersonB in Sydney
    // (swetest -bj2449727.4166666665).
    QVERIFY(std::abs(state->personA.bodies[1].longitude - 23.5496028) < Tolerance);
    QVERIFY(std::abs(state->personB.bodies[1].longitude - 32.9881679) < Tolerance);
    QCOMPARE(state->personA.place.longitude, Paris.longitude);
    QCOMPARE(state->personB.place.latitude, Sydney.latitude);
    QCOMPARE(state->personB.place.label, Sydney.label);
    QCOMPARE(state->personB.place.zoneId, Sydney.zoneId);
    QCOMPARE(state->personA.julianDayUt, 2448088.0208333335);
    QCOMPARE(state->personB.julianDayUt, 2449727.4166666665);
    // Each chart's houses are cast for its own place: PersonB's first house
    // differs from the one it would have in Paris.
    WorkingPair shared = pair;
    // Without placeB, PersonB falls back to Paris. Houses depend on the place, so PersonB's first
    // cusp moves by more than a degree while PersonA's stays the same.
    shared.placeB.reset();
    const std::optional<PairCharts> sharedState = CalculatePair(shared, m_catalogue);
    QVERIFY(std::abs(state->personB.cusps[0] - sharedState->personB.cusps[0]) > 1);
    QCOMPARE(state->personA.cusps[0], sharedState->personA.cusps[0]);

    const PlaceSummary summary = PlaceSummaryTexts(pair, *state);
    // Paris in July shows +2 with summer time. PersonB's line names their own place and its
    // offset, +11 with summer time for Sydney in January.
    QCOMPARE(summary.offsetA, QStringLiteral("التوقيت : غرينتش\u202A+2\u202C (صيفي)"));
    QCOMPARE(summary.lineB, QStringLiteral("بلد المطلوب : سيدني - أستراليا، غرينتش\u202A+11\u202C (صيفي)"));
}

void TestPairCalculation::sharedPlaceGivesEachPersonTheirOwnOffset()
{
    // New York in July and in January: summer time for one, not for the other.
    WorkingPair pair = InitialEntry();
    // Both persons share New York, yet each gets the summer time of their own date: zone 5 for
    // both, summer time 1 in July and 0 in January.
    pair.place = Place("نيويورك", -74.0060, 40.7128, "America/New_York", 5);
    pair.persons[0] = Born("A", 1990, 7, 4, 20, 0);
    pair.persons[1] = Born("B", 1990, 1, 4, 20, 0);
    const std::optional<PairCharts> state = CalculatePair(pair, m_catalogue);
    QVERIFY(state);
    QCOMPARE(state->personA.place.zone, 5.0f);
    QCOMPARE(int(state->personA.place.summerTime), 1);
    QCOMPARE(state->personB.place.zone, 5.0f);
    QCOMPARE(int(state->personB.place.summerTime), 0);

    // Each person's year decides mean time at a place typed by hand.
    pair.place = Place("مدينة", -5.63, 32.93, QString(), 0);
    pair.persons[0] = Born("A", 1850, 1, 1, 12, 0);
    pair.persons[1] = Born("B", 1990, 1, 1, 12, 0);
    const std::optional<PairCharts> meanTime = CalculatePair(pair, m_catalogue);
    // At a place typed at 5.63° W, the 1850 birth takes mean time, 5.63 / 15 = 0.3753 hours west.
    // The 1990 birth keeps the typed zone 0.
    QCOMPARE(meanTime->personA.place.zone, float(5.63 / 15));
    QCOMPARE(meanTime->personB.place.zone, 0.0f);
}

void TestPairCalculation::savedReopenedAndRecomputedGivesTheSamePositions_data()
{
    QTest::addColumn<WorkingPair>("pair");
    WorkingPair twoPlaces = InitialEntry();
    twoPlaces.place = Paris;
    twoPlaces.placeB = Sydney;
    twoPlaces.persons[0] = Born("ليلى", 1990, 7, 15, 14, 30);
    twoPlaces.persons[1] = Born("Omar", 1995, 1, 10, 9, 0);
    QTest::newRow("two places with time zones") << twoPlaces;

    WorkingPair repeated = twoPlaces;
    repeated.persons[0] = Born("ليلى", 1990, 9, 30, 2, 30);
    // chosenOffset is in seconds, 3600 being one hour. It must be saved and read back, because the
    // reopened pair may ask no offset question.
    repeated.persons[0].chosenOffset = 3600;
    QTest::newRow("a repeated hour, answered") << repeated;

    WorkingPair typed = InitialEntry();
    typed.place = Place("مدينة", 72.8777, 19.0760, QString(), -5.5f);
    typed.persons[1] = Born("Omar", 1850, 6, 1, 12, 0);
    // PersonA keeps InitialEntry's data; only PersonB's 1850 birth falls back to mean time at this
    // typed place.
    QTest::newRow("one place typed by hand, mean time for one") << typed;

    WorkingPair sharedZone = InitialEntry();
    sharedZone.place = Place("نيويورك", -74.0060, 40.7128, "America/New_York", 5);
    QTest::newRow("one place with a time zone") << sharedZone;

    // Dates of the Julian calendar save and reopen with their day: 29 February
    // 1500 has no Gregorian twin, and the calendar switched on 15 October 1582.
    WorkingPair julian = typed;
    julian.persons[0] = Born("ليلى", 1500, 2, 29, 12, 0);
    julian.persons[1] = Born("Omar", 1582, 10, 4, 23, 0);
    QTest::newRow("1500-02-29 and 1582-10-04, Julian") << julian;
    WorkingPair theSwitch = typed;
    theSwitch.persons[0] = Born("ليلى", 1582, 10, 15, 0, 30);
    theSwitch.persons[1] = Born("Omar", 1582, 1, 1, 12, 0);
    QTest::newRow("1582-10-15, Gregorian, and 1582-01-01, Julian") << theSwitch;
    WorkingPair beforeTheEra = typed;
    // Year 0 is divisible by 4, so 29 February of year 0 is a Julian leap day and must calculate,
    // as must the Julian 15 March of -44.
    beforeTheEra.persons[0] = Born("ليلى", 0, 2, 29, 12, 0);
    beforeTheEra.persons[1] = Born("Omar", -44, 3, 15, 11, 0);
    QTest::newRow("years 0 and -44") << beforeTheEra;
}

void TestPairCalculation::savedReopenedAndRecomputedGivesTheSamePositions()
{
    QFETCH(WorkingPair, pair);
    const std::optional<PairCharts> state = CalculatePair(pair, m_catalogue);
    QVERIFY(state);
    // The record is built from the entry and its charts; an empty message means nothing was
    // refused.
    const NewPairRecord record = MakeNewPairRecord(pair, &*state);
    QVERIFY(record.message.isEmpty());

    // Opened again in a fresh birth-data form and calculated.
    WorkingPair reopened = InitialEntry();
    // A fresh entry receives the stored fields; the returned message is not checked here.
    ApplyStoredPair(reopened, record.values);
    QVERIFY(!PendingOffsetQuestion(reopened, 0));
    QVERIFY(!PendingOffsetQuestion(reopened, 1));
    // A shared place must come back shared, not as a copy in placeB.
    QCOMPARE(reopened.placeB.has_value(), pair.placeB.has_value());
    const std::optional<PairCharts> again = CalculatePair(reopened, m_catalogue);
    QVERIFY(again);
    // Bodies and cusps are compared with ==, without tolerance, so the stored fields must give
    // back the same moment and place for each person.
    QVERIFY(again->personA.bodies == state->personA.bodies);
    QVERIFY(again->personB.bodies == state->personB.bodies);
    QVERIFY(again->personA.cusps == state->personA.cusps);
    QVERIFY(again->personB.cusps == state->personB.cusps);
    QCOMPARE(again->personA.julianDayUt, state->personA.julianDayUt);
    QCOMPARE(again->personB.julianDayUt, state->personB.julianDayUt);
    QCOMPARE(again->personB.place.zone, state->personB.place.zone);
    QCOMPARE(again->report, state->report);

    // The JSON of both is the same, each birth date written as typed, in its calendar.
    QCOMPARE(PairJson(reopened, *again), PairJson(pair, *state));
    // Each person's date in the JSON is the ISO text of the date as typed. So a Julian 1500-02-29
    // is written as such, not converted to its Gregorian day.
    const QJsonArray persons = QJsonDocument::fromJson(PairJson(pair, *state)).object().value(u"persons").toArray();
    for (int person = 0; person < 2; ++person) {
        const TypedDate typed = TypedDateOf(pair.persons[person]);
        QCOMPARE(persons[person].toObject().value(u"date").toString(),
                 CivilDateIsoText({ typed.year, typed.month, typed.day }));
    }
}

void TestPairCalculation::pairsThatCannotBeComputedAreRefused_data()
{
    QTest::addColumn<WorkingPair>("pair");
    QTest::addColumn<int>("person");      // -1: calculated
    QTest::addColumn<bool>("place");      // the place, not the date, is refused
    QTest::addColumn<QString>("says");
    // Builds a default entry with one person's date replaced, at 12:00, naming that person by
    // index.
    const auto with = [](int person, int year, int month, int day) {
        WorkingPair pair = InitialEntry();
        pair.persons[person] = Born(person == 0 ? "ليلى" : "Omar", year, month, day, 12, 0);
        return pair;
    };
    // Once computed as 2 March, 24 February and November of the year before.
    QTest::newRow("31 February") << with(1, 1980, 2, 31) << 1 << false << "Omar)، \u202A1980/2/31\u202C،";
    QTest::newRow("day -5") << with(0, 1980, 3, -5) << 0 << false << "ليلى)، اليوم سالب 5 من الشهر 3 سنة 1980،";
    QTest::newRow("month -1") << with(1, 1980, -1, 10) << 1 << false << "الغريغوري";
    QTest::newRow("day 0") << with(0, 1980, 3, 0) << 0 << false << "ليلى";
    // Dates before the switch are Julian and dates after it Gregorian. 1900 is divisible by 100
    // but not by 400, so it has no 29 February. 1500 and 1000 are divisible by 4 and have one in
    // the Julian calendar, as 2000, divisible by 400, does in the Gregorian.
    QTest::newRow("29 February 1900, Gregorian") << with(0, 1900, 2, 29) << 0 << false << "الغريغوري";
    QTest::newRow("29 February 1500, Julian") << with(1, 1500, 2, 29) << -1 << false << "";
    QTest::newRow("29 February 1000, Julian") << with(1, 1000, 2, 29) << -1 << false << "";
    QTest::newRow("29 February 2000") << with(0, 2000, 2, 29) << -1 << false << "";
    // April has 30 days in either calendar, so 31 April 1200 is refused, with the message naming
    // the Julian calendar.
    QTest::newRow("31 April 1200, Julian") << with(0, 1200, 4, 31) << 0 << false << "اليولياني";
    // 5 to 14 October 1582 were never counted, because 15 October followed 4 October.
    QTest::newRow("10 October 1582, never counted") << with(1, 1582, 10, 10) << 1 << false << "جاء 15 أكتوبر 1582";
    // 1582 is not divisible by 4, so even the Julian calendar gives it no 29 February. 1584 is
    // divisible by 4, and the Gregorian calendar applies by then.
    QTest::newRow("29 February 1582, Julian") << with(1, 1582, 2, 29) << 1 << false << "اليولياني";
    QTest::newRow("29 February 1584, Gregorian") << with(0, 1584, 2, 29) << -1 << false << "";

    WorkingPair farEast = InitialEntry();
    // A longitude of 1e40 lies outside -180 to 180, so PersonA's place box is refused.
    farEast.place = Place("مدينة", 1e40, 10, QString());
    QTest::newRow("longitude 1e40") << farEast << 0 << true << "خط الطول خارج المدى من سالب 180 إلى 180";
    WorkingPair farNorth = InitialEntry();
    // PersonB's own place is checked separately: a latitude of -91 refuses PersonB's place.
    farNorth.placeB = Place("مدينة", 10, -91, QString());
    QTest::newRow("PersonB's latitude -91") << farNorth << 1 << true << "سلمى";
    WorkingPair typedZone = InitialEntry();
    // A typed zone of 15 hours and a summer time of 3 hours are refused; the summer-time field
    // holds 0 to 2 hours.
    typedZone.place.zone = 15;
    QTest::newRow("typed zone 15") << typedZone << 0 << true << "النطاق الزمني";
    WorkingPair summer = InitialEntry();
    summer.place.summerTime = 3;
    QTest::newRow("summer time 3") << summer << 0 << true << "الصيفي";
}

void TestPairCalculation::pairsThatCannotBeComputedAreRefused()
{
    QFETCH(WorkingPair, pair);
    QFETCH(int, person);
    QFETCH(bool, place);
    QFETCH(QString, says);
    const std::optional<EntryRefusal> refusal = RefusalOf(pair);
    // RefusalOf and CalculatePair must agree: a refused pair gives no charts, and an accepted one
    // gives charts.
    QCOMPARE(refusal.has_value(), person >= 0);

    const bool calculated = CalculatePair(pair, m_catalogue).has_value();
    QCOMPARE(calculated, person < 0);
    if (person < 0)
        return;
    QCOMPARE(refusal->person, person);
    QCOMPARE(refusal->box, place ? EntryRefusal::Box::Place : EntryRefusal::Box::Date);
    QVERIFY2(refusal->message.contains(says), qPrintable(refusal->message));
}

void TestPairCalculation::storedPlaceOutOfRangeIsNotApplied_data()
{
    // field is the PairTable index to overwrite with text; says is a piece that the apply message
    // must contain.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");
    QTest::newRow("longitude 1e40") << int(PairTable::Longitude) << "1e40" << "خط الطول خارج المدى";
    // Forty-one nines is about 1e41, another longitude far outside the range.
    QTest::newRow("41-digit longitude") << int(PairTable::Longitude) << QString(41, u'9') << "خط الطول";
    QTest::newRow("longitude -1e40") << int(PairTable::Longitude) << "-1e40" << "خط الطول";
    QTest::newRow("longitude 1e20") << int(PairTable::Longitude) << "1e20" << "خط الطول";
    QTest::newRow("latitude 95") << int(PairTable::Latitude) << "95" << "خط العرض 95 خارج المدى من سالب 90 إلى 90";
    QTest::newRow("zone 20") << int(PairTable::Zone) << "20" << "النطاق الزمني";
    QTest::newRow("summer time 5") << int(PairTable::SummerTime) << "5" << "الصيفي";
    QTest::newRow("PersonB's longitude 1e40") << int(PairTable::LongitudeB) << "1e40" << "المطلوب";
    // Once applied as 0° without a word.
    QTest::newRow("longitude missing") << int(PairTable::Longitude) << "" << "طول بلد الطالب غير محفوظ";
    // The text nan is reported as not a number rather than applied.
    QTest::newRow("longitude nan") << int(PairTable::Longitude) << "nan" << "طول بلد الطالب المحفوظ ليس عددا";
    QTest::newRow("PersonB's latitude in letters") << int(PairTable::LatitudeB) << "north" << "عرض بلد المطلوب المحفوظ ليس عددا";
}

void TestPairCalculation::storedPlaceOutOfRangeIsNotApplied()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, says);
    // A stored pair at Paris with one value typed into the record.
    WorkingPair stored = InitialEntry();
    // Both places are typed by hand, so the zone and summer-time fields of the record are the ones
    // read back.
    stored.place = Place("باريس - فرنسا", 2.3522, 48.8566, QString(), -1);
    stored.placeB = Place("سيدني - أستراليا", 151.2093, -33.8688, QString(), -10);
    const std::optional<PairCharts> state = CalculatePair(stored, m_catalogue);
    QVERIFY(state);
    NewPairRecord record = MakeNewPairRecord(stored, &*state);
    // The stored value at field is replaced by the raw text, as if it had been edited in the
    // table.
    FieldAt(record.values, field) = text;

    WorkingPair reopened = InitialEntry();
    const WorkingPair before = reopened;
    const QString message = ApplyStoredPair(reopened, record.values);
    QVERIFY2(message.contains(says), qPrintable(message));
    // The refused place is not taken: the person keeps the one they had, and
    // the message names it. The other steps still ran.
    // PersonB, who shared PersonA's place, shares the applied one (Paris).
    const bool personB = field >= PairTable::PlaceB;
    // PersonB's fields come from PairTable::PlaceB onward. If one of them is refused, the initial
    // placeB stays, and PersonB shares the Paris place applied for PersonA. If PersonA's is
    // refused, PersonA keeps InitialEntry's place and Sydney still applies to PersonB.
    if (personB) {
        QCOMPARE(reopened.placeB, before.placeB);
        QCOMPARE(reopened.place.label, QStringLiteral("باريس - فرنسا"));
    } else {
        QCOMPARE(reopened.place, before.place);
        QCOMPARE(reopened.placeB->label, QStringLiteral("سيدني - أستراليا"));
    }
    // The message names the place the person kept.
    QVERIFY2(message.contains(PlaceOf(reopened, personB ? 1 : 0).label), qPrintable(message));
    QCOMPARE(reopened.persons[0].name, stored.persons[0].name);
    // Applied and confirmed, it computes.
    QVERIFY(!RefusalOf(reopened));
    const std::optional<PairCharts> again = CalculatePair(reopened, m_catalogue);
    QVERIFY(again);
    // Every body longitude must be finite and lie in [0, 360).
    for (const Chart* chart : { &again->personA, &again->personB })
        for (const ChartBody& body : chart->bodies)
            QVERIFY(std::isfinite(body.longitude) && body.longitude >= 0 && body.longitude < 360);
}

void TestPairCalculation::irishWinterTimeIsNotSummerTime()
{
    // The time-zone database writes Irish winter time (GMT) as an hour of
    // negative summer time from Irish standard time (GMT+1, kept in summer);
    // the summer-time field holds 0 to 2 hours.
    WorkingPair pair = InitialEntry();
    pair.place = Place("دبلن - أيرلندا", -6.2603, 53.3498, "Europe/Dublin", 0);
    pair.persons[0] = Born("A", 2000, 1, 15, 12, 0);
    pair.persons[1] = Born("B", 2000, 7, 15, 12, 0);
    const std::optional<PairCharts> state = CalculatePair(pair, m_catalogue);
    QVERIFY(state);
    // In January, Irish winter time is GMT: zone 0 and no summer time. In July, Irish standard
    // time GMT+1 becomes the zone itself, -1, again with summer time 0, so the negative summer
    // hour is not stored as summer time.
    QCOMPARE(state->personA.place.zone, 0.0f);
    QCOMPARE(int(state->personA.place.summerTime), 0);
    QCOMPARE(state->personB.place.zone, -1.0f);
    QCOMPARE(int(state->personB.place.summerTime), 0);
    // PersonB's noon in Irish summer time is 11:00 UT on 2000-07-15 (JD 2451740.5 at 0h).
    QVERIFY(std::abs(state->personB.julianDayUt - (2451740.5 + 11.0 / 24)) < 1e-6);
}

// Arabic names take the preposition joined with no space. A name read as non-Arabic, Latin or a
// digit before Latin, gets the preposition with a tatweel and a space. With both names empty, the
// title keeps the spaces around the empty first name and ends in the bare preposition.
void TestPairCalculation::titleJoinsThePrepositionToArabicNamesOnly_data()
{
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<QString>("title");
    QTest::newRow("Arabic") << QStringLiteral("أحمد") << QStringLiteral("سلمى") << QStringLiteral("هيئة مقارنة أحمد بسلمى");
    QTest::newRow("Latin") << QStringLiteral("John") << QStringLiteral("Sarah") << QStringLiteral("هيئة مقارنة John بـ Sarah");
    QTest::newRow("Latin after a digit") << QStringLiteral("أحمد") << QStringLiteral("2 Mia") << QStringLiteral("هيئة مقارنة أحمد بـ 2 Mia");
    QTest::newRow("no names") << QString() << QString() << QStringLiteral("هيئة مقارنة  ب");
}

void TestPairCalculation::titleJoinsThePrepositionToArabicNamesOnly()
{
    QFETCH(QString, nameA);
    QFETCH(QString, nameB);
    QFETCH(QString, title);
    WorkingPair pair = InitialEntry();
    pair.persons[0].name = nameA;
    pair.persons[1].name = nameB;
    const std::optional<PairCharts> charts = CalculatePair(pair, m_catalogue);
    QVERIFY(charts);
    // The first entry of SummaryTexts is the pair's title.
    QCOMPARE(SummaryTexts(pair, *charts)[0], title);
}

QTEST_GUILESS_MAIN(TestPairCalculation)
#include "TestPairCalculation.moc"
