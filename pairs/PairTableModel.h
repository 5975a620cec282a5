#pragma once

#include <QSqlTableModel>
#include <QVariant>

#include <array>
#include <optional>

// The pair table as the forms hold it: every field of every record except the
// two photos, which stay in the file until a record's photos are asked for
// (the editor's photo boxes, the open form's chosen pair) and are then read by
// the record's key. A table of thousands of pairs is so listed without its
// pictures. A photo given to a record and not yet written is the model's own,
// as any other edit; writing goes through the table model unchanged, and only
// a photo that was changed is written.
class PairTableModel : public QSqlTableModel {
    Q_OBJECT

public:
    PairTableModel(QObject* parent, const QSqlDatabase& database);

    // For TableStore::Open.
    static QSqlTableModel* Make(QObject* parent, const QSqlDatabase& database);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    bool select() override;
    bool selectRow(int row) override;

protected:
    QString selectStatement() const override;
    bool updateRowInTable(int row, const QSqlRecord& values) override;
    bool deleteRowFromTable(int row) override;

private:
    // The key column, -1 when the table has no single-column key: its photos
    // then come with its rows, as there is no way to read them apart.
    int KeyColumn() const;
    QVariant StoredPhoto(const QVariant& key, int person) const;
    void ForgetReadPhotos() { m_lastRead.reset(); }

    // The photos of the record read last: the forms ask for them several times
    // in a row (shown, then compared when the record is written). Kept only
    // until the table is read or written again, so that a key used again after
    // a delete never brings back a former record's photo.
    struct ReadPhotos {
        QVariant key;
        std::array<QVariant, 2> photos;
    };
    mutable std::optional<ReadPhotos> m_lastRead;
};
