/*
 * Checks the chart computation against reference values printed by the Swiss Ephemeris
 * command-line tool. ReferencePair builds one AppState that holds two persons at the same place,
 * ComputeCharts turns it into a chart for each person, and the tests compare body longitudes,
 * speeds and latitudes, house cusps and angles to within 1e-6 degrees. Other tests cover how
 * Julian days are formed from float32 hours, zones and summer time, the 1582 calendar switch, the
 * fallback of house systems near the poles, and the list of offered systems. They also check that
 * ChartInputComputable refuses bad input and that the ephemeris files serve the extreme years. Qt
 * `_data` slots supply the table rows, which is why StateEdit and SixCusps are registered as
 * metatypes.
 */
#include "core/AppState.h"
#include "core/ChartLimits.h"
#include "core/CivilDate.h"
#include "ephemeris/ChartComputation.h"
#include "ephemeris/HouseSystems.h"

#include <QSet>
#include <QTest>

#include <swephexp.h>

#include <functional>
#include <limits>

#include <array>
#include <cmath>

// Reference values come from the swetest program of the same library version.
// The Julian days are the ones the computation forms from the float32 UT hours:
// 1980-07-26 at 2.9f h -> 2444446.6208333373, 1974-08-08 at 2.5 h -> 2442267.6041666665.
// The house calls receive the place rounded to float32: -5.630000114440918, 32.93000030517578.

namespace {

// Largest absolute difference allowed between a computed value and its reference. The references
// carry seven decimals, so their own rounding (at most 5e-8) stays well inside it.
constexpr double Tolerance = 1e-6;
// Half an arc-second in degrees, about 0.000138889. It is many times Tolerance, so a cusp stored
// without this offset fails the cusp checks.
constexpr double HalfArcSecond = 0.5 / 3600;

// Longitude and speed of each body.
struct Position {
    // Degrees along the ecliptic, and its rate of change, in the order swetest prints them for
    // bodies 0123456789mA.
    double longitude;
    double speed;
};
using Positions = std::array<Position, 12>;
using Houses = std::array<double, 12>;

// swetest -bj2444446.6208333373 -ut -p0123456789mA -fPls -g, -head
const Positions ChartA = { {
    { 123.2705431, 0.9551397 }, { 281.8183503, 13.5599830 }, { 105.7738025, 0.3360061 },
    { 82.1589558, 0.5763356 }, { 188.8218831, 0.5897541 }, { 160.4878547, 0.1919222 },
    { 173.4843309, 0.0938108 }, { 231.5074452, -0.0036772 }, { 260.2496981, -0.0178332 },
    { 199.1760969, 0.0151731 }, { 140.9277628, -0.0529264 }, { 192.4531051, 0.1115828 },
} };

// swetest -bj2442267.6041666665 -ut -p0123456789mA -fPls -g, -head
const Positions ChartB = { {
    { 135.1815551, 0.9582718 }, { 9.8312093, 12.3275730 }, { 125.1385788, 2.0021288 },
    { 111.6224570, 1.2138044 }, { 157.2304615, 0.6299364 }, { 346.3138191, -0.0945485 },
    { 103.1867415, 0.1172021 }, { 204.2514742, 0.0312710 }, { 246.8782704, -0.0058599 },
    { 184.8502917, 0.0273350 }, { 256.3226679, -0.0529809 }, { 309.7123513, 0.1115696 },
} };

// The ecliptic latitudes of ChartA's bodies:
// swetest -bj2444446.6208333373 -ut -p0123456789mA -fPb -g, -head
const std::array<double, 12> LatitudesA { 0.0001177, 3.2737463, -3.3345586, -4.9117560, 0.1285519, 1.0499549,
                                          2.1108252, 0.2630179, 1.3922978, 17.0075458, 0.0, 4.0324385 };

// The start-up place (Khénifra) for both persons, born at zone 0.
AppState ReferencePair(const QString& houseSystem)
{
    // Only the fields below are set; every other field keeps its default.
    AppState state;
    // The chained assignment gives both persons the same place, so their cusps differ only through
    // their birth moments.
    state.Longitude = state.LongitudeB = -5.63;
    state.Latitude = state.LatitudeB = 32.93;
    // The hour is a float32. 2.9f is not exactly 2.9, which is why the expected Julian day ends in
    // ...373 rather than ...333.
    state.YearA = 1980; state.MonthA = 7; state.DayA = 26; state.TimeA = 2.9f;
    state.YearB = 1974; state.MonthB = 8; state.DayB = 8; state.TimeB = 2.5f;
    // With zone 0 and no summer time, the local hour is the Universal Time hour.
    state.ZoneOffset = 0; state.SummerTime = 0;
    state.ZoneOffsetB = 0; state.SummerTimeB = 0;
    state.HouseSystem = houseSystem;
    return state;
}

} // namespace

