#include "CityTableModel.h"

#include "CityChecks.h"
#include "CityTable.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Above every character: a prefix p is matched by the range p <= name < p + Last.
const QString Last = QString::fromUcs4(U"\U0010FFFF");
const QString Article = QStringLiteral("ال");

// A find of which one name's index holds at least this many entries is read by
// going through the table in key order rather than through the indexes (see
// ReadsRecordByRecord()).
constexpr int ManyMatches = 2500;

bool HasArabicLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter() && c.script() == QChar::Script_Arabic)
            return true;
    return false;
}

} // namespace

QString FoldLatin(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        switch (c.unicode()) {
        case u'ł': folded += u'l'; break;
        case u'Ł': folded += u'L'; break;
        case u'ø': folded += u'o'; break;
        case u'Ø': folded += u'O'; break;
        case u'đ': case u'ð': folded += u'd'; break;
        case u'Đ': case u'Ð': folded += u'D'; break;
        case u'ı': folded += u'i'; break;
        case u'ß': folded += QStringLiteral("ss"); break;
        case u'æ': folded += QStringLiteral("ae"); break;
        case u'Æ': folded += QStringLiteral("AE"); break;
        case u'œ': folded += QStringLiteral("oe"); break;
        case u'Œ': folded += QStringLiteral("OE"); break;
        case u'þ': folded += QStringLiteral("th"); break;
        case u'Þ': folded += QStringLiteral("TH"); break;
        case u'‘': case u'’': case u'ʻ': case u'ʼ': folded += u'\''; break;
        default: folded += c;
        }
    }
    return folded;
}

QString FoldArabic(const QString& text)
{
    // Composed first, so that an alif followed by a combining hamza or madda is
    // folded like the single letter it stands for.
    QString folded;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    folded.reserve(composed.size());
    for (const QChar c : composed) {
        const char16_t u = c.unicode();
        if (u == u'\u0640' || (u >= u'\u064B' && u <= u'\u065F') || u == u'\u0670')
            continue;
        switch (u) {
        case u'\u0623': case u'\u0625': case u'\u0622': case u'\u0671': folded += u'\u0627'; break;
        case u'\u0629': folded += u'\u0647'; break;
        case u'\u0649': case u'\u06CC': folded += u'\u064A'; break;
        case u'\u06A9': folded += u'\u0643'; break;
        default: folded += c;
        }
    }
    return folded;
}

QString ArabicFindKey(const QString& text)
{
    QString key = FoldArabic(text);
    key.removeIf([](QChar c) { return c.isSpace() || c == u'-'; });
    return key;
}

CityTableModel::CityTableModel(QObject* parent, const QSqlDatabase& database)
    : FindTableModel(parent, database)
{
}

QSqlTableModel* CityTableModel::Make(QObject* parent, const QSqlDatabase& database)
{
    return new CityTableModel(parent, database);
}

void CityTableModel::SetFind(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    m_find = text.mid(start);
    m_values.clear();
    m_countValues.clear();
    m_condition.clear();
    m_rowCondition.clear();
    m_countStatement.clear();
    if (m_find.isEmpty())
        return;

    // Each name is searched as a range of its own index; the statements hold
    // placeholders only, never the typed text.
    QSqlDriver* driver = database().driver();
    const QString table = driver->escapeIdentifier(tableName(), QSqlDriver::TableName);
    QStringList searches;
    QStringList ranges;
    QStringList counts;
    const auto searchPrefix = [&](const QString& field, const QString& collation, const QString& prefix) {
        if (fieldIndex(field) < 0 || prefix.isEmpty())
            return;
        const QString column = driver->escapeIdentifier(field, QSqlDriver::FieldName);
        const QString range = QStringLiteral("%1 >= ?%2 AND %1 < ?%2").arg(column, collation);
        searches << QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(table, range);
        ranges << QStringLiteral("(%1)").arg(range);
        counts << QStringLiteral("SELECT COUNT(*) FROM (SELECT rowid FROM %1 WHERE %2 LIMIT %3)")
                      .arg(table, range).arg(ManyMatches);
        m_values << prefix << prefix + Last;
        m_countValues << prefix << prefix + Last;
    };
    // The name index compares without regard to the case of Latin letters.
    const QString noCase = QStringLiteral(" COLLATE NOCASE");
    const QString name = CityTable::TextField(0);
    const QString bareName = CityTable::BareNameField();
    if (HasArabicLetter(m_find) && fieldIndex(bareName) >= 0) {
        // Arabic names are compared folded, however their hamzas, vowels and
        // blanks are written, with or without the article.
        const QString key = ArabicFindKey(m_find);
        QStringList keys { key };
        if (!key.isEmpty() && !key.startsWith(Article))
            keys << Article + key;
        for (const QString& prefix : std::as_const(keys))
            searchPrefix(bareName, QString(), prefix);
        // A table of an earlier version keeps the blanks and hyphens of its bare names.
        if (const QString folded = FoldArabic(m_find); folded != key) {
            searchPrefix(bareName, QString(), folded);
            if (!folded.startsWith(Article))
                searchPrefix(bareName, QString(), Article + folded);
        }
        // The place's other names follow the separators: each is looked for at
        // the beginning of a name there, by going through the bare names that
        // hold a separator (the atlas indexes them apart: about one place in twelve).
        // They are not counted: a text that begins many of them begins more of
        // the names before them.
        if (!key.isEmpty()) {
            const QString column = driver->escapeIdentifier(bareName, QSqlDriver::FieldName);
            QStringList tests;
            for (const QString& prefix : std::as_const(keys)) {
                tests << QStringLiteral("instr(%1, ?) > 0").arg(column);
                m_values << QString(BareNameSeparator) + prefix;
            }
            const QString within = QStringLiteral("%1 IS NOT NULL AND instr(%1, '%2') > 0 AND (%3)")
                                       .arg(column, QString(BareNameSeparator), tests.join(QStringLiteral(" OR ")));
            searches << QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(table, within);
            ranges << QStringLiteral("(%1)").arg(within);
        }
    } else if (HasArabicLetter(m_find)) {
        searchPrefix(name, noCase, m_find);
        if (!m_find.startsWith(Article))
            searchPrefix(name, noCase, Article + m_find);
    } else {
        searchPrefix(name, noCase, m_find);
        // The Latin name column itself compares without regard to case.
        searchPrefix(CityTable::LatinNameField(), QString(), FoldLatin(m_find));
    }
    if (searches.isEmpty())
        return;
    // The keys found in the indexes select the records; the same ranges, tested
    // record by record, select the same records in the same order.
    m_condition = QStringLiteral("rowid IN (%1)").arg(searches.join(QStringLiteral(" UNION ALL ")));
    m_rowCondition = ranges.join(QStringLiteral(" OR "));
    m_countStatement = counts.join(QStringLiteral(" UNION ALL "));
}

