#include "PairDocument.h"

#include "OutputFiles.h"

#include "ReportText.h"
#include "ForecastExport.h"

#include "common/BirthText.h"
#include "calendar/BirthDate.h"
#include "charts/ChartTables.h"
#include "common/PlaceText.h"
#include "common/SymbolGlyphs.h"
#include "core/WorkingPair.h"
#include "entry/BirthOffset.h"
#include "entry/PairCalculation.h"
#include "synastry/RelationshipChart.h"
#include "synastry/RelationshipReading.h"
#include "synastry/TextCatalogue.h"
#include "wheel/WheelDrawing.h"
#include "wheel/PainterWheelSurface.h"
#include "wheel/TransitTimeline.h"
#include "wheel/WheelPicture.h"

#include <QAbstractTextDocumentLayout>
#include <QSaveFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The text layout of documents ignores the left-to-right embedding (U+202A ..
// U+202C) that the windows' labels honour; a left-to-right mark on each side
// of a number keeps it, its sign and its marks left to right all the same.
const QChar LeftToRightMark(0x200E);

QString WithMarks(QString text)
{
    text.replace(QChar(0x202A), LeftToRightMark);
    text.replace(QChar(0x202C), LeftToRightMark);
    return text;
}

constexpr qreal TitlePoints = 18;
constexpr qreal HeadingPoints = 12.5;
constexpr qreal TextPoints = 11;
constexpr qreal AspectLinePoints = 9.5;
// The aspect under a heading is quieter than the text: dark grey.
const QColor AspectLineColour(0x55, 0x55, 0x55);
constexpr int PdfResolution = 300;
constexpr qreal MarginMillimetres = 15;

QTextBlockFormat RightToLeftBlock(Qt::Alignment alignment = Qt::AlignRight)
{
    QTextBlockFormat format;
    format.setLayoutDirection(Qt::RightToLeft);
    format.setAlignment(alignment | Qt::AlignAbsolute);
    return format;
}

QTextCharFormat TextFormat(qreal points, bool bold)
{
    QTextCharFormat format;
    format.setFont(ArabicFont(points, bold));
    format.setForeground(Qt::black);
    return format;
}

// A document laid out for `device`, `width` device pixels wide.
void Prepare(QTextDocument& document, QPaintDevice& device, qreal width)
{
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(ArabicFont(TextPoints));
    QTextOption option = document.defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    document.setDefaultTextOption(option);
    document.setDocumentMargin(0);
    document.setTextWidth(width);
}

void WriteHead(QTextDocument& document, const PairSummary& summary)
{
    QTextCursor cursor(&document);
    cursor.setBlockFormat(RightToLeftBlock(Qt::AlignHCenter));
    cursor.insertText(summary.title, TextFormat(TitlePoints, true));

    QTextTableFormat tableFormat;
    tableFormat.setBorder(0);
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tableFormat.setTopMargin(18);
    tableFormat.setCellPadding(4);
    tableFormat.setLayoutDirection(Qt::RightToLeft);
    QTextTable* table = cursor.insertTable(1, 2, tableFormat);
    // The document's tables are laid out left to right whatever their
    // direction: PersonA's column is the second, on the right, read first.
    for (int person = 0; person < 2; ++person) {
        QTextCursor cell = table->cellAt(0, 1 - person).firstCursorPosition();
        bool first = true;
        for (const QString& line : summary.persons[person]) {
            if (!first)
                cell.insertBlock();
            cell.setBlockFormat(RightToLeftBlock());
            cell.insertText(line, TextFormat(TextPoints, first));
            first = false;
        }
    }
}

// The width the forecast's timeline is drawn at on a page, in surface
// pixels, scaled to the page: narrower than the picture files, so that its
// words stay readable on paper.
constexpr double PageTimelineWidth = 960.0;

