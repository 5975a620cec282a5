/*
 * Finds the stretches in which the slow planets stand within orb of an aspect to the pair's
 * watched points, and turns moments, bodies, points and contacts into text and catalogue keys.
 * FindTransits checks the period and orb, gathers the points with TransitPoints and the bodies
 * with TransitingBodies, then samples each body once over the whole period with SampleBody. It
 * scans those samples, for every point, aspect and side, with WindowsOfTarget. Stations and
 * crossings are both pinned down by RefineRoot, which asks the one BodyMotionReader for moments
 * between samples. The windows are finally ordered by beginning, body and point row.
 */
#include "Transits.h"

#include "charts/RelationshipCharts.h"
#include "core/ChartLimits.h"
#include "ephemeris/BodyMotion.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Body indices as TransitPoint's `which` counts them; TransitContactKey numbers its keys from
// Mars.
constexpr int Mars = 4;
constexpr int Jupiter = 5;
constexpr int Pluto = 9;

// Samples lie at most this far apart (days); between two samples with no
// station between them a body moves one way only.
constexpr double SampleStep = 1.0;
// A root is refined until its bracket is narrower than this (days, a tenth
// of a second) or the function is this close to zero (degrees).
constexpr double TimeTolerance = 0.1 / 86400;
constexpr double ValueTolerance = 1e-9;
// Caps the loop so a root whose bracket never narrows still ends; the bracket's middle is then
// returned.
constexpr int MostRefinements = 100;
// The longest period searched, in days: a century.
constexpr double LongestPeriod = 36525.0 + 1.0;

// A difference of longitudes wrapped to -180..180.
double Wrapped(double difference)
{
    // fmod keeps the sign of the difference, so one shift of 360 is enough: 350 gives -10, -190
    // gives 170, and both 180 and -180 give 180, so the range is (-180, 180].
    double wrapped = std::fmod(difference, 360.0);
    if (wrapped > 180.0)
        wrapped -= 360.0;
    else if (wrapped <= -180.0)
        wrapped += 360.0;
    return wrapped;
}

