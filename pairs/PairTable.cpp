#include "PairTable.h"

#include "common/NumberConversions.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <array>
#include <cmath>

namespace PairTable {

namespace {

const std::array<const char16_t*, AllFieldCount> FieldNames {
    u"إسم الطالب",
    u"إسم المطلوب",
    u"بلد الطالب",
    u"معلومات عن الطالب",
    u"معلومات عن المطلوب",
    u"تحليل هيئة الطالب",
    u"تاريخ ميلاد الطالب",
    u"تاريخ ميلاد المطلوب",
    u"طول بلد الطالب",
    u"عرض بلد الطالب",
    u"تعديل الوقت الصيفي",
    u"النطاق الزمني",
    u"صورة الطالب",
    u"صورة المطلوب",
    u"بلد المطلوب",
    u"طول بلد المطلوب",
    u"عرض بلد المطلوب",
    u"النطاق الزمني للمطلوب",
    u"تعديل الوقت الصيفي للمطلوب",
    u"المنطقة الزمنية الدولية للطالب",
    u"المنطقة الزمنية الدولية للمطلوب",
};

// The shown form of a birth moment, the same in every locale.
const QString DisplayDateFormat = QStringLiteral("yyyy/M/d");
const QString DisplayTimeFormat = QStringLiteral("H:mm");

// The stored form keeps four-digit years; QDate has no year 0.
bool Storable(const QDate& date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; }

QTime ToTheMinute(const QTime& time) { return QTime(time.hour(), time.minute()); }

// The locale's short date with the year in full: a two-digit year would read
// back in the wrong century for anyone born before 1950 or after 2049.
QString DateFormatOf(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

// The locale's short time without a time-zone field: a birth time has none.
QString TimeFormatOf(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    QString cleaned;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        cleaned += c;
    }
    return cleaned.trimmed();
}

bool IsBlank(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); }

// Reads "date blank time" by trying each blank as the border between the two
// parts, since date formats may hold blanks of their own ("1980. 07. 26.").
std::optional<BirthMoment> ReadWith(const QString& text, const QLocale& locale, const QString& dateFormat,
                                    const QString& timeFormat)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsBlank(text[i]))
            continue;
        const QDate date = locale.toDate(text.left(i).trimmed(), dateFormat);
        if (!Storable(date))
            continue;
        const QTime time = locale.toTime(text.mid(i + 1).trimmed(), timeFormat);
        if (time.isValid())
            return BirthMoment { date, ToTheMinute(time) };
    }
    return std::nullopt;
}

QString WithoutDirectionMarks(QString text)
{
    for (const QChar mark : { QChar(0x200E), QChar(0x200F), QChar(0x061C) })
        text.remove(mark);
    return text;
}

} // namespace

QString TableName() { return QStringLiteral("InfoPersn"); }

QString FileName() { return QStringLiteral("DataPersn.db"); }

QString FilePath(const QString& folder) { return QDir(folder).filePath(FileName()); }

QString FieldName(int position)
{
    if (position < 1 || position > AllFieldCount)
        return {};
    return QString::fromUtf16(FieldNames[position - 1]);
}

QStringList AllFieldNames()
{
    QStringList names;
    for (int position = 1; position <= FieldCount; ++position)
        names << FieldName(position);
    return names;
}

int ColumnIn(const QSqlRecord& record, int position)
{
    if (position >= 1 && position <= FieldCount)
        return position <= record.count() ? Column(position) : -1;
    return position <= AllFieldCount ? record.indexOf(FieldName(position)) : -1;
}

QString AddBirthplaceFields(const QString& path)
{
    const QString connection = QStringLiteral("pair-table-fields");
    QString failure;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
        if (!database.open()) {
            failure = database.lastError().text();
        } else {
            const QSqlRecord fields = database.record(TableName());
            QSqlDriver* driver = database.driver();
            const QString table = driver->escapeIdentifier(TableName(), QSqlDriver::TableName);
            QSqlQuery query(database);
            for (int position = FieldCount + 1; position <= AllFieldCount && failure.isEmpty() && !fields.isEmpty();
                 ++position) {
                if (fields.indexOf(FieldName(position)) >= 0)
                    continue;
                const QString column = driver->escapeIdentifier(FieldName(position), QSqlDriver::FieldName);
                if (!query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, column)))
                    failure = query.lastError().text();
            }
            if (fields.isEmpty())
                failure = database.lastError().text();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return failure;
}

std::optional<BirthMoment> MomentOf(int year, int month, int day, const QString& hourBox, const QString& minuteBox)
{
    const QDate date(year, month, day);
    if (!Storable(date))
        return std::nullopt;
    const double minutes = std::round(LeadingNumber(hourBox) * 60 + LeadingNumber(minuteBox));
    if (!(minutes >= 0 && minutes < 24 * 60))
        return std::nullopt;
    const int whole = int(minutes);
    return BirthMoment { date, QTime(whole / 60, whole % 60) };
}

QString StoredBirth(const BirthMoment& moment)
{
    return moment.date.toString(QStringLiteral("yyyy-MM-dd")) + u' '
        + ToTheMinute(moment.time).toString(QStringLiteral("HH:mm:ss"));
}

std::optional<BirthMoment> ReadStoredBirth(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDateTime) {
        // The date and the clock time as they were written, without conversion.
        const QDateTime stored = value.toDateTime();
        if (Storable(stored.date()))
            return BirthMoment { stored.date(), ToTheMinute(stored.time()) };
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QDate) {
        if (Storable(value.toDate()))
            return BirthMoment { value.toDate(), QTime(0, 0) };
        return std::nullopt;
    }
    const QString text = value.toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!Storable(date))
        return std::nullopt;
    if (text.size() == 10)
        return BirthMoment { date, QTime(0, 0) };
    if (text[10] != u' ' && text[10] != u'T')
        return std::nullopt;
    const QString clock = text.mid(11, 8);
    QTime time = QTime::fromString(clock, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(text.mid(11, 5), QStringLiteral("HH:mm"));
    if (!time.isValid())
        return std::nullopt;
    return BirthMoment { date, ToTheMinute(time) };
}

QString BirthDisplayText(const BirthMoment& moment)
{
    const QLocale latin = QLocale::c();
    return latin.toString(moment.date, DisplayDateFormat) + u' '
        + latin.toString(ToTheMinute(moment.time), DisplayTimeFormat);
}

std::optional<BirthMoment> ReadBirthDisplayText(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QLocale latin = QLocale::c();
    if (auto moment = ReadWith(trimmed, latin, DisplayDateFormat, DisplayTimeFormat))
        return moment;
    const QString dateFormat = DateFormatOf(locale);
    const QString timeFormat = TimeFormatOf(locale);
    if (auto moment = ReadWith(trimmed, locale, dateFormat, timeFormat))
        return moment;

    // Typed by hand: Latin digits in a locale that shows others, no direction
    // marks, or other orders.
    const QString plain = WithoutDirectionMarks(trimmed);
    if (auto moment = ReadWith(plain, latin, WithoutDirectionMarks(dateFormat), timeFormat))
        return moment;
    for (const char* format : { "yyyy/M/d", "yyyy-M-d", "d/M/yyyy" }) {
        if (auto moment = ReadWith(plain, latin, QLatin1String(format), QStringLiteral("H:mm")))
            return moment;
    }
    if (auto moment = ReadStoredBirth(plain))
        return moment;
    return std::nullopt;
}

} // namespace PairTable
