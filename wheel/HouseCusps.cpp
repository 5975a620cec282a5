#include "HouseCusps.h"

#include "WheelGeometry.h"
#include "WheelSurface.h"

#include "core/Chart.h"
#include "common/Colors.h"
#include "common/NumberConversions.h"

namespace {

// Light grey: red 224, green 224, blue 224.
constexpr std::uint32_t CuspColour = 0x00E0E0E0;

constexpr int Ascendant = 0;
constexpr int LowerMeridian = 3;
constexpr int Descendant = 6;
constexpr int UpperMeridian = 9;

// The points of one cusp: P(divisor, degrees) lies at Scale / divisor from the
// centre and `degrees` from the cusp, positive towards later longitudes.
class CuspFigure {
public:
    CuspFigure(const WheelGeometry& geometry, WheelSurface& surface, double cusp)
        : m_geometry(geometry), m_surface(surface), m_angle(WheelAngle(geometry, cusp))
    {
    }

    double Angle() const { return m_angle; }

    QPointF P(double divisor, double degrees) const
    {
        return WheelPoint(m_geometry, m_angle + degrees, WheelRadius(m_geometry, divisor));
    }

    void Line(QPointF from, QPointF to) const
    {
        m_surface.Line(float(from.x()), float(from.y()), float(to.x()), float(to.y()));
    }

private:
    const WheelGeometry& m_geometry;
    WheelSurface& m_surface;
    double m_angle;
};

using namespace WheelDivisor;

void DrawAscendant(const CuspFigure& cusp)
{
    cusp.Line(cusp.P(MarkerInner, 0), cusp.P(AscendantNotch, 0));
    cusp.Line(cusp.P(AscendantNotch, 0), cusp.P(CuspAxisOuter, -5));
    cusp.Line(cusp.P(AscendantNotch, 0), cusp.P(CuspAxisOuter, +5));
    cusp.Line(cusp.P(AscendantTip, 0), cusp.P(CuspAxisOuter, -5));
    cusp.Line(cusp.P(AscendantTip, 0), cusp.P(CuspAxisOuter, +5));
}

void DrawDescendant(const CuspFigure& cusp)
{
    cusp.Line(cusp.P(MarkerInner, 0), cusp.P(CuspAxisOuter, 0));
    cusp.Line(cusp.P(CuspAxisOuter, 0), cusp.P(AscendantNotch, -4));
    cusp.Line(cusp.P(CuspAxisOuter, 0), cusp.P(AscendantNotch, +4));
    cusp.Line(cusp.P(AscendantNotch, 0), cusp.P(FletchingOuter, -4));
    cusp.Line(cusp.P(AscendantNotch, 0), cusp.P(FletchingOuter, +4));
    cusp.Line(cusp.P(AscendantNotch, -4), cusp.P(FletchingOuter, -4));
    cusp.Line(cusp.P(AscendantNotch, +4), cusp.P(FletchingOuter, +4));
}

// An arc of 221 single points, one per whole wheel degree, leaving a 140-degree
// gap that faces away from the wheel.
void DrawLowerMeridian(const CuspFigure& cusp, const WheelGeometry& geometry, WheelSurface& surface)
{
    cusp.Line(cusp.P(MarkerInner, 0), cusp.P(CuspAxisOuter, 0));
    const QPointF centre = cusp.P(CuspRingCentre, 0);
    const double ringRadius = WheelRadius(geometry, CuspRing);
    // Whole degrees of the wheel as drawn, counted from where 0 Aries lies, so
    // that a turned wheel turns its points too. Both ends round half to even;
    // they lie 220 apart, so they always round alike.
    const double zero = geometry.StartAngle;
    const int first = RoundToInt16(cusp.Angle() - zero + 70).value_or(0);
    const int last = RoundToInt16(cusp.Angle() - zero + 290).value_or(-1);
    for (int degree = first; degree <= last; ++degree) {
        surface.Point(float(centre.x() + ringRadius * SinDeg(zero + degree)),
                      float(centre.y() + ringRadius * CosDeg(zero + degree)));
    }
}

void DrawUpperMeridian(const CuspFigure& cusp, const WheelGeometry& geometry, WheelSurface& surface)
{
    cusp.Line(cusp.P(MarkerInner, 0), cusp.P(CuspAxisOuter, 0));
    // Outlined, not filled; the setting stays for every later circle.
    surface.SetFillStyle(FillStyle::Transparent);
    const QPointF centre = cusp.P(CuspRingCentre, 0);
    surface.Circle(float(centre.x()), float(centre.y()), float(WheelRadius(geometry, CuspRing)));
}

// Lopsided on purpose: the base reaches 2 degrees forward and 3 back.
void DrawWedge(const CuspFigure& cusp)
{
    cusp.Line(cusp.P(SignRingOuter, 0), cusp.P(CuspWedgeBase, +2));
    cusp.Line(cusp.P(SignRingOuter, 0), cusp.P(CuspWedgeBase, -3));
    cusp.Line(cusp.P(CuspWedgeBase, +2), cusp.P(CuspWedgeBase, -3));
}

} // namespace

void DrawHouseCusps(const Chart& chart, const WheelGeometry& geometry, WheelSurface& surface)
{
    // Cusp index k is house k + 1.
    for (int index = 0; index < HouseCount; ++index) {
        surface.SetColor(ColorFromBgr(CuspColour));
        const CuspFigure cusp(geometry, surface, chart.cusps[index]);
        switch (index) {
        case Ascendant: DrawAscendant(cusp); break;
        case Descendant: DrawDescendant(cusp); break;
        case LowerMeridian: DrawLowerMeridian(cusp, geometry, surface); break;
        case UpperMeridian: DrawUpperMeridian(cusp, geometry, surface); break;
        default: DrawWedge(cusp); break;
        }
    }
}
