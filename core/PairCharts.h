#pragma once

#include "Chart.h"
#include "ChartKinds.h"

#include <QList>
#include <QString>

#include <cstdint>

// Kind of a contact as the catalogue keys it: -1 harmonious, 0 tense.
inline constexpr std::int16_t Harmonious = -1;
inline constexpr std::int16_t Tense = 0;

// The orbs of the five major aspects, in whole degrees, and whether the wheel
// draws a line for each.
struct AspectSettings {
    std::int16_t orbConjunction = 5;
    std::int16_t orbOpposition = 5;
    std::int16_t orbTrine = 3;
    std::int16_t orbSquare = 3;
    std::int16_t orbSextile = 2;
    bool drawConjunction = true;
    bool drawOpposition = true;
    bool drawSquare = true;
    bool drawTrine = true;
    bool drawSextile = true;

    friend bool operator==(const AspectSettings&, const AspectSettings&) = default;
};

// One major aspect between a planet of PersonA (`bodyA`, 0..9) and a planet of
// PersonB (`bodyB`): its angle (0, 60, 90, 120 or 180), its kind, the
// separation |lon(B) - lon(A)| in single precision as it was tested, and the
// catalogue key of its text (0 when the catalogue has none).
struct Aspect {
    int bodyA = 0;
    int bodyB = 0;
    int angle = 0;
    std::int16_t kind = Tense;
    float separation = 0.0f;
    int key = 0;

    friend bool operator==(const Aspect&, const Aspect&) = default;
};

// How a wheel is turned: PersonA's ascendant at the left, as astrologers
// read a chart, or 0 Aries at the left whatever the houses (the fixed zodiac).
enum class WheelOrientation { Ascendant, Zodiac };

// The result of calculating a pair: each person's chart, every aspect between
// them found once with the settings it was found with, and the report. The
// report, the wheel's lines, the tables and the exports all read these aspects.
struct PairCharts {
    Chart personA;
    Chart personB;
    AspectSettings settings;
    // In the report's order: PersonB's planets outer, PersonA's inner, and for
    // one pair of planets conjunction, square, opposition, trine, sextile.
    QList<Aspect> aspects;
    // Introduction, one text and line break per aspect with a text, closing.
    QString report;
    // How its wheel is drawn, in the window and in every export.
    WheelOrientation orientation = WheelOrientation::Ascendant;
    // Which chart the wheel and its exports show, and how the relationship
    // charts are found, in the window and in every export.
    RelationshipChoices relationship;
    // The city table a Davison chart's nearest place is named from; none when empty.
    QString cityTable;

    const Chart& ChartOf(Person person) const { return person == Person::A ? personA : personB; }
};
