#pragma once


#include "core/PairCharts.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "TextCatalogue.h"

// The catalogue key of the text of an aspect between PersonA's planet `bodyA`
// and PersonB's planet `bodyB` (0..9): 100 + 20 * bodyA + 2 * bodyB, plus 1 for
// a harmonious and 2 for a tense contact, so 101..300; 0 for a body outside
// the ten planets.
int AspectKey(int bodyA, int bodyB, std::int16_t kind);

// The one aspect finder: tests the ten planets of PersonB against the ten of
// PersonA for the five major aspects within the orbs of `settings`, and lists
// every aspect found in the report's order (PersonB's planets outer, PersonA's
// inner; for one pair of planets conjunction, square, opposition, trine,
// sextile), more than one for a pair whose separation lies in more than one
// window. The separation |lon(B) - lon(A)| is kept in single precision and
// every window is strict: a distance of exactly 5 is no conjunction with an orb
// of 5 while 4.99 is. Two planets at the same longitude (a distance of 0, as
// for twins) are in conjunction.
QList<Aspect> FindAspects(const Chart& personA, const Chart& personB, const AspectSettings& settings);

// The aspects among the ten planets of one chart (a composite or Davison
// chart), found with the same windows and orbs: each pair of planets once,
// `bodyA` the earlier planet and `bodyB` the later, in the order of `bodyA`,
// then `bodyB`, then conjunction, square, opposition, trine, sextile. A
// conjunction reads as tense when the later planet is Mars, Saturn or an
// outer planet. No catalogue key: the readings key them themselves.
QList<Aspect> FindAspectsWithin(const Chart& chart, const AspectSettings& settings);

// The report: the introduction, one text and line break per aspect found
// (an empty text for an aspect without a key), the section
// «من تراث العرب» where one is given (HeritageSection), the closing text.
// Each text is read in `voice` (TextCatalogue::VoicedText).
QString BuildSynastryReport(const QList<Aspect>& aspects, const TextCatalogue& catalogue, const QString& heritage = {},
                            const ReportVoice& voice = {});

// Where the text of one aspect lies in a report: from `offset`, `length`
// characters (none for an aspect without a key).
struct AspectTextSpan {
    qsizetype offset = 0;
    qsizetype length = 0;

    friend bool operator==(const AspectTextSpan&, const AspectTextSpan&) = default;
};

// The report cut back into what BuildSynastryReport made it of: for each of
// `aspects`, in order, where its catalogue text lies in `report`. None when
// `report` is not the report of these aspects with this catalogue (a report
// built from another catalogue, or a text edited since), so that no text is
// ever taken for the text of another aspect. The section «من تراث العرب»
// between the aspects and the closing text, where there is one, is passed over.
std::optional<QList<AspectTextSpan>> AspectTextSpans(const QString& report, const QList<Aspect>& aspects,
                                                     const TextCatalogue& catalogue, const ReportVoice& voice = {});
