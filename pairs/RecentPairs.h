#pragma once

#include "PairRecord.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The pairs opened last, newest first, kept in the program's settings
// (ProgramSettings) so that the main window's open command can offer them
// again. An entry names its pair table file, the record's key, and the names
// and births that tell the pair, so that a record deleted meanwhile, or a key
// taken again by another pair, is never opened in its place.
struct RecentPair {
    // The pair table file, as an absolute path.
    QString table;
    QVariant key;
    QString nameA;
    QString nameB;
    // The births as stored ("1980-07-26 02:54:00"), empty for none.
    QString birthA;
    QString birthB;

    friend bool operator==(const RecentPair&, const RecentPair&) = default;
};

namespace RecentPairs {

// How many pairs are kept.
inline constexpr int Kept = 8;

// The entry of the record whose key is `key` and whose fields are `values`, in the pair table file `table`.
RecentPair Of(const QString& table, const QVariant& key, const PairValues& values);

// The pairs opened last from the pair table file `table`, newest first.
QList<RecentPair> Read(const QString& table);
// Puts `pair` first, dropping an older entry of the same record and the
// oldest entries beyond Kept.
void Remember(const RecentPair& pair);
void Forget(const RecentPair& pair);
// Forgets every pair opened from `table`.
void Clear(const QString& table);

// How a menu names the pair: both names, "بلا اسم" for an empty one.
QString Title(const RecentPair& pair);

// The stored fields of the pair, read from its table file (read-only): the
// record of its key when it still holds the same names and births, else the
// newest record that does. None, and the reason in Arabic in `error`, when the
// file cannot be read, or when the pair is no longer stored: it is then forgotten.
std::optional<PairValues> ReadPair(const RecentPair& pair, QString* error);

} // namespace RecentPairs
