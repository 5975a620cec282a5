#include "charts/RelationshipCharts.h"
#include "core/AppState.h"
#include "ephemeris/ChartComputation.h"
#include "ephemeris/HouseSystems.h"

#include <QTest>

#include <array>
#include <cmath>
#include <limits>

// Reference values come from the swetest program of the same library version
// (its -g, output gives seven decimals). Each birth is given in Universal Time
// at a place whose coordinates single precision holds exactly, so the natal
// house calls receive them unchanged. Cusps are compared with the half
// arc-second every chart adds to its cusps. Angles agree within 0.1'.

namespace {

constexpr double Tolerance = 0.1 / 60;
constexpr double HalfArcSecond = 0.5 / 3600;

struct Birth {
    int year;
    int month;
    int day;
    float utHours;
    double latitude;
    double longitude;
};

struct Houses {
    std::array<double, HouseCount> cusps;
    double ascendant;
    double midheaven;
    bool inOrder;
};

struct DavisonReference {
    std::array<double, 2> place; // latitude, longitude
    Houses houses;
    bool fellBack;
};

struct Reference {
    Birth personA;
    Birth personB;
    QString houseSystem;
    std::array<double, BodiesPerChart> compositeLongitudes;
    std::array<double, BodiesPerChart> compositeSpeeds;
    QList<int> nearOpposition;
    // Indexed by CompositeHouseMethod.
    std::array<Houses, 3> compositeHouses;
    double davisonJulianDay;
    std::array<double, BodiesPerChart> davisonLongitudes;
    // Indexed by DavisonPlaceMethod.
    std::array<DavisonReference, 3> davison;
};

// Tokyo and Los Angeles, midpoint cusps out of order.
// PersonA: 1985-03-14 at 3.5 h UT, 139.6875 E 35.6875 N:
//   swetest -bj2446138.6458333335 -ut -p0123456789mA -fPls -g, -head
//   swetest -bj2446138.6458333335 -ut -p -house139.6875,35.6875,P -fPl -g, -head
// PersonB: 1983-10-02 at 21.25 h UT, -118.25 E 34.0625 N:
//   swetest -bj2445610.3854166665 -ut -p0123456789mA -fPls -g, -head
//   swetest -bj2445610.3854166665 -ut -p -house-118.25,34.0625,P -fPl -g, -head
// Composite bodies and speeds, midpoint and anchored houses: the definitions applied to these values.
// Derived houses: MC 4.2345621 and 213.7598732 give the composite MC 288.9972176;
//   swetest -bj2445874.515625 -ut -po -fPl -g, -head gives the true obliquity 23.4422512,
//   so ARMC = atan2(sin MC cos eps, cos MC) = 290.5683757; the sidereal time at Greenwich,
//   swetest -bj2445874.515625 -ut -p -house0,34.875,P -fPl -g, -head (ARMC 276.9836995),
//   puts that ARMC at longitude 13.5846762:
//   swetest -bj2445874.515625 -ut -p -house13.5846762,34.875,P -fPl -g, -head (MC 288.9972176)
// Davison bodies: swetest -bj2445874.515625 -ut -p0123456789mA -fPls -g, -head
// Davison houses, mean place: swetest -bj2445874.515625 -ut -p -house10.71875,34.875,P -fPl -g, -head
// Davison houses, short-arc place: swetest -bj2445874.515625 -ut -p -house-169.28125,34.875,P -fPl -g, -head
// Davison houses, great-circle place: swetest -bj2445874.515625 -ut -p -house-168.58115877998978,47.9366516321301,P -fPl -g, -head
const Reference TokyoLosAngeles {
    { 1985, 3, 14, 3.5f, 35.6875, 139.6875 },
    { 1983, 10, 2, 21.25f, 34.0625, -118.25 },
    QStringLiteral("P"),
    { 271.3000978, 204.1047617, 91.3719727, 85.2938745, 90.5056010, 277.3183025, 225.9870079, 252.0246132, 270.0548756, 211.5127405, 65.3139198, 351.6403378 },
    { 0.9906157, 14.0351855, 1.2374430, 0.2664593, 0.6741196, 0.1809826, 0.0510590, 0.0238719, 0.0127688, 0.0096069, -0.0529444, 0.1114439 },
    {  },
    { { { { 31.1300340, 62.8171174, 86.7148790, 108.9972176, 134.1044896, 167.1805723, 211.1300340, 242.8171174, 266.7148790, 288.9972176, 314.1044896, 347.1805723 }, 31.1300340, 288.9972176, true },
        { { 196.5530395, 46.4935476, 78.1246948, 108.9972177, 139.4739919, 168.9213180, 16.5530395, 226.4935476, 258.1246948, 288.9972176, 319.4739919, 348.9213180 }, 196.5530395, 288.9972176, false },
        { { 16.5530395, 46.4935476, 78.1246948, 108.9972176, 139.4739919, 168.9213180, 196.5530395, 226.4935476, 258.1246948, 288.9972176, 319.4739919, 348.9213180 }, 16.5530395, 288.9972176, true } } },
    2445874.515625,
    { 91.7227449, 18.7639565, 91.6188193, 93.6638113, 221.7698951, 278.9240973, 220.0307399, 250.7216453, 270.0008961, 209.3892469, 65.3137656, 351.6993391 },
    { {
        { { 34.875, 10.71875 }, { { 27.0011018, 59.7450148, 84.0576261, 106.3222754, 131.0242578, 163.3338439, 207.0011018, 239.7450148, 264.0576261, 286.3222754, 311.0242578, 343.3338439 }, 27.0011018, 286.3222754, true }, false },
        { { 34.875, -169.28125 }, { { 194.7949177, 222.6508821, 253.5220280, 286.3222754, 318.9027909, 348.8568917, 14.7949177, 42.6508821, 73.5220280, 106.3222754, 138.9027909, 168.8568917 }, 194.7949177, 106.3222754, true }, false },
        { { 47.9366516321301, -168.58115877998978 }, { { 193.5352618, 219.5562865, 251.0546978, 286.9744959, 321.5078828, 350.4330915, 13.5352618, 39.5562865, 71.0546978, 106.9744959, 141.5078828, 170.4330915 }, 193.5352618, 106.9744959, true }, false },
    } },
};

// Cairo and Paris, the Suns within 1 degree of opposition.
// PersonA: 1990-03-21 at 6.0 h UT, 31.25 E 30.0625 N:
//   swetest -bj2447971.75 -ut -p0123456789mA -fPls -g, -head
//   swetest -bj2447971.75 -ut -p -house31.25,30.0625,P -fPl -g, -head
// PersonB: 1990-09-23 at 7.5 h UT, 2.34375 E 48.859375 N:
//   swetest -bj2448157.8125 -ut -p0123456789mA -fPls -g, -head
//   swetest -bj2448157.8125 -ut -p -house2.34375,48.859375,P -fPl -g, -head
// Composite bodies and speeds, midpoint and anchored houses: the definitions applied to these values.
// Derived houses: MC 297.6705995 and 114.8038501 give the composite MC 26.2372248;
//   swetest -bj2448064.78125 -ut -po -fPl -g, -head gives the true obliquity 23.4419536,
//   so ARMC = atan2(sin MC cos eps, cos MC) = 24.3319443; the sidereal time at Greenwich,
//   swetest -bj2448064.78125 -ut -p -house0,39.4609375,P -fPl -g, -head (ARMC 11.4455374),
//   puts that ARMC at longitude 12.8864069:
//   swetest -bj2448064.78125 -ut -p -house12.8864069,39.4609375,P -fPl -g, -head (MC 26.2372247)
// Davison bodies: swetest -bj2448064.78125 -ut -p0123456789mA -fPls -g, -head
// Davison houses, mean place: swetest -bj2448064.78125 -ut -p -house16.796875,39.4609375,P -fPl -g, -head
// Davison houses, short-arc place: swetest -bj2448064.78125 -ut -p -house16.796875,39.4609375,P -fPl -g, -head
// Davison houses, great-circle place: swetest -bj2448064.78125 -ut -p -house18.808228000572598,40.35029425542557,P -fPl -g, -head
const Reference CairoParis {
    { 1990, 3, 21, 6.0f, 30.0625, 31.25 },
    { 1990, 9, 23, 7.5f, 48.859375, 2.34375 },
    QStringLiteral("P"),
    { 90.1913491, 258.9794999, 82.3556756, 242.0177872, 8.3729755, 109.3993468, 291.2275030, 277.4904669, 283.0911596, 226.7289044, 309.3388381, 235.7019442 },
    { 0.9861483, 12.3031627, 1.4408753, 1.0799860, 0.5374204, 0.1246769, 0.0343531, 0.0137685, 0.0070768, 0.0070799, -0.0529516, 0.1118872 },
    { 0 },
    { { { { 127.7496687, 148.8394436, 174.4809697, 206.2372247, 242.4300508, 277.4642819, 307.7496687, 328.8394436, 354.4809697, 26.2372247, 62.4300508, 97.4642819 }, 127.7496687, 26.2372247, true },
        { { 120.3325264, 148.1414444, 176.1634540, 206.2372248, 57.0279281, 268.4992214, 300.3325264, 328.1414444, 356.1634540, 26.2372248, 237.0279281, 88.4992214 }, 120.3325264, 26.2372248, false },
        { { 120.3325264, 148.1414444, 176.1634539, 206.2372248, 237.0279281, 268.4992214, 300.3325264, 328.1414444, 356.1634540, 26.2372248, 57.0279281, 88.4992214 }, 120.3325264, 26.2372248, true } } },
    2448064.78125,
    { 90.6047643, 83.5127315, 78.3357812, 56.7725934, 15.8887467, 107.3707085, 293.6126483, 277.8967663, 283.5433949, 225.2740425, 309.3388804, 235.7107143 },
    { {
        { { 39.4609375, 16.796875 }, { { 130.8450656, 152.2153952, 178.2880540, 210.3477549, 246.3726145, 280.9170342, 310.8450656, 332.2153952, 358.2880540, 30.3477549, 66.3726145, 100.9170342 }, 130.8450656, 30.3477549, true }, false },
        { { 39.4609375, 16.796875 }, { { 130.8450656, 152.2153952, 178.2880540, 210.3477549, 246.3726145, 280.9170342, 310.8450656, 332.2153952, 358.2880540, 30.3477549, 66.3726145, 100.9170342 }, 130.8450656, 30.3477549, true }, false },
        { { 40.35029425542557, 18.808228000572598 }, { { 132.8118922, 154.1123618, 180.2463447, 212.4458655, 248.5843633, 283.0724890, 312.8118922, 334.1123618, 0.2463447, 32.4458655, 68.5843633, 103.0724890 }, 132.8118922, 32.4458655, true }, false },
    } },
};

// Anchorage and Oslo, great-circle midpoint beyond the polar circle.
// PersonA: 1978-11-30 at 20.0 h UT, -149.875 E 61.21875 N:
//   swetest -bj2443843.3333333335 -ut -p0123456789mA -fPls -g, -head
//   swetest -bj2443843.3333333335 -ut -p -house-149.875,61.21875,P -fPl -g, -head
// PersonB: 1981-05-17 at 6.25 h UT, 10.75 E 59.90625 N:
//   swetest -bj2444741.7604166665 -ut -p0123456789mA -fPls -g, -head
//   swetest -bj2444741.7604166665 -ut -p -house10.75,59.90625,P -fPl -g, -head
// Composite bodies and speeds, midpoint and anchored houses: the definitions applied to these values.
// Derived houses: MC 221.8957552 and 337.6808845 give the composite MC 279.7883198;
//   swetest -bj2444292.546875 -ut -po -fPl -g, -head gives the true obliquity 23.439748,
//   so ARMC = atan2(sin MC cos eps, cos MC) = 280.6493803; the sidereal time at Greenwich,
//   swetest -bj2444292.546875 -ut -p -house0,60.5625,P -fPl -g, -head (ARMC 168.972307),
//   puts that ARMC at longitude 111.6770733:
//   swetest -bj2444292.546875 -ut -p -house111.6770733,60.5625,P -fPl -g, -head (MC 279.7883199)
// Davison bodies: swetest -bj2444292.546875 -ut -p0123456789mA -fPls -g, -head
// Davison houses, mean place: swetest -bj2444292.546875 -ut -p -house-69.5625,60.5625,P -fPl -g, -head
// Davison houses, short-arc place: swetest -bj2444292.546875 -ut -p -house-69.5625,60.5625,P -fPl -g, -head
// Davison houses, great-circle place: swetest -bj2444292.546875 -ut -p -house-62.78198180142408,84.5373171265146,P -fPl -g, -head (Placidus failed, Porphyry calculated instead)
const Reference AnchorageOslo {
    { 1978, 11, 30, 20.0f, 61.21875, -149.875 },
    { 1981, 5, 17, 6.25f, 59.90625, 10.75 },
    QStringLiteral("P"),
    { 332.2590559, 236.0455932, 347.7238678, 142.0631295, 333.6719470, 154.8146122, 173.3516000, 233.1092737, 260.9409601, 200.2585052, 149.0866992, 175.4791977 },
    { 0.9884524, 13.2431244, 0.3473218, 0.6598363, 0.7387515, -0.0240423, 0.0061459, 0.0089590, 0.0072129, 0.0032118, -0.0529431, 0.1117545 },
    {  },
    { { { { 43.1983010, 73.3329973, 87.5758095, 99.7883199, 114.2111927, 139.2651104, 223.1983010, 253.3329973, 267.5758095, 279.7883199, 294.2111927, 319.2651104 }, 43.1983010, 279.7883199, true },
        { { 185.4243619, 39.1628424, 75.3031183, 99.7883198, 125.8266756, 340.1016418, 5.4243619, 219.1628424, 255.3031183, 279.7883198, 305.8266756, 160.1016419 }, 185.4243619, 279.7883198, false },
        { { 5.4243619, 39.1628424, 75.3031183, 99.7883198, 125.8266756, 160.1016419, 185.4243620, 219.1628424, 255.3031183, 279.7883198, 305.8266756, 340.1016419 }, 5.4243619, 279.7883198, true } } },
    2444292.546875,
    { 333.5737091, 64.0376189, 350.7585305, 15.3862455, 156.6476389, 155.5130101, 175.1769419, 235.5520762, 262.4140358, 201.5296104, 149.0871073, 175.3100688 },
    { {
        { { 60.5625, -69.5625 }, { { 185.7984561, 208.1992432, 238.4296226, 278.6455463, 316.9561636, 345.1912053, 5.7984561, 28.1992432, 58.4296226, 98.6455463, 136.9561636, 165.1912053 }, 185.7984561, 98.6455463, true }, false },
        { { 60.5625, -69.5625 }, { { 185.7984561, 208.1992432, 238.4296226, 278.6455463, 316.9561636, 345.1912053, 5.7984561, 28.1992432, 58.4296226, 98.6455463, 136.9561636, 165.1912053 }, 185.7984561, 98.6455463, true }, false },
        { { 84.5373171265146, -62.78198180142408 }, { { 183.1661590, 217.0828760, 250.9995931, 284.9163101, 310.9995931, 337.0828760, 3.1661590, 37.0828760, 70.9995931, 104.9163101, 130.9995931, 157.0828760 }, 183.1661590, 104.9163101, true }, true },
    } },
};

// Sydney and Buenos Aires, Koch houses, the south.
// PersonA: 1992-06-05 at 9.75 h UT, 151.21875 E -33.875 N:
//   swetest -bj2448778.90625 -ut -p0123456789mA -fPls -g, -head
//   swetest -bj2448778.90625 -ut -p -house151.21875,-33.875,K -fPl -g, -head
// PersonB: 1995-12-20 at 14.5 h UT, -58.375 E -34.59375 N:
//   swetest -bj2450072.1041666665 -ut -p0123456789mA -fPls -g, -head
//   swetest -bj2450072.1041666665 -ut -p -house-58.375,-34.59375,K -fPl -g, -head
// Composite bodies and speeds, midpoint and anchored houses: the definitions applied to these values.
// Derived houses: MC 192.5471283 and 249.5024096 give the composite MC 221.0247690;
//   swetest -bj2449425.505208333 -ut -po -fPl -g, -head gives the true obliquity 23.4388395,
//   so ARMC = atan2(sin MC cos eps, cos MC) = 218.5987685; the sidereal time at Greenwich,
//   swetest -bj2449425.505208333 -ut -p -house0,-34.234375,K -fPl -g, -head (ARMC 173.2650012),
//   puts that ARMC at longitude 45.3337673:
//   swetest -bj2449425.505208333 -ut -p -house45.3337673,-34.234375,K -fPl -g, -head (MC 221.024769)
// Davison bodies: swetest -bj2449425.505208333 -ut -p0123456789mA -fPls -g, -head
// Davison houses, mean place: swetest -bj2449425.505208333 -ut -p -house46.421875,-34.234375,K -fPl -g, -head
// Davison houses, short-arc place: swetest -bj2449425.505208333 -ut -p -house-133.578125,-34.234375,K -fPl -g, -head
// Davison houses, great-circle place: swetest -bj2449425.505208333 -ut -p -house-134.5038316892285,-69.42567961709642,K -fPl -g, -head (Placidus failed, Porphyry calculated instead)
const Reference SydneyBuenosAires {
    { 1992, 6, 5, 9.75f, -33.875, 151.21875 },
    { 1995, 12, 20, 14.5f, -34.59375, -58.375 },
    QStringLiteral("K"),
    { 351.6007616, 189.6018840, 1.9642299, 5.6420278, 334.2249073, 211.6812067, 333.5819222, 292.9891306, 291.3486668, 236.2342613, 237.2830130, 27.1527917 },
    { 0.9880144, 14.7402347, 1.8448368, 1.2323700, 0.7598334, 0.1639305, 0.0185672, 0.0104228, 0.0067950, 0.0058617, -0.0529291, 0.1117067 },
    {  },
    { { { { 317.1687855, 344.9868802, 13.1718168, 41.0247690, 79.2612238, 109.4444718, 137.1687855, 164.9868802, 193.1718168, 221.0247690, 259.2612238, 289.4444718 }, 317.1687855, 221.0247690, true },
        { { 318.0703093, 345.7235238, 13.3401182, 41.0247689, 78.9600530, 109.9121110, 138.0703093, 165.7235238, 193.3401182, 221.0247690, 258.9600530, 289.9121110 }, 318.0703093, 221.0247690, true },
        { { 318.0703093, 345.7235238, 13.3401182, 41.0247690, 78.9600530, 109.9121110, 138.0703092, 165.7235238, 193.3401182, 221.0247690, 258.9600530, 289.9121110 }, 318.0703093, 221.0247690, true } } },
    2449425.505208333,
    { 353.1838470, 12.0595009, 326.1350905, 6.7210615, 335.1486499, 224.3737548, 335.2848287, 295.4044443, 292.8618517, 238.0272611, 237.2839348, 27.3384509 },
    { {
        { { -34.234375, 46.421875 }, { { 318.0634008, 345.9695012, 14.2256999, 42.1280980, 80.1635857, 110.2902084, 138.0634008, 165.9695012, 194.2256999, 222.1280980, 260.1635857, 290.2902084 }, 318.0634008, 222.1280980, true }, false },
        { { -34.234375, -133.578125 }, { { 112.2752280, 144.4621561, 183.7821211, 222.1280980, 243.8518531, 266.5010122, 292.2752280, 324.4621561, 3.7821211, 42.1280980, 63.8518531, 86.5010122 }, 112.2752280, 42.1280980, true }, false },
        { { -69.42567961709642, -134.5038316892285 }, { { 58.1043846, 112.4661463, 166.8279079, 221.1896695, 226.8279079, 232.4661463, 238.1043846, 292.4661463, 346.8279079, 41.1896695, 46.8279079, 52.4661463 }, 58.1043846, 41.1896695, true }, true },
    } },
};

// The derived houses of the first pair at latitude 70, where Placidus fails:
//   swetest -bj2445874.515625 -ut -p -house13.5846762,70.0,P -fPl -g, -head (Placidus failed, Porphyry calculated instead: True)
const Houses DerivedAt70 { { 303.6698217, 358.7789537, 53.8880856, 108.9972176, 113.8880856, 118.7789537, 123.6698217, 178.7789537, 233.8880856, 288.9972176, 293.8880856, 298.7789537 }, 303.6698217, 288.9972176, true };

const std::array<const Reference*, 4> Pairs { &TokyoLosAngeles, &CairoParis, &AnchorageOslo, &SydneyBuenosAires };
const std::array<const char*, 4> PairNames { "Tokyo-Los Angeles", "Cairo-Paris", "Anchorage-Oslo",
                                             "Sydney-Buenos Aires" };

// The arc from `expected` to `actual`, -180..180.
double Difference(double actual, double expected)
{
    return std::remainder(actual - expected, 360.0);
}

// Both natal charts of a reference pair, as the calculation of the pair gives them.
PairCharts ChartsOf(const Reference& reference)
{
    AppState record;
    const auto enter = [](const Birth& birth, auto& year, auto& month, auto& day, float& time, double& latitude,
                          double& longitude) {
        year = birth.year;
        month = birth.month;
        day = birth.day;
        time = birth.utHours;
        latitude = birth.latitude;
        longitude = birth.longitude;
    };
    enter(reference.personA, record.YearA, record.MonthA, record.DayA, record.TimeA, record.Latitude,
          record.Longitude);
    enter(reference.personB, record.YearB, record.MonthB, record.DayB, record.TimeB, record.LatitudeB,
          record.LongitudeB);
    record.HouseSystem = reference.houseSystem;
    const std::optional<ComputedCharts> computed = ComputeCharts(record);
    Q_ASSERT(computed);
    PairCharts pair;
    pair.personA = computed->personA;
    pair.personB = computed->personB;
    pair.personA.place.latitude = reference.personA.latitude;
    pair.personA.place.longitude = reference.personA.longitude;
    pair.personB.place.latitude = reference.personB.latitude;
    pair.personB.place.longitude = reference.personB.longitude;
    return pair;
}

void CompareHouses(const Chart& chart, const Houses& expected)
{
    for (int house = 0; house < HouseCount; ++house) {
        const double off = Difference(chart.cusps[house], expected.cusps[house] + HalfArcSecond);
        if (std::abs(off) > Tolerance)
            QFAIL(qPrintable(QStringLiteral("cusp %1: %2, expected %3")
                                 .arg(house + 1)
                                 .arg(chart.cusps[house], 0, 'f', 7)
                                 .arg(expected.cusps[house], 0, 'f', 7)));
    }
    QVERIFY(std::abs(Difference(chart.ascendant, expected.ascendant)) <= Tolerance);
    QVERIFY(std::abs(Difference(chart.midheaven, expected.midheaven)) <= Tolerance);
}

ChartPlace PlaceAt(double latitude, double longitude)
{
    ChartPlace place;
    place.latitude = latitude;
    place.longitude = longitude;
    return place;
}

} // namespace

