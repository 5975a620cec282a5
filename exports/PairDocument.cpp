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

#include "PainterDocumentCanvas.h"
#include "PdfDocumentCanvas.h"

#include <QSaveFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A left-to-right mark on each side of a number keeps it, its sign and its
// marks left to right inside a right-to-left line.
const QChar LeftToRightMark(0x200E);

QString WithMarks(const QString& text)
{
    return LeftToRightMark + text + LeftToRightMark;
}

constexpr qreal TitlePoints = 18;
constexpr qreal HeadingPoints = 12.5;
constexpr qreal TextPoints = 12;
constexpr qreal SummaryPoints = 10.5;
constexpr qreal TablePoints = 9.5;
constexpr qreal AspectLinePoints = 9.5;
constexpr qreal FootPoints = 8.5;
// The aspect under a heading is quieter than the text: dark grey.
const QColor AspectLineColour(0x55, 0x55, 0x55);
const QColor RuleColour(0x99, 0x99, 0x99);
constexpr qreal RuleWidth = 0.5;
constexpr qreal CellPadding = 3;
constexpr qreal MarginMillimetres = 15;

TextStyle Style(qreal points, bool bold = false, TextAlignment alignment = TextAlignment::Start,
                TextFace face = TextFace::Interface, const QColor& colour = Qt::black)
{
    TextStyle style;
    style.points = points;
    style.bold = bold;
    style.alignment = alignment;
    style.face = face;
    style.colour = colour;
    return style;
}

// The pages of a document as they fill: what goes on each page is placed
// from the top down and kept until the number of pages is known, then every
// page is drawn with its foot (its number of all the pages, and the date).
class PageFlow {
public:
    PageFlow(DocumentCanvas& canvas)
        : m_canvas(canvas)
        , m_width(canvas.PageSize().width())
    {
        m_footHeight = canvas.Lay(QStringLiteral("صفحة ١"), Style(FootPoints), 0)->Size().height() + 6;
        m_height = canvas.PageSize().height() - m_footHeight;
        m_pages.emplace_back();
    }

    DocumentCanvas& Canvas() { return m_canvas; }
    qreal Width() const { return m_width; }
    qreal Top() const { return m_top; }
    // What is left of the page below what is placed.
    qreal Room() const { return m_height - m_top; }

    void Break()
    {
        m_pages.emplace_back();
        m_top = 0;
    }
    // From a new page unless this one is still empty.
    void BreakUnlessEmpty()
    {
        if (m_top > 0)
            Break();
    }
    // Starts a new page when `height` does not fit below what is placed.
    void KeepTogether(qreal height)
    {
        if (height > Room() && m_top > 0)
            Break();
    }
    // Down past something drawn at the top of what is left.
    void Advance(qreal height) { m_top += height; }
    // Blank space, none at the head of a page.
    void Space(qreal height)
    {
        if (m_top > 0)
            m_top = std::min(m_top + height, m_height);
    }

    std::shared_ptr<LaidOutText> Lay(const QString& text, const TextStyle& style, qreal width)
    {
        return m_canvas.Lay(text, style, width);
    }
    // A laid out text at `x`, on a new page when it does not fit.
    void Place(const std::shared_ptr<LaidOutText>& text, qreal x = 0)
    {
        const qreal height = text->Size().height();
        KeepTogether(height);
        Draw(text, QPointF(x, m_top));
        m_top += height;
    }
    // A paragraph as wide as the page.
    void Paragraph(const QString& text, const TextStyle& style) { Place(Lay(text, style, m_width)); }

    // A paragraph as wide as the page, in parts that each fit on a page: a
    // text of a catalogue of the reader's own may be longer than a page.
    std::vector<std::shared_ptr<LaidOutText>> LayInPages(const QString& text, const TextStyle& style)
    {
        std::shared_ptr<LaidOutText> laid = Lay(text, style, m_width);
        const qsizetype middle = text.lastIndexOf(u' ', text.size() / 2);
        if (laid->Size().height() <= m_height || middle <= 0)
            return { laid };
        std::vector<std::shared_ptr<LaidOutText>> parts = LayInPages(text.left(middle), style);
        for (std::shared_ptr<LaidOutText>& part : LayInPages(text.mid(middle + 1), style))
            parts.push_back(std::move(part));
        return parts;
    }

