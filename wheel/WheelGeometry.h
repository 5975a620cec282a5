#pragma once

#include <QPointF>

#include <cstdint>

// The record every wheel routine places its figures with. It stays all zero
// until a drawing assigns it; the drawing hands it on to the cusp and aspect
// routines rather than keeping it anywhere shared.
struct WheelGeometry {
    double Scale = 0.0;          // base length in pixels; every radius is Scale over a divisor
    double StartAngle = 0.0;     // wheel angle, in degrees, of longitude 0 (0 Aries)
    double CentreX = 0.0;
    double CentreY = 0.0;
};

// The values of the main window's wheel: centre (240, 360), 0 Aries at the left.
WheelGeometry MainWheelGeometry();

// Texts are laid out for Scale 400; a wheel of another scale sizes them by this.
inline double TextScale(const WheelGeometry& geometry)
{
    return geometry.Scale / 400.0;
}

// The main wheel turned so that `longitude` lies at the left, where 0 Aries
// lies on the main wheel: the ascendant's place on the wheels astrologers read.
WheelGeometry TurnedWheelGeometry(double longitude);

// Sine and cosine of an angle in degrees; any real angle, not reduced.
double SinDeg(double degrees);
double CosDeg(double degrees);

// The wheel angle of an ecliptic longitude: StartAngle + longitude, not reduced.
double WheelAngle(const WheelGeometry& geometry, double longitude);

// The surface point at `radius` pixels from the centre along `wheelAngle`.
// y grows downwards, so longitude increases counter-clockwise on the screen.
QPointF WheelPoint(const WheelGeometry& geometry, double wheelAngle, double radius);

// The divisors of Scale that give the radii of the wheel's rings.
namespace WheelDivisor {
// The two rings of body labels lie outside the signs: PersonA's (the inner
// ring, with PersonA's houses) between the signs and a dividing circle, and
// PersonB's (the outer ring) beyond that circle and the cusps' figures.
inline constexpr double WheelEdge = 1.465;                    // the picture's edge: the outer labels end inside it
inline constexpr double OuterRingLabel = 1.65;                // centre of the outer ring's labels
inline constexpr double OuterRingTick = 1.84;                 // outer end of the outer ring's ticks
inline constexpr double RingDivide = 1.887;                   // the circle between the two rings; inner end of the ticks
inline constexpr double AngleWord = 2.02;                     // the names of the four angles
inline constexpr double InnerRingLabel = 2.53;                // centre of the inner ring's labels
// The inner markers keep the value the wheel has always been drawn with, a
// hair below 2.9: the radius differs by under 0.00001 pixel.
inline constexpr double InnerRingMarker = 2.8999999523162843; // outer end of the inner ring's body markers
inline constexpr double SignRingOuter = 3.2;                  // outer sign-ring circle, sign dividers, cusp wedge apex
inline constexpr double SignGlyph = 3.8;                      // reference point of the sign glyphs
inline constexpr double SignRingInner = 4.3;                  // inner sign-ring circle, outer end of the 10-degree ticks and of the outer ring's markers
inline constexpr double MarkerInner = 4.6;                    // inner end of body markers, aspect line ends, cusp axes
inline constexpr double Innermost = 4.7;                      // innermost circle, inner end of dividers and ticks
inline constexpr double HouseNumber = 5.6;                    // the house numbers, inside the innermost circle

// House cusps.
inline constexpr double CuspWedgeBase = 3.0;
inline constexpr double CuspAxisOuter = 2.4;                  // axes of houses 4, 7, 10; ascendant barbs; fletching root
inline constexpr double AscendantNotch = 2.2;                 // end of the ascendant axis; inner ends of the fletching
inline constexpr double CuspRingCentre = 2.15;                // centre of the rings of houses 4 and 10
inline constexpr double FletchingOuter = 2.1;
inline constexpr double AscendantTip = 2.0;
inline constexpr double CuspRing = 20.0;                      // radius of the rings of houses 4 and 10

// A glyph centred on a point has its top-left corner Scale / 50 up and to the left.
inline constexpr double GlyphOffset = 50.0;
} // namespace WheelDivisor

// Scale / divisor: a radius (or the glyph offset) of this geometry.
inline double WheelRadius(const WheelGeometry& geometry, double divisor)
{
    return geometry.Scale / divisor;
}
