#include "PairJson.h"

#include "core/AppState.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "ephemeris/ChartComputation.h"
#include "synastry/SynastryReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const char* const BodyKeys[BodiesPerChart] = {
    "sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto",
    "meanNode", "meanApogee",
};

QString AspectName(int angle)
{
    switch (angle) {
    case 0: return QStringLiteral("conjunction");
    case 60: return QStringLiteral("sextile");
    case 90: return QStringLiteral("square");
    case 120: return QStringLiteral("trine");
    default: return QStringLiteral("opposition");
    }
}

QJsonObject PersonJson(const WorkingPair& pair, const AppState& state, int person)
{
    const bool a = person == 0;
    const BirthPlace& place = PlaceOf(pair, person);
    const float zone = a ? state.ZoneOffset : state.ZoneOffsetB;
    const std::int16_t summer = a ? state.SummerTime : state.SummerTimeB;
    // The charts are exchanged by the report: PersonA's bodies lie in slots 12..23.
    const int firstSlot = a ? BodiesPerChart : 0;
    // ComputeCharts leaves PersonB's Julian days in the record.
    const BirthJulianDays days = a ? JulianDaysOfBirth(state, 0) : BirthJulianDays { state.JdUt, state.JdEt };

    QJsonArray bodies;
    for (int body = 0; body < BodiesPerChart; ++body) {
        const BodyPosition& position = state.Positions[firstSlot + body];
        bodies.append(QJsonObject { { QStringLiteral("body"), QLatin1String(BodyKeys[body]) },
                                    { QStringLiteral("longitude"), position.Lon },
                                    { QStringLiteral("speed"), position.Speed } });
    }
    QJsonArray cusps;
    for (int house = 0; house < BodiesPerChart; ++house)
        cusps.append(state.Cusps[person * BodiesPerChart + house]);

    const QDate date(a ? state.YearA : state.YearB, a ? state.MonthA : state.MonthB, a ? state.DayA : state.DayB);
    const std::optional<LocalMoment> moment = LocalMomentOf(pair.persons[person]);
    return {
        { QStringLiteral("name"), a ? state.NameA : state.NameB },
        { QStringLiteral("date"), date.toString(Qt::ISODate) },
        { QStringLiteral("time"), moment ? moment->time.toString(QStringLiteral("HH:mm:ss")) : QString() },
        { QStringLiteral("hours"), double(a ? state.TimeA : state.TimeB) },
        { QStringLiteral("place"),
          QJsonObject { { QStringLiteral("label"), a ? state.PlaceName : state.PlaceNameB },
                        { QStringLiteral("longitude"), a ? state.Longitude : state.LongitudeB },
                        { QStringLiteral("latitude"), a ? state.Latitude : state.LatitudeB },
                        { QStringLiteral("zoneId"), place.zoneId } } },
        { QStringLiteral("offset"),
          QJsonObject { { QStringLiteral("seconds"), UsedOffsetSeconds(zone, summer) },
                        { QStringLiteral("summerHours"), int(summer) },
                        { QStringLiteral("zone"), double(zone) } } },
        { QStringLiteral("julianDayUt"), days.ut },
        { QStringLiteral("julianDayEt"), days.et },
        { QStringLiteral("bodies"), bodies },
        { QStringLiteral("cusps"), cusps },
    };
}

} // namespace

QByteArray PairJson(const WorkingPair& pair, const AppState& state)
{
    QJsonArray aspects;
    for (const FoundAspect& aspect : FindAspects(state)) {
        aspects.append(QJsonObject {
            { QStringLiteral("bodyA"), QLatin1String(BodyKeys[aspect.c - BodiesPerChart]) },
            { QStringLiteral("bodyB"), QLatin1String(BodyKeys[aspect.i]) },
            { QStringLiteral("aspect"), AspectName(aspect.angle) },
            { QStringLiteral("angle"), aspect.angle },
            { QStringLiteral("kind"), aspect.kind == Harmonious ? QStringLiteral("harmonious") : QStringLiteral("tense") },
            { QStringLiteral("separation"), double(aspect.separation) },
            { QStringLiteral("catalogueKey"), aspect.key == 0 ? QJsonValue() : QJsonValue(aspect.key) },
        });
    }
    const QJsonObject root {
        { QStringLiteral("houseSystem"), state.HouseSystem },
        { QStringLiteral("persons"), QJsonArray { PersonJson(pair, state, 0), PersonJson(pair, state, 1) } },
        { QStringLiteral("aspects"), aspects },
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
