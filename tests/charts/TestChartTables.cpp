// The tables of a calculated pair: signs, degrees and minutes, houses in both
// charts, aspect orbs and their motion, and the same figures in the JSON.
#include "charts/ChartTables.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "exports/PairJson.h"
#include "synastry/TextCatalogue.h"

#include "support/SamplePairs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

namespace {

// Builds HouseCount cusps from first, spaced step apart, with no wrapping. With first 100 and step
// 30, cusp 10 is 370, so HouseOf must read cusps modulo 360.
std::array<double, HouseCount> CuspsFrom(double first, double step)
{
    std::array<double, HouseCount> cusps {};
    for (int house = 0; house < HouseCount; ++house)
        cusps[house] = first + step * house;
    return cusps;
}

// Two births ten minutes apart on the March equinox of 2000, at Greenwich
// time: the Sun at 359°59′ for PersonA and just past 0° Aries for PersonB
// (swetest -b20.3.2000 -ut7:30 -p0 gives 359.99…°, -ut7:40 gives 0.0016°).
WorkingPair EquinoxBirths()
{
    // Starts from InitialEntry so the place and other settings are filled in. Only the two persons
    // and the zone are replaced.
    WorkingPair pair = InitialEntry();
    pair.persons[0] = TypedPerson(QStringLiteral("نور"), QStringLiteral("20"), QStringLiteral("3"), QStringLiteral("2000"), QStringLiteral("7"), QStringLiteral("30"));
    pair.persons[1] = TypedPerson(QStringLiteral("هادي"), QStringLiteral("20"), QStringLiteral("3"), QStringLiteral("2000"), QStringLiteral("7"), QStringLiteral("40"));
    pair.place.zone = 0;
    pair.place.summerTime = 0;
    return pair;
}

// The house of a longitude read from the JSON's cusps the long way: the last
// cusp passed when walking forward from cusp 1.
int HouseWalking(double longitude, const QJsonArray& cusps)
{
    // forward gives the arc from 'from' to 'to' going forward, in [0, 360). The inner fmod can be
    // negative, so 360 is added and fmod is taken again. From 350 to 10: fmod(-340) is -340, plus
    // 360 gives 20.
    const auto forward = [](double from, double to) { return std::fmod(std::fmod(to - from, 360.0) + 360.0, 360.0); };
    const double start = cusps[0].toDouble();
    const double reach = forward(start, longitude);
    // The answer starts at house 1. Each cusp whose forward arc from cusp 1 is no more than the
    // longitude's arc moves it to that cusp's house, so the last cusp passed wins. A longitude
    // exactly on a cusp counts as inside the house that cusp opens.
    int house = 1;
    for (int k = 1; k < HouseCount; ++k) {
        if (forward(start, cusps[k].toDouble()) <= reach)
            house = k + 1;
    }
    return house;
}

} // namespace

class TestChartTables : public QObject {
    Q_OBJECT

private slots:
    void zodiacPosition_data();
    void zodiacPosition();
    void houseOf_data();
    void houseOf();
    void applying_data();
    void applying();
    void tablesAgreeWithJson_data();
    void tablesAgreeWithJson();
    void fallbackIsSaid();
};

// Sign, degree and minute are never rounded up: 29.99999° stays 29°59′ of Aries. Yet
// 32.9333333333333, whose product with 60 falls just below 1976, must read as 2°56′ of Taurus.
// Longitudes wrap into [0, 360). 360 and 360.00013888 (half an arcsecond past) give 0 Aries, and
// -0.5 gives Pisces 29°30′.
void TestChartTables::zodiacPosition_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("minute");
    QTest::newRow("0 Aries") << 0.0 << 0 << 0 << 0;
    QTest::newRow("end of Aries, not rounded up") << 29.99999 << 0 << 29 << 59;
    QTest::newRow("Taurus begins") << 30.0 << 1 << 0 << 0;
    QTest::newRow("decimal text of a minute") << 32.9333333333333 << 1 << 2 << 56;
    QTest::newRow("end of Pisces") << 359.999 << 11 << 29 << 59;
    QTest::newRow("360 is 0 Aries") << 360.0 << 0 << 0 << 0;
    QTest::newRow("cusp past 360") << 360.00013888 << 0 << 0 << 0;
    QTest::newRow("below 0") << -0.5 << 11 << 29 << 30;
}

