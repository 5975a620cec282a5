/*
 * Turns a calculated pair into an indented JSON document and writes it to a file. PairJson builds
 * the tables once through PairTablesOf. It hands each person's chart and table to PersonJson, and
 * each relationship chart that can be found to RelationshipJson, then assembles the root object
 * from their results. The helpers share the English key tables, which are indexed by the same body
 * and lot numbers the charts and tables use. WritePairJson serialises and saves through QSaveFile,
 * so a failed write leaves no partial file at the path.
 */
#include "PairJson.h"

#include "OutputFiles.h"

#include "calendar/BirthDate.h"
#include "calendar/HijriDate.h"
#include "charts/ChartTables.h"
#include "core/PairCharts.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "synastry/RelationshipChart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// English keys of the bodies, indexed by body number; their order must match the charts' body
// order, since every lookup here uses the body number directly as the index.
const char* const BodyKeys[BodiesPerChart] = {
    "sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto",
    "meanNode", "meanApogee",
};

// The lots in English keys, in their order (Lot).
const char* const LotKeys[LotCount] = {
    "fortune", "spirit", "love", "menMarriage", "womenMarriage", "friends",
    "hope", "children", "brothers", "fathers", "mother", "life",
};

// Key of a lot contact's point. The two angles are recognised by their constants and anything else
// is taken as a body number, so it must lie within BodyKeys.
QString PointKey(int point)
{
    if (point == AscendantPoint)
        return QStringLiteral("ascendant");
    if (point == MidheavenPoint)
        return QStringLiteral("midheaven");
    return QLatin1String(BodyKeys[point]);
}

// English name of an aspect from its angle in degrees. Any angle other than 0, 60, 90 or 120 is
// written as opposition, so 180 and every other value give the same key.
QString AspectKeyName(int angle)
{
    switch (angle) {
    case 0: return QStringLiteral("conjunction");
    case 60: return QStringLiteral("sextile");
    case 90: return QStringLiteral("square");
    case 120: return QStringLiteral("trine");
    default: return QStringLiteral("opposition");
    }
}

// The twelve cusps as the chart holds them.
QJsonArray CuspArray(const Chart& chart)
{
    QJsonArray cusps;
    for (double cusp : chart.cusps)
        cusps.append(cusp);
    return cusps;
}

// Where a point stands as the tables show it: sign (0 Aries .. 11 Pisces),
// whole degrees within the sign and whole minutes.
void AddPosition(QJsonObject& object, const ZodiacPosition& position)
{
    object.insert(QStringLiteral("sign"), position.sign);
    object.insert(QStringLiteral("degree"), position.degree);
    object.insert(QStringLiteral("minute"), position.minute);
}

