#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The photo of a person as the pair table keeps it: the bytes of the picture
// file, unchanged, read with care since the user may choose any file.

// The largest photo file taken: a camera photo of 100 megapixels is a JPEG of
// 20 to 60 MB; the table keeps it as it is.
inline constexpr qint64 MaxPhotoFileBytes = 64 * 1024 * 1024;
// The most pixels a photo may have: camera photos of 100 megapixels
// (11648 x 8736) pass; a file that claims more is taken for a decompression
// bomb (a few kilobytes that would decode to gigabytes).
inline constexpr qint64 MaxPhotoPixels = 120'000'000;
// The size a photo is decoded at to be shown: the photo box of 120 x 150,
// twice over for sharp high-density screens.
inline constexpr QSize PhotoPictureSize(240, 300);

struct PhotoFile {
    enum class Outcome {
        Read,
        // Missing, or not readable by this user.
        Unreadable,
        // A folder, a named pipe, a device (or a link to one): never read, as
        // a pipe would wait for ever and a device never ends.
        NotARegularFile,
        TooLarge,
        NotAPicture,
        TooManyPixels,
    };
    Outcome outcome = Outcome::Unreadable;
    // The file's bytes, when read.
    QByteArray bytes;
    // Those bytes decoded at the size asked for, as DecodePhoto gives them:
    // the check that the file is a picture is its one decoding.
    QImage picture;
    // What the user is told when the photo is not taken (the previous one stays).
    QString message;
};

// Reads the photo file at `path`: only a regular file, never more than
// `maxBytes` whatever size the file claims, and only a picture that decodes
// within MaxPhotoPixels; decoded to fit inside `box`.
PhotoFile ReadPhotoFile(const QString& path, qint64 maxBytes = MaxPhotoFileBytes, QSize box = PhotoPictureSize);

// The picture of photo bytes decoded at a size that fits inside `box`
// (proportions kept, never enlarged): a large camera photo is decoded scaled,
// without ever holding its full size. A null image when the bytes are not a
// picture or claim more than MaxPhotoPixels.
QImage DecodePhoto(const QByteArray& bytes, const QSize& box);
