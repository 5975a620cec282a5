/*
 * Reads and writes the wheel orientation and the relationship-chart choices, each under its own
 * settings key. Each enum is written as its name and parsed back on reading. Each key falls back
 * to the default on its own when it is missing or does not parse.
 */
#include "Preferences.h"

#include "common/ProgramSettings.h"
#include "wheel/WheelDrawing.h"

namespace {

const QString OrientationKey = QStringLiteral("wheel/orientation");
const QString ChartKindKey = QStringLiteral("chart/kind");
const QString CompositeHousesKey = QStringLiteral("chart/composite-houses");
const QString DavisonPlaceKey = QStringLiteral("chart/davison-place");

} // namespace

WheelOrientation StoredWheelOrientation()
{
    // A value the program never wrote (edited by hand) counts as no choice.
    return WheelOrientationNamed(ProgramSettings().value(OrientationKey).toString()).value_or(WheelOrientation::Ascendant);
}

void StoreWheelOrientation(WheelOrientation orientation)
{
    ProgramSettings().setValue(OrientationKey, WheelOrientationName(orientation));
}

RelationshipChoices StoredRelationshipChoices()
{
    const QSettings settings = ProgramSettings();
    RelationshipChoices choices;
    // Starting from a default-built RelationshipChoices, value_or keeps that field's default
    // whenever its key is absent or unreadable, without affecting the other two keys.
    choices.kind = ChartKindNamed(settings.value(ChartKindKey).toString()).value_or(choices.kind);
    choices.compositeHouses
        = CompositeHouseMethodNamed(settings.value(CompositeHousesKey).toString()).value_or(choices.compositeHouses);
    choices.davisonPlace = DavisonPlaceMethodNamed(settings.value(DavisonPlaceKey).toString()).value_or(choices.davisonPlace);
    return choices;
}

void StoreRelationshipChoices(const RelationshipChoices& choices)
{
    QSettings settings = ProgramSettings();
    // All three keys are written on every call, even those whose values did not change.
    settings.setValue(ChartKindKey, ChartKindName(choices.kind));
    settings.setValue(CompositeHousesKey, CompositeHouseMethodName(choices.compositeHouses));
    settings.setValue(DavisonPlaceKey, DavisonPlaceMethodName(choices.davisonPlace));
}
