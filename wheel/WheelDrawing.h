#pragma once

#include <QString>

#include <cstdint>

struct AppState;
class WheelSurface;

// Draws the whole bi-wheel of the computed pair: clears the surface, draws the
// frame, the sign glyphs and the body markers, moves the 24 glyph labels to
// their bodies with their tool-tips and retrograde marks, then the house cusps
// and the aspect lines. Reads the position table as the report left it (the two
// charts exchanged): slots 0..11 form the inner label ring, named with NameB,
// slots 12..23 the outer ring, named with NameA.
void DrawWheel(AppState& state, WheelSurface& surface);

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
