// The lots (السهام) and lunar mansions (منازل القمر) of a chart.
//
// The lots follow Abu Ma'shar, al-Mudkhal al-kabir ila 'ilm ahkam al-nujum
// (the book on the lots), as al-Biruni reproduces his list in Kitab al-Tafhim
// li-awa'il sina'at al-tanjim: lot = Asc + (to - from) by day, and for a lot
// that reverses Asc + (from - to) by night; day is the Sun above the horizon.
// The fathers' lot runs Sun -> Jupiter when Saturn is under the Sun's beams
// (within 15°). The mansions are equal divisions of 360/28 of the tropical
// zodiac from 0° Aries.
//
// The positions below are the ephemeris library's own, read with its swetest
// program (Placidus houses; the bodies Sun, Moon, Mercury, Venus, Jupiter,
// Saturn, then the ascendant and midheaven); the expected lots were worked out
// from these positions by hand with the formulas above.
#include "charts/Lots.h"
#include "charts/Mansions.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Sun, Moon, Mercury, Venus, Jupiter, Saturn, ascendant, midheaven.
using Positions = QList<double>;
// Indexed by Lot.
using Longitudes = QList<double>;

// A tenth of an arc-minute.
constexpr double LotTolerance = 0.1 / 60;

Chart ChartAt(const Positions& positions)
{
    Chart chart;
    const int bodies[] = { 0, 1, 2, 3, 5, 6 };
    for (int k = 0; k < 6; ++k)
        chart.bodies[bodies[k]].longitude = positions[k];
    chart.ascendant = positions[6];
    chart.midheaven = positions[7];
    return chart;
}

// The arc between two longitudes, 0..180.
double Apart(double a, double b)
{
    const double arc = std::fmod(std::abs(a - b), 360.0);
    return arc > 180.0 ? 360.0 - arc : arc;
}

} // namespace

class TestLotsMansions : public QObject {
    Q_OBJECT

private slots:
    void lotsFromEphemerisPositions_data();
    void lotsFromEphemerisPositions();
    void laterAuthorsVariants();
    void mansionOf_data();
    void mansionOf();
    void lotContacts_data();
    void lotContacts();
    void contactsGoBothWays();
};

void TestLotsMansions::lotsFromEphemerisPositions_data()
{
    QTest::addColumn<Positions>("positions");
    QTest::addColumn<bool>("day");
    QTest::addColumn<bool>("fathersFromJupiter");
    QTest::addColumn<int>("moonMansion");
    QTest::addColumn<Longitudes>("lots");

    // a day birth: swetest -b21.6.1985 -ut10:00 -p0123456 -house31.2357,30.0444,P -fPl -head
    QTest::newRow("dayCairo") << Positions { 89.9707540, 124.6310029, 105.5527879, 44.4674396, 316.5326119, 232.3857713, 180.6802075, 90.7161568 }
        << true << false << 9
        << Longitudes { 215.34046, 146.01996, 111.35971, 352.76188, 8.59854, 161.60199, 352.76188, 96.53337, 264.82705, 323.09522, 260.84377, 96.53337 };
    // a night birth: swetest -b3.12.1992 -ut22:30 -p0123456 -house46.7219,24.6877,P -fPl -head
    QTest::newRow("nightRiyadh") << Positions { 252.0302150, 0.3466081, 232.7775879, 294.3435814, 190.1544509, 313.7705899, 186.5585109, 96.6292065 }
        << false << false << 0
        << Longitudes { 78.24212, 294.87490, 329.92572, 167.13150, 205.98552, 58.98949, 205.98552, 62.94237, 62.94237, 124.81814, 120.55548, 62.94237 };
    // Saturn within 15° of the Sun, by day: swetest -b10.1.2020 -ut11:00 -p0123456 -house-6.8326,34.0209,P -fPl -head
    QTest::newRow("saturnUnderBeamsByDay") << Positions { 289.6490375, 105.1165855, 289.5382143, 325.9654617, 278.8434033, 292.5095387, 356.3155442, 267.8048199 }
        << true << true << 8
        << Longitudes { 171.78309, 180.84800, 5.38045, 29.77147, 322.85962, 180.73717, 29.77147, 9.98168, 342.64941, 345.50991, 135.46667, 9.98168 };
    // Saturn within 15° of the Sun, by night: swetest -b20.1.2020 -ut21:00 -p0123456 -house44.3661,33.3152,P -fPl -head
    QTest::newRow("saturnUnderBeamsByNight") << Positions { 300.2583196, 252.4610033, 306.9600324, 338.5883837, 281.2071222, 293.7428938, 204.5604918, 117.0270974 }
        << false << true << 19
        << Longitudes { 252.35781, 156.76318, 300.15512, 249.40598, 159.71500, 259.05952, 159.71500, 192.02472, 192.02472, 223.61169, 290.68787, 192.02472 };
    // the Sun 2.6° above the eastern horizon: swetest -b21.6.1985 -ut3:10 -p0123456 -house31.2357,30.0444,P -fPl -head
    QTest::newRow("sunJustRisen") << Positions { 89.6989825, 120.8915205, 105.0168625, 44.1807144, 316.5472441, 232.4003370, 92.3036531, 346.9557854 }
        << true << false << 9
        << Longitudes { 123.49619, 61.11112, 29.91858, 264.08403, 280.52328, 76.42900, 264.08403, 8.15675, 176.45056, 235.00501, 169.01446, 8.15675 };
    // the Sun 3.5° below the western horizon: swetest -b21.6.1985 -ut17:10 -p0123456 -house31.2357,30.0444,P -fPl -head
    QTest::newRow("sunJustSet") << Positions { 90.2557673, 128.5721871, 106.1116741, 44.7685962, 316.5170031, 232.3706002, 273.7512994, 200.1169567 }
        << false << false << 10
        << Longitudes { 235.43488, 312.06772, 197.11846, 86.14930, 101.35330, 251.29079, 101.35330, 357.89770, 357.89770, 131.63647, 189.94771, 357.89770 };
}

