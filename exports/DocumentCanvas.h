#pragma once

#include "wheel/PainterWheelSurface.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

// The two faces of a document: the book face of the paragraphs one reads
// (Noto Naskh Arabic) and the interface face of titles, headings and tables.
enum class TextFace { Book, Interface };

// Where the lines of a paragraph stand in its box. A paragraph is right to
// left whatever letters it starts with: Start is the right edge, End the left.
enum class TextAlignment { Start, Centre, End, Justified };

struct TextStyle {
    qreal points = 11;
    bool bold = false;
    TextFace face = TextFace::Interface;
    QColor colour = Qt::black;
    TextAlignment alignment = TextAlignment::Start;
};

// A paragraph laid out once, drawn where the document places it.
class LaidOutText {
public:
    virtual ~LaidOutText() = default;
    // In points: the box's width (the width it was laid out at, or its natural
    // width when it was laid out on one line) and the height of its lines.
    virtual QSizeF Size() const = 0;
};

// What a document's pages are drawn on, in points from the top-left corner of
// a page's printable area. Two kinds stand behind it: a PDF file written with
// cairo and pango, whose text stays searchable as ordinary Arabic letters, and
// any paint device of Qt's (a printer).
class DocumentCanvas {
public:
    virtual ~DocumentCanvas() = default;

    // The printable area of every page, in points.
    virtual QSizeF PageSize() const = 0;
    virtual void NewPage() = 0;

    // `text` in `style`, right to left, broken into lines `width` points wide;
    // on one line, as wide as it needs, when `width` is 0.
    virtual std::unique_ptr<LaidOutText> Lay(const QString& text, const TextStyle& style, qreal width) = 0;
    virtual void Draw(const LaidOutText& text, const QPointF& topLeft) = 0;

    // A straight rule `width` points thick.
    virtual void Rule(const QLineF& line, const QColor& colour, qreal width) = 0;

    // Hands `draw` a wheel surface whose pixel (0, 0) stands at `origin` of
    // the page and whose pixels are `scale` points wide: the wheel and the
    // forecast's timeline are drawn as vectors through it.
    virtual void DrawSurface(const QPointF& origin, qreal scale, WheelPalette palette,
                             const std::function<void(WheelSurface&)>& draw)
        = 0;
};