    // Drawn at the given place of the page being filled; it takes no room.
    void Draw(const std::shared_ptr<LaidOutText>& text, const QPointF& at)
    {
        m_pages.back().push_back([this, text, at] { m_canvas.Draw(*text, at); });
    }
    void Rule(const QLineF& line)
    {
        m_pages.back().push_back([this, line] { m_canvas.Rule(line, RuleColour, RuleWidth); });
    }
    // Something drawn on a surface, `height` points tall, at the top of what is left.
    void Surface(qreal height, const QPointF& origin, qreal scale, std::function<void(WheelSurface&)> draw)
    {
        const QPointF at(origin.x(), m_top + origin.y());
        m_pages.back().push_back(
            [this, at, scale, draw = std::move(draw)] { m_canvas.DrawSurface(at, scale, WheelPalette::Paper, draw); });
        m_top += height;
    }

    void Paint(const QDate& printed)
    {
        const int pages = int(m_pages.size());
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                m_canvas.NewPage();
            for (const std::function<void()>& draw : m_pages[page])
                draw();
            // The page's number on the right, where a right-to-left reader looks first; the date on the left.
            const TextStyle foot = Style(FootPoints, false, TextAlignment::Start, TextFace::Interface, AspectLineColour);
            const auto number = m_canvas.Lay(QStringLiteral("صفحة %1 من %2").arg(page + 1).arg(pages), foot, 0);
            m_canvas.Draw(*number, QPointF(m_width - number->Size().width(),
                                           m_height + m_footHeight - number->Size().height()));
            const auto date = m_canvas.Lay(WithMarks(printed.toString(u"yyyy/M/d")), foot, 0);
            m_canvas.Draw(*date, QPointF(0, m_height + m_footHeight - date->Size().height()));
        }
    }

private:
    DocumentCanvas& m_canvas;
    qreal m_width;
    qreal m_height = 0;
    qreal m_footHeight = 0;
    qreal m_top = 0;
    std::vector<std::vector<std::function<void()>>> m_pages;
};

void WriteHead(PageFlow& flow, const PairSummary& summary)
{
    flow.Paragraph(summary.title, Style(TitlePoints, true, TextAlignment::Centre));
    flow.Space(14);
    // PersonA's column on the right, read first; PersonB's on its left.
    const qreal gap = 12;
    const qreal column = (flow.Width() - gap) / 2;
    qreal tallest = 0;
    std::array<std::vector<std::shared_ptr<LaidOutText>>, 2> lines;
    for (int person = 0; person < 2; ++person) {
        qreal height = 0;
        bool first = true;
        for (const QString& line : summary.persons[person]) {
            lines[person].push_back(flow.Lay(line, Style(SummaryPoints, first), column));
            height += lines[person].back()->Size().height() + 2;
            first = false;
        }
        tallest = std::max(tallest, height);
    }
    for (int person = 0; person < 2; ++person) {
        qreal top = flow.Top();
        for (const auto& line : lines[person]) {
            flow.Draw(line, QPointF(person == 0 ? column + gap : 0, top));
            top += line->Size().height() + 2;
        }
    }
    flow.Advance(tallest);
}

// A picture of surface pixels `box` drawn as large as fits in the rest of the
// page, centred across it.
void PlacePicture(PageFlow& flow, const QRectF& box, std::function<void(WheelSurface&)> draw)
{
    const qreal scale = std::min(flow.Width() / box.width(), flow.Room() / box.height());
    const qreal width = box.width() * scale;
    flow.Surface(box.height() * scale,
                 QPointF((flow.Width() - width) / 2 - box.left() * scale, -box.top() * scale), scale, std::move(draw));
}

// The width the forecast's timeline is drawn at on a page, in surface
// pixels, scaled to the page: narrower than the picture files, so that its
// words stay readable on paper.
constexpr double PageTimelineWidth = 960.0;