double Normalized(double longitude)
{
    // Brings any longitude into 0..360: -30 gives 330, 720 gives 0.
    const double reduced = std::fmod(longitude, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

// A body's longitude (degrees) and speed at a Julian day; a negative speed marks it retrograde.
struct Sample {
    double time = 0.0;
    double longitude = 0.0;
    double speed = 0.0;
};

// The root in (a, b] of a function whose values at the two ends lie on
// either side of zero (`valueA` < 0 differs from `valueB` < 0), by the
// Illinois form of the false position: a bracket that always holds the root
// and narrows faster than halving. `evaluate` gives the value at a moment.
template <typename Function>
double RefineRoot(double a, double b, double valueA, double valueB, Function evaluate)
{
    // Which end the last step replaced: -1 for `b`, +1 for `a`, 0 before the first step.
    int kept = 0;
    for (int step = 0; step < MostRefinements && b - a > TimeTolerance; ++step) {
        // The secant through the two ends: with a=0, b=1, valueA=-1, valueB=3, t = 1 - 3·1/4 =
        // 0.25.
        double t = b - valueB * (b - a) / (valueB - valueA);
        // Keep the guess strictly inside, as rounding could put it on an end.
        if (!(t > a && t < b))
            t = (a + b) / 2;
        const double value = evaluate(t);
        if (std::abs(value) < ValueTolerance)
            return t;
        // The guess has the sign of `b`'s end, so it replaces `b` and the bracket still straddles
        // zero.
        if ((value < 0) == (valueB < 0)) {
            b = t;
            valueB = value;
            // The same end kept twice: halve the value of the other so the
            // next guess moves towards it.
            if (kept == -1)
                valueA /= 2;
            kept = -1;
        } else {
            a = t;
            valueA = value;
            if (kept == 1)
                valueB /= 2;
            kept = 1;
        }
    }
    // Reached when the bracket is narrower than TimeTolerance or after MostRefinements steps.
    return (a + b) / 2;
}

// The body's samples over the period, at most a day apart, with its stations
// (where its motion turns) added, so that between two neighbours it moves one
// way only. False when stopped.
bool SampleBody(BodyMotionReader& reader, int body, const TransitPeriod& period, std::vector<Sample>& samples,
                const std::function<bool(double)>& progress, double doneBefore, double share)
{
    // Equal steps no longer than SampleStep: a period of 365.25 days gives 366 steps of about
    // 0.998 days, and even a very short period gets one step.
    const int steps = std::max(1, int(std::ceil((period.to - period.from) / SampleStep)));
    const double step = (period.to - period.from) / steps;
    samples.clear();
    samples.reserve(steps + 8);
    constexpr int ProgressEvery = 256;
    for (int k = 0; k <= steps; ++k) {
        // The last sample is taken at period.to itself, so rounding in k * step cannot leave the
        // end uncovered.
        const double time = k == steps ? period.to : period.from + k * step;
        const auto motion = reader.At(body, time);
        const Sample sample { time, motion.longitude, motion.speed };
        // The speed changes sign between neighbours: a station lies between them, found as a root
        // of the speed.
        if (!samples.empty() && (samples.back().speed < 0) != (sample.speed < 0)) {
            const Sample before = samples.back();
            const double station = RefineRoot(before.time, time, before.speed, sample.speed,
                                              [&](double t) { return reader.At(body, t).speed; });
            // The station is kept only strictly between the two samples, so the times keep rising;
            // it goes in before the current sample.
            if (station > before.time && station < time) {
                const auto at = reader.At(body, station);
                samples.push_back({ station, at.longitude, at.speed });
            }
        }
        samples.push_back(sample);
        // Every 256 samples, reports how far through this body's share of the whole it is; a false
        // answer stops the search.
        if (progress && k % ProgressEvery == 0 && !progress(doneBefore + share * k / steps))
            return false;
    }
    return true;
}

struct Crossing {
    double time = 0.0;
    // The level crossed: -1 the orb behind, 0 the exact aspect, +1 the orb ahead.
    int level = 0;
    bool retrograde = false;
};

// The windows of one transiting body to one aspect point.
void WindowsOfTarget(BodyMotionReader& reader, int body, const std::vector<Sample>& samples, double target,
                     const TransitSettings& settings, const TransitPeriod& period, TransitWindow pattern,
                     QList<TransitWindow>& windows)
{
    // fa and fb are each sample's distance from the target, wrapped to (-180, 180].
    const double orb = settings.orb;
    std::vector<Crossing> crossings;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const Sample& a = samples[i];
        const Sample& b = samples[i + 1];
        const double fa = Wrapped(a.longitude - target);
        const double fb = Wrapped(b.longitude - target);
        // Far from the point: the jump at +-180 lies here, never a crossing.
        if (std::abs(fa) > 90 || std::abs(fb) > 90)
            continue;
        // Both ends lie beyond the same edge of the orb; the body moves one way only between
        // neighbours, so no level lies between them.
        if (std::min(fa, fb) > orb || std::max(fa, fb) < -orb)
            continue;
        // Each of the three levels (-orb, 0, +orb) is crossed where f - offset changes sign. With
        // orb 1, fa = -1.5 and fb = 0.5, the -1 and 0 levels are crossed and the +1 level is not.
        for (int level = -1; level <= 1; ++level) {
            const double offset = level * orb;
            const double ga = fa - offset;
            const double gb = fb - offset;
            if ((ga < 0) == (gb < 0))
                continue;
            bool retrograde = false;
            // `retrograde` ends up holding the motion at the last moment RefineRoot evaluated,
            // close to the crossing.
            const double time = RefineRoot(a.time, b.time, ga, gb, [&](double t) {
                const auto at = reader.At(body, t);
                retrograde = at.speed < 0;
                return Wrapped(at.longitude - target) - offset;
            });
            crossings.push_back({ time, level, retrograde });
        }
    }
    // Within one pair of samples the levels are found -1, 0, +1, which is their order in time only
    // for a body moving forward; the sort puts a retrograde body's crossings in time order as
    // well.
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& x, const Crossing& y) { return x.time < y.time; });

    // A body already within the open orb at the start opens its window at period.from.
    const double first = Wrapped(samples.front().longitude - target);
    bool inside = first > -orb && first < orb;
    TransitWindow open = pattern;
    if (inside) {
        open.begin = period.from;
        open.beginsBefore = true;
    }
    // A level-0 crossing is a hit of the window being built; an edge crossing either closes that
    // window or opens one. With orb 1 and crossings -1 at t1, 0 at t2, +1 at t3, one window runs
    // t1..t3 with a hit at t2.
    for (const Crossing& crossing : crossings) {
        if (crossing.level == 0) {
            open.hits.append({ crossing.time, crossing.retrograde });
            continue;
        }
        if (inside) {
            open.end = crossing.time;
            windows.append(open);
            open = pattern;
        } else {
            open.begin = crossing.time;
        }
        inside = !inside;
    }
    // Still within the orb at the end: the window closes at period.to.
    if (inside) {
        open.end = period.to;
        open.endsAfter = true;
        windows.append(open);
    }
}

