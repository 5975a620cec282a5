/*
 * Turns a forecast's transit windows into the texts and files that show them: a plain-text
 * listing, a CSV table, an iCalendar file, and the timeline drawn as a PNG or SVG. ForecastTitle,
 * ForecastReading and the span and hit texts supply the words, and every format reuses them, so a
 * window reads the same everywhere. The byte builders (ForecastCsv, ForecastICalendar) are kept
 * separate from the writers. The writers hand their bytes or drawing to a QSaveFile through
 * OpenOutput and CommitOutput, so a failed write leaves any earlier file in place.
 * YearAheadForecast and ForecastPeriod build the Forecast that all of them take.
 */
#include "ForecastExport.h"

#include "OpaquePng.h"
#include "OutputFiles.h"

#include "common/ZodiacTexts.h"
#include "synastry/TextCatalogue.h"
#include "wheel/PainterWheelSurface.h"
#include "wheel/TransitTimeline.h"

#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

// A field is returned as it is unless it holds a comma, a quote, CR or LF. Otherwise it is wrapped
// in quotes with each inner quote doubled, so a"b becomes "a""b".
QString Quoted(const QString& field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    return u'"' + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString IsoUniversal(double julianDayUt)
{
    return MomentOf(julianDayUt).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

// Qt::ISODate appends the zone's offset (such as +03:00), so each local column still pins down the
// same instant as its UTC column.
QString IsoLocal(double julianDayUt, const QTimeZone& zone)
{
    return MomentOf(julianDayUt).toTimeZone(zone).toString(Qt::ISODate);
}

// The moment is converted to UTC before the trailing Z is written, which keeps the Z true whatever
// zone the moment carries.
QString IcsMoment(const QDateTime& moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyyMMddTHHmmssZ"));
}

// A text value of iCalendar: backslash, semicolon, comma and line breaks escaped.
QString IcsText(const QString& text)
{
    QString escaped;
    // A CR is dropped rather than escaped, so a CRLF break becomes a single \n escape: "a,b\r\nc"
    // turns into "a\,b\nc".
    for (const QChar c : text) {
        if (c == u'\\' || c == u';' || c == u',')
            escaped += u'\\' + QString(c);
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c != u'\r')
            escaped += c;
    }
    return escaped;
}

// One content line, folded so that no line is longer than 75 octets: each
// continuation begins with a blank; a character is never split.
void AppendFolded(QByteArray& out, const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    int used = 0;
    int start = 0;
    int limit = 75;
    // The length of each character is read from its UTF-8 lead byte, so i always lands on a lead
    // byte and a break never falls inside a character. An Arabic letter counts as two octets.
    for (int i = 0; i < bytes.size();) {
        int length = 1;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // Worked case: a line of 100 ASCII octets gives 75 octets, then CRLF and a blank with the
        // next 74, then CRLF and a blank with the last 1. Every physical line stays at most 75
        // octets before its CRLF.
        if (used + length > limit) {
            out += bytes.mid(start, i - start);
            out += "\r\n ";
            start = i;
            used = 0;
            limit = 74; // the blank takes one octet
        }
        used += length;
        i += length;
    }
    // The rest is always written, even when it is empty, so an empty line still ends in CRLF.
    out += bytes.mid(start);
    out += "\r\n";
}

// The path goes through OpenOutput, which may refuse it before anything is opened. A short write
// cancels the save file, and the target is replaced only when CommitOutput commits, so a failure
// leaves any existing file untouched.
bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!OpenOutput(file, error))
        return false;
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = WriteFailure(file);
        file.cancelWriting();
        return false;
    }
    return CommitOutput(file, error);
}

QString UidOf(const TransitWindow& window)
{
    // The UID depends only on the window: its ASCII body, aspect and point names, "-behind-" when
    // side is negative, and its beginning to the second. The same forecast made again therefore
    // yields the same UIDs.
    QString uid = TransitBodyAsciiName(window.transiting) + u'-' + TransitAspectAsciiName(window.angle)
        + (window.side < 0 ? QStringLiteral("-behind-") : QStringLiteral("-")) + TransitPointAsciiName(window.point)
        + u'-' + MomentOf(window.begin).toString(QStringLiteral("yyyyMMddTHHmmss"));
    // Spaces in the ASCII names are turned into hyphens, and then a fixed domain suffix is added.
    return uid.replace(u' ', u'-') + QStringLiteral("@corvane");
}

// A date and time kept left to right within Arabic words.
QString Isolated(const QString& moment)
{
    // The text is wrapped in LEFT-TO-RIGHT ISOLATE and POP DIRECTIONAL ISOLATE, so the digits and
    // separators of a moment keep their order inside a right-to-left sentence.
    return QChar(0x2066) + moment + QChar(0x2069);
}

} // namespace