// The forecast's page: its title, the period and the zone, how to read the
// timeline, and the timeline drawn as vectors, as wide as the page, or smaller
// where its rows would not fit below the heading.
void WriteForecast(PageFlow& flow, const Forecast& forecast)
{
    flow.BreakUnlessEmpty();
    flow.Paragraph(QStringLiteral("توقعات العلاقة"), Style(TitlePoints, true, TextAlignment::Centre));
    flow.Paragraph(QStringLiteral("من %1 إلى %2، والأوقات بتوقيت %3")
                       .arg(WithMarks(ForecastFirstDay(forecast).toString(u"yyyy/MM/dd")),
                            WithMarks(ForecastLastDay(forecast).toString(u"yyyy/MM/dd")), forecast.zoneName),
                   Style(SummaryPoints, false, TextAlignment::Centre));
    flow.Space(4);
    flow.Paragraph(QStringLiteral("كل سطر كوكب عابر ونقطة من نقاط العلاقة؛ الشريط مدة الاتصال في فلك %1°، "
                                  "والعلامة عليه لحظة تمامه. الذهبي اقتران، والأخضر تسديس أو تثليث، "
                                  "والأحمر تربيع أو مقابلة، والزمن يجري من اليمين إلى اليسار.")
                       .arg(forecast.settings.orb),
                   Style(AspectLinePoints));
    flow.Space(10);
    const double timelineHeight = TimelineHeight(int(TimelineRows(forecast.windows).size()));
    const qreal scale = std::min(flow.Width() / PageTimelineWidth, flow.Room() / timelineHeight);
    flow.Surface(timelineHeight * scale, QPointF(flow.Width() - PageTimelineWidth * scale, 0), scale,
                 [&forecast](WheelSurface& surface) {
                     DrawTimeline(forecast.windows, forecast.period, forecast.today, PageTimelineWidth, surface,
                                  forecast.zone);
                 });
}

// The texts every report is built from, read once: the document finds each
// aspect's text in the report through them, to name the aspect under its heading.
const TextCatalogue& ShippedCatalogue()
{
    static const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    return catalogue;
}

// The sections of a report or a reading, each heading kept with what follows
// it; the paragraphs in the book face.
void WriteReport(PageFlow& flow, const QList<ReportSection>& sections)
{
    bool first = true;
    for (const ReportSection& section : sections) {
        if (!first)
            flow.Space(14);
        first = false;
        const auto heading = flow.LayInPages(section.heading, Style(HeadingPoints, true));
        std::shared_ptr<LaidOutText> aspect;
        if (!section.aspectLine.isEmpty())
            aspect = flow.Lay(section.aspectLine,
                              Style(AspectLinePoints, false, TextAlignment::Start, TextFace::Interface,
                                    AspectLineColour),
                              flow.Width());
        std::vector<std::shared_ptr<LaidOutText>> body;
        for (const QString& line : section.body)
            for (std::shared_ptr<LaidOutText>& part :
                 flow.LayInPages(line, Style(TextPoints, false, TextAlignment::Justified, TextFace::Book)))
                body.push_back(std::move(part));
        const qreal below = 4;
        flow.KeepTogether(heading.back()->Size().height() + (aspect ? aspect->Size().height() + 1 : 0) + below
                          + (body.empty() ? 0 : body.front()->Size().height()));
        for (const auto& part : heading)
            flow.Place(part);
        if (aspect) {
            flow.Space(1);
            flow.Place(aspect);
        }
        flow.Space(below);
        for (const auto& paragraph : body) {
            flow.Place(paragraph);
            flow.Space(3);
        }
    }
}

QList<ReportSection> ReadingOf(const RelationshipChart& chart)
{
    QList<ReportSection> reading;
    for (const ReadingSection& part : RelationshipReadingSections(chart, ShippedCatalogue())) {
        ReportSection written;
        written.heading = part.heading;
        written.body = { part.text };
        reading.append(written);
    }
    return reading;
}

