// Opening a stored pair and calculating it, on any texts a record can hold:
// the input is split at line feeds into PersonA's and PersonB's births, the
// longitude, latitude, summer time and zone of PersonA's place, then PersonB's
// place (name, longitude, latitude, zone, summer time). Whatever the record
// holds, the calculation either refuses it or computes finite positions from
// values the ephemeris library can take; it never calls the library with
// anything else.
#include "FuzzCheck.h"
#include "core/ChartLimits.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "pairs/PairRecord.h"
#include "synastry/TextCatalogue.h"

#include <QStringList>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    const QStringList parts
        = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    constexpr int Positions[] { PairTable::BirthA,     PairTable::BirthB,     PairTable::Longitude,
                                PairTable::Latitude,   PairTable::SummerTime, PairTable::Zone,
                                PairTable::PlaceB,     PairTable::LongitudeB, PairTable::LatitudeB,
                                PairTable::ZoneB,      PairTable::SummerTimeB };
    PairValues stored;
    FieldAt(stored, PairTable::NameA) = QStringLiteral("ليلى");
    FieldAt(stored, PairTable::NameB) = QStringLiteral("Omar");
    for (int k = 0; k < int(std::size(Positions)) && k < parts.size(); ++k)
        if (!parts[k].isEmpty())
            FieldAt(stored, Positions[k]) = parts[k];

    WorkingPair pair = InitialEntry();
    ApplyStoredPair(pair, stored);
    for (int person = 0; person < 2; ++person)
        FUZZ_CHECK(PlaceLimitProblem(PlaceOf(pair, person)).isEmpty());

    if (const std::optional<PairCharts> charts = CalculatePair(pair, catalogue)) {
        for (const Chart* chart : { &charts->personA, &charts->personB }) {
            FUZZ_CHECK(std::isfinite(chart->julianDayUt) && std::isfinite(chart->julianDayEt));
            for (const ChartBody& body : chart->bodies)
                FUZZ_CHECK(std::isfinite(body.longitude) && std::isfinite(body.speed));
            for (double cusp : chart->cusps)
                FUZZ_CHECK(std::isfinite(cusp));
        }
    }
    return 0;
}
