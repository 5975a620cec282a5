/*
 * Turns a 0x00BBGGRR colour value into a QColor, red from the low byte.
 */
#include "Colors.h"

QColor ColorFromBgr(std::uint32_t bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}