// One person's object. Longitude and speed come from the chart, while sign, house, partnerHouse
// and retrograde come from the table row of the same body index. Houses, lots and the Moon's
// mansion come from the table, and the typed birth data from the pair entry at index person (0 for
// A, 1 for B).
QJsonObject PersonJson(const WorkingPair& pair, const Chart& chart, const PersonTable& table, int person)
{
    QJsonArray bodies;
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& position = chart.bodies[body];
        const BodyRow& row = table.bodies[body];
        QJsonObject object { { QStringLiteral("body"), QLatin1String(BodyKeys[body]) },
                             { QStringLiteral("longitude"), position.longitude },
                             { QStringLiteral("speed"), position.speed } };
        AddPosition(object, row.position);
        object.insert(QStringLiteral("house"), row.house);
        object.insert(QStringLiteral("partnerHouse"), row.partnerHouse);
        object.insert(QStringLiteral("retrograde"), row.retrograde);
        bodies.append(object);
    }
    const QJsonArray cusps = CuspArray(chart);
    QJsonArray houses;
    for (const CuspRow& row : table.cusps) {
        QJsonObject object { { QStringLiteral("house"), row.house } };
        AddPosition(object, row.position);
        houses.append(object);
    }
    QJsonArray lots;
    // Each lot row carries its Lot index, used both for the English key and for the displayed
    // name; longitude and reversed are copied from the row as they are.
    for (const LotRow& row : table.lots) {
        QJsonObject object { { QStringLiteral("lot"), QLatin1String(LotKeys[row.lot]) },
                             { QStringLiteral("name"), LotName(row.lot) },
                             { QStringLiteral("longitude"), row.longitude } };
        AddPosition(object, row.position);
        object.insert(QStringLiteral("house"), row.house);
        object.insert(QStringLiteral("reversed"), row.reversed);
        lots.append(object);
    }
    // Mansions are numbered 1..28 as almanacs number them.
    const QJsonObject moonMansion { { QStringLiteral("mansion"), table.moonMansion.mansion + 1 },
                                    { QStringLiteral("name"), MansionName(table.moonMansion.mansion) },
                                    { QStringLiteral("within"), table.moonMansion.within } };

    const PersonEntry& entry = pair.persons[person];
    // Both are optional: when the entry yields no birth date or no local moment, date or time is
    // written as an empty string rather than left out, so the keys are always present.
    const std::optional<BirthDate> date = BirthDateOf(entry);
    const std::optional<LocalMoment> moment = LocalMomentOf(entry);
    const ChartPlace& place = chart.place;
    // The offset keeps its total in seconds beside its parts, summerHours as an integer and zone
    // as a double; hours is the entry's local hours as a double.
    QJsonObject object {
        { QStringLiteral("name"), chart.name },
        { QStringLiteral("date"), date ? CivilDateIsoText(date->civil) : QString() },
        { QStringLiteral("time"), moment ? moment->time.toString(QStringLiteral("HH:mm:ss")) : QString() },
        { QStringLiteral("hours"), double(LocalHoursOf(entry)) },
        { QStringLiteral("place"),
          QJsonObject { { QStringLiteral("label"), place.label },
                        { QStringLiteral("longitude"), place.longitude },
                        { QStringLiteral("latitude"), place.latitude },
                        { QStringLiteral("zoneId"), place.zoneId } } },
        { QStringLiteral("offset"),
          QJsonObject { { QStringLiteral("seconds"), place.OffsetSeconds() },
                        { QStringLiteral("summerHours"), int(place.summerTime) },
                        { QStringLiteral("zone"), double(place.zone) } } },
        { QStringLiteral("julianDayUt"), chart.julianDayUt },
        { QStringLiteral("julianDayEt"), chart.julianDayEt },
        { QStringLiteral("bodies"), bodies },
        { QStringLiteral("cusps"), cusps },
        { QStringLiteral("houses"), houses },
        { QStringLiteral("houseSystemUsed"), chart.houseSystemUsed },
        { QStringLiteral("dayBirth"), table.dayBirth },
        { QStringLiteral("fathersFromJupiter"), table.fathersFromJupiter },
        { QStringLiteral("lots"), lots },
        { QStringLiteral("moonMansion"), moonMansion },
    };
    // A date typed in a Hijri calendar, as typed, beside the civil "date" it named.
    if (IsHijri(entry.calendar)) {
        // The Hijri date as typed, not converted: year, month and day come from the entry, while
        // the civil date written above comes from BirthDateOf.
        const TypedDate typed = TypedDateOf(entry);
        QJsonObject hijri { { QStringLiteral("calendar"), CalendarKey(entry.calendar) },
                            { QStringLiteral("date"), HijriDateIsoText({ typed.year, typed.month, typed.day }) },
                            { QStringLiteral("text"), HijriBirthText(entry) } };
        // fromMaghrib is written as JSON null when the entry leaves it unset, so the key appears
        // in every Hijri object.
        hijri.insert(QStringLiteral("fromMaghrib"), entry.fromMaghrib ? QJsonValue(*entry.fromMaghrib) : QJsonValue());
        // The weekday needs the civil date; without one the key is left out.
        if (date)
            hijri.insert(QStringLiteral("weekday"), WeekdayName(date->day));
        object.insert(QStringLiteral("hijri"), hijri);
    }
    return object;
}

