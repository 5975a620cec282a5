/*
 * Checks the main wheel's geometry and label texts against fixed numbers: where a longitude lands
 * on a given ring, the corner of a sign glyph, which sign and degree text a longitude gets, and
 * the name for each body index. Each point test calls WheelAngle, then WheelRadius, then
 * WheelPoint, so a change to any of the three shows up here. The expected points put the wheel's
 * centre at (240, 360) and the sign ring's outer edge at radius 125.
 */
#include "wheel/WheelDrawing.h"
#include "wheel/WheelGeometry.h"

#include <QTest>

class TestWheelGeometry : public QObject {
    Q_OBJECT

private slots:
    void wheelPoints_data();
    void wheelPoints();
    void glyphCorner();
    void signNames_data();
    void signNames();
    void degreeTexts_data();
    void degreeTexts();
    void bodyNames();
};

void TestWheelGeometry::wheelPoints_data()
{
    // Each row holds a longitude, a ring divisor and the expected point. The ring's radius can be
    // read off the point, e.g. 240 − 28.023317 = 211.976683 for RingDivide.
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("divisor");
    QTest::addColumn<QPointF>("expected");
    // 0 Aries at the left, longitude growing counter-clockwise on a y-down surface.
    QTest::newRow("0 on the sign ring: left") << 0.0 << WheelDivisor::SignRingOuter << QPointF(115, 360);
    // Longitude 90 lands 125 below the centre, at 360 + 125 = 485, because y grows downward.
    QTest::newRow("90: below") << 90.0 << WheelDivisor::SignRingOuter << QPointF(240, 485);
    QTest::newRow("180: right") << 180.0 << WheelDivisor::SignRingOuter << QPointF(365, 360);
    QTest::newRow("270: above") << 270.0 << WheelDivisor::SignRingOuter << QPointF(240, 235);
    // 360 and −90 must land on the same points as 0 and 270, so the angle has to wrap in both
    // directions.
    QTest::newRow("360 is 0") << 360.0 << WheelDivisor::SignRingOuter << QPointF(115, 360);
    QTest::newRow("negative longitude") << -90.0 << WheelDivisor::SignRingOuter << QPointF(240, 235);
    QTest::newRow("circle between the rings, 211.977") << 0.0 << WheelDivisor::RingDivide << QPointF(28.023317, 360);
    QTest::newRow("inner marker end, 137.931") << 90.0 << WheelDivisor::InnerRingMarker << QPointF(240, 497.931);
    QTest::newRow("innermost circle, 85.106") << 180.0 << WheelDivisor::Innermost << QPointF(325.106, 360);
}

void TestWheelGeometry::wheelPoints()
{
    QFETCH(double, longitude);
    QFETCH(double, divisor);
    QFETCH(QPointF, expected);
    const WheelGeometry geometry = MainWheelGeometry();
    const QPointF point = WheelPoint(geometry, WheelAngle(geometry, longitude), WheelRadius(geometry, divisor));
    // Both coordinates must lie within 0.0005, which matches the three-decimal expectations. On
    // failure the message prints the point found to six places.
    QVERIFY2(std::abs(point.x() - expected.x()) < 0.0005 && std::abs(point.y() - expected.y()) < 0.0005,
             qPrintable(QStringLiteral("got (%1, %2)").arg(point.x(), 0, 'f', 6).arg(point.y(), 0, 'f', 6)));
}

void TestWheelGeometry::glyphCorner()
{
    // A sign glyph centred on longitude 0 of the sign glyphs' ring (105.263).
    const WheelGeometry geometry = MainWheelGeometry();
    const QPointF centre = WheelPoint(geometry, WheelAngle(geometry, 0), WheelRadius(geometry, WheelDivisor::SignGlyph));
    const double offset = WheelRadius(geometry, WheelDivisor::GlyphOffset);
    QCOMPARE(offset, 8.0);
    // Corner: x = 240 − 105.263 − 8 = 126.737 and y = 360 − 8 = 352. At longitude 0, y is exact,
    // hence the 1e-9 tolerance on it.
    QVERIFY2(std::abs(centre.x() - offset - 126.737) < 0.0005, qPrintable(QString::number(centre.x() - offset, 'f', 6)));
    QVERIFY2(std::abs(centre.y() - offset - 352) < 1e-9, qPrintable(QString::number(centre.y() - offset, 'f', 9)));
}

void TestWheelGeometry::signNames_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0.0 << QStringLiteral("برج الحمل");
    // The sign boundary is half-open at 30, so a value just under it stays in the first sign.
    QTest::newRow("just below 30") << 29.999999 << QStringLiteral("برج الحمل");
    QTest::newRow("30 opens Taurus") << 30.0 << QStringLiteral("برج الثور");
    QTest::newRow("125.5") << 125.5 << QStringLiteral("برج الأسد");
    QTest::newRow("300 opens Aquarius") << 300.0 << QStringLiteral("برج الدالي");
    QTest::newRow("359.99") << 359.99 << QStringLiteral("برج الحوت");
    // 360 is accepted and stays in the last sign. Anything below 0 or above 360 gives an empty
    // string.
    QTest::newRow("360 stays Pisces") << 360.0 << QStringLiteral("برج الحوت");
    QTest::newRow("below 0") << -0.01 << QString();
    QTest::newRow("above 360") << 360.01 << QString();
}

void TestWheelGeometry::signNames()
{
    QFETCH(double, longitude);
    QFETCH(QString, name);
    QCOMPARE(SignName(longitude), name);
}

void TestWheelGeometry::degreeTexts_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << QStringLiteral("  0 جة 0 ق 0 ني ");
    QTest::newRow("30: 0 degrees of Taurus") << 30.0 << QStringLiteral("  0 جة 0 ق 0 ني ");
    // Degrees are counted within the sign: 125.5 − 120 = 5.5, which is 5 degrees and 30 minutes.
    QTest::newRow("125.5") << 125.5 << QStringLiteral("  5 جة 30 ق 0 ني ");
    // 0.99 degree is 59' 24"; the seconds are truncated, not rounded.
    QTest::newRow("359.99") << 359.99 << QStringLiteral("  29 جة 59 ق 24 ني ");
    // This is 10 degrees, 1 minute and 59.9 seconds, which must give 59 seconds rather than
    // rounding up to 2 minutes and 0 seconds.
    QTest::newRow("seconds truncated") << 10.0 + 1.0 / 60 + 59.9 / 3600 << QStringLiteral("  10 جة 1 ق 59 ني ");
}

void TestWheelGeometry::degreeTexts()
{
    QFETCH(double, longitude);
    QFETCH(QString, text);
    QCOMPARE(DegreeText(longitude), text);
}

void TestWheelGeometry::bodyNames()
{
    // Indices 0 to 11 have names, each ending in a space. 12 and −1 lie outside that range and
    // give an empty string.
    QCOMPARE(BodyName(0), QStringLiteral("شمس "));
    QCOMPARE(BodyName(9), QStringLiteral("بلوطون "));
    QCOMPARE(BodyName(10), QStringLiteral("الرأس "));
    QCOMPARE(BodyName(11), QStringLiteral("قمر أسود "));
    QCOMPARE(BodyName(12), QString());
    QCOMPARE(BodyName(-1), QString());
}

// Runs the tests under a core application with no GUI. The .moc include supplies the meta-object
// code for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestWheelGeometry)
#include "TestWheelGeometry.moc"
