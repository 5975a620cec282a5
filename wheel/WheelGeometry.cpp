/*
 * Turns ecliptic longitudes into screen points for the wheel. MainWheelGeometry fixes the centre,
 * scale and start angle, and TurnedWheelGeometry shifts that start angle. WheelAngle and
 * WheelPoint then place a longitude at a radius, using the degree-based sine and cosine.
 */
#include "WheelGeometry.h"

#include <cmath>

WheelGeometry MainWheelGeometry()
{
    WheelGeometry geometry;
    geometry.Scale = 400.0;
    geometry.StartAngle = 270;
    geometry.CentreX = 240.0;
    geometry.CentreY = 360.0;
    return geometry;
}

// Degrees become radians as degrees * arctan(1) / 45, in that order, the
// conversion the wheel's points are defined with.
WheelGeometry TurnedWheelGeometry(double longitude)
{
    WheelGeometry geometry = MainWheelGeometry();
    // Subtracting brings `longitude` to 270, the left. For longitude 30, WheelAngle gives 270 - 30
    // + 30 = 270.
    geometry.StartAngle -= longitude;
    return geometry;
}

double SinDeg(double degrees)
{
    return std::sin(degrees * std::atan(1.0) / 45.0);
}

double CosDeg(double degrees)
{
    return std::cos(degrees * std::atan(1.0) / 45.0);
}

double WheelAngle(const WheelGeometry& geometry, double longitude)
{
    return geometry.StartAngle + longitude;
}

QPointF WheelPoint(const WheelGeometry& geometry, double wheelAngle, double radius)
{
    // At wheel angle 270 the sine is -1 and the cosine 0, so the point lies `radius` pixels left
    // of the centre.
    return { geometry.CentreX + radius * SinDeg(wheelAngle), geometry.CentreY + radius * CosDeg(wheelAngle) };
}
