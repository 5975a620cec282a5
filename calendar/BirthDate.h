#pragma once

#include "core/CivilDate.h"

#include <QDate>

#include <optional>

struct PersonEntry;

// The one conversion of a birth date as typed into the day the computation
// uses. Every reader of typed dates goes through it: the checks of the
// birth-data form, the calculation, the pair table, the open form, the JSON
// and the command line.

// A date as typed: the day, month and year boxes read as whole numbers, each
// rounded as the calculation reads it ("7.6" is 8).
struct TypedDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const TypedDate&, const TypedDate&) = default;
};
TypedDate TypedDateOf(const PersonEntry& person);

// A typed date read in its calendar: the day itself, and the same day as the
// computation reads it (Julian up to 1582-10-04, Gregorian from 1582-10-15).
struct BirthDate {
    QDate day;
    CivilDate civil;
    friend bool operator==(const BirthDate&, const BirthDate&) = default;
};

// None when the typed numbers name no day of the calendar.
std::optional<BirthDate> ConvertBirthDate(const TypedDate& typed);
std::optional<BirthDate> BirthDateOf(const PersonEntry& person);

// The birth date of a day as stored, shown or typed again: its civil date.
BirthDate BirthDateOfDay(const QDate& day);
