#pragma once

#include "WheelGeometry.h"
#include "WheelSurface.h"

#include "common/ZodiacTexts.h"
#include "core/PairCharts.h"

#include <QList>
#include <QSizeF>
#include <QString>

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
};
// The inner ring's twelve labels, then the outer ring's when there is one.
using GlyphPlacements = QList<GlyphPlacement>;

// What one wheel shows: the bodies of `inner` on the inner ring of labels and,
// on a bi-wheel, those of `outer` on the outer ring; the house cusps of
// `houses`; and a line for each aspect, from the inner chart's body `bodyB` to
// the outer chart's `bodyA` (both of the inner chart on a single wheel). The
// charts are the caller's and must outlive the drawing.
struct WheelCharts {
    const Chart* inner = nullptr;
    const Chart* outer = nullptr;
    const Chart* houses = nullptr;
    QList<Aspect> aspects;
    AspectSettings settings;
    // Turned to the ascendant of `houses`, or 0 Aries at the left.
    WheelOrientation orientation = WheelOrientation::Zodiac;
};

// Where the wheel of `charts` puts each longitude: the main wheel, turned to
// the ascendant when so oriented.
WheelGeometry GeometryOf(const WheelCharts& charts);

// The names of the orientations as settings and the command line write them:
// "ascendant" and "zodiac"; no value for any other text.
QString WheelOrientationName(WheelOrientation orientation);
std::optional<WheelOrientation> WheelOrientationNamed(const QString& name);

// The bi-wheel of a calculated pair: PersonB's bodies on the inner ring,
// PersonA's on the outer ring, PersonA's houses, the aspects between them,
// turned as the pair's wheel is.
WheelCharts PairWheel(const PairCharts& charts);

// Draws a whole wheel: clears the surface, draws the frame, the sign glyphs,
// the body markers and the retrograde marks, then the house cusps and the
// aspect lines; returns where the glyph labels go, with their tool-tips, each
// naming its chart's person and, when the rings' charts were cast at different
// places, that birthplace.
//
// The labels of one ring never cover each other: where bodies stand close, the
// labels (and their retrograde marks) are spread along the ring as little as
// that takes, each marker staying at its body's exact longitude, and a moved
// label gets a thin line from its marker. `glyphBox` is the size of the
// largest glyph label, the marks are taken at RetrogradeMarkBox.
GlyphPlacements DrawWheel(const WheelCharts& charts, WheelSurface& surface, QSizeF glyphBox = DefaultGlyphBox);
inline GlyphPlacements DrawWheel(const PairCharts& charts, WheelSurface& surface, QSizeF glyphBox = DefaultGlyphBox)
{
    return DrawWheel(PairWheel(charts), surface, glyphBox);
}

