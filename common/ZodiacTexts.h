#pragma once

#include <QString>

#include <cstdint>

// The names of the signs, bodies and aspects as every window, table and export
// writes them, and the splitting of a longitude into sign, degree and minute.

// "برج الحمل" .. "برج الحوت" for 0 <= longitude < 360 (360 is still Pisces);
// empty outside 0..360.
QString SignName(double longitude);

// The sign's own name without "برج " ("الحمل" for 0 .. "الحوت" for 11); empty
// for any other index.
QString SignShortName(int sign);

// The body's name followed by one blank ("شمس " for 0 .. "قمر أسود " for 11);
// empty for any other index.
QString BodyName(std::int16_t bodyIndex);
// The body named on its own, with the article where Arabic gives it one:
// «الشمس», «المريخ», «زحل», «القمر الأسود».
QString DefiniteBodyName(int bodyIndex);

// The symbol letter of each body ("a".."j" the Sun to Pluto, "l" the node, "n"
// the black moon) and of each sign ("A" Aries .. "L" Pisces); see GlyphText.
QString BodyLetter(int bodyIndex);
QString SignLetter(int sign);

// The name of a major aspect by its angle: "اقتران" (0), "تسديس" (60),
// "تربيع" (90), "تثليث" (120), "مقابلة" (180); empty for any other angle.
QString AspectName(int angle);

// Whole degrees of the longitude within its sign: Fix(|l| - 30 * Int(|l| / 30)).
int DegreeInSign(double longitude);

// "  " + degrees in sign + " جة " + minutes + " ق " + seconds + " ني ", the
// numbers as plain integers ("  5 جة 30 ق 0 ني " for 125.5).
QString DegreeText(double longitude);

// A longitude reduced to 0..360 and split as astrologers read it: the sign
// (0 Aries .. 11 Pisces), the whole degrees within the sign and the whole
// minutes left over (truncated, never rounded up into the next degree).
struct ZodiacPosition {
    int sign = 0;
    int degree = 0;
    int minute = 0;

    friend bool operator==(const ZodiacPosition&, const ZodiacPosition&) = default;
};
ZodiacPosition ZodiacPositionOf(double longitude);

// An arc (0 or more) as whole degrees and whole minutes, truncated.
struct ArcDegrees {
    int degree = 0;
    int minute = 0;

    friend bool operator==(const ArcDegrees&, const ArcDegrees&) = default;
};
ArcDegrees ArcDegreesOf(double arc);

// "15°42′" for 15 degrees 42 minutes, the minutes in two digits.
QString DegreeMinuteText(int degree, int minute);
