/*
 * Keeps every primitive as a figure instead of drawing it, each with a copy of the pen settings in
 * force at that moment. Setters only change the current pen, so later settings never alter a
 * figure already recorded; texts and words take the position last set. Clear forgets the figures
 * and the text position but keeps the pen, and counts how often it ran.
 */
#include "RecordingWheelSurface.h"

#include "common/Colors.h"

RecordingWheelSurface::RecordingWheelSurface()
{
    // Colours are kept as given, with no palette applied.
    m_pen.Colour = ColorFromBgr(0x00C0C000);
}

void RecordingWheelSurface::Clear()
{
    m_figures.clear();
    m_textPosition = {};
    ++m_clearCount;
}

void RecordingWheelSurface::SetColor(const QColor& colour)
{
    m_pen.Colour = colour;
}

void RecordingWheelSurface::SetDashStyle(DashStyle style)
{
    m_pen.Dash = style;
}

void RecordingWheelSurface::SetLineWidth(int pixels)
{
    m_pen.Width = pixels;
}

void RecordingWheelSurface::SetFillStyle(FillStyle style)
{
    m_pen.Fill = style;
}

void RecordingWheelSurface::Circle(float centreX, float centreY, float radius)
{
    Record(WheelFigure::Circle, QPointF(centreX, centreY), {}, radius);
}

void RecordingWheelSurface::Line(float x1, float y1, float x2, float y2)
{
    Record(WheelFigure::Line, QPointF(x1, y1), QPointF(x2, y2));
}

void RecordingWheelSurface::Point(float x, float y)
{
    Record(WheelFigure::Point, QPointF(x, y));
}

void RecordingWheelSurface::SetTextPosition(float x, float y)
{
    m_textPosition = QPointF(x, y);
}

void RecordingWheelSurface::DrawText(const QString& letters)
{
    Record(WheelFigure::Text, m_textPosition, {}, 0.0, letters);
}

void RecordingWheelSurface::DrawWords(const QString& words)
{
    Record(WheelFigure::Words, m_textPosition, {}, 0.0, words);
}

void RecordingWheelSurface::SetFont(bool bold, qreal pointSize)
{
    m_pen.Bold = bold;
    m_pen.PointSize = pointSize;
}

// Copies, in drawing order; empty when no figure of that kind was drawn.
QList<RecordedFigure> RecordingWheelSurface::FiguresOf(WheelFigure kind) const
{
    QList<RecordedFigure> found;
    for (const RecordedFigure& figure : m_figures) {
        if (figure.Kind == kind)
            found.append(figure);
    }
    return found;
}

void RecordingWheelSurface::Record(WheelFigure kind, QPointF at, QPointF to, double radius, const QString& text)
{
    // The pen is stored by value in the figure, so the figure keeps the settings of this moment.
    m_figures.append({ kind, at, to, radius, text, m_pen });
}
