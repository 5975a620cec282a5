#include "PainterWheelSurface.h"

#include "common/Colors.h"
#include "common/SymbolGlyphs.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

// The most lightness a colour keeps on paper (0..1).
constexpr float PaperLightness = 0.32f;

} // namespace

QColor PaletteColour(const QColor& colour, WheelPalette palette)
{
    if (palette == WheelPalette::Screen)
        return colour;
    float hue = 0, saturation = 0, lightness = 0, alpha = 1;
    colour.getHslF(&hue, &saturation, &lightness, &alpha);
    if (lightness <= PaperLightness)
        return colour;
    return QColor::fromHslF(hue, saturation, PaperLightness, alpha);
}

PenWheelSurface::PenWheelSurface(WheelPalette palette)
    : m_palette(palette)
    , m_colour(PaletteColour(ColorFromBgr(0x00C0C000), palette))
{
}

void PenWheelSurface::SetColor(const QColor& colour)
{
    m_colour = PaletteColour(colour, m_palette);
}

void PenWheelSurface::SetDashStyle(DashStyle style)
{
    m_dash = style;
}

void PenWheelSurface::SetLineWidth(int pixels)
{
    m_width = pixels;
}

void PenWheelSurface::SetFillStyle(FillStyle style)
{
    m_fill = style;
}

QList<qreal> PenWheelSurface::DashLengths() const
{
    switch (m_dash) {
    case DashStyle::Dash: return { 18, 6 };
    case DashStyle::Dot: return { 3, 3 };
    case DashStyle::Solid: break;
    }
    return {};
}

PainterWheelSurface::PainterWheelSurface(QPainter& painter, WheelPalette palette)
    : PenWheelSurface(palette)
    , m_painter(painter)
{
    SetUpPainter();
}

void PainterWheelSurface::SetUpPainter()
{
    if (m_painter.isActive()) {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
    }
    MeasureFont();
}

void PainterWheelSurface::Clear()
{
    m_textPosition = {};
}

void PainterWheelSurface::Circle(float centreX, float centreY, float radius)
{
    ApplyLinePen();
    m_painter.setBrush(m_fill == FillStyle::Solid ? QBrush(m_colour) : QBrush(Qt::NoBrush));
    m_painter.drawEllipse(QPointF(centreX, centreY), qreal(radius), qreal(radius));
}

void PainterWheelSurface::Line(float x1, float y1, float x2, float y2)
{
    ApplyLinePen();
    m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterWheelSurface::Point(float x, float y)
{
    // A point is a dot as wide as a line, whatever the dash pattern.
    m_painter.setPen(QPen(m_colour, LineWidth(), Qt::SolidLine, Qt::SquareCap));
    m_painter.drawPoint(QPointF(x, y));
}

void PainterWheelSurface::SetTextPosition(float x, float y)
{
    m_textPosition = QPointF(x, y);
}

void PainterWheelSurface::DrawText(const QString& letters)
{
    m_painter.setPen(m_colour);
    m_painter.setFont(m_font);
    m_painter.drawText(QPointF(m_textPosition.x(), m_textPosition.y() + m_fontAscent), GlyphText(letters));
}

void PainterWheelSurface::DrawWords(const QString& words)
{
    m_painter.setPen(m_colour);
    m_painter.setFont(m_wordsFont);
    // Laid out once per text and font: a wheel drawn again (a window that
    // grows, a turn of the wheel) draws the same words in the same fonts.
    if (m_laidOut.size() > MaxLaidOut)
        m_laidOut.clear();
    QStaticText& laidOut = m_laidOut[{ words, m_wordsFont.key() }];
    if (laidOut.text().isEmpty()) {
        laidOut.setText(words);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(m_painter.transform(), m_wordsFont);
    }
    // Centred on the position: the static text's box starts at its top-left.
    const QSizeF size = laidOut.size();
    m_painter.drawStaticText(QPointF(m_textPosition.x() - size.width() / 2, m_textPosition.y() - size.height() / 2),
                             laidOut);
}

void PainterWheelSurface::SetFont(bool bold, qreal pointSize)
{
    // Measuring a font costs more than drawing a few words: only when it changes.
    if (m_wordsMetrics && bold == m_bold && pointSize == m_pointSize)
        return;
    m_bold = bold;
    m_pointSize = pointSize;
    MeasureFont();
}

void PainterWheelSurface::MeasureFont()
{
    // Sized so that the device draws it as many of its pixels as the screen
    // has surface pixels; the painter's transform then scales both alike.
    const QPaintDevice* device = m_painter.device();
    const qreal deviceDpi = device ? device->logicalDpiY() : 96.0;
    m_font = GlyphFont(m_pointSize * WheelPixelsPerPoint * 72.0 / deviceDpi, m_bold);
    m_wordsFont = ArabicFont(m_pointSize * WheelPixelsPerPoint * 72.0 / deviceDpi, m_bold);
    m_wordsMetrics.emplace(m_wordsFont, device);
    m_fontAscent = device ? QFontMetricsF(m_font, device).ascent() : QFontMetricsF(m_font).ascent();
}

void PainterWheelSurface::ApplyLinePen()
{
    QPen pen(m_colour, LineWidth());
    if (m_dash == DashStyle::Solid) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setDashPattern(DashLengths());
        pen.setCapStyle(Qt::FlatCap);
    }
    m_painter.setPen(pen);
}
