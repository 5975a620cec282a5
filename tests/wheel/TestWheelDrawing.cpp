/*
 * Tests the wheel drawing by drawing onto a RecordingWheelSurface and checking the recorded
 * figures: the frame and sign glyphs, body markers and labels, retrograde marks, house cusp
 * figures and aspect lines. Helpers build a PairCharts with known longitudes (QuietState,
 * AllPlanetsAt), fill its aspects with FindAspects (Found), then compare recorded points with
 * points computed by At from the radii below. Many checks index Figures() directly, so the order
 * in which DrawWheel, DrawHouseCusps and DrawAspectLines emit figures is itself under test. Pen
 * state left on the surface after a drawing is checked as well.
 */
#include "core/PairCharts.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "common/Colors.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"
#include "wheel/AspectLines.h"
#include "wheel/HouseCusps.h"
#include "wheel/RecordingWheelSurface.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelGeometry.h"

#include <QLineF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Radii of the main window's wheel, as plain numbers.
constexpr double Innermost = 85.106;
// Ticks run from Innermost out to this circle; the outer ring's short markers stop here.
constexpr double SignRingInner = 93.023;
// Sign glyphs sit at mid-sign on this radius before the (8, 8) shift checked in
// frameAndSignGlyphs.
constexpr double SignGlyph = 105.263;
constexpr double SignRingOuter = 125.0;
// Every body marker starts at this radius, and every aspect line joins two points on it.
constexpr double MarkerInner = 86.957;
// Outer end of the inner ring's markers; a moved inner label's leader line starts from here.
constexpr double InnerMarker = 137.931;
constexpr double InnerLabel = 158.103;  // centre of the inner ring's labels
constexpr double RingDivide = 211.977;  // the circle between the rings
// Outer ring ticks run from RingDivide out to this radius, and a moved outer label's leader starts
// here.
constexpr double OuterTick = 217.391;
constexpr double OuterLabel = 242.424;  // centre of the outer ring's labels

// The point at `radius` for a longitude, by the wheel's orientation: 0 Aries to
// the left of (240, 360), longitude growing counter-clockwise with y downwards.
QPointF At(double longitude, double radius)
{
    // Example: longitude 0 at radius 125 gives (115, 360); longitude 90 gives (240, 485), straight
    // below the centre because y grows downwards.
    const double radians = longitude * std::numbers::pi / 180.0;
    return { 240.0 - radius * std::cos(radians), 360.0 + radius * std::sin(radians) };
}

// Four decimals, finer than Near's tolerance, so a failure message shows how far off a point is.
QString Show(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 4).arg(p.y(), 0, 'f', 4);
}

// Each axis is compared on its own within 0.001, so expected points written out by hand need three
// exact decimals.
bool Near(QPointF actual, QPointF expected)
{
    return std::abs(actual.x() - expected.x()) < 0.001 && std::abs(actual.y() - expected.y()) < 0.001;
}

// A macro rather than a function so that QVERIFY2 reports the caller's line and returns from the
// test slot itself.
#define VERIFY_POINT(actual, expected) \
    QVERIFY2(Near(actual, expected), qPrintable(Show(actual) + QStringLiteral(" instead of ") + Show(expected)))

// The do/while(false) makes the macro one statement, so it can follow an if without braces, as
// aspectWindows uses it; a failing QCOMPARE inside still returns from the test slot.
#define VERIFY_LINE(figure, from, to)                                          \
    do {                                                                       \
        QCOMPARE((figure).Kind, WheelFigure::Line);                            \
        VERIFY_POINT((figure).At, from);                                       \
        VERIFY_POINT((figure).To, to);                                         \
    } while (false)

// The pen colour of the frame, sign glyphs, markers and retrograde marks; CuspGrey is the colour
// of every house cusp figure.
const QColor Frame = ColorFromBgr(0x00C0C000);
const QColor CuspGrey = ColorFromBgr(0x00E0E0E0);

using Houses = std::array<double, HouseCount>;

// A named pair whose wheel has PersonA's bodies on the inner ring and
// PersonB's on the outer. Every cross distance of the planets lies between
// 21.9 and 38.1 degrees, so no aspect line is drawn; all speeds are forward
// and PersonA's cusps lie 5 degrees into each sign.
PairCharts QuietState()
{
    PairCharts state;
    state.personA.name = QStringLiteral("Ahmed");
    state.personB.name = QStringLiteral("Salma");
    for (int body = 0; body < BodiesPerChart; ++body) {
        // Planets 0 to 9 of PersonB lie at 10 to 18.1 and PersonA's at 40 to 48.1, which gives the
        // 21.9 to 38.1 range stated above; the same loop puts cusp 1 at 5, cusp 4 at 95 and so on.
        state.personB.bodies[body] = { 10 + 0.9 * body, 0.0, 0.1 };
        state.personA.bodies[body] = { 40 + 0.9 * body, 0.0, 0.2 };
        state.personA.cusps[body] = 30 * body + 5;
    }
    return state;
}

// The pair with the aspects of its positions and settings found, as the
// calculation gives it.
PairCharts Found(PairCharts charts)
{
    // The charts come in by value and go back with their aspects filled, so each test changes
    // positions and settings first and calls Found last.
    charts.aspects = FindAspects(charts.personA, charts.personB, charts.settings);
    return charts;
}

// Every body of PersonB at one longitude and every body of PersonA at another:
// each of the 100 planet pairs then has the same separation.
PairCharts AllPlanetsAt(double lonB, double lonA)
{
    // Only longitudes change; speeds, names and cusps stay as QuietState leaves them.
    PairCharts state = QuietState();
    for (int body = 0; body < BodiesPerChart; ++body) {
        state.personB.bodies[body].longitude = lonB;
        state.personA.bodies[body].longitude = lonA;
    }
    return state;
}

// Only WheelFigure::Text figures are matched, which is the kind the retrograde "r" marks are
// recorded as, and they are kept in drawing order.
QList<RecordedFigure> Texts(const RecordingWheelSurface& surface, const QString& letters)
{
    QList<RecordedFigure> found;
    for (const RecordedFigure& figure : surface.FiguresOf(WheelFigure::Text)) {
        if (figure.Text == letters)
            found.append(figure);
    }
    return found;
}

