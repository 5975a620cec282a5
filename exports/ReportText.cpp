/*
 * Splits a report into lines and sections and names aspects under their headings. LinesOf keeps
 * each line's offset in the report as held. SectionsAt groups lines into sections with their
 * heading offsets, and the catalogue form of ReportSections matches those offsets against the
 * aspects' text spans before dropping them.
 */
#include "ReportText.h"

#include "charts/ChartTables.h"
#include "common/ZodiacTexts.h"
#include "core/PairCharts.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"

#include <QStringList>

#include <optional>

namespace {

const QChar LeftToRightMark(0x200E);

// One line of the report and where it begins in the report as it is held
// (with its carriage returns).
struct ReportLine {
    QStringView text;
    qsizetype offset = 0;
};

// The lines of the report, broken as ReportPlainText breaks them: at CR LF, CR or LF.
QList<ReportLine> LinesOf(const QString& report)
{
    QList<ReportLine> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < report.size(); ++at) {
        const QChar c = report.at(at);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append({ QStringView(report).mid(start, at - start), start });
        // CR followed by LF is one break, so "a\r\nb" gives "a" at 0 and "b" at 3. A report ending
        // in a break gets a final empty line, and an empty report gets one empty line.
        if (c == u'\r' && at + 1 < report.size() && report.at(at + 1) == u'\n')
            ++at;
        start = at + 1;
    }
    lines.append({ QStringView(report).mid(start), start });
    return lines;
}

// The sections, each with the offset of its heading in the report as held.
QList<std::pair<ReportSection, qsizetype>> SectionsAt(const QString& report)
{
    QList<std::pair<ReportSection, qsizetype>> sections;
    // Starting as if after an empty line makes the first non-blank line a heading. Lines of only
    // spaces count as empty, body lines are kept untrimmed, and a section's line is its index
    // among the lines.
    bool afterEmpty = true;
    const QList<ReportLine> lines = LinesOf(report);
    for (int index = 0; index < lines.size(); ++index) {
        const ReportLine& line = lines[index];
        if (line.text.trimmed().isEmpty()) {
            afterEmpty = true;
            continue;
        }
        if (afterEmpty || sections.isEmpty())
            sections.append({ ReportSection { line.text.trimmed().toString(), {}, index, {} }, line.offset });
        else
            sections.last().first.body.append(line.text.toString());
        afterEmpty = false;
    }
    return sections;
}

QString PersonName(const Chart& chart, Person person)
{
    // A name made only of spaces counts as no name.
    const QString name = chart.name.trimmed();
    if (!name.isEmpty())
        return name;
    return person == Person::A ? QStringLiteral("الطالب") : QStringLiteral("المطلوب");
}

} // namespace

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
    for (auto& [section, offset] : SectionsAt(report))
        sections.append(std::move(section));
    return sections;
}

QList<ReportSection> ReportSections(const PairCharts& charts, const TextCatalogue& catalogue)
{
    QList<std::pair<ReportSection, qsizetype>> sections = SectionsAt(charts.report);
    // There are no spans when the report is not the one the aspects make with this catalogue; the
    // sections are then returned without names.
    const std::optional<QList<AspectTextSpan>> spans
        = AspectTextSpans(charts.report, charts.aspects, catalogue, VoiceOf(charts.personA, charts.personB));
    if (spans) {
        // The aspects' texts follow one another in the order of the sections:
        // each is named at the first heading that lies within its own text.
        qsizetype next = 0;
        for (qsizetype k = 0; k < spans->size(); ++k) {
            const AspectTextSpan& span = (*spans)[k];
            // next only moves forward, since spans and headings both follow the report's order.
            // Example: a span at 120 of length 300 with headings at 0, 118 and 125 skips the first
            // two and names the heading at 125, because 125 < 420.
            while (next < sections.size() && sections[next].second < span.offset)
                ++next;
            // The k-th span is the text of the k-th entry of charts.aspects; a span with no
            // heading inside it names nothing.
            if (next < sections.size() && sections[next].second < span.offset + span.length)
                sections[next].first.aspectLine = AspectLine(charts.aspects[k], charts);
        }
    }
    QList<ReportSection> result;
    result.reserve(sections.size());
    for (auto& [section, offset] : sections)
        result.append(std::move(section));
    return result;
}

QString AspectLine(const Aspect& aspect, const PairCharts& charts)
{
    const ChartBody& bodyA = charts.personA.bodies[aspect.bodyA];
    const ChartBody& bodyB = charts.personB.bodies[aspect.bodyB];
    // Body A is read from person A's chart and body B from person B's, and the orb is measured
    // between them.
    const ArcDegrees orb = ArcDegreesOf(AspectOrb(bodyA, bodyB, aspect.angle));
    return QStringLiteral("%1 %2 %3 %4 %5 — الفلك %6")
        .arg(BodyName(std::int16_t(aspect.bodyA)).trimmed(), PersonName(charts.personA, Person::A),
             AspectName(aspect.angle), BodyName(std::int16_t(aspect.bodyB)).trimmed(),
             PersonName(charts.personB, Person::B),
             LeftToRightMark + DegreeMinuteText(orb.degree, orb.minute) + LeftToRightMark);
}
