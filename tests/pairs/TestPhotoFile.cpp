// Reading a photo file the user chose, and decoding photos at the size shown.
#include "pairs/PhotoFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(PhotoFile::Outcome)

namespace {

QByteArray Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 30);
    return bytes;
}

QByteArray SmallJpeg()
{
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return Jpeg(image);
}

// A real photo of a camera's size: one flat grey, so that it stays small.
QByteArray CameraJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(128);
    return Jpeg(image);
}

// The same JPEG claiming other dimensions in its frame header: what a
// decompression bomb looks like to the reader.
QByteArray ClaimingSize(QByteArray jpeg, int width, int height)
{
    for (qsizetype i = 0; i + 8 < jpeg.size(); ++i) {
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            return jpeg;
        }
    }
    qFatal("no frame header");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestPhotoFile : public QObject {
    Q_OBJECT

private slots:
    void onlyRegularPictureFilesAreRead_data();
    void onlyRegularPictureFilesAreRead();
    void largePhotosAreDecodedAtTheSizeShown();

private:
    QTemporaryDir m_folder;
};

void TestPhotoFile::onlyRegularPictureFilesAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<PhotoFile::Outcome>("outcome");
    const QDir folder(m_folder.path());
    const QByteArray small = SmallJpeg();

    Write(folder.filePath("portrait.jpg"), small);
    QTest::newRow("a JPEG") << "portrait.jpg" << PhotoFile::Outcome::Read;
    // A named pipe froze the program; a link to /dev/zero passed the size
    // check (a device reports 0) and was read until memory ran out.
    QVERIFY(::mkfifo(QFile::encodeName(folder.filePath("pipe.jpg")).constData(), 0600) == 0);
    QTest::newRow("a named pipe") << "pipe.jpg" << PhotoFile::Outcome::NotARegularFile;
    QVERIFY(QFile::link("/dev/zero", folder.filePath("zero.jpg")));
    QTest::newRow("a link to /dev/zero") << "zero.jpg" << PhotoFile::Outcome::NotARegularFile;
    QVERIFY(folder.mkdir("folder.jpg"));
    QTest::newRow("a folder") << "folder.jpg" << PhotoFile::Outcome::NotARegularFile;
    QVERIFY(QFile::link(folder.filePath("portrait.jpg"), folder.filePath("link.jpg")));
    QTest::newRow("a link to a JPEG") << "link.jpg" << PhotoFile::Outcome::Read;
    QTest::newRow("missing") << "gone.jpg" << PhotoFile::Outcome::Unreadable;
    Write(folder.filePath("letter.jpg"), "Dear Omar,");
    QTest::newRow("not a picture") << "letter.jpg" << PhotoFile::Outcome::NotAPicture;
    Write(folder.filePath("large.jpg"), small + QByteArray(MaxPhotoFileBytes, '\0'));
    QTest::newRow("over the limit") << "large.jpg" << PhotoFile::Outcome::TooLarge;
    // 8160 x 6120 pixels in a few hundred kilobytes: over Qt's default
    // decoding limit (about 33 megapixels) when decoded whole.
    Write(folder.filePath("camera.jpg"), CameraJpeg(8160, 6120));
    QTest::newRow("a 50-megapixel camera photo") << "camera.jpg" << PhotoFile::Outcome::Read;
    Write(folder.filePath("bomb.jpg"), ClaimingSize(small, 65000, 65000));
    QTest::newRow("a decompression bomb") << "bomb.jpg" << PhotoFile::Outcome::TooManyPixels;
    Write(folder.filePath("just-over.jpg"), ClaimingSize(small, 12000, 10001));
    QTest::newRow("just over the pixels") << "just-over.jpg" << PhotoFile::Outcome::TooManyPixels;
}

void TestPhotoFile::onlyRegularPictureFilesAreRead()
{
    QFETCH(QString, name);
    QFETCH(PhotoFile::Outcome, outcome);
    const QString path = QDir(m_folder.path()).filePath(name);
    const PhotoFile photo = ReadPhotoFile(path);
    QCOMPARE(photo.outcome, outcome);
    if (outcome == PhotoFile::Outcome::Read) {
        QVERIFY(photo.message.isEmpty());
        // The file as it is, not re-encoded.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(photo.bytes, file.readAll());
        // Decoded once, for the box.
        QVERIFY(!photo.picture.isNull());
        QCOMPARE(photo.picture, DecodePhoto(photo.bytes, PhotoPictureSize));
    } else {
        QVERIFY(photo.bytes.isEmpty());
        QVERIFY(photo.picture.isNull());
        QVERIFY2(photo.message.contains(path) && photo.message.endsWith(QStringLiteral("فبقيت الصورة كما كانت.")),
                 qPrintable(photo.message));
    }
}

void TestPhotoFile::largePhotosAreDecodedAtTheSizeShown()
{
    // A 100-megapixel camera (11648 x 8736) decodes into the box, proportions
    // kept; a small photo is not enlarged.
    const QSize box(240, 300);
    const QImage camera = DecodePhoto(CameraJpeg(11648, 8736), box);
    QCOMPARE(camera.size(), QSize(240, 180));
    QCOMPARE(qGray(camera.pixel(120, 90)), 128);
    QCOMPARE(DecodePhoto(SmallJpeg(), box).size(), QSize(40, 50));
    QVERIFY(DecodePhoto(ClaimingSize(SmallJpeg(), 65000, 65000), box).isNull());
    QVERIFY(DecodePhoto("Dear Omar,", box).isNull());
    QVERIFY(DecodePhoto({}, box).isNull());
}

QTEST_GUILESS_MAIN(TestPhotoFile)
#include "TestPhotoFile.moc"