// The expected tool-tip: body name, the chart's name, the degree text, a separator and the sign
// name; with an empty name the body name runs straight into the degree text.
QString ToolTip(int body, const QString& name, double longitude)
{
    return BodyName(std::int16_t(body)) + name + DegreeText(longitude) + QStringLiteral(" من  ") + SignName(longitude);
}

// The placement of one label: the inner ring's twelve come first.
const GlyphPlacement& Label(const GlyphPlacements& labels, GlyphRing ring, int index)
{
    // Index layout of GlyphPlacements: 0 to BodiesPerChart-1 for the inner ring, then the outer
    // ring. A one-chart wheel returns only the first block.
    return labels[(ring == GlyphRing::Inner ? 0 : BodiesPerChart) + index];
}

// The position where the retrograde mark of a placed label belongs.
QPointF MarkPlace(const GlyphPlacements& labels, GlyphRing ring, int index)
{
    const GlyphPlacement& label = Label(labels, ring, index);
    // Taken from Left and Top, so the expected mark follows a label that has been moved away from
    // its body.
    return QPointF(label.Left + 20, label.Top + 10);
}

// Lines of each cusp figure in drawing order: dart, wedges, ring axes, fletching.
constexpr int CuspLineCounts[12] = { 5, 3, 3, 1, 3, 3, 7, 3, 3, 1, 3, 3 };

} // namespace

// QtTest runs the private slots in declared order; each _data slot supplies the rows for the test
// slot of the same name.
class TestWheelDrawing : public QObject {
    Q_OBJECT

private slots:
    void frameAndSignGlyphs();
    void bodyMarkersAndLabels();
    void retrogradeMarksForNegativeSpeedOnly();
    void ringsOfACalculatedPair();
    void oneChartDrawsOneRing();
    void secondDrawingReplacesTheFirst();
    void cuspsThenAspectLinesOnTop();
    void crowdedRingsSpreadTheirLabels_data();
    void crowdedRingsSpreadTheirLabels();

    void crowdedPairFitsAnySize_data();
    void crowdedPairFitsAnySize();
    void cuspFigures_data();
    void cuspFigures();
    void lowerMeridianRing();
    void upperMeridianRing();
    void sameFiguresForAnyCusps_data();
    void sameFiguresForAnyCusps();

    void aspectWindows_data();
    void aspectWindows();
    void switchedOffAspectEndsThePair_data();
    void switchedOffAspectEndsThePair();
};

void TestWheelDrawing::frameAndSignGlyphs()
{
    PairCharts state = QuietState();
    RecordingWheelSurface surface;
    DrawWheel(Found(state), surface);
    const QList<RecordedFigure>& figures = surface.Figures();
    // The first 63 figures are the frame and the glyphs, checked one by one below; anything drawn
    // after them must exist too.
    QVERIFY(figures.size() > 63);

    // Two sign-ring circles, 12 dividers, 36 ticks, the innermost circle, 12 glyphs.
    QCOMPARE(figures[0].Kind, WheelFigure::Circle);
    VERIFY_POINT(figures[0].At, QPointF(240, 360));
    QCOMPARE(figures[0].Radius, 125.0);
    QCOMPARE(figures[1].Kind, WheelFigure::Circle);
    QVERIFY2(std::abs(figures[1].Radius - SignRingInner) < 0.001, qPrintable(QString::number(figures[1].Radius)));
    // Dividers every 30 degrees from the innermost circle out to the sign ring's outer edge; k = 3
    // runs from (240, 445.106) to (240, 485).
    for (int k = 0; k < 12; ++k)
        VERIFY_LINE(figures[2 + k], At(30 * k, Innermost), At(30 * k, SignRingOuter));
    // Ticks every 10 degrees fill only the narrow band up to SignRingInner, including the places
    // under the dividers.
    for (int k = 0; k < 36; ++k)
        VERIFY_LINE(figures[14 + k], At(10 * k, Innermost), At(10 * k, SignRingInner));
    // The innermost circle comes after all 48 lines, at index 2 + 12 + 36 = 50.
    QCOMPARE(figures[50].Kind, WheelFigure::Circle);
    QVERIFY2(std::abs(figures[50].Radius - Innermost) < 0.001, qPrintable(QString::number(figures[50].Radius)));
    // Sign k is written as the letter 'A' + k at mid-sign; for k = 0, At(15, 105.263) is about
    // (138.324, 387.244), recorded as (130.324, 379.244).
    for (int k = 0; k < 12; ++k) {
        const RecordedFigure& glyph = figures[51 + k];
        QCOMPARE(glyph.Kind, WheelFigure::Text);
        QCOMPARE(glyph.Text, QString(QChar(u'A' + k)));
        VERIFY_POINT(glyph.At, At(30 * k + 15, SignGlyph) - QPointF(8, 8));
        QVERIFY(glyph.Pen.Bold);
        QCOMPARE(glyph.Pen.PointSize, 12.0);
    }
    // All 63 use the frame colour with a solid one-pixel pen.
    for (int k = 0; k < 63; ++k) {
        QCOMPARE(figures[k].Pen.Colour, Frame);
        QCOMPARE(figures[k].Pen.Dash, DashStyle::Solid);
        QCOMPARE(figures[k].Pen.Width, 1);
    }
}

