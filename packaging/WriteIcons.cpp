// Build step: writes the program's icon for the desktop's launcher, as PNG
// files of the usual sizes and one SVG file, all painted by the same code as
// the window icon. Usage: corvane_icons <icon theme folder> <icon name>
// It writes <folder>/<n>x<n>/apps/<name>.png and <folder>/scalable/apps/<name>.svg.
#include "widgets/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "corvane_icons: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Painting needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return Fail(QStringLiteral("usage: corvane_icons <icon theme folder> <icon name>"));
    const QDir theme(arguments[1]);
    const QString name = arguments[2];

    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        const QString folder = theme.filePath(QStringLiteral("%1x%1/apps").arg(size));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            PaintProgramIcon(painter, size);
        }
        if (!QDir().mkpath(folder) || !image.save(QDir(folder).filePath(name + QStringLiteral(".png"))))
            return Fail(QStringLiteral("cannot write the %1 pixel icon in %2").arg(size).arg(folder));
    }

    // The vector icon is painted at 64 units, the size its proportions were drawn for.
    const QString folder = theme.filePath(QStringLiteral("scalable/apps"));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".svg"));
    QDir().mkpath(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write %1").arg(path));
    {
        constexpr int Units = 64;
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(Units, Units));
        svg.setViewBox(QRect(0, 0, Units, Units));
        svg.setTitle(QStringLiteral("Corvane"));
        svg.setDescription(QStringLiteral("The icon of Corvane"));
        QPainter painter(&svg);
        PaintProgramIcon(painter, Units);
    }
    if (!file.commit())
        return Fail(QStringLiteral("cannot write %1").arg(path));
    return 0;
}
