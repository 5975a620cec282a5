/*
 * Handles the forecast part of the command line. AddForecastOptions declares the options on a
 * QCommandLineParser before parsing. ReadForecastOptions then turns the parsed values into a
 * ForecastRequest, or into a refusal as an Arabic and English pair. SearchForecast finds the
 * transit windows for the pair's charts, and RunForecast prints them on standard output and writes
 * the asked files. Errors go to standard error as UTF-8.
 */
#include "ForecastCommand.h"

#include "exports/ForecastExport.h"
#include "exports/OutputFiles.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

#include <cstdio>

namespace {

// Option names without their dashes, as QCommandLineParser takes them.
const QString ForecastOption = QStringLiteral("forecast");
const QString OrbOption = QStringLiteral("forecast-orb");
const QString MarsOption = QStringLiteral("forecast-mars");

// Example: "csv" gives "forecast-csv", typed as --forecast-csv FILE.
QString FileOption(const QString& extension)
{
    return QStringLiteral("forecast-") + extension;
}

void PrintError(const QString& text)
{
    // Written as raw UTF-8 bytes with a newline appended, so the Arabic lines reach standard error
    // unchanged.
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

} // namespace

// Decided by extension alone: a PNG or SVG timeline is drawn, a CSV or ICS file is not.
bool ForecastRequest::Draws() const
{
    return std::any_of(files.begin(), files.end(), [](const auto& file) {
        return file.first == QLatin1String("png") || file.first == QLatin1String("svg");
    });
}

void AddForecastOptions(QCommandLineParser& parser)
{
    parser.addOption({ ForecastOption,
                       QStringLiteral("توقعات العلاقة: عبور الكواكب البطيئة على نقاط الزوج من يوم إلى يوم، يُطبع بدل "
                                      "التقرير (transits of the period, both days included, printed instead of the report)."),
                       QStringLiteral("FROM:TO") });
    // The default "1" makes value() return "1" when the option is absent, although isSet() stays
    // false.
    parser.addOption({ OrbOption,
                       QStringLiteral("فلك التوقعات بالدرجات من %1 إلى %2، والافتراضي 1 (orb in degrees, default 1).")
                           .arg(SmallestTransitOrb)
                           .arg(LargestTransitOrb),
                       QStringLiteral("DEG"), QStringLiteral("1") });
    parser.addOption({ MarsOption, QStringLiteral("المريخ عابرًا أيضًا (Mars transits too).") });
    // This list sets the order in which the file options appear in the help.
    const QList<std::pair<QString, QString>> files {
        { QStringLiteral("csv"), QStringLiteral("اكتب التوقعات جدولًا CSV (the forecast as a CSV table).") },
        { QStringLiteral("ics"), QStringLiteral("اكتب التوقعات تقويمًا iCalendar (the forecast as an .ics calendar).") },
        { QStringLiteral("png"), QStringLiteral("ارسم خط التوقعات الزمني صورة PNG (the timeline as PNG).") },
        { QStringLiteral("svg"), QStringLiteral("ارسم خط التوقعات الزمني SVG (the timeline as SVG).") },
    };
    for (const auto& [extension, help] : files)
        parser.addOption({ FileOption(extension), help, QStringLiteral("FILE") });
}

std::optional<std::pair<QString, QString>> ReadForecastOptions(const QCommandLineParser& parser,
                                                                ForecastRequest& request)
{
    // The request is reset on every call. A refusal can still leave the fields set before it
    // failed, so the returned optional, not the request, tells success.
    request = {};
    bool others = parser.isSet(OrbOption) || parser.isSet(MarsOption);
    for (const QString& extension : ForecastExtensions())
        others = others || parser.isSet(FileOption(extension));
    if (!parser.isSet(ForecastOption)) {
        // Orb, Mars or file options without a period are refused rather than ignored.
        if (others)
            return std::pair { QStringLiteral("خيارات التوقعات تحتاج إلى الفترة (--forecast FROM:TO)."),
                               QStringLiteral("The forecast's options need its period (--forecast FROM:TO).") };
        return std::nullopt;
    }
    // From here on, asked is true even when a refusal follows.
    request.asked = true;
    const QString text = parser.value(ForecastOption).trimmed();
    // Compiled once. It needs exactly YYYY-MM-DD:YYYY-MM-DD after trimming. A matching text can
    // still give an invalid QDate, such as 2027-02-30, which the next test catches.
    static const QRegularExpression period(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}):(\\d{4}-\\d{2}-\\d{2})$"));
    const QRegularExpressionMatch match = period.match(text);
    if (match.hasMatch()) {
        request.from = QDate::fromString(match.captured(1), Qt::ISODate);
        request.to = QDate::fromString(match.captured(2), Qt::ISODate);
    }
    if (!request.from.isValid() || !request.to.isValid())
        return std::pair { QStringLiteral("فترة التوقعات «%1» غير صالحة: اكتبها مثل 2027-01-01:2027-12-31 (--forecast).").arg(text),
                           QStringLiteral("Invalid --forecast '%1': write it like 2027-01-01:2027-12-31.").arg(text) };
    // The same day twice is allowed. Example: 1990-01-01:2095-01-01 is refused because 1990 plus a
    // hundred years is 2090, before 2095.
    if (request.to < request.from || request.from.addYears(100) < request.to
        || request.from.year() < 1800 || request.to.year() > 2399)
        return std::pair { QStringLiteral("فترة التوقعات من يوم إلى يوم بعده أو هو، لا تزيد على مئة سنة، بين سنتي 1800 و2399 (--forecast)."),
                           QStringLiteral("The --forecast period runs forward, at most a hundred years, within 1800 to 2399.") };
    bool orbOk = false;
    request.settings.orb = parser.value(OrbOption).toDouble(&orbOk);
    // The negated range test also rejects a NaN, since every comparison with NaN is false.
    if (!orbOk || !(request.settings.orb >= SmallestTransitOrb && request.settings.orb <= LargestTransitOrb))
        return std::pair { QStringLiteral("فلك التوقعات عدد من %1 إلى %2 درجات (--forecast-orb).").arg(SmallestTransitOrb).arg(LargestTransitOrb),
                           QStringLiteral("--forecast-orb takes degrees from %1 to %2.").arg(SmallestTransitOrb).arg(LargestTransitOrb) };
    request.settings.withMars = parser.isSet(MarsOption);
    for (const QString& extension : ForecastExtensions()) {
        if (!parser.isSet(FileOption(extension)))
            continue;
        const QString path = parser.value(FileOption(extension));
        // Standard output is refused as a file, because the list itself is printed there.
        if (path.isEmpty() || path == u"-" || path == u"/dev/stdout")
            return std::pair { QStringLiteral("ملف التوقعات يُكتب باسمه (--%1).").arg(FileOption(extension)),
                               QStringLiteral("--%1 needs a file name (the list itself goes to the standard output).").arg(FileOption(extension)) };
        request.files.append({ extension, path });
    }
    return std::nullopt;
}

