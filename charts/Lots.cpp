/*
 * Computes a chart's twelve lots by projecting, from the ascendant, the arc between the two points
 * a rule table gives for each lot. Whether the birth is by day or by night decides which way a
 * reversing lot takes that arc. LotsOf fills the lots in table order, so Love, whose points are
 * the Fortune and Spirit lots, reads those two after they are stored. LotArcText puts the same
 * table into words. LotContactsOf measures the love and marriage lots against a partner's planets
 * and angles, and PairLotContacts runs it once in each direction.
 */
#include "Lots.h"

#include <cmath>

namespace {

// std::fmod keeps the sign of its dividend, so -30 comes back as -30 and is lifted to 330, while
// 725 gives 5.
double Reduced(double longitude)
{
    double reduced = std::fmod(longitude, 360.0);
    if (reduced < 0)
        reduced += 360.0;
    // A tiny negative arc rounds up to 360 itself.
    return reduced >= 360.0 ? 0.0 : reduced;
}

// The shorter arc between two longitudes, 0..180.
double Distance(double from, double to)
{
    // From 350 to 10 the reduced arc is 20, which is kept. From 10 to 250 it is 240, which is
    // folded to 120.
    const double arc = Reduced(to - from);
    return arc > 180.0 ? 360.0 - arc : arc;
}

// The two lots other lots are measured from, after the bodies' indices.
constexpr int FortunePoint = -1;
// Negative, so they never clash with a body index (0..9) or with the angle codes 100 and 101 that
// ContactPointName reads.
constexpr int SpiritPoint = -2;

// `from` and `to` are body indices or one of the two lot points above. `reversesByNight` swaps
// them in a night birth.
struct LotRule {
    int from = 0;
    int to = 0;
    bool reversesByNight = false;
};

// Indexed by Lot; the fathers' `to` is Saturn, or Jupiter with Saturn under the Sun's beams.
constexpr std::array<LotRule, LotCount> Rules { {
    { 0, 1, true },                    // Fortune
    { 1, 0, true },                    // Spirit
    { FortunePoint, SpiritPoint, true }, // Love
    { 6, 3, false },                   // MenMarriage
    { 3, 6, false },                   // WomenMarriage
    { 1, 2, false },                   // Friends
    { 6, 3, true },                    // Hope
    { 5, 6, true },                    // Children
    { 6, 5, false },                   // Brothers
    { 0, 6, true },                    // Fathers
    { 3, 1, true },                    // Mother
    { 5, 6, true },                    // Life
} };

// Compared strictly, so a Saturn exactly 15° from the Sun keeps the fathers' lot on Saturn.
constexpr double BeamsOfTheSun = 15.0;

QString PointName(int point)
{
    switch (point) {
    case FortunePoint: return QStringLiteral("سهم السعادة");
    case SpiritPoint: return QStringLiteral("سهم الغيب");
    default: return ContactPointName(point);
    }
}

} // namespace

// With the ascendant at 100 and the Sun at 250, the arc is 150, so the Sun is below the horizon
// and the birth is by night. With the Sun at 300 the arc is 200, so the birth is by day. A Sun on
// the ascendant gives 0, which counts as night.
bool IsDayBirth(const Chart& chart)
{
    // From the ascendant onwards lie houses 1 to 6 (below the horizon) over the
    // first half circle, houses 7 to 12 over the second.
    return Reduced(chart.bodies[0].longitude - chart.ascendant) >= 180.0;
}

ChartLots LotsOf(const Chart& chart, const LotOptions& options)
{
    ChartLots lots;
    lots.dayBirth = IsDayBirth(chart);
    const double sun = chart.bodies[0].longitude;
    lots.fathersFromJupiter = Distance(sun, chart.bodies[6].longitude) < BeamsOfTheSun;

    // Fortune and Spirit are read from `lots` as already stored. This works only because they sit
    // at indices 0 and 1, ahead of Love in the loop.
    const auto point = [&](int index) {
        switch (index) {
        case FortunePoint: return lots.LongitudeOf(Lot::Fortune);
        case SpiritPoint: return lots.LongitudeOf(Lot::Spirit);
        default: return chart.bodies[index].longitude;
        }
    };
    for (int lot = 0; lot < LotCount; ++lot) {
        // A copy, so the per-chart changes below leave the constexpr table, which LotArcText
        // reads, untouched.
        LotRule rule = Rules[lot];
        if (Lot(lot) == Lot::Fathers && lots.fathersFromJupiter)
            rule.to = 5;
        if ((Lot(lot) == Lot::MenMarriage && options.menMarriageReversedByNight)
            || (Lot(lot) == Lot::Brothers && options.brothersReversedByNight))
            rule.reversesByNight = true;
        const bool reversed = rule.reversesByNight && !lots.dayBirth;
        // With the ascendant at 100, the Sun at 20 and the Moon at 80, Fortune by day is 100 + 60
        // = 160. By night it is reversed: 100 + (20 − 80) = 40.
        const double arc = reversed ? point(rule.from) - point(rule.to) : point(rule.to) - point(rule.from);
        lots.longitudes[lot] = Reduced(chart.ascendant + arc);
        lots.reversed[lot] = reversed;
    }
    return lots;
}