// A composite or Davison chart: its bodies, cusps and angles, how it was
// found, the aspects among its planets and the warnings a reader is given.
QJsonObject RelationshipJson(const RelationshipChart& relationship)
{
    // Unlike PersonJson there is no table here: sign, degree, minute and house are computed from
    // each longitude and this chart's own cusps.
    const Chart& chart = relationship.chart;
    QJsonArray bodies;
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& position = chart.bodies[body];
        QJsonObject object { { QStringLiteral("body"), QLatin1String(BodyKeys[body]) },
                             { QStringLiteral("longitude"), position.longitude },
                             { QStringLiteral("latitude"), position.latitude },
                             { QStringLiteral("speed"), position.speed } };
        AddPosition(object, ZodiacPositionOf(position.longitude));
        object.insert(QStringLiteral("house"), HouseOf(position.longitude, chart.cusps));
        // Only a composite chart has nearOpposition; a Davison chart's bodies carry no such key.
        if (relationship.composite)
            object.insert(QStringLiteral("nearOpposition"), relationship.composite->nearOpposition[body]);
        bodies.append(object);
    }
    const QJsonArray cusps = CuspArray(chart);
    QJsonArray aspects;
    for (const Aspect& aspect : relationship.aspects) {
        // The orb is measured between the two bodies of this same relationship chart, not between
        // the persons' charts.
        const double orb = AspectOrb(chart.bodies[aspect.bodyA], chart.bodies[aspect.bodyB], aspect.angle);
        aspects.append(QJsonObject {
            { QStringLiteral("body1"), QLatin1String(BodyKeys[aspect.bodyA]) },
            { QStringLiteral("body2"), QLatin1String(BodyKeys[aspect.bodyB]) },
            { QStringLiteral("aspect"), AspectKeyName(aspect.angle) },
            { QStringLiteral("angle"), aspect.angle },
            { QStringLiteral("kind"), aspect.kind == Harmonious ? QStringLiteral("harmonious") : QStringLiteral("tense") },
            { QStringLiteral("orb"), orb },
        });
    }
    QJsonObject object {
        { QStringLiteral("name"), chart.name },
        { QStringLiteral("julianDayUt"), chart.julianDayUt },
        { QStringLiteral("bodies"), bodies },
        { QStringLiteral("cusps"), cusps },
        { QStringLiteral("ascendant"), chart.ascendant },
        { QStringLiteral("midheaven"), chart.midheaven },
        { QStringLiteral("houseSystem"), chart.houseSystem },
        { QStringLiteral("houseSystemUsed"), chart.houseSystemUsed },
        { QStringLiteral("aspects"), aspects },
        { QStringLiteral("warnings"), QJsonArray::fromStringList(relationship.Warnings()) },
    };
    // The composite and Davison details are each added from their own optional, so the object
    // gains the keys of whichever one is set.
    if (const auto& composite = relationship.composite) {
        object.insert(QStringLiteral("houseMethod"), CompositeHouseMethodName(composite->houseMethod));
        object.insert(QStringLiteral("houseLatitude"), composite->houseLatitude);
        object.insert(QStringLiteral("cuspsInOrder"), composite->cuspsInOrder);
        object.insert(QStringLiteral("midheavenNearOpposition"), composite->midheavenNearOpposition);
    }
    if (const auto& davison = relationship.davison) {
        object.insert(QStringLiteral("placeMethod"), DavisonPlaceMethodName(davison->placeMethod));
        QJsonObject place { { QStringLiteral("longitude"), chart.place.longitude },
                            { QStringLiteral("latitude"), chart.place.latitude },
                            { QStringLiteral("antipodes"), davison->antipodes },
                            { QStringLiteral("localTime"), relationship.LocalMomentText() } };
        // The nearest named place, with its distance in kilometres, is added only when one was
        // found.
        if (const auto& nearest = relationship.nearestPlace)
            place.insert(QStringLiteral("nearest"),
                         QJsonObject { { QStringLiteral("label"), nearest->place.label },
                                       { QStringLiteral("zoneId"), nearest->place.zoneId },
                                       { QStringLiteral("kilometres"), nearest->kilometres } });
        object.insert(QStringLiteral("place"), place);
    }
    return object;
}

} // namespace

