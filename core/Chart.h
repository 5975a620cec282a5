#pragma once

#include <QString>

#include <array>
#include <optional>
#include <cstdint>

// Number of bodies in one chart: Sun to Pluto (0..9), mean node (10), mean apogee (11).
inline constexpr int BodiesPerChart = 12;
// Number of planets that take part in aspects: Sun to Pluto.
inline constexpr int PlanetCount = 10;
inline constexpr int HouseCount = 12;

// One computed body: ecliptic longitude and latitude in degrees, and the daily
// motion in longitude (negative while retrograde).
struct ChartBody {
    double longitude = 0.0;
    double latitude = 0.0;
    double speed = 0.0;

    bool Retrograde() const { return speed < 0; }
    friend bool operator==(const ChartBody&, const ChartBody&) = default;
};

// Where a chart was cast and the offset from Universal Time its moment was
// read with: UT = local time + zone - summer time.
struct ChartPlace {
    QString label;
    // Degrees, east and north positive.
    double longitude = 0.0;
    double latitude = 0.0;
    // The IANA time zone the offset came from; empty for a place typed by hand.
    QString zoneId;
    float zone = 0.0f;
    std::int16_t summerTime = 0;

    // The offset as seconds east of Universal Time.
    int OffsetSeconds() const;
    friend bool operator==(const ChartPlace&, const ChartPlace&) = default;
};

// A person's gender, as the report's grammar takes it: a person of no stated
// gender is spoken of as the report always has (the masculine forms).
enum class Gender { Unspecified, Male, Female };

// "m", "f", or empty for Unspecified: as the pair table and the command line
// write it. GenderOfKey gives no value for any other text.
QString GenderKey(Gender gender);
std::optional<Gender> GenderOfKey(const QString& key);

// One computed chart: the twelve bodies, the houses and angles, the moment
// and the place. A chart is a value: whoever reads it never has to know how
// it was computed or who else holds one.
struct Chart {
    // Whose chart it is: the person's name as typed, and their gender.
    QString name;
    Gender gender = Gender::Unspecified;
    // For a birth date typed in a Hijri calendar, the birth as written with
    // that date as typed ("5 رمضان 1410 هـ = 1990/4/1 2:54");
    // empty for a civil date.
    QString hijriBirth;
    std::array<ChartBody, BodiesPerChart> bodies {};
    // House 1 at index 0 to house 12 at index 11, half an arc-second added to
    // each as the wheel has always drawn them; the sum is not reduced below 360.
    std::array<double, HouseCount> cusps {};
    // The ascendant and midheaven as the library gives them.
    double ascendant = 0.0;
    double midheaven = 0.0;
    double julianDayUt = 0.0;
    double julianDayEt = 0.0;
    ChartPlace place;
    // The house-system letter asked for, and the one the library used: they
    // differ where the system asked for cannot be computed (Placidus and Koch
    // within the polar circles), and the library fell back to Porphyry ("O"),
    // or where the library does not know the letter and computed Placidus.
    QString houseSystem;
    QString houseSystemUsed;

    bool HousesFellBack() const { return houseSystemUsed != houseSystem; }
    friend bool operator==(const Chart&, const Chart&) = default;
};

// The two persons of a pair, by name in the code: PersonA asks about PersonB.
enum class Person { A = 0, B = 1 };
