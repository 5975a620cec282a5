#include "WheelDrawing.h"

#include "AspectLines.h"
#include "HouseCusps.h"
#include "WheelGeometry.h"
#include "WheelSurface.h"

#include "common/ShownName.h"
#include "common/Colors.h"
#include "common/ZodiacTexts.h"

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

// Texts beside the figures, at Scale 400: each body's degree and minute in
// its sign under its glyph, the house numbers and the names of the angles.
constexpr qreal DegreePointSize = 7.5;
constexpr QSizeF DegreeBox { 38, 13 };
constexpr qreal HouseNumberPointSize = 7.0;
constexpr qreal AngleWordPointSize = 8.0;
// An Arabic letter of the angle names is taken at most this wide, per point.
constexpr double WordWidthPerLetter = 0.8;
// Light grey, as the cusps.
constexpr std::uint32_t CuspWordsColour = 0x00E0E0E0;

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
    // A ring beyond the cusps' figures marks each body again at its own
    // inner edge, with a tick from TickFrom to TickTo; 0 for none.
    double TickFrom = 0.0;
    double TickTo = 0.0;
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

// The parts of one label about its centre: the glyph (and its mark) above,
// the degree and minute below.
struct LabelLayout {
    QSizeF glyphRow; // the glyph's box, widened by the mark when there is one
    QSizeF degree;
    QSizeF whole;
};

LabelLayout LayoutOf(QSizeF glyphBox, bool marked, double textScale)
{
    LabelLayout layout;
    layout.glyphRow = glyphBox;
    if (marked)
        layout.glyphRow.setWidth(std::max(glyphBox.width(), textScale * (RetrogradeMarkLeft + RetrogradeMarkBox.width())));
    layout.degree = DegreeBox * textScale;
    layout.whole = QSizeF(std::max(layout.glyphRow.width(), layout.degree.width()),
                          layout.glyphRow.height() + layout.degree.height());
    return layout;
}

LabelExtent ExtentOf(const LabelLayout& layout)
{
    return { QPointF(0, 0), std::hypot(layout.whole.width(), layout.whole.height()) / 2 };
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
    const double textScale = TextScale(geometry);
    const double labelRadius = WheelRadius(geometry, ring.LabelDivisor);
    std::array<double, BodiesPerChart> angles {};
    std::array<LabelLayout, BodiesPerChart> layouts {};
    std::array<LabelExtent, BodiesPerChart> extents {};
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& position = ring.Bodies.bodies[body];
        angles[body] = WheelAngle(geometry, position.longitude);
        layouts[body] = LayoutOf(glyphBox, position.Retrograde(), textScale);
        extents[body] = ExtentOf(layouts[body]);
    }
    const std::array<double, BodiesPerChart> labelAngles = SpreadAngles(angles, extents, labelRadius);

    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& position = ring.Bodies.bodies[body];
        const double angle = angles[body];
        QPointF markerEnd = WheelPoint(geometry, angle, WheelRadius(geometry, ring.MarkerDivisor));
        LineBetween(surface, WheelPoint(geometry, angle, WheelRadius(geometry, WheelDivisor::MarkerInner)), markerEnd);
        if (ring.TickTo > 0) {
            markerEnd = WheelPoint(geometry, angle, WheelRadius(geometry, ring.TickTo));
            LineBetween(surface, WheelPoint(geometry, angle, WheelRadius(geometry, ring.TickFrom)), markerEnd);
        }

        // Labels sit on whole pixels; the mark and the degree are placed from the label's own position.
        const LabelLayout& layout = layouts[body];
        const QPointF centre = WheelPoint(geometry, labelAngles[body], labelRadius);
        const int left = int(std::lround(centre.x() - layout.glyphRow.width() / 2));
        const int top = int(std::lround(centre.y() - layout.whole.height() / 2));
        const QRectF whole(QPointF(left + layout.glyphRow.width() / 2 - layout.whole.width() / 2, top), layout.whole);
        const QString toolTip = BodyName(std::int16_t(body)) + ring.Bodies.name + DegreeText(position.longitude)
            + QStringLiteral(" من  ") + SignName(position.longitude)
            + (ring.Place.isEmpty() ? QString() : QStringLiteral("\nمكان الميلاد : ") + ring.Place);
        bool joined = false;
        if (labelAngles[body] != angle) {
            // From the marker to where the line meets the label's box; a label
            // moved so little that its box still holds the marker's end needs none.
            const QPointF toMarker = markerEnd - whole.center();
            const double reach = std::min(toMarker.x() == 0 ? 1e9 : whole.width() / 2 / std::abs(toMarker.x()),
                                          toMarker.y() == 0 ? 1e9 : whole.height() / 2 / std::abs(toMarker.y()));
            if (reach < 1) {
                leaders.push_back({ markerEnd, whole.center() + toMarker * reach });
                joined = true;
            }
        }
        placements.append({ ring.Ring, body, left, top, toolTip, joined, whole });
    }

    // The marks, then the degrees: one font each for the whole ring.
    const GlyphPlacement* const placed = placements.constData() + placements.size() - BodiesPerChart;
    surface.SetFont(true, FramePointSize * textScale);
    for (int body = 0; body < BodiesPerChart; ++body) {
        if (ring.Bodies.bodies[body].Retrograde()) {
            surface.SetTextPosition(float(placed[body].Left + RetrogradeMarkLeft * textScale),
                                    float(placed[body].Top + RetrogradeMarkTop * textScale));
            surface.DrawText(QStringLiteral("r"));
        }
    }
    surface.SetFont(false, DegreePointSize * textScale);
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ZodiacPosition inSign = ZodiacPositionOf(ring.Bodies.bodies[body].longitude);
        const QRectF& whole = placed[body].Box;
        surface.SetTextPosition(float(whole.center().x()),
                                float(placed[body].Top + layouts[body].glyphRow.height() + layouts[body].degree.height() / 2));
        surface.DrawWords(DegreeMinuteText(inSign.degree, inSign.minute));
    }
}

