#pragma once

#include "core/CivilDate.h"
#include "core/WorkingPair.h"

#include <QDate>

#include <optional>

// The one conversion of a birth date as typed into the day the computation
// uses. Every reader of typed dates goes through it: the checks of the
// birth-data form, the calculation, the pair table, the open form, the JSON
// and the command line.

// A date as typed: the day, month and year boxes read as whole numbers, each
// rounded as the calculation reads it ("7.6" is 8), in the calendar they were
// typed in.
struct TypedDate {
    int year = 0;
    int month = 0;
    int day = 0;
    BirthCalendar calendar = BirthCalendar::Civil;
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

// None when the typed numbers name no day of their calendar (a Hijri date
// outside its calendar's range included). A Hijri date names the civil day
// the tables give it.
std::optional<BirthDate> ConvertBirthDate(const TypedDate& typed);
// The person's birth day: their typed date converted, and for a Hijri date
// counted from the evening's sunset (PersonEntry::fromMaghrib), the civil day
// before.
std::optional<BirthDate> BirthDateOf(const PersonEntry& person);

// The civil year of the person's birth, for the rules that go by it (local
// mean time up to 1883); the typed year when the date names no day.
int CivilYearOf(const PersonEntry& person);

// The birth date of a day as stored, shown or typed again: its civil date.
BirthDate BirthDateOfDay(const QDate& day);
