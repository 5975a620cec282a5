// The city form's number reading and confirmation arithmetic on any field
// texts: the input is split at line feeds into the ten text fields and the two
// hemisphere words. A confirmation that does not take the failure path leaves
// a place within the globe and finite zone values.
#include "FuzzCheck.h"
#include "cities/CityChecks.h"
#include "cities/PlaceConfirmation.h"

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

    if (const std::optional<BirthPlace> place = ConfirmPlace(fields)) {
        FUZZ_CHECK(std::isfinite(place->longitude) && std::abs(place->longitude) <= 180.0 + 1.0 / 60);
        FUZZ_CHECK(std::isfinite(place->latitude) && std::abs(place->latitude) <= 90.0 + 1.0 / 60);
        FUZZ_CHECK(std::isfinite(place->zone));
    }
    ResetToDefaultPlace(fields);
    return 0;
}
