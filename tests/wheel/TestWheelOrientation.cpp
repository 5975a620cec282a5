// The wheel turned to PersonA's ascendant: every figure is the fixed zodiac's
// figure turned about the centre by the ascendant's angle, and the names the
// settings and the command line use for the two orientations.
#include "entry/PairCalculation.h"
#include "synastry/TextCatalogue.h"
#include "wheel/RecordingWheelSurface.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelGeometry.h"

#include "support/SamplePairs.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// The point `at` turned about the wheel's centre as adding `degrees` to every
// wheel angle turns it.
QPointF Turned(const WheelGeometry& geometry, QPointF at, double degrees)
{
    const double x = at.x() - geometry.CentreX;
    const double y = at.y() - geometry.CentreY;
    const double c = CosDeg(degrees), s = SinDeg(degrees);
    return { geometry.CentreX + x * c + y * s, geometry.CentreY - x * s + y * c };
}

// The figures but the thin lines from moved labels to their markers: those end
// on the edge of a label's box, which stays upright while the wheel turns, so
// a turned wheel may need one more or one fewer. Every other figure's points
// lie on a ring of the wheel.
QList<RecordedFigure> RingFigures(const QList<RecordedFigure>& figures, const WheelGeometry& geometry)
{
    using namespace WheelDivisor;
    const double divisors[] = { OuterRingTick, RingDivide, InnerRingMarker, SignRingOuter, SignGlyph, SignRingInner,
                                MarkerInner, Innermost, CuspWedgeBase, CuspAxisOuter, AscendantNotch, CuspRingCentre,
                                FletchingOuter, AscendantTip };
    const auto onARing = [&](QPointF at) {
        const double distance = std::hypot(at.x() - geometry.CentreX, at.y() - geometry.CentreY);
        return std::any_of(std::begin(divisors), std::end(divisors),
                           [&](double divisor) { return std::abs(distance - WheelRadius(geometry, divisor)) < 0.01; });
    };
    QList<RecordedFigure> kept;
    for (const RecordedFigure& figure : figures) {
        if (figure.Kind != WheelFigure::Line || onARing(figure.To))
            kept.append(figure);
    }
    return kept;
}

bool Near(QPointF a, QPointF b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

} // namespace

class TestWheelOrientation : public QObject {
    Q_OBJECT

private slots:
    void everyFigureTurnsByTheAscendant_data();
    void everyFigureTurnsByTheAscendant();
    void orientationNames();
};

void TestWheelOrientation::everyFigureTurnsByTheAscendant_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("sample") << 0;
    QTest::newRow("two places") << 1;
    QTest::newRow("close births") << 2;
}

