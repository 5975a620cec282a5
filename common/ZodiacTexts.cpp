/*
 * Names the signs, bodies and aspects from fixed tables indexed 0 to 11, and splits longitudes and
 * arcs into whole units. Each function that takes an index returns an empty string outside 0..11.
 * ZodiacPositionOf and ArcDegreesOf both count through WholeMinutes, so a value just below a whole
 * minute by representation error is not truncated down to the minute before it.
 */
#include "ZodiacTexts.h"

#include <cmath>

namespace {

const char16_t* const SignNames[12] = {
    u"برج الحمل", u"برج الثور", u"برج الجوزاء", u"برج السرطان", u"برج الأسد", u"برج السنبلة",
    u"برج الميزان", u"برج العقرب", u"برج القوس", u"برج الجدي", u"برج الدالي", u"برج الحوت",
};

const char16_t* const BodyNames[12] = {
    u"شمس ", u"قمر ", u"عطارد ", u"زهرة ", u"مريخ ", u"مشتري ",
    u"زحل ", u"أورانوس ", u"نبتون ", u"بلوطون ", u"الرأس ", u"قمر أسود ",
};

const char16_t* const DefiniteBodyNames[12] = {
    u"الشمس", u"القمر", u"عطارد", u"الزهرة", u"المريخ", u"المشتري",
    u"زحل", u"أورانوس", u"نبتون", u"بلوطون", u"الرأس", u"القمر الأسود",
};

constexpr int SignCount = 12;
constexpr int BodyCount = 12;

// Whole minutes of an arc, taken to the millionth of a minute first so that a
// value just below a whole minute by representation error counts as that minute.
long long WholeMinutes(double arc)
{
    // 29.999999999 gives 1799.99999994 minutes, rounded to the millionth as 1800, so it counts as
    // 30 degrees; floor takes negative arcs toward minus infinity.
    return (long long)std::floor(std::round(arc * 60.0 * 1e6) / 1e6);
}

} // namespace

QString SignName(double longitude)
{
    // A NaN fails both comparisons and so also gives an empty name.
    if (!(longitude >= 0.0 && longitude <= 360.0))
        return {};
    // Each sign takes its lower bound; 360 itself falls to Pisces.
    for (int sign = SignCount - 1; sign > 0; --sign) {
        if (longitude >= 30.0 * sign)
            return QString::fromUtf16(SignNames[sign]);
    }
    return QString::fromUtf16(SignNames[0]);
}

QString SignShortName(int sign)
{
    if (sign < 0 || sign >= SignCount)
        return {};
    // Drops the first four characters, the shared prefix and its blank.
    return QString::fromUtf16(SignNames[sign]).mid(4);
}

QString BodyName(std::int16_t bodyIndex)
{
    if (bodyIndex < 0 || bodyIndex >= BodyCount)
        return {};
    return QString::fromUtf16(BodyNames[bodyIndex]);
}

QString DefiniteBodyName(int bodyIndex)
{
    if (bodyIndex < 0 || bodyIndex >= BodyCount)
        return {};
    return QString::fromUtf16(DefiniteBodyNames[bodyIndex]);
}

QString BodyLetter(int bodyIndex)
{
    if (bodyIndex < 0 || bodyIndex >= BodyCount)
        return {};
    // Indexes 0..9 map to 'a'..'j'; 10 gives 'l' and 11 gives 'n', skipping 'k' and 'm'.
    return bodyIndex < 10 ? QString(QChar(u'a' + bodyIndex)) : QString(bodyIndex == 10 ? QChar(u'l') : QChar(u'n'));
}

QString SignLetter(int sign)
{
    if (sign < 0 || sign >= SignCount)
        return {};
    return QString(QChar(u'A' + sign));
}

QString AspectName(int angle)
{
    switch (angle) {
    case 0: return QStringLiteral("اقتران");
    case 60: return QStringLiteral("تسديس");
    case 90: return QStringLiteral("تربيع");
    case 120: return QStringLiteral("تثليث");
    case 180: return QStringLiteral("مقابلة");
    default: return {};
    }
}

int DegreeInSign(double longitude)
{
    const double magnitude = std::abs(longitude);
    // For 125.5, 125.5 − 120 = 5.5, truncated to 5; a negative longitude is measured by its
    // magnitude.
    return int(std::trunc(magnitude - 30.0 * std::floor(magnitude / 30.0)));
}

QString DegreeText(double longitude)
{
    // The fraction keeps the longitude's sign, so a negative longitude gives negative minutes,
    // while the seconds are made positive below; 125.5 gives 30 minutes and 0 seconds.
    const double minutes = (longitude - std::trunc(longitude)) * 60.0;
    const int wholeMinutes = int(std::trunc(minutes));
    const int seconds = std::abs(int(std::trunc((minutes - std::trunc(minutes)) * 60.0)));
    return QStringLiteral("  ") + QString::number(DegreeInSign(longitude)) + QStringLiteral(" جة ")
        + QString::number(wholeMinutes) + QStringLiteral(" ق ") + QString::number(seconds)
        + QStringLiteral(" ني ");
}

ZodiacPosition ZodiacPositionOf(double longitude)
{
    if (!std::isfinite(longitude))
        return {};
    const long long fullCircle = 360LL * 60;
    // In C++ the remainder keeps the sign of the dividend, so a negative count is lifted by one
    // full circle: −1 degree is −60 minutes, which becomes 21540, that is sign 11, degree 29,
    // minute 0.
    long long minutes = WholeMinutes(longitude) % fullCircle;
    if (minutes < 0)
        minutes += fullCircle;
    // Each sign holds 30 × 60 = 1800 minutes.
    return { int(minutes / (30 * 60)), int(minutes % (30 * 60) / 60), int(minutes % 60) };
}

ArcDegrees ArcDegreesOf(double arc)
{
    // Zero, negative and non-finite arcs all give 0° 0′.
    if (!std::isfinite(arc) || arc <= 0.0)
        return {};
    const long long minutes = WholeMinutes(arc);
    return { int(minutes / 60), int(minutes % 60) };
}

QString DegreeMinuteText(int degree, int minute)
{
    // The minute is padded to two digits with zeros: 15 and 5 give "15°05′".
    return QString::number(degree) + u'°' + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')) + u'′';
}
