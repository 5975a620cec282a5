// The city form's number reading and confirmation arithmetic on any field
// texts: the input is split at line feeds into the ten text fields and the two
// hemisphere words. A confirmation that does not take the failure path leaves
// a place within the globe and finite zone values.
#include "FuzzCheck.h"
#include "core/AppState.h"
#include "cities/CityChecks.h"
#include "cities/PlaceConfirmation.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList parts
        = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    CityFields fields;
    qsizetype k = 0;
    for (QString& text : fields.text)
        text = k < parts.size() ? parts[k++] : QString();
    for (QString& word : fields.orient)
        word = k < parts.size() ? parts[k++] : QString();

    CheckCityFields(fields);
    ZoneFromLongitude(fields);

    AppState state;
    WriteStartupValues(state, QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    const PlaceConfirmation result = ConfirmPlace(fields, state);
    if (!result.failed) {
        FUZZ_CHECK(std::isfinite(state.Longitude) && std::abs(state.Longitude) <= 180.0 + 1.0 / 60);
        FUZZ_CHECK(std::isfinite(state.Latitude) && std::abs(state.Latitude) <= 90.0 + 1.0 / 60);
        FUZZ_CHECK(std::isfinite(state.ZoneOffset));
    }
    ResetToDefaultPlace(fields);
    return 0;
}
