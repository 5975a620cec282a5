/*
 * Keeps the letters as caption and shows ReadingGlyphText's rendering of them.
 */
#include "GlyphLabel.h"

#include "common/SymbolGlyphs.h"

GlyphLabel::GlyphLabel(QWidget* parent)
    : QLabel(parent)
{
}

void GlyphLabel::setCaption(const QString& letters)
{
    m_letters = letters;
    setText(ReadingGlyphText(letters));
}