QByteArray PairJson(const WorkingPair& pair, const PairCharts& charts)
{
    // The tables are built here from the charts, so the aspects keep the tables' order and the orb
    // fields come from the rows.
    const PairTables tables = PairTablesOf(charts);
    QJsonArray aspects;
    for (const AspectRow& row : tables.aspects) {
        const Aspect& aspect = row.aspect;
        aspects.append(QJsonObject {
            { QStringLiteral("bodyA"), QLatin1String(BodyKeys[aspect.bodyA]) },
            { QStringLiteral("bodyB"), QLatin1String(BodyKeys[aspect.bodyB]) },
            { QStringLiteral("aspect"), AspectKeyName(aspect.angle) },
            { QStringLiteral("angle"), aspect.angle },
            { QStringLiteral("kind"), aspect.kind == Harmonious ? QStringLiteral("harmonious") : QStringLiteral("tense") },
            { QStringLiteral("separation"), double(aspect.separation) },
            { QStringLiteral("catalogueKey"), aspect.key == 0 ? QJsonValue() : QJsonValue(aspect.key) },
            { QStringLiteral("orb"), row.orb },
            { QStringLiteral("orbDegrees"), row.orbArc.degree },
            { QStringLiteral("orbMinutes"), row.orbArc.minute },
            { QStringLiteral("applying"), row.applying },
        });
    }
    QJsonArray lotContacts;
    for (const LotContactRow& row : tables.lotContacts) {
        const LotContact& contact = row.contact;
        lotContacts.append(QJsonObject {
            { QStringLiteral("owner"), contact.owner == Person::A ? QStringLiteral("A") : QStringLiteral("B") },
            { QStringLiteral("lot"), QLatin1String(LotKeys[int(contact.lot)]) },
            { QStringLiteral("point"), PointKey(contact.point) },
            { QStringLiteral("aspect"), AspectKeyName(contact.angle) },
            { QStringLiteral("angle"), contact.angle },
            { QStringLiteral("orb"), contact.orb },
            { QStringLiteral("orbDegrees"), row.orbArc.degree },
            { QStringLiteral("orbMinutes"), row.orbArc.minute },
        });
    }
    // Persons are written in a fixed order, A at index 0 and B at index 1, each paired with its
    // own chart and table.
    QJsonObject root {
        { QStringLiteral("houseSystem"), charts.personA.houseSystem },
        { QStringLiteral("persons"), QJsonArray { PersonJson(pair, charts.personA, tables.personA, 0),
                                                        PersonJson(pair, charts.personB, tables.personB, 1) } },
        { QStringLiteral("aspects"), aspects },
        { QStringLiteral("lotContacts"), lotContacts },
    };
    // Both relationship charts, found with the pair's choices.
    QJsonObject relationship { { QStringLiteral("shown"), ChartKindName(charts.relationship.kind) } };
    // Both kinds are tried whatever kind is shown. A kind for which RelationshipChartOf gives no
    // chart is simply absent, while shown always names the kind held in charts.relationship.
    for (const ChartKind kind : { ChartKind::Composite, ChartKind::Davison })
        if (const std::optional<RelationshipChart> chart
            = RelationshipChartOf(charts, kind, charts.relationship, charts.cityTable))
            relationship.insert(ChartKindName(kind), RelationshipJson(*chart));
    root.insert(QStringLiteral("relationshipCharts"), relationship);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool WritePairJson(const QString& path, const WorkingPair& pair, const PairCharts& charts, QString* error)
{
    QSaveFile file(path);
    // When opening fails, return false at once with whatever OpenOutput reported, before any JSON
    // is built.
    if (!OpenOutput(file, error))
        return false;
    const QByteArray json = PairJson(pair, charts);
    // A short write counts as a failure. Returning without committing lets QSaveFile discard its
    // temporary file, so the target path is never left with partial JSON.
    if (file.write(json) != json.size()) {
        if (error)
            *error = WriteFailure(file);
        return false;
    }
    // The result of committing through CommitOutput is the result of the whole write.
    return CommitOutput(file, error);
}
