/*
 * Gives the city table's file, table and column names as fixed Arabic strings, and joins a place's
 * name, region and country into one line. The record overload reads those three columns by these
 * same names.
 */
#include "CityTable.h"

#include <QSqlRecord>
#include <QVariant>

#include <array>

namespace CityTable {

QString FileName() { return QStringLiteral("DataLocation.db"); }

QString TableName() { return QStringLiteral("DataCity"); }

QString TextField(int i)
{
    static const std::array<QString, TextFieldCount> names {
        QStringLiteral("إسم المدينة"),     QStringLiteral("البلد"),
        QStringLiteral("درج خط الطول"),    QStringLiteral("دقائق خط الطول"),
        QStringLiteral("ثواني خط الطول"),  QStringLiteral("درج خط العرض"),
        QStringLiteral("دقائق خط العرض"),  QStringLiteral("ثواني خط العرض"),
        QStringLiteral("النطاق الزمني"),   QStringLiteral("تعديل ساعة الصيف"),
    };
    // std::array::at throws std::out_of_range for an index outside 0 to 9.
    return names.at(i);
}

// Any index other than 0 gives the north/south field.
QString OrientField(int i) { return i == 0 ? QStringLiteral("شرق/غرب") : QStringLiteral("شمال/جنوب"); }

QString LatinNameField() { return QStringLiteral("الإسم اللاتيني"); }

QString TimeZoneIdField() { return QStringLiteral("المنطقة الزمنية الدولية"); }

QString RegionField() { return QStringLiteral("المنطقة"); }

QString BareNameField() { return QStringLiteral("الإسم المجرد"); }

QString KeyField() { return QStringLiteral("id"); }

QString PlaceText(const QString& place, const QString& region, const QString& country)
{
    const QString separator = QStringLiteral(" - ");
    const QString shown = region.trimmed();
    // The comparisons use trimmed copies, but the line keeps the place and country as given.
    if (shown.isEmpty() || shown == place.trimmed() || shown == country.trimmed())
        return place + separator + country;
    return place + separator + shown + separator + country;
}

QString PlaceText(const QSqlRecord& record)
{
    const int region = record.indexOf(RegionField());
    return PlaceText(record.value(TextField(0)).toString(), region < 0 ? QString() : record.value(region).toString(),
                     record.value(TextField(1)).toString());
}

} // namespace CityTable
