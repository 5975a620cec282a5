#pragma once

#include "PairTable.h"

#include <QString>
#include <QVariant>

#include <array>

struct PairCharts;
struct WorkingPair;

// The fields of one pair record by position: index 0 holds position 1, and
// after the fourteen come the birthplace fields. A null value is a field never
// filled, or one the table does not have.
using PairValues = std::array<QVariant, PairTable::AllFieldCount>;

inline QVariant& FieldAt(PairValues& values, int position) { return values[position - 1]; }
inline const QVariant& FieldAt(const PairValues& values, int position) { return values[position - 1]; }

// The pair editor's fill step: a new record of the pair on screen and its
// calculation (`charts`, none before the first). Names and births as typed
// (dates through the one conversion, written as civil dates), places with the
// zones and summer times the calculation used (as chosen before any); PersonB's
// place only when PersonB has one of their own; the report of the calculation.
// A photo kept with a person goes with the same name only. A birth that names
// no day is left empty, and `message` then says which.
struct NewPairRecord {
    PairValues values;
    QString message;
};
NewPairRecord MakeNewPairRecord(const WorkingPair& pair, const PairCharts* charts);

// Applying a stored pair to the pair the birth-data form is editing: the names,
// both births (written as the boxes show typed numbers, without leading zeros),
// each person's place with its longitude, latitude, zone, summer time and time
// zone and the labels of its coordinates (one shared place when the record has
// none for PersonB, as records of earlier versions), the offset each birth was
// calculated with where its time zone skipped or repeated that hour, and each
// person's photo. Every step stands on its own: an empty or unreadable field
// leaves what it would have replaced, and so does a place with a value the
// computation cannot take (core/ChartLimits.h). The result says which places
// were not applied and why; it is empty when everything was.
QString ApplyStoredPair(WorkingPair& pair, const PairValues& stored);