// The point's row in `points`, used to break ties when sorting; -1 when absent.
int RowOfPoint(const QList<TransitPoint>& points, const TransitPoint& point)
{
    return int(points.indexOf(point));
}

double JulianDayOfYear(int year)
{
    // Julian day number of 1 January at noon, less half a day: midnight UT.
    return double(QDate(year, 1, 1).toJulianDay()) - 0.5;
}

} // namespace

// Mars is included only with withMars, so the defaults give bodies 5 to 9.
QList<int> TransitingBodies(const TransitSettings& settings)
{
    QList<int> bodies;
    for (int body = settings.withMars ? Mars : Jupiter; body <= Pluto; ++body)
        bodies << body;
    return bodies;
}

QList<TransitPoint> TransitPoints(const PairCharts& pair, const TransitSettings& settings)
{
    QList<TransitPoint> points;
    if (settings.compositePoints) {
        // Made with default CompositeOptions: derived houses at the mean of the two birth
        // latitudes.
        if (const auto composite = CompositeOf(pair)) {
            const Chart& chart = composite->chart;
            for (int body : { 0, 1, 3, 4 })
                points.append({ PointOwner::Composite, body, chart.bodies[body].longitude });
            points.append({ PointOwner::Composite, AscendantPoint, chart.ascendant });
            points.append({ PointOwner::Composite, MidheavenPoint, chart.midheaven });
        }
    }
    const auto natal = [&](PointOwner owner, const Chart& chart) {
        for (int body : { 0, 1, 3 })
            points.append({ owner, body, chart.bodies[body].longitude });
    };
    if (settings.personAPoints)
        natal(PointOwner::PersonA, pair.personA);
    if (settings.personBPoints)
        natal(PointOwner::PersonB, pair.personB);
    return points;
}

