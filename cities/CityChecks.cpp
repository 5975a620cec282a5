#include "CityChecks.h"

#include "common/MessageText.h"
#include "common/NumberConversions.h"
#include "common/ZoneRule.h"
#include "core/ChartLimits.h"

#include <cmath>

namespace {

// The boxes read as numbers: longitude and latitude degrees, minutes, seconds, zone, summer time.
constexpr int FirstNumberField = 2;
constexpr int LastNumberField = 9;

struct RangeCheck {
    int field;
    double lowest;
    double highest;
};

QString NumberMessage() { return QStringLiteral("المرجو إدخال رقم صحيح"); }
QString RangeMessage() { return QStringLiteral("المرجو إدخال قيمة عددية صحيحة"); }
QString RangeTitle() { return QStringLiteral("تنبيه هام"); }
QString HemisphereMessage() { return QStringLiteral("أعد ترتيب معطيات الجهة الجغرافية"); }

bool InRange(const QString& text, double lowest, double highest)
{
    const auto value = StrictNumber(text);
    return value && *value >= lowest && *value <= highest;
}

} // namespace

QString EastWord() { return QStringLiteral("شرق"); }
QString WestWord() { return QStringLiteral("غرب"); }
QString NorthWord() { return QStringLiteral("شمال"); }
QString SouthWord() { return QStringLiteral("جنوب"); }

QList<CityWarning> CheckCityFields(const CityFields& fields)
{
    QList<CityWarning> warnings;
    for (int i = FirstNumberField; i <= LastNumberField; ++i)
        if (!StrictNumber(fields.text[i]))
            warnings.append({ NumberMessage(), DefaultMessageTitle(), MessageIcon::None, i });

    const auto rangeFails = [&](const RangeCheck& check) {
        if (InRange(fields.text[check.field], check.lowest, check.highest))
            return false;
        warnings.append({ RangeMessage(), RangeTitle(), MessageIcon::Warning, -1 });
        return true;
    };
    const auto checkHemisphere = [&](const QString& word, const QString& one, const QString& other) {
        if (word != one && word != other)
            warnings.append({ HemisphereMessage(), DefaultMessageTitle(), MessageIcon::None, -1 });
    };

    // Degrees, minutes and seconds of the longitude, then of the latitude.
    for (const RangeCheck& check : { RangeCheck { 2, 0, 180 }, RangeCheck { 3, 0, 60 }, RangeCheck { 4, 0, 60 },
                                     RangeCheck { 5, 0, 90 }, RangeCheck { 6, 0, 60 }, RangeCheck { 7, 0, 60 } })
        if (rangeFails(check))
            return warnings;
    checkHemisphere(fields.orient[0], EastWord(), WestWord());
    checkHemisphere(fields.orient[1], NorthWord(), SouthWord());
    // The zones of the world reach 14 hours east of Greenwich (Kiribati, -14 here;
    // Apia and Tonga, -13), not only 12.
    if (rangeFails({ 8, -TypedZoneLimit, TypedZoneLimit }))
        return warnings;
    rangeFails({ 9, 0, 2 });
    return warnings;
}

QList<int> FailingCoordinateFields(const CityFields& fields)
{
    QList<int> failing;
    for (const RangeCheck& check : { RangeCheck { 2, 0, 180 }, RangeCheck { 3, 0, 60 }, RangeCheck { 4, 0, 60 },
                                     RangeCheck { 5, 0, 90 }, RangeCheck { 6, 0, 60 }, RangeCheck { 7, 0, 60 } })
        if (!InRange(fields.text[check.field], check.lowest, check.highest))
            failing << check.field;
    if (!failing.isEmpty())
        return failing;
    // Each within its range, the whole can still be off the globe (180° 30′).
    const auto degrees = [&](int first) {
        return *StrictNumber(fields.text[first]) + *StrictNumber(fields.text[first + 1]) / 60
            + *StrictNumber(fields.text[first + 2]) / 3600;
    };
    if (degrees(2) > 180)
        failing << 2 << 3 << 4;
    if (degrees(5) > 90)
        failing << 5 << 6 << 7;
    return failing;
}

QString CoordinateFailureMessage()
{
    return QStringLiteral("إحداثيات المكان غير صحيحة، فلم يُعتمد ولم يُحفظ. المرجو إدخال أرقام صحيحة في الخانات "
                          "المعلَّمة: درجات الطول من 0 إلى 180، ودرجات العرض من 0 إلى 90، والدقائق والثواني من 0 إلى 60.");
}

QString ZoneFromLongitude(const CityFields& fields)
{
    // Degrees are magnitudes: the direction comes from the east/west word alone,
    // as it does when the form is confirmed.
    const double t = std::abs(LeadingNumber(fields.text[2])) + std::abs(LeadingNumber(fields.text[3]) / 60)
        + std::abs(LeadingNumber(fields.text[4]) / 3600);
    return NumberText(StandardZone(fields.orient[0] == WestWord() ? -t : t));
}
