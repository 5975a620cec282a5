#pragma once

#include "stores/FindTableModel.h"

#include <QHash>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <optional>

// The pair table as the forms hold it. The rows list only what a grid shows:
// the two photos are left out, the long texts (notes, report) only begin, and
// the fields stored after the photos (each person's own birthplace) are read
// row by row as they are shown, since reaching them in the file means reading
// past the photos. The whole long texts and the photos are read by the
// record's key when a form asks for them (the editor's current record, the
// open form's chosen pair). A table of thousands of pairs is so listed without
// its pictures and reports. A value given to a record and not yet written is
// the model's own, as any other edit; writing goes through the table model
// unchanged, and only a field that was changed is written. A person's place
// whose longitude or latitude is changed loses its IANA time zone: the zone was
// that of the place at the coordinates it had.
class PairTableModel : public FindTableModel {
    Q_OBJECT

public:
    // How much of a long text the rows hold: enough for a grid's one-line start.
    static constexpr int LongTextStart = 400;

    PairTableModel(QObject* parent, const QSqlDatabase& database);

    // For TableStore::Open.
    static QSqlTableModel* Make(QObject* parent, const QSqlDatabase& database);

    // Display: the start of a long text (at most LongTextStart characters and
    // "…" when it goes on), no photo. Edit: the whole stored value.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Lists only the pairs in whose names every word of `text` is found: in
    // PersonA's name or in PersonB's, anywhere in the name, Arabic letters
    // compared folded (FoldArabic: however the hamzas, the taa marbuta and the
    // vowels are written) and Latin letters without regard to case. An empty
    // text lists every pair. The typed text reaches the file only as bound
    // values. Takes effect at the next select().
    void SetFind(const QString& text);
    const QString& Find() const { return m_find; }

    // Orders the rows by `column` as its values read: names and places folded
    // as the find compares them, births by their moment (years before the era
    // first), the numbers as numbers; -1 keeps the table's order. Records that
    // compare the same stay in the table's order.
    void setSort(int column, Qt::SortOrder order) override;

public slots:
    bool select() override;
    bool selectRow(int row) override;

protected:
    QString selectStatement() const override;
    QString orderByClause() const override;
    bool updateRowInTable(int row, const QSqlRecord& values) override;
    bool insertRowIntoTable(const QSqlRecord& values) override;
    bool deleteRowFromTable(int row) override;

private:
    enum class Reading { Whole, Start, Later };
    // How the rows hold `column`: whole, its start only, or not at all (read by key).
    Reading ReadingOf(int column) const;
    // The key column, -1 when the table has no single-column key: every field
    // then comes whole with its rows, as there is no way to read it apart.
    int KeyColumn() const;
    QVariant KeyOf(int row) const;
    QVariant StoredWhole(const QVariant& key, int column) const;
    QVariant StoredLater(const QVariant& key, int column) const;
    void Forget();

    // The long texts and photos of the record read last: the forms ask for them
    // several times in a row (shown, then compared when the record is written).
    // Kept, as the fields read row by row, only until the table is read or
    // written again, so that a key used again after a delete never brings back
    // a former record's values.
    struct ReadRecord {
        QVariant key;
        QHash<int, QVariant> values;
    };
    mutable std::optional<ReadRecord> m_lastRead;
    mutable QHash<qint64, QHash<int, QVariant>> m_readLater;

    QString m_find;
    // The find's condition, with placeholders for `m_findValues` in their order;
    // empty when every pair is listed.
    QString m_findCondition;
    QVariantList m_findValues;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