// The heading of the forecast's page: its title, the period and the zone,
// and how to read the timeline.
void WriteForecastHead(QTextDocument& document, const Forecast& forecast)
{
    QTextCursor cursor(&document);
    cursor.setBlockFormat(RightToLeftBlock(Qt::AlignHCenter));
    cursor.insertText(QStringLiteral("توقعات العلاقة"), TextFormat(TitlePoints, true));
    cursor.insertBlock();
    cursor.setBlockFormat(RightToLeftBlock(Qt::AlignHCenter));
    cursor.insertText(QStringLiteral("من %1 إلى %2، والأوقات بتوقيت %3")
                          .arg(WithMarks(ForecastFirstDay(forecast).toString(u"yyyy/MM/dd")),
                               WithMarks(ForecastLastDay(forecast).toString(u"yyyy/MM/dd")), forecast.zoneName),
                      TextFormat(TextPoints, false));
    cursor.insertBlock();
    cursor.setBlockFormat(RightToLeftBlock());
    cursor.insertText(QStringLiteral("كل سطر كوكب عابر ونقطة من نقاط العلاقة؛ الشريط مدة الاتصال في فلك %1°، "
                                     "والعلامة عليه لحظة تمامه. الذهبي اقتران، والأخضر تسديس أو تثليث، "
                                     "والأحمر تربيع أو مقابلة، والزمن يجري من اليمين إلى اليسار.")
                          .arg(forecast.settings.orb),
                      TextFormat(AspectLinePoints, false));
}

// The texts every report is built from, read once: the document finds each
// aspect's text in the report through them, to name the aspect under its heading.
const TextCatalogue& ShippedCatalogue()
{
    static const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    return catalogue;
}

// The sections of a report, or of a reading after what `document` holds,
// from a page of their own when `newPage`.
void WriteReport(QTextDocument& document, const QList<ReportSection>& sections, bool newPage = false)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    bool first = true;
    for (const ReportSection& section : sections) {
        if (!first || !document.isEmpty())
            cursor.insertBlock();
        QTextBlockFormat heading = RightToLeftBlock();
        heading.setTopMargin(first ? 0 : 14);
        if (first && newPage)
            heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        heading.setBottomMargin(section.aspectLine.isEmpty() ? 4 : 1);
        cursor.setBlockFormat(heading);
        cursor.insertText(section.heading, TextFormat(HeadingPoints, true));
        if (!section.aspectLine.isEmpty()) {
            cursor.insertBlock();
            QTextBlockFormat aspect = RightToLeftBlock();
            aspect.setBottomMargin(4);
            cursor.setBlockFormat(aspect);
            QTextCharFormat quiet = TextFormat(AspectLinePoints, false);
            quiet.setForeground(AspectLineColour);
            cursor.insertText(section.aspectLine, quiet);
        }
        for (const QString& line : section.body) {
            cursor.insertBlock();
            cursor.setBlockFormat(RightToLeftBlock());
            cursor.insertText(line, TextFormat(TextPoints, false));
        }
        first = false;
    }
}

// Tables, each under its title, ruled, its headers in bold; the first from a
// page of its own when `newPage`.
void WriteTables(QTextDocument& document, const QList<TextTable>& tables, bool newPage = true)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    bool first = true;
    for (const TextTable& table : tables) {
        if (!document.isEmpty())
            cursor.insertBlock();
        QTextBlockFormat title = RightToLeftBlock();
        title.setTopMargin(first ? 0 : 14);
        title.setBottomMargin(4);
        if (first && newPage)
            title.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(title);
        cursor.insertText(table.title, TextFormat(HeadingPoints, true));
        if (!table.note.isEmpty()) {
            cursor.insertBlock();
            cursor.setBlockFormat(RightToLeftBlock());
            cursor.insertText(QString(table.note).replace(u'\t', QStringLiteral(" : ")), TextFormat(TextPoints, false));
        }
        QTextTableFormat format;
        format.setBorder(0.5);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(Qt::gray);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setTopMargin(4);
        format.setLayoutDirection(Qt::RightToLeft);
        format.setHeaderRowCount(1);
        // At the right margin, as the text above it.
        format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        const int columns = int(table.headers.size());
        QTextTable* grid = cursor.insertTable(int(table.rows.size()) + 1, columns, format);
        for (int row = 0; row <= table.rows.size(); ++row) {
            const QStringList& cells = row == 0 ? table.headers : table.rows[row - 1];
            for (int column = 0; column < cells.size(); ++column) {
                // The document lays its tables out left to right whatever their
                // direction: the first column goes last, on the right, read first.
                QTextCursor cell = grid->cellAt(row, columns - 1 - column).firstCursorPosition();
                cell.setBlockFormat(RightToLeftBlock());
                // Degrees and minutes stay left to right inside the right-to-left cell.
                const QString text = cells[column].contains(u'°') ? LeftToRightMark + cells[column] + LeftToRightMark
                                                                   : cells[column];
                cell.insertText(text, TextFormat(TextPoints, row == 0));
            }
        }
        cursor.movePosition(QTextCursor::End);
        first = false;
    }
}

} // namespace