// The number of each house at the middle of its arc, inside the innermost circle.
void DrawHouseNumbers(const Chart& chart, const WheelGeometry& geometry, WheelSurface& surface)
{
    surface.SetColor(ColorFromBgr(CuspWordsColour));
    surface.SetFont(false, HouseNumberPointSize * TextScale(geometry));
    for (int house = 0; house < HouseCount; ++house) {
        const double from = chart.cusps[house];
        const double span = std::fmod(chart.cusps[(house + 1) % HouseCount] - from + 720.0, 360.0);
        const QPointF at = WheelPoint(geometry, WheelAngle(geometry, from + span / 2),
                                      WheelRadius(geometry, WheelDivisor::HouseNumber));
        surface.SetTextPosition(float(at.x()), float(at.y()));
        surface.DrawWords(QString::number(house + 1));
    }
}

// The names of the four angles, each beside its figure on the side of the
// later longitudes, clear of the arrow and the rings.
void DrawAngleWords(const Chart& chart, const WheelGeometry& geometry, WheelSurface& surface)
{
    const double textScale = TextScale(geometry);
    surface.SetColor(ColorFromBgr(CuspWordsColour));
    surface.SetFont(false, AngleWordPointSize * textScale);
    const double radius = WheelRadius(geometry, WheelDivisor::AngleWord);
    const std::array<std::pair<int, QString>, 4> angles { {
        { 0, QStringLiteral("الطالع") },
        { 3, QStringLiteral("وتد الأرض") },
        { 6, QStringLiteral("الغارب") },
        { 9, QStringLiteral("وسط السماء") },
    } };
    for (const auto& [cusp, word] : angles) {
        const double halfWidth = word.size() * WordWidthPerLetter * AngleWordPointSize * textScale / 2;
        const double clearance = WheelRadius(geometry, WheelDivisor::CuspRing) + 4 * textScale + halfWidth;
        const QPointF at = WheelPoint(geometry, WheelAngle(geometry, chart.cusps[cusp]) + clearance / radius * 180 / std::numbers::pi,
                                      radius);
        surface.SetTextPosition(float(at.x()), float(at.y()));
        surface.DrawWords(word);
    }
}

// A short stroke of an aspect's line from `from` to `to`, as the wheel draws
// it (the conjunction thick, but not as wide as a word), then its name centred
// at `nameAt`; leaves a solid pen one pixel wide.
void DrawAspectSample(WheelSurface& surface, const AspectStyle& style, int angle, QPointF from, QPointF to,
                      QPointF nameAt, double textScale)
{
    surface.SetColor(ColorFromBgr(style.Colour));
    surface.SetDashStyle(style.Dash);
    surface.SetLineWidth(style.Width != 0 ? std::max(1, int(std::lround(style.Width * textScale / 2))) : 1);
    surface.Line(float(from.x()), float(from.y()), float(to.x()), float(to.y()));
    surface.SetDashStyle(DashStyle::Solid);
    surface.SetLineWidth(1);
    surface.SetTextPosition(float(nameAt.x()), float(nameAt.y()));
    surface.DrawWords(AspectName(angle));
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
    return { &charts.personA, &charts.personB, &charts.personA, charts.aspects, charts.settings, charts.orientation };
}