// QTest runs each private slot in turn. A slot ending in `_data` supplies the rows for the slot of
// the same name, and QFETCH reads one column of the current row.
class TestChartComputation : public QObject {
    Q_OBJECT

private slots:
    void ephemerisFilesAreUsed();
    void bothChartsAndCusps_data();
    void bothChartsAndCusps();
    void offeredHouseSystems_data();
    void offeredHouseSystems();
    void offeredSystemsAreTheLibrarys();
    void eachChartHasItsOwnJulianDays();
    void calendarSwitchesOnFifteenOctober1582();
    void universalTimeIsNotReduced_data();
    void universalTimeIsNotReduced();
    void computingAgainGivesTheSameCharts();
    void cuspJustBelow360IsNotWrapped();
    void housesFallBackBeyondThePolarCircle_data();
    void housesFallBackBeyondThePolarCircle();
    void inputTheLibraryCannotComputeIsRefused_data();
    void inputTheLibraryCannotComputeIsRefused();
    void computableYearsAreServedByTheFiles();
};

using StateEdit = std::function<void(AppState&)>;
// Needed so a std::function can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(StateEdit)

void TestChartComputation::ephemerisFilesAreUsed()
{
    // Checked on its own, so a missing data file shows up as this failure rather than only as
    // mismatched values in the later tests.
    QVERIFY2(EphemerisFilesFound(),
             "the Swiss Ephemeris data files were not found: the library fell back to its built-in method");
}

// Each row holds a house-system letter and the twelve cusps the library gives for person A and for
// person B at the reference place.
void TestChartComputation::bothChartsAndCusps_data()
{
    QTest::addColumn<QString>("houseSystem");
    QTest::addColumn<Houses>("housesA");
    QTest::addColumn<Houses>("housesB");
    // swetest -bj<JD> -ut -p -house-5.630000114440918,32.93000030517578,<P|C|B> -fPl -g, -head
    QTest::newRow("Placidus") << "P"
        << Houses { 88.2830997, 110.2430532, 133.1399011, 160.3160680, 194.1677890, 232.5328147,
                    268.2830997, 290.2430532, 313.1399011, 340.3160680, 14.1677890, 52.5328147 }
        << Houses { 93.9978468, 115.7129612, 139.0281687, 167.0580410, 201.5590339, 239.4027427,
                    273.9978468, 295.7129612, 319.0281687, 347.0580410, 21.5590339, 59.4027427 };
    // Cusps 1 and 10 are the same in all three rows (88.2830997 and 340.3160680 for A): these
    // systems all place the ascendant and midheaven on cusps 1 and 10. Cusps 7 and 4 lie opposite,
    // at 268.2830997 and 160.3160680.
    QTest::newRow("Campanus") << "C"
        << Houses { 88.2830997, 116.1237681, 138.0076341, 160.3160680, 189.5246156, 229.5076856,
                    268.2830997, 296.1237681, 318.0076341, 340.3160680, 9.5246156, 49.5076856 }
        << Houses { 93.9978468, 121.4748213, 143.8331135, 167.0580410, 197.2140608, 236.7192188,
                    273.9978468, 301.4748213, 323.8331135, 347.0580410, 17.2140608, 56.7192188 };
    QTest::newRow("Alcabitius") << "B"
        << Houses { 88.2830997, 110.9922082, 134.7975676, 160.3160680, 198.7111195, 235.0448470,
                    268.2830997, 290.9922082, 314.7975676, 340.3160680, 18.7111195, 55.0448470 }
        << Houses { 93.9978468, 116.8946159, 141.1281496, 167.0580410, 205.3735264, 241.0718008,
                    273.9978468, 296.8946159, 321.1281496, 347.0580410, 25.3735264, 61.0718008 };
}

