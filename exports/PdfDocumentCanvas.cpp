/*
 * Implements the document canvas on a cairo PDF surface whose bytes stream into a QIODevice, with
 * pango laying out every text. The constructor creates the surface, the cairo context and the
 * pango context in that order. Lay builds a layout that Draw later paints, Rule and DrawSurface
 * draw vectors, NewPage ends a page, and Finish tears everything down and flushes the file.
 * Drawing coordinates are relative to the printable area's top left. A write error sticks: once
 * the device fails, no further bytes are sent and Finish returns false.
 */
#include "PdfDocumentCanvas.h"

#include "common/SymbolGlyphs.h"
#include "wheel/CairoWheelSurface.h"

#include <QIODevice>

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

namespace {

// Owns one pango layout, released in the destructor, which is why copying is deleted; it also
// holds the colour to draw it in. The offset is the logical box's corner relative to the layout
// origin and the size is its extent, both converted from pango units by PANGO_SCALE.
class PangoText : public LaidOutText {
public:
    PangoText(PangoLayout* layout, const QColor& colour, qreal width)
        : m_layout(layout)
        , m_colour(colour)
    {
        PangoRectangle logical {};
        pango_layout_get_extents(m_layout, nullptr, &logical);
        // With a width, the box starts at the layout's left edge and is exactly that wide,
        // whatever the lines' own extents; without one it is the text's logical box. For example,
        // a logical.y of -2048 pango units gives a vertical offset of -2 points.
        m_offset = QPointF(width > 0 ? 0 : double(logical.x) / PANGO_SCALE, double(logical.y) / PANGO_SCALE);
        m_size = QSizeF(width > 0 ? width : double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE);
    }
    ~PangoText() override { g_object_unref(m_layout); }
    PangoText(const PangoText&) = delete;
    PangoText& operator=(const PangoText&) = delete;

    QSizeF Size() const override { return m_size; }

    PangoLayout* m_layout;
    QColor m_colour;
    QPointF m_offset;
    QSizeF m_size;
};

// Start and Justified both map to right alignment; justification itself is switched on separately
// in Lay.
PangoAlignment AlignmentOf(TextAlignment alignment)
{
    // The layouts' direction is fixed right to left, so left and right are the page's own.
    switch (alignment) {
    case TextAlignment::Centre: return PANGO_ALIGN_CENTER;
    case TextAlignment::End: return PANGO_ALIGN_LEFT;
    case TextAlignment::Start:
    case TextAlignment::Justified: break;
    }
    return PANGO_ALIGN_RIGHT;
}

// The fonts of every document, found once rather than for each document, and
// released when the program ends with the fontconfig patterns they hold (the
// shared font map of pango's is never released). Documents are written on one
// thread at a time.
PangoFontMap* DocumentFonts()
{
    struct Fonts {
        PangoFontMap* map = pango_cairo_font_map_new();
        ~Fonts() { g_object_unref(map); }
    };
    static const Fonts fonts;
    return fonts.map;
}

} // namespace

PdfDocumentCanvas::PdfDocumentCanvas(QIODevice& device, const QSizeF& page, const QRectF& printable,
                                     const QString& title)
    : m_device(device)
    , m_printable(printable)
{
    // The stream callback receives this canvas as its closure. After one failed or short write it
    // stops writing and reports an error for every later chunk.
    m_surface = cairo_pdf_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* canvas = static_cast<PdfDocumentCanvas*>(closure);
            if (canvas->m_written)
                canvas->m_written = canvas->m_device.write(reinterpret_cast<const char*>(data), length) == qint64(length);
            return canvas->m_written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
        },
        this, page.width(), page.height());
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "Corvane");
    m_cairo = cairo_create(m_surface);
    // Translating once to the printable origin lets every later call draw in printable-area
    // coordinates, the same area PageSize reports.
    cairo_translate(m_cairo, printable.x(), printable.y());
    m_fonts = DocumentFonts();
    // The context is built on the shared font map, which DrawSurface also hands to the wheel
    // surface, so the wheel and the text draw from the same map.
    m_context = NewPangoContext(m_cairo, m_fonts);
}