QString ForecastTitle(const TransitWindow& window)
{
    return TransitBodyName(window.transiting) + u' ' + AspectName(window.angle) + u' '
        + TransitPointName(window.point);
}

QString ForecastReading(const TransitWindow& window, const TextCatalogue& catalogue, const ReportVoice& voice)
{
    const int contact = TransitContactKey(window.transiting, window.angle);
    const int point = TransitPointKey(window.point);
    // Either key can be missing from the catalogue. When one is, the result is empty rather than
    // half a sentence, and the CSV's reading column and the listing's reading line come out empty.
    if (!catalogue.Contains(contact) || !catalogue.Contains(point))
        return {};
    return catalogue.VoicedText(contact, voice) + u' ' + catalogue.VoicedText(point, voice);
}

QString ForecastSpanText(const TransitWindow& window, const QTimeZone& zone)
{
    // An edge that lies outside the period gets words instead of a time, because its moment is
    // only where the search stopped.
    const QString from
        = window.beginsBefore ? QStringLiteral("قبل بداية الفترة") : Isolated(LocalMinuteText(window.begin, zone));
    const QString to = window.endsAfter ? QStringLiteral("بعد نهايتها") : Isolated(LocalMinuteText(window.end, zone));
    return QStringLiteral("من %1 إلى %2").arg(from, to);
}

QString ForecastHitsText(const TransitWindow& window, const QTimeZone& zone)
{
    if (window.hits.isEmpty())
        return QStringLiteral("لا يبلغ الاتصال تمامه");
    QStringList hits;
    for (const TransitHit& hit : window.hits)
        hits << Isolated(LocalMinuteText(hit.julianDayUt, zone)) + (hit.retrograde ? QStringLiteral(" (راجع)") : QString());
    return hits.join(QStringLiteral("، "));
}

TransitPeriod ForecastPeriod(const QDate& from, const QDate& to, const QTimeZone& zone)
{
    // The period ends at the midnight after `to`, so the last day is included. When `from` equals
    // `to`, the span is that one day, 24 hours unless the zone changes its clock that day.
    return { JulianDayOf(QDateTime(from, QTime(0, 0), zone)), JulianDayOf(QDateTime(to.addDays(1), QTime(0, 0), zone)) };
}

QString ZoneNameOfPlace(const ChartPlace& place)
{
    // A place with no stored zone id is given the id of the zone that ZoneOfPlace works out for
    // it.
    return place.zoneId.isEmpty() ? QString::fromLatin1(ZoneOfPlace(place).id()) : place.zoneId;
}

std::optional<Forecast> YearAheadForecast(const PairCharts& charts, const QDate& first)
{
    Forecast forecast;
    forecast.zone = ZoneOfPlace(charts.personA.place);
    forecast.zoneName = ZoneNameOfPlace(charts.personA.place);
    forecast.voice = VoiceOf(charts.personA, charts.personB);
    // The period ends the day before the same date twelve months on. Starting on the 15th of a
    // month, it runs to the 14th twelve months later. Today is marked at the period's first
    // moment, and the settings are the defaults of a fresh Forecast.
    forecast.period = ForecastPeriod(first, first.addMonths(12).addDays(-1), forecast.zone);
    forecast.today = forecast.period.from;
    const auto windows = FindTransits(charts, forecast.period, forecast.settings);
    // When FindTransits cannot search the period, the whole forecast is dropped rather than
    // returned with no windows.
    if (!windows)
        return std::nullopt;
    forecast.windows = *windows;
    return forecast;
}

QDate ForecastFirstDay(const Forecast& forecast)
{
    // The moment is read in the forecast's zone, because the period's bounds are local midnights.
    return MomentOf(forecast.period.from).toTimeZone(forecast.zone).date();
}

QDate ForecastLastDay(const Forecast& forecast)
{
    // The period ends at the midnight after its last day.
    return MomentOf(forecast.period.to).toTimeZone(forecast.zone).addSecs(-1).date();
}