PairSummary SummaryOfPair(const WorkingPair& pair, const PairCharts& charts)
{
    const QString north = QStringLiteral("شمال"), south = QStringLiteral("جنوب");
    const QString east = QStringLiteral("شرق"), west = QStringLiteral("غرب");
    PairSummary summary;
    summary.title = SummaryTexts(pair, charts)[0];
    for (int person = 0; person < 2; ++person) {
        const PersonEntry& entry = pair.persons[person];
        const bool a = person == 0;
        const BirthPlace& place = PlaceOf(pair, person);
        const ChartPlace& used = charts.ChartOf(a ? Person::A : Person::B).place;
        const QString separator = QStringLiteral(" : ");
        summary.persons[person] = {
            (a ? QStringLiteral("الطالب") : QStringLiteral("المطلوب")) + separator + entry.name,
            QStringLiteral("تاريخ الميلاد") + separator + BirthLineOf(entry),
            QStringLiteral("مكان الميلاد") + separator + used.label,
            QStringLiteral("الإحداثيات") + separator + CoordinateText(place.latitude, north, south) + QStringLiteral("، ")
                + CoordinateText(place.longitude, east, west),
            QStringLiteral("التوقيت المستعمل") + separator + WithMarks(OffsetText(used.OffsetSeconds()))
                + (used.summerTime != 0 ? QStringLiteral(" (صيفي)") : QString()),
        };
    }
    return summary;
}

