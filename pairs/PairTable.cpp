#include "PairTable.h"

#include "calendar/BirthDate.h"
#include "common/NumberConversions.h"
#include "core/WorkingPair.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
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
    u"تقويم ميلاد الطالب",
    u"تقويم ميلاد المطلوب",
    u"التاريخ الهجري للطالب",
    u"التاريخ الهجري للمطلوب",
    u"جنس الطالب",
    u"جنس المطلوب",
};

// The shown form of a birth time, the same in every locale.
const QString DisplayTimeFormat = QStringLiteral("H:mm");

// The day a date names whose year, month and day were read as written: a
// date read by QLocale comes as a Gregorian QDate, while the numbers written
// name a civil date (Julian before 15 October 1582).
std::optional<QDate> DayOfNumbers(const QDate& read)
{
    if (!read.isValid())
        return std::nullopt;
    return DayOfCivilDate(read.year(), read.month(), read.day());
}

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
        const std::optional<QDate> date = DayOfNumbers(locale.toDate(text.left(i).trimmed(), dateFormat));
        if (!date)
            continue;
        const QTime time = locale.toTime(text.mid(i + 1).trimmed(), timeFormat);
        if (time.isValid())
            return BirthMoment { *date, ToTheMinute(time) };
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

std::optional<BirthMoment> MomentOf(const PersonEntry& person)
{
    const std::optional<BirthDate> date = BirthDateOf(person);
    if (!date)
        return std::nullopt;
    const QString& hourBox = person.hour;
    const QString& minuteBox = person.minute;
    const double minutes = std::round(LeadingNumber(hourBox) * 60 + LeadingNumber(minuteBox));
    if (!(minutes >= 0 && minutes < 24 * 60))
        return std::nullopt;
    const int whole = int(minutes);
    return BirthMoment { date->day, QTime(whole / 60, whole % 60) };
}

QString StoredBirth(const BirthMoment& moment)
{
    return CivilDateIsoText(CivilDateOf(moment.date)) + u' ' + ToTheMinute(moment.time).toString(QStringLiteral("HH:mm:ss"));
}

std::optional<BirthMoment> ReadStoredBirth(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDateTime) {
        // The date and the clock time as they were written, without conversion.
        const QDateTime stored = value.toDateTime();
        if (const std::optional<QDate> day = DayOfNumbers(stored.date()))
            return BirthMoment { *day, ToTheMinute(stored.time()) };
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QDate) {
        if (const std::optional<QDate> day = DayOfNumbers(value.toDate()))
            return BirthMoment { *day, QTime(0, 0) };
        return std::nullopt;
    }
    // "1980-07-26 02:54:00", "1500-02-29", "-0044-03-15T12:00": a civil date,
    // then a clock time to the second or the minute.
    static const QRegularExpression stored(
        QStringLiteral("^(-?\\d{4,5})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}:\\d{2}).*)?$"));
    const QRegularExpressionMatch match = stored.match(value.toString().trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QDate> day
        = DayOfCivilDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!day)
        return std::nullopt;
    if (match.captured(4).isEmpty())
        return BirthMoment { *day, QTime(0, 0) };
    const QTime time = QTime::fromString(match.captured(4), QStringLiteral("HH:mm"));
    if (!time.isValid())
        return std::nullopt;
    return BirthMoment { *day, time };
}

QString BirthDisplayText(const BirthMoment& moment)
{
    return CivilDateDisplayText(CivilDateOf(moment.date)) + u' '
        + QLocale::c().toString(ToTheMinute(moment.time), DisplayTimeFormat);
}

std::optional<BirthMoment> ReadBirthDisplayText(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QLocale latin = QLocale::c();
    // The shown form, for any civil date (Julian leap days and years before the
    // era too, which a QDate read by the locale cannot hold).
    static const QRegularExpression shown(QStringLiteral("^(-?\\d{1,5})/(\\d{1,2})/(\\d{1,2})\\s+(\\d{1,2}:\\d{2})$"));
    if (const QRegularExpressionMatch match = shown.match(WithoutDirectionMarks(trimmed)); match.hasMatch()) {
        const std::optional<QDate> day
            = DayOfCivilDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        const QTime time = QTime::fromString(match.captured(4), DisplayTimeFormat);
        if (day && time.isValid())
            return BirthMoment { *day, time };
    }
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
