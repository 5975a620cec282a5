#include "AspectLines.h"

#include "WheelDrawing.h"
#include "WheelGeometry.h"
#include "WheelSurface.h"

#include "common/Colors.h"

namespace {

// The conjunction shows as a short thick stroke between two close bodies.
constexpr int ConjunctionWidth = 8;
constexpr int NormalWidth = 1;

// The wheel's order of the aspects: the first found of a pair in it decides.
int WheelRank(int angle)
{
    switch (angle) {
    case 0: return 0;
    case 60: return 1;
    case 90: return 2;
    case 180: return 3;
    default: return 4;
    }
}

} // namespace

AspectStyle AspectLineStyle(const AspectSettings& settings, int angle)
{
    switch (angle) {
    case 0: return { 0x000000FF, DashStyle::Solid, ConjunctionWidth, settings.drawConjunction };
    case 60: return { 0x0000FFFF, DashStyle::Solid, 0, settings.drawSextile };
    case 90: return { 0x00C0C0FF, DashStyle::Dash, 0, settings.drawSquare };
    case 180: return { 0x00FF00FF, DashStyle::Dot, 0, settings.drawOpposition };
    default: return { 0x00FFFF00, DashStyle::Solid, 0, settings.drawTrine };
    }
}

void DrawAspectLines(const WheelCharts& charts, const WheelGeometry& geometry, WheelSurface& surface)
{
    const double radius = WheelRadius(geometry, WheelDivisor::MarkerInner);
    const Chart& inner = *charts.inner;
    const Chart& outer = charts.outer ? *charts.outer : inner;
    // PersonA's bodies (bodyA) stand on the inner ring, PersonB's on the outer.
    const QList<Aspect>& aspects = charts.aspects;
    for (qsizetype first = 0; first < aspects.size();) {
        // The aspects of one pair of planets stand together.
        qsizetype end = first + 1;
        while (end < aspects.size() && aspects[end].bodyA == aspects[first].bodyA
               && aspects[end].bodyB == aspects[first].bodyB)
            ++end;
        const Aspect* deciding = &aspects[first];
        for (qsizetype k = first + 1; k < end; ++k)
            if (WheelRank(aspects[k].angle) < WheelRank(deciding->angle))
                deciding = &aspects[k];
        first = end;

        const AspectStyle aspect = AspectLineStyle(charts.settings, deciding->angle);
        // A switched-off aspect ends the pair: no line.
        if (!aspect.Drawn)
            continue;
        surface.SetColor(ColorFromBgr(aspect.Colour));
        surface.SetDashStyle(aspect.Dash);
        if (aspect.Width != 0)
            surface.SetLineWidth(aspect.Width);
        const QPointF from = WheelPoint(geometry, WheelAngle(geometry, outer.bodies[deciding->bodyB].longitude), radius);
        const QPointF to = WheelPoint(geometry, WheelAngle(geometry, inner.bodies[deciding->bodyA].longitude), radius);
        surface.Line(float(from.x()), float(from.y()), float(to.x()), float(to.y()));
        if (aspect.Width != 0)
            surface.SetLineWidth(NormalWidth);
        if (aspect.Dash != DashStyle::Solid)
            surface.SetDashStyle(DashStyle::Solid);
    }
}