QString ForecastPlainText(const Forecast& forecast, const TextCatalogue& catalogue)
{
    // The first arg call fills %1 to %3 with strings, and the second fills %4 with the orb. One
    // call cannot mix the number with the strings.
    QString text = QStringLiteral("توقعات العلاقة من %1 إلى %2 (الأوقات بتوقيت %3، الفلك %4°)\n")
                       .arg(ForecastFirstDay(forecast).toString(QStringLiteral("yyyy/MM/dd")),
                            ForecastLastDay(forecast).toString(QStringLiteral("yyyy/MM/dd")), forecast.zoneName)
                       .arg(forecast.settings.orb);
    // The heading is written either way. The "no transits" line is added only when there are no
    // windows, and the loop then adds nothing.
    if (forecast.windows.isEmpty())
        text += QStringLiteral("لا عبور في هذه الفترة.\n");
    for (const TransitWindow& window : forecast.windows) {
        const QString from = window.beginsBefore ? QStringLiteral("قبل بداية الفترة") : LocalMinuteText(window.begin, forecast.zone);
        const QString to = window.endsAfter ? QStringLiteral("بعد نهايتها") : LocalMinuteText(window.end, forecast.zone);
        QStringList hits;
        for (const TransitHit& hit : window.hits)
            hits << LocalMinuteText(hit.julianDayUt, forecast.zone) + (hit.retrograde ? QStringLiteral(" (راجع)") : QString());
        text += u'\n' + ForecastTitle(window) + u'\n';
        text += QStringLiteral("  من %1 إلى %2\n").arg(from, to);
        text += QStringLiteral("  تمام الاتصال: %1\n")
                    .arg(hits.isEmpty() ? QStringLiteral("لا يبلغ الاتصال تمامه") : hits.join(QStringLiteral("، ")));
        text += QStringLiteral("  ") + ForecastReading(window, catalogue, forecast.voice) + u'\n';
    }
    return text;
}

QStringList ForecastCsvColumns()
{
    // This order is the row's order: ForecastCsv builds each row's fields in the same sequence, so
    // the two lists must change together.
    return { QStringLiteral("transiting"), QStringLiteral("aspect"),        QStringLiteral("point"),
             QStringLiteral("begin_ut"),   QStringLiteral("end_ut"),        QStringLiteral("begins_before_period"),
             QStringLiteral("ends_after_period"), QStringLiteral("exact_ut"), QStringLiteral("begin_local"),
             QStringLiteral("end_local"),  QStringLiteral("exact_local"),   QStringLiteral("zone"),
             QStringLiteral("title"),      QStringLiteral("reading") };
}

QByteArray ForecastCsv(const Forecast& forecast, const TextCatalogue& catalogue)
{
    // The file starts with the UTF-8 byte-order mark, and the header row follows on its own CRLF
    // line.
    QByteArray out("\xEF\xBB\xBF");
    out += ForecastCsvColumns().join(u',').toUtf8() + "\r\n";
    for (const TransitWindow& window : forecast.windows) {
        // A window's hits share one field each for UTC and local time, joined by ";". Each hit
        // made while retrograde carries " R".
        QStringList exactUt;
        QStringList exactLocal;
        for (const TransitHit& hit : window.hits) {
            exactUt << IsoUniversal(hit.julianDayUt) + (hit.retrograde ? QStringLiteral(" R") : QString());
            exactLocal << IsoLocal(hit.julianDayUt, forecast.zone) + (hit.retrograde ? QStringLiteral(" R") : QString());
        }
        const QStringList fields {
            TransitBodyAsciiName(window.transiting),
            TransitAspectAsciiName(window.angle),
            TransitPointAsciiName(window.point),
            IsoUniversal(window.begin),
            IsoUniversal(window.end),
            window.beginsBefore ? QStringLiteral("yes") : QStringLiteral("no"),
            window.endsAfter ? QStringLiteral("yes") : QStringLiteral("no"),
            exactUt.join(u';'),
            IsoLocal(window.begin, forecast.zone),
            IsoLocal(window.end, forecast.zone),
            exactLocal.join(u';'),
            forecast.zoneName,
            ForecastTitle(window),
            ForecastReading(window, catalogue, forecast.voice),
        };
        QStringList quoted;
        // Each field is quoted only if it needs it, so the ASCII columns stay bare.
        for (const QString& field : fields)
            quoted << Quoted(field);
        out += quoted.join(u',').toUtf8() + "\r\n";
    }
    return out;
}

