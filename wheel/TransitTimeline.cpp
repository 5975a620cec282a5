/*
 * Draws a timeline of transit windows with time running from right to left: TimelineX puts the
 * period's start at the plot's right edge, just before the column of row labels, and its end at
 * the left margin. TimelineRows makes one row per transiting body and point, and TimelineHeight
 * sizes the drawing from them. DrawTimeline draws the axis, then the row labels and rules, the
 * bars with their hits, and today's line over them. The layout it returns keeps each bar's box
 * with its window's index.
 */
#include "TransitTimeline.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The wheel's frame colour (&H00C0C000) for the axis and the row labels'
// words in the pale text colour the wheel writes its degrees in.
const QColor AxisColour(0x00, 0xC0, 0xC0);
const QColor WordsColour(0xE0, 0xE0, 0xE0);
const QColor RuleColour(0x50, 0x60, 0x70);
const QColor TodayColour(0xFF, 0x80, 0xFF);
const QColor HitColour(0xFF, 0xFF, 0xFF);

// Bars are drawn as lines this many pixels wide; a hit's mark reaches MarkHalfHeight above and
// below the row's middle.
constexpr double BarThickness = 10.0;
constexpr double MarkHalfHeight = 8.0;
constexpr double WordsPointSize = 9.0;
// Month names are written only where a month is at least this wide.
constexpr double ShortestNamedMonth = 34.0;
// A year name needs this many pixels; when years are narrower, only every n-th year is named.
constexpr double ShortestNamedYear = 40.0;
// A year is written just after (left of) the line where it begins.
constexpr double YearWordsOffset = 18.0;

int RowIndex(const QList<TimelineRow>& rows, const TransitWindow& window)
{
    // DrawTimeline passes rows built from the same windows, so each window's row is found.
    return int(rows.indexOf(TimelineRow { window.transiting, window.point }));
}

int PointOrder(const TransitPoint& point)
{
    // Composite first, then PersonA's, then PersonB's; within each the body order, angles last.
    const int which = point.which >= 0 && point.which < PlanetCount ? point.which : 10 + point.which % 100;
    // A body keeps its own index, any other point takes 10 plus its value modulo 100, and each
    // step of owner adds 100.
    return int(point.owner) * 100 + which;
}

double PlotRight(double width)
{
    return width - TimelineLabelWidth;
}

