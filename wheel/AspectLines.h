#pragma once

struct AppState;
struct WheelGeometry;
class WheelSurface;

// Draws a chord between every planet of slots 0..9 and every planet of slots
// 12..21 that stand in a major aspect. Each pair is tested for conjunction,
// sextile, square, opposition and trine in that order; the first window that
// holds the separation decides alone: its line is drawn when its switch is on,
// and nothing at all when it is off. Leaves the colour of the last line drawn,
// a solid pattern and, after any conjunction, a width of one pixel.
void DrawAspectLines(const AppState& state, const WheelGeometry& geometry, WheelSurface& surface);
