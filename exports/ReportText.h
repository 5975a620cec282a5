#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct Aspect;
struct PairCharts;
class TextCatalogue;

// The report as plain text, one line per line of the report: its line breaks
// written as "\n". What is copied, printed on the command line and laid out
// in documents. It holds the catalogue's texts only: the aspects are named
// beside the headings where the report is shown, never in the text itself,
// which is also what a saved pair keeps.
QString ReportPlainText(const QString& report);

// The report in its sections: each catalogue text begins with its heading, the
// first line after one or more empty lines (or the report's first line); the
// lines up to the next heading are its body, without the empty lines around it.
struct ReportSection {
    QString heading;
    QStringList body;
    // Where the heading stands: its line in ReportPlainText(report) split at "\n".
    int line = 0;
    // For the heading of an aspect's text, the aspect named (AspectLine); empty
    // for the introduction, the closing and wherever the aspect is not known.
    QString aspectLine;
};
QList<ReportSection> ReportSections(const QString& report);

// The sections of a calculated pair's report, each heading that opens the
// text of one of its aspects with that aspect named. The aspects are found in
// the report through the catalogue it was built from; a report that is not the
// one its aspects make with `catalogue` keeps its sections without names.
QList<ReportSection> ReportSections(const PairCharts& charts, const TextCatalogue& catalogue);

// One aspect in words, as it stands under its heading: the two bodies with
// their persons, the aspect and its exact orb in degrees and minutes (as the
// tables give it), «شمس أحمد تربيع قمر منى — الفلك 2°14′». The orb is kept left to
// right by a left-to-right mark on each side, which every text layout honours.
// A person without a name is called «الطالب» or «المطلوب».
QString AspectLine(const Aspect& aspect, const PairCharts& charts);
