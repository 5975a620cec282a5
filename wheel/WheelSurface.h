#pragma once

#include <QColor>
#include <QString>

// Line patterns of the wheel: aspect lines tell square and opposition apart by them.
enum class DashStyle { Solid, Dash, Dot };

// Whether closed figures (circles) are filled with the drawing colour or only outlined.
enum class FillStyle { Solid, Transparent };

// The two rings of glyph labels of a wheel: the inner one (the main window's
// LabPln_Nat(i)) and the outer one (LabPln_Trs(i)).
enum class GlyphRing { Inner, Outer };

// What the wheel routines draw on. Coordinates are surface pixels (origin top
// left, y downwards), computed in double by the routines and handed over as
// float. Settings (colour, dash, width, fill, font) stay in force until changed,
// also across Clear, like the pen of a window.
class WheelSurface {
public:
    virtual ~WheelSurface() = default;

    // Every figure and text disappears; whatever lies beneath the surface stays.
    virtual void Clear() = 0;

    // Colour of lines, points, circle outlines and texts.
    virtual void SetColor(const QColor& colour) = 0;
    virtual void SetDashStyle(DashStyle style) = 0;
    virtual void SetLineWidth(int pixels) = 0;
    virtual void SetFillStyle(FillStyle style) = 0;

    virtual void Circle(float centreX, float centreY, float radius) = 0;
    virtual void Line(float x1, float y1, float x2, float y2) = 0;
    virtual void Point(float x, float y) = 0;

    // Texts are drawn with their top-left corner at the text position, in the
    // symbol font's letters (see GlyphText), the current colour and no background.
    virtual void SetTextPosition(float x, float y) = 0;
    virtual void DrawText(const QString& letters) = 0;
    virtual void SetFont(bool bold, qreal pointSize) = 0;
    // Words (names, degrees, numbers) in the program's Arabic font at the
    // size and weight last set, centred on the text position, right to left
    // where the words are Arabic.
    virtual void DrawWords(const QString& words) = 0;
};