void TestChartTables::zodiacPosition()
{
    QFETCH(double, longitude);
    QFETCH(int, sign);
    QFETCH(int, degree);
    QFETCH(int, minute);
    QCOMPARE(ZodiacPositionOf(longitude), (ZodiacPosition { sign, degree, minute }));
}

// With cusps at 100, 130, … a longitude of 130 opens house 2, and 99.99 is house 12. 15 lies
// between cusp 10 (370, i.e. 10°) and cusp 11 (40°), so it is house 10. With cusp 1 at
// 240.00013888, cusp 5 is 360.00013888, and 0.0002 is just past it, in house 5. In the last row,
// 50 lies on cusp 5 (10 + 4×10).
void TestChartTables::houseOf_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("house");
    QTest::newRow("inside house 1") << 105.0 << 100.0 << 30.0 << 1;
    QTest::newRow("on a cusp: the house it opens") << 130.0 << 100.0 << 30.0 << 2;
    QTest::newRow("just before cusp 1: house 12") << 99.99 << 100.0 << 30.0 << 12;
    QTest::newRow("house 10 across 0 Aries") << 15.0 << 100.0 << 30.0 << 10;
    QTest::newRow("cusps past 360") << 0.0002 << 240.00013888 << 30.0 << 5;
    QTest::newRow("uneven: wide house 1") << 50.0 << 10.0 << 10.0 << 5;
}

void TestChartTables::houseOf()
{
    QFETCH(double, longitude);
    QFETCH(double, first);
    QFETCH(double, step);
    QFETCH(int, house);
    QCOMPARE(HouseOf(longitude, CuspsFrom(first, step)), house);
}

// The orb is the distance of the separation from the aspect's angle, and applying means the motion
// is shrinking it. In the opposition row the bodies at 355 and 170 are 175° apart, orb 5. B's +1
// pushes the separation toward 180, so the orb closes. An exact aspect, orb 0, counts as
// separating.
void TestChartTables::applying_data()
{
    QTest::addColumn<double>("longitudeA");
    QTest::addColumn<double>("speedA");
    QTest::addColumn<double>("longitudeB");
    QTest::addColumn<double>("speedB");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("orb");
    QTest::addColumn<bool>("applying");
    QTest::newRow("conjunction, A catching up") << 10.0 << 1.0 << 14.0 << 0.0 << 0 << 4.0 << true;
    QTest::newRow("conjunction, A moving on") << 10.0 << 1.0 << 6.0 << 0.0 << 0 << 4.0 << false;
    QTest::newRow("conjunction across 0 Aries") << 359.0 << 0.0 << 1.0 << -0.5 << 0 << 2.0 << true;
    QTest::newRow("retrograde B comes back") << 20.0 << 0.0 << 22.0 << -0.2 << 0 << 2.0 << true;
    QTest::newRow("opposition across 0 Aries, widening") << 355.0 << 0.0 << 170.0 << 1.0 << 180 << 5.0 << true;
    QTest::newRow("trine past exact, widening") << 0.0 << 0.0 << 125.0 << 1.0 << 120 << 5.0 << false;
    QTest::newRow("square below exact, closing") << 200.0 << 0.1 << 112.0 << -1.0 << 90 << 2.0 << true;
    QTest::newRow("exact: separating") << 40.0 << 1.0 << 100.0 << 0.0 << 60 << 0.0 << false;
}

void TestChartTables::applying()
{
    QFETCH(double, longitudeA);
    QFETCH(double, speedA);
    QFETCH(double, longitudeB);
    QFETCH(double, speedB);
    QFETCH(int, angle);
    QFETCH(double, orb);
    QFETCH(bool, applying);
    const ChartBody bodyA { longitudeA, 0.0, speedA };
    const ChartBody bodyB { longitudeB, 0.0, speedB };
    // The orb is compared within 1e-9 because arcs across 0 Aries (359 to 1) are not exact in
    // floating point.
    QVERIFY(std::abs(AspectOrb(bodyA, bodyB, angle) - orb) < 1e-9);
    QCOMPARE(AspectApplying(bodyA, bodyB, angle), applying);
    // A moment later the orb has moved the way the motion said.
    const ChartBody laterA { longitudeA + speedA / 1000, 0.0, speedA };
    const ChartBody laterB { longitudeB + speedB / 1000, 0.0, speedB };
    if (orb > 0)
        QCOMPARE(AspectOrb(laterA, laterB, angle) < orb, applying);
}

