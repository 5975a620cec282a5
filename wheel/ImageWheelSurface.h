#pragma once

#include "PainterWheelSurface.h"

#include <QImage>
#include <QPainter>
#include <QSize>

namespace detail {

// The image and its painter, set up before the painter surface that draws
// through them (a base class is built before the members of the class).
struct WheelImage {
    explicit WheelImage(QSize size);

    QImage image;
    // Active while figures are being drawn; reading the image ends it.
    mutable QPainter painter;
};

} // namespace detail

// The main window's drawing layer: a transparent image the window paints over
// its background, so the wheel stays when the window is covered and Clear
// leaves the background untouched. It is drawn by the painter surface in the
// screen palette, so the window shows what an image export of the same size does.
class ImageWheelSurface : private detail::WheelImage, public PainterWheelSurface {
public:
    // Starts transparent, with the main window's settings: colour &H00C0C000,
    // solid lines one pixel wide, no fill, symbol font bold 12 points.
    explicit ImageWheelSurface(QSize size);
    ImageWheelSurface(const ImageWheelSurface&) = delete;
    ImageWheelSurface& operator=(const ImageWheelSurface&) = delete;

    // The drawing so far (ARGB32 premultiplied), with every pending figure in it.
    const QImage& Image() const;

    // Makes the image transparent again.
    void Clear() override;
    void Circle(float centreX, float centreY, float radius) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Point(float x, float y) override;
    void DrawText(const QString& letters) override;
    void DrawWords(const QString& words) override;

private:
    // The painter stays open across the figures of a drawing and is ended
    // whenever the image is read or cleared.
    void BeginPainting();
    void FinishPainting() const;
};
