// The timeline of the transits as drawn on a recording surface: what a reader
// sees on it, bars where the windows are, marks at the hits, the months
// running right to left and today marked.
#include "wheel/RecordingWheelSurface.h"
#include "wheel/TransitTimeline.h"

#include <QTest>

#include <cmath>

namespace {

double Day(int year, int month, int day, int hour = 0)
{
    return JulianDayOf(QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone::utc()));
}

const TransitPeriod Year2027 { Day(2027, 1, 1), Day(2028, 1, 1) };
constexpr double Width = 1000.0;

TransitWindow WindowOf(int transiting, PointOwner owner, int which, int angle, double begin, double end,
                       QList<double> hits)
{
    TransitWindow window;
    window.transiting = transiting;
    window.point = { owner, which, 10.0 * which };
    window.angle = angle;
    window.begin = begin;
    window.end = end;
    for (double hit : hits)
        window.hits.append({ hit, false });
    return window;
}

// Saturn squares the composite Sun twice, Jupiter trines PersonA's Moon once;
// listed by date as the search gives them.
QList<TransitWindow> Sample()
{
    return {
        WindowOf(6, PointOwner::Composite, 0, 90, Year2027.from, Day(2027, 2, 10), { Day(2027, 1, 20) }),
        WindowOf(5, PointOwner::PersonA, 1, 120, Day(2027, 3, 1), Day(2027, 3, 30), {}),
        WindowOf(6, PointOwner::Composite, 0, 90, Day(2027, 8, 1), Day(2027, 12, 1),
                 { Day(2027, 9, 1), Day(2027, 11, 1) }),
    };
}

QList<RecordedFigure> Bars(const RecordingWheelSurface& surface)
{
    QList<RecordedFigure> bars;
    for (const RecordedFigure& figure : surface.FiguresOf(WheelFigure::Line))
        if (figure.Pen.Width >= 8)
            bars << figure;
    return bars;
}

const RecordedFigure* WordsAt(const RecordingWheelSurface& surface, const QString& words)
{
    for (const RecordedFigure& figure : surface.Figures())
        if (figure.Kind == WheelFigure::Words && figure.Text == words)
            return &figure;
    return nullptr;
}

} // namespace

class TestTransitTimeline : public QObject {
    Q_OBJECT
private slots:
    void rowsByTransitingBodyThenPoint();
    void barsSpanTheWindowsInTheirRows();
    void hitsAreMarked();
    void monthsRunRightToLeftAndTodayIsMarked();
    void longPeriodsCountYears();
    void noRoomDrawsNoAxis_data();
    void noRoomDrawsNoAxis();
};

void TestTransitTimeline::rowsByTransitingBodyThenPoint()
{
    const QList<TimelineRow> rows = TimelineRows(Sample());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].transiting, 5);
    QCOMPARE(rows[1].transiting, 6);
    RecordingWheelSurface surface;
    const TimelineLayout layout = DrawTimeline(Sample(), Year2027, 0.0, Width, surface);
    QCOMPARE(layout.height, TimelineHeight(2));
    // Each row is named at the right: the transiting body, then the point.
    const RecordedFigure* label = WordsAt(surface, QStringLiteral("زحل ← شمس المركّبة"));
    QVERIFY(label);
    QVERIFY(label->At.x() > Width - TimelineLabelWidth);
}

void TestTransitTimeline::barsSpanTheWindowsInTheirRows()
{
    RecordingWheelSurface surface;
    const QList<TransitWindow> windows = Sample();
    const TimelineLayout layout = DrawTimeline(windows, Year2027, 0.0, Width, surface);
    const QList<RecordedFigure> bars = Bars(surface);
    QCOMPARE(bars.size(), 3);
    QCOMPARE(layout.bars.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const TransitWindow& window = windows[k];
        const double row = window.transiting == 5 ? 0 : 1;
        const double middle = TimelineHeaderHeight + (row + 0.5) * TimelineRowHeight;
        // The beginning at the right, the end at the left.
        QVERIFY(std::abs(bars[k].At.x() - TimelineX(window.begin, Year2027, Width)) < 0.5);
        QVERIFY(std::abs(bars[k].To.x() - TimelineX(window.end, Year2027, Width)) < 0.5);
        QVERIFY(bars[k].At.x() > bars[k].To.x());
        QVERIFY(std::abs(bars[k].At.y() - middle) < 0.5);
        QCOMPARE(bars[k].Pen.Colour, TimelineBarColour(window.angle));
        // The pointer over the middle of a bar finds its window.
        const QPointF centre((bars[k].At.x() + bars[k].To.x()) / 2, middle);
        QCOMPARE(layout.bars[k].window, k);
        QVERIFY(layout.bars[k].area.contains(centre));
    }
    // The period's start at the right of the bars' area, its end at the left.
    QCOMPARE(TimelineX(Year2027.from, Year2027, Width), Width - TimelineLabelWidth);
    QCOMPARE(TimelineX(Year2027.to, Year2027, Width), TimelineMargin);
    QVERIFY(TimelineBarColour(90) != TimelineBarColour(120) && TimelineBarColour(0) != TimelineBarColour(120));
}

