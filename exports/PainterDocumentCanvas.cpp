/*
 * Draws the document's pages through a QPainter on a paged device, working in points. The
 * constructor scales the painter by device pixels per point. Lay builds a QtText whose font is
 * shrunk by that scale, lays it out right to left and stacks its lines. Draw and DrawSurface then
 * paint on the same painter. DrawSurface keeps its own transform between a save and a restore.
 */
#include "PainterDocumentCanvas.h"

#include "common/SymbolGlyphs.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace {

// The layout, with the colour and size Lay gives it; Draw reads them back.
class QtText : public LaidOutText {
public:
    QtText(const QString& text, const QFont& font, QPaintDevice* device)
        : layout(text, font, device)
    {
    }
    QSizeF Size() const override { return size; }

    QTextLayout layout;
    QColor colour;
    QSizeF size;
};

// Qt's text layout ignores the left-to-right embedding (U+202A .. U+202C) and
// the isolates; a left-to-right mark on each side keeps a number, its sign and
// its marks left to right all the same.
QString WithMarks(QString text)
{
    const QChar mark(0x200E);
    for (const char16_t opening : { u'\u202A', u'\u2066' })
        text.replace(QChar(opening), mark);
    for (const char16_t closing : { u'\u202C', u'\u2069' })
        text.replace(QChar(closing), mark);
    return text;
}

} // namespace

PainterDocumentCanvas::PainterDocumentCanvas(QPagedPaintDevice& device, QPainter& painter)
    : m_device(device)
    , m_painter(painter)
    , m_scale(device.logicalDpiX() / 72.0)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.scale(m_scale, m_scale);
}

QSizeF PainterDocumentCanvas::PageSize() const
{
    // Device pixels divided by the scale, so the page is measured in points like everything drawn
    // on it.
    return QSizeF(m_device.width() / m_scale, m_device.height() / m_scale);
}

void PainterDocumentCanvas::NewPage()
{
    m_device.newPage();
}

std::unique_ptr<LaidOutText> PainterDocumentCanvas::Lay(const QString& text, const TextStyle& style, qreal width)
{
    // Sized so that the device draws it as many of its pixels as the page has
    // points; the painter's scale then brings it to its size on paper.
    QFont font;
    font.setFamilies(style.face == TextFace::Book ? BookFontFamilies() : ArabicFontFamilies());
    // For example, 12 points at 600 dpi becomes 12 / 8.33 ≈ 1.44.
    font.setPointSizeF(style.points / m_scale);
    font.setBold(style.bold);
    auto laidOut = std::make_unique<QtText>(WithMarks(text), font, &m_device);
    laidOut->colour = style.colour;

    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    Qt::Alignment alignment = Qt::AlignRight;
    if (style.alignment == TextAlignment::Centre)
        alignment = Qt::AlignHCenter;
    else if (style.alignment == TextAlignment::End)
        alignment = Qt::AlignLeft;
    else if (style.alignment == TextAlignment::Justified)
        alignment = Qt::AlignJustify;
    // AlignAbsolute keeps Left and Right as the page's own sides, so the right-to-left direction
    // does not swap them. That is why Start maps to the right.
    option.setAlignment(alignment | Qt::AlignAbsolute);
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    QTextLayout& layout = laidOut->layout;
    layout.setTextOption(option);
    // Without a width, the line is as wide as the text plus one point, so the unwrapped line fits.
    const qreal lineWidth
        = width > 0 ? width : QFontMetricsF(font, &m_device).horizontalAdvance(layout.text(), option) + 1;
    const qreal leading = QFontMetricsF(font, &m_device).leading();
    qreal height = 0;
    layout.beginLayout();
    // Lines are stacked downward, each followed by the font's leading. The height therefore
    // includes leading after the last line too.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height() + leading;
    }
    layout.endLayout();
    laidOut->size = QSizeF(lineWidth, height);
    return laidOut;
}

void PainterDocumentCanvas::Draw(const LaidOutText& text, const QPointF& topLeft)
{
    // Only a text made by this canvas's Lay may be passed here.
    const auto& laidOut = static_cast<const QtText&>(text);
    m_painter.setPen(laidOut.colour);
    laidOut.layout.draw(&m_painter, topLeft);
}

void PainterDocumentCanvas::Rule(const QLineF& line, const QColor& colour, qreal width)
{
    m_painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
    m_painter.drawLine(line);
}

void PainterDocumentCanvas::DrawSurface(const QPointF& origin, qreal scale, WheelPalette palette,
                                        const std::function<void(WheelSurface&)>& draw)
{
    // The restore undoes the surface's translate and scale, so later texts and rules are again
    // drawn in page points.
    m_painter.save();
    m_painter.translate(origin);
    m_painter.scale(scale, scale);
    PainterWheelSurface surface(m_painter, palette);
    draw(surface);
    m_painter.restore();
}
