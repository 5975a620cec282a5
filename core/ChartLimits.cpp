#include "ChartLimits.h"

#include "WorkingPair.h"

#include "common/NumberConversions.h"

#include <cmath>

bool WithinLimits(double value, double lowest, double highest)
{
    return std::isfinite(value) && value >= lowest && value <= highest;
}

bool IsJulianYear(int year) { return year <= LastJulianYear; }

bool IsCalendarDate(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = IsJulianYear(year) ? year % 4 == 0 : (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int Days[12] { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return day <= Days[month - 1] + (month == 2 && leap ? 1 : 0);
}

QString LeftToRight(const QString& text) { return QChar(0x202A) + text + QChar(0x202C); }

QString RangeText(double lowest, double highest)
{
    return QStringLiteral("من ") + LeftToRight(NumberText(lowest)) + QStringLiteral(" إلى ")
        + LeftToRight(NumberText(highest));
}

QString PlaceLimitProblem(const BirthPlace& place)
{
    const auto outside = [](const QString& what, const QString& value, double lowest, double highest) {
        return what + u' ' + LeftToRight(value) + QStringLiteral(" خارج المدى ")
            + RangeText(lowest, highest);
    };
    if (!WithinLimits(place.longitude, -LongitudeLimit, LongitudeLimit))
        return outside(QStringLiteral("خط الطول"), NumberText(place.longitude), -LongitudeLimit, LongitudeLimit);
    if (!WithinLimits(place.latitude, -LatitudeLimit, LatitudeLimit))
        return outside(QStringLiteral("خط العرض"), NumberText(place.latitude), -LatitudeLimit, LatitudeLimit);
    const double zoneLimit = place.zoneId.isEmpty() ? TypedZoneLimit : ZoneLimit;
    if (!WithinLimits(place.zone, -zoneLimit, zoneLimit))
        return outside(QStringLiteral("النطاق الزمني"), NumberText(place.zone), -zoneLimit, zoneLimit);
    if (!WithinLimits(place.summerTime, SummerTimeLowest, SummerTimeHighest))
        return outside(QStringLiteral("تعديل الوقت الصيفي"), NumberText(int(place.summerTime)), SummerTimeLowest,
                       SummerTimeHighest);
    return {};
}