void TestLotsMansions::lotsFromEphemerisPositions()
{
    QFETCH(Positions, positions);
    QFETCH(bool, day);
    QFETCH(bool, fathersFromJupiter);
    QFETCH(int, moonMansion);
    QFETCH(Longitudes, lots);

    const Chart chart = ChartAt(positions);
    QCOMPARE(IsDayBirth(chart), day);
    const ChartLots found = LotsOf(chart);
    QCOMPARE(found.dayBirth, day);
    QCOMPARE(found.fathersFromJupiter, fathersFromJupiter);
    for (int lot = 0; lot < LotCount; ++lot) {
        if (Apart(found.longitudes[lot], lots[lot]) > LotTolerance)
            QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3").arg(LotName(lot)).arg(found.longitudes[lot], 0, 'f', 5).arg(lots[lot], 0, 'f', 5)));
        QVERIFY(found.longitudes[lot] >= 0.0 && found.longitudes[lot] < 360.0);
    }
    QCOMPARE(MansionOf(positions[1]).mansion, moonMansion);
}

// Some later authors reverse the men's marriage lot and the brothers' lot by
// night; the options change those two lots of a night birth and nothing else,
// and leave a day birth alone.
void TestLotsMansions::laterAuthorsVariants()
{
    // swetest -b3.12.1992 -ut22:30 -p0123456 -house46.7219,24.6877,P -fPl -head (a night birth)
    const Chart night = ChartAt({ 252.0302150, 0.3466081, 232.7775879, 294.3435814, 190.1544509, 313.7705899,
                                  186.5585109, 96.6292065 });
    const LotOptions variants { true, true };
    const ChartLots standard = LotsOf(night);
    const ChartLots varied = LotsOf(night, variants);
    for (int lot = 0; lot < LotCount; ++lot) {
        if (Lot(lot) == Lot::MenMarriage || Lot(lot) == Lot::Brothers)
            continue;
        QCOMPARE(varied.longitudes[lot], standard.longitudes[lot]);
    }
    // Asc + Saturn - Venus and Asc + Saturn - Jupiter, the arcs taken the other way.
    QVERIFY(Apart(varied.LongitudeOf(Lot::MenMarriage), 205.98552) < LotTolerance);
    QVERIFY(Apart(varied.LongitudeOf(Lot::Brothers), 310.17465) < LotTolerance);
    QVERIFY(varied.reversed[int(Lot::MenMarriage)] && !standard.reversed[int(Lot::MenMarriage)]);

    // swetest -b21.6.1985 -ut10:00 -p0123456 -house31.2357,30.0444,P -fPl -head (a day birth)
    const Chart day = ChartAt({ 89.9707540, 124.6310029, 105.5527879, 44.4674396, 316.5326119, 232.3857713,
                                180.6802075, 90.7161568 });
    QCOMPARE(LotsOf(day, variants).longitudes, LotsOf(day).longitudes);
}

void TestLotsMansions::mansionOf_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("fromThirty");
    QTest::addColumn<int>("mansion");
    QTest::addColumn<double>("within");

    const double width = 360.0 / 28;
    QTest::newRow("0 Aries opens the first") << 0.0 << false << 0 << 0.0;
    QTest::newRow("just short of the second") << width - 1e-9 << false << 0 << width - 1e-9;
    QTest::newRow("the second's start") << width << false << 1 << 0.0;
    // 12°51′26″ of Cancer = 102°51′26″ is just inside the ninth (8 * 12°51′25.7″ = 102°51′25.7″).
    QTest::newRow("الطرف from 102°51′26″") << 102.0 + 51.0 / 60 + 26.0 / 3600 << false << 8
                                           << 102.0 + 51.0 / 60 + 26.0 / 3600 - 8 * width;
    QTest::newRow("late Pisces") << 359.999 << false << 27 << width - 0.001;
    QTest::newRow("360 is 0 Aries") << 360.0 << false << 0 << 0.0;
    QTest::newRow("a negative longitude") << -1.0 << false << 27 << width - 1.0;
    QTest::newRow("a rounding short of 360") << -1e-14 << false << 27 << width;
    QTest::newRow("from 30°: 30° opens the first") << 30.0 << true << 0 << 0.0;
    QTest::newRow("from 30°: 29° is in the last") << 29.0 << true << 27 << width - 1.0;
    QTest::newRow("no number") << std::nan("") << false << -1 << 0.0;
}

