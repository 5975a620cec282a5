#include "AspectLines.h"

#include "WheelGeometry.h"
#include "WheelSurface.h"

#include "core/AppState.h"
#include "common/Colors.h"

#include <cmath>
#include <optional>

namespace {

// The conjunction shows as a short thick stroke between two close bodies.
constexpr int ConjunctionWidth = 8;
constexpr int NormalWidth = 1;

struct AspectStyle {
    std::uint32_t Colour; // &H00BBGGRR
    DashStyle Dash;
    int Width;            // 0: the width in force is kept
    std::int16_t Switch;
};

// Strict windows: centre - orb < d < centre + orb.
bool Within(double d, int centre, int orb)
{
    return centre - orb < d && d < centre + orb;
}

// The style of the first aspect whose window holds the separation d, if any.
std::optional<AspectStyle> FirstAspect(const AppState& state, double d)
{
    const int conjunction = state.OrbConjunction;
    if ((0 < d && d < conjunction) || d > 360 - conjunction)
        return AspectStyle { 0x000000FF, DashStyle::Solid, ConjunctionWidth, state.DrawConjunction };
    if (Within(d, 60, state.OrbSextile) || Within(d, 300, state.OrbSextile))
        return AspectStyle { 0x0000FFFF, DashStyle::Solid, 0, state.DrawSextile };
    if (Within(d, 90, state.OrbSquare) || Within(d, 270, state.OrbSquare))
        return AspectStyle { 0x00C0C0FF, DashStyle::Dash, 0, state.DrawSquare };
    if (Within(d, 180, state.OrbOpposition))
        return AspectStyle { 0x00FF00FF, DashStyle::Dot, 0, state.DrawOpposition };
    if (Within(d, 120, state.OrbTrine) || Within(d, 240, state.OrbTrine))
        return AspectStyle { 0x00FFFF00, DashStyle::Solid, 0, state.DrawTrine };
    return std::nullopt;
}

} // namespace

void DrawAspectLines(const AppState& state, const WheelGeometry& geometry, WheelSurface& surface)
{
    const double radius = WheelRadius(geometry, WheelDivisor::MarkerInner);
    for (int i = 0; i < PlanetCount; ++i) {
        for (int j = BodiesPerChart; j < BodiesPerChart + PlanetCount; ++j) {
            const double lonI = state.Positions[i].Lon;
            const double lonJ = state.Positions[j].Lon;
            const std::optional<AspectStyle> aspect = FirstAspect(state, std::abs(lonI - lonJ));
            // A switched-off aspect ends the pair: no line and no later test.
            if (!aspect || aspect->Switch == FlagFalse)
                continue;

            surface.SetColor(ColorFromBgr(aspect->Colour));
            surface.SetDashStyle(aspect->Dash);
            if (aspect->Width != 0)
                surface.SetLineWidth(aspect->Width);
            const QPointF from = WheelPoint(geometry, WheelAngle(geometry, lonI), radius);
            const QPointF to = WheelPoint(geometry, WheelAngle(geometry, lonJ), radius);
            surface.Line(float(from.x()), float(from.y()), float(to.x()), float(to.y()));
            if (aspect->Width != 0)
                surface.SetLineWidth(NormalWidth);
            if (aspect->Dash != DashStyle::Solid)
                surface.SetDashStyle(DashStyle::Solid);
        }
    }
}
