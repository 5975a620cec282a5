#pragma once

#include "WheelSurface.h"

#include "charts/Transits.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QTimeZone>

// The transits of a period drawn as a timeline: one row for each transiting
// body and point that has a window, a bar across each window, a mark at each
// exact hit, the months (or, over long periods, the years) along the top
// running right to left, and today marked. Drawn on any WheelSurface in the
// wheel's colours for the dark window; a paper surface darkens them.

// A row: the transiting body and the point.
struct TimelineRow {
    int transiting = 0;
    TransitPoint point;

    friend bool operator==(const TimelineRow&, const TimelineRow&) = default;
};

// The rows of `windows` in the order astrologers read them: by transiting
// body, the slowest last, then by point (TransitPoints' order).
QList<TimelineRow> TimelineRows(const QList<TransitWindow>& windows);

// Where a window's bar lies, for telling which window the pointer is over.
struct TimelineBar {
    QRectF area;
    int window = 0;
};

struct TimelineLayout {
    double width = 0.0;
    double height = 0.0;
    QList<TimelineRow> rows;
    QList<TimelineBar> bars;
};

inline constexpr double TimelineRowHeight = 22.0;
inline constexpr double TimelineHeaderHeight = 46.0;
inline constexpr double TimelineLabelWidth = 190.0;
inline constexpr double TimelineMargin = 12.0;

// The height a timeline of `rows` rows takes.
double TimelineHeight(int rows);

// The horizontal position of the moment `julianDayUt` on a timeline of
// `width` pixels: the period's start at the right edge of the bars' area,
// its end at the left.
double TimelineX(double julianDayUt, const TransitPeriod& period, double width);

// The colour of a window's bar by its aspect: conjunction gold, harmonious
// green, tense red.
QColor TimelineBarColour(int angle);

// Draws the timeline `width` pixels wide from the top left corner of the
// surface; `today` (a Julian day) is marked where it falls within the period.
// The months begin at midnight in `zone`, the zone the dates are read in.
TimelineLayout DrawTimeline(const QList<TransitWindow>& windows, const TransitPeriod& period, double today,
                            double width, WheelSurface& surface, const QTimeZone& zone = QTimeZone::utc());

// "يناير" .. "ديسمبر" for 1..12.
QString GregorianMonthName(int month);
