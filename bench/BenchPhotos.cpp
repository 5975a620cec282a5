// Choosing and showing a person's photo: a camera photo of many megapixels is
// read as a file of bytes and decoded at the size of the photo box, never at
// its full size. Reported per photo size: the time of ReadPhotoFile (all that
// choosing a photo costs: the file read, and its one decoding for the box,
// which is also the check that it is a picture) and of decoding stored bytes
// for the box, with as a counter the peak resident memory that the decoding
// adds (VmHWM, reset before each run).
#include "pairs/PhotoFile.h"

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

namespace {

// A camera-sized JPEG with some detail in it, baseline as cameras write them,
// or progressive (which the decoder holds whole as coefficients, whatever the
// size it is scaled to).
QByteArray CameraJpeg(int width, int height, bool progressive = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 13)
            image.setPixel(x, y, qRgb(x % 255, y % 255, (x * y) % 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

const QSize Sizes[] = { { 4000, 3000 }, { 8160, 6120 }, { 11648, 8736 } };

void BM_ReadPhotoFile(benchmark::State& run)
{
    const QSize size = Sizes[run.range(0)];
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("camera.jpg"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(CameraJpeg(size.width(), size.height()));
    }
    for (auto _ : run) {
        const PhotoFile photo = ReadPhotoFile(path, 64 * 1024 * 1024);
        if (photo.outcome != PhotoFile::Outcome::Read)
            run.SkipWithError("the photo was refused");
        benchmark::DoNotOptimize(photo.bytes);
    }
    run.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
}
BENCHMARK(BM_ReadPhotoFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_DecodePhotoForTheBox(benchmark::State& run)
{
    const QSize size = Sizes[run.range(0)];
    const bool progressive = run.range(1) != 0;
    const QByteArray bytes = CameraJpeg(size.width(), size.height(), progressive);
    long added = 0;
    for (auto _ : run) {
        bench::ResetPeak();
        const long before = bench::StatusKiB("VmRSS");
        const QImage image = DecodePhoto(bytes, PhotoPictureSize);
        added = std::max(added, bench::StatusKiB("VmHWM") - before);
        if (image.isNull())
            run.SkipWithError("the photo did not decode");
        benchmark::DoNotOptimize(image);
    }
    run.counters["peak_added_KiB"] = double(added);
    run.counters["file_KiB"] = double(bytes.size()) / 1024;
    run.SetLabel(QStringLiteral("%1x%2%3").arg(size.width()).arg(size.height())
                     .arg(progressive ? QStringLiteral(" progressive") : QString()).toStdString());
}
BENCHMARK(BM_DecodePhotoForTheBox)->ArgsProduct({ { 0, 1, 2 }, { 0, 1 } })->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithGuiApplication(argc, argv);
}
