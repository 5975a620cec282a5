#include "ProgramWindow.h"

#include "FrmMain.h"
#include "HouseSystemChoice.h"
#include "cities/CityTable.h"
#include "pairs/PairTable.h"
#include "widgets/NightTheme.h"
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// The file: this mark, the picture's width and height and the key's length
// (32-bit numbers in the machine's order), the key in UTF-8, then the rows of
// pixels from the next multiple of 16 bytes on.
constexpr char FrameMark[8] = { 'C', 'R', 'V', 'F', 'R', 'M', '0', '1' };
constexpr qint64 FrameHeaderBytes = sizeof(FrameMark) + 3 * sizeof(quint32);
constexpr quint32 LongestKey = 4096;
constexpr int LargestSide = 16384;

qint64 PixelsOffset(quint32 keyBytes)
{
    return (FrameHeaderBytes + keyBytes + 15) / 16 * 16;
}

// What the window's first picture depends on besides its code and texts.
QString FirstFrameKey()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QString();
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QStringLiteral(CORVANE_VERSION), QGuiApplication::platformName())
        .arg(screen->logicalDotsPerInch())
        .arg(screen->devicePixelRatio())
        .arg(ChosenHouseSystem());
}

// Runs `then` from the event loop once `window` has been painted (and so put
// on the screen), or after a moment should the window not be painted at once
// (shown minimised, or on no screen).
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> then)
        : m_then(std::move(then))
    {
        window->installEventFilter(this);
        QTimer::singleShot(LongestWaitMilliseconds, this, &AfterFirstPaint::Run);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &AfterFirstPaint::Run);
        }
        return false;
    }

private:
    static constexpr int LongestWaitMilliseconds = 500;

    void Run()
    {
        if (m_then)
            std::exchange(m_then, nullptr)();
    }

    std::function<void()> m_then;
};

} // namespace

ProgramWindow::ProgramWindow(QApplication& application, const QString& dataFolderOption, const QDateTime& now)
{
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ApplyNightTheme(application);
    InstallQtTranslations(application);

    m_data = PrepareDataFolder(dataFolderOption, { CityTable::FileName(), PairTable::FileName() });
    m_window = std::make_unique<FrmMain>(m_catalogue, now, m_data.path, nullptr, FrmMain::Controls::Later);
    m_firstFrameKey = FirstFrameKey();
    const QImage kept
        = m_firstFrameKey.isEmpty() ? QImage() : FirstFramePicture::Read(FirstFrameFile(), m_firstFrameKey);
    // A picture taken on a screen of another pixel ratio is not of the window's size here.
    if (kept.isNull() || kept.deviceIndependentSize() != QSizeF(m_window->size())) {
        MakeWhole(QImage());
    } else {
        // Nothing is laid out before the first painting: fonts, texts and
        // controls come once the kept picture of them is on the screen.
        m_window->SetStandIn(kept);
        m_afterFirstPaint = std::make_unique<AfterFirstPaint>(m_window.get(), [this, kept] { MakeWhole(kept); });
    }
    m_window->show();
}

ProgramWindow::~ProgramWindow() = default;

void ProgramWindow::MakeWhole(const QImage& shown)
{
    m_catalogue = TextCatalogue::LoadShipped();
    QImage made;
    m_window->BuildRest(&made);
    m_whole = true;
    if (m_firstFrameKey.isEmpty() || made.convertToFormat(QImage::Format_RGB32) == shown)
        return;
    // Kept once the window is on the screen whole, so that the writing delays neither painting.
    const auto keep = [key = m_firstFrameKey, made] { FirstFramePicture::Write(FirstFrameFile(), key, made); };
    if (m_window->isVisible())
        QTimer::singleShot(0, m_window.get(), keep);
    else
        m_afterFirstPaint = std::make_unique<AfterFirstPaint>(m_window.get(), keep);
}

QString ProgramWindow::FirstFrameFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("MainWindow.frame"));
}

namespace FirstFramePicture {

QImage Read(const QString& file, const QString& key)
{
    auto source = std::make_unique<QFile>(file);
    if (!source->open(QIODevice::ReadOnly) || source->size() < FrameHeaderBytes)
        return QImage();
    const qint64 size = source->size();
    const uchar* bytes = source->map(0, size);
    if (!bytes || std::memcmp(bytes, FrameMark, sizeof(FrameMark)) != 0)
        return QImage();
    quint32 numbers[3];
    std::memcpy(numbers, bytes + sizeof(FrameMark), sizeof(numbers));
    const auto [width, height, keyBytes] = numbers;
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide || keyBytes > LongestKey
        || size != PixelsOffset(keyBytes) + qint64(width) * height * 4)
        return QImage();
    const QByteArray keptKey = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes) + FrameHeaderBytes,
                                                       qsizetype(keyBytes));
    if (keptKey != key.toUtf8())
        return QImage();
    // The picture reads the mapped file where it lies, and closes it when the last copy of it goes.
    QFile* mapped = source.release();
    QImage picture(
        bytes + PixelsOffset(keyBytes), int(width), int(height), qsizetype(width) * 4, QImage::Format_RGB32,
        [](void* file) { delete static_cast<QFile*>(file); }, mapped);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        picture.setDevicePixelRatio(screen->devicePixelRatio());
    return picture;
}

bool Write(const QString& file, const QString& key, const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const QByteArray keyBytes = key.toUtf8();
    if (pixels.isNull() || pixels.width() > LargestSide || pixels.height() > LargestSide
        || keyBytes.size() > qsizetype(LongestKey))
        return false;
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QByteArray header(PixelsOffset(quint32(keyBytes.size())), '\0');
    const quint32 numbers[3] = { quint32(pixels.width()), quint32(pixels.height()), quint32(keyBytes.size()) };
    std::memcpy(header.data(), FrameMark, sizeof(FrameMark));
    std::memcpy(header.data() + sizeof(FrameMark), numbers, sizeof(numbers));
    std::memcpy(header.data() + FrameHeaderBytes, keyBytes.constData(), keyBytes.size());
    // Written beside the file and renamed over it, so that a start never reads
    // it half-written; not synced to the disk, which a picture that is taken
    // again at the next start does not need.
    QTemporaryFile target(file + QStringLiteral(".XXXXXX"));
    bool written = target.open() && target.write(header) == header.size();
    const qint64 rowBytes = qint64(pixels.width()) * 4;
    for (int y = 0; written && y < pixels.height(); ++y)
        written = target.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes) == rowBytes;
    written = written && target.flush();
    if (!written
        || std::rename(QFile::encodeName(target.fileName()).constData(), QFile::encodeName(file).constData()) != 0)
        return false;
    target.setAutoRemove(false);
    return true;
}

} // namespace FirstFramePicture