void TestChartComputation::bothChartsAndCusps()
{
    QFETCH(QString, houseSystem);
    QFETCH(Houses, housesA);
    QFETCH(Houses, housesB);
    const std::optional<ComputedCharts> charts = ComputeCharts(ReferencePair(houseSystem));
    // QVERIFY ends the test on an empty optional, before charts is dereferenced.
    QVERIFY(charts);

    // Body 10 is the mean node, body 11 the mean apogee.
    for (int person = 0; person < 2; ++person) {
        // Person 0 is A and person 1 is B; the chart, the body references and the cusp references
        // are picked together.
        const Chart& chart = person == 0 ? charts->personA : charts->personB;
        const Positions& reference = person == 0 ? ChartA : ChartB;
        const Houses& houses = person == 0 ? housesA : housesB;
        // Both reference arrays hold twelve entries, so BodiesPerChart must not exceed twelve.
        for (int body = 0; body < BodiesPerChart; ++body) {
            const ChartBody& actual = chart.bodies[body];
            const Position& expected = reference[body];
            QVERIFY2(std::abs(actual.longitude - expected.longitude) < Tolerance,
                     qPrintable(QString("person %1 body %2 longitude %3, expected %4").arg(person).arg(body)
                                    .arg(actual.longitude, 0, 'f', 9).arg(expected.longitude, 0, 'f', 7)));
            QVERIFY2(std::abs(actual.speed - expected.speed) < Tolerance,
                     qPrintable(QString("person %1 body %2 speed %3, expected %4").arg(person).arg(body)
                                    .arg(actual.speed, 0, 'f', 9).arg(expected.speed, 0, 'f', 7)));
            // Latitudes are known for person A only.
            if (person == 0)
                QVERIFY2(std::abs(actual.latitude - LatitudesA[body]) < Tolerance,
                         qPrintable(QString("body %1 latitude %2").arg(body).arg(actual.latitude, 0, 'f', 9)));
        }
        // Every cusp carries half an arc-second on top of the library's value;
        // the angles are the library's own.
        for (int house = 0; house < HouseCount; ++house) {
            // For example, A's Placidus cusp 1 is expected at 88.2830997 + 0.0001389 = 88.2832386.
            const double expected = houses[house] + HalfArcSecond;
            QVERIFY2(std::abs(chart.cusps[house] - expected) < Tolerance,
                     qPrintable(QString("person %1 cusp %2 is %3, expected %4").arg(person).arg(house)
                                    .arg(chart.cusps[house], 0, 'f', 9).arg(expected, 0, 'f', 9)));
        }
        // The angles carry no offset. A's ascendant must be 88.2830997 even though cusps[0] holds
        // 88.2832386.
        QVERIFY(std::abs(chart.ascendant - houses[0]) < Tolerance);
        QVERIFY(std::abs(chart.midheaven - houses[9]) < Tolerance);
        // houseSystem holds the letter that was asked for, whatever the library actually computed.
        QCOMPARE(chart.houseSystem, houseSystem);
        // At latitude 32.93 every system in the table is computed as asked.
        QVERIFY(!chart.HousesFellBack());
    }
}

// Houses 1, 2, 3, 10, 11 and 12 of PersonA's chart; the other six lie opposite them.
using SixCusps = std::array<double, 6>;
// Lets SixCusps be a QTest column.
Q_DECLARE_METATYPE(SixCusps)

