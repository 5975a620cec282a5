#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

// A person's photo as the pair table keeps it: the bytes of the picture file,
// unchanged. The box shows the picture fitted inside it, or a quiet outline of
// a person while there is none.
class PhotoBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QByteArray photo READ Photo WRITE SetPhoto USER true)

public:
    explicit PhotoBox(QWidget* parent = nullptr);

    QByteArray Photo() const { return m_bytes; }
    // Bytes that are not a picture are kept but show the outline. The same
    // bytes again are not decoded again.
    void SetPhoto(const QByteArray& bytes);
    // Bytes already decoded, as ReadPhotoFile gives them with their picture.
    void SetPhoto(const QByteArray& bytes, const QImage& picture);
    bool HasPicture() const { return !m_image.isNull(); }
    QImage Picture() const { return m_image; }

    QSize sizeHint() const override { return { 120, 150 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QByteArray m_bytes;
    QImage m_image;
};