PdfDocumentCanvas::~PdfDocumentCanvas()
{
    Finish();
}

bool PdfDocumentCanvas::Finish()
{
    // Guarded so that the destructor's call after an explicit Finish does nothing and returns the
    // same result. The surface is finished only after the cairo context is gone, and its status is
    // read afterwards, because finishing flushes the last bytes through the stream callback.
    if (!m_finished) {
        m_finished = true;
        g_object_unref(m_context);
        cairo_destroy(m_cairo);
        cairo_surface_finish(m_surface);
        m_written = m_written && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(m_surface);
    }
    return m_written;
}

QSizeF PdfDocumentCanvas::PageSize() const
{
    return m_printable.size();
}

void PdfDocumentCanvas::NewPage()
{
    // cairo_show_page emits the current page and leaves the same context ready to draw on a blank
    // one.
    cairo_show_page(m_cairo);
}

std::unique_ptr<LaidOutText> PdfDocumentCanvas::Lay(const QString& text, const TextStyle& style, qreal width)
{
    PangoLayout* layout = pango_layout_new(m_context);
    // With automatic direction off, the base direction comes from the context, so a paragraph
    // starting with Latin letters or digits still follows the fixed direction.
    pango_layout_set_auto_dir(layout, false);
    PangoFontDescription* font = NewPangoFont(
        style.face == TextFace::Book ? BookFontFamilies() : ArabicFontFamilies(), style.points, style.bold);
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description, so this one can be freed at once.
    pango_font_description_free(font);
    // Only a positive width wraps: lines break between words, or inside a word too long for the
    // width; with zero or less each line stays unbroken.
    if (width > 0) {
        pango_layout_set_width(layout, int(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, AlignmentOf(style.alignment));
    pango_layout_set_justify(layout, style.alignment == TextAlignment::Justified);
    const QByteArray utf8 = text.toUtf8();
    pango_layout_set_text(layout, utf8.constData(), int(utf8.size()));
    SeparateZeroWidthGlyphs(layout);
    return std::make_unique<PangoText>(layout, style.colour, width);
}

void PdfDocumentCanvas::Draw(const LaidOutText& text, const QPointF& topLeft)
{
    // Only texts made by this canvas's Lay may be drawn here, since the cast assumes a PangoText.
    const auto& laidOut = static_cast<const PangoText&>(text);
    SetCairoColour(m_cairo, laidOut.m_colour);
    // Moving to topLeft minus the offset puts the logical box's corner exactly at topLeft.
    cairo_move_to(m_cairo, topLeft.x() - laidOut.m_offset.x(), topLeft.y() - laidOut.m_offset.y());
    pango_cairo_show_layout(m_cairo, laidOut.m_layout);
}

void PdfDocumentCanvas::Rule(const QLineF& line, const QColor& colour, qreal width)
{
    SetCairoColour(m_cairo, colour);
    cairo_set_line_width(m_cairo, width);
    // The dash and cap are set on every call so a rule never inherits them from earlier drawing on
    // the same cairo context.
    cairo_set_dash(m_cairo, nullptr, 0, 0);
    cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_SQUARE);
    cairo_new_path(m_cairo);
    cairo_move_to(m_cairo, line.x1(), line.y1());
    cairo_line_to(m_cairo, line.x2(), line.y2());
    cairo_stroke(m_cairo);
}

void PdfDocumentCanvas::DrawSurface(const QPointF& origin, qreal scale, WheelPalette palette,
                                    const std::function<void(WheelSurface&)>& draw)
{
    // State is saved and restored around the transform so the wheel's translation and scale do not
    // reach later text and rules; the surface is scoped to end before the restore.
    cairo_save(m_cairo);
    cairo_translate(m_cairo, origin.x(), origin.y());
    cairo_scale(m_cairo, scale, scale);
    {
        CairoWheelSurface surface(m_cairo, m_fonts, palette);
        draw(surface);
    }
    cairo_restore(m_cairo);
}
