#pragma once

#include "PairTable.h"

#include <QString>
#include <QVariant>

#include <array>

struct AppState;
struct WorkingPair;

// The fields of one pair record by position: index 0 holds position 1. A null
// value is a field never filled.
using PairValues = std::array<QVariant, PairTable::FieldCount>;

inline QVariant& FieldAt(PairValues& values, int position) { return values[position - 1]; }
inline const QVariant& FieldAt(const PairValues& values, int position) { return values[position - 1]; }

// The pair editor's fill step: a new record of the last calculated pair. Names,
// dates, place, zone and summer time are those the calculation used (`state`);
// the hours and minutes are the boxes' texts as typed and the report is the
// pair's own. A photo kept with a person goes with the same name only. A birth
// that is not a calendar date is left empty, and `message` then says which.
struct NewPairRecord {
    PairValues values;
    QString message;
};
NewPairRecord MakeNewPairRecord(const WorkingPair& pair, const AppState& state);

// Applying a stored pair to the pair the birth-data form is editing: the names,
// both births (written as the boxes show typed numbers, without leading zeros),
// the place with its longitude, latitude, zone and summer time and the labels of
// its coordinates, and each person's photo. Every step stands on its own: an
// empty or unreadable field leaves what it would have replaced.
void ApplyStoredPair(WorkingPair& pair, const PairValues& stored);
