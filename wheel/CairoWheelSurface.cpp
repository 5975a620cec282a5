/*
 * Draws the wheel's figures onto a cairo context, laying out text through Pango. Pen state such as
 * colour, width, dash pattern and fill comes from PenWheelSurface. Circle and Line reapply it
 * through ApplyLine on every call, so a change takes effect at the next figure. SetTextPosition
 * and SetFont only store state, which the next DrawText or DrawWords reads; Show builds and frees
 * a fresh layout each time. The destructor releases only the Pango context created in the
 * constructor; the cairo pointer is stored as given.
 */
#include "CairoWheelSurface.h"

#include "common/SymbolGlyphs.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <vector>
#include <numbers>

// The caller owns the returned context. Its settings keep text size independent of the device: at
// resolution 72, a point size equals one cairo unit, and with hinting off the glyph advances are
// not snapped.
PangoContext* NewPangoContext(cairo_t* cairo, PangoFontMap* fonts)
{
    PangoContext* context = pango_font_map_create_context(fonts);
    pango_cairo_update_context(cairo, context);
    // Sizes are given in the cairo's own units (points on a page).
    pango_cairo_context_set_resolution(context, 72.0);
    // Together with pango_layout_set_auto_dir(false) in Show, every paragraph is laid out right to
    // left, whatever the text contains.
    pango_context_set_base_dir(context, PANGO_DIRECTION_RTL);
    // Glyphs where the font puts them: rounded to whole points they stand apart,
    // and a reader of the file sees blanks inside the words.
    pango_context_set_round_glyph_positions(context, false);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

PangoFontDescription* NewPangoFont(const QStringList& families, qreal size, bool bold)
{
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, families.join(u',').toUtf8().constData());
    // Pango sizes are in units of 1/PANGO_SCALE point, rounded to the nearest. For example, 10.3 ×
    // 1024 + 0.5 = 10547.7, which becomes 10547.
    pango_font_description_set_size(font, int(size * PANGO_SCALE + 0.5));
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return font;
}

// Walks every run of every line of the layout. Only in right-to-left runs does it move each glyph
// of zero advance width a little to the left; the advance itself stays, so the glyphs after it
// keep their places.
void SeparateZeroWidthGlyphs(PangoLayout* layout)
{
    // A twentieth of a point, in pango units: nothing an eye or a printer
    // sees, and more than the thousandth of a letter's size that the file
    // rounds positions to.
    constexpr int Shift = PANGO_SCALE / 20;
    for (GSList* line = pango_layout_get_lines(layout); line; line = line->next)
        for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
            auto* item = static_cast<PangoGlyphItem*>(run->data);
            // An even embedding level is left to right, so those runs are skipped.
            if (item->item->analysis.level % 2 == 0)
                continue;
            for (int glyph = 0; glyph < item->glyphs->num_glyphs; ++glyph) {
                PangoGlyphInfo& info = item->glyphs->glyphs[glyph];
                if (info.geometry.width == 0)
                    info.geometry.x_offset -= Shift;
            }
        }
}