void TestTransitTimeline::hitsAreMarked()
{
    RecordingWheelSurface surface;
    DrawTimeline(Sample(), Year2027, 0.0, Width, surface);
    const QList<RecordedFigure> marks = surface.FiguresOf(WheelFigure::Circle);
    QCOMPARE(marks.size(), 3);
    const QList<double> hits { Day(2027, 1, 20), Day(2027, 9, 1), Day(2027, 11, 1) };
    for (int k = 0; k < 3; ++k)
        QVERIFY(std::abs(marks[k].At.x() - TimelineX(hits[k], Year2027, Width)) < 0.5);
}

void TestTransitTimeline::monthsRunRightToLeftAndTodayIsMarked()
{
    RecordingWheelSurface surface;
    const double today = Day(2027, 4, 15, 12);
    DrawTimeline(Sample(), Year2027, today, Width, surface);
    double previous = Width;
    for (int month = 1; month <= 12; ++month) {
        const RecordedFigure* name = WordsAt(surface, GregorianMonthName(month));
        QVERIFY2(name, qPrintable(GregorianMonthName(month)));
        const double middle = (Day(2027, month, 1) + (month == 12 ? Day(2028, 1, 1) : Day(2027, month + 1, 1))) / 2;
        QVERIFY(std::abs(name->At.x() - TimelineX(middle, Year2027, Width)) < 0.5);
        QVERIFY(name->At.x() < previous);
        previous = name->At.x();
    }
    QVERIFY(WordsAt(surface, QStringLiteral("2027")));
    const RecordedFigure* mark = WordsAt(surface, QStringLiteral("اليوم"));
    QVERIFY(mark);
    QVERIFY(std::abs(mark->At.x() - TimelineX(today, Year2027, Width)) < 0.5);

    // A day outside the period is not marked.
    RecordingWheelSurface later;
    DrawTimeline(Sample(), Year2027, Day(2029, 1, 1), Width, later);
    QVERIFY(!WordsAt(later, QStringLiteral("اليوم")));
}

void TestTransitTimeline::longPeriodsCountYears()
{
    const TransitPeriod fifty { Day(2027, 1, 1), Day(2077, 1, 1) };
    RecordingWheelSurface surface;
    DrawTimeline({}, fifty, 0.0, Width, surface);
    QVERIFY(!WordsAt(surface, GregorianMonthName(6)));
    double previous = Width;
    int years = 0;
    for (int year = 2027; year < 2077; ++year) {
        if (const RecordedFigure* words = WordsAt(surface, QString::number(year))) {
            QVERIFY(words->At.x() < previous);
            previous = words->At.x();
            ++years;
        }
    }
    // Written no closer than they can be read.
    QVERIFY(years >= 5 && years <= 25);
}

void TestTransitTimeline::noRoomDrawsNoAxis_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("to");
    // A window shown before it is laid out: narrower than the rows' names.
    QTest::newRow("no width") << 0.0 << Day(2077, 1, 1);
    QTest::newRow("narrower than the names") << 40.0 << Day(2028, 1, 1);
    QTest::newRow("a period of no length") << Width << Day(2027, 1, 1);
}

void TestTransitTimeline::noRoomDrawsNoAxis()
{
    // Nothing to mark: no month or year named, and the drawing ends.
    QFETCH(double, width);
    QFETCH(double, to);
    RecordingWheelSurface surface;
    DrawTimeline({}, { Day(2027, 1, 1), to }, 0.0, width, surface);
    QVERIFY(!WordsAt(surface, GregorianMonthName(6)));
    QVERIFY(!WordsAt(surface, QStringLiteral("2030")));
}

QTEST_MAIN(TestTransitTimeline)
#include "TestTransitTimeline.moc"
