#pragma once

#include "charts/Transits.h"
#include "synastry/TextCatalogue.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

class TextCatalogue;

// The transits of a period as files: a table (CSV), a calendar (iCalendar),
// the timeline as a picture (PNG, SVG); and the words every view of a window
// shares.

// The transits found for a pair, with what the reader asked for: the period,
// the zone local times are shown in and its name, and the day marked as today.
struct Forecast {
    TransitPeriod period;
    TransitSettings settings;
    QList<TransitWindow> windows;
    QTimeZone zone = QTimeZone::utc();
    QString zoneName;
    double today = 0.0;
    // The persons' genders and PersonB's name, which the readings speak in.
    ReportVoice voice;
};

// "زحل تربيع شمس المركّبة".
QString ForecastTitle(const TransitWindow& window);
// The one-line reading of the contact: the transiting body with the kind of
// contact, then the point ("يضغط زحل ببرودته وقيوده على قلب العلاقة وغايتها المشتركة.").
QString ForecastReading(const TransitWindow& window, const TextCatalogue& catalogue, const ReportVoice& voice = {});
// The window's dates in the zone: "من 2027/05/01 12:46 إلى 2027/05/18 16:04",
// "قبل بداية الفترة" or "بعد نهايتها" for an open edge; each date and time
// isolated left to right (U+2066 .. U+2069), as in the hits' text.
QString ForecastSpanText(const TransitWindow& window, const QTimeZone& zone);
// The exact hits in the zone, "2027/05/09 22:03 (راجع)" joined by "، "; "لا
// يبلغ الاتصال تمامه" for a window without one.
QString ForecastHitsText(const TransitWindow& window, const QTimeZone& zone);

// The period from the day `from` to the day `to`, both included, read in
// the zone: from the first day's midnight to the midnight after the last.
TransitPeriod ForecastPeriod(const QDate& from, const QDate& to, const QTimeZone& zone);

// The name a place's zone is given in files: its IANA name, or the fixed
// offset's ("UTC+01:00").
QString ZoneNameOfPlace(const ChartPlace& place);

// The forecast of the twelve months from the day `first` with the default
// settings, in the time of PersonA's birthplace, today marked on `first`:
// what the pair's document shows when no other forecast is asked for. None
// where the period cannot be searched.
std::optional<Forecast> YearAheadForecast(const PairCharts& charts, const QDate& first);

// The first and the last day of the period in the forecast's zone: the
// period runs from the first day's midnight to the midnight after the last.
QDate ForecastFirstDay(const Forecast& forecast);
QDate ForecastLastDay(const Forecast& forecast);

// The forecast as plain text for a terminal: a heading with the period and
// the zone, then each window by date: its title, its dates, its hits and
// its reading, one line each, a blank line between windows.
QString ForecastPlainText(const Forecast& forecast, const TextCatalogue& catalogue);

// The table: UTF-8 with a byte-order mark (spreadsheets then read the Arabic),
// CRLF lines, one header line and one line per window, fields quoted where
// they hold a comma, a quote or a line break. Columns: ForecastCsvColumns().
QStringList ForecastCsvColumns();
QByteArray ForecastCsv(const Forecast& forecast, const TextCatalogue& catalogue);

// The calendar (RFC 5545): one event per window from its beginning to its
// end in UTC, the hits and the reading in its description; `stamp` is the
// moment the file is made (DTSTAMP). UTF-8, CRLF lines folded at 75 octets.
QByteArray ForecastICalendar(const Forecast& forecast, const TextCatalogue& catalogue, const QDateTime& stamp);

// The timeline `width` pixels wide for paper, on white.
inline constexpr int DefaultTimelineWidth = 1400;
QImage ForecastTimelineImage(const Forecast& forecast, int width);

// Each writes its file through a save file; false, with the reason in `error`.
bool WriteForecastCsv(const QString& path, const Forecast& forecast, const TextCatalogue& catalogue,
                      QString* error = nullptr);
bool WriteForecastICalendar(const QString& path, const Forecast& forecast, const TextCatalogue& catalogue,
                            const QDateTime& stamp, QString* error = nullptr);
bool WriteForecastPng(const QString& path, const Forecast& forecast, int width, QString* error = nullptr);
bool WriteForecastSvg(const QString& path, const Forecast& forecast, QString* error = nullptr);

// The file formats of the forecast by extension ("csv", "ics", "png", "svg").
QStringList ForecastExtensions();