void TestLotsMansions::mansionOf()
{
    QFETCH(double, longitude);
    QFETCH(bool, fromThirty);
    QFETCH(int, mansion);
    QFETCH(double, within);

    const MansionPosition found = MansionOf(longitude, fromThirty ? MansionStart::ThirtyDegrees : MansionStart::Aries);
    QCOMPARE(found.mansion, mansion);
    QVERIFY2(std::abs(found.within - within) < 1e-6, qPrintable(QString::number(found.within, 'g', 17)));
    QVERIFY(found.within >= 0.0 && found.within < 360.0 / 28);
}

// PersonA's lot of love at a chosen place (a night birth with the Sun at 0°,
// the Moon at 90° and the ascendant at 200°: Fortune 110°, Spirit 290°, love
// 20°) against PersonB's Venus put at a chosen distance from it.
void TestLotsMansions::lotContacts_data()
{
    QTest::addColumn<double>("venusB");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("orb");

    QTest::newRow("conjunction within 3°") << 22.9 << 0 << 2.9;
    QTest::newRow("sextile the other way round") << 320.5 << 60 << 0.5;
    QTest::newRow("conjunction of 3° is none") << 23.0 << -1 << 0.0;
    QTest::newRow("opposition within 3°") << 197.5 << 180 << 2.5;
    QTest::newRow("trine within 2°") << 261.5 << 120 << 1.5;
    QTest::newRow("trine beyond 2°") << 142.5 << -1 << 0.0;
    QTest::newRow("square within 2°") << 291.0 << 90 << 1.0;
    QTest::newRow("sextile within 2°") << 79.0 << 60 << 1.0;
    QTest::newRow("sextile of 2° is none") << 82.0 << -1 << 0.0;
}

void TestLotsMansions::lotContacts()
{
    QFETCH(double, venusB);
    QFETCH(int, angle);
    QFETCH(double, orb);

    Chart personA = ChartAt({ 0.0, 90.0, 40.0, 50.0, 60.0, 70.0, 200.0, 110.0 });
    const ChartLots lots = LotsOf(personA);
    QVERIFY(!lots.dayBirth);
    QCOMPARE(lots.LongitudeOf(Lot::Love), 20.0);

    // PersonB's other points lie where no lot of PersonA's touches them.
    Chart personB;
    for (ChartBody& body : personB.bodies)
        body.longitude = 155.0;
    personB.ascendant = personB.midheaven = 155.0;
    personB.bodies[3].longitude = venusB;

    QList<LotContact> loveContacts;
    for (const LotContact& contact : LotContactsOf(Person::A, lots, personB)) {
        if (contact.lot == Lot::Love)
            loveContacts << contact;
    }
    if (angle < 0) {
        QVERIFY(loveContacts.isEmpty());
        return;
    }
    QCOMPARE(loveContacts.size(), 1);
    QCOMPARE(loveContacts[0].owner, Person::A);
    QCOMPARE(loveContacts[0].point, 3);
    QCOMPARE(loveContacts[0].angle, angle);
    QVERIFY(std::abs(loveContacts[0].orb - orb) < 1e-9);
}

// Each person's lots are read against the other's planets and angles: PersonB's
// ascendant on PersonA's lot of love, PersonA's midheaven in trine to PersonB's.
void TestLotsMansions::contactsGoBothWays()
{
    Chart personA = ChartAt({ 0.0, 90.0, 40.0, 50.0, 60.0, 70.0, 200.0, 200.5 }); // love at 20°
    Chart personB = ChartAt({ 10.0, 40.0, 300.0, 300.0, 300.0, 300.0, 21.0, 300.0 }); // love at 321°
    const QList<LotContact> contacts = PairLotContacts(personA, personB);
    const auto has = [&](Person owner, Lot lot, int point, int angle) {
        return std::any_of(contacts.cbegin(), contacts.cend(), [&](const LotContact& contact) {
            return contact.owner == owner && contact.lot == lot && contact.point == point && contact.angle == angle;
        });
    };
    QVERIFY(has(Person::A, Lot::Love, AscendantPoint, 0));
    QVERIFY(has(Person::B, Lot::Love, MidheavenPoint, 120));
    QVERIFY(!contacts.isEmpty() && contacts.first().owner == Person::A && contacts.last().owner == Person::B);
}

QTEST_GUILESS_MAIN(TestLotsMansions)
#include "TestLotsMansions.moc"
