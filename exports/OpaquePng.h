#pragma once

#include <QString>

class QIODevice;
class QImage;

// Writes `image`, an opaque picture, as an 8-bit RGB PNG to `device`, made
// for speed: the rows unfiltered and deflated at level 2. A drawing on white
// paper (the wheel) is written in a fraction of the time that Qt's writer
// takes with the library's defaults (every filter tried on every row, level 6),
// and the file is no larger. The alpha channel is not written: every pixel is
// taken as opaque. Format_RGB32 is written without a copy; any other format is
// converted first.
// False, with the device's or the PNG library's words in `error`, when it
// fails; what was written by then is left for the caller to discard.
bool WriteOpaquePng(QIODevice& device, const QImage& image, QString* error = nullptr);
