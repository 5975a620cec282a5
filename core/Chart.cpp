#include "Chart.h"

#include <cmath>

int ChartPlace::OffsetSeconds() const
{
    // UT = local time + zone - summer time: the clock ran ahead of UT by summer time - zone.
    return int(std::lround((double(summerTime) - double(zone)) * 3600.0));
}

QString GenderKey(Gender gender)
{
    switch (gender) {
    case Gender::Male:
        return QStringLiteral("m");
    case Gender::Female:
        return QStringLiteral("f");
    case Gender::Unspecified:
        break;
    }
    return {};
}

std::optional<Gender> GenderOfKey(const QString& key)
{
    for (const Gender gender : { Gender::Unspecified, Gender::Male, Gender::Female })
        if (key == GenderKey(gender))
            return gender;
    return std::nullopt;
}
