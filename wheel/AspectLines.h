#pragma once

#include "WheelSurface.h"

#include <cstdint>

struct AspectSettings;
struct WheelCharts;
struct WheelGeometry;
class WheelSurface;

// Draws a chord for the aspects of the wheel: one per pair of planets, from
// the outer ring's body to the inner ring's (or within the one chart of a
// single wheel), in the order the aspects were found. Of the aspects found
// for one pair, the first in the order conjunction, sextile, square,
// opposition, trine decides alone: its line is drawn when its switch is on,
// and nothing at all when it is off. Leaves the colour of the last line drawn,
// a solid pattern and, after any conjunction, a width of one pixel.
void DrawAspectLines(const WheelCharts& charts, const WheelGeometry& geometry, WheelSurface& surface);

// How the line of an aspect (by its angle) is drawn, and whether at all.
struct AspectStyle {
    std::uint32_t Colour; // &H00BBGGRR
    DashStyle Dash;
    int Width;            // 0: the width in force is kept
    bool Drawn;
};
AspectStyle AspectLineStyle(const AspectSettings& settings, int angle);
