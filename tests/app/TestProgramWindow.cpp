// The program's start with its window: the picture of the window kept from an
// earlier start stands in until the controls are made, and is taken again when
// the window made differs from it.
#include "app/FrmMain.h"
#include "app/HouseSystemChoice.h"
#include "app/ProgramWindow.h"

#include "support/WindowTesting.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// A picture unlike any window: a gradient with a square in it.
QImage SamplePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return picture;
}

// The window as it looks at rest: the focus frame of the control that the
// window's activation gave the focus to is not part of its kept picture.
QImage Picture(QWidget& window)
{
    if (QWidget* focused = window.focusWidget())
        focused->clearFocus();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestProgramWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void keptPictureReadsBackForItsKeyOnly();
    void damagedPictureFileIsNoPicture_data();
    void damagedPictureFileIsNoPicture();
    void firstStartMakesTheWindowWholeAndKeepsItsPicture();
    void keptPictureStandsInUntilTheControlsAreMade();
    void pictureUnlikeTheWindowIsTakenAgain();
    void anotherHouseSystemStartsWithoutTheKeptPicture();
    void controlsMadeLateTakeTheFocusOfAnActiveWindow();

private:
    std::unique_ptr<ProgramWindow> Start() { return std::make_unique<ProgramWindow>(*qApp, m_data.path(), FixedClock); }
    static QString KeptFile() { return ProgramWindow::FirstFrameFile(); }

    QTemporaryDir m_data;
    QTemporaryDir m_cache;
};

void TestProgramWindow::initTestCase()
{
    // The kept picture goes to a cache folder of the test's own, never the user's.
    QVERIFY(m_cache.isValid() && m_data.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    QVERIFY(KeptFile().startsWith(m_cache.path()));
}

void TestProgramWindow::init()
{
    QFile::remove(KeptFile());
}

void TestProgramWindow::keptPictureReadsBackForItsKeyOnly()
{
    const QString file = m_cache.filePath(QStringLiteral("sample.frame"));
    const QImage picture = SamplePicture(37, 23); // rows of no multiple of 16 bytes
    const QString key = QStringLiteral("1.0 xcb 96 1 B");
    QVERIFY(FirstFramePicture::Write(file, key, picture));
    const QImage read = FirstFramePicture::Read(file, key);
    QCOMPARE(read.format(), QImage::Format_RGB32);
    QCOMPARE(read, picture);
    QVERIFY(FirstFramePicture::Read(file, QStringLiteral("1.0 xcb 120 1 B")).isNull());
    QVERIFY(FirstFramePicture::Read(file, QString()).isNull());
    QVERIFY(FirstFramePicture::Read(m_cache.filePath(QStringLiteral("none.frame")), key).isNull());

    // Written again while the picture read from it is still in use: the old picture stays whole.
    QVERIFY(FirstFramePicture::Write(file, key, SamplePicture(5, 5)));
    QCOMPARE(read, picture);
    QCOMPARE(FirstFramePicture::Read(file, key).size(), QSize(5, 5));
}

void TestProgramWindow::damagedPictureFileIsNoPicture_data()
{
    const QString file = m_cache.filePath(QStringLiteral("whole.frame"));
    QVERIFY(FirstFramePicture::Write(file, QStringLiteral("k"), SamplePicture(8, 4)));
    const QByteArray whole = Contents(file);
    QVERIFY(!whole.isEmpty());
    // The header: 8 bytes of mark, then width, height and the key's length.
    const auto withNumber = [&whole](int offset, quint32 number) {
        QByteArray bytes = whole;
        std::memcpy(bytes.data() + offset, &number, sizeof(number));
        return bytes;
    };
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header cut short") << whole.left(12);
    QTest::newRow("last row cut short") << whole.chopped(1);
    QTest::newRow("longer than its pixels") << whole + QByteArray(4, '\0');
    QTest::newRow("another mark") << QByteArray("PNG") + whole.mid(3);
    QTest::newRow("no width") << withNumber(8, 0);
    QTest::newRow("huge height") << withNumber(12, 0xFFFFFFFF);
    QTest::newRow("key longer than the file") << withNumber(16, 0x7FFFFFFF);
}

void TestProgramWindow::damagedPictureFileIsNoPicture()
{
    QFETCH(QByteArray, bytes);
    const QString file = m_cache.filePath(QStringLiteral("damaged.frame"));
    Store(file, bytes);
    QVERIFY(FirstFramePicture::Read(file, QStringLiteral("k")).isNull());
}

void TestProgramWindow::firstStartMakesTheWindowWholeAndKeepsItsPicture()
{
    const auto program = Start();
    FrmMain& window = program->Window();
    // Whole before it is shown: the first painting shows the controls.
    QVERIFY(program->Whole());
    QVERIFY(window.findChild<QPushButton*>(QStringLiteral("CmdDate")));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Kept once the window is painted: the window as it shows, in the file's last bytes.
    QTRY_VERIFY(QFile::exists(KeptFile()));
    const QImage shown = Picture(window);
    QCOMPARE(shown.size(), window.size());
    const QByteArray kept = Contents(KeptFile());
    const qsizetype pixels = shown.sizeInBytes();
    QVERIFY(kept.size() > pixels);
    QVERIFY(kept.right(pixels) == QByteArray::fromRawData(reinterpret_cast<const char*>(shown.constBits()), pixels));
}

void TestProgramWindow::keptPictureStandsInUntilTheControlsAreMade()
{
    QImage made;
    {
        const auto first = Start();
        QVERIFY(QTest::qWaitForWindowExposed(&first->Window()));
        QTRY_VERIFY(QFile::exists(KeptFile()));
        made = Picture(first->Window());
    }
    const QByteArray kept = Contents(KeptFile());

    const auto program = Start();
    FrmMain& window = program->Window();
    // Shown with nothing laid out: the kept picture in place of the controls.
    QVERIFY(!program->Whole());
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("CmdDate")));
    QCOMPARE(Picture(window), made);
    QTRY_VERIFY(program->Whole());

    // The controls made then show as they would have from the start, and
    // draw the picture that stood in for them, which is kept as it was.
    for (const char* name : { "CmdDate", "CmdSave", "LabPresentation", "LabExit", "LabHouseSystem" }) {
        auto* control = window.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(control && control->isVisible(), name);
    }
    for (const char* name : { "LabCur", "LabHousesDrawn" }) {
        auto* control = window.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(control && !control->isVisible(), name);
    }
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("LabPresentation"))->text().isEmpty());
    QCOMPARE(Picture(window), made);
    QCOMPARE(Contents(KeptFile()), kept);
}

