#pragma once

#include "DocumentCanvas.h"

#include <QRectF>

class QIODevice;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;

// A document written as a PDF file by cairo, its texts laid out by pango:
// the file keeps every cluster's letters, so that a reader finds and copies the
// Arabic as it was written, and embeds the subset of each font it uses.
class PdfDocumentCanvas : public DocumentCanvas {
public:
    // Pages of `page` points, `printable` the area within them that the
    // document draws on; the file goes to `device`, open for writing.
    PdfDocumentCanvas(QIODevice& device, const QSizeF& page, const QRectF& printable, const QString& title);
    ~PdfDocumentCanvas() override;
    PdfDocumentCanvas(const PdfDocumentCanvas&) = delete;
    PdfDocumentCanvas& operator=(const PdfDocumentCanvas&) = delete;

    // Ends the last page and the file. False when cairo or the device failed.
    bool Finish();

    QSizeF PageSize() const override;
    void NewPage() override;
    std::unique_ptr<LaidOutText> Lay(const QString& text, const TextStyle& style, qreal width) override;
    void Draw(const LaidOutText& text, const QPointF& topLeft) override;
    void Rule(const QLineF& line, const QColor& colour, qreal width) override;
    void DrawSurface(const QPointF& origin, qreal scale, WheelPalette palette,
                     const std::function<void(WheelSurface&)>& draw) override;

private:
    QIODevice& m_device;
    bool m_written = true;
    QRectF m_printable;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cairo = nullptr;
    PangoFontMap* m_fonts = nullptr;
    PangoContext* m_context = nullptr;
    bool m_finished = false;
};