void TestChartComputation::offeredHouseSystems_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<SixCusps>("cusps");
    // swetest -bj2444446.6208333373 -ut -p -house-5.630000114440918,32.93000030517578,<letter> -fPl -g, -head
    QTest::newRow("Koch") << "K" << SixCusps { 88.2830997, 113.0772756, 136.6248000, 340.3160680, 22.6376483, 59.3558338 };
    // The letter A must give the same cusps as E; offeredSystemsAreTheLibrarys shows that A
    // resolves to the E entry.
    QTest::newRow("Equal") << "E" << SixCusps { 88.2830997, 118.2830997, 148.2830997, 358.2830997, 28.2830997, 58.2830997 };
    QTest::newRow("Equal as A") << "A" << SixCusps { 88.2830997, 118.2830997, 148.2830997, 358.2830997, 28.2830997, 58.2830997 };
    // Whole-sign cusps fall on multiples of 30. The ascendant at 88.28 lies in the 60–90 sign, so
    // cusp 1 is 60.
    QTest::newRow("Whole Sign") << "W" << SixCusps { 60.0, 90.0, 120.0, 330.0, 0.0, 30.0 };
    QTest::newRow("Porphyry") << "O" << SixCusps { 88.2830997, 112.2940891, 136.3050785, 340.3160680, 16.3050785, 52.2940891 };
    QTest::newRow("Regiomontanus") << "R" << SixCusps { 88.2830997, 112.7883162, 134.8289176, 340.3160680, 14.9233788, 55.3736043 };
    QTest::newRow("Topocentric") << "T" << SixCusps { 88.2830997, 110.1857173, 133.1194394, 340.3160680, 14.1669323, 52.4920465 };
    // Here cusp 1 is not the ascendant, yet the test still expects the ascendant at 88.2830997,
    // because the angles do not depend on the house system.
    QTest::newRow("Morinus") << "M" << SixCusps { 70.3160680, 102.8593897, 134.2902954, 343.2413666, 10.8775166, 39.3917587 };
    QTest::newRow("Equal MC") << "D" << SixCusps { 70.3160680, 100.3160680, 130.3160680, 340.3160680, 10.3160680, 40.3160680 };
    QTest::newRow("Vehlow") << "V" << SixCusps { 73.2830997, 103.2830997, 133.2830997, 343.2830997, 13.2830997, 43.2830997 };
    QTest::newRow("Meridian") << "X" << SixCusps { 73.2413666, 100.8775166, 129.3917587, 340.3160680, 12.8593897, 44.2902954 };
    // Cusp 11 at 359.3228269 gives cusp 5 at fmod(539.3228269, 360) = 179.3228269.
    QTest::newRow("Horizontal") << "H" << SixCusps { 46.5429574, 91.1417159, 134.0022032, 340.3160680, 359.3228269, 18.7232576 };
    QTest::newRow("Sripati") << "S" << SixCusps { 70.2885944, 100.2885944, 124.2995838, 328.3105732, 358.3105732, 34.2995838 };
    QTest::newRow("Krusinski") << "U" << SixCusps { 88.2830997, 110.2909330, 132.1352168, 340.3160680, 19.7044724, 59.5699897 };
}

void TestChartComputation::offeredHouseSystems()
{
    QFETCH(QString, letter);
    QFETCH(SixCusps, cusps);
    // Only person A is checked for these systems.
    const std::optional<ComputedCharts> charts = ComputeCharts(ReferencePair(letter));
    QVERIFY(charts);
    const Chart& chart = charts->personA;
    QCOMPARE(chart.houseSystem, letter);
    QVERIFY(!chart.HousesFellBack());
    // House numbers are 1-based; each is checked together with the house opposite it.
    const std::array<int, 6> houses { 1, 2, 3, 10, 11, 12 };
    for (int k = 0; k < 6; ++k) {
        const int house = houses[k];
        // House h sits at index h−1, and its opposite at (h+5)%12. House 1 pairs index 0 with
        // index 6, and house 10 pairs index 9 with index 3. The opposite longitude wraps, so
        // 340.316 gives 160.316.
        for (const auto& [index, expected] : { std::pair { house - 1, cusps[k] },
                                               std::pair { (house + 5) % 12, std::fmod(cusps[k] + 180, 360) } })
            QVERIFY2(std::abs(chart.cusps[index] - (expected + HalfArcSecond)) < Tolerance,
                     qPrintable(QString("house %1 is %2, expected %3").arg(index + 1).arg(chart.cusps[index], 0, 'f', 7)
                                    .arg(expected, 0, 'f', 7)));
    }
    // The angles are the same whatever the houses.
    QVERIFY(std::abs(chart.ascendant - 88.2830997) < Tolerance);
    // The angles come straight from the library without the half arc-second.
    QVERIFY(std::abs(chart.midheaven - 340.3160680) < Tolerance);
}

