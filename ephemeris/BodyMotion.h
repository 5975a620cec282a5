#pragma once

#include <array>

// Reads bodies' longitudes and speeds at many moments, keeping the ephemeris
// library open between the readings; the library is closed when the reader
// goes. One reader at a time: the library keeps its files in global state.
class BodyMotionReader {
public:
    BodyMotionReader() = default;
    ~BodyMotionReader();
    BodyMotionReader(const BodyMotionReader&) = delete;
    BodyMotionReader& operator=(const BodyMotionReader&) = delete;

    struct Motion {
        // Ecliptic longitude, 0..360, and the daily motion in longitude
        // (negative while retrograde), degrees.
        double longitude = 0.0;
        double speed = 0.0;
    };
    // `body` as a chart numbers it (0 Sun .. 9 Pluto), at the moment
    // `julianDayUt` in Universal Time.
    Motion At(int body, double julianDayUt);

private:
    std::array<char, 256> m_errorText {};
};
