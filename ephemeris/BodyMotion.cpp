#include "BodyMotion.h"

#include <swephexp.h>

BodyMotionReader::~BodyMotionReader()
{
    swe_close();
}

BodyMotionReader::Motion BodyMotionReader::At(int body, double julianDayUt)
{
    std::array<double, 6> result {};
    // The same flags as the natal charts: speed wanted, the library's own data files.
    swe_calc_ut(julianDayUt, body, SEFLG_SPEED | SEFLG_SWIEPH, result.data(), m_errorText.data());
    return { result[0], result[3] };
}
