#pragma once

#include <QByteArray>
#include <QString>

struct PairCharts;
struct WorkingPair;

// A calculated pair as JSON: the input as the calculation understood it (each
// person's name, birth date and time, place with its coordinates and time
// zone, the offset from Universal Time used, the Julian days), both charts
// (the twelve bodies with longitude and speed, the twelve house cusps) and
// every aspect found, in the report's order, with the catalogue key of its
// text. Numbers are written in full: reading one back gives the same double.
// `charts` must be the calculation of `pair` (CalculatePair).
QByteArray PairJson(const WorkingPair& pair, const PairCharts& charts);

// The same JSON written to the file at `path` through QSaveFile. False, with
// the reason in `error`, when the file cannot be written.
bool WritePairJson(const QString& path, const WorkingPair& pair, const PairCharts& charts, QString* error = nullptr);
