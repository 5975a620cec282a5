#pragma once

#include <QImage>
#include <QString>

struct PairCharts;

// The wheel alone, as the calculated pair `charts` shows it, drawn for paper
// on white. False, with the reason in `error`, when the file cannot be written.

// A PNG image `size` pixels square.
inline constexpr int DefaultPngSize = 2048;
inline constexpr int MinimumPngSize = 64;
inline constexpr int MaximumPngSize = 8192;
bool WriteWheelPng(const QString& path, const PairCharts& charts, int size, QString* error = nullptr);
// The picture that WriteWheelPng writes, opaque (Format_RGB32).
QImage WheelPngImage(const PairCharts& charts, int size);

// An SVG drawing: every circle, line and glyph of the wheel as vectors.
bool WriteWheelSvg(const QString& path, const PairCharts& charts, const QString& title, QString* error = nullptr);
