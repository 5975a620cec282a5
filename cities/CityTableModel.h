#pragma once

#include "stores/FindTableModel.h"

#include <QVariantList>

// The city table as the city form holds it: the records in the order of their
// key (the default place first, then the atlas by population), read as far as
// they are shown, and narrowed by the find box to the places whose name, Latin
// name or other Arabic name in the atlas begins with the typed text. The typed
// text only ever reaches the file as a bound value. A record it writes gets the
// bare name of its place name, when the table has that field. A record whose
// longitude or latitude is changed loses its IANA time zone: the zone was that
// of the place at the coordinates it had, and a place typed over them may lie
// in another.
class CityTableModel : public FindTableModel {
    Q_OBJECT

public:
    CityTableModel(QObject* parent, const QSqlDatabase& database);

    // For TableStore::Open.
    static QSqlTableModel* Make(QObject* parent, const QSqlDatabase& database);

    // Lists only the places whose name begins with `text` (blanks before it do not
    // count; a name of Arabic letters may also begin with the article "ال" before
    // it), or whose Latin name does, with accents and case set aside. An Arabic
    // text is looked up by its find key (ArabicFindKey) among the bare names when
    // the table has them, the place's other Arabic names included, else as it is
    // typed among the names. An empty text lists every place. Takes effect at the
    // next select().
    void SetFind(const QString& text);
    const QString& Find() const { return m_find; }

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

public slots:
    bool select() override;

protected:
    QString selectStatement() const override;
    QString orderByClause() const override;
    bool insertRowIntoTable(const QSqlRecord& values) override;
    bool updateRowInTable(int row, const QSqlRecord& values) override;

private:
    // `values` with the bare name of its place name, when the name is written.
    QSqlRecord WithBareName(const QSqlRecord& values) const;
    // Whether the find matches so many records that they are best read by going
    // through the table rather than through the indexes.
    bool ReadsRecordByRecord() const;

    QString m_find;
    // The find's condition, with placeholders for the values bound to it in
    // their order; empty when every place is listed. It selects the keys found
    // in the indexes; the record condition tests each record for the same
    // ranges, with the same values; the count statement counts the keys found in
    // each index, up to a threshold.
    QString m_condition;
    QString m_rowCondition;
    QString m_countStatement;
    QVariantList m_values;
    // The values of the count statement, in their order.
    QVariantList m_countValues;
    // How the last select() read: going through the table, testing each record.
    bool m_recordByRecord = false;
};

// A Latin name as the atlas keeps it for searching: accents and other marks
// dropped and the few letters that have no plain form written with plain ones
// ("Fès" gives "Fes", "Łódź" gives "Lodz", "Xi’an" gives "Xi'an"); case is kept.
// The script that writes the atlas folds its Latin names the same way.
QString FoldLatin(const QString& text);

// An Arabic name as the find box compares it, so that it is found however the
// user writes its hamzas and vowels: the forms of alif with hamza or madda (أ إ آ ٱ)
// written as plain alif, taa marbuta (ة) as haa, alif maqsura (ى) as yaa, the
// Persian kaf and yaa that some sources use (ک ی) as the Arabic letters, and the
// vowel marks (harakat, tanween, shadda, sukun, superscript alif) and tatweel
// dropped; "الإسكندرية" gives "الاسكندريه", "الرِّبَاط" gives "الرباط". Other
// characters are kept.
QString FoldArabic(const QString& text);

// An Arabic name as the find box looks it up: folded (FoldArabic) and without the
// blanks and hyphens between its words, which writers put in or leave out as they
// like ("نيو يورك" and "نيويورك" both give "نيويورك"). The script that writes the
// atlas stores each Arabic name so in the bare name field, the same way.
QString ArabicFindKey(const QString& text);

// Separates the names of the bare name field (CityTable::BareNameField()).
inline constexpr char16_t BareNameSeparator = u'|';
