#include "WheelDrawing.h"

#include "AspectLines.h"
#include "HouseCusps.h"
#include "WheelGeometry.h"
#include "WheelSurface.h"

#include "common/Colors.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

// Frame, sign glyphs, body markers and retrograde marks: red 0, green 192, blue 192.
constexpr std::uint32_t FrameColour = 0x00C0C000;
constexpr qreal FramePointSize = 12.0;

// The retrograde mark sits right of and below its label's top-left corner.
constexpr int RetrogradeMarkLeft = 20;
constexpr int RetrogradeMarkTop = 10;

void LineBetween(WheelSurface& surface, QPointF from, QPointF to)
{
    surface.Line(float(from.x()), float(from.y()), float(to.x()), float(to.y()));
}

void CircleAboutCentre(WheelSurface& surface, const WheelGeometry& geometry, double divisor)
{
    surface.Circle(float(geometry.CentreX), float(geometry.CentreY), float(WheelRadius(geometry, divisor)));
}

// One ring of body markers and glyph labels: the twelve bodies of `Bodies`.
struct LabelRing {
    GlyphRing Ring;
    const Chart& Bodies;
    double MarkerDivisor;
    double LabelDivisor;
    // The chart's birthplace, told when the two rings' charts were cast apart.
    QString Place;
};

// The extent of one label, with its mark when it has one, as a circle about
// the middle of its box: `offset` from the label's reference point, `radius`
// half the box's diagonal.
struct LabelExtent {
    QPointF offset;
    double radius = 0.0;
};

LabelExtent ExtentOf(QSizeF glyphBox, bool marked, double glyphOffset)
{
    QRectF box(-glyphOffset, -glyphOffset, glyphBox.width(), glyphBox.height());
    if (marked)
        box |= QRectF(-glyphOffset + RetrogradeMarkLeft, -glyphOffset + RetrogradeMarkTop, RetrogradeMarkBox.width(),
                      RetrogradeMarkBox.height());
    return { box.center(), std::hypot(box.width(), box.height()) / 2 };
}

// The wheel angle two labels on a ring of `radius` must stand apart for their
// boxes never to meet: their circles apart, plus a pixel for the rounding of
// each to whole pixels.
double SeparationDegrees(const LabelExtent& a, const LabelExtent& b, double radius)
{
    const double apart = a.radius + b.radius + std::hypot(a.offset.x() - b.offset.x(), a.offset.y() - b.offset.y()) + 2;
    return 2 * std::asin(std::min(1.0, apart / (2 * radius))) * 180 / std::numbers::pi;
}

// Spreads the labels of one ring: each keeps its body's angle unless a
// neighbour stands closer than their separation; a group of crowded labels is
// then laid out with exactly their separations, centred on where its bodies
// are (the least squared movement). The circle is cut at its widest empty
// stretch; the separations of a ring add up to well under a full turn.
std::array<double, BodiesPerChart> SpreadAngles(const std::array<double, BodiesPerChart>& wanted,
                                                const std::array<LabelExtent, BodiesPerChart>& extents, double radius)
{
    constexpr int n = BodiesPerChart;
    std::array<int, n> order {};
    std::iota(order.begin(), order.end(), 0);
    const auto reduced = [](double angle) { return angle - 360.0 * std::floor(angle / 360.0); };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return reduced(wanted[a]) < reduced(wanted[b]); });
    int cut = 0;
    double widest = -1;
    for (int k = 0; k < n; ++k) {
        const double next = reduced(wanted[order[(k + 1) % n]]) + (k + 1 == n ? 360.0 : 0.0);
        if (const double empty = next - reduced(wanted[order[k]]); empty > widest) {
            widest = empty;
            cut = (k + 1) % n;
        }
    }
    std::array<int, n> seq {};
    std::array<double, n> want {};
    std::array<double, n> offset {};
    for (int k = 0; k < n; ++k) {
        seq[k] = order[(cut + k) % n];
        want[k] = reduced(wanted[seq[k]]);
        if (k > 0 && want[k] < want[k - 1])
            want[k] += 360.0;
        if (k > 0)
            offset[k] = offset[k - 1] + SeparationDegrees(extents[seq[k - 1]], extents[seq[k]], radius);
    }

    // Pool adjacent groups whose bases would break the order.
    struct Group {
        int first, last;
        double sum;
        double Base() const { return sum / (last - first + 1); }
    };
    std::vector<Group> groups;
    for (int k = 0; k < n; ++k) {
        groups.push_back({ k, k, want[k] - offset[k] });
        while (groups.size() > 1 && groups[groups.size() - 2].Base() > groups.back().Base()) {
            const Group last = groups.back();
            groups.pop_back();
            groups.back().last = last.last;
            groups.back().sum += last.sum;
        }
    }
    std::array<double, n> placed {};
    for (const Group& group : groups) {
        for (int k = group.first; k <= group.last; ++k)
            placed[k] = group.Base() + offset[k];
    }
    // Across the cut: one group for the whole ring when its two ends meet.
    const double closing = SeparationDegrees(extents[seq[n - 1]], extents[seq[0]], radius);
    if (placed[0] + 360.0 - placed[n - 1] < closing) {
        double sum = 0;
        for (int k = 0; k < n; ++k)
            sum += want[k] - offset[k];
        for (int k = 0; k < n; ++k)
            placed[k] = sum / n + offset[k];
    }

    std::array<double, n> angles = wanted;
    for (int k = 0; k < n; ++k) {
        // Back to the body's own turn of the wheel angle, so that an unmoved label is exact.
        const double shift = placed[k] - want[k];
        angles[seq[k]] = std::abs(shift) < 1e-9 ? wanted[seq[k]] : wanted[seq[k]] + shift;
    }
    return angles;
}

