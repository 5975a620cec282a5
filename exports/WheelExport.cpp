#include "WheelExport.h"

#include "wheel/WheelDrawing.h"
#include "wheel/WheelPicture.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

bool WriteWheelPng(const QString& path, const PairCharts& charts, int size, QString* error)
{
    if (size < MinimumPngSize || size > MaximumPngSize) {
        if (error)
            *error = QStringLiteral("size %1").arg(size);
        return false;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintWheel(PairWheel(charts), painter, QRectF(0, 0, size, size), WheelPalette::Paper);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool WriteWheelSvg(const QString& path, const PairCharts& charts, const QString& title, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QRectF box = WheelBox();
    const QSize size = box.size().toSize();
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(96);
        generator.setTitle(title);
        generator.setDescription(QStringLiteral("Corvane"));
        QPainter painter(&generator);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::white);
        PaintWheel(PairWheel(charts), painter, QRectF(QPointF(0, 0), QSizeF(size)), WheelPalette::Paper);
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
