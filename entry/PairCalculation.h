#pragma once

#include <QString>

#include <array>

struct AppState;
struct WorkingPair;
class TextCatalogue;

// The confirmation of the birth-data form: both persons and the place of `pair`
// into `state` (times and dates read from the boxes' texts as the computation
// reads them), the zone derived from the longitude and PersonA's year, both
// charts, and the report, which is kept in `pair`.
void CalculatePair(WorkingPair& pair, AppState& state, const TextCatalogue& catalogue);

// The twelve summary labels of the main window (LabData(0..11)) for a
// calculated pair; labels 8 and 9 hold symbol letters.
inline constexpr int SummaryCount = 12;
std::array<QString, SummaryCount> SummaryTexts(const WorkingPair& pair, const AppState& state);
