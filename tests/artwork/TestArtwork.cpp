/*
 * Checks the painted pictures: each has a fixed size and repeats pixel for pixel, pressed arrows
 * visibly differ from resting ones, the pictures shipped as resources match what the code paints
 * now, the pointer is clear at its corners and solid at its hot spot, and the icon offers 16, 32
 * and 64 pixel sizes. Each painting is wrapped as a callable so one data-driven test can paint it
 * twice and compare the results.
 */
#include "widgets/Artwork.h"

#include <QImage>
#include <QResource>
#include <QTest>

#include <functional>

using Painting = std::function<QPixmap()>;
// Registering the callable type lets it travel through a QTest data column.
Q_DECLARE_METATYPE(Painting)

class TestArtwork : public QObject {
    Q_OBJECT

private slots:
    void picturesHaveTheirSizesAndRepeatExactly_data();
    void picturesHaveTheirSizesAndRepeatExactly();
    void pressedArrowsDifferFromRestingOnes_data();
    void pressedArrowsDifferFromRestingOnes();
    void shippedPicturesAreThePaintedOnes();
    void pointerIsTransparentAroundItsStar();
    void iconHasItsThreeSizes();
};

void TestArtwork::picturesHaveTheirSizesAndRepeatExactly_data()
{
    QTest::addColumn<Painting>("paint");
    QTest::addColumn<QSize>("size");
    // Painted with no size, the main background is expected at 700 by 560; given a size, it takes
    // that size.
    QTest::newRow("main background") << Painting([] { return MainBackground(); }) << QSize(700, 560);
    QTest::newRow("main background, grown") << Painting([] { return MainBackground(QSize(1600, 1000)); }) << QSize(1600, 1000);
    QTest::newRow("viewer background") << Painting(ViewerBackground) << QSize(734, 433);
    QTest::newRow("credits") << Painting(CreditsPicture) << QSize(515, 430);
    QTest::newRow("pointer") << Painting(PointerImage) << QSize(32, 32);
    QTest::newRow("birth-data form") << Painting(DateFormPicture) << QSize(120, 120);
    // Each of the four arrow kinds gets its own row, named by its number, and all are 39 by 39.
    for (const ArrowKind kind : {ArrowKind::UpRest, ArrowKind::UpPressed, ArrowKind::DownRest, ArrowKind::DownPressed})
        QTest::addRow("arrow %d", int(kind)) << Painting([kind] { return ArrowPicture(kind); }) << QSize(39, 39);
}

// The star field comes from a fixed seed: the same picture on every call and run.
void TestArtwork::picturesHaveTheirSizesAndRepeatExactly()
{
    QFETCH(Painting, paint);
    QFETCH(QSize, size);
    const QImage first = paint().toImage();
    QCOMPARE(first.size(), size);
    // Two separate calls are compared, so anything random in the painting must come out the same
    // each time.
    QVERIFY2(first == paint().toImage(), "two paintings of the same picture differ");
}

void TestArtwork::pressedArrowsDifferFromRestingOnes_data()
{
    QTest::addColumn<ArrowKind>("rest");
    QTest::addColumn<ArrowKind>("pressed");
    QTest::newRow("up") << ArrowKind::UpRest << ArrowKind::UpPressed;
    QTest::newRow("down") << ArrowKind::DownRest << ArrowKind::DownPressed;
}

void TestArtwork::pressedArrowsDifferFromRestingOnes()
{
    QFETCH(ArrowKind, rest);
    QFETCH(ArrowKind, pressed);
    // Both images are converted to one format so that pixel() reads them alike.
    const QImage restImage = ArrowPicture(rest).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage pressedImage = ArrowPicture(pressed).toImage().convertToFormat(QImage::Format_ARGB32);
    int changed = 0;
    for (int y = 0; y < restImage.height(); ++y)
        for (int x = 0; x < restImage.width(); ++x)
            if (qGray(restImage.pixel(x, y)) / 16 != qGray(pressedImage.pixel(x, y)) / 16)
                ++changed;
    // A visible change, not a few pixels of rounding: well over a tenth of the button.
    QVERIFY2(changed > 39 * 39 / 10, qPrintable(QStringLiteral("only %1 pixels changed").arg(changed)));
    QVERIFY(ArrowPicture(ArrowKind::UpRest).toImage() != ArrowPicture(ArrowKind::DownRest).toImage());
}

// The build paints the main window's pictures and the program ships them:
// each is the one the code paints now, pixel for pixel, and the window gets them.
void TestArtwork::shippedPicturesAreThePaintedOnes()
{
    for (const BuiltPicture& picture : BuiltPictures()) {
        const QResource resource(QStringLiteral(":/artwork/") + QLatin1String(picture.file));
        QVERIFY2(resource.isValid(), picture.file);
        // An uncompressed resource holds the raw pixels at four bytes each with no row padding, so
        // a 32 by 32 picture is 4096 bytes.
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        QCOMPARE(resource.size(), qint64(picture.size.width()) * picture.size.height() * 4);
        const QImage painted = picture.paint();
        QCOMPARE(painted.size(), picture.size);
        QCOMPARE(painted.format(), picture.format);
        // The image is laid over the resource's bytes with rows of width * 4 bytes in the painted
        // format, so the comparison is pixel by pixel.
        const QImage shipped(resource.data(), picture.size.width(), picture.size.height(), picture.size.width() * 4,
                             picture.format);
        QVERIFY2(shipped == painted, picture.file);
    }
    // Both sides are converted to one format before comparing, since the shipped and painted
    // backgrounds may not share one.
    QVERIFY(ShippedMainBackground().convertToFormat(QImage::Format_ARGB32)
            == MainBackground().toImage().convertToFormat(QImage::Format_ARGB32));
    QVERIFY(ShippedPointerImage().toImage() == PointerImage().toImage());
    const QIcon icon = ShippedProgramIcon();
    for (const int side : { 16, 32, 64 })
        QVERIFY(icon.pixmap(side).toImage() == ProgramIcon().pixmap(side).toImage());
}

void TestArtwork::pointerIsTransparentAroundItsStar()
{
    const QImage pointer = PointerImage().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(pointer.hasAlphaChannel());
    // The top-right and bottom-left corners must be fully transparent, while the hot spot must be
    // fully opaque.
    QCOMPARE(qAlpha(pointer.pixel(31, 0)), 0);
    QCOMPARE(qAlpha(pointer.pixel(0, 31)), 0);
    const QPoint hotSpot = PointerHotSpot();
    QVERIFY(QRect(0, 0, 32, 32).contains(hotSpot));
    QCOMPARE(qAlpha(pointer.pixel(hotSpot)), 255);
}

void TestArtwork::iconHasItsThreeSizes()
{
    const QIcon icon = ProgramIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    // Every one of the three square sizes must be listed, not only the largest.
    for (const int side : {16, 32, 64})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QStringLiteral("no %1 pixel icon").arg(side)));
}

QTEST_MAIN(TestArtwork)
#include "TestArtwork.moc"
