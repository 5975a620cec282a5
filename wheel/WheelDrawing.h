#pragma once

#include "WheelSurface.h"

#include <QSizeF>
#include <QString>

#include <array>
#include <cstdint>

struct AppState;

// The size of a glyph label (about 13 to 19 pixels wide, 23 high) and of the
// retrograde mark drawn beside it, in surface pixels.
inline constexpr QSizeF DefaultGlyphBox { 20, 24 };
inline constexpr QSizeF RetrogradeMarkBox { 15, 20 };

// Where one glyph label of the wheel goes: LabPln_Nat(index) or
// LabPln_Trs(index), its top-left corner in surface pixels, and its tool-tip.
struct GlyphPlacement {
    GlyphRing Ring = GlyphRing::Nat;
    int Index = 0;
    int Left = 0;
    int Top = 0;
    QString ToolTip;
    // Whether the label was moved along its ring away from its body's marker,
    // to keep clear of its neighbours, and a thin line joins the two.
    bool Moved = false;
};
// The inner ring's twelve labels, then the outer ring's.
using GlyphPlacements = std::array<GlyphPlacement, 24>;

// Draws the whole bi-wheel of the computed pair: clears the surface, draws the
// frame, the sign glyphs, the body markers and the retrograde marks, then the
// house cusps and the aspect lines; returns where the 24 glyph labels go, with
// their tool-tips. Reads the position table as the report left it (the two
// charts exchanged): slots 0..11 form the inner label ring, named with NameB,
// slots 12..23 the outer ring, named with NameA. When the two were born in
// different places, each tool-tip also names its person's birthplace.
//
// The labels of one ring never cover each other: where bodies stand close, the
// labels (and their retrograde marks) are spread along the ring as little as
// that takes, each marker staying at its body's exact longitude, and a moved
// label gets a thin line from its marker. `glyphBox` is the size of the
// largest glyph label, the marks are taken at RetrogradeMarkBox.
GlyphPlacements DrawWheel(AppState& state, WheelSurface& surface, QSizeF glyphBox = DefaultGlyphBox);

// "برج الحمل" .. "برج الحوت" for 0 <= longitude < 360 (360 is still Pisces);
// empty outside 0..360.
QString SignName(double longitude);

// The body's name followed by one blank ("شمس " for 0 .. "قمر أسود " for 11);
// empty for any other index.
QString BodyName(std::int16_t bodyIndex);

// Whole degrees of the longitude within its sign: Fix(|l| - 30 * Int(|l| / 30)).
int DegreeInSign(double longitude);

// "  " + degrees in sign + " جة " + minutes + " ق " + seconds + " ني ", the
// numbers as plain integers ("  5 جة 30 ق 0 ني " for 125.5).
QString DegreeText(double longitude);