QByteArray ForecastICalendar(const Forecast& forecast, const TextCatalogue& catalogue, const QDateTime& stamp)
{
    QByteArray out;
    // Every line, the fixed ones included, goes through AppendFolded, so each ends in CRLF and is
    // folded alike.
    AppendFolded(out, QStringLiteral("BEGIN:VCALENDAR"));
    AppendFolded(out, QStringLiteral("VERSION:2.0"));
    AppendFolded(out, QStringLiteral("PRODID:-//Corvane//Relationship forecast//AR"));
    AppendFolded(out, QStringLiteral("CALSCALE:GREGORIAN"));
    AppendFolded(out, QStringLiteral("METHOD:PUBLISH"));
    AppendFolded(out, QStringLiteral("X-WR-CALNAME:") + IcsText(QStringLiteral("توقعات العلاقة")));
    for (const TransitWindow& window : forecast.windows) {
        QStringList description { ForecastReading(window, catalogue, forecast.voice) };
        // ForecastHitsText is used only when there are no hits, where it gives the "never exact"
        // sentence. Otherwise each hit gets its own line with local and UTC time.
        if (window.hits.isEmpty())
            description << ForecastHitsText(window, forecast.zone);
        for (const TransitHit& hit : window.hits)
            description << QStringLiteral("تمام الاتصال: %1 (%2)%3")
                               .arg(LocalMinuteText(hit.julianDayUt, forecast.zone), UniversalMinuteText(hit.julianDayUt),
                                    hit.retrograde ? QStringLiteral("، والكوكب راجع") : QString());
        // The event still runs from the window's begin to its end. These notes tell the reader
        // that an edge is only where the period cut the search.
        if (window.beginsBefore)
            description << QStringLiteral("بدأ الاتصال قبل بداية الفترة.");
        if (window.endsAfter)
            description << QStringLiteral("يبقى الاتصال بعد نهاية الفترة.");
        AppendFolded(out, QStringLiteral("BEGIN:VEVENT"));
        AppendFolded(out, QStringLiteral("UID:") + UidOf(window));
        AppendFolded(out, QStringLiteral("DTSTAMP:") + IcsMoment(stamp));
        AppendFolded(out, QStringLiteral("DTSTART:") + IcsMoment(MomentOf(window.begin)));
        AppendFolded(out, QStringLiteral("DTEND:") + IcsMoment(MomentOf(window.end)));
        AppendFolded(out, QStringLiteral("SUMMARY:") + IcsText(ForecastTitle(window)));
        // The description's lines are joined with LF, and IcsText turns each one into the escape
        // \n.
        AppendFolded(out, QStringLiteral("DESCRIPTION:") + IcsText(description.join(u'\n')));
        // TRANSPARENT marks each event as not taking up time in free/busy lookups.
        AppendFolded(out, QStringLiteral("TRANSP:TRANSPARENT"));
        AppendFolded(out, QStringLiteral("END:VEVENT"));
    }
    AppendFolded(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

QImage ForecastTimelineImage(const Forecast& forecast, int width)
{
    // The height follows from the number of timeline rows, rounded up to whole pixels. The image
    // is filled white because RGB32 holds no transparency.
    const int height = int(std::ceil(TimelineHeight(int(TimelineRows(forecast.windows).size()))));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterWheelSurface surface(painter, WheelPalette::Paper);
    DrawTimeline(forecast.windows, forecast.period, forecast.today, width, surface, forecast.zone);
    return image;
}

bool WriteForecastCsv(const QString& path, const Forecast& forecast, const TextCatalogue& catalogue, QString* error)
{
    return WriteBytes(path, ForecastCsv(forecast, catalogue), error);
}

bool WriteForecastICalendar(const QString& path, const Forecast& forecast, const TextCatalogue& catalogue,
                            const QDateTime& stamp, QString* error)
{
    return WriteBytes(path, ForecastICalendar(forecast, catalogue, stamp), error);
}

bool WriteForecastPng(const QString& path, const Forecast& forecast, int width, QString* error)
{
    QSaveFile file(path);
    if (!OpenOutput(file, error))
        return false;
    QString why;
    // The file's own error is preferred in the message. The PNG encoder's words are used only when
    // the device reported nothing.
    if (!WriteOpaquePng(file, ForecastTimelineImage(forecast, width), &why)) {
        if (error)
            *error = QStringLiteral("تعذرت كتابة صورة PNG، ولعل القرص ممتلئ (%1).")
                         .arg(file.error() != QFileDevice::NoError ? file.errorString() : why);
        return false;
    }
    return CommitOutput(file, error);
}

bool WriteForecastSvg(const QString& path, const Forecast& forecast, QString* error)
{
    QSaveFile file(path);
    if (!OpenOutput(file, error))
        return false;
    // The SVG always has the default width and a 96 dpi resolution, so its size in pixels matches
    // the PNG made at that width.
    const int width = DefaultTimelineWidth;
    const int height = int(std::ceil(TimelineHeight(int(TimelineRows(forecast.windows).size()))));
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setResolution(96);
        generator.setTitle(QStringLiteral("توقعات العلاقة"));
        generator.setDescription(QStringLiteral("Corvane"));
        QPainter painter(&generator);
        painter.fillRect(QRect(0, 0, width, height), Qt::white);
        PainterWheelSurface surface(painter, WheelPalette::Paper);
        DrawTimeline(forecast.windows, forecast.period, forecast.today, width, surface, forecast.zone);
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = WriteFailure(file);
        file.cancelWriting();
        return false;
    }
    return CommitOutput(file, error);
}

// These are the extensions of the four writers above, in the order CSV, iCalendar, PNG, SVG.
QStringList ForecastExtensions()
{
    return { QStringLiteral("csv"), QStringLiteral("ics"), QStringLiteral("png"), QStringLiteral("svg") };
}