void TestWheelDrawing::bodyMarkersAndLabels()
{
    // Bodies at least 15 degrees apart on each ring: every label stays at its body.
    PairCharts state = QuietState();
    // Thirty degrees between neighbours on each ring, so no label needs to move.
    for (int body = 0; body < BodiesPerChart; ++body) {
        state.personB.bodies[body].longitude = std::fmod(140 + 30 * body, 360);
        state.personA.bodies[body].longitude = 20 + 30 * body;
    }
    // 125.5 is 5.5 degrees into the sign beginning at 120 and still 15.5 degrees from PersonB's
    // body 11 at 110; its degree text reads 5°30′.
    state.personB.bodies[0].longitude = 125.5;
    RecordingWheelSurface surface;
    GlyphPlacements labels = DrawWheel(Found(state), surface);
    // The spacing above must keep every label at its body, or the centre checks below would fail.
    QVERIFY(std::none_of(labels.begin(), labels.end(), [](const GlyphPlacement& p) { return p.Moved; }));

    // Inner ring: PersonA's bodies, markers to 137.931, labels about 158.103
    // named with PersonA's name; outer ring: PersonB's, short markers to the
    // signs' inner circle and ticks on the dividing circle, labels about 242.424.
    const QList<RecordedFigure> lines = surface.FiguresOf(WheelFigure::Line);
    // True when any recorded line has both ends within Near's tolerance of the given points,
    // whatever its position in the list.
    const auto drawn = [&](QPointF from, QPointF to) {
        return std::any_of(lines.begin(), lines.end(), [&](const RecordedFigure& line) {
            return Near(line.At, from) && Near(line.To, to);
        });
    };
    // The degree and minute texts are Words figures, unlike the retrograde marks, so they are
    // collected separately.
    QList<QString> degrees;
    for (const RecordedFigure& words : surface.FiguresOf(WheelFigure::Words))
        degrees << words.Text;
    for (int body = 0; body < BodiesPerChart; ++body) {
        const double inner = state.personA.bodies[body].longitude;
        const double outer = state.personB.bodies[body].longitude;
        // An inner body gets one marker; an outer body gets a short marker to the sign ring and a
        // tick on the dividing circle.
        QVERIFY(drawn(At(inner, MarkerInner), At(inner, InnerMarker)));
        QVERIFY(drawn(At(outer, MarkerInner), At(outer, SignRingInner)));
        QVERIFY(drawn(At(outer, RingDivide), At(outer, OuterTick)));

        const GlyphPlacement& nat = labels[body];
        QCOMPARE(nat.Ring, GlyphRing::Inner);
        QCOMPARE(nat.Index, body);
        // An unmoved label is centred within one pixel of its body's longitude on the ring's label
        // radius.
        QVERIFY(QLineF(nat.Box.center(), At(inner, InnerLabel)).length() < 1);
        QCOMPARE(nat.ToolTip, ToolTip(body, state.personA.name, inner));

        const GlyphPlacement& trs = labels[BodiesPerChart + body];
        QCOMPARE(trs.Ring, GlyphRing::Outer);
        QCOMPARE(trs.Index, body);
        QVERIFY(QLineF(trs.Box.center(), At(outer, OuterLabel)).length() < 1);
        QCOMPARE(trs.ToolTip, ToolTip(body, state.personB.name, outer));
        // Each body's degree and minute within its sign, under its glyph.
        for (double longitude : { inner, outer }) {
            const ZodiacPosition at = ZodiacPositionOf(longitude);
            QVERIFY(degrees.contains(DegreeMinuteText(at.degree, at.minute)));
        }
    }
    // The full expected text for PersonB's Sun at 125.5, matching the ToolTip helper.
    QCOMPARE(Label(labels, GlyphRing::Outer, 0).ToolTip, QStringLiteral("شمس Salma  5 جة 30 ق 0 ني  من  برج الأسد"));
    QVERIFY(degrees.contains(QStringLiteral("5°30′")));

    // Without a name the body name runs straight into the degree text.
    state.personB.name.clear();
    // The same surface is drawn on again; the labels returned come from this second drawing alone.
    labels = DrawWheel(Found(state), surface);
    QCOMPARE(Label(labels, GlyphRing::Outer, 0).ToolTip, QStringLiteral("شمس   5 جة 30 ق 0 ني  من  برج الأسد"));
}

void TestWheelDrawing::retrogradeMarksForNegativeSpeedOnly()
{
    PairCharts state = QuietState();
    state.personB.bodies[2].speed = -0.3;                   // inner Mercury
    // A speed of exactly zero counts as forward: only negative speeds get an "r".
    state.personB.bodies[5].speed = 0.0;                    // standing still: no mark
    state.personB.bodies[10].speed = -0.05;                 // inner node
    state.personA.bodies[2].speed = -0.01; // outer Mercury
    state.personA.bodies[10].speed = -0.05;
    RecordingWheelSurface surface;
    const GlyphPlacements labels = DrawWheel(Found(state), surface);

    const QList<RecordedFigure> marks = Texts(surface, QStringLiteral("r"));
    // Four negative speeds, four marks; they are recorded inner ring first in body order, then the
    // outer ring.
    QCOMPARE(marks.size(), 4);
    const QPointF expected[] = { MarkPlace(labels, GlyphRing::Inner, 2), MarkPlace(labels, GlyphRing::Inner, 10),
                                 MarkPlace(labels, GlyphRing::Outer, 2), MarkPlace(labels, GlyphRing::Outer, 10) };
    for (int k = 0; k < 4; ++k) {
        VERIFY_POINT(marks[k].At, expected[k]);
        QCOMPARE(marks[k].Pen.Colour, Frame);
        QVERIFY(marks[k].Pen.Bold);
        QCOMPARE(marks[k].Pen.PointSize, 12.0);
    }
}

void TestWheelDrawing::ringsOfACalculatedPair()
{
    // The road of a calculation: both charts, the aspects and report, the wheel.
    WorkingPair pair = InitialEntry();
    pair.persons[0].name = QStringLiteral("Ahmed");
    pair.persons[1].name = QStringLiteral("Salma");
    // CalculatePair returns an empty optional when it cannot calculate; QVERIFY then ends the test
    // before the dereference below.
    const std::optional<PairCharts> charts = CalculatePair(pair, TextCatalogue::LoadShipped());
    QVERIFY(charts);
    RecordingWheelSurface surface;
    const GlyphPlacements labels = DrawWheel(*charts, surface);
    QCOMPARE(labels.size(), 2 * BodiesPerChart);

    // Inner ring: PersonA's twelve bodies, name and motion; outer ring: PersonB's.
    QList<QPointF> expectedMarks;
    // Expected marks are collected inner ring first, then outer, in the same order the surface
    // records them.
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& personA = charts->personA.bodies[body];
        const ChartBody& personB = charts->personB.bodies[body];
        QCOMPARE(Label(labels, GlyphRing::Inner, body).ToolTip, ToolTip(body, QStringLiteral("Ahmed"), personA.longitude));
        QCOMPARE(Label(labels, GlyphRing::Outer, body).ToolTip, ToolTip(body, QStringLiteral("Salma"), personB.longitude));
        if (personA.speed < 0)
            expectedMarks.append(MarkPlace(labels, GlyphRing::Inner, body));
    }
    for (int body = 0; body < BodiesPerChart; ++body) {
        if (charts->personB.bodies[body].speed < 0)
            expectedMarks.append(MarkPlace(labels, GlyphRing::Outer, body));
    }
    // The mean node always moves backwards: both rings mark it.
    QVERIFY(expectedMarks.contains(MarkPlace(labels, GlyphRing::Inner, 10)));
    QVERIFY(expectedMarks.contains(MarkPlace(labels, GlyphRing::Outer, 10)));

    const QList<RecordedFigure> marks = Texts(surface, QStringLiteral("r"));
    QCOMPARE(marks.size(), expectedMarks.size());
    for (int k = 0; k < marks.size(); ++k)
        VERIFY_POINT(marks[k].At, expectedMarks[k]);
}

