#pragma once

#include <QList>
#include <QString>

// The report as plain text, one line per line of the report: its line breaks
// written as "\n". What is copied, printed on the command line and laid out
// in documents.
QString ReportPlainText(const QString& report);

// The report in its sections: each catalogue text begins with its heading, the
// first line after one or more empty lines (or the report's first line); the
// lines up to the next heading are its body, without the empty lines around it.
struct ReportSection {
    QString heading;
    QStringList body;
};
QList<ReportSection> ReportSections(const QString& report);
