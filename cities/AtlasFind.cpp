/*
 * Looks up a birthplace by the name typed, in a city table file opened read-only over a connection
 * of its own. FindAtlasPlace checks the text and the file, opens the connection under a fresh
 * name, and lets FindIn query it through CityTableModel's find. FindIn takes the first row named
 * exactly as typed, or else the model's first row, and checks it with ConfirmPlace. The connection
 * is then closed and removed, and any failure leaves its reason in `error`.
 */
#include "AtlasFind.h"

#include "CityChecks.h"
#include "CityTable.h"
#include "CityTableModel.h"
#include "PlaceConfirmation.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace {

std::optional<BirthPlace> FindIn(const QSqlDatabase& database, const QString& text, QString* error)
{
    CityTableModel model(nullptr, database);
    model.setTable(CityTable::TableName());
    model.SetFind(text);
    // A failed query gives no place, with the database's own message added.
    if (!model.select()) {
        *error = QStringLiteral("تعذرت قراءة جدول البلدان.\n%1").arg(model.lastError().text());
        return std::nullopt;
    }
    if (model.rowCount() == 0) {
        *error = QStringLiteral("لم يوجد في جدول البلدان مكان يبدأ اسمه بـ«%1».").arg(text.trimmed());
        return std::nullopt;
    }
    // A place named exactly as typed comes before the places whose name only
    // begins so ("Waitangi" before "Waitangirua"), compared as the find compares:
    // the place's other Arabic names count too ("كازابلانكا").
    const QString typed = text.trimmed();
    const QString key = ArabicFindKey(typed);
    const auto exact = [&typed, &key](const QSqlRecord& record) {
        const QString name = record.value(CityTable::TextField(0)).toString();
        return FoldArabic(name) == FoldArabic(typed) || name.compare(typed, Qt::CaseInsensitive) == 0
            || record.value(CityTable::LatinNameField()).toString().compare(FoldLatin(typed), Qt::CaseInsensitive) == 0
            || (!key.isEmpty() && record.value(CityTable::BareNameField()).toString().split(BareNameSeparator).contains(key));
    };
    int chosen = 0;
    // Rows arrive in batches: reaching the loaded count fetches more, so the search for an exact
    // name covers every row the find matched. With no exact match, row 0 stays chosen.
    for (int row = 0;; ++row) {
        if (row == model.rowCount() && model.canFetchMore())
            model.fetchMore();
        if (row >= model.rowCount())
            break;
        if (exact(model.record(row))) {
            chosen = row;
            break;
        }
    }
    // Fields that ConfirmPlace turns down give no place.
    std::optional<BirthPlace> place = ConfirmPlace(FieldsOfRecord(model.record(chosen)));
    if (!place)
        *error = QStringLiteral("المكان الذي وجد لـ«%1» لا يصلح مكان ميلاد: إحداثياته خارج حدودها.").arg(typed);
    return place;
}

} // namespace

std::optional<BirthPlace> FindAtlasPlace(const QString& tablePath, const QString& text, QString* error)
{
    QString ignored;
    // Writes go to the caller's string, or to a local one when `error` is null, so nothing below
    // has to check.
    QString& reason = error ? *error : ignored;
    if (text.trimmed().isEmpty()) {
        reason = QStringLiteral("اسم المكان فارغ.");
        return std::nullopt;
    }
    if (!QFileInfo(tablePath).isFile()) {
        reason = QStringLiteral("لم يتم العثور على ملف البيانات '%1'.").arg(QDir::toNativeSeparators(tablePath));
        return std::nullopt;
    }
    static std::atomic<int> finds { 0 };
    // A counter shared by every call gives each find its own connection name, so two finds at once
    // neither share nor replace a connection.
    const QString connection = QStringLiteral("atlas find %1").arg(++finds);
    std::optional<BirthPlace> place;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(tablePath);
        // Read-only: a find never changes the file, and never creates it.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1500"));
        if (!database.open())
            reason = QStringLiteral("تعذر فتح جدول البلدان.\n%1").arg(database.lastError().text());
        else
            place = FindIn(database, text, &reason);
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return place;
}