void TestWheelDrawing::oneChartDrawsOneRing()
{
    // A chart of its own (a relationship chart): its bodies on the inner ring,
    // its houses, and the lines of its aspects within it.
    PairCharts state = QuietState();
    Chart& chart = state.personB;
    // The chart takes PersonA's cusps so that its own house figures have known positions.
    chart.cusps = state.personA.cusps;
    chart.bodies[3].longitude = 200;
    // Body 3 at 200 and body 5 at 320.5 are 120.5 apart, inside the trine window that
    // aspectWindows probes with 121.
    chart.bodies[5].longitude = 320.5; // a trine within the chart
    WheelCharts wheel;
    // With no outer chart set, only the inner ring is drawn and labelled.
    wheel.inner = wheel.houses = &chart;
    // The chart is compared with itself, so each pair is found from both sides.
    wheel.aspects = FindAspects(chart, chart, state.settings);
    RecordingWheelSurface surface;
    const GlyphPlacements labels = DrawWheel(wheel, surface);

    QCOMPARE(labels.size(), BodiesPerChart);
    QVERIFY(std::all_of(labels.begin(), labels.end(), [](const GlyphPlacement& p) { return p.Ring == GlyphRing::Inner; }));
    // The frame and 12 markers, no outer ring; the tool-tips name the chart.
    QCOMPARE(Label(labels, GlyphRing::Inner, 0).ToolTip, ToolTip(0, chart.name, chart.bodies[0].longitude));
    // Lines in the colour aspectWindows expects for a trine; conjunctions among the chart's
    // close-set bodies are drawn in another colour and left out.
    const QList<RecordedFigure> cyan = [&] {
        QList<RecordedFigure> found;
        for (const RecordedFigure& line : surface.FiguresOf(WheelFigure::Line))
            if (line.Pen.Colour == ColorFromBgr(0x00FFFF00))
                found << line;
        return found;
    }();
    // Venus to Jupiter and Jupiter to Venus: the finder tests both ways round.
    QCOMPARE(cyan.size(), 2);
    // Only the first of the two lines is checked: from body 3's longitude to body 5's on the
    // marker radius.
    VERIFY_LINE(cyan[0], At(200, MarkerInner), At(320.5, MarkerInner));
}

void TestWheelDrawing::secondDrawingReplacesTheFirst()
{
    // All 100 planet pairs are 0.5 apart, so every pair is a conjunction drawn with the width 8
    // pen.
    PairCharts busy = AllPlanetsAt(100, 100.5);
    // Every body retrograde gives 24 marks on the first drawing.
    for (Chart* chart : { &busy.personA, &busy.personB })
        for (ChartBody& position : chart->bodies)
            position.speed = -1;
    const PairCharts quiet = QuietState();

    RecordingWheelSurface twice;
    DrawWheel(Found(busy), twice);
    QCOMPARE(Texts(twice, QStringLiteral("r")).size(), 24);
    PairCharts second = quiet;
    // The quiet pair drawn onto the same surface must leave nothing of the first drawing behind.
    const GlyphPlacements twiceLabels = DrawWheel(Found(second), twice);

    RecordingWheelSurface once;
    PairCharts only = quiet;
    const GlyphPlacements onceLabels = DrawWheel(Found(only), once);

    // Each DrawWheel call clears the surface once, so two calls give two clears.
    QCOMPARE(twice.ClearCount(), 2);
    // Same number of figures, same kinds, places, texts and pens, figure by figure, as a single
    // drawing on a fresh surface.
    QCOMPARE(twice.Figures().size(), once.Figures().size());
    for (int k = 0; k < once.Figures().size(); ++k) {
        const RecordedFigure& a = twice.Figures()[k];
        const RecordedFigure& b = once.Figures()[k];
        QCOMPARE(a.Kind, b.Kind);
        QCOMPARE(a.At, b.At);
        QCOMPARE(a.To, b.To);
        QCOMPARE(a.Text, b.Text);
        // The conjunctions of the first wheel leave a solid one-pixel pen behind.
        QCOMPARE(a.Pen.Width, b.Pen.Width);
        QCOMPARE(a.Pen.Dash, b.Pen.Dash);
    }
    // Label positions and tool-tips owe nothing to the crowded first drawing.
    for (int body = 0; body < BodiesPerChart; ++body) {
        QCOMPARE(Label(twiceLabels, GlyphRing::Inner, body).Left, Label(onceLabels, GlyphRing::Inner, body).Left);
        QCOMPARE(Label(twiceLabels, GlyphRing::Outer, body).ToolTip, Label(onceLabels, GlyphRing::Outer, body).ToolTip);
    }
}