std::optional<QList<TransitWindow>> FindTransits(const PairCharts& pair, const TransitPeriod& period,
                                                 const TransitSettings& settings,
                                                 const std::function<bool(double)>& progress)
{
    // The negated comparisons also turn away a NaN period end or orb. The period must lie between
    // midnight UT of 1 January of FirstComputableYear and of LastComputableYear, and be no longer
    // than LongestPeriod.
    if (!(period.to > period.from) || period.to - period.from > LongestPeriod
        || period.from < JulianDayOfYear(FirstComputableYear) || period.to > JulianDayOfYear(LastComputableYear)
        || !(settings.orb >= SmallestTransitOrb && settings.orb <= LargestTransitOrb))
        return std::nullopt;

    const QList<TransitPoint> points = TransitPoints(pair, settings);
    const QList<int> bodies = TransitingBodies(settings);
    QList<TransitWindow> windows;
    BodyMotionReader reader;
    std::vector<Sample> samples;
    for (int index = 0; index < bodies.size(); ++index) {
        const int body = bodies[index];
        // Each body gets an equal share of the progress; after its points are scanned the total
        // reached is (index + 1) * share.
        const double share = 1.0 / bodies.size();
        if (!SampleBody(reader, body, period, samples, progress, index * share, share))
            return std::nullopt;
        for (const TransitPoint& point : points) {
            // For 0 and 180, side -1 would give the same target as +1, so it is skipped: eight
            // targets per point and body.
            for (int angle : { 0, 60, 90, 120, 180 }) {
                for (int side : { 1, -1 }) {
                    if (side == -1 && (angle == 0 || angle == 180))
                        continue;
                    TransitWindow pattern;
                    pattern.transiting = body;
                    pattern.point = point;
                    pattern.angle = angle;
                    pattern.side = side;
                    // A point at 350 with a sextile gives 50 for side +1 and 290 for side -1.
                    const double target = Normalized(point.longitude + side * angle);
                    WindowsOfTarget(reader, body, samples, target, settings, period, pattern, windows);
                }
            }
        }
        if (progress && !progress((index + 1) * share))
            return std::nullopt;
    }
    // Ties in beginning fall to body, then point row; stable_sort keeps the loop's order (angle,
    // then side) for windows equal in all three.
    std::stable_sort(windows.begin(), windows.end(), [&](const TransitWindow& x, const TransitWindow& y) {
        if (x.begin != y.begin)
            return x.begin < y.begin;
        const int rowX = RowOfPoint(points, x.point);
        const int rowY = RowOfPoint(points, y.point);
        return x.transiting != y.transiting ? x.transiting < y.transiting : rowX < rowY;
    });
    return windows;
}

double JulianDayOf(const QDateTime& moment)
{
    // The Unix epoch, 1970-01-01 00:00 UTC, is Julian day 2440587.5, and a day is 86,400,000 ms.
    return double(moment.toMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
}

QDateTime MomentOf(double julianDayUt)
{
    // Rounded to the whole millisecond before building the moment.
    const double milliseconds = std::round((julianDayUt - 2440587.5) * 86400000.0);
    return QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), QTimeZone::utc());
}

QTimeZone ZoneOfPlace(const ChartPlace& place)
{
    // The named zone when it exists and is known; otherwise the place's fixed offset.
    if (!place.zoneId.isEmpty()) {
        QTimeZone zone(place.zoneId.toUtf8());
        if (zone.isValid())
            return zone;
    }
    return QTimeZone(place.OffsetSeconds());
}

namespace {

// The moment rounded to the nearest minute.
QDateTime MinuteOf(double julianDayUt)
{
    // Rounded in UT to the nearest minute: 05:07:29 shows as 05:07, 05:07:31 as 05:08.
    const double minutes = std::round((julianDayUt - 2440587.5) * 1440.0);
    return QDateTime::fromMSecsSinceEpoch(qint64(minutes) * 60000, QTimeZone::utc());
}

} // namespace

