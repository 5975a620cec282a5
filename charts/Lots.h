#pragma once

#include "core/Chart.h"

#include <QList>
#include <QString>

#include <array>

// The lots (السهام) of a chart as Abu Ma'shar set them down and al-Biruni
// copied them: each lot is projected from the ascendant by the arc from one
// point to another, lot = Asc + (to - from), and a lot that reverses takes the
// arc the other way round, Asc + (from - to), in a night birth.

enum class Lot {
    Fortune,        // سهم السعادة: Sun -> Moon, reversed by night
    Spirit,         // سهم الغيب: Moon -> Sun, reversed
    Love,           // سهم الزهرة، المحبة والألفة: Fortune -> Spirit, reversed
    MenMarriage,    // سهم تزويج الرجال لهرمس: Saturn -> Venus, the same by night
    WomenMarriage,  // سهم تزويج النساء لهرمس: Venus -> Saturn, the same
    Friends,        // سهم الأصدقاء: Moon -> Mercury, the same
    Hope,           // سهم الرجاء: Saturn -> Venus, reversed
    Children,       // سهم الولد: Jupiter -> Saturn, reversed
    Brothers,       // سهم الإخوة: Saturn -> Jupiter, the same
    Fathers,        // سهم الآباء: Sun -> Saturn (Sun -> Jupiter with Saturn within 15° of the Sun), reversed
    Mother,         // سهم الأم: Venus -> Moon, reversed
    Life,           // سهم الحياة: Jupiter -> Saturn, reversed
};
inline constexpr int LotCount = 12;

// Where later authors part from the table above: some reverse the men's
// marriage lot, or the brothers' lot, by night. Off by default.
struct LotOptions {
    bool menMarriageReversedByNight = false;
    bool brothersReversedByNight = false;

    friend bool operator==(const LotOptions&, const LotOptions&) = default;
};

// Whether the Sun stands above the horizon: in the upper half of the ecliptic
// from the descendant up to the ascendant (houses 7 to 12). A Sun exactly on
// the ascendant is counted as still below, one exactly on the descendant as
// still above.
bool IsDayBirth(const Chart& chart);

// The lots of one chart, with how they were decided.
struct ChartLots {
    bool dayBirth = true;
    // Saturn within 15° of the Sun: the fathers' lot was taken from Jupiter.
    bool fathersFromJupiter = false;
    // Indexed by Lot, each reduced to 0..360.
    std::array<double, LotCount> longitudes {};
    // Whether each lot took the arc the other way round (a reversing lot at night).
    std::array<bool, LotCount> reversed {};

    double LongitudeOf(Lot lot) const { return longitudes[int(lot)]; }
};
ChartLots LotsOf(const Chart& chart, const LotOptions& options = {});

// "سهم السعادة" .. "سهم الحياة"; empty for any other index.
QString LotName(int lot);
// The day formula in words: "من الشمس إلى القمر".
QString LotArcText(int lot);

// The lots whose contacts with a partner's chart are read: love and marriage.
inline constexpr std::array<Lot, 3> LoveLots { Lot::Love, Lot::MenMarriage, Lot::WomenMarriage };

// The partner's points a lot is measured against: the ten planets (0..9) and
// the two angles.
inline constexpr int AscendantPoint = 100;
inline constexpr int MidheavenPoint = 101;
// "الشمس" .. "بلوطون", "الطالع", "وسط السماء"; empty for any other point.
QString ContactPointName(int point);

// A major aspect between one person's lot of love or marriage and a planet or
// angle of the other: conjunction and opposition within 3°, square, trine and
// sextile within 2° (strictly within). `owner` is the person whose lot it is.
struct LotContact {
    Person owner = Person::A;
    Lot lot = Lot::Love;
    int point = 0;
    int angle = 0;
    double orb = 0.0;

    friend bool operator==(const LotContact&, const LotContact&) = default;
};
inline constexpr double LotConjunctionOrb = 3.0;
inline constexpr double LotAspectOrb = 2.0;

// Every contact of `owner`'s love and marriage lots with `partner`'s planets
// and angles: by lot (love, men's marriage, women's marriage), then by point
// (Sun to Pluto, ascendant, midheaven), then by angle (0, 60, 90, 120, 180).
QList<LotContact> LotContactsOf(Person owner, const ChartLots& lots, const Chart& partner);
// Both directions: PersonA's lots against PersonB's chart, then PersonB's against PersonA's.
QList<LotContact> PairLotContacts(const Chart& personA, const Chart& personB, const LotOptions& options = {});
