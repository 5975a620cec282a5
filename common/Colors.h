#pragma once

#include <QColor>

#include <cstdint>

// Colours are written as 32-bit values &H00BBGGRR: blue is the high byte, red
// the low one (0x000000FF is red, 0x00C0C000 is red 0, green 192, blue 192).
QColor ColorFromBgr(std::uint32_t bbggrr);