void SetCairoColour(cairo_t* cairo, const QColor& colour)
{
    cairo_set_source_rgba(cairo, colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
}

CairoWheelSurface::CairoWheelSurface(cairo_t* cairo, PangoFontMap* fonts, WheelPalette palette)
    : PenWheelSurface(palette)
    , m_cairo(cairo)
    , m_context(NewPangoContext(cairo, fonts))
{
}

CairoWheelSurface::~CairoWheelSurface()
{
    g_object_unref(m_context);
}

void CairoWheelSurface::Clear()
{
    m_textPosition = {};
}

void CairoWheelSurface::ApplyLine()
{
    // Dash lengths from the base are multiples of the line width. For example, a length 3 at width
    // 2 becomes a 6-unit dash.
    SetCairoColour(m_cairo, m_colour);
    const double width = LineWidth();
    cairo_set_line_width(m_cairo, width);
    std::vector<double> dashes;
    for (const qreal length : DashLengths())
        dashes.push_back(length * width);
    // An empty vector turns dashing off. Dashed lines get butt caps because round caps would
    // lengthen each dash into its gap.
    cairo_set_dash(m_cairo, dashes.data(), int(dashes.size()), 0);
    cairo_set_line_cap(m_cairo, dashes.empty() ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND);
}

void CairoWheelSurface::Circle(float centreX, float centreY, float radius)
{
    ApplyLine();
    // Clears any current point so the arc does not start with a line from the previous figure.
    cairo_new_path(m_cairo);
    cairo_arc(m_cairo, centreX, centreY, radius, 0, 2 * std::numbers::pi);
    if (m_fill == FillStyle::Solid)
        cairo_fill_preserve(m_cairo);
    cairo_stroke(m_cairo);
}

void CairoWheelSurface::Line(float x1, float y1, float x2, float y2)
{
    // Nothing to draw between two points that are one (a conjunction at no distance).
    if (x1 == x2 && y1 == y2)
        return;
    ApplyLine();
    cairo_new_path(m_cairo);
    cairo_move_to(m_cairo, x1, y1);
    cairo_line_to(m_cairo, x2, y2);
    cairo_stroke(m_cairo);
}

void CairoWheelSurface::Point(float x, float y)
{
    // A point is a square dot as wide as a line, whatever the dash pattern.
    SetCairoColour(m_cairo, m_colour);
    const double width = LineWidth();
    // The square is centred on the point. For example, width 2 at (10, 10) covers 9 to 11 on both
    // axes.
    cairo_rectangle(m_cairo, x - width / 2, y - width / 2, width, width);
    cairo_fill(m_cairo);
}

void CairoWheelSurface::SetTextPosition(float x, float y)
{
    m_textPosition = QPointF(x, y);
}

void CairoWheelSurface::SetFont(bool bold, qreal pointSize)
{
    m_bold = bold;
    m_pointSize = pointSize;
}

void CairoWheelSurface::Show(const QString& text, const QStringList& families, bool centred)
{
    // auto_dir is off, so the right-to-left base direction set on the context decides the layout's
    // direction.
    PangoLayout* layout = pango_layout_new(m_context);
    pango_layout_set_auto_dir(layout, false);
    PangoFontDescription* font = NewPangoFont(families, m_pointSize * WheelPixelsPerPoint, m_bold);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    const QByteArray utf8 = text.toUtf8();
    pango_layout_set_text(layout, utf8.constData(), int(utf8.size()));
    // Runs after the text and font are set, because the glyph runs it edits exist only then.
    SeparateZeroWidthGlyphs(layout);
    PangoRectangle logical {};
    pango_layout_get_extents(layout, nullptr, &logical);
    // Subtracting the logical origin puts the top-left of the text's logical box at the text
    // position.
    double x = m_textPosition.x() - double(logical.x) / PANGO_SCALE;
    double y = m_textPosition.y() - double(logical.y) / PANGO_SCALE;
    if (centred) {
        // When centred, the position becomes the box's centre. For example, a 40 × 20 box at (100,
        // 50) starts at (80, 40).
        x -= double(logical.width) / PANGO_SCALE / 2;
        y -= double(logical.height) / PANGO_SCALE / 2;
    }
    SetCairoColour(m_cairo, m_colour);
    cairo_move_to(m_cairo, x, y);
    pango_cairo_show_layout(m_cairo, layout);
    g_object_unref(layout);
}

void CairoWheelSurface::DrawText(const QString& letters)
{
    // Glyphs are set in the symbol font, anchored at their top-left corner.
    Show(GlyphText(letters), { GlyphFontFamily() }, false);
}

void CairoWheelSurface::DrawWords(const QString& words)
{
    // Words use the Arabic fallback families and are centred on the position.
    Show(words, ArabicFontFamilies(), true);
}
