#pragma once

#include <QFont>
#include <QString>

// The program holds astrological symbols as letters: "a".."j" the Sun to Pluto,
// "l" the lunar node, "n" the black moon, "A".."L" Aries to Pisces, "r" the
// retrograde mark, "p" the degree and "q" the minute mark. This is the one place
// where those letters become the Unicode symbols that are drawn; digits and every
// other character are left as they are.
QString GlyphText(const QString& letters);

// GlyphText kept left to right inside right-to-left text. The symbols that replace
// "q" and "p" are neutral for the bidirectional algorithm where the letters were
// strong, so without the isolate a coordinate such as "q56p32" would reorder.
QString IsolatedGlyphText(const QString& letters);

// The font the symbols are drawn in (DejaVu Sans has every one of them).
QFont GlyphFont(qreal pointSize, bool bold = false);

// The font of the Arabic texts, with the symbol font as fallback.
QFont ArabicFont(qreal pointSize, bool bold = false);
