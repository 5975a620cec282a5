#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>


// Table files for the pair tests, made in temporary folders.
namespace PairFixture {

// Writes DataPersn.db into `folder` from the shipped SQL text, with the build's
// own seeding program; returns its path.
QString SeedPairFile(const QString& folder);

// Every stored record, fields 1 to 14 in their positions (index 0 is position 1),
// in the table's order; read through a connection of its own.
QList<QVariantList> StoredPairs(const QString& path);

// Appends a record; `values` holds the fields at positions 1 to 14 (null for none).
void InsertPair(const QString& path, const QVariantList& values);

// A record's fourteen fields with the given texts, the others null.
QVariantList Pair(const QString& nameA, const QString& nameB, const QString& birthA, const QString& birthB,
                  const QString& longitude = QStringLiteral("-5.63"), const QString& latitude = QStringLiteral("32.93"),
                  const QString& summer = QStringLiteral("0"), const QString& zone = QStringLiteral("0"));

// The bytes of a small JPEG picture of one colour.
QByteArray JpegBytes(const QColor& colour);
// Writes `bytes` to `path`; returns the path.
QString WriteFile(const QString& path, const QByteArray& bytes);

} // namespace PairFixture

