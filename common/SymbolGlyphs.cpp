/*
 * Turns the program's symbol letters into Unicode astrological symbols one character at a time,
 * keeps them left to right with an embedding, and reorders coordinate letters into reading order.
 * CoordinateLetters builds those coordinate letters from a magnitude in seconds of arc. The font
 * functions chain their families, book face, then Arabic face, then symbol face, so each text
 * falls back to the next family for the characters it lacks.
 */
#include "SymbolGlyphs.h"

#include "NumberConversions.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

char16_t SymbolFor(char16_t letter)
{
    switch (letter) {
    case u'a': return u'\u2609'; // Sun
    case u'b': return u'\u263D'; // Moon
    case u'c': return u'\u263F'; // Mercury
    case u'd': return u'\u2640'; // Venus
    case u'e': return u'\u2642'; // Mars
    case u'f': return u'\u2643'; // Jupiter
    case u'g': return u'\u2644'; // Saturn
    case u'h': return u'\u2645'; // Uranus
    case u'i': return u'\u2646'; // Neptune
    case u'j': return u'\u2647'; // Pluto
    case u'l': return u'\u260A'; // lunar node
    case u'n': return u'\u26B8'; // black moon
    case u'r': return u'\u211E'; // retrograde
    case u'p': return u'\u00B0'; // degree
    case u'q': return u'\u2032'; // minute
    default: break;
    }
    // The twelve sign letters 'A'..'L' are contiguous, and so are the twelve sign symbols from
    // U+2648, so an offset maps one onto the other: 'C' gives U+264A.
    if (letter >= u'A' && letter <= u'L')
        return char16_t(u'\u2648' + (letter - u'A')); // Aries .. Pisces
    return letter;
}

} // namespace

QString GlyphText(const QString& letters)
{
    QString symbols = letters;
    for (QChar& c : symbols)
        c = QChar(SymbolFor(c.unicode()));
    return symbols;
}

QString IsolatedGlyphText(const QString& letters)
{
    // U+202A opens a left-to-right embedding and U+202C closes it.
    return QChar(0x202A) + GlyphText(letters) + QChar(0x202C);
}

QString ReadingGlyphText(const QString& letters)
{
    // Static, so the pattern is compiled once and reused by every call.
    static const QRegularExpression coordinate(QStringLiteral("^q([0-9]+)p([0-9]+)$"));
    const QRegularExpressionMatch match = coordinate.match(letters);
    if (!match.hasMatch())
        return IsolatedGlyphText(letters);
    // "q56p32" becomes "32p 56q", which GlyphText turns into "32° 56′".
    return IsolatedGlyphText(match.captured(2) + QStringLiteral("p ") + match.captured(1) + QStringLiteral("q"));
}

QString CoordinateLetters(double seconds)
{
    // 118559.99999999988 rounds to 118560 here, giving 32 degrees and then (118560 − 115200) / 60
    // = 56 minutes, instead of 55.
    const double total = std::round(std::abs(seconds) * 1e6) / 1e6;
    const double degrees = Truncate(total / 3600);
    // The seconds left over after the minutes are dropped.
    const double minutes = Truncate((total - 3600 * degrees) / 60);
    return QStringLiteral("q") + NumberText(minutes) + QStringLiteral("p") + NumberText(degrees);
}

QString GlyphFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QStringList ArabicFontFamilies()
{
    return { QStringLiteral("Noto Sans Arabic UI"), GlyphFontFamily() };
}

QStringList BookFontFamilies()
{
    // Latin letters (a name in Latin script) in the serif face that goes with Naskh.
    return QStringList { QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Serif") } + ArabicFontFamilies();
}

QFont GlyphFont(qreal pointSize, bool bold)
{
    QFont font(GlyphFontFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont ArabicFont(qreal pointSize, bool bold)
{
    QFont font;
    // setFamilies keeps the list in order, so the symbol family is the fallback for characters the
    // Arabic family lacks.
    font.setFamilies(ArabicFontFamilies());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