class TestRelationshipCharts : public QObject {
    Q_OBJECT

private slots:
    void nearMidpoint_data();
    void nearMidpoint();
    void compositeBodies_data();
    void compositeBodies();
    void compositeHouses_data();
    void compositeHouses();
    void derivedHousesAtAGivenLatitude();
    void davisonPlaceOfDistantPlaces_data();
    void davisonPlaceOfDistantPlaces();
    void davisonChart_data();
    void davisonChart();
    void choicesByName();
};

void TestRelationshipCharts::nearMidpoint_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("midpoint");
    QTest::addColumn<bool>("nearOpposition");
    QTest::newRow("short arc") << 10.0 << 40.0 << 25.0 << false;
    QTest::newRow("across 0 Aries") << 350.0 << 20.0 << 5.0 << false;
    QTest::newRow("long arc the other way") << 100.0 << 300.0 << 20.0 << false;
    QTest::newRow("exactly opposed") << 350.0 << 170.0 << 260.0 << true;
    QTest::newRow("exactly opposed at 0 and 180") << 0.0 << 180.0 << 90.0 << true;
    QTest::newRow("one degree short of opposition") << 10.0 << 189.0 << 99.5 << true;
    QTest::newRow("just over a degree short") << 10.0 << 188.99 << 99.495 << false;
    QTest::newRow("one degree past opposition") << 10.0 << 191.0 << 280.5 << true;
    QTest::newRow("outside 0..360") << -10.0 << 380.0 << 5.0 << false;
    QTest::newRow("same longitude") << 123.5 << 123.5 << 123.5 << false;
}

