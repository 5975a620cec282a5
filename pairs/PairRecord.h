#pragma once

#include "PairTable.h"

#include <QString>
#include <QVariant>

#include <array>

struct AppState;
struct WorkingPair;

// The fields of one pair record by position: index 0 holds position 1, and
// after the fourteen come the birthplace fields. A null value is a field never
// filled, or one the table does not have.
using PairValues = std::array<QVariant, PairTable::AllFieldCount>;

inline QVariant& FieldAt(PairValues& values, int position) { return values[position - 1]; }
inline const QVariant& FieldAt(const PairValues& values, int position) { return values[position - 1]; }

// The pair editor's fill step: a new record of the last calculated pair. Names,
// dates, places, zones and summer times are those the calculation used
// (`state`); PersonB's place only when PersonB has one of their own; the hours
// and minutes are the boxes' texts as typed and the report is the pair's own. A
// photo kept with a person goes with the same name only. A birth that is not a
// calendar date is left empty, and `message` then says which.
struct NewPairRecord {
    PairValues values;
    QString message;
};
NewPairRecord MakeNewPairRecord(const WorkingPair& pair, const AppState& state);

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
