#pragma once

#include "PainterWheelSurface.h"

#include <QColor>
#include <QRectF>

struct WheelCharts;
class QPainter;

// The square of surface pixels that holds the whole wheel of the main
// geometry: the frame, the cusp figures and both rings of labels.
QRectF WheelBox();
// The wheel's square with its legend below: what PaintWheel draws.
QRectF WheelPictureBox();

// The colour of each ring of glyph labels on the screen: the inner ring green,
// the outer one pale yellow; and their size in points.
QColor GlyphRingColour(GlyphRing ring);
inline constexpr qreal GlyphLabelPointSize = 15.75;

// Draws on `surface`, within WheelPictureBox(): DrawWheel's wheel, the glyph of
// each body where DrawWheel places its label, and the legend below.
void DrawWheelPicture(const WheelCharts& charts, WheelSurface& surface);

// Draws a wheel with `painter` into `target` (device
// coordinates of the painter), scaled to fit and centred: everything DrawWheel
// draws, then the glyph of each body where DrawWheel places its label, and the
// legend below. The background is left as it is. The painter's state is
// restored afterwards.
void PaintWheel(const WheelCharts& charts, QPainter& painter, const QRectF& target, WheelPalette palette);