// The midpoint and the mark do not depend on which person comes first.
void TestRelationshipCharts::nearMidpoint()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, midpoint);
    QFETCH(bool, nearOpposition);
    QCOMPARE(NearMidpoint(first, second), midpoint);
    QCOMPARE(NearMidpoint(second, first), midpoint);
    QCOMPARE(NearOpposition(first, second), nearOpposition);
    QCOMPARE(NearOpposition(second, first), nearOpposition);
}

void TestRelationshipCharts::compositeBodies_data()
{
    QTest::addColumn<int>("pair");
    for (int pair = 0; pair < int(Pairs.size()); ++pair)
        QTest::newRow(PairNames[pair]) << pair;
}

void TestRelationshipCharts::compositeBodies()
{
    QFETCH(int, pair);
    const Reference& reference = *Pairs[pair];
    const PairCharts charts = ChartsOf(reference);
    const std::optional<CompositeChart> composite = CompositeOf(charts);
    QVERIFY(composite);
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& found = composite->chart.bodies[body];
        QVERIFY2(std::abs(Difference(found.longitude, reference.compositeLongitudes[body])) <= Tolerance,
                 qPrintable(QString::number(body)));
        QVERIFY(std::abs(found.speed - reference.compositeSpeeds[body]) <= 1e-6);
        QCOMPARE(composite->nearOpposition[body], reference.nearOpposition.contains(body));
    }
    QCOMPARE(composite->AnyNearOpposition(), !reference.nearOpposition.isEmpty());
    // The composite's moment is the Davison moment.
    QVERIFY(std::abs(composite->chart.julianDayUt - reference.davisonJulianDay) < 1e-9);
}