// The line from a marker's outer end to the edge of its moved label's box.
struct LeaderLine {
    QPointF from;
    QPointF to;
};

void DrawLabelRing(const WheelGeometry& geometry, WheelSurface& surface, const LabelRing& ring, QSizeF glyphBox,
                   GlyphPlacements& placements, std::vector<LeaderLine>& leaders)
{
    const double glyphOffset = WheelRadius(geometry, WheelDivisor::GlyphOffset);
    const double labelRadius = WheelRadius(geometry, ring.LabelDivisor);
    std::array<double, BodiesPerChart> angles {};
    std::array<LabelExtent, BodiesPerChart> extents {};
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& position = ring.Bodies.bodies[body];
        angles[body] = WheelAngle(geometry, position.longitude);
        extents[body] = ExtentOf(glyphBox, position.Retrograde(), glyphOffset);
    }
    const std::array<double, BodiesPerChart> labelAngles = SpreadAngles(angles, extents, labelRadius);

    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& position = ring.Bodies.bodies[body];
        const double angle = angles[body];
        const QPointF markerEnd = WheelPoint(geometry, angle, WheelRadius(geometry, ring.MarkerDivisor));
        LineBetween(surface, WheelPoint(geometry, angle, WheelRadius(geometry, WheelDivisor::MarkerInner)), markerEnd);

        // Labels sit on whole pixels; the mark is placed from the label's own position.
        const QPointF reference = WheelPoint(geometry, labelAngles[body], labelRadius);
        const int left = int(std::lround(reference.x() - glyphOffset));
        const int top = int(std::lround(reference.y() - glyphOffset));
        const QString toolTip = BodyName(std::int16_t(body)) + ring.Bodies.name + DegreeText(position.longitude)
            + QStringLiteral(" من  ") + SignName(position.longitude)
            + (ring.Place.isEmpty() ? QString() : QStringLiteral("\nمكان الميلاد : ") + ring.Place);
        bool joined = false;
        if (labelAngles[body] != angle) {
            // From the marker to where the line meets the label's box; a label
            // moved so little that its box still holds the marker's end needs none.
            const QRectF box(left, top, glyphBox.width(), glyphBox.height());
            const QPointF toMarker = markerEnd - box.center();
            const double reach = std::min(toMarker.x() == 0 ? 1e9 : box.width() / 2 / std::abs(toMarker.x()),
                                          toMarker.y() == 0 ? 1e9 : box.height() / 2 / std::abs(toMarker.y()));
            if (reach < 1) {
                leaders.push_back({ markerEnd, box.center() + toMarker * reach });
                joined = true;
            }
        }
        placements.append({ ring.Ring, body, left, top, toolTip, joined });

        if (position.Retrograde()) {
            surface.SetTextPosition(float(left + RetrogradeMarkLeft), float(top + RetrogradeMarkTop));
            surface.DrawText(QStringLiteral("r"));
        }
    }
}

} // namespace

