/*
 * Checks a place's numbers against the ranges the computation takes, and words each refusal as an
 * Arabic sentence. WithinLimits is the one range test. PlaceLimitProblem applies it to a chosen
 * place's numbers and reports only the first failure. PlaceValueTextProblem checks one stored text
 * value. Bounds and values pass through SignedInWords so that a minus sign becomes a word.
 */
#include "ChartLimits.h"

#include "WorkingPair.h"

#include "common/NumberConversions.h"

#include <cmath>

// NaN and infinities always fail, and both bounds are inclusive, so a longitude of exactly -180
// passes.
bool WithinLimits(double value, double lowest, double highest)
{
    return std::isfinite(value) && value >= lowest && value <= highest;
}

// Wraps the text in the left-to-right embedding and pop-directional-formatting characters.
QString LeftToRight(const QString& text) { return QChar(0x202A) + text + QChar(0x202C); }

QString SignedInWords(const QString& number)
{
    // Only a leading minus is replaced: "-5.63" becomes the word followed by "5.63". Any other
    // text is returned unchanged.
    return number.startsWith(u'-') ? QStringLiteral("سالب ") + number.mid(1) : number;
}

QString RangeText(double lowest, double highest)
{
    return QStringLiteral("من ") + SignedInWords(NumberText(lowest)) + QStringLiteral(" إلى ")
        + SignedInWords(NumberText(highest));
}

QString PlaceLimitProblem(const BirthPlace& place)
{
    const auto outside = [](const QString& what, const QString& value, double lowest, double highest) {
        // A number written with an exponent ("1E+40") is not shown: its letters
        // and signs are laid out out of order inside Arabic text.
        const QString shown = value.contains(u'E') ? QString() : u' ' + SignedInWords(value);
        return what + shown + QStringLiteral(" خارج المدى ")
            + RangeText(lowest, highest);
    };
    // Checked in the order longitude, latitude, zone, summer time; the first failure ends the
    // check.
    if (!WithinLimits(place.longitude, -LongitudeLimit, LongitudeLimit))
        return outside(QStringLiteral("خط الطول"), NumberText(place.longitude), -LongitudeLimit, LongitudeLimit);
    if (!WithinLimits(place.latitude, -LatitudeLimit, LatitudeLimit))
        return outside(QStringLiteral("خط العرض"), NumberText(place.latitude), -LatitudeLimit, LatitudeLimit);
    // A place with a zone id is held to the wider database limit. A hand-typed zone is held to the
    // typed limit, so a zone of 15 is refused only when there is no id.
    const double zoneLimit = place.zoneId.isEmpty() ? TypedZoneLimit : ZoneLimit;
    if (!WithinLimits(place.zone, -zoneLimit, zoneLimit))
        return outside(QStringLiteral("النطاق الزمني"), NumberText(place.zone), -zoneLimit, zoneLimit);
    if (!WithinLimits(place.summerTime, SummerTimeLowest, SummerTimeHighest))
        return outside(QStringLiteral("تعديل الوقت الصيفي"), NumberText(int(place.summerTime)), SummerTimeLowest,
                       SummerTimeHighest);
    return {};
}

QString PlaceValueTextProblem(PlaceValue which, const QString& text)
{
    // Blank or whitespace-only text counts as nothing stored and passes.
    if (text.trimmed().isEmpty())
        return {};
    struct Range {
        const char16_t* name;
        double lowest;
        double highest;
    };
    constexpr Range Ranges[] {
        { u"خط الطول", -LongitudeLimit, LongitudeLimit },
        { u"خط العرض", -LatitudeLimit, LatitudeLimit },
        { u"النطاق الزمني", -TypedZoneLimit, TypedZoneLimit },
        { u"تعديل الوقت الصيفي", SummerTimeLowest, SummerTimeHighest },
    };
    // Indexed by the enum's value, so Ranges must list its entries in PlaceValue's order.
    const Range& range = Ranges[static_cast<int>(which)];
    const std::optional<double> value = StrictNumber(WithLatinDigits(text), QLocale::c());
    // The number parsed strictly in the C locale must also equal what LeadingNumber reads from the
    // same text. This refuses any text that two readers would take as different numbers.
    if (value && *value == LeadingNumber(text) && WithinLimits(*value, range.lowest, range.highest))
        return {};
    return QStringLiteral("المرجو إدخال قيمة عددية صحيحة: ") + QString::fromUtf16(range.name) + u' '
        + RangeText(range.lowest, range.highest) + u'.';
}