void TestChartComputation::offeredSystemsAreTheLibrarys()
{
    // Every letter offered is one the library knows (it calls any other "Placidus").
    QSet<QChar> letters;
    // The loop binds by reference, so &system is the address of the stored element.
    // OfferedHouseSystem must return that same address for both the upper-case and the lower-case
    // letter.
    for (const HouseSystemName& system : OfferedHouseSystems()) {
        // A letter other than P whose library name equals Placidus's is one the library does not
        // know.
        QVERIFY2(system.letter == u'P' || LibraryHouseSystemName(system.letter) != LibraryHouseSystemName(u'P'),
                 qPrintable(QString(system.letter)));
        QVERIFY(!system.arabic.isEmpty() && !system.latin.isEmpty());
        letters.insert(system.letter);
        QCOMPARE(OfferedHouseSystem(QString(system.letter)), &system);
        QCOMPARE(OfferedHouseSystem(QString(system.letter.toLower())), &system);
    }
    // A set as large as the list means no letter is offered twice.
    QCOMPARE(letters.size(), OfferedHouseSystems().size());
    // These eight letters must always be offered.
    for (const char* letter : { "P", "K", "E", "W", "O", "R", "C", "B" })
        QVERIFY2(letters.contains(QChar::fromLatin1(*letter)), letter);
    // A is accepted and resolves to the Equal entry.
    QCOMPARE(OfferedHouseSystem(QStringLiteral("A"))->letter, u'E');
    // Gauquelin's 36 sectors are no twelve houses.
    QVERIFY(!OfferedHouseSystem(QStringLiteral("G")));
    // Unknown letters, the empty string and strings of more than one letter yield a null pointer.
    QVERIFY(!OfferedHouseSystem(QStringLiteral("Z")));
    QVERIFY(!OfferedHouseSystem(QString()));
    QVERIFY(!OfferedHouseSystem(QStringLiteral("PK")));
}

void TestChartComputation::eachChartHasItsOwnJulianDays()
{
    const std::optional<ComputedCharts> charts = ComputeCharts(ReferencePair("P"));
    QVERIFY(charts);
    // QCOMPARE checks exact equality, so the day must be formed exactly as the reference was,
    // including the float32 hour.
    QCOMPARE(charts->personA.julianDayUt, 2444446.6208333373);
    QCOMPARE(charts->personB.julianDayUt, 2442267.6041666665);
    // swetest -bj2442267.6041666665 -ut -p0 -head: delta t 45.090232 sec
    const Chart& b = charts->personB;
    // ET minus UT, converted to seconds, is delta T. It must match the tool's 45.090232 s to
    // within 1e-4 s.
    QVERIFY2(std::abs((b.julianDayEt - b.julianDayUt) * 86400 - 45.090232) < 1e-4,
             qPrintable(QString("delta T %1 s").arg((b.julianDayEt - b.julianDayUt) * 86400, 0, 'f', 6)));
}

void TestChartComputation::calendarSwitchesOnFifteenOctober1582()
{
    // The day after 4 October 1582 (Julian) is 15 October 1582 (Gregorian).
    AppState state = ReferencePair("P");
    // An hour of 0 gives a Julian day ending in .5, since Julian days begin at noon.
    state.YearA = 1582; state.MonthA = 10; state.DayA = 4; state.TimeA = 0;
    state.YearB = 1582; state.MonthB = 10; state.DayB = 15; state.TimeB = 0;
    const std::optional<ComputedCharts> charts = ComputeCharts(state);
    QVERIFY(charts);
    // The two dates are eleven calendar days apart but only one Julian day apart.
    QCOMPARE(charts->personA.julianDayUt, 2299159.5);
    QCOMPARE(charts->personB.julianDayUt, 2299160.5);
    // swetest -bj2299159.5 -ut -p0 -fPl -head
    QVERIFY2(std::abs(charts->personA.bodies[0].longitude - 200.2389157) < Tolerance,
             qPrintable(QString("PersonA's Sun %1").arg(charts->personA.bodies[0].longitude, 0, 'f', 7)));
    // swetest -bj2299160.5 -ut -p0 -fPl -head
    QVERIFY2(std::abs(charts->personB.bodies[0].longitude - 201.2332678) < Tolerance,
             qPrintable(QString("PersonB's Sun %1").arg(charts->personB.bodies[0].longitude, 0, 'f', 7)));

    // 1 January 1582 is a Julian date: ten days after the Gregorian one.
    state.YearA = 1582; state.MonthA = 1; state.DayA = 1;
    // 1 January to 4 October 1582 spans 273 + 3 = 276 days in a common year, and 2299159.5 − 276 =
    // 2298883.5.
    QCOMPARE(ComputeCharts(state)->personA.julianDayUt, 2298883.5);
    // The ten days between were never counted.
    state.DayA = 10; state.MonthA = 10;
    // 10 October 1582 falls in the skipped days 5–14 October, so no chart is computed.
    QVERIFY(!ComputeCharts(state));
}

