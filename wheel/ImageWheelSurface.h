#pragma once

#include "WheelSurface.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;

// The main window's drawing layer: a transparent image the window paints over
// its background, so the wheel stays when the window is covered and Clear
// leaves the background untouched. Lines are antialiased; texts are drawn as
// the symbols their letters stand for.
class ImageWheelSurface : public WheelSurface {
public:
    // Starts transparent, with the main window's settings: colour &H00C0C000,
    // solid lines one pixel wide, no fill, symbol font bold 12 points.
    explicit ImageWheelSurface(QSize size);
    ~ImageWheelSurface() override;
    ImageWheelSurface(const ImageWheelSurface&) = delete;
    ImageWheelSurface& operator=(const ImageWheelSurface&) = delete;

    // The drawing so far (ARGB32 premultiplied), with every pending figure in it.
    const QImage& Image() const;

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

private:
    // The painter stays open across the figures of a drawing and is closed
    // whenever the image is read or cleared.
    QPainter& Painter();
    void FinishPainting() const;
    void ApplyLinePen(QPainter& painter) const;

    QImage m_image;
    mutable std::unique_ptr<QPainter> m_painter;

    QColor m_colour;
    DashStyle m_dash = DashStyle::Solid;
    int m_width = 1;
    FillStyle m_fill = FillStyle::Transparent;
    QFont m_font;
    qreal m_fontAscent = 0.0;
    QPointF m_textPosition;
};
