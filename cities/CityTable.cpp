#include "CityTable.h"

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
    return names.at(i);
}

QString OrientField(int i) { return i == 0 ? QStringLiteral("شرق/غرب") : QStringLiteral("شمال/جنوب"); }

QString LatinNameField() { return QStringLiteral("الإسم اللاتيني"); }

QString TimeZoneIdField() { return QStringLiteral("المنطقة الزمنية الدولية"); }

QString KeyField() { return QStringLiteral("id"); }

} // namespace CityTable