QString LotName(int lot)
{
    // The order must follow the Lot enum, since the index is the lot's value.
    static const std::array<QString, LotCount> names {
        QStringLiteral("سهم السعادة"),
        QStringLiteral("سهم الغيب"),
        QStringLiteral("سهم الزهرة، المحبة والألفة"),
        QStringLiteral("سهم تزويج الرجال لهرمس"),
        QStringLiteral("سهم تزويج النساء لهرمس"),
        QStringLiteral("سهم الأصدقاء"),
        QStringLiteral("سهم الرجاء"),
        QStringLiteral("سهم الولد"),
        QStringLiteral("سهم الإخوة"),
        QStringLiteral("سهم الآباء"),
        QStringLiteral("سهم الأم"),
        QStringLiteral("سهم الحياة"),
    };
    return lot >= 0 && lot < LotCount ? names[lot] : QString();
}

QString LotArcText(int lot)
{
    if (lot < 0 || lot >= LotCount)
        return {};
    // Reads the unmodified rule, so the text ignores the options, the night reversal and this
    // chart's Jupiter switch. The appended note names that switch instead.
    const LotRule& rule = Rules[lot];
    QString text = QStringLiteral("من %1 إلى %2").arg(PointName(rule.from), PointName(rule.to));
    if (Lot(lot) == Lot::Fathers)
        text += QStringLiteral(" (إلى المشتري إذا كان زحل على أقل من 15° من الشمس)");
    return text;
}

QString ContactPointName(int point)
{
    // Index order is the body order used throughout; the angles come after as codes 100 and 101.
    static const std::array<QString, PlanetCount> planets {
        QStringLiteral("الشمس"), QStringLiteral("القمر"), QStringLiteral("عطارد"), QStringLiteral("الزهرة"),
        QStringLiteral("المريخ"), QStringLiteral("المشتري"), QStringLiteral("زحل"), QStringLiteral("أورانوس"),
        QStringLiteral("نبتون"), QStringLiteral("بلوطون"),
    };
    if (point >= 0 && point < PlanetCount)
        return planets[point];
    if (point == AscendantPoint)
        return QStringLiteral("الطالع");
    if (point == MidheavenPoint)
        return QStringLiteral("وسط السماء");
    return {};
}

QList<LotContact> LotContactsOf(Person owner, const ChartLots& lots, const Chart& partner)
{
    QList<LotContact> contacts;
    QList<int> points;
    for (int planet = 0; planet < PlanetCount; ++planet)
        points << planet;
    points << AscendantPoint << MidheavenPoint;
    for (const Lot lot : LoveLots) {
        for (const int point : points) {
            // The two angle codes pick the partner's ascendant and midheaven; any other point
            // indexes the partner's bodies.
            const double longitude = point == AscendantPoint ? partner.ascendant
                : point == MidheavenPoint                    ? partner.midheaven
                                                             : partner.bodies[point].longitude;
            const double distance = Distance(lots.LongitudeOf(lot), longitude);
            for (const int angle : { 0, 60, 90, 120, 180 }) {
                const double limit = angle == 0 || angle == 180 ? LotConjunctionOrb : LotAspectOrb;
                // The distance is 0..180 and the orbs are at most 3°, so at most one angle matches
                // a point. At 62.5 the orb to 60 is 2.5, which is not under 2, so there is no
                // contact. At 178 the orb to 180 is 2, which is under 3, so there is a contact.
                const double orb = std::abs(distance - angle);
                if (orb < limit)
                    contacts.append({ owner, lot, point, angle, orb });
            }
        }
    }
    return contacts;
}

QList<LotContact> PairLotContacts(const Chart& personA, const Chart& personB, const LotOptions& options)
{
    return LotContactsOf(Person::A, LotsOf(personA, options), personB)
        + LotContactsOf(Person::B, LotsOf(personB, options), personA);
}
