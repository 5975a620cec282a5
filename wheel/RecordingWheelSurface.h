#pragma once

#include "WheelSurface.h"

#include <QList>
#include <QPointF>

#include <optional>

// The settings in force when a figure was drawn.
struct WheelPen {
    QColor Colour;
    DashStyle Dash = DashStyle::Solid;
    int Width = 1;
    FillStyle Fill = FillStyle::Transparent;
    bool Bold = true;
    qreal PointSize = 12.0;
};

enum class WheelFigure { Circle, Line, Point, Text, Words };

// One primitive as it reached the surface, coordinates as handed over (float).
struct RecordedFigure {
    WheelFigure Kind = WheelFigure::Line;
    QPointF At;   // circle centre, line start, point, top-left corner of a text, or centre of words
    QPointF To;   // line end
    double Radius = 0.0;
    QString Text; // the letters of a text, or the words
    WheelPen Pen;
};

// A surface that keeps what is drawn on it, for tests and for anyone who wants
// to look at a drawing without pixels. Its starting settings are those of the
// main window: colour &H00C0C000, solid lines one pixel wide, no fill, bold 12 points.
class RecordingWheelSurface : public WheelSurface {
public:
    RecordingWheelSurface();

    void Clear() override;
    void SetColor(const QColor& colour) override;
    void SetDashStyle(DashStyle style) override;
    void SetLineWidth(int pixels) override;
    void SetFillStyle(FillStyle style) override;
    void Circle(float centreX, float centreY, float radius) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Point(float x, float y) override;
    void SetTextPosition(float x, float y) override;
    void DrawText(const QString& letters) override;
    void SetFont(bool bold, qreal pointSize) override;
    void DrawWords(const QString& words) override;

    // The figures drawn since the last Clear, in drawing order.
    const QList<RecordedFigure>& Figures() const { return m_figures; }
    QList<RecordedFigure> FiguresOf(WheelFigure kind) const;

    const WheelPen& CurrentPen() const { return m_pen; }
    int ClearCount() const { return m_clearCount; }

private:
    void Record(WheelFigure kind, QPointF at, QPointF to = {}, double radius = 0.0, const QString& text = {});

    WheelPen m_pen;
    QPointF m_textPosition;
    QList<RecordedFigure> m_figures;
    int m_clearCount = 0;
};
