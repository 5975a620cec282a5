/*
 * Compares pair records field by field and finds them again in the pair table through prepared
 * statements with escaped names. Names and places are compared as trimmed text, coordinates and
 * zones as parsed numbers, and births as moments. FindStoredPair first narrows the candidates to
 * those with the same names in SQL, newest key first, and then reads each candidate's
 * IdentityPositions fields for SamePair. Both lookups need PairKeyField to give the table's one
 * key field. FoldedNameSql builds a nested SQL replace() expression that folds Arabic names.
 */
#include "StoredPairs.h"

#include "PairTable.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>

namespace {

// A null value and a blank-only value both become empty text, so a missing field equals an empty
// one.
QString TextOf(const QVariant& value) { return value.isNull() ? QString() : value.toString().trimmed(); }

bool SameText(const QVariant& a, const QVariant& b) { return TextOf(a) == TextOf(b); }

std::optional<double> NumberOf(const QString& text)
{
    bool read = false;
    // The C locale reads a dot as the decimal sign whatever the user's locale is; infinities and
    // NaN count as no number.
    const double number = QLocale::c().toDouble(text, &read);
    return read && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// Numbers as numbers ("-5.630" is "-5.63"); what is no number, as text.
bool SameNumber(const QVariant& a, const QVariant& b)
{
    const QString textA = TextOf(a);
    const QString textB = TextOf(b);
    if (textA == textB)
        return true;
    const auto numberA = NumberOf(textA);
    const auto numberB = NumberOf(textB);
    // For example "-5.630" and "-5.63" differ as text, both read as -5.63, and their difference of
    // 0 makes them the same. Two texts that are not numbers and differ are never the same.
    return numberA && numberB && std::abs(*numberA - *numberB) <= 1e-9;
}

std::optional<PairTable::BirthMoment> MomentOf(const QVariant& value)
{
    // The stored form is tried first and the display form second.
    if (auto moment = PairTable::ReadStoredBirth(value))
        return moment;
    return PairTable::ReadBirthDisplayText(TextOf(value));
}

bool SameBirth(const QVariant& a, const QVariant& b)
{
    const auto momentA = MomentOf(a);
    const auto momentB = MomentOf(b);
    // When either side reads as a moment, both must read as the same moment, so a readable birth
    // never equals an unreadable one. Text is compared only when neither side reads.
    if (momentA || momentB)
        return momentA == momentB;
    return SameText(a, b);
}

// The fields that tell one pair from another.
constexpr int IdentityPositions[] {
    PairTable::NameA,     PairTable::NameB,      PairTable::BirthA,    PairTable::BirthB, PairTable::Place,
    PairTable::Longitude, PairTable::Latitude,   PairTable::SummerTime, PairTable::Zone,  PairTable::PlaceB,
    PairTable::LongitudeB, PairTable::LatitudeB, PairTable::ZoneB,     PairTable::SummerTimeB,
};

QString Escaped(const QSqlDatabase& database, const QString& name, QSqlDriver::IdentifierType type)
{
    return database.driver()->escapeIdentifier(name, type);
}

// The fields at `positions` of the record whose key is `key`, into `values`.
bool ReadFields(const QSqlDatabase& database, const QString& keyField, const QVariant& key,
                const QList<int>& positions, PairValues& values)
{
    const QSqlRecord fields = database.record(PairTable::TableName());
    QStringList names;
    QList<int> read;
    for (int position : positions) {
        // A position whose column the table lacks is skipped, and its value in `values` is left
        // untouched. `read` keeps the position of each selected column in order, so that
        // query.value(k) maps back to read[k].
        if (const int column = PairTable::ColumnIn(fields, position); column >= 0) {
            names << Escaped(database, fields.fieldName(column), QSqlDriver::FieldName);
            read << position;
        }
    }
    if (names.isEmpty())
        return false;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(names.join(QStringLiteral(", ")),
                                Escaped(database, PairTable::TableName(), QSqlDriver::TableName),
                                Escaped(database, keyField, QSqlDriver::FieldName))))
        return false;
    query.addBindValue(key);
    // This is false both for a failed statement and for a key that no record holds.
    if (!query.exec() || !query.next())
        return false;
    for (int k = 0; k < read.size(); ++k)
        FieldAt(values, read[k]) = query.value(k);
    return true;
}

} // namespace

