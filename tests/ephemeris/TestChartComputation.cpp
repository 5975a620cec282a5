#include "core/AppState.h"
#include "core/ChartLimits.h"
#include "ephemeris/ChartComputation.h"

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

constexpr double Tolerance = 1e-6;
constexpr double HalfArcSecond = 0.5 / 3600;

using Chart = std::array<BodyPosition, 12>;
using Houses = std::array<double, 12>;

// swetest -bj2444446.6208333373 -ut -p0123456789mA -fPls -g, -head
const Chart ChartA = { {
    { 123.2705431, 0.9551397 }, { 281.8183503, 13.5599830 }, { 105.7738025, 0.3360061 },
    { 82.1589558, 0.5763356 }, { 188.8218831, 0.5897541 }, { 160.4878547, 0.1919222 },
    { 173.4843309, 0.0938108 }, { 231.5074452, -0.0036772 }, { 260.2496981, -0.0178332 },
    { 199.1760969, 0.0151731 }, { 140.9277628, -0.0529264 }, { 192.4531051, 0.1115828 },
} };

// swetest -bj2442267.6041666665 -ut -p0123456789mA -fPls -g, -head
const Chart ChartB = { {
    { 135.1815551, 0.9582718 }, { 9.8312093, 12.3275730 }, { 125.1385788, 2.0021288 },
    { 111.6224570, 1.2138044 }, { 157.2304615, 0.6299364 }, { 346.3138191, -0.0945485 },
    { 103.1867415, 0.1172021 }, { 204.2514742, 0.0312710 }, { 246.8782704, -0.0058599 },
    { 184.8502917, 0.0273350 }, { 256.3226679, -0.0529809 }, { 309.7123513, 0.1115696 },
} };

AppState ReferencePair(const QString& houseSystem)
{
    AppState state;
    WriteStartupValues(state, QDateTime(QDate(2026, 12, 12), QTime(14, 30)));
    state.YearA = 1980; state.MonthA = 7; state.DayA = 26; state.TimeA = 2.9f;
    state.YearB = 1974; state.MonthB = 8; state.DayB = 8; state.TimeB = 2.5f;
    state.ZoneOffset = 0; state.SummerTime = 0;
    state.ZoneOffsetB = 0; state.SummerTimeB = 0;
    state.HouseSystem = houseSystem;
    return state;
}

} // namespace

class TestChartComputation : public QObject {
    Q_OBJECT

private slots:
    void ephemerisFilesAreUsed();
    void bothChartsAndCusps_data();
    void bothChartsAndCusps();
    void julianDaysArePersonBs();
    void calendarSwitchesByYearAlone();
    void universalTimeIsNotReduced_data();
    void universalTimeIsNotReduced();
    void secondRunOverwritesEverything();
    void cuspJustBelow360IsNotWrapped();
    void inputTheLibraryCannotComputeIsRefused_data();
    void inputTheLibraryCannotComputeIsRefused();
    void computableYearsAreServedByTheFiles();
};

using StateEdit = std::function<void(AppState&)>;
Q_DECLARE_METATYPE(StateEdit)

void TestChartComputation::ephemerisFilesAreUsed()
{
    QVERIFY2(EphemerisFilesFound(),
             "the Swiss Ephemeris data files were not found: the library fell back to its built-in method");
}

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
    AppState state = ReferencePair(houseSystem);
    ComputeCharts(state);

    // Slot 10 is the mean node, slot 11 the mean apogee, in each half.
    for (int slot = 0; slot < 24; ++slot) {
        const BodyPosition expected = slot < 12 ? ChartA[slot] : ChartB[slot - 12];
        const BodyPosition actual = state.Positions[slot];
        QVERIFY2(std::abs(actual.Lon - expected.Lon) < Tolerance,
                 qPrintable(QString("slot %1 longitude %2, expected %3").arg(slot).arg(actual.Lon, 0, 'f', 9).arg(expected.Lon, 0, 'f', 7)));
        QVERIFY2(std::abs(actual.Speed - expected.Speed) < Tolerance,
                 qPrintable(QString("slot %1 speed %2, expected %3").arg(slot).arg(actual.Speed, 0, 'f', 9).arg(expected.Speed, 0, 'f', 7)));
    }
    // Every cusp carries half an arc-second on top of the library's value.
    for (int house = 0; house < 24; ++house) {
        const double expected = (house < 12 ? housesA[house] : housesB[house - 12]) + HalfArcSecond;
        QVERIFY2(std::abs(state.Cusps[house] - expected) < Tolerance,
                 qPrintable(QString("cusp %1 is %2, expected %3").arg(house).arg(state.Cusps[house], 0, 'f', 9).arg(expected, 0, 'f', 9)));
    }
}