QString LocalMinuteText(double julianDayUt, const QTimeZone& zone)
{
    // The minute is rounded before the zone is applied, so the local text and the UT text differ
    // only by the zone's offset.
    return MinuteOf(julianDayUt).toTimeZone(zone).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString UniversalMinuteText(double julianDayUt)
{
    return MinuteOf(julianDayUt).toString(QStringLiteral("yyyy/MM/dd HH:mm")) + QStringLiteral(" UT");
}

QString TransitAspectAsciiName(int angle)
{
    // Only the five searched angles have names; any other gives an empty string.
    switch (angle) {
    case 0: return QStringLiteral("conjunction");
    case 60: return QStringLiteral("sextile");
    case 90: return QStringLiteral("square");
    case 120: return QStringLiteral("trine");
    case 180: return QStringLiteral("opposition");
    default: return {};
    }
}

namespace {

// Three tables indexed by body 0..9; the second gives the form TransitPointName uses, where the
// body's name comes before its owner's.
const std::array<const char16_t*, PlanetCount> BodyNames {
    u"الشمس", u"القمر", u"عطارد", u"الزهرة", u"المريخ", u"المشتري", u"زحل", u"أورانوس", u"نبتون", u"بلوطون",
};
const std::array<const char16_t*, PlanetCount> BodyNamesBefore {
    u"شمس", u"قمر", u"عطارد", u"زهرة", u"مريخ", u"مشتري", u"زحل", u"أورانوس", u"نبتون", u"بلوطون",
};
const std::array<const char*, PlanetCount> AsciiBodyNames {
    "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
};

} // namespace

QString TransitBodyName(int body)
{
    // A body outside 0..9 gives an empty string.
    return body >= 0 && body < PlanetCount ? QString::fromUtf16(BodyNames[body]) : QString();
}

QString TransitBodyAsciiName(int body)
{
    return body >= 0 && body < PlanetCount ? QString::fromLatin1(AsciiBodyNames[body]) : QString();
}

QString TransitPointName(const TransitPoint& point)
{
    QString owner;
    switch (point.owner) {
    case PointOwner::Composite: owner = QStringLiteral("المركّبة"); break;
    case PointOwner::PersonA: owner = QStringLiteral("الطالب"); break;
    case PointOwner::PersonB: owner = QStringLiteral("المطلوب"); break;
    }
    QString name;
    if (point.which == AscendantPoint)
        name = QStringLiteral("طالع");
    else if (point.which == MidheavenPoint)
        name = QStringLiteral("وسط سماء");
    else if (point.which >= 0 && point.which < PlanetCount)
        name = QString::fromUtf16(BodyNamesBefore[point.which]);
    // An unknown `which` gives an empty name, leaving only the blank and the owner.
    return name + u' ' + owner;
}

QString TransitPointAsciiName(const TransitPoint& point)
{
    QString owner;
    switch (point.owner) {
    case PointOwner::Composite: owner = QStringLiteral("composite"); break;
    case PointOwner::PersonA: owner = QStringLiteral("PersonA"); break;
    case PointOwner::PersonB: owner = QStringLiteral("PersonB"); break;
    }
    QString name;
    if (point.which == AscendantPoint)
        name = QStringLiteral("ascendant");
    else if (point.which == MidheavenPoint)
        name = QStringLiteral("MC");
    else
        name = TransitBodyAsciiName(point.which);
    // Owner first, then the name; an unknown body gives an empty name after the blank.
    return owner + u' ' + name;
}

namespace {

// Point keys run from here over the twelve indices PointIndex gives.
constexpr int FirstPointKey = 830;

// Composite points take 0..5 in TransitPoints' order, PersonA's Sun, Moon and Venus 6..8 and
// PersonB's 9..11; any other point -1. PersonB's Venus (3) gives 9 + 2 = 11.
int PointIndex(const TransitPoint& point)
{
    static const std::array<int, 6> composite { 0, 1, 3, 4, AscendantPoint, MidheavenPoint };
    static const std::array<int, 3> natal { 0, 1, 3 };
    if (point.owner == PointOwner::Composite) {
        const auto found = std::find(composite.begin(), composite.end(), point.which);
        return found == composite.end() ? -1 : int(found - composite.begin());
    }
    const auto found = std::find(natal.begin(), natal.end(), point.which);
    if (found == natal.end())
        return -1;
    return (point.owner == PointOwner::PersonA ? 6 : 9) + int(found - natal.begin());
}

} // namespace

int TransitContactKey(int transiting, int angle)
{
    if (transiting < Mars || transiting > Pluto)
        return 0;
    // Three keys per body from Mars: 0 conjunction, 1 sextile or trine, 2 any other angle. Saturn
    // (6) square gives FirstTransitKey + 2·3 + 2 = FirstTransitKey + 8; a body outside Mars..Pluto
    // gives 0.
    const int kind = angle == 0 ? 0 : (angle == 60 || angle == 120) ? 1 : 2;
    return FirstTransitKey + (transiting - Mars) * 3 + kind;
}

int TransitPointKey(const TransitPoint& point)
{
    const int index = PointIndex(point);
    return index < 0 ? 0 : FirstPointKey + index;
}

QList<int> TransitKeys()
{
    QList<int> keys;
    // 18 = six bodies from Mars to Pluto, times three kinds of contact; then the twelve point
    // keys.
    for (int key = FirstTransitKey; key < FirstTransitKey + 18; ++key)
        keys << key;
    for (int key = FirstPointKey; key < FirstPointKey + 12; ++key)
        keys << key;
    return keys;
}
