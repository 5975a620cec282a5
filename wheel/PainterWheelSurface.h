#pragma once

#include "WheelSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QStaticText>
#include <QPointF>

#include <optional>

class QPainter;

// The colours a wheel is drawn in: as on the screen (light lines for the dark
// window), or for paper (the same hues, dark enough to read on white).
enum class WheelPalette { Screen, Paper };

// A colour of the wheel as `palette` shows it: unchanged on the screen; for
// paper, its lightness held at most at a dark level, hue and saturation kept
// (light grey becomes dark grey, yellow becomes olive).
QColor PaletteColour(const QColor& colour, WheelPalette palette);

// Surface pixels per point: the wheel was laid out on a 96-dot screen.
inline constexpr qreal WheelPixelsPerPoint = 96.0 / 72.0;

// The pen settings every drawing surface keeps, as the main window sets them
// at first: colour &H00C0C000 on the palette, solid lines one pixel wide, no
// fill, the symbol font bold at 12 points.
class PenWheelSurface : public WheelSurface {
public:
    void SetColor(const QColor& colour) override;
    void SetDashStyle(DashStyle style) override;
    void SetLineWidth(int pixels) override;
    void SetFillStyle(FillStyle style) override;

protected:
    explicit PenWheelSurface(WheelPalette palette);
    // The dash pattern of the window's pens, in line widths: dash 18 on 6
    // off, dot 3 on 3 off; none for a solid line.
    QList<qreal> DashLengths() const;
    // The width lines are drawn at: never under a pixel.
    int LineWidth() const { return qMax(1, m_width); }

    WheelPalette m_palette;
    QColor m_colour;
    DashStyle m_dash = DashStyle::Solid;
    int m_width = 1;
    FillStyle m_fill = FillStyle::Transparent;
    bool m_bold = true;
    qreal m_pointSize = 12.0;
};

// A wheel surface drawing through a painter that the caller owns and has
// begun on any device: an image, a PDF or SVG generator, a printer. The
// painter's transform maps surface pixels to the device, so the same drawing
// comes out at any scale. Texts are measured as on the screen (one point is
// 96/72 surface pixels) whatever the resolution of the device. Clear draws
// nothing: the caller prepares what lies beneath.
class PainterWheelSurface : public PenWheelSurface {
public:
    // With the main window's settings: colour &H00C0C000, solid lines one
    // pixel wide, no fill, symbol font bold 12 points. The painter may also
    // begin later, when a subclass begins it and calls SetUpPainter.
    PainterWheelSurface(QPainter& painter, WheelPalette palette);

    void Clear() override;
    void Circle(float centreX, float centreY, float radius) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Point(float x, float y) override;
    void SetTextPosition(float x, float y) override;
    void DrawText(const QString& letters) override;
    void SetFont(bool bold, qreal pointSize) override;
    void DrawWords(const QString& words) override;

protected:
    // Sets the painter up for the wheel (antialiased lines and texts) and
    // measures the font on its device. For a surface that ends its painter and
    // begins it again: call after each begin, as a new begin resets the painter.
    void SetUpPainter();

private:
    void ApplyLinePen();
    void MeasureFont();

    QPainter& m_painter;
    QFont m_font;
    QFont m_wordsFont;
    std::optional<QFontMetricsF> m_wordsMetrics;
    // The words drawn so far, laid out, by text and font key.
    static constexpr qsizetype MaxLaidOut = 512;
    QHash<std::pair<QString, QString>, QStaticText> m_laidOut;
    qreal m_fontAscent = 0.0;
    QPointF m_textPosition;
};