// Tables, each under its title, ruled, its first column on the right and its
// header row in bold, repeated at the head of each page it goes on to.
void WriteTables(PageFlow& flow, const QList<TextTable>& tables)
{
    bool first = true;
    for (const TextTable& table : tables) {
        if (!first)
            flow.Space(14);
        first = false;
        const int columns = int(table.headers.size());
        if (columns == 0)
            continue;
        const auto cellText = [](const QString& cell) {
            // Degrees and minutes stay left to right inside the right-to-left cell.
            return cell.contains(u'°') ? WithMarks(cell) : cell;
        };
        // Each cell laid out once on one line; each column as wide as its widest
        // cell, all narrowed alike to the page when they do not fit.
        std::vector<std::vector<std::shared_ptr<LaidOutText>>> natural;
        std::vector<qreal> widths(size_t(columns), 0);
        for (int row = 0; row <= table.rows.size(); ++row) {
            const QStringList& cells = row == 0 ? table.headers : table.rows[row - 1];
            std::vector<std::shared_ptr<LaidOutText>>& laid = natural.emplace_back();
            for (int column = 0; column < columns; ++column) {
                laid.push_back(flow.Lay(column < cells.size() ? cellText(cells[column]) : QString(),
                                        Style(TablePoints, row == 0), 0));
                widths[size_t(column)]
                    = std::max(widths[size_t(column)], laid.back()->Size().width() + 2 * CellPadding + 1);
            }
        }
        qreal total = 0;
        for (const qreal width : widths)
            total += width;
        if (total > flow.Width()) {
            for (qreal& width : widths)
                width *= flow.Width() / total;
            total = flow.Width();
        }
        const qreal right = flow.Width();
        struct Row {
            // Each cell's text and how far into its cell it stands from the left.
            std::vector<std::pair<std::shared_ptr<LaidOutText>, qreal>> cells;
            qreal height = 0;
        };
        // A row's cells at the right of their columns; a cell wider than its
        // column laid out again, broken into lines as wide as the column.
        const auto layRow = [&](int row) {
            const QStringList& cells = row == 0 ? table.headers : table.rows[row - 1];
            Row laid;
            for (int column = 0; column < columns; ++column) {
                const qreal inner = widths[size_t(column)] - 2 * CellPadding;
                std::shared_ptr<LaidOutText> text = natural[size_t(row)][size_t(column)];
                qreal offset = inner - text->Size().width();
                if (offset < 0) {
                    text = flow.Lay(column < cells.size() ? cellText(cells[column]) : QString(),
                                    Style(TablePoints, row == 0), inner);
                    offset = 0;
                }
                laid.height = std::max(laid.height, text->Size().height());
                laid.cells.emplace_back(std::move(text), offset);
            }
            laid.height += 2 * CellPadding;
            return laid;
        };
        const auto placeRow = [&](const Row& row) {
            const qreal top = flow.Top();
            const qreal bottom = top + row.height;
            qreal x = right;
            flow.Rule(QLineF(right - total, top, right, top));
            flow.Rule(QLineF(right - total, bottom, right, bottom));
            flow.Rule(QLineF(x, top, x, bottom));
            for (int column = 0; column < columns; ++column) {
                x -= widths[size_t(column)];
                const auto& [text, offset] = row.cells[size_t(column)];
                flow.Draw(text, QPointF(x + CellPadding + offset, top + CellPadding));
                flow.Rule(QLineF(x, top, x, bottom));
            }
            flow.Advance(row.height);
        };

        const auto title = flow.Lay(table.title, Style(HeadingPoints, true), flow.Width());
        std::shared_ptr<LaidOutText> note;
        if (!table.note.isEmpty())
            note = flow.Lay(QString(table.note).replace(u'\t', QStringLiteral(" : ")), Style(SummaryPoints),
                            flow.Width());
        const Row header = layRow(0);
        const Row firstRow = table.rows.isEmpty() ? header : layRow(1);
        flow.KeepTogether(title->Size().height() + (note ? note->Size().height() : 0) + 4 + header.height
                          + firstRow.height);
        flow.Place(title);
        if (note)
            flow.Place(note);
        flow.Space(4);
        placeRow(header);
        for (int row = 0; row < table.rows.size(); ++row) {
            const Row laid = row == 0 ? firstRow : layRow(row + 1);
            if (laid.height > flow.Room()) {
                flow.Break();
                placeRow(header);
            }
            placeRow(laid);
        }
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
            QStringLiteral("التوقيت المستعمل") + separator + OffsetText(used.OffsetSeconds())
                + (used.summerTime != 0 ? QStringLiteral(" (صيفي)") : QString()),
        };
    }
    return summary;
}

