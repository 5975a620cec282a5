/*
 * Writes a coordinate as whole degrees and rounded minutes of its magnitude between left-to-right
 * marks, followed by the word of its side.
 */
#include "PlaceText.h"

#include <cmath>

namespace {

const QChar LeftToRightMark(0x200E);

} // namespace

QString CoordinateText(double degrees, const QString& positive, const QString& negative)
{
    const double magnitude = std::abs(degrees);
    int whole = int(magnitude);
    // The minutes are rounded, not truncated, so a value such as 32.9999 gives 60 minutes, which
    // the next lines carry over as 33° 0′.
    int minutes = int(std::lround((magnitude - whole) * 60));
    if (minutes == 60) {
        ++whole;
        minutes = 0;
    }
    return LeftToRightMark + QStringLiteral("%1° %2′").arg(whole).arg(minutes) + LeftToRightMark + u' '
        + (degrees < 0 ? negative : positive);
}

QString CoordinatesText(double latitude, double longitude)
{
    return CoordinateText(latitude, QStringLiteral("شمال"), QStringLiteral("جنوب")) + QStringLiteral("، ")
        + CoordinateText(longitude, QStringLiteral("شرق"), QStringLiteral("غرب"));
}