void TestRelationshipCharts::compositeHouses_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<CompositeHouseMethod>("method");
    const std::array<const char*, 3> methods { "derived", "midpoint", "anchored" };
    for (int pair = 0; pair < int(Pairs.size()); ++pair)
        for (int method = 0; method < 3; ++method)
            QTest::addRow("%s, %s", PairNames[pair], methods[method]) << pair << CompositeHouseMethod(method);
}

void TestRelationshipCharts::compositeHouses()
{
    QFETCH(int, pair);
    QFETCH(CompositeHouseMethod, method);
    const Reference& reference = *Pairs[pair];
    const Houses& expected = reference.compositeHouses[int(method)];
    const std::optional<CompositeChart> composite = CompositeOf(ChartsOf(reference), { method, std::nullopt });
    QVERIFY(composite);
    CompareHouses(composite->chart, expected);
    QCOMPARE(composite->cuspsInOrder, expected.inOrder);
    QCOMPARE(composite->chart.houseSystemUsed, reference.houseSystem);
    QVERIFY(!composite->chart.HousesFellBack());
    // The mean birth latitude, unless one is given.
    QCOMPARE(composite->houseLatitude, (reference.personA.latitude + reference.personB.latitude) / 2);
}

// Where the couple lives: beyond the polar circle Placidus gives way to
// Porphyry, and the chart says so; a latitude that is none is refused.
void TestRelationshipCharts::derivedHousesAtAGivenLatitude()
{
    const PairCharts charts = ChartsOf(TokyoLosAngeles);
    const std::optional<CompositeChart> composite = CompositeOf(charts, { CompositeHouseMethod::Derived, 70.0 });
    QVERIFY(composite);
    QCOMPARE(composite->houseLatitude, 70.0);
    CompareHouses(composite->chart, DerivedAt70);
    QCOMPARE(composite->chart.houseSystemUsed, QStringLiteral("O"));
    QCOMPARE(HousesFellBackText(composite->chart), QStringLiteral("لا تُحسب بيوت بلاسيدوس داخل الدائرة القطبية، فحُسبت بيوت بورفيري."));

    for (const double latitude : { 90.5, -91.0, std::numeric_limits<double>::quiet_NaN() })
        QVERIFY(!CompositeOf(charts, { CompositeHouseMethod::Derived, latitude }));
}

