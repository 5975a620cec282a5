/*
 * Maps the three relationship-chart enums to and from the names that the settings and the command
 * line write. Each enum has one constexpr table of value and name pairs. Two templates scan a
 * table linearly, one by name and one by value, and each public function hands its table to one of
 * them. The match is exact and case-sensitive, so "Synastry" gives no value.
 */
#include "ChartKinds.h"

#include <array>
#include <utility>

namespace {

// Returns the value of the first entry whose name equals `name` exactly, or none when no entry
// matches.
template <typename Value, std::size_t Count>
std::optional<Value> Named(const std::array<std::pair<Value, const char*>, Count>& names, const QString& name)
{
    for (const auto& [value, text] : names)
        if (name == QLatin1String(text))
            return value;
    return std::nullopt;
}

// The reverse lookup gives the name of the first entry holding `value`, or an empty string for a
// value that no entry lists.
template <typename Value, std::size_t Count>
QString NameOf(const std::array<std::pair<Value, const char*>, Count>& names, Value value)
{
    for (const auto& [each, text] : names)
        if (each == value)
            return QLatin1String(text);
    return {};
}

// The names and values in each table are distinct, so entry order does not change any result. An
// enumerator added without an entry here gets an empty name and can never be read back.
constexpr std::array<std::pair<ChartKind, const char*>, 3> ChartKindNames { {
    { ChartKind::Synastry, "synastry" },
    { ChartKind::Composite, "composite" },
    { ChartKind::Davison, "davison" },
} };
constexpr std::array<std::pair<CompositeHouseMethod, const char*>, 3> HouseMethodNames { {
    { CompositeHouseMethod::Derived, "derived" },
    { CompositeHouseMethod::Midpoint, "midpoint" },
    { CompositeHouseMethod::Anchored, "anchored" },
} };
constexpr std::array<std::pair<DavisonPlaceMethod, const char*>, 3> PlaceMethodNames { {
    { DavisonPlaceMethod::Mean, "mean" },
    { DavisonPlaceMethod::ShortArc, "short-arc" },
    { DavisonPlaceMethod::GreatCircle, "great-circle" },
} };

} // namespace

QString ChartKindName(ChartKind kind) { return NameOf(ChartKindNames, kind); }
std::optional<ChartKind> ChartKindNamed(const QString& name) { return Named(ChartKindNames, name); }
QString CompositeHouseMethodName(CompositeHouseMethod method) { return NameOf(HouseMethodNames, method); }
std::optional<CompositeHouseMethod> CompositeHouseMethodNamed(const QString& name)
{
    return Named(HouseMethodNames, name);
}
QString DavisonPlaceMethodName(DavisonPlaceMethod method) { return NameOf(PlaceMethodNames, method); }
std::optional<DavisonPlaceMethod> DavisonPlaceMethodNamed(const QString& name)
{
    return Named(PlaceMethodNames, name);
}