// The rows show UT = local hour + zone − summer time, carried into the neighbouring day instead of
// wrapped into 0–24. For example, 0.5 + 1 − 2 = −0.5 h gives the day before at 23:30, and 23.5 + 1
// = 24.5 h gives 0:30 the day after.
void TestChartComputation::universalTimeIsNotReduced_data()
{
    QTest::addColumn<float>("localTime");
    QTest::addColumn<float>("zone");
    QTest::addColumn<int>("summerTime");
    QTest::addColumn<double>("expectedJd");
    // 2000-01-02 0h UT is JD 2451545.5.
    QTest::newRow("00:30, zone 1, summer 2: 23:30 the day before")
        << 0.5f << 1.0f << 2 << 2451545.5 - 0.5 / 24;
    // The hour sum is formed in float32 before it is divided by 24, so the expected day uses
    // float(−1 + 2.9) rather than exactly 1.9.
    QTest::newRow("2.9 h at zone -1: 1.9 h UT, rounded to float32")
        << 2.9f << -1.0f << 0 << 2451545.5 + double(float(-1.0f + 2.9f)) / 24;
    QTest::newRow("23:30 at zone 1: 0:30 the day after")
        << 23.5f << 1.0f << 0 << 2451546.5 + 0.5 / 24;
}

void TestChartComputation::universalTimeIsNotReduced()
{
    QFETCH(float, localTime);
    QFETCH(float, zone);
    QFETCH(int, summerTime);
    QFETCH(double, expectedJd);
    AppState state = ReferencePair("P");
    state.YearB = 2000; state.MonthB = 1; state.DayB = 2; state.TimeB = localTime;
    state.ZoneOffsetB = zone;
    // The field is a 16-bit integer, hence the cast.
    state.SummerTimeB = static_cast<std::int16_t>(summerTime);
    // Exact comparison: any change in the order or precision of the time arithmetic shifts the
    // last digits and fails.
    QCOMPARE(ComputeCharts(state)->personB.julianDayUt, expectedJd);
}

void TestChartComputation::computingAgainGivesTheSameCharts()
{
    const AppState state = ReferencePair("P");
    const std::optional<ComputedCharts> first = ComputeCharts(state);
    const std::optional<ComputedCharts> second = ComputeCharts(state);
    QVERIFY(first && second);
    // Relies on Chart's operator==. A second call must not be affected by anything the first one
    // left behind.
    QVERIFY(first->personA == second->personA);
    QVERIFY(first->personB == second->personB);
}

void TestChartComputation::cuspJustBelow360IsNotWrapped()
{
    // 2000-01-01 at 17.66268539428711 h UT (a float32 time) puts PersonB's
    // Placidus midheaven just below 360:
    // swetest -bj2451545.2359452248 -ut -p -house-5.630000114440918,32.93000030517578,P -fPl -g, -head
    //   house 10: 359.9999048
    AppState state = ReferencePair("P");
    // Only person B is moved; person A keeps the reference birth.
    state.YearB = 2000; state.MonthB = 1; state.DayB = 1; state.TimeB = 17.66268539428711f;
    const double midheaven = ComputeCharts(state)->personB.cusps[9];
    QVERIFY2(std::abs(midheaven - (359.9999048 + HalfArcSecond)) < Tolerance,
             qPrintable(QString("house 10 stored as %1").arg(midheaven, 0, 'f', 9)));
    // With the offset, 359.9999048 + 0.0001389 = 360.0000437. The stored cusp is not reduced
    // modulo 360, so it stays above 360.
    QVERIFY(midheaven > 360.0);
}

