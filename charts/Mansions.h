#pragma once

#include <QString>

// The twenty-eight lunar mansions (منازل القمر) as equal divisions of the
// tropical zodiac, 360/28 = 12°51′25.7″ each, from الشرطان at 0° Aries to بطن
// الحوت; or, as some almanacs reckon them, from 30° of longitude onwards.

inline constexpr int MansionCount = 28;
inline constexpr double MansionWidth = 360.0 / MansionCount;

enum class MansionStart { Aries, ThirtyDegrees };

struct MansionPosition {
    // 0 الشرطان .. 27 بطن الحوت; -1 for a longitude that is no number.
    int mansion = -1;
    // Degrees into the mansion, 0 <= within < MansionWidth.
    double within = 0.0;

    friend bool operator==(const MansionPosition&, const MansionPosition&) = default;
};
MansionPosition MansionOf(double longitude, MansionStart start = MansionStart::Aries);

// "الشرطان" .. "بطن الحوت"; empty for any other index.
QString MansionName(int mansion);
