#pragma once

#include "PainterWheelSurface.h"

#include <QColor>
#include <QRectF>

struct WheelCharts;
class QPainter;

// The square of surface pixels that holds the whole wheel: the frame, the
// cusp figures reaching out to the ascendant's tip, and both rings of glyph labels.
QRectF WheelBox();

// The colour of each ring of glyph labels on the screen: the inner ring green,
// the outer one pale yellow; and their size in points.
QColor GlyphRingColour(GlyphRing ring);
inline constexpr qreal GlyphLabelPointSize = 15.75;

// Draws a wheel with `painter` into `target` (device
// coordinates of the painter), scaled to fit and centred: everything DrawWheel
// draws, then the glyph of each body where DrawWheel places its label. The
// background is left as it is. The painter's state is restored afterwards.
void PaintWheel(const WheelCharts& charts, QPainter& painter, const QRectF& target, WheelPalette palette);
