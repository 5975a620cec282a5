#pragma once

#include "DocumentCanvas.h"

class QPagedPaintDevice;
class QPainter;

// A document drawn through Qt's painter on a paged device (a printer): the
// same pages as the PDF file, its texts laid out by Qt. The painter, begun on
// `device` by the caller, is scaled here so that the document draws in points.
class PainterDocumentCanvas : public DocumentCanvas {
public:
    PainterDocumentCanvas(QPagedPaintDevice& device, QPainter& painter);

    QSizeF PageSize() const override;
    void NewPage() override;
    std::unique_ptr<LaidOutText> Lay(const QString& text, const TextStyle& style, qreal width) override;
    void Draw(const LaidOutText& text, const QPointF& topLeft) override;
    void Rule(const QLineF& line, const QColor& colour, qreal width) override;
    void DrawSurface(const QPointF& origin, qreal scale, WheelPalette palette,
                     const std::function<void(WheelSurface&)>& draw) override;

private:
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    // Device pixels per point.
    qreal m_scale;
};
