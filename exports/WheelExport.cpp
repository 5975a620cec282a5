/*
 * Draws the wheel of a calculated pair, in the paper palette on white, either into a square raster
 * image saved as PNG or into an SVG vector drawing. Both writers go through a QSaveFile:
 * OpenOutput first, then the picture, then CommitOutput. Until that commit, the file at the path
 * is left as it was, so any failure before it leaves nothing half written. The optional `error`
 * receives the reason for a failure.
 */
#include "WheelExport.h"

#include "OpaquePng.h"
#include "OutputFiles.h"

#include "ShownWheel.h"

#include "wheel/WheelDrawing.h"
#include "wheel/WheelPicture.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

QImage WheelPngImage(const PairCharts& charts, int size)
{
    // Opaque: the fastest surface to paint on, and written without an alpha channel.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope, so it has ended and finished painting before the
        // image is copied out.
        QPainter painter(&image);
        PaintWheel(ShownWheel(charts).Wheel(), painter, QRectF(0, 0, size, size), WheelPalette::Paper);
    }
    return image;
}

bool WriteWheelPng(const QString& path, const PairCharts& charts, int size, QString* error)
{
    // An out-of-range size is refused before any file is opened; for example, 32 reports "size
    // 32".
    if (size < MinimumPngSize || size > MaximumPngSize) {
        if (error)
            *error = QStringLiteral("size %1").arg(size);
        return false;
    }
    QSaveFile file(path);
    if (!OpenOutput(file, error))
        return false;
    QString why;
    if (!WriteOpaquePng(file, WheelPngImage(charts, size), &why)) {
        // The system's words when the disk refused the bytes, else the image library's.
        if (error)
            *error = QStringLiteral("تعذرت كتابة صورة PNG، ولعل القرص ممتلئ (%1).")
                         .arg(file.error() != QFileDevice::NoError ? file.errorString() : why);
        return false;
    }
    return CommitOutput(file, error);
}

bool WriteWheelSvg(const QString& path, const PairCharts& charts, const QString& title, QString* error)
{
    QSaveFile file(path);
    if (!OpenOutput(file, error))
        return false;
    // The view box matches the size, so one drawing unit is one pixel of the wheel's picture box.
    const QSize size = WheelPictureBox().size().toSize();
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(96);
        generator.setTitle(title);
        generator.setDescription(QStringLiteral("Corvane"));
        QPainter painter;
        // The generator writes the drawing when the painter ends.
        const bool painted = painter.begin(&generator);
        if (painted) {
            painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::white);
            PaintWheel(ShownWheel(charts).Wheel(), painter, QRectF(QPointF(0, 0), QSizeF(size)), WheelPalette::Paper);
        }
        // End is checked because the drawing is written then; the file's error catches a refused
        // disk write.
        if (!painted || !painter.end() || file.error() != QFileDevice::NoError) {
            if (error)
                *error = QStringLiteral("تعذر رسم العجلة SVG (%1).").arg(file.errorString());
            return false;
        }
    }
    return CommitOutput(file, error);
}