namespace {

// The whole document on `canvas`: the first page with the summary and the
// wheel, the pair's tables, the report, each relationship chart, the forecast.
void WriteDocument(DocumentCanvas& canvas, const WorkingPair& pair, const PairCharts& charts, const QDate& printed,
                   const Forecast* forecast)
{
    PageFlow flow(canvas);
    WriteHead(flow, SummaryOfPair(pair, charts));
    // The wheel with its legend fills what is left of the first page.
    flow.Space(10);
    const WheelCharts wheel = PairWheel(charts);
    PlacePicture(flow, WheelPictureBox(), [wheel](WheelSurface& surface) { DrawWheelPicture(wheel, surface); });

    // The tables an astrologer reads the wheel by follow it; the report after them.
    flow.Break();
    WriteTables(flow, PairTextTables(PairTablesOf(charts)));
    flow.Break();
    WriteReport(flow, ReportSections(charts, ShippedCatalogue()));

    // Each relationship chart from a page of its own: its name and what it is
    // above its wheel, then its tables and its reading.
    for (const ChartKind kind : { ChartKind::Composite, ChartKind::Davison }) {
        std::optional<RelationshipChart> found = RelationshipChartOf(charts, kind, charts.relationship, charts.cityTable);
        if (!found)
            continue;
        // Kept by the drawing of its wheel, which runs when the pages are painted.
        const auto chart = std::make_shared<const RelationshipChart>(std::move(*found));
        flow.Break();
        WriteTables(flow, { RelationshipAboutTable(*chart) });
        flow.Space(10);
        PlacePicture(flow, WheelPictureBox(), [chart, &charts](WheelSurface& surface) {
            DrawWheelPicture(ChartWheel(chart->chart, chart->aspects, charts.settings, charts.orientation), surface);
        });
        flow.Break();
        WriteTables(flow, RelationshipTextTables(*chart).mid(1));
        flow.Break();
        WriteReport(flow, ReadingOf(*chart));
    }

    if (forecast)
        WriteForecast(flow, *forecast);
    flow.Paint(printed);
}

// Without a forecast of the reader's, the twelve months from the day of printing.
template <typename Write>
void WithForecast(const PairCharts& charts, const QDate& printed, const Forecast* forecast, Write write)
{
    std::optional<Forecast> yearAhead;
    if (!forecast) {
        yearAhead = YearAheadForecast(charts, printed);
        forecast = yearAhead ? &*yearAhead : nullptr;
    }
    write(forecast);
}

} // namespace

bool PaintPairDocument(QPagedPaintDevice& device, const WorkingPair& pair, const PairCharts& charts,
                       const QDate& printed, const Forecast* forecast)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    {
        PainterDocumentCanvas canvas(device, painter);
        WithForecast(charts, printed, forecast,
                     [&](const Forecast* given) { WriteDocument(canvas, pair, charts, printed, given); });
    }
    return painter.end();
}

bool WritePairPdf(const QString& path, const WorkingPair& pair, const PairCharts& charts, QString* error,
                  const std::optional<QPageLayout>& layout, const QDate& printed, const Forecast* forecast)
{
    QSaveFile file(path);
    if (!OpenOutput(file, error))
        return false;
    const QPageLayout pageLayout = layout.value_or(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
                    QPageLayout::Millimeter));
    bool written = false;
    {
        PdfDocumentCanvas canvas(file, pageLayout.fullRectPoints().size(), pageLayout.paintRectPoints(),
                                 SummaryOfPair(pair, charts).title);
        WithForecast(charts, printed, forecast,
                     [&](const Forecast* given) { WriteDocument(canvas, pair, charts, printed, given); });
        written = canvas.Finish();
    }
    if (!written || file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("تعذر رسم وثيقة PDF (%1).").arg(file.errorString());
        return false;
    }
    return CommitOutput(file, error);
}
