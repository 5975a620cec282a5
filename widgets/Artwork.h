#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPoint>

// The program's pictures are painted by code when they are asked for, so the
// repository carries no image files. Every function paints afresh on each call
// and always gives the same picture; callers keep the result if they need it
// more than once. A QGuiApplication must exist.

// The four pictures of the report viewer's scroll arrows.
enum class ArrowKind { UpRest, UpPressed, DownRest, DownPressed };

// 700 x 560: the main window's night sky with the captions of the four command
// buttons, the program title and quiet areas for the wheel and the labels.
QPixmap MainBackground();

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
