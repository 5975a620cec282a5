#pragma once

#include "PairRecord.h"

#include <QString>
#include <QVariant>

#include <optional>

class QSqlDatabase;

// Stored pairs found again: the record that already holds a pair, and a
// record read whole by its key. Each reads through the connection it is given
// and writes nothing.

// Whether `stored` holds the same pair as `pair`: the same names (blanks
// around them aside), the same birth moments (whatever form they are written
// in), and the same places: each person's place name, longitude and latitude,
// zone and summer time, the numbers compared as numbers. PersonB's zone and
// summer time count only where the stored record has them: records of earlier
// versions lack them. An empty field and a missing one are the same.
bool SamePair(const PairValues& stored, const PairValues& pair);

// The key of the newest record of the pair table in `database` that holds the
// same pair as `pair` (SamePair); null when none does, or when the table has no
// single key field.
QVariant FindStoredPair(const QSqlDatabase& database, const PairValues& pair);

// Every field of the record whose key is `key`, the photos and long texts
// whole; none when there is no such record or the table cannot be read.
std::optional<PairValues> ReadStoredPair(const QSqlDatabase& database, const QVariant& key);

// The pair table's single key field in `database`; empty when it has none.
QString PairKeyField(const QSqlDatabase& database);

// An SQL expression giving the text of the expression `column` folded as
// FoldArabic folds a name (the forms of alif with hamza or madda as plain alif,
// taa marbuta as haa, alif maqsura and the Persian yaa as yaa, the Persian kaf
// as kaf, the vowel marks and tatweel dropped), so that the file itself can
// find and order names however their hamzas and vowels are written. Unlike
// FoldArabic it does not first compose a letter written with a combining
// hamza (the hamza is dropped), and it keeps the rare signs U+0656 to U+065F;
// no typed or pasted name is expected to hold either.
QString FoldedNameSql(const QString& column);
