#include "ReportText.h"

#include <QStringList>

QString ReportPlainText(const QString& report)
{
    QString text = report;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QList<ReportSection> ReportSections(const QString& report)
{
    QList<ReportSection> sections;
    bool afterEmpty = true;
    for (const QString& line : ReportPlainText(report).split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            afterEmpty = true;
            continue;
        }
        if (afterEmpty || sections.isEmpty())
            sections.append({ line.trimmed(), {} });
        else
            sections.last().body.append(line);
        afterEmpty = false;
    }
    return sections;
}