void TestRelationshipCharts::davisonPlaceOfDistantPlaces_data()
{
    QTest::addColumn<double>("latitudeA");
    QTest::addColumn<double>("longitudeA");
    QTest::addColumn<double>("latitudeB");
    QTest::addColumn<double>("longitudeB");
    QTest::addColumn<DavisonPlaceMethod>("method");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("antipodes");
    // Either side of the 180th meridian: the mean lies near Greenwich, the
    // short arc across the date line.
    QTest::newRow("date line, mean") << 10.0 << 170.0 << 20.0 << -170.0 << DavisonPlaceMethod::Mean << 15.0 << 0.0
                                     << false;
    QTest::newRow("date line, short arc")
        << 10.0 << 170.0 << 20.0 << -170.0 << DavisonPlaceMethod::ShortArc << 15.0 << 180.0 << false;
    QTest::newRow("date line, great circle")
        << 0.0 << 170.0 << 0.0 << -170.0 << DavisonPlaceMethod::GreatCircle << 0.0 << 180.0 << false;
    // Meridians exactly opposed: halfway between them as read in 0..360 (270 and 90).
    QTest::newRow("meridians 180 apart, short arc")
        << 0.0 << -90.0 << 0.0 << 90.0 << DavisonPlaceMethod::ShortArc << 0.0 << 180.0 << false;
    // Over the pole: the great circle runs along the meridians.
    QTest::newRow("over the pole") << 60.0 << 0.0 << 60.0 << 180.0 << DavisonPlaceMethod::GreatCircle << 90.0
                                   << 90.0 << false;
    QTest::newRow("antipodes") << 30.0 << 20.0 << -30.0 << -160.0 << DavisonPlaceMethod::GreatCircle << 0.0
                               << 110.0 << true;
    QTest::newRow("one place") << 35.0 << -5.5 << 35.0 << -5.5 << DavisonPlaceMethod::GreatCircle << 35.0 << -5.5
                               << false;
}