void TestChartComputation::housesFallBackBeyondThePolarCircle_data()
{
    QTest::addColumn<QString>("houseSystem");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("used");
    // swetest -bj2444446.6208333373 -ut -p -house-5.630000114440918,70,P -fPl -g, -head
    //   error: House method Placidus failed, Porphyry calculated instead; house 2: 140.3291714
    QTest::newRow("Placidus at 70° N") << "P" << 70.0 << "O";
    QTest::newRow("Placidus at 70° S") << "P" << -70.0 << "O";
    QTest::newRow("Placidus at 60° N") << "P" << 60.0 << "P";
    QTest::newRow("Campanus at 70° N") << "C" << 70.0 << "C";
    // swetest -bj2444446.6208333373 -ut -p -house-5.630000114440918,70,K -fPl -g, -head
    //   error: House method Koch failed, Porphyry calculated instead; house 2: 140.3291714
    QTest::newRow("Koch at 70° N") << "K" << 70.0 << "O";
    QTest::newRow("Koch at 67° S") << "K" << -67.0 << "O";
    QTest::newRow("Koch at 60° N") << "K" << 60.0 << "K";
    QTest::newRow("Regiomontanus at 80° N") << "R" << 80.0 << "R";
    QTest::newRow("whole sign at 89.9° S") << "W" << -89.9 << "W";
    QTest::newRow("Topocentric at 70° N") << "T" << 70.0 << "T";
    // The library computes Placidus for a letter it does not know, and says nothing.
    QTest::newRow("unknown letter") << "Z" << 32.93 << "P";
}

void TestChartComputation::housesFallBackBeyondThePolarCircle()
{
    QFETCH(QString, houseSystem);
    QFETCH(double, latitude);
    QFETCH(QString, used);
    AppState state = ReferencePair(houseSystem);
    // Only person A's latitude changes.
    state.Latitude = latitude;
    const Chart chart = ComputeCharts(state)->personA;
    QCOMPARE(chart.houseSystem, houseSystem);
    QCOMPARE(chart.houseSystemUsed, used);
    // HousesFellBack must be true exactly when the letter used differs from the one requested.
    QCOMPARE(chart.HousesFellBack(), used != houseSystem);
    // Only the northern 70° rows compare the Porphyry cusp 2 with the tool's 140.3291714; the
    // southern rows skip it.
    if (latitude == 70.0 && used == u"O")
        QVERIFY(std::abs(chart.cusps[1] - (140.3291714 + HalfArcSecond)) < Tolerance);
}

void TestChartComputation::inputTheLibraryCannotComputeIsRefused_data()
{
    QTest::addColumn<StateEdit>("edit");
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // A longitude of 1e40 made the zone of a birth before 1884 (longitude / 15)
    // huge, and the library read far outside its tables on the Julian day.
    QTest::newRow("longitude 1e40") << StateEdit([](AppState& s) { s.Longitude = 1e40; });
    QTest::newRow("longitude -1e40") << StateEdit([](AppState& s) { s.LongitudeB = -1e40; });
    // These rows step just outside the ranges of longitude (±180) and latitude (±90), or give a
    // latitude that is not a number.
    QTest::newRow("longitude 180.5") << StateEdit([](AppState& s) { s.Longitude = 180.5; });
    QTest::newRow("latitude 90.01") << StateEdit([](AppState& s) { s.LatitudeB = 90.01; });
    QTest::newRow("latitude not a number") << StateEdit([](AppState& s) { s.Latitude = std::nan(""); });
    QTest::newRow("zone 1e20") << StateEdit([](AppState& s) { s.ZoneOffset = 1e20f; });
    QTest::newRow("zone 16.5") << StateEdit([](AppState& s) { s.ZoneOffsetB = -16.5f; });
    // Summer-time values 0 and 2 are accepted elsewhere in these tests; 3 and −1 must be refused.
    QTest::newRow("summer time 3") << StateEdit([](AppState& s) { s.SummerTime = 3; });
    QTest::newRow("summer time -1") << StateEdit([](AppState& s) { s.SummerTimeB = -1; });
    QTest::newRow("time infinite") << StateEdit([](AppState& s) { s.TimeA = float(Infinity); });
    QTest::newRow("time 25") << StateEdit([](AppState& s) { s.TimeB = 25.5f; });
    // One year past either end of FirstComputableYear..LastComputableYear must be refused.
    QTest::newRow("year beyond the files") << StateEdit([](AppState& s) { s.YearA = LastComputableYear + 1; });
    QTest::newRow("year before the files") << StateEdit([](AppState& s) { s.YearB = FirstComputableYear - 1; });
    QTest::newRow("31 February") << StateEdit([](AppState& s) { s.MonthA = 2; s.DayA = 31; });
    QTest::newRow("day -5") << StateEdit([](AppState& s) { s.DayB = -5; });
    QTest::newRow("month 13") << StateEdit([](AppState& s) { s.MonthB = 13; });
    // 1700 is a leap year in the Julian calendar but not in the Gregorian one, which applies after
    // 1582. Compare 29 February 1500, which is accepted below.
    QTest::newRow("29 February 1700, Gregorian") << StateEdit([](AppState& s) { s.YearA = 1700; s.MonthA = 2; s.DayA = 29; });
}

