#pragma once

#include "WheelGeometry.h"
#include "WheelSurface.h"

#include "common/ZodiacTexts.h"
#include "core/PairCharts.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The size of a glyph label (about 13 to 19 pixels wide, 23 high) and of the
// retrograde mark drawn beside it, in surface pixels.
inline constexpr QSizeF DefaultGlyphBox { 20, 24 };
inline constexpr QSizeF RetrogradeMarkBox { 15, 20 };

// Where one glyph label of the wheel goes: the body `Index` of the inner or
// outer ring, its top-left corner in surface pixels, and its tool-tip.
struct GlyphPlacement {
    GlyphRing Ring = GlyphRing::Inner;
    int Index = 0;
    int Left = 0;
    int Top = 0;
    QString ToolTip;
    // Whether the label was moved along its ring away from its body's marker,
    // to keep clear of its neighbours, and a thin line joins the two.
    bool Moved = false;
    // Everything of the label: the glyph, its retrograde mark and, below, its
    // degree and minute within the sign.
    QRectF Box;
};
// The inner ring's twelve labels, then the outer ring's when there is one.
using GlyphPlacements = QList<GlyphPlacement>;

// What one wheel shows: the bodies of `inner` on the inner ring of labels and,
// on a bi-wheel, those of `outer` on the outer ring; the house cusps of
// `houses`; and a line for each aspect, from the outer chart's body `bodyB` to
// the inner chart's `bodyA` (both of the inner chart on a single wheel). The
// charts are the caller's and must outlive the drawing. The wheel is drawn at
// `scale` about `centre`, the main window's values unless a caller fits it
// elsewhere; its texts grow and shrink with the scale.
struct WheelCharts {
    const Chart* inner = nullptr;
    const Chart* outer = nullptr;
    const Chart* houses = nullptr;
    QList<Aspect> aspects;
    AspectSettings settings;
    // Turned to the ascendant of `houses`, or 0 Aries at the left.
    WheelOrientation orientation = WheelOrientation::Zodiac;
    double scale = 400.0;
    QPointF centre { 240.0, 360.0 };
};

// Where the wheel of `charts` puts each longitude: the main wheel, turned to
// the ascendant when so oriented.
WheelGeometry GeometryOf(const WheelCharts& charts);

// The names of the orientations as settings and the command line write them:
// "ascendant" and "zodiac"; no value for any other text.
QString WheelOrientationName(WheelOrientation orientation);
std::optional<WheelOrientation> WheelOrientationNamed(const QString& name);

// The bi-wheel of a calculated pair: PersonA's bodies on the inner ring with
// PersonA's houses, PersonB's on the outer ring, the aspects between them,
// turned as the pair's wheel is.
WheelCharts PairWheel(const PairCharts& charts);

// The single wheel of one chart (a composite or Davison chart): its bodies on
// the inner ring with its own houses, and the aspects `within` among its
// planets, drawn with `settings` and turned by `orientation`.
WheelCharts ChartWheel(const Chart& chart, const QList<Aspect>& within, const AspectSettings& settings,
                       WheelOrientation orientation);

// Draws a whole wheel: clears the surface, draws the frame, the sign glyphs,
// the body markers, each body's degree and minute in its sign and the
// retrograde marks, the circle between the rings, then the house cusps with
// their numbers and the names of the four angles, and the aspect lines; returns where the glyph labels go, with their tool-tips, each
// naming its chart's person and, when the rings' charts were cast at different
// places, that birthplace.
//
// The labels of one ring never cover each other: where bodies stand close, the
// labels (and their retrograde marks) are spread along the ring as little as
// that takes, each marker staying at its body's exact longitude, and a moved
// label gets a thin line from its marker. `glyphBox` is the size of the
// largest glyph label, the marks are taken at RetrogradeMarkBox (both at the
// wheel's text scale: a caller that fits the wheel smaller passes a smaller box).
GlyphPlacements DrawWheel(const WheelCharts& charts, WheelSurface& surface, QSizeF glyphBox = DefaultGlyphBox);
inline GlyphPlacements DrawWheel(const PairCharts& charts, WheelSurface& surface, QSizeF glyphBox = DefaultGlyphBox)
{
    return DrawWheel(PairWheel(charts), surface, glyphBox);
}

// The height of the legend at Scale 400: a line naming the two rings' persons
// and a line of the aspect lines' colours and styles.
inline constexpr double LegendHeight = 44.0;

// Draws the legend of `charts` across `area` (right to left): which person's
// bodies stand on which ring, each in its ring's colour `ringColours` (inner,
// outer), and a sample of each aspect's line that the settings draw, named.
void DrawWheelLegend(const WheelCharts& charts, WheelSurface& surface, const QRectF& area,
                     const std::array<QColor, 2>& ringColours, double textScale = 1.0);


// The same samples of the aspect lines, one under another from `topLeft`, for
// a corner beside the wheel: the stroke, then the name.
void DrawAspectLegend(const AspectSettings& settings, WheelSurface& surface, QPointF topLeft, double textScale = 1.0);