// which selects the pair: 0 is InitialEntry, 1 is TwoPlaces, 2 is CloseBirths, and both 3 and 4
// are EquinoxBirths. For 4, PersonB's name is cleared, so the title uses the no-name wording.
void TestChartTables::tablesAgreeWithJson_data()
{
    QTest::addColumn<int>("which");
    // The title of PersonB's table of bodies.
    QTest::addColumn<QString>("titleB");
    QTest::newRow("sample") << 0 << QStringLiteral("مواقع سلمى");
    QTest::newRow("two places") << 1 << QStringLiteral("مواقع Mia");
    QTest::newRow("close births, Mercury retrograde") << 2 << QStringLiteral("مواقع ليلى");
    QTest::newRow("near 0 Aries") << 3 << QStringLiteral("مواقع هادي");
    QTest::newRow("PersonB without a name") << 4 << QStringLiteral("مواقع بلا اسم");
}

// Calculates the pair with the shipped text catalogue and builds the tables. It parses PairJson,
// recomputes every figure from the JSON's own longitudes and cusps, and checks the text tables
// against the same figures.
void TestChartTables::tablesAgreeWithJson()
{
    QFETCH(int, which);
    QFETCH(QString, titleB);
    WorkingPair pair = which == 0 ? InitialEntry() : which == 1 ? TwoPlaces() : which == 2 ? CloseBirths() : EquinoxBirths();
    if (which == 4)
        pair.persons[1].name.clear();
    const std::optional<PairCharts> charts = CalculatePair(pair, TextCatalogue::LoadShipped());
    QVERIFY(charts);
    const PairTables tables = PairTablesOf(*charts);
    const QJsonObject json = QJsonDocument::fromJson(PairJson(pair, *charts)).object();
    const QJsonArray persons = json.value(QStringLiteral("persons")).toArray();
    QCOMPARE(persons.size(), 2);
    QCOMPARE(PersonBodiesTable(tables, Person::B).title, titleB);

    for (int person = 0; person < 2; ++person) {
        const QJsonObject own = persons[person].toObject();
        const QJsonObject partner = persons[1 - person].toObject();
        const PersonTable& table = tables.TableOf(Person(person));
        const QStringList lines = PersonBodiesText(tables, Person(person)).split(u'\n');
        const QJsonArray bodies = own.value(QStringLiteral("bodies")).toArray();
        QCOMPARE(bodies.size(), BodiesPerChart);
        for (int body = 0; body < BodiesPerChart; ++body) {
            const QJsonObject entry = bodies[body].toObject();
            const double longitude = entry.value(QStringLiteral("longitude")).toDouble();
            // Whole arcminutes are floored from the JSON longitude. minutes/1800 is the sign,
            // minutes/60 mod 30 the degree, and minutes mod 60 the minute. For example, 32.95° is
            // 1977 minutes: sign 1, degree 2, minute 57.
            const long long minutes = (long long)std::floor(longitude * 60);
            const int degree = int(minutes / 60 % 30);
            const int minute = int(minutes % 60);
            // The house comes from the person's own cusps. The overlay is the same longitude
            // placed among the partner's cusps.
            const int house = HouseWalking(longitude, own.value(QStringLiteral("cusps")).toArray());
            const int overlay = HouseWalking(longitude, partner.value(QStringLiteral("cusps")).toArray());
            const QString where = QStringLiteral("person %1 body %2").arg(person).arg(body);
            QVERIFY2(entry.value(QStringLiteral("sign")).toInt() == int(minutes / 1800) % 12, qPrintable(where));
            QVERIFY2(entry.value(QStringLiteral("degree")).toInt() == degree, qPrintable(where));
            QVERIFY2(entry.value(QStringLiteral("minute")).toInt() == minute, qPrintable(where));
            QVERIFY2(entry.value(QStringLiteral("house")).toInt() == house, qPrintable(where));
            QVERIFY2(entry.value(QStringLiteral("partnerHouse")).toInt() == overlay, qPrintable(where));
            // The retrograde flag must match a negative speed in the same JSON entry.
            QCOMPARE(entry.value(QStringLiteral("retrograde")).toBool(), entry.value(QStringLiteral("speed")).toDouble() < 0);

            // The text row: body, sign, degree, house, house in the partner's chart, retrograde mark.
            const QStringList cells = lines[2 + body].split(u'\t');
            // Body rows begin after the text's first two lines. Each must have six tab-separated
            // cells, with the retrograde cell empty exactly when the table says the body is
            // direct.
            QCOMPARE(cells.size(), 6);
            QCOMPARE(cells[2], DegreeMinuteText(degree, minute));
            QCOMPARE(cells[3].toInt(), house);
            QCOMPARE(cells[4].toInt(), overlay);
            QCOMPARE(cells[5].isEmpty(), !table.bodies[body].retrograde);
        }

        // The lots: Fortune from the JSON's own Sun, Moon and first cusp, each
        // lot's sign, degree and house read the long way, and the text rows.
        const double sun = bodies[0].toObject().value(QStringLiteral("longitude")).toDouble();
        const double moon = bodies[1].toObject().value(QStringLiteral("longitude")).toDouble();
        const bool day = own.value(QStringLiteral("dayBirth")).toBool();
        const QJsonArray lots = own.value(QStringLiteral("lots")).toArray();
        // Fortune is the ascendant plus Moon minus Sun for a day birth, and plus Sun minus Moon
        // for a night birth.
        QCOMPARE(lots.size(), LotCount);
        const double fortune = lots[0].toObject().value(QStringLiteral("longitude")).toDouble();
        const double arc = day ? moon - sun : sun - moon;
        // The ascendant used for the lot is the JSON's cusp 1 less half an arcsecond. The check
        // then takes std::remainder modulo 360, so a Fortune on the other side of 0 Aries still
        // matches.
        const double ascendant = own.value(QStringLiteral("cusps")).toArray()[0].toDouble() - 0.5 / 3600;
        QVERIFY(std::abs(std::remainder(fortune - (ascendant + arc), 360.0)) < 1e-6);
        const QStringList lotLines = TextTableText(PersonLotsTable(tables, Person(person))).split(u'\n');
        QVERIFY(lotLines[1].contains(day ? QStringLiteral("نهارية") : QStringLiteral("ليلية")));
        for (int lot = 0; lot < LotCount; ++lot) {
            const QJsonObject entry = lots[lot].toObject();
            const double longitude = entry.value(QStringLiteral("longitude")).toDouble();
            const long long minutes = (long long)std::floor(longitude * 60);
            const int house = HouseWalking(longitude, own.value(QStringLiteral("cusps")).toArray());
            QCOMPARE(entry.value(QStringLiteral("sign")).toInt(), int(minutes / 1800) % 12);
            QCOMPARE(entry.value(QStringLiteral("house")).toInt(), house);
            const QStringList cells = lotLines[3 + lot].split(u'\t');
            QCOMPARE(cells[0], LotName(lot));
            QCOMPARE(cells[2], DegreeMinuteText(int(minutes / 60 % 30), int(minutes % 60)));
            QCOMPARE(cells[3].toInt(), house);
        }
        const QJsonObject mansion = own.value(QStringLiteral("moonMansion")).toObject();
        // The Moon's mansion is one of 28 equal arcs of about 12.86°, numbered from 1. A Moon at
        // 100° gives floor(7.78) + 1 = 8.
        QCOMPARE(mansion.value(QStringLiteral("mansion")).toInt(), int(std::floor(moon * 28 / 360)) + 1);
    }

    // Every contact of a lot of love or marriage is within its orb of the
    // other person's point, as the JSON gives the two.
    const QJsonArray contacts = json.value(QStringLiteral("lotContacts")).toArray();
    // For each contact, the owner "A" means persons[0] and anything else persons[1]. The lot's
    // longitude is found by matching the "lot" value. The point is the partner's ascendant (cusp
    // 1), midheaven (cusp 10, index 9) or a body by name.
    QCOMPARE(contacts.size(), tables.lotContacts.size());
    for (const QJsonValue& value : contacts) {
        const QJsonObject contact = value.toObject();
        const int owner = contact.value(QStringLiteral("owner")).toString() == u"A" ? 0 : 1;
        const QJsonObject own = persons[owner].toObject();
        const QJsonObject other = persons[1 - owner].toObject();
        double lot = 0;
        for (const QJsonValue& entry : own.value(QStringLiteral("lots")).toArray()) {
            if (entry.toObject().value(QStringLiteral("lot")) == contact.value(QStringLiteral("lot")))
                lot = entry.toObject().value(QStringLiteral("longitude")).toDouble();
        }
        const QString point = contact.value(QStringLiteral("point")).toString();
        double at = 0;
        if (point == u"ascendant" || point == u"midheaven") {
            at = point == u"ascendant" ? other.value(QStringLiteral("cusps")).toArray()[0].toDouble()
                                       : other.value(QStringLiteral("cusps")).toArray()[9].toDouble();
        } else {
            for (const QJsonValue& body : other.value(QStringLiteral("bodies")).toArray()) {
                if (body.toObject().value(QStringLiteral("body")).toString() == point)
                    at = body.toObject().value(QStringLiteral("longitude")).toDouble();
            }
        }
        const int angle = contact.value(QStringLiteral("angle")).toInt();
        // The orb is the shortest arc between lot and point less the angle. A lot at 350 and a
        // point at 20 are 30° apart, so a 30° contact has orb 0. Conjunctions and oppositions may
        // reach 3°, others 2°, with 1e-3 spare.
        const double orb = std::abs(std::abs(std::remainder(at - lot, 360.0)) - angle);
        QVERIFY(orb < (angle == 0 || angle == 180 ? 3.0 : 2.0) + 1e-3);
    }

    const QJsonArray aspects = json.value(QStringLiteral("aspects")).toArray();
    QCOMPARE(aspects.size(), tables.aspects.size());
    const QStringList lines = AspectsText(tables).split(u'\n');
    for (int k = 0; k < aspects.size(); ++k) {
        const QJsonObject entry = aspects[k].toObject();
        const AspectRow& row = tables.aspects[k];
        // A separation over 180 is measured the other way round: 235 against a trine gives 360 −
        // 235 − 120 = 5.
        const double orb = entry.value(QStringLiteral("orb")).toDouble();
        // The exact orb lies within the float separation's rounding of it.
        QVERIFY(std::abs(orb - std::abs(double(row.aspect.separation) > 180 ? 360 - double(row.aspect.separation) - row.aspect.angle
                                                                               : double(row.aspect.separation) - row.aspect.angle))
                < 1e-3);
        // The JSON's degrees and minutes together must equal the orb floored to whole minutes. An
        // orb of 2.51° is 150.6 minutes, floored to 150, which is 2°30′.
        QCOMPARE(entry.value(QStringLiteral("orbDegrees")).toInt() * 60 + entry.value(QStringLiteral("orbMinutes")).toInt(),
                 int(std::floor(orb * 60)));
        QCOMPARE(entry.value(QStringLiteral("applying")).toBool(), row.applying);
        // Aspect rows also follow two lines. Cell 1 holds the aspect's name and cell 3 the orb as
        // degrees and minutes.
        const QStringList cells = lines[2 + k].split(u'\t');
        QCOMPARE(cells[1], AspectName(row.aspect.angle));
        QCOMPARE(cells[3], DegreeMinuteText(entry.value(QStringLiteral("orbDegrees")).toInt(),
                                            entry.value(QStringLiteral("orbMinutes")).toInt()));
    }
}

void TestChartTables::fallbackIsSaid()
{
    // Placidus at 70° N cannot be computed: the library fell back to Porphyry,
    // and both the cusp table and its title say so.
    WorkingPair pair = InitialEntry();
    pair.place.latitude = 70.0;
    pair.place.latitudeLetters = QStringLiteral("q0p70");
    pair.houseSystem = QStringLiteral("P");
    const std::optional<PairCharts> charts = CalculatePair(pair, TextCatalogue::LoadShipped());
    QVERIFY(charts);
    // The fallback must show in the computed chart, in the tables built from it, and as the Arabic
    // word for "could not" in the cusp text.
    QVERIFY(charts->personA.HousesFellBack());
    const PairTables tables = PairTablesOf(*charts);
    QVERIFY(tables.personA.HousesFellBack());
    const QString text = PersonCuspsText(tables, Person::A);
    QVERIFY2(text.contains(QStringLiteral("تعذّر")), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestChartTables)
#include "TestChartTables.moc"
