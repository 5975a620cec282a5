#include "PlaceConfirmation.h"

#include "common/NumberConversions.h"
#include "common/SymbolGlyphs.h"

#include <cmath>
#include <limits>

QStringList HouseSystemEntries()
{
    return { QStringLiteral("فرنسية"), QStringLiteral("إنجليزية"), QStringLiteral("عربية") };
}

QStringList HouseSystemToolTips()
{
    return { QStringLiteral("نظام بلاسيدوس (Placidus)"), QStringLiteral("نظام كامبانوس (Campanus)"),
             QStringLiteral("نظام القبيصي (Alcabitius)") };
}

QString HouseSystemLetter(int position)
{
    switch (position) {
    case 0: return QStringLiteral("P");
    case 1: return QStringLiteral("C");
    case 2: return QStringLiteral("B");
    default: return {};
    }
}

std::optional<BirthPlace> ConfirmPlace(const CityFields& fields)
{
    const double lonDegrees = LeadingNumber(fields.text[2]);
    const double lonMinutes = LeadingNumber(fields.text[3]);
    const double lonSeconds = LeadingNumber(fields.text[4]);
    const double latDegrees = LeadingNumber(fields.text[5]);
    const double latMinutes = LeadingNumber(fields.text[6]);
    const double latSeconds = LeadingNumber(fields.text[7]);

    const double lambda = std::abs(lonDegrees) + lonMinutes / 60 + lonSeconds / 3600;
    const double phi = std::abs(latDegrees) + latMinutes / 60 + latSeconds / 3600;
    // A value that is not a number fails the range test as well. Negative
    // minutes or seconds larger than the degrees would make a negative
    // magnitude, a place off the globe: that fails too.
    if (!(lambda >= 0 && lambda <= 180) || !(phi >= 0 && phi <= 90))
        return std::nullopt;

    BirthPlace place;
    place.longitude = fields.orient[0] == WestWord() ? -lambda : lambda;
    place.latitude = fields.orient[1] == SouthWord() ? -phi : phi;
    // The labels count in seconds, exact for values typed in whole units.
    place.latitudeLetters = CoordinateLetters(3600 * std::abs(latDegrees) + 60 * latMinutes + latSeconds);
    place.longitudeLetters = CoordinateLetters(3600 * std::abs(lonDegrees) + 60 * lonMinutes + lonSeconds);
    place.eastWest = place.longitude >= 0 ? EastWord() : WestWord();
    place.northSouth = place.latitude > 0 ? NorthWord() : SouthWord();
    place.label = CityTable::PlaceText(fields.text[0], fields.region, fields.text[1]);
    place.zoneId = fields.zoneId.trimmed();

    // The zone is held in 32 bits, the summer time in 16: a value beyond them does not fit.
    const double zone = LeadingNumber(fields.text[8]);
    if (std::abs(zone) > std::numeric_limits<float>::max())
        return std::nullopt;
    place.zone = static_cast<float>(zone);
    const auto summerTime = RoundToInt16(LeadingNumber(fields.text[9]));
    if (!summerTime)
        return std::nullopt;
    place.summerTime = *summerTime;
    return place;
}

QString PlaceFailureMessage() { return QStringLiteral("المرجو إدخال أرقام صحيحة"); }

void ResetToDefaultPlace(CityFields& fields)
{
    fields.text[2] = QStringLiteral("5");
    fields.text[3] = QStringLiteral("40");
    fields.text[4] = QStringLiteral("00");
    fields.orient[0] = WestWord();
    fields.text[5] = QStringLiteral("32");
    fields.text[6] = QStringLiteral("56");
    fields.text[7] = QStringLiteral("00");
    fields.orient[1] = NorthWord();
}
