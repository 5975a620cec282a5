#pragma once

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

// Exchanges the charts, tests the ten planets of one chart against the ten of
// the other for the five major aspects within the orbs of `state`, and returns
// the report: introduction, one text and line break per aspect found, closing text.
QString BuildSynastryReport(AppState& state, const TextCatalogue& catalogue);