void TestWheelOrientation::everyFigureTurnsByTheAscendant()
{
    QFETCH(int, which);
    const WorkingPair pair = which == 0 ? InitialEntry() : which == 1 ? TwoPlaces() : CloseBirths();
    std::optional<PairCharts> charts = CalculatePair(pair, TextCatalogue::LoadShipped());
    QVERIFY(charts);

    charts->orientation = WheelOrientation::Zodiac;
    RecordingWheelSurface fixed;
    const GlyphPlacements fixedLabels = DrawWheel(*charts, fixed);
    charts->orientation = WheelOrientation::Ascendant;
    RecordingWheelSurface turned;
    const GlyphPlacements turnedLabels = DrawWheel(*charts, turned);

    const WheelGeometry geometry = MainWheelGeometry();
    const double by = -charts->personA.ascendant;
    QCOMPARE(GeometryOf(PairWheel(*charts)).StartAngle, geometry.StartAngle + by);
    // The ascendant lies at the left of the turned wheel.
    const QPointF ascendant = WheelPoint(GeometryOf(PairWheel(*charts)), WheelAngle(GeometryOf(PairWheel(*charts)),
                                                                                    charts->personA.ascendant), 100);
    QVERIFY(Near(ascendant, { geometry.CentreX - 100, geometry.CentreY }, 1e-9));

    const double glyphOffset = WheelRadius(geometry, WheelDivisor::GlyphOffset);
    // The labels turn with their markers, moved or not as before. Each label
    // stands on whole pixels in both wheels: half a pixel each way, turned,
    // and half a pixel again is under one and a half.
    QCOMPARE(turnedLabels.size(), fixedLabels.size());
    for (int k = 0; k < fixedLabels.size(); ++k) {
        QCOMPARE(turnedLabels[k].Box.size(), fixedLabels[k].Box.size());
        const QPointF before = fixedLabels[k].Box.center();
        const QPointF after = turnedLabels[k].Box.center();
        QVERIFY2(Near(Turned(geometry, before, by), after, 1.5),
                 qPrintable(QStringLiteral("label %1: %2,%3 turned %4,%5 after %6,%7").arg(k).arg(before.x()).arg(before.y())
                                .arg(Turned(geometry, before, by).x()).arg(Turned(geometry, before, by).y()).arg(after.x()).arg(after.y())));
        QCOMPARE(turnedLabels[k].ToolTip, fixedLabels[k].ToolTip);
    }

    const QList<RecordedFigure> fixedFigures = RingFigures(fixed.Figures(), geometry);
    const QList<RecordedFigure> turnedFigures = RingFigures(turned.Figures(), geometry);
    QVERIFY(fixedFigures.size() > 300);
    QCOMPARE(turnedFigures.size(), fixedFigures.size());
    for (int k = 0; k < fixedFigures.size(); ++k) {
        const RecordedFigure& before = fixedFigures[k];
        const RecordedFigure& after = turnedFigures[k];
        QCOMPARE(after.Kind, before.Kind);
        QCOMPARE(after.Text, before.Text);
        QCOMPARE(after.Radius, before.Radius);
        const QString where = QStringLiteral("figure %1 (%2) kind %3 before %4,%5-%6,%7 turned %8,%9 after %10,%11-%12,%13")
                                  .arg(k).arg(before.Text).arg(int(before.Kind))
                                  .arg(before.At.x()).arg(before.At.y()).arg(before.To.x()).arg(before.To.y())
                                  .arg(Turned(geometry, before.At, by).x()).arg(Turned(geometry, before.At, by).y())
                                  .arg(after.At.x()).arg(after.At.y()).arg(after.To.x()).arg(after.To.y());
        if (before.Kind == WheelFigure::Text || before.Kind == WheelFigure::Words) {
            // A sign glyph stands at the top-left corner of its box; a
            // retrograde mark and a degree belong to a label on whole pixels,
            // a mark 20 right of and 10 below the corner of its 35 x 37 label,
            // a degree 12 below its label's centre: what turns is the anchor.
            const QPointF anchor = before.Text == u"r" ? QPointF(20 - 17.5, 10 - 18.5)
                : before.Kind == WheelFigure::Text    ? QPointF(-glyphOffset, -glyphOffset)
                : before.Text.contains(u'°')          ? QPointF(0, 12)
                                                      : QPointF(0, 0);
            QVERIFY2(Near(Turned(geometry, before.At - anchor, by), after.At - anchor, 1.5), qPrintable(where));
        } else {
            QVERIFY2(Near(Turned(geometry, before.At, by), after.At, 0.01), qPrintable(where));
            if (before.Kind == WheelFigure::Line)
                QVERIFY2(Near(Turned(geometry, before.To, by), after.To, 0.01), qPrintable(where));
        }
    }

}

void TestWheelOrientation::orientationNames()
{
    QCOMPARE(WheelOrientationName(WheelOrientation::Ascendant), QStringLiteral("ascendant"));
    QCOMPARE(WheelOrientationName(WheelOrientation::Zodiac), QStringLiteral("zodiac"));
    QCOMPARE(WheelOrientationNamed(QStringLiteral("zodiac")), std::optional(WheelOrientation::Zodiac));
    QCOMPARE(WheelOrientationNamed(QStringLiteral("ascendant")), std::optional(WheelOrientation::Ascendant));
    QCOMPARE(WheelOrientationNamed(QStringLiteral("Zodiac")), std::nullopt);
    QCOMPARE(WheelOrientationNamed(QString()), std::nullopt);
}

QTEST_GUILESS_MAIN(TestWheelOrientation)
#include "TestWheelOrientation.moc"
