/*
 * Sizes and paints the complete wheel picture. PaintWheel fits WheelPictureBox into a target
 * rectangle and hands a painter-backed surface to DrawWheelPicture. That function draws
 * DrawWheel's figures, then each body's letter at the placement DrawWheel returns, then the legend
 * in the band under WheelBox.
 */
#include "WheelPicture.h"

#include "WheelDrawing.h"
#include "WheelGeometry.h"

#include "common/Colors.h"
#include "common/ZodiacTexts.h"

#include <QPainter>

#include <algorithm>

QRectF WheelBox()
{
    const WheelGeometry geometry = MainWheelGeometry();
    // WheelEdge is the smallest divisor, so this half-side, 400 / 1.465 ≈ 273 pixels, is the
    // largest radius and encloses every ring.
    const double half = WheelRadius(geometry, WheelDivisor::WheelEdge);
    return { geometry.CentreX - half, geometry.CentreY - half, 2 * half, 2 * half };
}

QRectF WheelPictureBox()
{
    return WheelBox().adjusted(0, 0, 0, LegendHeight);
}

QColor GlyphRingColour(GlyphRing ring)
{
    return ColorFromBgr(ring == GlyphRing::Inner ? 0x0000FF00 : 0x00C0FFFF);
}

void DrawWheelPicture(const WheelCharts& charts, WheelSurface& surface)
{
    const GlyphPlacements placements = DrawWheel(charts, surface);
    // Surface settings stay in force until changed, so these reset dash, width and font before the
    // letters whatever DrawWheel last chose.
    surface.SetDashStyle(DashStyle::Solid);
    surface.SetLineWidth(1);
    surface.SetFont(false, GlyphLabelPointSize);
    for (const GlyphPlacement& placement : placements) {
        surface.SetColor(GlyphRingColour(placement.Ring));
        surface.SetTextPosition(float(placement.Left), float(placement.Top));
        surface.DrawText(BodyLetter(placement.Index));
    }
    const QRectF wheel = WheelBox();
    DrawWheelLegend(charts, surface, QRectF(wheel.left(), wheel.bottom(), wheel.width(), LegendHeight),
                    { GlyphRingColour(GlyphRing::Inner), GlyphRingColour(GlyphRing::Outer) });
}

void PaintWheel(const WheelCharts& charts, QPainter& painter, const QRectF& target, WheelPalette palette)
{
    const QRectF box = WheelPictureBox();
    // The smaller ratio scales both axes alike, so the whole box fits and the other axis keeps a
    // margin.
    const double scale = std::min(target.width() / box.width(), target.height() / box.height());
    painter.save();
    painter.translate(target.center());
    painter.scale(scale, scale);
    // Read from the last call back, the box's centre goes to the origin, is scaled, then lands on
    // the target's centre.
    painter.translate(-box.center());
    PainterWheelSurface surface(painter, palette);
    DrawWheelPicture(charts, surface);
    painter.restore();
}
