/*
 * Draws the wheel into a transparent premultiplied ARGB image through the painter surface, keeping
 * the painter begun only while figures are drawn. Each drawing call begins it when it is not
 * active; reading or clearing the image ends it first, so every pending figure is in the pixels.
 */
#include "ImageWheelSurface.h"

detail::WheelImage::WheelImage(QSize size)
    : image(size, QImage::Format_ARGB32_Premultiplied)
{
    image.fill(Qt::transparent);
}

// The painter has not begun here, so the font is measured at 96 dpi until the first figure begins
// it on the image.
ImageWheelSurface::ImageWheelSurface(QSize size)
    : WheelImage(size)
    , PainterWheelSurface(painter, WheelPalette::Screen)
{
}

const QImage& ImageWheelSurface::Image() const
{
    FinishPainting();
    return image;
}

void ImageWheelSurface::Clear()
{
    FinishPainting();
    // Ended before the fill, so pending figures land before the wipe rather than after.
    image.fill(Qt::transparent);
    PainterWheelSurface::Clear();
}

void ImageWheelSurface::Circle(float centreX, float centreY, float radius)
{
    BeginPainting();
    PainterWheelSurface::Circle(centreX, centreY, radius);
}

void ImageWheelSurface::Line(float x1, float y1, float x2, float y2)
{
    BeginPainting();
    PainterWheelSurface::Line(x1, y1, x2, y2);
}

void ImageWheelSurface::Point(float x, float y)
{
    BeginPainting();
    PainterWheelSurface::Point(x, y);
}

void ImageWheelSurface::DrawText(const QString& letters)
{
    BeginPainting();
    PainterWheelSurface::DrawText(letters);
}

void ImageWheelSurface::DrawWords(const QString& words)
{
    BeginPainting();
    PainterWheelSurface::DrawWords(words);
}

void ImageWheelSurface::BeginPainting()
{
    if (!painter.isActive()) {
        painter.begin(&image);
        // A new begin drops the antialiasing hints, and the font is measured again on the image.
        SetUpPainter();
    }
}

void ImageWheelSurface::FinishPainting() const
{
    if (painter.isActive())
        painter.end();
}
