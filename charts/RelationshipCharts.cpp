/*
 * Builds the composite and Davison charts of a pair. CompositeOf sets each body and the midheaven
 * at the nearer midpoint of the two charts' values and flags the pairs that stand nearly opposed.
 * It then takes the cusps and ascendant in one of three ways: recomputed from the midheaven at a
 * latitude, as midpoints of the two charts' cusps, or as each chart's cusps measured from its own
 * midheaven, averaged and laid onto the composite midheaven. DavisonOf instead computes a real
 * chart at the mean moment, at a place DavisonPlaceOf finds by one of three methods.
 */
#include "RelationshipCharts.h"

#include "core/ChartLimits.h"
#include "ephemeris/ChartComputation.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Radian = 180 / std::numbers::pi;

double Reduced(double longitude)
{
    double reduced = std::fmod(longitude, 360.0);
    if (reduced < 0)
        reduced += 360.0;
    // A tiny negative arc rounds up to 360 itself.
    return reduced >= 360.0 ? 0.0 : reduced;
}

// A longitude in -180..180 (180 itself rather than -180).
double EastWest(double longitude)
{
    const double reduced = Reduced(longitude);
    return reduced > 180.0 ? reduced - 360.0 : reduced;
}

// The house system a chart made of both charts' houses stands for: the pair's
// when both charts were computed in it, otherwise the one used instead.
QString UsedOfBoth(const Chart& first, const Chart& second)
{
    // If PersonA's chart fell back, its used system is given; otherwise PersonB's used system is
    // given, which equals the requested one when PersonB did not fall back either.
    return first.HousesFellBack() ? first.houseSystemUsed : second.houseSystemUsed;
}

// The cusp or angle `point` of a chart measured from its MC, carried to the
// composite MC with the other chart's arc: the mean of the two arcs.
double Anchored(double compositeMidheaven, double pointA, double midheavenA, double pointB, double midheavenB)
{
    // With the composite MC at 100, A's cusp 30° past A's MC and B's cusp 50° past B's MC, the
    // cusp lands at 140.
    return Reduced(compositeMidheaven + (Reduced(pointA - midheavenA) + Reduced(pointB - midheavenB)) / 2);
}

} // namespace

// For 350 and 10 the plain middle is 180, but the gap of 340 exceeds 180, so the result turns to
// 0. For 10 and 50 it is 30. For 0 and 180 the gap is exactly 180, so the plain middle, 90, is
// kept.
double NearMidpoint(double first, double second)
{
    const double a = Reduced(first);
    const double b = Reduced(second);
    const double middle = (a + b) / 2;
    // Exactly opposed: the middle of the two as read in 0..360, either way round.
    return std::abs(a - b) <= 180.0 ? middle : Reduced(middle + 180.0);
}

bool NearOpposition(double first, double second)
{
    const double arc = Reduced(second - first);
    return std::abs(arc - 180.0) <= OppositionMargin;
}

// Sums the forward arc from each cusp to the next. Cusps in order give one turn, 360. Swapping 60
// and 30 in 0, 30, 60, 90… makes the step from 60 to 30 wrap by 330, which brings the total to
// 720. The 1e-6 absorbs rounding.
bool CuspsInOrder(const std::array<double, HouseCount>& cusps)
{
    double turn = 0.0;
    for (int house = 0; house < HouseCount; ++house)
        turn += Reduced(cusps[(house + 1) % HouseCount] - cusps[house]);
    // One turn, or two or more when a cusp stands before the one it follows.
    return turn < 360.0 + 1e-6;
}

bool CompositeChart::AnyNearOpposition() const
{
    for (const bool near : nearOpposition)
        if (near)
            return true;
    return midheavenNearOpposition;
}

