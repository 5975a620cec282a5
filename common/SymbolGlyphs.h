#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The program holds astrological symbols as letters: "a".."j" the Sun to Pluto,
// "l" the lunar node, "n" the black moon, "A".."L" Aries to Pisces, "r" the
// retrograde mark, "p" the degree and "q" the minute mark. This is the one place
// where those letters become the Unicode symbols that are drawn; digits and every
// other character are left as they are.
QString GlyphText(const QString& letters);

// GlyphText kept left to right inside right-to-left text, in a left-to-right
// embedding (the toolkit's layout does not honour the isolates).
QString IsolatedGlyphText(const QString& letters);

// What a label holding symbol letters shows, in reading order. A coordinate
// ("q" + minutes + "p" + degrees, written so that a right-to-left reading gives
// degrees first) is shown as degrees with their mark, a blank, then minutes with
// theirs: "q56p32" shows 32° 56′, kept left to right. Other letters show as
// IsolatedGlyphText.
QString ReadingGlyphText(const QString& letters);

// A coordinate's degrees and minutes in symbol letters, "q" + minutes + "p" +
// degrees ("q56p32" for 32° 56′): the whole degrees of the magnitude, then the
// whole minutes left over; seconds are not shown. `seconds` is the magnitude in
// seconds of arc. It is first taken to the millionth of a second, so that a value
// read back from a decimal text (32.9333333333333° is 118559.99999999988″) gives
// the minute it was written from, while whole seconds are counted exactly.
QString CoordinateLetters(double seconds);

// The font the symbols are drawn in (DejaVu Sans has every one of them).
QFont GlyphFont(qreal pointSize, bool bold = false);
QString GlyphFontFamily();

// The font of the Arabic texts, with the symbol font as fallback.
QFont ArabicFont(qreal pointSize, bool bold = false);
QStringList ArabicFontFamilies();

// The book face of a printed document's paragraphs (Noto Naskh Arabic, and
// Noto Serif for Latin letters), with the Arabic font and the symbol font
// after it for what they lack.
QStringList BookFontFamilies();
