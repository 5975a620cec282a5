#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

// One computed body: ecliptic longitude in degrees and daily motion in
// longitude (negative while retrograde).
struct BodyPosition {
    double Lon = 0.0;
    double Speed = 0.0;
};

// Number of bodies in one chart: Sun to Pluto (0..9), mean node (10), mean apogee (11).
inline constexpr int BodiesPerChart = 12;
// Number of planets that take part in aspects: Sun to Pluto.
inline constexpr int PlanetCount = 10;

// Slots 0..11 hold one chart, 12..23 the other.
using PositionsTable = std::array<BodyPosition, 2 * BodiesPerChart>;
// Index 0..11: PersonA's houses 1 to 12; 12..23: PersonB's.
using CuspTable = std::array<double, 2 * BodiesPerChart>;

// Flags held in records and settings: -1 is true, 0 is false.
inline constexpr std::int16_t FlagTrue = -1;
inline constexpr std::int16_t FlagFalse = 0;

// The calculation record: the inputs of the last calculation at the exact
// widths the computation takes, and its results. Fields are in their declared
// order and carry their exact widths: several results depend on the float32
// rounding of the times and of the zone. Only the calculation writes it (see
// WorkingPair).
struct AppState {
    double JdUt = 0.0;
    double JdEt = 0.0;
    CuspTable Cusps {};
    QString HouseSystem;

    // The orb settings: orbs in the order conjunction, opposition, trine, square,
    // sextile; then the draw flags in the order conjunction, opposition, square,
    // trine, sextile.
    std::int16_t OrbConjunction = 0;
    std::int16_t OrbOpposition = 0;
    std::int16_t OrbTrine = 0;
    std::int16_t OrbSquare = 0;
    std::int16_t OrbSextile = 0;
    std::int16_t DrawConjunction = 0;
    std::int16_t DrawOpposition = 0;
    std::int16_t DrawSquare = 0;
    std::int16_t DrawTrine = 0;
    std::int16_t DrawSextile = 0;

    PositionsTable Positions {};
    float ZoneOffset = 0.0f;
    std::int16_t SummerTime = 0;
    double Longitude = 0.0;
    double Latitude = 0.0;
    QString NameA;
    QString NameB;
    QString PlaceName;
    std::int16_t YearA = 0;
    std::int16_t MonthA = 0;
    std::int16_t DayA = 0;
    float TimeA = 0.0f;
    std::int16_t YearB = 0;
    std::int16_t MonthB = 0;
    std::int16_t DayB = 0;
    float TimeB = 0.0f;

    // PersonB's birthplace for PersonB's chart, with the same meaning as the
    // fields above for PersonA's: equal to them when both share one place,
    // apart from the zone and summer time that PersonB's own moment gives.
    QString PlaceNameB;
    double LongitudeB = 0.0;
    double LatitudeB = 0.0;
    float ZoneOffsetB = 0.0f;
    std::int16_t SummerTimeB = 0;
};

// Writes the start-up values of the main window's load step. The clock is a
// parameter so that the placeholders for PersonB can be fixed in tests; only
// the hour and minute of `now` count for TimeB.
void WriteStartupValues(AppState& state, const QDateTime& now);