void DrawAxis(const TransitPeriod& period, double width, double height, const QTimeZone& zone, WheelSurface& surface)
{
    // Months and years begin at midnight in the zone the dates are read in.
    const auto DateOf = [&zone](double julianDayUt) { return MomentOf(julianDayUt).toTimeZone(zone).date(); };
    const auto JulianDayOfDate = [&zone](const QDate& date) { return JulianDayOf(QDateTime(date, QTime(0, 0), zone)); };
    const double left = TimelineMargin;
    const double right = PlotRight(width);
    const double axisY = TimelineHeaderHeight - 6;
    // A plot with no width (a window not laid out yet) or a period of no
    // length has no axis to mark.
    if (!(right > left) || !(period.to > period.from))
        return;
    surface.SetDashStyle(DashStyle::Solid);
    surface.SetLineWidth(1);
    surface.SetColor(AxisColour);
    surface.Line(float(left), float(axisY), float(right), float(axisY));

    const double days = period.to - period.from;
    const double pixelsPerDay = (right - left) / days;
    // Months are marked when 30 days span at least half of ShortestNamedMonth: 600 pixels over 365
    // days give about 49 pixels a month, so months; 600 over ten years give about 5, so years.
    const bool byMonth = pixelsPerDay * 30 >= ShortestNamedMonth / 2;
    surface.SetFont(false, WordsPointSize);

    // The first boundary at or after the start.
    QDate boundary = DateOf(period.from);
    // The loop starts at the first of the month or year that holds the start, which may lie before
    // it: such a boundary draws no line or tick, but the part of its stretch inside the period can
    // still be named.
    boundary = byMonth ? QDate(boundary.year(), boundary.month(), 1) : QDate(boundary.year(), 1, 1);
    // Every year named, or every second, fifth…: as many as leave each name its room.
    const int yearStep = byMonth ? 1 : int(std::clamp(std::ceil(ShortestNamedYear / (pixelsPerDay * 365.25)), 1.0, 1000.0));
    for (; JulianDayOfDate(boundary) < period.to; boundary = byMonth ? boundary.addMonths(1) : boundary.addYears(1)) {
        const double start = JulianDayOfDate(boundary);
        const QDate nextDate = byMonth ? boundary.addMonths(1) : boundary.addYears(1);
        const double next = std::min(JulianDayOfDate(nextDate), period.to);
        if (start >= period.from) {
            const double x = TimelineX(start, period, width);
            // Long 8-pixel ticks mark each January in month mode, or each year divisible by
            // yearStep: 600 pixels over a century give about 6 pixels a year, so 40 / 6 rounds up
            // to a step of 7.
            const bool major = byMonth ? boundary.month() == 1 : boundary.year() % yearStep == 0;
            surface.SetColor(RuleColour);
            surface.SetDashStyle(DashStyle::Dot);
            surface.Line(float(x), float(axisY), float(x), float(height - TimelineMargin));
            surface.SetDashStyle(DashStyle::Solid);
            surface.SetColor(AxisColour);
            surface.Line(float(x), float(axisY - (major ? 8 : 4)), float(x), float(axisY));
            // In month mode the year goes higher, above the month names, at each January.
            if (byMonth && boundary.month() == 1) {
                surface.SetColor(WordsColour);
                surface.SetTextPosition(float(x - YearWordsOffset), float(axisY - 30));
                surface.DrawWords(QString::number(boundary.year()));
            }
        }
        // The name in the middle of the month's (or year's) stretch within the period.
        const double shownStart = std::max(start, period.from);
        const double middle = (shownStart + next) / 2;
        // The stretch in pixels decides whether a name fits, so a month cut by the period's start
        // to a few days goes unnamed.
        const double stretch = (next - shownStart) * pixelsPerDay;
        surface.SetColor(WordsColour);
        if (byMonth && stretch >= ShortestNamedMonth) {
            surface.SetTextPosition(float(TimelineX(middle, period, width)), float(axisY - 13));
            surface.DrawWords(GregorianMonthName(boundary.month()));
        } else if (!byMonth && boundary.year() % yearStep == 0 && start >= period.from) {
            surface.SetTextPosition(float(TimelineX(start, period, width) - YearWordsOffset), float(axisY - 13));
            surface.DrawWords(QString::number(boundary.year()));
        }
    }
    // The year the period starts in, above its start, unless a January begins
    // too near the start for both to be read.
    const QDate first = DateOf(period.from);
    const double nextJanuary = JulianDayOfDate(QDate(first.year() + 1, 1, 1));
    // A period starting on 1 January already got its year in the loop. Otherwise the year goes at
    // the plot's right edge, where the period starts, when no January falls inside the period or
    // the next one lies more than 36 pixels (twice YearWordsOffset) away.
    if (byMonth && !(first.month() == 1 && first.day() == 1)
        && (nextJanuary >= period.to || (nextJanuary - period.from) * pixelsPerDay > 2 * YearWordsOffset)) {
        surface.SetColor(WordsColour);
        surface.SetTextPosition(float(right - YearWordsOffset), float(axisY - 30));
        surface.DrawWords(QString::number(first.year()));
    }
}

} // namespace

QList<TimelineRow> TimelineRows(const QList<TransitWindow>& windows)
{
    // One row per distinct pair, in first-appearance order; the stable sort keeps that order among
    // pairs of equal rank.
    QList<TimelineRow> rows;
    for (const TransitWindow& window : windows) {
        const TimelineRow row { window.transiting, window.point };
        if (!rows.contains(row))
            rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TimelineRow& x, const TimelineRow& y) {
        if (x.transiting != y.transiting)
            return x.transiting < y.transiting;
        return PointOrder(x.point) < PointOrder(y.point);
    });
    return rows;
}

double TimelineHeight(int rows)
{
    // With no rows the drawing is still the header plus the bottom margin.
    return TimelineHeaderHeight + rows * TimelineRowHeight + TimelineMargin;
}

double TimelineX(double julianDayUt, const TransitPeriod& period, double width)
{
    // With a margin of 20 and a plot ending at 620, a 100-day period puts its start at 620, day 25
    // at 620 − 0.25 × 600 = 470 and its end at 20.
    const double share = (julianDayUt - period.from) / (period.to - period.from);
    return PlotRight(width) - share * (PlotRight(width) - TimelineMargin);
}

QColor TimelineBarColour(int angle)
{
    // Angle 0 is amber, 60 and 120 green, any other angle red.
    if (angle == 0)
        return QColor(0xE8, 0xC0, 0x40);
    if (angle == 60 || angle == 120)
        return QColor(0x40, 0xD0, 0x80);
    return QColor(0xF0, 0x50, 0x50);
}

