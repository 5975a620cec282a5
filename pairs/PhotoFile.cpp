/*
 * Reads a photo file the user picked, with guards. The file is opened without blocking and must be
 * a regular file. Its size is capped both by what fstat reports and by how much the read returns.
 * One decoding follows, through Decode, which checks the pixel count from the header before
 * decoding and scales down to fit the box. Refused builds a failed outcome carrying the user's
 * message. DecodePhoto uses the same Decode for bytes already stored.
 */
#include "PhotoFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Decoded { Picture, NotAPicture, TooManyPixels };

Decoded Decode(const QByteArray& bytes, const QSize& box, QImage* image)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size from the header alone, before anything is decoded.
    const QSize size = reader.size();
    // An unreadable header gives an invalid or empty size, and the bytes are then no picture.
    if (!size.isValid() || size.isEmpty())
        return Decoded::NotAPicture;
    // The product is taken in 64 bits. 11648 x 8736 = 101,756,928 passes, while 20000 x 20000 =
    // 400,000,000 is refused before decoding.
    if (qint64(size.width()) * size.height() > MaxPhotoPixels)
        return Decoded::TooManyPixels;
    if (size.width() > box.width() || size.height() > box.height())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage read = reader.read();
    if (read.isNull())
        return Decoded::NotAPicture;
    if (image)
        *image = read;
    return Decoded::Picture;
}

PhotoFile Refused(PhotoFile::Outcome outcome, const QString& path, const QString& why)
{
    // A refusal carries no bytes and no picture, only the outcome and the message naming the path.
    PhotoFile photo;
    photo.outcome = outcome;
    photo.message = QStringLiteral("الملف ") + path + u' ' + why + QStringLiteral("، فبقيت الصورة كما كانت.");
    return photo;
}

} // namespace

PhotoFile ReadPhotoFile(const QString& path, qint64 maxBytes, QSize box)
{
    using Outcome = PhotoFile::Outcome;
    // The limit is shown in megabytes to three significant digits; 64 MiB reads as 64.
    const QString tooLarge = QStringLiteral("كبير جداً لصورة شخصية (أكثر من %1 ميغابايت)")
                                 .arg(double(maxBytes) / (1024 * 1024), 0, 'g', 3);
    // Opened without waiting (a named pipe with no writer would block), then
    // asked what it is: a regular file only. A device reports the size 0, so
    // the reading itself stops at the limit too.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return Refused(Outcome::Unreadable, path, QStringLiteral("تعذّرت قراءته"));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return Refused(Outcome::NotARegularFile, path, QStringLiteral("ليس ملف صورة عادياً"));
    }
    // A file whose reported size is over the limit is refused before anything is read.
    if (status.st_size > maxBytes) {
        ::close(descriptor);
        return Refused(Outcome::TooLarge, path, tooLarge);
    }
    QFile file;
    // With AutoCloseHandle the QFile closes the descriptor itself, so it is closed by hand only
    // when this open fails.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Refused(Outcome::Unreadable, path, QStringLiteral("تعذّرت قراءته"));
    }
    // Reading one byte past the limit shows a file that grew, or whose size was not reported, as
    // too large.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return Refused(Outcome::TooLarge, path, tooLarge);
    if (file.error() != QFileDevice::NoError)
        return Refused(Outcome::Unreadable, path, QStringLiteral("تعذّرت قراءته"));

    // Decoded once, at the size it is shown at: that it decodes says it is a picture.
    QImage picture;
    switch (Decode(bytes, box, &picture)) {
    case Decoded::NotAPicture:
        return Refused(Outcome::NotAPicture, path, QStringLiteral("ليس صورة"));
    case Decoded::TooManyPixels:
        return Refused(Outcome::TooManyPixels, path,
                       QStringLiteral("صورة أكبر من %1 ميغابكسل").arg(MaxPhotoPixels / 1'000'000));
    case Decoded::Picture:
        break;
    }
    PhotoFile photo;
    photo.outcome = Outcome::Read;
    photo.bytes = std::move(bytes);
    photo.picture = std::move(picture);
    return photo;
}

QImage DecodePhoto(const QByteArray& bytes, const QSize& box)
{
    // Empty bytes, or bytes that do not decode, give a null image.
    QImage image;
    if (bytes.isEmpty())
        return image;
    Decode(bytes, box, &image);
    return image;
}
