#include "PlaceConfirmation.h"

#include "core/AppState.h"
#include "common/NumberConversions.h"

#include <cmath>
#include <limits>

namespace {

// Whole degrees and the whole minutes left over, from the three values as read.
// Working in seconds keeps both exact for values given in whole units.
QString CoordinateLetters(double degrees, double minutes, double seconds)
{
    const double total = 3600 * std::abs(degrees) + 60 * minutes + seconds;
    const double wholeDegrees = Truncate(total / 3600);
    const double wholeMinutes = Truncate((total - 3600 * wholeDegrees) / 60);
    return QStringLiteral("q") + NumberText(wholeMinutes) + QStringLiteral("p") + NumberText(wholeDegrees);
}

} // namespace

QStringList HouseSystemEntries()
{
    return { QStringLiteral("فرنسية"), QStringLiteral("إنجليزية"), QStringLiteral("عربية") };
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

void ApplyHouseSystem(AppState& state, int position)
{
    const QString letter = HouseSystemLetter(position);
    if (!letter.isEmpty())
        state.HouseSystem = letter;
}

PlaceConfirmation ConfirmPlace(const CityFields& fields, AppState& state)
{
    PlaceConfirmation result;
    const double lonDegrees = LeadingNumber(fields.text[2]);
    const double lonMinutes = LeadingNumber(fields.text[3]);
    const double lonSeconds = LeadingNumber(fields.text[4]);
    const double latDegrees = LeadingNumber(fields.text[5]);
    const double latMinutes = LeadingNumber(fields.text[6]);
    const double latSeconds = LeadingNumber(fields.text[7]);

    const double lambda = std::abs(lonDegrees) + lonMinutes / 60 + lonSeconds / 3600;
    state.Longitude = lambda;
    const double phi = std::abs(latDegrees) + latMinutes / 60 + latSeconds / 3600;
    state.Latitude = phi;
    // A value that is not a number fails the range test as well. Negative
    // minutes or seconds larger than the degrees would make a negative
    // magnitude, a place off the globe: that fails too.
    if (!(lambda >= 0 && lambda <= 180) || !(phi >= 0 && phi <= 90)) {
        result.failed = true;
        return result;
    }

    if (fields.orient[0] == WestWord())
        state.Longitude = -lambda;
    if (fields.orient[1] == SouthWord())
        state.Latitude = -phi;

    result.labels = PlaceLabels {
        CoordinateLetters(latDegrees, latMinutes, latSeconds),
        CoordinateLetters(lonDegrees, lonMinutes, lonSeconds),
        state.Longitude >= 0 ? EastWord() : WestWord(),
        state.Latitude > 0 ? NorthWord() : SouthWord(),
        fields.text[0] + QStringLiteral(" - ") + fields.text[1],
    };

    // The zone is held in 32 bits; a value beyond them does not fit.
    const double zone = LeadingNumber(fields.text[8]);
    if (std::abs(zone) > std::numeric_limits<float>::max()) {
        result.failed = true;
        return result;
    }
    state.ZoneOffset = static_cast<float>(zone);

    const auto summerTime = RoundToInt16(LeadingNumber(fields.text[9]));
    if (!summerTime) {
        result.failed = true;
        return result;
    }
    state.SummerTime = *summerTime;
    return result;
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
