#include "PhotoBox.h"

#include "pairs/PhotoFile.h"

#include <QPainter>
#include <QPainterPath>

PhotoBox::PhotoBox(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PhotoBox::SetPhoto(const QByteArray& bytes)
{
    // The form gives the record's photo back after every store.
    if (bytes == m_bytes && (!m_image.isNull() || bytes.isEmpty()))
        return;
    // Decoded at the size shown: a camera photo of many megapixels is never
    // held at its full size.
    SetPhoto(bytes, DecodePhoto(bytes, PhotoPictureSize));
}

void PhotoBox::SetPhoto(const QByteArray& bytes, const QImage& picture)
{
    m_bytes = bytes;
    m_image = picture;
    update();
}

void PhotoBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QPainterPath rounded;
    rounded.addRoundedRect(frame, 6, 6);
    painter.fillPath(rounded, QColor(0x0c, 0x13, 0x2a));

    if (!m_image.isNull()) {
        // The whole picture, as large as the box allows, centred.
        const QSizeF fitted = QSizeF(m_image.size()).scaled(frame.size() - QSizeF(6, 6), Qt::KeepAspectRatio);
        const QRectF target(frame.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.save();
        painter.setClipPath(rounded);
        painter.drawImage(target, m_image);
        painter.restore();
    } else {
        // Head and shoulders in moonlight blue.
        const QColor outline(0x5c, 0x70, 0xa8);
        const double w = frame.width();
        const double h = frame.height();
        painter.setPen(Qt::NoPen);
        painter.setBrush(outline);
        painter.drawEllipse(QPointF(frame.center().x(), frame.top() + h * 0.38), w * 0.17, w * 0.17);
        QPainterPath shoulders;
        shoulders.moveTo(frame.left() + w * 0.18, frame.bottom() - h * 0.08);
        shoulders.cubicTo(frame.left() + w * 0.20, frame.top() + h * 0.60, frame.right() - w * 0.20,
                          frame.top() + h * 0.60, frame.right() - w * 0.18, frame.bottom() - h * 0.08);
        shoulders.closeSubpath();
        painter.drawPath(shoulders);
    }
    painter.setPen(QPen(QColor(0xb8, 0x97, 0x4f), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded);
}
