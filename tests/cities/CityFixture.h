#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// Copies of the shipped city table for the tests, and readers of what a table
// file holds, each through a connection of its own.

// Writes the shipped table into `file` with the build's own seeding program.
bool SeedShippedCityTable(const QString& file);

// The records of `file` in key order, each as the twelve fields in the order of
// the form (the hemisphere word after the seconds), then the Latin name, the
// IANA zone id, the region and the bare name when the table has them. `condition` (SQL written by the test,
// with placeholders for `values`) narrows them; `limit` caps their number.
QList<QStringList> StoredRecords(const QString& file, const QString& condition = {},
                                 const QVariantList& values = {}, int limit = -1);
// Hands every record of `file`, in key order and in the same shape, to `visit`.
void ForEachStoredRecord(const QString& file, const std::function<void(const QStringList&)>& visit);
// The records of `file` that meet `condition`, in key order, with every field of their table.
QList<QSqlRecord> StoredTableRecords(const QString& file, const QString& condition, const QVariantList& values);
QStringList StoredRecordWithKey(const QString& file, qint64 key);
QStringList LastStoredRecord(const QString& file);
int StoredCount(const QString& file);
// The key of the record at zero-based position `row` in key order.
qint64 StoredKeyAt(const QString& file, int row);
// The zero-based position in key order of the first record that meets `condition`.
int StoredPosition(const QString& file, const QString& condition, const QVariantList& values);

// Whether a table file is still byte for byte the copy it was made as: nothing was written to it.
bool SameBytes(const QString& file, const QString& shippedFile);

// Keeps only the first `count` records of the table in `file`.
void KeepFirstRecords(const QString& file, int count);
// Makes the table in `file` one of an earlier version: without the Latin names,
// the zone ids, the regions, the bare names and the indexes of the find box.
void DropAtlasColumns(const QString& file);
// Makes the bare names of `file` those of an earlier version: the name shown
// alone, folded with its blanks (FoldArabic), NULL for a name in Latin letters;
// the places' other Arabic names and their index are gone.
void KeepEarlierBareNames(const QString& file);