void TestChartComputation::inputTheLibraryCannotComputeIsRefused()
{
    QFETCH(StateEdit, edit);
    AppState state = ReferencePair("P");
    // The unedited pair must pass first, so the refusal can only come from the edit.
    QVERIFY(ChartInputComputable(state));
    edit(state);
    QVERIFY(!ChartInputComputable(state));
    // ComputeCharts must refuse the same input that ChartInputComputable rejects.
    QVERIFY(!ComputeCharts(state));
}

void TestChartComputation::computableYearsAreServedByTheFiles()
{
    // The ends of the computable years, at the earliest and the latest
    // Universal Time a birth can have there, are computed from the ephemeris
    // files, not from the library's fallback. 29 February 1500 is a Julian date.
    const struct {
        // One birth of person B, written as the AppState fields take it.
        int year, month, day;
        float time, zone;
        int summerTime;
    } ends[] = {
        { FirstComputableYear, 1, 1, 0.0f, float(-ZoneLimit), SummerTimeHighest },
        { LastComputableYear, 12, 31, float(TimeOfDayLimit) - 0.01f, float(ZoneLimit), SummerTimeLowest },
        { 1500, 2, 29, 12.0f, 0.0f, 0 },
    };
    for (const auto& end : ends) {
        AppState state = ReferencePair("P");
        state.YearB = std::int16_t(end.year); state.MonthB = std::int16_t(end.month); state.DayB = std::int16_t(end.day);
        state.TimeB = end.time; state.ZoneOffsetB = end.zone; state.SummerTimeB = std::int16_t(end.summerTime);
        const std::optional<ComputedCharts> charts = ComputeCharts(state);
        QVERIFY2(charts, qPrintable(QString("year %1 refused").arg(end.year)));
        // Each body's position is recomputed directly at the chart's ephemeris-time day. Negative
        // flags mean an error; SEFLG_SWIEPH stays set in the returned flags only when the data
        // files served the call.
        for (int body : { SE_SUN, SE_MOON, SE_PLUTO }) {
            std::array<double, 6> result {};
            std::array<char, 256> error {};
            const int32 used = swe_calc(charts->personB.julianDayEt, body, SEFLG_SPEED | SEFLG_SWIEPH, result.data(), error.data());
            QVERIFY2(used >= 0 && (used & SEFLG_SWIEPH) != 0,
                     qPrintable(QString("year %1, body %2: %3").arg(end.year).arg(body).arg(error.data())));
        }
        // Closes the library's open files and frees its state, so the next case opens the files it
        // needs afresh.
        swe_close();
    }
    // 1500 falls before the calendar switch, so its Julian leap day counts as a civil date.
    QVERIFY(IsCivilDate(1500, 2, 29));
}

// Builds main on a QCoreApplication without a GUI. The moc include below supplies the meta-object
// code for the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestChartComputation)
#include "TestChartComputation.moc"
