#pragma once

#include <QString>
#include <QStringList>

#include <QPageLayout>

#include <array>
#include <QDate>

#include <optional>

struct Forecast;
struct PairCharts;
struct WorkingPair;
class QPagedPaintDevice;

// What the first page of a calculated pair's document says above the wheel:
// the title with both names, and for each person their name, birth date and
// time, place, coordinates and the offset from Universal Time the calculation used.
struct PairSummary {
    QString title;
    std::array<QStringList, 2> persons;
};
PairSummary SummaryOfPair(const WorkingPair& pair, const PairCharts& charts);

// Lays out the document of a calculated pair on the pages of `device` (a
// printer), right to left: the title and the summary, PersonA's column on the
// right, the bi-wheel with its legend drawn as vectors, from the second page
// the tables of the pair (PairTextTables), then the report with its headings,
// each aspect's heading with the aspect named under it in a smaller grey line
// (ReportSections; the report of a pair calculated with another catalogue
// than the shipped one keeps its headings alone), its paragraphs in the book
// face. Each relationship chart follows from a page of its own: what it is,
// its wheel, its tables and its reading. The last page is the relationship's
// forecast: `forecast`, or without one the twelve months from `printed`
// (YearAheadForecast), its timeline drawn as vectors under a heading. Every
// page ends with its number, the number of pages and the date `printed`.
// False when the device cannot be painted on.
bool PaintPairDocument(QPagedPaintDevice& device, const WorkingPair& pair, const PairCharts& charts,
                       const QDate& printed = QDate::currentDate(), const Forecast* forecast = nullptr);

// The same document as a PDF file at `path`, written with cairo and pango so
// that readers search and copy its Arabic as the letters it was written in:
// A4 with margins of 15 mm, or the page layout given (a print dialog's,
// printing to a file). False, with the reason in `error`, when the file cannot
// be written.
bool WritePairPdf(const QString& path, const WorkingPair& pair, const PairCharts& charts, QString* error = nullptr,
                  const std::optional<QPageLayout>& layout = std::nullopt, const QDate& printed = QDate::currentDate(),
                  const Forecast* forecast = nullptr);