std::optional<CompositeChart> CompositeOf(const PairCharts& pair, const CompositeOptions& options)
{
    // An explicit latitude outside the limits fails the whole chart; an unset one falls back to
    // the mean of the two birth latitudes.
    if (options.latitude && !WithinLimits(*options.latitude, -LatitudeLimit, LatitudeLimit))
        return std::nullopt;
    const Chart& a = pair.personA;
    const Chart& b = pair.personB;

    CompositeChart composite;
    composite.houseMethod = options.houses;
    Chart& chart = composite.chart;
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& first = a.bodies[body];
        const ChartBody& second = b.bodies[body];
        chart.bodies[body] = { NearMidpoint(first.longitude, second.longitude),
                               (first.latitude + second.latitude) / 2, (first.speed + second.speed) / 2 };
        composite.nearOpposition[body] = NearOpposition(first.longitude, second.longitude);
    }
    chart.julianDayUt = (a.julianDayUt + b.julianDayUt) / 2;
    chart.julianDayEt = (a.julianDayEt + b.julianDayEt) / 2;
    // The house system is PersonA's, and the Derived method computes the houses in it.
    chart.houseSystem = a.houseSystem;
    // Set here for the Anchored method. Derived replaces it with the midheaven the house
    // computation returns.
    chart.midheaven = NearMidpoint(a.midheaven, b.midheaven);
    composite.midheavenNearOpposition = NearOpposition(a.midheaven, b.midheaven);
    composite.houseLatitude = options.latitude.value_or((a.place.latitude + b.place.latitude) / 2);
    chart.place.latitude = composite.houseLatitude;
    chart.place.longitude = (a.place.longitude + b.place.longitude) / 2;

    switch (options.houses) {
    case CompositeHouseMethod::Derived: {
        composite.obliquity = TrueObliquity(chart.julianDayUt);
        // The midpoint midheaven is turned into a right ascension with the obliquity of the mean
        // moment. Houses are then cast from that value at the composite latitude, as though it
        // were a real sky.
        const double armc = RightAscensionOfMidheaven(chart.midheaven, composite.obliquity);
        const ArmcHouses houses
            = ComputeHousesFromArmc(armc, composite.houseLatitude, composite.obliquity, chart.houseSystem);
        chart.cusps = houses.cusps;
        chart.ascendant = houses.ascendant;
        chart.midheaven = houses.midheaven;
        chart.houseSystemUsed = houses.houseSystemUsed;
        break;
    }
    case CompositeHouseMethod::Midpoint:
        for (int house = 0; house < HouseCount; ++house)
            chart.cusps[house] = NearMidpoint(a.cusps[house], b.cusps[house]);
        chart.ascendant = NearMidpoint(a.ascendant, b.ascendant);
        chart.houseSystemUsed = UsedOfBoth(a, b);
        break;
    case CompositeHouseMethod::Anchored:
        for (int house = 0; house < HouseCount; ++house)
            chart.cusps[house] = Anchored(chart.midheaven, a.cusps[house], a.midheaven, b.cusps[house], b.midheaven);
        chart.ascendant = Anchored(chart.midheaven, a.ascendant, a.midheaven, b.ascendant, b.midheaven);
        chart.houseSystemUsed = UsedOfBoth(a, b);
        break;
    }
    composite.cuspsInOrder = CuspsInOrder(chart.cusps);
    return composite;
}

// Mean averages raw coordinates, so 170 and −170 give longitude 0. ShortArc gives 180 for the same
// pair. GreatCircle falls through to the vector sum.
DavisonPlace DavisonPlaceOf(const ChartPlace& first, const ChartPlace& second, DavisonPlaceMethod method)
{
    const double meanLatitude = (first.latitude + second.latitude) / 2;
    switch (method) {
    case DavisonPlaceMethod::Mean:
        return { meanLatitude, (first.longitude + second.longitude) / 2, false };
    case DavisonPlaceMethod::ShortArc:
        return { meanLatitude, EastWest(NearMidpoint(first.longitude, second.longitude)), false };
    case DavisonPlaceMethod::GreatCircle:
        break;
    }
    // The sum of the two places' unit vectors points at the midpoint.
    const auto vector = [](const ChartPlace& place) {
        const double latitude = place.latitude / Radian;
        const double longitude = place.longitude / Radian;
        return std::array<double, 3> { std::cos(latitude) * std::cos(longitude),
                                       std::cos(latitude) * std::sin(longitude), std::sin(latitude) };
    };
    const std::array<double, 3> u = vector(first);
    const std::array<double, 3> v = vector(second);
    const double x = u[0] + v[0];
    const double y = u[1] + v[1];
    const double z = u[2] + v[2];
    const double across = std::hypot(x, y);
    // Two antipodal places sum to a zero vector and have no midpoint; the place is flagged, with
    // latitude 0 and the short-arc longitude.
    if (std::hypot(across, z) < 1e-12)
        return { 0.0, EastWest(NearMidpoint(first.longitude, second.longitude)), true };
    // At a pole the longitude is any; keep the mean one there.
    const double longitude = across < 1e-12 ? EastWest((first.longitude + second.longitude) / 2)
                                            : std::atan2(y, x) * Radian;
    return { std::atan2(z, across) * Radian, longitude, false };
}

DavisonChart DavisonOf(const PairCharts& pair, DavisonPlaceMethod method)
{
    const Chart& a = pair.personA;
    const Chart& b = pair.personB;
    const DavisonPlace place = DavisonPlaceOf(a.place, b.place, method);
    DavisonChart davison;
    davison.placeMethod = method;
    davison.antipodes = place.antipodes;
    // The moment is the mean of the two UT times, computed as a real chart in PersonA's house
    // system.
    davison.chart = ComputeChartAt((a.julianDayUt + b.julianDayUt) / 2, place.latitude, place.longitude,
                                   a.houseSystem);
    davison.chart.place.latitude = place.latitude;
    davison.chart.place.longitude = place.longitude;
    return davison;
}
