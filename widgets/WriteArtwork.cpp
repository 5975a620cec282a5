// Build step: paints the pictures of the main window once, as the program
// ships them, so that the start uses them instead of painting them. Each is
// written as its pixels lie in a QImage of its format, row after row, which the
// program keeps uncompressed among its resources and shows where they lie. (A
// PNG takes about as long to decode as the painting takes, and so does
// decompressing the pixels into fresh memory.)
// Usage: corvane_artwork_painter <folder>
#include "widgets/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Painting needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: corvane_artwork_painter <folder>\n");
        return 1;
    }
    const QDir folder(arguments[1]);
    for (const BuiltPicture& picture : BuiltPictures()) {
        const QString path = folder.filePath(QLatin1String(picture.file));
        const QImage image = picture.paint().convertToFormat(picture.format);
        if (image.size() != picture.size) {
            std::fprintf(stderr, "corvane_artwork_painter: %s is not of its size\n", picture.file);
            return 1;
        }
        const qint64 rowBytes = qint64(image.width()) * 4;
        QSaveFile file(path);
        bool written = file.open(QIODevice::WriteOnly);
        for (int y = 0; written && y < image.height(); ++y)
            written = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
        if (!written || !file.commit()) {
            std::fprintf(stderr, "corvane_artwork_painter: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