// Places chosen to show each method's way round the globe; the order of the
// two persons does not matter.
void TestRelationshipCharts::davisonPlaceOfDistantPlaces()
{
    QFETCH(double, latitudeA);
    QFETCH(double, longitudeA);
    QFETCH(double, latitudeB);
    QFETCH(double, longitudeB);
    QFETCH(DavisonPlaceMethod, method);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(bool, antipodes);
    const ChartPlace a = PlaceAt(latitudeA, longitudeA);
    const ChartPlace b = PlaceAt(latitudeB, longitudeB);
    for (const DavisonPlace& place : { DavisonPlaceOf(a, b, method), DavisonPlaceOf(b, a, method) }) {
        QVERIFY2(std::abs(place.latitude - latitude) < 1e-9, qPrintable(QString::number(place.latitude)));
        if (std::abs(latitude) < 90)
            QVERIFY2(std::abs(Difference(place.longitude, longitude)) < 1e-9,
                     qPrintable(QString::number(place.longitude)));
        QVERIFY(place.longitude >= -180 && place.longitude <= 180);
        QCOMPARE(place.antipodes, antipodes);
    }
}

void TestRelationshipCharts::davisonChart_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<DavisonPlaceMethod>("method");
    const std::array<const char*, 3> methods { "mean", "short arc", "great circle" };
    for (int pair = 0; pair < int(Pairs.size()); ++pair)
        for (int method = 0; method < 3; ++method)
            QTest::addRow("%s, %s", PairNames[pair], methods[method]) << pair << DavisonPlaceMethod(method);
}

