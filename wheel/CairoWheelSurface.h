#pragma once

#include "PainterWheelSurface.h"

#include <QPointF>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontMap PangoFontMap;

// A pango context for `cairo` at its present transform, its fonts from
// `fonts`: right to left, sizes in the cairo's units, metrics unhinted as
// paper wants them. The caller frees it with g_object_unref.
PangoContext* NewPangoContext(cairo_t* cairo, PangoFontMap* fonts);
// The first of `families` that has a letter draws it; `size` in the
// context's units. The caller frees it with pango_font_description_free.
PangoFontDescription* NewPangoFont(const QStringList& families, qreal size, bool bold);
// Moves each glyph without an advance of its own in right-to-left text (the
// alef of lam-alef in Naskh, the vowel marks) a twentieth of a point to the
// left: drawn at the very edge of the glyph before it, poppler's readers
// (pdftotext, Evince, Okular) take it for the start of a new line and read
// the paragraph in pieces.
void SeparateZeroWidthGlyphs(PangoLayout* layout);
// Paints what follows on `cairo` in `colour`.
void SetCairoColour(cairo_t* cairo, const QColor& colour);

// A wheel surface drawing with cairo, for the PDF document: lines and circles
// as vectors, texts laid out by pango so that the file keeps them as the
// letters they were written in. The caller owns `cairo` and has set its
// transform so that surface pixels map to the page; this surface leaves the
// transform as it found it. Settings and measures are those of
// PainterWheelSurface: one point is 96/72 surface pixels. Its texts take
// their fonts from `fonts`, which the caller keeps.
class CairoWheelSurface : public PenWheelSurface {
public:
    CairoWheelSurface(cairo_t* cairo, PangoFontMap* fonts, WheelPalette palette);
    ~CairoWheelSurface() override;
    CairoWheelSurface(const CairoWheelSurface&) = delete;
    CairoWheelSurface& operator=(const CairoWheelSurface&) = delete;

    void Clear() override;
    void Circle(float centreX, float centreY, float radius) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Point(float x, float y) override;
    void SetTextPosition(float x, float y) override;
    void DrawText(const QString& letters) override;
    void SetFont(bool bold, qreal pointSize) override;
    void DrawWords(const QString& words) override;

private:
    void ApplyLine();
    // Lays `text` out in `families` at the current size and weight; draws it with
    // its box's top-left corner at `topLeft`, or centred there when `centred`.
    void Show(const QString& text, const QStringList& families, bool centred);

    cairo_t* m_cairo;
    PangoContext* m_context;
    QPointF m_textPosition;
};
