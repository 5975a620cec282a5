#pragma once

struct Chart;
struct WheelGeometry;
class WheelSurface;

// Marks a chart's twelve house cusps in light grey: the ascendant
// as an axis with a dart, the descendant with a fletched tail, house 4 with an
// open ring, house 10 with a closed ring, every other cusp with a small wedge
// outside the sign ring. Leaves the surface with the grey colour and the
// transparent fill in force; width and dash style are not touched.
void DrawHouseCusps(const Chart& chart, const WheelGeometry& geometry, WheelSurface& surface);