void TestChartComputation::julianDaysArePersonBs()
{
    AppState state = ReferencePair("P");
    ComputeCharts(state);
    QCOMPARE(state.JdUt, 2442267.6041666665);
    // swetest -bj2442267.6041666665 -ut -p0: delta t 45.090232 sec
    QVERIFY2(std::abs((state.JdEt - state.JdUt) * 86400 - 45.090232) < 1e-4,
             qPrintable(QString("delta T %1 s").arg((state.JdEt - state.JdUt) * 86400, 0, 'f', 6)));
}

void TestChartComputation::calendarSwitchesByYearAlone()
{
    AppState state = ReferencePair("P");
    state.YearA = 1581; state.MonthA = 12; state.DayA = 31; state.TimeA = 0;
    state.YearB = 1582; state.MonthB = 1; state.DayB = 1; state.TimeB = 0;
    ComputeCharts(state);
    // 1582-01-01 Gregorian is JD 2298873.5; 1581-12-31 Julian is JD 2298882.5.
    QCOMPARE(state.JdUt, 2298873.5);
    // swetest -bj2298882.5 -ut -p0 -fPl -head
    QVERIFY2(std::abs(state.Positions[0].Lon - 289.5383190) < Tolerance,
             qPrintable(QString("PersonA's Sun %1").arg(state.Positions[0].Lon, 0, 'f', 7)));
    // swetest -bj2298873.5 -ut -p0 -fPl -head
    QVERIFY2(std::abs(state.Positions[12].Lon - 280.3618288) < Tolerance,
             qPrintable(QString("PersonB's Sun %1").arg(state.Positions[12].Lon, 0, 'f', 7)));
}

void TestChartComputation::universalTimeIsNotReduced_data()
{
    QTest::addColumn<float>("localTime");
    QTest::addColumn<float>("zone");
    QTest::addColumn<int>("summerTime");
    QTest::addColumn<double>("expectedJd");
    // 2000-01-02 0h UT is JD 2451545.5.
    QTest::newRow("00:30, zone 1, summer 2: 23:30 the day before")
        << 0.5f << 1.0f << 2 << 2451545.5 - 0.5 / 24;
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
    state.SummerTimeB = static_cast<std::int16_t>(summerTime);
    ComputeCharts(state);
    QCOMPARE(state.JdUt, expectedJd);
}

void TestChartComputation::secondRunOverwritesEverything()
{
    AppState state = ReferencePair("P");
    ComputeCharts(state);
    const PositionsTable first = state.Positions;
    const CuspTable firstCusps = state.Cusps;
    for (auto& slot : state.Positions)
        slot = { -1.0, -1.0 };
    state.Cusps.fill(-1.0);
    ComputeCharts(state);
    for (int slot = 0; slot < 24; ++slot) {
        QCOMPARE(state.Positions[slot].Lon, first[slot].Lon);
        QCOMPARE(state.Positions[slot].Speed, first[slot].Speed);
        QCOMPARE(state.Cusps[slot], firstCusps[slot]);
    }
}

void TestChartComputation::cuspJustBelow360IsNotWrapped()
{
    // 2000-01-01 at 17.66268539428711 h UT (a float32 time) puts PersonB's
    // Placidus midheaven just below 360:
    // swetest -bj2451545.2359452248 -ut -p -house-5.630000114440918,32.93000030517578,P -fPl -g, -head
    //   house 10: 359.9999048
    AppState state = ReferencePair("P");
    state.YearB = 2000; state.MonthB = 1; state.DayB = 1; state.TimeB = 17.66268539428711f;
    ComputeCharts(state);
    const double midheaven = state.Cusps[12 + 9];
    QVERIFY2(std::abs(midheaven - (359.9999048 + HalfArcSecond)) < Tolerance,
             qPrintable(QString("house 10 stored as %1").arg(midheaven, 0, 'f', 9)));
    QVERIFY(midheaven > 360.0);
}