QString WheelOrientationName(WheelOrientation orientation)
{
    return orientation == WheelOrientation::Ascendant ? QStringLiteral("ascendant") : QStringLiteral("zodiac");
}

std::optional<WheelOrientation> WheelOrientationNamed(const QString& name)
{
    for (WheelOrientation orientation : { WheelOrientation::Ascendant, WheelOrientation::Zodiac }) {
        if (name == WheelOrientationName(orientation))
            return orientation;
    }
    return std::nullopt;
}

WheelCharts PairWheel(const PairCharts& charts)
{
    return { &charts.personB, &charts.personA, &charts.personA, charts.aspects, charts.settings, charts.orientation };
}

WheelGeometry GeometryOf(const WheelCharts& charts)
{
    if (charts.orientation == WheelOrientation::Ascendant && charts.houses)
        return TurnedWheelGeometry(charts.houses->ascendant);
    return MainWheelGeometry();
}

GlyphPlacements DrawWheel(const WheelCharts& charts, WheelSurface& surface, QSizeF glyphBox)
{
    GlyphPlacements placements;
    surface.Clear();
    surface.SetColor(ColorFromBgr(FrameColour));
    const WheelGeometry geometry = GeometryOf(charts);
    const auto radius = [&geometry](double divisor) { return WheelRadius(geometry, divisor); };

    CircleAboutCentre(surface, geometry, WheelDivisor::SignRingOuter);
    CircleAboutCentre(surface, geometry, WheelDivisor::SignRingInner);
    // Sign dividers at 0, 30, .. 330 degrees, then the 10-degree ticks.
    for (int sign = 0; sign < 12; ++sign) {
        const double angle = geometry.StartAngle + 30 * sign;
        LineBetween(surface, WheelPoint(geometry, angle, radius(WheelDivisor::Innermost)),
                    WheelPoint(geometry, angle, radius(WheelDivisor::SignRingOuter)));
    }
    for (int tick = 0; tick < 36; ++tick) {
        const double angle = geometry.StartAngle + 10 * tick;
        LineBetween(surface, WheelPoint(geometry, angle, radius(WheelDivisor::Innermost)),
                    WheelPoint(geometry, angle, radius(WheelDivisor::SignRingInner)));
    }
    CircleAboutCentre(surface, geometry, WheelDivisor::Innermost);

    // Each sign glyph is centred in its 30-degree sector of the sign ring.
    surface.SetFont(true, FramePointSize);
    const double glyphOffset = radius(WheelDivisor::GlyphOffset);
    for (int sign = 0; sign < 12; ++sign) {
        const QPointF centre = WheelPoint(geometry, geometry.StartAngle + 30 * sign + 15, radius(WheelDivisor::SignGlyph));
        surface.SetTextPosition(float(centre.x() - glyphOffset), float(centre.y() - glyphOffset));
        surface.DrawText(QString(QChar(u'A' + sign)));
    }

    const Chart& inner = *charts.inner;
    const bool apart = charts.outer
        && (inner.place.label != charts.outer->place.label || inner.place.longitude != charts.outer->place.longitude
            || inner.place.latitude != charts.outer->place.latitude);
    std::vector<LeaderLine> leaders;
    DrawLabelRing(geometry, surface,
                  { GlyphRing::Inner, inner, WheelDivisor::InnerRingMarker, WheelDivisor::InnerRingLabel,
                    apart ? inner.place.label : QString() },
                  glyphBox, placements, leaders);
    if (charts.outer) {
        DrawLabelRing(geometry, surface,
                      { GlyphRing::Outer, *charts.outer, WheelDivisor::OuterRingMarker, WheelDivisor::OuterRingLabel,
                        apart ? charts.outer->place.label : QString() },
                      glyphBox, placements, leaders);
    }
    // The lines to moved labels come after every marker, in the frame colour.
    for (const LeaderLine& leader : leaders)
        LineBetween(surface, leader.from, leader.to);

    DrawHouseCusps(*charts.houses, geometry, surface);
    DrawAspectLines(charts, geometry, surface);
    return placements;
}

