#pragma once

#include "core/PairCharts.h"

// The user's choices that outlast the program, kept in the program's settings
// (ProgramSettings).

// How the wheel is turned (key wheel/orientation, "ascendant" or "zodiac");
// the ascendant at the left unless the user chose otherwise.
WheelOrientation StoredWheelOrientation();
void StoreWheelOrientation(WheelOrientation orientation);