void TestChartComputation::inputTheLibraryCannotComputeIsRefused_data()
{
    QTest::addColumn<StateEdit>("edit");
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // A longitude of 1e40 made the zone of a birth before 1884 (longitude / 15)
    // huge, and the library read far outside its tables on the Julian day.
    QTest::newRow("longitude 1e40") << StateEdit([](AppState& s) { s.Longitude = 1e40; });
    QTest::newRow("longitude -1e40") << StateEdit([](AppState& s) { s.LongitudeB = -1e40; });
    QTest::newRow("longitude 180.5") << StateEdit([](AppState& s) { s.Longitude = 180.5; });
    QTest::newRow("latitude 90.01") << StateEdit([](AppState& s) { s.LatitudeB = 90.01; });
    QTest::newRow("latitude not a number") << StateEdit([](AppState& s) { s.Latitude = std::nan(""); });
    QTest::newRow("zone 1e20") << StateEdit([](AppState& s) { s.ZoneOffset = 1e20f; });
    QTest::newRow("zone 16.5") << StateEdit([](AppState& s) { s.ZoneOffsetB = -16.5f; });
    QTest::newRow("summer time 3") << StateEdit([](AppState& s) { s.SummerTime = 3; });
    QTest::newRow("summer time -1") << StateEdit([](AppState& s) { s.SummerTimeB = -1; });
    QTest::newRow("time infinite") << StateEdit([](AppState& s) { s.TimeA = float(Infinity); });
    QTest::newRow("time 25") << StateEdit([](AppState& s) { s.TimeB = 25.5f; });
    QTest::newRow("year beyond the files") << StateEdit([](AppState& s) { s.YearA = LastComputableYear + 1; });
    QTest::newRow("year before the files") << StateEdit([](AppState& s) { s.YearB = FirstComputableYear - 1; });
    QTest::newRow("31 February") << StateEdit([](AppState& s) { s.MonthA = 2; s.DayA = 31; });
    QTest::newRow("day -5") << StateEdit([](AppState& s) { s.DayB = -5; });
    QTest::newRow("month 13") << StateEdit([](AppState& s) { s.MonthB = 13; });
    QTest::newRow("29 February 1700, Gregorian") << StateEdit([](AppState& s) { s.YearA = 1700; s.MonthA = 2; s.DayA = 29; });
}

void TestChartComputation::inputTheLibraryCannotComputeIsRefused()
{
    QFETCH(StateEdit, edit);
    AppState state = ReferencePair("P");
    ComputeCharts(state);
    const PositionsTable before = state.Positions;
    const double jdBefore = state.JdUt;
    edit(state);
    QVERIFY(!ChartInputComputable(state));
    QVERIFY(!ComputeCharts(state));
    // Nothing computed: the last charts stay.
    QCOMPARE(state.JdUt, jdBefore);
    for (int slot = 0; slot < 24; ++slot)
        QCOMPARE(state.Positions[slot].Lon, before[slot].Lon);
}

void TestChartComputation::computableYearsAreServedByTheFiles()
{
    // The ends of the computable years, at the earliest and the latest
    // Universal Time a birth can have there, are computed from the ephemeris
    // files, not from the library's fallback. 29 February 1500 is a Julian date.
    const struct {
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
        QVERIFY2(ComputeCharts(state), qPrintable(QString("year %1 refused").arg(end.year)));
        for (int body : { SE_SUN, SE_MOON, SE_PLUTO }) {
            std::array<double, 6> result {};
            std::array<char, 256> error {};
            const int32 used = swe_calc(state.JdEt, body, SEFLG_SPEED | SEFLG_SWIEPH, result.data(), error.data());
            QVERIFY2(used >= 0 && (used & SEFLG_SWIEPH) != 0,
                     qPrintable(QString("year %1, body %2: %3").arg(end.year).arg(body).arg(error.data())));
        }
        swe_close();
    }
    QVERIFY(IsCalendarDate(1500, 2, 29));
}

QTEST_GUILESS_MAIN(TestChartComputation)
#include "TestChartComputation.moc"
