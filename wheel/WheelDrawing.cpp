#include "WheelDrawing.h"

#include "AspectLines.h"
#include "HouseCusps.h"
#include "WheelGeometry.h"
#include "WheelSurface.h"

#include "core/AppState.h"
#include "common/Colors.h"

#include <cmath>
#include <cstdlib>

namespace {

// Frame, sign glyphs, body markers and retrograde marks: red 0, green 192, blue 192.
constexpr std::uint32_t FrameColour = 0x00C0C000;
constexpr qreal FramePointSize = 12.0;

// The retrograde mark sits right of and below its label's top-left corner.
constexpr int RetrogradeMarkLeft = 20;
constexpr int RetrogradeMarkTop = 10;

const char16_t* const SignNames[12] = {
    u"برج الحمل", u"برج الثور", u"برج الجوزاء", u"برج السرطان", u"برج الأسد", u"برج السنبلة",
    u"برج الميزان", u"برج العقرب", u"برج القوس", u"برج الجدي", u"برج الدالي", u"برج الحوت",
};

const char16_t* const BodyNames[12] = {
    u"شمس ", u"قمر ", u"عطارد ", u"زهرة ", u"مريخ ", u"مشتري ",
    u"زحل ", u"أورانوس ", u"نبتون ", u"بلوطون ", u"الرأس ", u"قمر أسود ",
};

void LineBetween(WheelSurface& surface, QPointF from, QPointF to)
{
    surface.Line(float(from.x()), float(from.y()), float(to.x()), float(to.y()));
}

void CircleAboutCentre(WheelSurface& surface, const WheelGeometry& geometry, double divisor)
{
    surface.Circle(float(geometry.CentreX), float(geometry.CentreY), float(WheelRadius(geometry, divisor)));
}

// One ring of body markers and glyph labels: twelve slots from `firstSlot`.
struct LabelRing {
    GlyphRing Ring;
    int FirstSlot;
    double MarkerDivisor;
    double LabelDivisor;
    const QString& Name;
    // The person's birthplace, told when the two persons were born apart.
    QString Place;
};

void DrawLabelRing(const AppState& state, const WheelGeometry& geometry, WheelSurface& surface,
                   const LabelRing& ring, GlyphPlacement* placements)
{
    const double glyphOffset = WheelRadius(geometry, WheelDivisor::GlyphOffset);
    for (int body = 0; body < BodiesPerChart; ++body) {
        const BodyPosition& position = state.Positions[ring.FirstSlot + body];
        const double angle = WheelAngle(geometry, position.Lon);
        LineBetween(surface, WheelPoint(geometry, angle, WheelRadius(geometry, WheelDivisor::MarkerInner)),
                    WheelPoint(geometry, angle, WheelRadius(geometry, ring.MarkerDivisor)));

        // Labels sit on whole pixels; the mark is placed from the label's own position.
        const QPointF reference = WheelPoint(geometry, angle, WheelRadius(geometry, ring.LabelDivisor));
        const int left = int(std::lround(reference.x() - glyphOffset));
        const int top = int(std::lround(reference.y() - glyphOffset));
        const QString toolTip = BodyName(std::int16_t(body)) + ring.Name + DegreeText(position.Lon)
            + QStringLiteral(" من  ") + SignName(position.Lon)
            + (ring.Place.isEmpty() ? QString() : QStringLiteral("\nمكان الميلاد : ") + ring.Place);
        placements[body] = { ring.Ring, body, left, top, toolTip };

        if (position.Speed < 0) {
            surface.SetTextPosition(float(left + RetrogradeMarkLeft), float(top + RetrogradeMarkTop));
            surface.DrawText(QStringLiteral("r"));
        }
    }
}

} // namespace

GlyphPlacements DrawWheel(AppState& state, WheelSurface& surface)
{
    GlyphPlacements placements;
    surface.Clear();
    surface.SetColor(ColorFromBgr(FrameColour));
    const WheelGeometry geometry = MainWheelGeometry();
    const auto radius = [&geometry](double divisor) { return WheelRadius(geometry, divisor); };

    CircleAboutCentre(surface, geometry, WheelDivisor::SignRingOuter);
    CircleAboutCentre(surface, geometry, WheelDivisor::SignRingInner);
    // Sign dividers at 0, 30, .. 330 degrees, then the 10-degree ticks.
    for (int angle = geometry.StartAngle; angle <= geometry.StartAngle + 330; angle += 30) {
        LineBetween(surface, WheelPoint(geometry, angle, radius(WheelDivisor::Innermost)),
                    WheelPoint(geometry, angle, radius(WheelDivisor::SignRingOuter)));
    }
    for (int angle = geometry.StartAngle; angle <= geometry.StartAngle + 350; angle += 10) {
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

    const bool apart = state.PlaceNameB != state.PlaceName || state.LongitudeB != state.Longitude
        || state.LatitudeB != state.Latitude;
    DrawLabelRing(state, geometry, surface,
                  { GlyphRing::Nat, 0, WheelDivisor::InnerRingMarker, WheelDivisor::InnerRingLabel, state.NameB,
                    apart ? state.PlaceNameB : QString() },
                  placements.data());
    DrawLabelRing(state, geometry, surface,
                  { GlyphRing::Trs, BodiesPerChart, WheelDivisor::OuterRingMarker, WheelDivisor::OuterRingLabel,
                    state.NameA, apart ? state.PlaceName : QString() },
                  placements.data() + BodiesPerChart);

    DrawHouseCusps(state, geometry, surface);
    DrawAspectLines(state, geometry, surface);
    return placements;
}

QString SignName(double longitude)
{
    if (!(longitude >= 0.0 && longitude <= 360.0))
        return {};
    // Each sign takes its lower bound; 360 itself falls to Pisces.
    for (int sign = 11; sign > 0; --sign) {
        if (longitude >= 30.0 * sign)
            return QString::fromUtf16(SignNames[sign]);
    }
    return QString::fromUtf16(SignNames[0]);
}

QString BodyName(std::int16_t bodyIndex)
{
    if (bodyIndex < 0 || bodyIndex >= BodiesPerChart)
        return {};
    return QString::fromUtf16(BodyNames[bodyIndex]);
}

int DegreeInSign(double longitude)
{
    const double magnitude = std::abs(longitude);
    return int(std::trunc(magnitude - 30.0 * std::floor(magnitude / 30.0)));
}

QString DegreeText(double longitude)
{
    const double minutes = (longitude - std::trunc(longitude)) * 60.0;
    const int wholeMinutes = int(std::trunc(minutes));
    const int seconds = std::abs(int(std::trunc((minutes - std::trunc(minutes)) * 60.0)));
    return QStringLiteral("  ") + QString::number(DegreeInSign(longitude)) + QStringLiteral(" جة ")
        + QString::number(wholeMinutes) + QStringLiteral(" ق ") + QString::number(seconds)
        + QStringLiteral(" ني ");
}