WheelCharts ChartWheel(const Chart& chart, const QList<Aspect>& within, const AspectSettings& settings,
                       WheelOrientation orientation)
{
    return { &chart, nullptr, &chart, within, settings, orientation };
}

WheelGeometry GeometryOf(const WheelCharts& charts)
{
    WheelGeometry geometry = charts.orientation == WheelOrientation::Ascendant && charts.houses
        ? TurnedWheelGeometry(charts.houses->ascendant)
        : MainWheelGeometry();
    geometry.Scale = charts.scale;
    geometry.CentreX = charts.centre.x();
    geometry.CentreY = charts.centre.y();
    return geometry;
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
    surface.SetFont(true, FramePointSize * TextScale(geometry));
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
                  { GlyphRing::Inner, inner, WheelDivisor::InnerRingMarker, WheelDivisor::InnerRingLabel, 0.0, 0.0,
                    apart ? inner.place.label : QString() },
                  glyphBox, placements, leaders);
    if (charts.outer) {
        DrawLabelRing(geometry, surface,
                      { GlyphRing::Outer, *charts.outer, WheelDivisor::SignRingInner, WheelDivisor::OuterRingLabel,
                        WheelDivisor::RingDivide, WheelDivisor::OuterRingTick,
                        apart ? charts.outer->place.label : QString() },
                      glyphBox, placements, leaders);
    }
    // The lines to moved labels come after every marker, in the frame colour,
    // then the circle that sets the outer ring apart.
    for (const LeaderLine& leader : leaders)
        LineBetween(surface, leader.from, leader.to);
    if (charts.outer)
        CircleAboutCentre(surface, geometry, WheelDivisor::RingDivide);

    DrawHouseCusps(*charts.houses, geometry, surface);
    DrawHouseNumbers(*charts.houses, geometry, surface);
    DrawAngleWords(*charts.houses, geometry, surface);
    DrawAspectLines(charts, geometry, surface);
    return placements;
}


void DrawWheelLegend(const WheelCharts& charts, WheelSurface& surface, const QRectF& area,
                     const std::array<QColor, 2>& ringColours, double textScale)
{
    constexpr qreal PointSize = 8.5;
    surface.SetFont(false, PointSize * textScale);
    surface.SetDashStyle(DashStyle::Solid);
    surface.SetLineWidth(1);
    const double rowHeight = area.height() / 2;
    // First line: the persons of the rings, the inner ring's on the right.
    const std::array<std::pair<const Chart*, QString>, 2> rings { {
        { charts.inner, charts.outer ? QStringLiteral("الحلقة الداخلية: ") : QStringLiteral("الحلقة: ") },
        { charts.outer, QStringLiteral("الحلقة الخارجية: ") },
    } };
    for (int k = 0; k < 2; ++k) {
        if (!rings[k].first)
            continue;
        surface.SetColor(ringColours[k]);
        surface.SetTextPosition(float(area.right() - area.width() * (2 * k + 1) / 4), float(area.top() + rowHeight / 2));
        surface.DrawWords(rings[k].second + ShownName(rings[k].first->name));
    }
    // Second line: a short stroke of each aspect's line and its name, right to left.
    QList<int> drawn;
    for (int angle : { 0, 60, 90, 120, 180 }) {
        if (AspectLineStyle(charts.settings, angle).Drawn)
            drawn.append(angle);
    }
    const double slot = area.width() / 5;
    const double stroke = 22 * textScale;
    const double y = area.top() + rowHeight * 1.5;
    for (int k = 0; k < drawn.size(); ++k) {
        const double right = area.right() - k * slot;
        const double left = right - slot + 4 * textScale;
        DrawAspectSample(surface, AspectLineStyle(charts.settings, drawn[k]), drawn[k], QPointF(left, y),
                         QPointF(left + stroke, y), QPointF(right - (slot - stroke - 4 * textScale) / 2, y), textScale);
    }
}

void DrawAspectLegend(const AspectSettings& settings, WheelSurface& surface, QPointF topLeft, double textScale)
{
    constexpr qreal PointSize = 8.0;
    surface.SetFont(false, PointSize * textScale);
    const double row = 15 * textScale;
    const double stroke = 22 * textScale;
    int shown = 0;
    for (int angle : { 0, 60, 90, 120, 180 }) {
        const AspectStyle style = AspectLineStyle(settings, angle);
        if (!style.Drawn)
            continue;
        const double y = topLeft.y() + row * (shown++ + 0.5);
        DrawAspectSample(surface, style, angle, QPointF(topLeft.x(), y), QPointF(topLeft.x() + stroke, y),
                         QPointF(topLeft.x() + stroke + 26 * textScale, y), textScale);
    }
}