bool SamePair(const PairValues& stored, const PairValues& pair)
{
    for (int position : IdentityPositions) {
        const QVariant& a = FieldAt(stored, position);
        const QVariant& b = FieldAt(pair, position);
        switch (position) {
        case PairTable::NameA:
        case PairTable::NameB:
        case PairTable::Place:
        case PairTable::PlaceB:
            if (!SameText(a, b))
                return false;
            break;
        case PairTable::BirthA:
        case PairTable::BirthB:
            if (!SameBirth(a, b))
                return false;
            break;
        case PairTable::ZoneB:
        case PairTable::SummerTimeB:
            // An empty stored value accepts any value of `pair`; a filled one must match as a
            // number.
            if (!TextOf(a).isEmpty() && !SameNumber(a, b))
                return false;
            break;
        // The remaining identity positions, the coordinates, zone and summer time, are compared as
        // numbers, and empty equals empty.
        default:
            if (!SameNumber(a, b))
                return false;
        }
    }
    return true;
}

QString PairKeyField(const QSqlDatabase& database)
{
    const QSqlIndex key = database.primaryIndex(PairTable::TableName());
    // A composite or absent primary key gives empty text, and the callers then give up.
    return key.count() == 1 ? key.fieldName(0) : QString();
}

QVariant FindStoredPair(const QSqlDatabase& database, const PairValues& pair)
{
    const QString keyField = PairKeyField(database);
    if (keyField.isEmpty())
        return {};
    const QSqlRecord fields = database.record(PairTable::TableName());
    const auto field = [&](int position) {
        return Escaped(database, fields.fieldName(PairTable::ColumnIn(fields, position)), QSqlDriver::FieldName);
    };
    // The records of the same names, newest first, then each compared whole.
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // trim(coalesce(...)) mirrors TextOf on the file's side. %1 is reused in ORDER BY, so the
    // highest key comes first and counts as the newest.
    if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE trim(coalesce(%3, '')) = coalesce(?, '') "
                                      "AND trim(coalesce(%4, '')) = coalesce(?, '') "
                                      "ORDER BY %1 DESC")
                           .arg(Escaped(database, keyField, QSqlDriver::FieldName),
                                Escaped(database, PairTable::TableName(), QSqlDriver::TableName),
                                field(PairTable::NameA), field(PairTable::NameB))))
        return {};
    query.addBindValue(TextOf(FieldAt(pair, PairTable::NameA)));
    query.addBindValue(TextOf(FieldAt(pair, PairTable::NameB)));
    if (!query.exec())
        return {};
    const QList<int> identity(std::begin(IdentityPositions), std::end(IdentityPositions));
    // Each candidate is read again by its key. The first one SamePair accepts is returned, and a
    // candidate whose read fails is skipped.
    while (query.next()) {
        const QVariant key = query.value(0);
        PairValues stored;
        if (ReadFields(database, keyField, key, identity, stored) && SamePair(stored, pair))
            return key;
    }
    return {};
}

std::optional<PairValues> ReadStoredPair(const QSqlDatabase& database, const QVariant& key)
{
    const QString keyField = PairKeyField(database);
    if (keyField.isEmpty() || key.isNull())
        return std::nullopt;
    QList<int> every;
    // Positions run from 1 to AllFieldCount inclusive.
    for (int position = 1; position <= PairTable::AllFieldCount; ++position)
        every << position;
    PairValues values;
    if (!ReadFields(database, keyField, key, every, values))
        return std::nullopt;
    return values;
}

QString FoldedNameSql(const QString& column)
{
    QString folded = column;
    // Each call wraps the whole expression so far in one more replace(). For example, the tatweel
    // step turns `name` into replace(name, char(1600), ''). In all, 21 calls end up nested: 1 + 11
    // + 1 marks, then 4 + 1 + 1 + 1 + 1 letters.
    const auto replace = [&folded](char16_t from, const QString& to) {
        folded = QStringLiteral("replace(%1, char(%2), %3)").arg(folded).arg(int(from)).arg(to);
    };
    // The marks dropped (tatweel, the harakat, tanween, shadda, sukun, the
    // combining madda and hamzas, superscript alif), then the letters folded.
    // The rarer signs after them (U+0656 to U+065F, of Quranic text and other
    // languages) are left: the file takes no deeper nesting of a statement's
    // calls, and a typed name does not hold them.
    replace(u'\u0640', QStringLiteral("''"));
    // From U+064B to U+0655 inclusive there are 11 marks.
    for (char16_t mark = u'\u064B'; mark <= u'\u0655'; ++mark)
        replace(mark, QStringLiteral("''"));
    replace(u'\u0670', QStringLiteral("''"));
    const auto letter = [](char16_t c) { return QStringLiteral("char(%1)").arg(int(c)); };
    for (char16_t alif : { u'\u0623', u'\u0625', u'\u0622', u'\u0671' })
        replace(alif, letter(u'\u0627'));
    replace(u'\u0629', letter(u'\u0647'));
    replace(u'\u0649', letter(u'\u064A'));
    replace(u'\u06CC', letter(u'\u064A'));
    replace(u'\u06A9', letter(u'\u0643'));
    return folded;
}