void TestRelationshipCharts::davisonChart()
{
    QFETCH(int, pair);
    QFETCH(DavisonPlaceMethod, method);
    const Reference& reference = *Pairs[pair];
    const DavisonReference& expected = reference.davison[int(method)];
    const DavisonChart davison = DavisonOf(ChartsOf(reference), method);
    const Chart& chart = davison.chart;

    QVERIFY(std::abs(chart.julianDayUt - reference.davisonJulianDay) < 1e-9);
    QVERIFY(std::abs(chart.place.latitude - expected.place[0]) < 1e-9);
    QVERIFY(std::abs(chart.place.longitude - expected.place[1]) < 1e-9);
    for (int body = 0; body < BodiesPerChart; ++body)
        QVERIFY2(std::abs(Difference(chart.bodies[body].longitude, reference.davisonLongitudes[body])) <= Tolerance,
                 qPrintable(QString::number(body)));
    CompareHouses(chart, expected.houses);

    QCOMPARE(chart.houseSystem, reference.houseSystem);
    QCOMPARE(chart.HousesFellBack(), expected.fellBack);
    if (expected.fellBack) {
        QCOMPARE(chart.houseSystemUsed, QStringLiteral("O"));
        QVERIFY(HousesFellBackText(chart).contains(QStringLiteral("داخل الدائرة القطبية")));
    } else {
        QVERIFY(HousesFellBackText(chart).isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestRelationshipCharts)
#include "TestRelationshipCharts.moc"

void TestRelationshipCharts::choicesByName()
{
    // Every name the settings and the command line write is read back to the
    // same choice; anything else is no choice.
    for (const ChartKind kind : { ChartKind::Synastry, ChartKind::Composite, ChartKind::Davison })
        QCOMPARE(ChartKindNamed(ChartKindName(kind)), kind);
    for (const auto method :
         { CompositeHouseMethod::Derived, CompositeHouseMethod::Midpoint, CompositeHouseMethod::Anchored })
        QCOMPARE(CompositeHouseMethodNamed(CompositeHouseMethodName(method)), method);
    for (const auto method : { DavisonPlaceMethod::Mean, DavisonPlaceMethod::ShortArc, DavisonPlaceMethod::GreatCircle })
        QCOMPARE(DavisonPlaceMethodNamed(DavisonPlaceMethodName(method)), method);
    QCOMPARE(ChartKindName(ChartKind::Davison), QStringLiteral("davison"));
    QCOMPARE(DavisonPlaceMethodName(DavisonPlaceMethod::ShortArc), QStringLiteral("short-arc"));
    QVERIFY(!ChartKindNamed(QStringLiteral("Composite")));
    QVERIFY(!CompositeHouseMethodNamed(QString()));
    QVERIFY(!DavisonPlaceMethodNamed(QStringLiteral("great circle")));
}
