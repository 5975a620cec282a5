#include "ImageWheelSurface.h"

#include "common/SymbolGlyphs.h"
#include "common/Colors.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Dash patterns of the classic window pens, in pixels: dash 18 on 6 off, dot 3 on 3 off.
const QList<qreal> DashPattern { 18, 6 };
const QList<qreal> DotPattern { 3, 3 };

} // namespace

ImageWheelSurface::ImageWheelSurface(QSize size)
    : m_image(size, QImage::Format_ARGB32_Premultiplied)
    , m_colour(ColorFromBgr(0x00C0C000))
{
    m_image.fill(Qt::transparent);
    SetFont(true, 12.0);
}

ImageWheelSurface::~ImageWheelSurface() = default;

const QImage& ImageWheelSurface::Image() const
{
    FinishPainting();
    return m_image;
}

void ImageWheelSurface::Clear()
{
    FinishPainting();
    m_image.fill(Qt::transparent);
    m_textPosition = {};
}

void ImageWheelSurface::SetColor(const QColor& colour)
{
    m_colour = colour;
}

void ImageWheelSurface::SetDashStyle(DashStyle style)
{
    m_dash = style;
}

void ImageWheelSurface::SetLineWidth(int pixels)
{
    m_width = pixels;
}

void ImageWheelSurface::SetFillStyle(FillStyle style)
{
    m_fill = style;
}

void ImageWheelSurface::Circle(float centreX, float centreY, float radius)
{
    QPainter& painter = Painter();
    ApplyLinePen(painter);
    painter.setBrush(m_fill == FillStyle::Solid ? QBrush(m_colour) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QPointF(centreX, centreY), qreal(radius), qreal(radius));
}

void ImageWheelSurface::Line(float x1, float y1, float x2, float y2)
{
    QPainter& painter = Painter();
    ApplyLinePen(painter);
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void ImageWheelSurface::Point(float x, float y)
{
    // A point is a dot as wide as a line, whatever the dash pattern.
    QPainter& painter = Painter();
    QPen pen(m_colour, qMax(1, m_width), Qt::SolidLine, Qt::SquareCap);
    painter.setPen(pen);
    painter.drawPoint(QPointF(x, y));
}

void ImageWheelSurface::SetTextPosition(float x, float y)
{
    m_textPosition = QPointF(x, y);
}

void ImageWheelSurface::DrawText(const QString& letters)
{
    QPainter& painter = Painter();
    painter.setPen(m_colour);
    painter.setFont(m_font);
    painter.drawText(QPointF(m_textPosition.x(), m_textPosition.y() + m_fontAscent), GlyphText(letters));
}

void ImageWheelSurface::SetFont(bool bold, qreal pointSize)
{
    m_font = GlyphFont(pointSize, bold);
    // Measured against the image, so that points become pixels at its resolution.
    m_fontAscent = QFontMetricsF(m_font, &m_image).ascent();
}

QPainter& ImageWheelSurface::Painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setRenderHint(QPainter::TextAntialiasing);
    }
    return *m_painter;
}

void ImageWheelSurface::FinishPainting() const
{
    m_painter.reset();
}

void ImageWheelSurface::ApplyLinePen(QPainter& painter) const
{
    QPen pen(m_colour, qMax(1, m_width));
    switch (m_dash) {
    case DashStyle::Solid:
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    case DashStyle::Dash:
        pen.setDashPattern(DashPattern);
        pen.setCapStyle(Qt::FlatCap);
        break;
    case DashStyle::Dot:
        pen.setDashPattern(DotPattern);
        pen.setCapStyle(Qt::FlatCap);
        break;
    }
    painter.setPen(pen);
}
