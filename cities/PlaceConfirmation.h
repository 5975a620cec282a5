#pragma once

#include "CityChecks.h"

#include "core/WorkingPair.h"

#include <QString>
#include <QStringList>

#include <optional>

// The house systems of the city form, by list position: 0 "فرنسية" Placidus (P),
// 1 "إنجليزية" Campanus (C), 2 "عربية" Alcabitius (B).
QStringList HouseSystemEntries();
// The usual name of each house system, in the same order, for its tool-tip.
QStringList HouseSystemToolTips();
// The letter of a list position; empty when no position is selected.
QString HouseSystemLetter(int position);

// The city form's confirmation of the current record, without its field check:
// the place with its signed longitude and latitude, its zone and summer time,
// its time zone, and the labels of the birth-data form (the place label with
// the region between place and country when the record has one). No place when the record cannot be a
// birthplace (a coordinate out of range, a value that does not fit its field):
// the form then takes its failure path and nothing is chosen.
std::optional<BirthPlace> ConfirmPlace(const CityFields& fields);

// The message of the failure path.
QString PlaceFailureMessage();

// The default place that the failure path puts back into the coordinate fields:
// 5° 40′ 00″ west, 32° 56′ 00″ north.
void ResetToDefaultPlace(CityFields& fields);
