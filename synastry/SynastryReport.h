#pragma once

#include <QList>
#include <QString>

#include <cstdint>

struct AppState;
class TextCatalogue;

// Kind of a contact as the catalogue keys it: -1 harmonious, 0 tense.
inline constexpr std::int16_t Harmonious = -1;
inline constexpr std::int16_t Tense = 0;

// Exchanges the two charts of `state.Positions` whole: slots 0..11 with
// 12..23, longitude and speed together, nodes and apogees included. Afterwards
// slot i holds PersonB's body i and slot 12 + i PersonA's, each with its own speed.
void ExchangeChartLongitudes(AppState& state);

// The catalogue text of an aspect between PersonB's planet in slot `i` (0..9)
// and PersonA's planet in slot `c` (12..21). PersonB's Uranus, Neptune and Pluto
// (i = 7, 8, 9) have no texts: the result is then empty.
QString AspectText(const TextCatalogue& catalogue, int i, int c, std::int16_t kind);

// The catalogue key of that text; 0 when there is none.
int AspectKey(int i, int c, std::int16_t kind);

// One aspect between PersonB's planet in slot `i` (0..9) and PersonA's in slot
// `c` (12..21) of the exchanged charts: the aspect's angle (0, 60, 90, 120 or
// 180), its kind, the separation |lon(i) - lon(c)| in single precision as it
// was tested, and the catalogue key of its text (0 when there is none).
struct FoundAspect {
    int i = 0;
    int c = 0;
    int angle = 0;
    std::int16_t kind = Tense;
    float separation = 0.0f;
    int key = 0;
};

// Every aspect of the charts as BuildSynastryReport leaves them (exchanged), in
// the report's order: one entry per text of the report, a pair of planets
// giving more than one when their separation lies in more than one window.
QList<FoundAspect> FindAspects(const AppState& state);

// Exchanges the charts, tests the ten planets of one chart against the ten of
// the other for the five major aspects within the orbs of `state`, and returns
// the report: introduction, one text and line break per aspect found, closing text.
QString BuildSynastryReport(AppState& state, const TextCatalogue& catalogue);
