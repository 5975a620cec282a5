/*
 * Places a longitude in one of 28 equal lunar mansions, counted from 0° or from 30° of longitude,
 * and gives the mansion's name by index. At 40° counted from Aries, 40 / 12.857 = 3.11, which is
 * mansion 3, 1.43° in. Counted from 30°, 10° of longitude becomes the arc 340, which is mansion
 * 26, 5.71° in.
 */
#include "Mansions.h"

#include <array>
#include <cmath>

MansionPosition MansionOf(double longitude, MansionStart start)
{
    // NaN and infinities return mansion −1 before floor and the int conversion can see them.
    if (!std::isfinite(longitude))
        return {};
    const double origin = start == MansionStart::ThirtyDegrees ? 30.0 : 0.0;
    double arc = std::fmod(longitude - origin, 360.0);
    if (arc < 0)
        arc += 360.0;
    int mansion = int(std::floor(arc / MansionWidth));
    // An arc a rounding short of 360 belongs to the last mansion, not a 29th.
    if (mansion >= MansionCount)
        mansion = MansionCount - 1;
    // Rounding in the subtraction can dip just below zero; it is clamped to 0.
    const double within = arc - mansion * MansionWidth;
    return { mansion, within < 0 ? 0.0 : within };
}

QString MansionName(int mansion)
{
    static const std::array<QString, MansionCount> names {
        QStringLiteral("الشرطان"),   QStringLiteral("البطين"),     QStringLiteral("الثريا"),
        QStringLiteral("الدبران"),   QStringLiteral("الهقعة"),     QStringLiteral("الهنعة"),
        QStringLiteral("الذراع"),    QStringLiteral("النثرة"),     QStringLiteral("الطرف"),
        QStringLiteral("الجبهة"),    QStringLiteral("الزبرة"),     QStringLiteral("الصرفة"),
        QStringLiteral("العواء"),    QStringLiteral("السماك"),     QStringLiteral("الغفر"),
        QStringLiteral("الزبانى"),   QStringLiteral("الإكليل"),    QStringLiteral("القلب"),
        QStringLiteral("الشولة"),    QStringLiteral("النعائم"),    QStringLiteral("البلدة"),
        QStringLiteral("سعد الذابح"), QStringLiteral("سعد بلع"),    QStringLiteral("سعد السعود"),
        QStringLiteral("سعد الأخبية"), QStringLiteral("الفرغ المقدم"), QStringLiteral("الفرغ المؤخر"),
        QStringLiteral("بطن الحوت"),
    };
    return mansion >= 0 && mansion < MansionCount ? names[mansion] : QString();
}