void TestWheelDrawing::cuspsThenAspectLinesOnTop()
{
    PairCharts state = QuietState();
    // 200 and 321 are 121 apart, a trine in aspectWindows' rows; the test expects this pair to
    // give the only aspect line.
    state.personB.bodies[3].longitude = 200;              // PersonB's Venus ...
    state.personA.bodies[3].longitude = 321; // ... in trine with PersonA's Venus
    RecordingWheelSurface surface;
    const GlyphPlacements labels = DrawWheel(Found(state), surface);

    // Frame, signs, markers, degrees and the dividing circle (frame colour),
    // then the cusps, their numbers and the angles' names (grey), then one
    // aspect line.
    const QList<RecordedFigure>& figures = surface.Figures();
    // QuietState's bodies lie 0.9 degrees apart on each ring, so some labels must move and each
    // moved one adds a leader line.
    const int leaders = int(std::count_if(labels.begin(), labels.end(), [](const GlyphPlacement& p) { return p.Moved; }));
    QVERIFY(leaders > 0);
    // 51 frame lines and circles and 12 sign glyphs, 12 inner markers, 24 outer marker pieces (two
    // per body), 24 degree texts, one leader per moved label and the dividing circle, which comes
    // last.
    const int frame = 51 + 12 + 12 + 24 + 24 + leaders + 1;
    // 38 cusp lines, 221 ring points and one ring circle as sameFiguresForAnyCusps counts them,
    // then 12 house numbers and 4 angle names.
    const int grey = 38 + 221 + 1 + 12 + 4;
    QCOMPARE(figures.size(), frame + grey + 1);
    for (int k = 0; k < frame; ++k)
        QCOMPARE(figures[k].Pen.Colour, Frame);
    for (int k = frame; k < frame + grey; ++k)
        QCOMPARE(figures[k].Pen.Colour, CuspGrey);
    QCOMPARE(figures[frame - 1].Kind, WheelFigure::Circle);
    QVERIFY(std::abs(figures[frame - 1].Radius - RingDivide) < 0.001);
    QList<QString> numbers;
    // The house numbers are the 12 grey figures just before the 4 angle names.
    for (int k = frame + grey - 16; k < frame + grey - 4; ++k)
        numbers << figures[k].Text;
    QCOMPARE(numbers, (QList<QString> { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12" }));
    // Each angle name must lie among the four figures before the final one, which is the trine.
    for (const char16_t* word : { u"الطالع", u"وتد الأرض", u"الغارب", u"وسط السماء" })
        QVERIFY(std::any_of(figures.end() - 5, figures.end() - 1,
                            [&](const RecordedFigure& figure) { return figure.Text == QString::fromUtf16(word); }));
    const RecordedFigure& trine = figures.last();
    QCOMPARE(trine.Pen.Colour, ColorFromBgr(0x00FFFF00));
    VERIFY_LINE(trine, At(200, MarkerInner), At(321, MarkerInner));

    // The surface keeps the last aspect's colour and the cusps' transparent fill.
    QCOMPARE(surface.CurrentPen().Colour, ColorFromBgr(0x00FFFF00));
    QCOMPARE(surface.CurrentPen().Fill, FillStyle::Transparent);
}

void TestWheelDrawing::crowdedRingsSpreadTheirLabels_data()
{
    // The column named inner fills PersonB's longitudes and outer fills PersonA's.
    QTest::addColumn<QList<double>>("inner"); // twelve longitudes each
    QTest::addColumn<QList<double>>("outer");
    QTest::addColumn<bool>("retrograde");    // every second body

    QList<double> one(12, 100.0);
    QList<double> acrossAries;
    QList<double> twoClusters;
    QList<double> spaced;
    for (int body = 0; body < 12; ++body) {
        // From 358 upwards in 0.4-degree steps: body 5 lands on 0 and body 11 on 2.4, so the
        // cluster wraps past 0 Aries.
        acrossAries << std::fmod(358 + 0.4 * body, 360);
        // Six bodies 0.5 apart at 40 to 42.5, then six bodies one degree apart at 53 to 58.
        twoClusters << (body < 6 ? 40 + 0.5 * body : 47 + body);
        // 3, 33, 63 and so on: a ring where no label needs to move.
        spaced << 30 * body + 3;
    }
    QTest::newRow("every body at one longitude") << one << QList<double>(12, 100.5) << false;
    QTest::newRow("the same, half retrograde") << one << QList<double>(12, 100.5) << true;
    QTest::newRow("across 0 Aries") << acrossAries << twoClusters << true;
    QTest::newRow("two clusters and a spaced ring") << twoClusters << spaced << true;
}

void TestWheelDrawing::crowdedRingsSpreadTheirLabels()
{
    QFETCH(QList<double>, inner);
    QFETCH(QList<double>, outer);
    QFETCH(bool, retrograde);
    PairCharts state = QuietState();
    for (int body = 0; body < BodiesPerChart; ++body) {
        state.personB.bodies[body] = { inner[body], retrograde && body % 2 ? -0.5 : 0.5 };
        state.personA.bodies[body] = { outer[body], retrograde && body % 2 == 0 ? -0.5 : 0.5 };
    }
    RecordingWheelSurface surface;
    const GlyphPlacements labels = DrawWheel(Found(state), surface);

    const QList<RecordedFigure> lines = surface.FiguresOf(WheelFigure::Line);
    QList<QRectF> boxes;
    for (GlyphRing ring : { GlyphRing::Inner, GlyphRing::Outer }) {
        const double radius = ring == GlyphRing::Inner ? InnerLabel : OuterLabel;
        for (int body = 0; body < BodiesPerChart; ++body) {
            const GlyphPlacement& label = Label(labels, ring, body);
            const ChartBody& position = (ring == GlyphRing::Inner ? state.personA : state.personB).bodies[body];
            // Still on its ring, and its marker still at the body's longitude.
            QVERIFY(std::abs(QLineF(QPointF(240, 360), label.Box.center()).length() - radius) < 1.5);
            const QPointF markerEnd = ring == GlyphRing::Inner ? At(position.longitude, InnerMarker)
                                                               : At(position.longitude, OuterTick);
            // The marker stays at the body's longitude however far its label moves.
            QVERIFY(std::any_of(lines.begin(), lines.end(), [&](const RecordedFigure& line) {
                return Near(line.To, markerEnd);
            }));
            // A moved label has a line from its marker's outer end.
            const bool joined = std::any_of(lines.begin(), lines.end(), [&](const RecordedFigure& line) {
                return Near(line.At, markerEnd);
            });
            QCOMPARE(joined, label.Moved);
            // The label's box must cover a default-sized glyph placed at Left and Top.
            QVERIFY(label.Box.contains(QRectF(label.Left, label.Top, DefaultGlyphBox.width(), DefaultGlyphBox.height())));
            boxes << label.Box;
        }
    }
    // No label covers another, of its own ring or of the other.
    for (int a = 0; a < boxes.size(); ++a) {
        for (int b = a + 1; b < boxes.size(); ++b)
            QVERIFY2(!boxes[a].intersects(boxes[b]), qPrintable(QStringLiteral("labels %1 and %2 overlap").arg(a).arg(b)));
    }
}

void TestWheelDrawing::crowdedPairFitsAnySize_data()
{
    QTest::addColumn<double>("pixels"); // the side of the square the wheel is fitted into
    QTest::addColumn<int>("orientation");
    // Two sizes times two orientations give four rows.
    for (double pixels : { 480.0, 1200.0 }) {
        for (WheelOrientation orientation : { WheelOrientation::Ascendant, WheelOrientation::Zodiac })
            QTest::addRow("%d px, %s", int(pixels), qPrintable(WheelOrientationName(orientation)))
                << pixels << int(orientation);
    }
}

void TestWheelDrawing::crowdedPairFitsAnySize()
{
    // Both persons' bodies crowded into one sign, half of them retrograde,
    // the ascendant among them: fitted into a square as the window fits it.
    QFETCH(double, pixels);
    QFETCH(int, orientation);
    PairCharts state = QuietState();
    for (int body = 0; body < BodiesPerChart; ++body) {
        // PersonA's bodies fill 100 to 107.7 and PersonB's 104 to 110.6, overlapping, with speeds
        // alternating in opposite phase between the two charts.
        state.personA.bodies[body] = { 100 + 0.7 * body, 0.0, body % 2 ? -0.5 : 0.5 };
        state.personB.bodies[body] = { 104 + 0.6 * body, 0.0, body % 2 ? 0.5 : -0.5 };
    }
    // The ascendant and first cusp at 103 fall inside both clusters, so the angle's figures crowd
    // the labels too.
    state.personA.ascendant = state.personA.cusps[0] = 103;
    const PairCharts found = Found(state);
    WheelCharts wheel = PairWheel(found);
    wheel.orientation = WheelOrientation(orientation);
    // The side of the square in units where wheel.scale is 400; scale is set so that this side
    // maps to pixels, e.g. pixels equal to side give scale 400 and textScale 1.
    const double side = 2 * 400 / WheelDivisor::WheelEdge;
    wheel.scale = 400 * pixels / side;
    wheel.centre = QPointF(pixels / 2, pixels / 2);
    const double textScale = pixels / side;
    RecordingWheelSurface surface;
    // Glyph boxes are scaled by the same factor as the wheel, so labels shrink and grow with it.
    const GlyphPlacements labels = DrawWheel(wheel, surface, DefaultGlyphBox * textScale);

    const QRectF square(0, 0, pixels, pixels);
    // Each label lies wholly inside the square and overlaps no other label.
    for (int a = 0; a < labels.size(); ++a) {
        QVERIFY2(square.contains(labels[a].Box), qPrintable(QStringLiteral("label %1 cut off").arg(a)));
        for (int b = a + 1; b < labels.size(); ++b)
            QVERIFY2(!labels[a].Box.intersects(labels[b].Box),
                     qPrintable(QStringLiteral("labels %1 and %2 overlap").arg(a).arg(b)));
    }
    // Nothing drawn reaches beyond the square: the rings of the angles, the
    // arrow's tip, the degrees and the angles' names all stay inside.
    for (const RecordedFigure& figure : surface.Figures()) {
        QVERIFY(square.contains(figure.At));
        if (figure.Kind == WheelFigure::Line)
            QVERIFY(square.contains(figure.To));
        if (figure.Kind == WheelFigure::Circle)
            QVERIFY(square.contains(QRectF(figure.At.x() - figure.Radius, figure.At.y() - figure.Radius,
                                           2 * figure.Radius, 2 * figure.Radius)));
    }
}

void TestWheelDrawing::cuspFigures_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QList<QLineF>>("lines");
    // Plain helper so each row can list its expected lines in drawing order.
    const auto line = [](QPointF a, QPointF b) { return QLineF(a, b); };

    // Dart: axis to the notch, two barbs from the notch, two from the tip.
    QTest::newRow("ascendant at 0") << 0 << 0.0
        << QList<QLineF> { line({ 153.043, 360 }, { 58.182, 360 }), line({ 58.182, 360 }, { 73.968, 345.474 }),
                           line({ 58.182, 360 }, { 73.968, 374.526 }), line({ 40, 360 }, { 73.968, 345.474 }),
                           line({ 40, 360 }, { 73.968, 374.526 }) };
    // Lopsided wedge: apex on the sign ring, base 2 degrees forward and 3 back.
    QTest::newRow("house 2 at 30") << 1 << 30.0
        << QList<QLineF> { line({ 131.747, 422.5 }, { 126.927, 430.656 }),
                           line({ 131.747, 422.5 }, { 121.199, 420.532 }),
                           line({ 126.927, 430.656 }, { 121.199, 420.532 }) };
    // From MarkerInner (y 446.957) to radius 166.667 (y 526.667), straight below the centre.
    QTest::newRow("house 4 axis at 90") << 3 << 90.0 << QList<QLineF> { line({ 240, 446.957 }, { 240, 526.667 }) };
    // Fletching: two chevrons opening outwards, joined by radial strokes 4 degrees aside.
    const double d = 180.0;
    QTest::newRow("descendant at 180") << 6 << d
        << QList<QLineF> { line(At(d, 86.957), At(d, 166.667)), line(At(d, 166.667), At(d - 4, 181.818)),
                           line(At(d, 166.667), At(d + 4, 181.818)), line(At(d, 181.818), At(d - 4, 190.476)),
                           line(At(d, 181.818), At(d + 4, 190.476)), line(At(d - 4, 181.818), At(d - 4, 190.476)),
                           line(At(d + 4, 181.818), At(d + 4, 190.476)) };
    // The mirror of house 4: y 360 - 86.957 = 273.043 to 360 - 166.667 = 193.333.
    QTest::newRow("house 10 axis at 270") << 9 << 270.0 << QList<QLineF> { line({ 240, 273.043 }, { 240, 193.333 }) };
    // The wedge at 358 reaches forward to 360 and back to 355, crossing 0 Aries.
    QTest::newRow("house 12 wedge across 0") << 11 << 358.0
        << QList<QLineF> { line(At(358, 125), At(360, 133.333)), line(At(358, 125), At(355, 133.333)),
                           line(At(360, 133.333), At(355, 133.333)) };
}

void TestWheelDrawing::cuspFigures()
{
    QFETCH(int, index);
    QFETCH(double, longitude);
    QFETCH(QList<QLineF>, lines);
    PairCharts state = QuietState();
    // Only this cusp is set; the others keep QuietState's values and draw their own figures in
    // front of it.
    state.personA.cusps[index] = longitude;
    RecordingWheelSurface surface;
    DrawHouseCusps(state.personA, MainWheelGeometry(), surface);

    // The index of this cusp's first line is the sum of the counts before it, e.g. 5 + 3 + 3 + 1 +
    // 3 + 3 = 18 for index 6.
    int first = 0;
    for (int k = 0; k < index; ++k)
        first += CuspLineCounts[k];
    const QList<RecordedFigure> drawn = surface.FiguresOf(WheelFigure::Line);
    // The row must list exactly as many lines as CuspLineCounts gives for its cusp.
    QCOMPARE(CuspLineCounts[index], int(lines.size()));
    for (int k = 0; k < lines.size(); ++k)
        VERIFY_LINE(drawn[first + k], lines[k].p1(), lines[k].p2());
}

void TestWheelDrawing::lowerMeridianRing()
{
    PairCharts state = QuietState();
    state.personA.cusps[3] = 90; // wheel angle 360: the loop runs over 430 .. 650
    RecordingWheelSurface surface;
    DrawHouseCusps(state.personA, MainWheelGeometry(), surface);

    const QList<RecordedFigure> points = surface.FiguresOf(WheelFigure::Point);
    // One point per degree from 430 to 650 inclusive: 221 points.
    QCOMPARE(points.size(), 221);
    // 186.047 below the wheel's centre; upperMeridianRing's circle sits the same distance above.
    const QPointF centre(240, 546.047);
    const double radians = std::numbers::pi / 180.0;
    // Angles go to sin for x and cos for y: at 430, i.e. 70 degrees, the first point is about
    // 18.79 right and 6.84 below the centre.
    VERIFY_POINT(points.first().At, centre + 20 * QPointF(std::sin(430 * radians), std::cos(430 * radians)));
    VERIFY_POINT(points.last().At, centre + 20 * QPointF(std::sin(650 * radians), std::cos(650 * radians)));

    // Closed towards the wheel, open away from it.
    const auto drawn = [&points](QPointF p) {
        return std::any_of(points.begin(), points.end(), [p](const RecordedFigure& f) { return Near(f.At, p); });
    };
    // At 540 the ring touches the wheel side, at (240, 526.047); 360 lies outside 430 to 650, so
    // the far side stays open.
    QVERIFY(drawn(QPointF(240, 526.047)));
    QVERIFY(!drawn(QPointF(240, 566.047)));
}

void TestWheelDrawing::upperMeridianRing()
{
    PairCharts state = QuietState();
    state.personA.cusps[9] = 270;
    RecordingWheelSurface surface;
    // A solid fill set beforehand must not reach the upper ring.
    surface.SetFillStyle(FillStyle::Solid);
    DrawHouseCusps(state.personA, MainWheelGeometry(), surface);

    const QList<RecordedFigure> circles = surface.FiguresOf(WheelFigure::Circle);
    // One circle of radius 20, drawn and left with a transparent fill.
    QCOMPARE(circles.size(), 1);
    VERIFY_POINT(circles[0].At, QPointF(240, 173.953));
    QCOMPARE(circles[0].Radius, 20.0);
    QCOMPARE(circles[0].Pen.Fill, FillStyle::Transparent);
    QCOMPARE(surface.CurrentPen().Fill, FillStyle::Transparent);
}

void TestWheelDrawing::sameFiguresForAnyCusps_data()
{
    QTest::addColumn<Houses>("cusps");
    Houses zero {};
    Houses computedLike { 148.2, 171.9, 199.3, 233.8, 271.0, 303.4, 328.2, 351.9, 19.3, 53.8, 91.0, 123.4 };
    // Values just above 360, negative and far beyond 360 must give the same set of figures as
    // in-range cusps.
    Houses beyond { 360.0000389, -10, 725.25, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5 };
    QTest::newRow("all cusps at 0") << zero;
    QTest::newRow("computed-like") << computedLike;
    QTest::newRow("above 360, negative, halves") << beyond;
}

void TestWheelDrawing::sameFiguresForAnyCusps()
{
    QFETCH(Houses, cusps);
    PairCharts state = QuietState();
    state.personA.cusps = cusps;
    RecordingWheelSurface surface;
    // Width and dash style are the surface's own: the cusps leave them alone.
    surface.SetLineWidth(2);
    surface.SetDashStyle(DashStyle::Dot);
    DrawHouseCusps(state.personA, MainWheelGeometry(), surface);

    // The counts do not depend on where the cusps lie.
    QCOMPARE(surface.FiguresOf(WheelFigure::Line).size(), 38);
    QCOMPARE(surface.FiguresOf(WheelFigure::Point).size(), 221);
    QCOMPARE(surface.FiguresOf(WheelFigure::Circle).size(), 1);
    QCOMPARE(surface.Figures().size(), 38 + 221 + 1);
    for (const RecordedFigure& figure : surface.Figures()) {
        // Every cusp figure is grey but keeps the width and dash set on the surface beforehand.
        QCOMPARE(figure.Pen.Colour, CuspGrey);
        QCOMPARE(figure.Pen.Width, 2);
        QCOMPARE(figure.Pen.Dash, DashStyle::Dot);
    }
}

void TestWheelDrawing::aspectWindows_data()
{
    QTest::addColumn<double>("lonB");
    QTest::addColumn<double>("lonA");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<uint>("bgr");
    QTest::addColumn<DashStyle>("dash");
    QTest::addColumn<int>("width");
    // Values in the order ColorFromBgr takes them, used only through it.
    const uint red = 0x000000FF, yellow = 0x0000FFFF, pink = 0x00C0C0FF, magenta = 0x00FF00FF, cyan = 0x00FFFF00;
    // Rows marked bound lie just outside a window and draw nothing; conjunctions alone use width
    // 8, squares are dashed and oppositions dotted.
    QTest::newRow("d = 0: conjunction") << 100.0 << 100.0 << true << red << DashStyle::Solid << 8;
    QTest::newRow("d = 0.5: conjunction") << 100.0 << 100.5 << true << red << DashStyle::Solid << 8;
    QTest::newRow("d = 357: conjunction across 0") << 1.5 << 358.5 << true << red << DashStyle::Solid << 8;
    QTest::newRow("d = 5: bound") << 100.0 << 105.0 << false << 0u << DashStyle::Solid << 1;
    QTest::newRow("d = 355: bound") << 357.5 << 2.5 << false << 0u << DashStyle::Solid << 1;
    QTest::newRow("d = 61.5: sextile") << 100.0 << 161.5 << true << yellow << DashStyle::Solid << 1;
    QTest::newRow("d = 62: bound") << 100.0 << 162.0 << false << 0u << DashStyle::Solid << 1;
    QTest::newRow("d = 298.5: sextile") << 330.0 << 31.5 << true << yellow << DashStyle::Solid << 1;
    QTest::newRow("d = 91: square, dashed") << 100.0 << 191.0 << true << pink << DashStyle::Dash << 1;
    QTest::newRow("d = 270.5: square") << 300.0 << 29.5 << true << pink << DashStyle::Dash << 1;
    QTest::newRow("d = 178: opposition, dotted") << 100.0 << 278.0 << true << magenta << DashStyle::Dot << 1;
    QTest::newRow("d = 185: bound") << 50.0 << 235.0 << false << 0u << DashStyle::Solid << 1;
    QTest::newRow("d = 121: trine") << 100.0 << 221.0 << true << cyan << DashStyle::Solid << 1;
    QTest::newRow("d = 242.9: trine") << 300.0 << 57.1 << true << cyan << DashStyle::Solid << 1;
    QTest::newRow("d = 243: bound") << 300.0 << 57.0 << false << 0u << DashStyle::Solid << 1;
}

void TestWheelDrawing::aspectWindows()
{
    QFETCH(double, lonB);
    QFETCH(double, lonA);
    QFETCH(bool, drawn);
    QFETCH(uint, bgr);
    QFETCH(DashStyle, dash);
    QFETCH(int, width);
    // All planets of each chart share one longitude, so the 100 pairs are either all drawn or
    // none.
    const PairCharts state = AllPlanetsAt(lonB, lonA);
    RecordingWheelSurface surface;
    DrawAspectLines(PairWheel(Found(state)), MainWheelGeometry(), surface);

    // Ten planets against ten; the nodes and apogees at the same places take no part.
    const QList<RecordedFigure>& lines = surface.Figures();
    // Only aspect lines are drawn here, so the figure count is the line count.
    QCOMPARE(lines.size(), drawn ? 100 : 0);
    for (const RecordedFigure& line : lines) {
        QCOMPARE(line.Pen.Colour, ColorFromBgr(bgr));
        QCOMPARE(line.Pen.Dash, dash);
        QCOMPARE(line.Pen.Width, width);
    }
    // The first line runs from PersonB's longitude to PersonA's, both on the marker radius.
    if (drawn)
        VERIFY_LINE(lines.first(), At(lonB, MarkerInner), At(lonA, MarkerInner));
    // Width and pattern are set back after every line.
    QCOMPARE(surface.CurrentPen().Width, 1);
    QCOMPARE(surface.CurrentPen().Dash, DashStyle::Solid);
}

void TestWheelDrawing::switchedOffAspectEndsThePair_data()
{
    QTest::addColumn<double>("separation");
    QTest::addColumn<int>("widenedOrb"); // 0 conjunction, 1 sextile, 2 square, 3 opposition, 4 trine
    QTest::addColumn<int>("switchedOff");
    QTest::addColumn<int>("lines");
    QTest::addColumn<uint>("bgr");
    // A widened orb makes a later window hold the same separation: only the first decides.
    QTest::newRow("square on: square wins over a wide opposition") << 91.0 << 3 << -1 << 100 << 0x00C0C0FFu;
    // With the square switched off the pair is not passed on to the opposition, so nothing is
    // drawn.
    QTest::newRow("square off: no opposition either") << 91.0 << 3 << 2 << 0 << 0u;
    QTest::newRow("conjunction off: no sextile either") << 0.5 << 1 << 0 << 0 << 0u;
    QTest::newRow("sextile off: no square either") << 61.0 << 2 << 1 << 0 << 0u;
    QTest::newRow("opposition off") << 178.0 << -1 << 3 << 0 << 0u;
    QTest::newRow("trine off") << 121.0 << -1 << 4 << 0 << 0u;
}

void TestWheelDrawing::switchedOffAspectEndsThePair()
{
    QFETCH(double, separation);
    QFETCH(int, widenedOrb);
    QFETCH(int, switchedOff);
    QFETCH(int, lines);
    QFETCH(uint, bgr);
    PairCharts state = AllPlanetsAt(100, 100 + separation);
    AspectSettings& settings = state.settings;
    // Both arrays follow the order listed at the widenedOrb column, so one index picks one aspect
    // in each.
    std::int16_t* orbs[] = { &settings.orbConjunction, &settings.orbSextile, &settings.orbSquare,
                             &settings.orbOpposition, &settings.orbTrine };
    bool* switches[] = { &settings.drawConjunction, &settings.drawSextile, &settings.drawSquare,
                         &settings.drawOpposition, &settings.drawTrine };
    // An orb of 90 stretches that aspect's window over the separation under test.
    if (widenedOrb >= 0)
        *orbs[widenedOrb] = 90;
    if (switchedOff >= 0)
        *switches[switchedOff] = false;
    RecordingWheelSurface surface;
    DrawAspectLines(PairWheel(Found(state)), MainWheelGeometry(), surface);

    // The row gives the expected count, 100 or 0, and the colour every drawn line must have.
    QCOMPARE(surface.Figures().size(), lines);
    for (const RecordedFigure& line : surface.Figures())
        QCOMPARE(line.Pen.Colour, ColorFromBgr(bgr));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(TestWheelDrawing)
#include "TestWheelDrawing.moc"