void TestProgramWindow::pictureUnlikeTheWindowIsTakenAgain()
{
    QImage made;
    {
        const auto first = Start();
        QVERIFY(QTest::qWaitForWindowExposed(&first->Window()));
        QTRY_VERIFY(QFile::exists(KeptFile()));
        made = Picture(first->Window());
    }
    // Kept under the right key, but of another window (a font or a layout changed since).
    const QImage unlike = SamplePicture(made.width(), made.height());
    QByteArray kept = Contents(KeptFile());
    const qsizetype pixels = qsizetype(made.width()) * made.height() * 4;
    QVERIFY(kept.size() > pixels);
    kept.replace(kept.size() - pixels, pixels,
                 QByteArray(reinterpret_cast<const char*>(unlike.constBits()), pixels));
    Store(KeptFile(), kept);

    const auto program = Start();
    QVERIFY(!program->Whole());
    QCOMPARE(Picture(program->Window()), unlike);
    QTRY_VERIFY(program->Whole());
    QCOMPARE(Picture(program->Window()), made);
    QTRY_VERIFY(Contents(KeptFile()) != kept);
    // The next start stands in with the window as it is now.
    const auto next = Start();
    QVERIFY(!next->Whole());
    QCOMPARE(Picture(next->Window()), made);
}

void TestProgramWindow::anotherHouseSystemStartsWithoutTheKeptPicture()
{
    {
        const auto first = Start();
        QVERIFY(QTest::qWaitForWindowExposed(&first->Window()));
        QTRY_VERIFY(QFile::exists(KeptFile()));
    }
    // The window names the house system chosen: a picture naming the one
    // chosen before does not stand in for it.
    SetChosenHouseSystem(QStringLiteral("K"));
    const auto program = Start();
    SetChosenHouseSystem(QString());
    QVERIFY(program->Whole());
    QCOMPARE(program->Window().findChild<QLabel*>(QStringLiteral("LabHouseSystem"))->text(),
             HouseSystemCaption(QStringLiteral("K")));
}

void TestProgramWindow::controlsMadeLateTakeTheFocusOfAnActiveWindow()
{
    {
        const auto first = Start();
        ShowActive(first->Window());
        QTRY_VERIFY(QFile::exists(KeptFile()));
        QVERIFY(first->Window().focusWidget());
        QCOMPARE(first->Window().focusWidget()->objectName(), QStringLiteral("CmdDate"));
    }
    // Active before its controls exist, the window gives the focus to the same one once they do.
    const auto program = Start();
    ShowActive(program->Window());
    QTRY_VERIFY(program->Whole());
    QVERIFY(program->Window().focusWidget());
    QCOMPARE(program->Window().focusWidget()->objectName(), QStringLiteral("CmdDate"));
}

QTEST_MAIN(TestProgramWindow)
#include "TestProgramWindow.moc"
