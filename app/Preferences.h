#pragma once

#include "core/ChartKinds.h"
#include "core/PairCharts.h"

// The user's choices that outlast the program, kept in the program's settings
// (ProgramSettings).

// How the wheel is turned (key wheel/orientation, "ascendant" or "zodiac");
// the ascendant at the left unless the user chose otherwise.
WheelOrientation StoredWheelOrientation();
void StoreWheelOrientation(WheelOrientation orientation);

// The chart shown and the methods of the relationship charts (keys
// chart/kind, chart/composite-houses, chart/davison-place, written as the
// command line writes them); the bi-wheel and the first methods unless the
// user chose otherwise.
RelationshipChoices StoredRelationshipChoices();
void StoreRelationshipChoices(const RelationshipChoices& choices);
