#pragma once

#include "CityChecks.h"

#include <QString>

#include <optional>

struct AppState;

// The house systems of the city form, by list position: 0 "فرنسية" Placidus (P),
// 1 "إنجليزية" Campanus (C), 2 "عربية" Alcabitius (B).
QStringList HouseSystemEntries();
// The letter of a list position; empty when no position is selected.
QString HouseSystemLetter(int position);
// Writes the letter of the position into HouseSystem; no selection leaves it.
void ApplyHouseSystem(AppState& state, int position);

// The place labels of the birth-data form: LabLat and LabLon in symbol letters
// ("q56p32"), LabNS the east/west word, LabWE the north/south word, LabVille.
struct PlaceLabels {
    QString lat;
    QString lon;
    QString ns;
    QString we;
    QString ville;
};

// What the confirmation did. Every step before a failure has taken effect.
struct PlaceConfirmation {
    // The failure path is to be taken: a coordinate out of range or a value that
    // does not fit its field.
    bool failed = false;
    // Present once the labels are to be written, also before a later failure.
    std::optional<PlaceLabels> labels;
};

// The confirmation of the city form, without its field check and its house-system
// step: the signed Longitude and Latitude, the labels, ZoneOffset and SummerTime,
// written into `state` step by step.
PlaceConfirmation ConfirmPlace(const CityFields& fields, AppState& state);

// The message of the failure path.
QString PlaceFailureMessage();

// The default place that the failure path puts back into the coordinate fields:
// 5° 40′ 00″ west, 32° 56′ 00″ north.
void ResetToDefaultPlace(CityFields& fields);