bool PaintPairDocument(QPagedPaintDevice& device, const WorkingPair& pair, const PairCharts& charts,
                       const QDate& printed, const Forecast* forecast)
{
    // Without a forecast of the reader's, the twelve months from the day of printing.
    std::optional<Forecast> yearAhead;
    if (!forecast) {
        yearAhead = YearAheadForecast(charts, printed);
        forecast = yearAhead ? &*yearAhead : nullptr;
    }
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal width = device.width();
    // The foot of every page holds its number and the date.
    const qreal footHeight = device.height() / 32;
    const qreal height = device.height() - footHeight;
    QFont footFont = ArabicFont(AspectLinePoints);
    const auto paintFoot = [&](int page, int pages) {
        painter.save();
        painter.setFont(QFont(footFont, &device));
        painter.setPen(AspectLineColour);
        // The page's number on the right, where a right-to-left reader looks first; the date on the left.
        const QRectF foot(0, height, width, footHeight);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignBottom,
                         QStringLiteral("صفحة %1 من %2").arg(page).arg(pages));
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignBottom, printed.toString(u"yyyy/M/d"));
        painter.restore();
    };

    QTextDocument head;
    Prepare(head, device, width);
    WriteHead(head, SummaryOfPair(pair, charts));
    head.drawContents(&painter);

    // The wheel fills what is left of the first page, below the summary.
    const qreal gap = height / 40;
    const qreal top = head.size().height() + gap;
    PaintWheel(PairWheel(charts), painter, QRectF(0, top, width, height - top), WheelPalette::Paper);

    QTextDocument report;
    Prepare(report, device, width);
    WriteReport(report, ReportSections(charts, ShippedCatalogue()));
    WriteTables(report, PairTextTables(PairTablesOf(charts)));
    report.setPageSize(QSizeF(width, height));

    // Each relationship chart from a page of its own: its name and what it is
    // above its wheel, then its tables and its reading.
    struct RelationshipSection {
        RelationshipChart chart;
        std::unique_ptr<QTextDocument> head = std::make_unique<QTextDocument>();
        std::unique_ptr<QTextDocument> body = std::make_unique<QTextDocument>();
    };
    std::vector<RelationshipSection> sections;
    for (const ChartKind kind : { ChartKind::Composite, ChartKind::Davison }) {
        std::optional<RelationshipChart> chart = RelationshipChartOf(charts, kind, charts.relationship, charts.cityTable);
        if (!chart)
            continue;
        RelationshipSection& section = sections.emplace_back(RelationshipSection { std::move(*chart) });
        Prepare(*section.head, device, width);
        WriteTables(*section.head, { RelationshipAboutTable(section.chart) }, false);
        Prepare(*section.body, device, width);
        const QList<TextTable> tables = RelationshipTextTables(section.chart);
        WriteTables(*section.body, tables.mid(1), false);
        // Its reading after its tables, from a page of its own.
        QList<ReportSection> reading;
        for (const ReadingSection& part : RelationshipReadingSections(section.chart, ShippedCatalogue())) {
            ReportSection written;
            written.heading = part.heading;
            written.body = { part.text };
            reading.append(written);
        }
        WriteReport(*section.body, reading, true);
        section.body->setPageSize(QSizeF(width, height));
    }

    // The forecast's page last of all.
    int pages = 1 + report.pageCount() + (forecast ? 1 : 0);
    for (const RelationshipSection& section : sections)
        pages += 1 + section.body->pageCount();
    int page = 1;
    paintFoot(page, pages);
    const auto paintPages = [&](QTextDocument& document) {
        for (int at = 0; at < document.pageCount(); ++at) {
            device.newPage();
            painter.save();
            painter.translate(0, -at * height);
            document.drawContents(&painter, QRectF(0, at * height, width, height));
            painter.restore();
            paintFoot(++page, pages);
        }
    };
    paintPages(report);
    for (RelationshipSection& section : sections) {
        device.newPage();
        section.head->drawContents(&painter);
        const qreal wheelTop = section.head->size().height() + gap;
        PaintWheel(ChartWheel(section.chart.chart, section.chart.aspects, charts.settings, charts.orientation), painter,
                   QRectF(0, wheelTop, width, height - wheelTop), WheelPalette::Paper);
        paintFoot(++page, pages);
        paintPages(*section.body);
    }

    // The last page: the forecast's timeline drawn as vectors, as wide as the
    // page, or smaller where its rows would not fit below the heading.
    if (forecast) {
        device.newPage();
        QTextDocument forecastHead;
        Prepare(forecastHead, device, width);
        WriteForecastHead(forecastHead, *forecast);
        forecastHead.drawContents(&painter);
        const qreal timelineTop = forecastHead.size().height() + gap;
        const double timelineHeight = TimelineHeight(int(TimelineRows(forecast->windows).size()));
        const qreal scale = std::min(width / PageTimelineWidth, (height - timelineTop) / timelineHeight);
        painter.save();
        painter.translate(width - PageTimelineWidth * scale, timelineTop);
        painter.scale(scale, scale);
        PainterWheelSurface surface(painter, WheelPalette::Paper);
        DrawTimeline(forecast->windows, forecast->period, forecast->today, PageTimelineWidth, surface,
                     forecast->zone);
        painter.restore();
        paintFoot(++page, pages);
    }
    return painter.end();
}

bool WritePairPdf(const QString& path, const WorkingPair& pair, const PairCharts& charts, QString* error,
                  const std::optional<QPageLayout>& layout, const QDate& printed, const Forecast* forecast)
{
    QSaveFile file(path);
    if (!OpenOutput(file, error))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(layout.value_or(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                         QMarginsF(MarginMillimetres, MarginMillimetres,
                                                                   MarginMillimetres, MarginMillimetres),
                                                         QPageLayout::Millimeter)));
        const QString title = SummaryOfPair(pair, charts).title;
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Corvane"));
        // The writer's last page reaches the file when its painter ends.
        if (!PaintPairDocument(writer, pair, charts, printed, forecast) || file.error() != QFileDevice::NoError) {
            if (error)
                *error = QStringLiteral("تعذر رسم وثيقة PDF (%1).").arg(file.errorString());
            return false;
        }
    }
    return CommitOutput(file, error);
}
