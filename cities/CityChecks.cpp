/*
 * Checks the city form's fields, held as text, before a place is confirmed or stored.
 * FieldsOfRecord copies a table record into CityFields by the CityTable column names.
 * CheckCityFields turns those fields into the ordered warnings shown at confirmation, and
 * FailingCoordinateFields lists the coordinate boxes that block it. SameCoordinates and
 * ZoneFromLongitude read degrees, minutes and seconds as one signed value, taking the direction
 * from the east/west or north/south word. A valid IANA zone id leaves the typed zone and summer
 * time unchecked.
 */
#include "CityChecks.h"

#include "common/MessageText.h"
#include "common/NumberConversions.h"
#include "common/ZoneRule.h"
#include "core/ChartLimits.h"

#include <QSqlRecord>
#include <QTimeZone>

#include <cmath>

namespace {

// The boxes read as numbers: longitude and latitude degrees, minutes, seconds, zone, summer time.
constexpr int FirstNumberField = 2;
constexpr int LastNumberField = 9;
// The number check stops at this box instead of LastNumberField when the place's zone id gives
// offsets, since its zone and summer time are then not used.
constexpr int LastCoordinateField = 7;

// One range of the field check: the txtFields index and inclusive bounds, so 60 minutes or 180
// degrees passes.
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
    // Text that StrictNumber rejects is out of every range.
    return value && *value >= lowest && *value <= highest;
}

// The signed degrees of three boxes from `first` (degrees, minutes, seconds),
// negative when `word` is `negativeWord`, as the confirmation reads them.
double SignedDegrees(const CityFields& fields, int first, const QString& word, const QString& negativeWord)
{
    // Only the degrees are taken as a magnitude: 31° 15′ 0″ gives 31 + 15/60 = 31.25, and -31.25
    // with the negative word.
    const double magnitude = std::abs(LeadingNumber(fields.text[first])) + LeadingNumber(fields.text[first + 1]) / 60
        + LeadingNumber(fields.text[first + 2]) / 3600;
    return word == negativeWord ? -magnitude : magnitude;
}

} // namespace

CityFields FieldsOfRecord(const QSqlRecord& record)
{
    CityFields fields;
    for (int i = 0; i < CityTable::TextFieldCount; ++i)
        fields.text[i] = record.value(CityTable::TextField(i)).toString();
    for (int i = 0; i < 2; ++i)
        fields.orient[i] = record.value(CityTable::OrientField(i)).toString();
    // A table without the region or zone id column leaves these fields empty rather than failing.
    if (const int region = record.indexOf(CityTable::RegionField()); region >= 0)
        fields.region = record.value(region).toString();
    if (const int zone = record.indexOf(CityTable::TimeZoneIdField()); zone >= 0)
        fields.zoneId = record.value(zone).toString();
    return fields;
}

bool SameCoordinates(const CityFields& a, const CityFields& b)
{
    // Not a number on either side is never the same place.
    return SignedDegrees(a, 2, a.orient[0], WestWord()) == SignedDegrees(b, 2, b.orient[0], WestWord())
        && SignedDegrees(a, 5, a.orient[1], SouthWord()) == SignedDegrees(b, 5, b.orient[1], SouthWord());
}

bool ZoneIdGivesOffsets(const QString& zoneId)
{
    const QByteArray id = zoneId.trimmed().toUtf8();
    return !id.isEmpty() && QTimeZone::isTimeZoneIdAvailable(id);
}

QString EastWord() { return QStringLiteral("شرق"); }
QString WestWord() { return QStringLiteral("غرب"); }
QString NorthWord() { return QStringLiteral("شمال"); }
QString SouthWord() { return QStringLiteral("جنوب"); }

QList<CityWarning> CheckCityFields(const CityFields& fields)
{
    QList<CityWarning> warnings;
    // With a valid zone id, boxes 8 and 9 may hold anything, even nothing, without a warning.
    const int lastChecked = ZoneIdGivesOffsets(fields.zoneId) ? LastCoordinateField : LastNumberField;
    for (int i = FirstNumberField; i <= lastChecked; ++i)
        if (!StrictNumber(fields.text[i]))
            warnings.append({ NumberMessage(), DefaultMessageTitle(), MessageIcon::None, i });

    const auto rangeFails = [&](const RangeCheck& check) {
        if (InRange(fields.text[check.field], check.lowest, check.highest))
            return false;
        // Range warnings select no box and end the check: "abc" in box 2 gives its number warning,
        // then one range warning, and nothing after.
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
    // Both words are checked even when both are wrong, each adding its own warning.
    checkHemisphere(fields.orient[0], EastWord(), WestWord());
    checkHemisphere(fields.orient[1], NorthWord(), SouthWord());
    // Returns before the zone and summer-time ranges, so those boxes never warn for such a place.
    if (ZoneIdGivesOffsets(fields.zoneId))
        return warnings;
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
    // Every failing box is collected, not just the first, so all of them can be marked at once.
    for (const RangeCheck& check : { RangeCheck { 2, 0, 180 }, RangeCheck { 3, 0, 60 }, RangeCheck { 4, 0, 60 },
                                     RangeCheck { 5, 0, 90 }, RangeCheck { 6, 0, 60 }, RangeCheck { 7, 0, 60 } })
        if (!InRange(fields.text[check.field], check.lowest, check.highest))
            failing << check.field;
    if (!failing.isEmpty())
        return failing;
    // Each within its range, the whole can still be off the globe (180° 30′).
    const auto degrees = [&](int first) {
        // Each box passed InRange above, so StrictNumber has a value here.
        return *StrictNumber(fields.text[first]) + *StrictNumber(fields.text[first + 1]) / 60
            + *StrictNumber(fields.text[first + 2]) / 3600;
    };
    // 180° 30′ 0″ gives 180.5, which is over 180, so all three longitude boxes are marked.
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
    // 74° 30′ west gives t = 74.5, which reaches StandardZone as -74.5.
    return NumberText(StandardZone(fields.orient[0] == WestWord() ? -t : t));
}