// The time zone and its name come from the first person's place, and the period's days are
// converted in that zone. Today is the current UTC moment as a Julian day.
std::optional<Forecast> SearchForecast(const ForecastRequest& request, const PairCharts& charts)
{
    Forecast forecast;
    forecast.settings = request.settings;
    forecast.zone = ZoneOfPlace(charts.personA.place);
    forecast.zoneName = ZoneNameOfPlace(charts.personA.place);
    forecast.voice = VoiceOf(charts.personA, charts.personB);
    forecast.period = ForecastPeriod(request.from, request.to, forecast.zone);
    forecast.today = JulianDayOf(QDateTime::currentDateTimeUtc());
    const auto windows = FindTransits(charts, forecast.period, forecast.settings);
    if (!windows) {
        PrintError(QStringLiteral("تعذر حساب العبور في هذه الفترة.") + u'\n'
                   + QStringLiteral("The transits of this period cannot be searched."));
        return std::nullopt;
    }
    forecast.windows = *windows;
    return forecast;
}

int RunForecast(const ForecastRequest& request, const Forecast& forecast, const TextCatalogue& catalogue)
{
    // Every path is checked before anything is printed. One refusal returns 2 with no list and no
    // file written.
    for (const auto& [extension, path] : request.files) {
        if (const QString refusal = OutputRefusal(path); !refusal.isEmpty()) {
            PrintError(refusal + u'\n'
                       + QStringLiteral("Refusing to write --%1 to '%2': only a regular file that is no table file is written.")
                             .arg(FileOption(extension), QDir::toNativeSeparators(path)));
            return 2;
        }
    }
    const QByteArray list = ForecastPlainText(forecast, catalogue).toUtf8();
    std::fwrite(list.constData(), 1, size_t(list.size()), stdout);
    // The list is flushed before the files are written, so it is out whole before any error line.
    std::fflush(stdout);

    // Every file is tried even after a failure, and one failure is enough to give status 1.
    int status = 0;
    for (const auto& [extension, path] : request.files) {
        QString reason;
        bool written = false;
        // Any extension other than csv, ics or png is written as SVG. The calendar is stamped with
        // the current UTC time.
        if (extension == QLatin1String("csv"))
            written = WriteForecastCsv(path, forecast, catalogue, &reason);
        else if (extension == QLatin1String("ics"))
            written = WriteForecastICalendar(path, forecast, catalogue, QDateTime::currentDateTimeUtc(), &reason);
        else if (extension == QLatin1String("png"))
            written = WriteForecastPng(path, forecast, DefaultTimelineWidth, &reason);
        else
            written = WriteForecastSvg(path, forecast, &reason);
        if (!written) {
            const QString file = QDir::toNativeSeparators(path);
            PrintError(QStringLiteral("تعذرت كتابة الملف '%1': %2").arg(file, reason) + u'\n'
                       + QStringLiteral("Could not write '%1': %2").arg(file, reason));
            status = 1;
        }
    }
    return status;
}
