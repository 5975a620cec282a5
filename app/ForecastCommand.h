#pragma once

#include "charts/Transits.h"
#include "core/PairCharts.h"
#include "exports/ForecastExport.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

class QCommandLineParser;
class TextCatalogue;

// The relationship's forecast on the command line: --forecast FROM:TO prints
// the transits of the period (both days included, in PersonA's birthplace's
// time) in place of the report; --forecast-csv, --forecast-ics,
// --forecast-png and --forecast-svg write its files, and the document of
// --pdf ends with its timeline; --forecast-orb and --forecast-mars choose as
// the window does.
struct ForecastRequest {
    bool asked = false;
    QDate from;
    QDate to;
    TransitSettings settings;
    // By extension ("csv", "ics", "png", "svg"), the files asked for.
    QList<std::pair<QString, QString>> files;

    // Whether a file asked for is drawn (PNG, SVG).
    bool Draws() const;
};

void AddForecastOptions(QCommandLineParser& parser);

// Reads the forecast's options of a parsed command line; a refusal, in Arabic
// and in English, where one is not valid.
std::optional<std::pair<QString, QString>> ReadForecastOptions(const QCommandLineParser& parser,
                                                                ForecastRequest& request);

// The forecast `request` asks for, of `charts`, in the time of PersonA's
// birthplace; none, said on standard error, where the period cannot be searched.
std::optional<Forecast> SearchForecast(const ForecastRequest& request, const PairCharts& charts);

// Prints `forecast` on standard output and writes the files of `request`.
// Failures go to standard error in Arabic and English. Returns 0 done, 1 a
// file could not be written, 2 a file may not be written there.
int RunForecast(const ForecastRequest& request, const Forecast& forecast, const TextCatalogue& catalogue);
