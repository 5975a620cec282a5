#pragma once

#include "charts/Lots.h"
#include "core/Chart.h"
#include "core/PairCharts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

// The relationship's year ahead: the slow planets' transits over the pair's
// sensitive points, each contact as an orb window with the exact hits inside
// it, found to the second.

// Whose point a transit touches.
enum class PointOwner { Composite, PersonA, PersonB };

struct TransitPoint {
    PointOwner owner = PointOwner::Composite;
    // A body index (0 Sun .. 9 Pluto), AscendantPoint or MidheavenPoint (charts/Lots.h).
    int which = 0;
    double longitude = 0.0;

    friend bool operator==(const TransitPoint&, const TransitPoint&) = default;
};

// What the reader chooses: the orb, whether Mars transits too, which groups
// of points are watched.
struct TransitSettings {
    double orb = 1.0;
    bool withMars = false;
    bool compositePoints = true;
    bool personAPoints = true;
    bool personBPoints = true;

    friend bool operator==(const TransitSettings&, const TransitSettings&) = default;
};

// The orbs the reader may choose, in degrees.
inline constexpr double SmallestTransitOrb = 0.1;
inline constexpr double LargestTransitOrb = 5.0;

// The transiting bodies of `settings`, slowest last: (Mars,) Jupiter .. Pluto.
QList<int> TransitingBodies(const TransitSettings& settings);

// The watched points of a pair in the order the rows are shown: the
// composite Sun, Moon, Venus, Mars, ascendant and MC, then PersonA's natal
// Sun, Moon and Venus, then PersonB's; groups switched off are left out.
// No composite points when the composite chart cannot be made.
QList<TransitPoint> TransitPoints(const PairCharts& pair, const TransitSettings& settings);

// One moment the transiting body stands exactly at the aspect.
struct TransitHit {
    double julianDayUt = 0.0;
    // The body was retrograde at the hit.
    bool retrograde = false;

    friend bool operator==(const TransitHit&, const TransitHit&) = default;
};

// A maximal stretch of the period in which the transiting body lies within
// the orb of the aspect to the point. `begin` and `end` are the moments it
// enters and leaves the orb, or the period's edges where it was already
// within the orb at the start (`beginsBefore`) or still is at the end
// (`endsAfter`). It holds no hit where the body turns round within the orb
// without reaching the aspect, and two or three around a station.
struct TransitWindow {
    int transiting = 0;
    TransitPoint point;
    // 0, 60, 90, 120 or 180; `side` +1 where the body stands that far ahead of
    // the point in the zodiac, -1 where behind (always +1 for 0 and 180).
    int angle = 0;
    int side = 1;
    double begin = 0.0;
    double end = 0.0;
    bool beginsBefore = false;
    bool endsAfter = false;
    QList<TransitHit> hits;

    // Harmonious (60, 120), tense (90, 180) or, for the conjunction, its own.
    bool Harmonious() const { return angle == 60 || angle == 120; }
};

// A period in Universal Time, as Julian days: from `from` up to `to`.
struct TransitPeriod {
    double from = 0.0;
    double to = 0.0;
};

// Every window of the pair's transits in `period`, ordered by their
// beginning (then by row). `progress` is called now and then with the share
// done (0..1); when it returns false the search stops and there is no
// result. No result either for a period that is empty or reversed, or that
// leaves the years the ephemeris accepts.
std::optional<QList<TransitWindow>> FindTransits(const PairCharts& pair, const TransitPeriod& period,
                                                 const TransitSettings& settings,
                                                 const std::function<bool(double)>& progress = {});

// Julian days and moments, to the millisecond.
double JulianDayOf(const QDateTime& moment);
QDateTime MomentOf(double julianDayUt);

// The time zone local times are read in for a place: its IANA zone, or its
// fixed offset where the place was typed by hand.
QTimeZone ZoneOfPlace(const ChartPlace& place);

// A moment as shown in lists and files: "2027/03/14 05:07" in the zone; the
// UTC form "2027/03/14 04:07 UT".
QString LocalMinuteText(double julianDayUt, const QTimeZone& zone);
QString UniversalMinuteText(double julianDayUt);

// Arabic names (the aspect's is AspectName's): the point with its owner
// ("شمس المركّبة", "زهرة الطالب"), the transiting body.
QString TransitPointName(const TransitPoint& point);
QString TransitBodyName(int body);
// ASCII names for files: "square", "composite Sun", "Saturn".
QString TransitAspectAsciiName(int angle);
QString TransitPointAsciiName(const TransitPoint& point);
QString TransitBodyAsciiName(int body);

// The catalogue key of a window's one-line reading: the transiting body and
// the kind of contact (conjunction, harmonious, tense), and the key of the
// point's phrase. The reading is the two texts joined by a blank.
inline constexpr int FirstTransitKey = 800;
inline constexpr int LastTransitKey = 899;
int TransitContactKey(int transiting, int angle);
int TransitPointKey(const TransitPoint& point);
QList<int> TransitKeys();