bool CityTableModel::ReadsRecordByRecord() const
{
    // Reading the keys found in the indexes costs in proportion to all of them:
    // the keys of a short text like "s" (tens of thousands) are all gathered and
    // sorted before the first record is read. Going through the table in key
    // order and testing each record instead reads no further than the rows
    // shown, and the more records match, the sooner they come. It is chosen when
    // one name's index alone holds many entries for the text (the name and the
    // Latin name of a place mostly match together, so the largest count, not
    // their sum, tells how many places match), which counting each range only
    // up to that threshold tells cheaply. Both ways list the same records in
    // the same order.
    QSqlQuery counting(database());
    counting.setForwardOnly(true);
    if (!counting.prepare(m_countStatement))
        return false;
    for (const QVariant& value : std::as_const(m_countValues))
        counting.addBindValue(value);
    if (!counting.exec())
        return false;
    while (counting.next())
        if (counting.value(0).toInt() >= ManyMatches)
            return true;
    return false;
}

bool CityTableModel::select()
{
    if (m_condition.isEmpty())
        return QSqlTableModel::select();
    m_recordByRecord = ReadsRecordByRecord();
    return SelectFound(m_values);
}

QString CityTableModel::selectStatement() const
{
    if (m_condition.isEmpty() || tableName().isEmpty())
        return QSqlTableModel::selectStatement();
    // As the base class builds it, with the find's condition in place of a filter.
    const QString fields = database().driver()->sqlStatement(QSqlDriver::SelectStatement, tableName(), record(), false);
    if (fields.isEmpty())
        return QSqlTableModel::selectStatement();
    if (ReadsNothing())
        return QStringLiteral("%1 WHERE 0").arg(fields);
    if (!m_recordByRecord)
        return QStringLiteral("%1 WHERE %2 %3").arg(fields, m_condition, orderByClause());
    // The base statement ends with the table's name, which NOT INDEXED follows:
    // the records are then read in key order, only as far as they are wanted.
    return QStringLiteral("%1 NOT INDEXED WHERE %2 %3").arg(fields, m_rowCondition, orderByClause());
}

bool CityTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int zoneColumn = fieldIndex(CityTable::TimeZoneIdField());
    // The degrees, minutes and seconds of both coordinates and their two words.
    const QString field = record().fieldName(index.column());
    bool coordinate = field == CityTable::OrientField(0) || field == CityTable::OrientField(1);
    for (int i = 2; i <= 7 && !coordinate; ++i)
        coordinate = field == CityTable::TextField(i);
    if (role != Qt::EditRole || zoneColumn < 0 || !coordinate || !index.isValid())
        return QSqlTableModel::setData(index, value, role);
    const CityFields before = FieldsOfRecord(record(index.row()));
    if (!QSqlTableModel::setData(index, value, role))
        return false;
    const QModelIndex zone = this->index(index.row(), zoneColumn);
    if (!zone.data(Qt::EditRole).isNull() && !SameCoordinates(before, FieldsOfRecord(record(index.row()))))
        QSqlTableModel::setData(zone, QVariant(QMetaType(QMetaType::QString)), role);
    return true;
}

QSqlRecord CityTableModel::WithBareName(const QSqlRecord& values) const
{
    const int name = values.indexOf(CityTable::TextField(0));
    const int bare = values.indexOf(CityTable::BareNameField());
    if (name < 0 || bare < 0 || !values.isGenerated(name))
        return values;
    // The atlas's other names of the place go with the name it had: the place
    // is now found by the name written.
    QSqlRecord record = values;
    const QString text = values.value(name).toString();
    record.setValue(bare, HasArabicLetter(text) ? QVariant(ArabicFindKey(text)) : QVariant(QMetaType(QMetaType::QString)));
    record.setGenerated(bare, true);
    return record;
}

bool CityTableModel::insertRowIntoTable(const QSqlRecord& values)
{
    return QSqlTableModel::insertRowIntoTable(WithBareName(values));
}

bool CityTableModel::updateRowInTable(int row, const QSqlRecord& values)
{
    return QSqlTableModel::updateRowInTable(row, WithBareName(values));
}

QString CityTableModel::orderByClause() const
{
    const QString key = CityTable::KeyField();
    if (fieldIndex(key) < 0)
        return QSqlTableModel::orderByClause();
    QSqlDriver* driver = database().driver();
    return QStringLiteral("ORDER BY %1.%2 ASC")
        .arg(driver->escapeIdentifier(tableName(), QSqlDriver::TableName),
             driver->escapeIdentifier(key, QSqlDriver::FieldName));
}