TimelineLayout DrawTimeline(const QList<TransitWindow>& windows, const TransitPeriod& period, double today,
                            double width, WheelSurface& surface, const QTimeZone& zone)
{
    TimelineLayout layout;
    layout.width = width;
    layout.rows = TimelineRows(windows);
    layout.height = TimelineHeight(int(layout.rows.size()));
    // Solid fill makes each hit's circle a filled dot; the end restores transparent fill and
    // one-pixel lines, while colour, dash and font stay as last set.
    surface.SetFillStyle(FillStyle::Solid);
    DrawAxis(period, width, layout.height, zone, surface);

    // Row labels at the right, a faint rule under each row.
    const double labelCentre = width - TimelineLabelWidth / 2;
    // Words are centred on their position, so each label sits in the middle of the label column;
    // the rule under the row spans both plot and labels.
    for (int row = 0; row < layout.rows.size(); ++row) {
        const double middle = TimelineHeaderHeight + (row + 0.5) * TimelineRowHeight;
        surface.SetDashStyle(DashStyle::Solid);
        surface.SetLineWidth(1);
        surface.SetColor(RuleColour);
        const float under = float(TimelineHeaderHeight + (row + 1) * TimelineRowHeight);
        surface.Line(float(TimelineMargin), under, float(width - TimelineMargin), under);
        surface.SetColor(WordsColour);
        surface.SetFont(false, WordsPointSize);
        surface.SetTextPosition(float(labelCentre), float(middle));
        surface.DrawWords(TransitBodyName(layout.rows[row].transiting) + QStringLiteral(" ← ")
                          + TransitPointName(layout.rows[row].point));
    }

    for (int index = 0; index < windows.size(); ++index) {
        const TransitWindow& window = windows[index];
        const int row = RowIndex(layout.rows, window);
        const double middle = TimelineHeaderHeight + (row + 0.5) * TimelineRowHeight;
        const double start = TimelineX(window.begin, period, width);
        const double end = TimelineX(window.end, period, width);
        surface.SetColor(TimelineBarColour(window.angle));
        surface.SetDashStyle(DashStyle::Solid);
        surface.SetLineWidth(int(BarThickness));
        // At least two pixels long, so a short window still shows.
        const double shown = std::min(end, start - 2);
        // Time runs leftward, so a bar's end lies left of its start; shown is the end or two
        // pixels left of the start, whichever is further left.
        surface.Line(float(start), float(middle), float(shown), float(middle));
        // The box spans the whole row height, from the bar's left end to its start, so a click
        // anywhere in the row beside the bar finds it.
        layout.bars.append({ QRectF(QPointF(shown, middle - TimelineRowHeight / 2),
                                    QPointF(start, middle + TimelineRowHeight / 2)),
                             index });
        surface.SetLineWidth(2);
        surface.SetColor(HitColour);
        // Each hit is an upright white mark 16 pixels tall in two-pixel lines, with a filled dot
        // of radius 2.5 on the row's middle.
        for (const TransitHit& hit : window.hits) {
            const double x = TimelineX(hit.julianDayUt, period, width);
            surface.Line(float(x), float(middle - MarkHalfHeight), float(x), float(middle + MarkHalfHeight));
            surface.Circle(float(x), float(middle), 2.5f);
        }
    }

    // Today is marked only inside the period, ends included, by a dashed line from the axis down
    // through the rows, with a bold label in the bottom margin.
    if (today >= period.from && today <= period.to) {
        const double x = TimelineX(today, period, width);
        surface.SetColor(TodayColour);
        surface.SetLineWidth(2);
        surface.SetDashStyle(DashStyle::Dash);
        surface.Line(float(x), float(TimelineHeaderHeight - 6), float(x), float(layout.height - TimelineMargin));
        surface.SetDashStyle(DashStyle::Solid);
        surface.SetFont(true, WordsPointSize);
        surface.SetTextPosition(float(x), float(layout.height - TimelineMargin / 2));
        surface.DrawWords(QStringLiteral("اليوم"));
    }
    surface.SetLineWidth(1);
    surface.SetFillStyle(FillStyle::Transparent);
    return layout;
}

QString GregorianMonthName(int month)
{
    static const std::array<const char16_t*, 12> names {
        u"يناير", u"فبراير", u"مارس", u"أبريل", u"مايو", u"يونيو",
        u"يوليو", u"أغسطس", u"سبتمبر", u"أكتوبر", u"نوفمبر", u"ديسمبر",
    };
    // Months outside 1 to 12 give an empty string.
    return month >= 1 && month <= 12 ? QString::fromUtf16(names[month - 1]) : QString();
}
