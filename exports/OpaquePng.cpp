#include "OpaquePng.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>

#include <png.h>

namespace {

// The written bytes are gathered and handed to the device in blocks of this size.
constexpr qsizetype BlockBytes = 256 * 1024;
// The compressed data is split into chunks of this size.
constexpr png_size_t ChunkBytes = 128 * 1024;

struct Output {
    QIODevice* device = nullptr;
    QByteArray pending;
    // Why the writing stopped: the device's or the library's words.
    QString failure;
};

bool Flush(Output& output)
{
    if (output.pending.isEmpty())
        return true;
    if (output.device->write(output.pending) != output.pending.size()) {
        output.failure = output.device->errorString();
        return false;
    }
    output.pending.clear();
    return true;
}

// The library's callbacks. An error leaves through png_longjmp back to
// Encode: nothing on the way owns anything that would need destroying.
void WriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* output = static_cast<Output*>(png_get_io_ptr(png));
    output->pending.append(reinterpret_cast<const char*>(data), qsizetype(length));
    if (output->pending.size() >= BlockBytes && !Flush(*output))
        png_error(png, "write failed");
}

void FlushBytes(png_structp)
{
}

[[noreturn]] void Fail(png_structp png, png_const_charp message)
{
    auto* output = static_cast<Output*>(png_get_error_ptr(png));
    if (output->failure.isEmpty())
        output->failure = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp)
{
}

// Kept apart from WriteOpaquePng so that the frame that setjmp returns to
// holds no object with a destructor and no variable changed after it.
bool Encode(png_structp png, png_infop info, const QImage& image)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    // No filter: a drawing on paper is long runs of the same bytes already,
    // which deflate finds as they are; choosing a filter for every row (the
    // library's default) costs more time than it saves bytes here, and Sub
    // or Up make these files larger. Level 2 deflates them nearly as well as
    // the default level 6, several times faster.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 2);
    png_set_compression_buffer_size(png, ChunkBytes);
    png_write_info(png, info);
    // Format_RGB32 holds each pixel as the 32-bit number 0xffRRGGBB: the
    // library drops the filler byte and puts the colours in PNG's order.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    return true;
}

} // namespace

bool WriteOpaquePng(QIODevice& device, const QImage& image, QString* error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("empty image");
        return false;
    }
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    Output output;
    output.device = &device;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, Fail, Warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    png_set_write_fn(png, &output, WriteBytes, FlushBytes);
    const bool encoded = Encode(png, info, rgb);
    png_destroy_write_struct(&png, &info);
    if (!encoded || !Flush(output)) {
        if (error)
            *error = output.failure;
        return false;
    }
    return true;
}
