#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QSize>

// The program's pictures are painted by code when they are asked for, so the
// repository carries no image files. Every function paints afresh on each call
// and always gives the same picture; callers keep the result if they need it
// more than once. A QGuiApplication must exist.
//
// The pictures of the main window, which every start shows, are the exception:
// the build paints them once (corvane_artwork_painter) and the program ships
// them among its resources, uncompressed, so that the start uses them where
// they lie, with nothing painted, decoded or copied (the Shipped functions).

// The four pictures of the report viewer's scroll arrows.
enum class ArrowKind { UpRest, UpPressed, DownRest, DownPressed };

// 700 x 560: the main window's night sky with the captions of the four command
// buttons, the program title and quiet areas for the wheel and the labels.
// At a larger size the right-hand column keeps to the right edge, the footer
// to the bottom, and the sky and its quiet area about `wheel` (the square the
// window fits its wheel into) fill the rest.
QPixmap MainBackground(QSize size = QSize(700, 560), QRectF wheel = QRectF(26, 146, 428, 428));

// 734 x 433: the report viewer, dark enough for light text in x 10 to 671.
QPixmap ViewerBackground();

// 39 x 39 with transparent corners: a round button with an up or down arrow.
QPixmap ArrowPicture(ArrowKind kind);

// 515 x 430: the about box with the program name and the credits.
QPixmap CreditsPicture();

// 32 x 32 with transparency: the star-wand mouse pointer of the main window's
// commands and links, with its hot spot at the star.
QPixmap PointerImage();
QPoint PointerHotSpot();

// 120 x 120 with transparent corners: the astrolabe of the birth-data form.
QPixmap DateFormPicture();

// The window icon, painted at 16, 32 and 64 pixels.
QIcon ProgramIcon();
// Paints the program's icon into the square from (0, 0) to (size, size) of any
// painter: a window's, a picture file's or a vector file's.
void PaintProgramIcon(QPainter& painter, int size);

// The pictures the build paints: each one's resource file under :/artwork/,
// which holds its pixels as they lie in a QImage of its size and format, row
// after row (in the byte order of the machine that built the program).
struct BuiltPicture {
    const char* file;
    QSize size;
    QImage::Format format;
    QImage (*paint)();
};
const QList<BuiltPicture>& BuiltPictures();

// The main window's pictures as the build painted them: the same as
// MainBackground, ProgramIcon and PointerImage, each painted afresh should the
// program lack it.
QImage ShippedMainBackground();
QIcon ShippedProgramIcon();
QPixmap ShippedPointerImage();
