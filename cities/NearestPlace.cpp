/*
 * Finds the atlas place closest to a point of the globe in two stages: an SQLite query narrows the
 * city table to rows whose whole-degree magnitudes lie in a band around the point, then each row
 * is confirmed as the city form confirms it and measured with the haversine distance.
 * NearestAtlasPlace opens a read-only connection under a name of its own and hands it to
 * NearestIn. NearestIn prepares the statement from CandidatesStatement and binds the bounds that
 * function filled, in the order of its placeholders. The connection is removed only after its
 * handle has gone out of scope.
 */
#include "NearestPlace.h"

#include "CityChecks.h"
#include "CityTable.h"
#include "PlaceConfirmation.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>
#include <cmath>
#include <numbers>

namespace {

// Mean Earth radius in kilometres; the sphere that every distance and span here is measured on.
constexpr double EarthRadiusKilometres = 6371.0088;
// Degrees per radian (about 57.2958): dividing degrees by it gives radians, and
// EarthRadiusKilometres / Radian is about 111.2 km per degree of arc.
constexpr double Radian = 180 / std::numbers::pi;

// The places whose whole degrees of latitude and longitude (magnitudes, as the
// table keeps them) could lie within `within` of the point: a band of
// latitude, and of longitude where the meridians are not too close together.
QString CandidatesStatement(double latitude, double longitude, double within, QList<int>* bounds)
{
    // The extra degree covers the table's whole degrees, which drop minutes and seconds; for
    // within = 100 the span is 100 / 111.2 + 1, about 1.9 degrees.
    const double latitudeSpan = within / (EarthRadiusKilometres / Radian) + 1;
    const auto field = [](int index) { return QStringLiteral("CAST(\"%1\" AS INTEGER)").arg(CityTable::TextField(index)); };
    QString statement = QStringLiteral("SELECT * FROM \"%1\" WHERE %2 BETWEEN ? AND ?")
                            .arg(CityTable::TableName(), field(5));
    const double magnitude = std::abs(latitude);
    *bounds = { int(std::floor(std::max(0.0, magnitude - latitudeSpan))), int(std::ceil(magnitude + latitudeSpan)) };
    // The parallel of the band closest to a pole has the shortest degree of longitude, so a span
    // measured there covers the whole band.
    const double nearestPole = std::min(90.0, magnitude + latitudeSpan);
    // Kilometres per degree of longitude on that parallel, for example about 55.6 at 60° and 0 at
    // the pole itself.
    const double parallel = std::cos(nearestPole / Radian) * EarthRadiusKilometres / Radian;
    // Near the poles, and near the 180th meridian and Greenwich where the
    // magnitudes fold, every longitude is a candidate.
    if (parallel > 1.0) {
        // For within = 100 at 55.6 km per degree the span is 100 / 55.6 + 1, about 2.8 degrees.
        const double longitudeSpan = within / parallel + 1;
        const double longitudeMagnitude = std::abs(longitude);
        // A span reaching 0 or 180 would fold the magnitudes back on themselves, so no longitude
        // condition is added and bounds keeps only its two latitude entries.
        if (longitudeMagnitude - longitudeSpan > 0 && longitudeMagnitude + longitudeSpan < 180) {
            statement += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(field(2));
            *bounds << int(std::floor(longitudeMagnitude - longitudeSpan)) << int(std::ceil(longitudeMagnitude + longitudeSpan));
        }
    }
    return statement;
}

// Gives no place when the statement fails to prepare or run, the same as when no row lies within
// reach.
std::optional<NearPlace> NearestIn(const QSqlDatabase& database, double latitude, double longitude, double within)
{
    QList<int> bounds;
    QSqlQuery query(database);
    // The rows are read once, in order, so the query need not keep them for scrolling back.
    query.setForwardOnly(true);
    if (!query.prepare(CandidatesStatement(latitude, longitude, within, &bounds)))
        return std::nullopt;
    // The bounds are bound by position: latitude low and high first, then longitude low and high
    // when that condition was added.
    for (const int bound : bounds)
        query.addBindValue(bound);
    if (!query.exec())
        return std::nullopt;
    std::optional<NearPlace> nearest;
    while (query.next()) {
        // A row that ConfirmPlace rejects, for example one with a coordinate out of range, is
        // skipped, not treated as a failure.
        const std::optional<BirthPlace> place = ConfirmPlace(FieldsOfRecord(query.record()));
        if (!place)
            continue;
        const double kilometres = GlobeKilometres(latitude, longitude, place->latitude, place->longitude);
        // The strict comparison keeps the first row read among rows at equal distance.
        if (kilometres <= within && (!nearest || kilometres < nearest->kilometres))
            nearest = NearPlace { *place, kilometres };
    }
    return nearest;
}

} // namespace

// With a = sin²(Δφ/2) + cos φ1 cos φ2 sin²(Δλ/2), the distance is 2R asin(√a); points one degree
// of latitude apart give about 111.2 km.
double GlobeKilometres(double latitude1, double longitude1, double latitude2, double longitude2)
{
    // The haversine formula, sound for short distances as for long ones.
    const double halfLatitude = std::sin((latitude2 - latitude1) / Radian / 2);
    const double halfLongitude = std::sin((longitude2 - longitude1) / Radian / 2);
    const double a = halfLatitude * halfLatitude
        + std::cos(latitude1 / Radian) * std::cos(latitude2 / Radian) * halfLongitude * halfLongitude;
    // Rounding can push √a slightly above 1 for nearly antipodal points, which would put asin
    // outside its domain.
    return 2 * EarthRadiusKilometres * std::asin(std::min(1.0, std::sqrt(a)));
}

std::optional<NearPlace> NearestAtlasPlace(const QString& tablePath, double latitude, double longitude,
                                           double withinKilometres)
{
    // A non-finite coordinate would make every bound in the statement meaningless, so it is turned
    // away before any connection is opened.
    if (!QFileInfo(tablePath).isFile() || !std::isfinite(latitude) || !std::isfinite(longitude))
        return std::nullopt;
    // The atomic counter gives each call its own connection name, so calls made at the same time
    // from different threads do not share one connection.
    static std::atomic<int> finds { 0 };
    const QString connection = QStringLiteral("nearest place %1").arg(++finds);
    std::optional<NearPlace> nearest;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(tablePath);
        // Opens the file read-only and waits up to 1500 ms on a locked database before a query
        // fails.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1500"));
        if (database.open())
            nearest = NearestIn(database, latitude, longitude, withinKilometres);
        database.close();
    }
    // The block above has already destroyed the last QSqlDatabase handle on this connection, which
    // removeDatabase needs before it can drop the connection cleanly.
    QSqlDatabase::removeDatabase(connection);
    return nearest;
}
