/*
 * Checks the transit search against reference windows and hits, then checks its counts and
 * ordering, its settings, cancellation, refused input, time formatting and catalogue keys. Charts
 * of two sample pairs are computed once and kept in function-local statics. The year-long searches
 * with Mars are also cached, so every test that reads WindowsOf shares one search per pair. The
 * data-driven test finds one window per row by body, point, angle, side and a beginning within a
 * day, then compares its times within a minute. All times are Julian days in UT, and the period is
 * the calendar year 2027 in UTC.
 */
#include "charts/Transits.h"
#include "entry/PairCalculation.h"
#include "synastry/TextCatalogue.h"

#include "support/SamplePairs.h"

#include <QTest>

#include <cmath>

// Reference windows and hits come from the swetest program of the same library
// version, for the year 2027 (UT) and an orb of 1 degree. Each transiting
// body was sampled every six hours:
//   swetest -bj2461406.5 -ut -p<body> -fl -head -n1461 -s0.25
// (body 4 Mars .. 9 Pluto); every crossing of the aspect point (the point's
// longitude, quoted in each row, plus or minus the angle) and of the point
// one degree either side of it was then read in steps of 30 seconds from the
// sample before it, and placed between the two readings that bracket it:
//   swetest -bj<sample before> -ut -p<body> -fl -head -n722 -s0.000347222
// The points' longitudes are the pair's charts as the program computes them
// (tested against swetest with the charts themselves). Times agree within a
// minute; they agreed within a second when the reference was made.

namespace {

// One minute as a fraction of a day, because Julian days count days: 60 / 86400 ≈ 0.000694.
constexpr double Minute = 60.0 / 86400;

// Midnight UTC at the start of 2027 and of 2028 bound the searched period; a window still open at
// the end has its end equal to the 2028 day.
const QDateTime Year2027(QDate(2027, 1, 1), QTime(0, 0), QTimeZone::utc());
const QDateTime Year2028(QDate(2028, 1, 1), QTime(0, 0), QTimeZone::utc());

// The period used by every test, from the first instant of 2027 to the first instant of 2028, as
// Julian days.
TransitPeriod Of2027()
{
    return { JulianDayOf(Year2027), JulianDayOf(Year2028) };
}

// The text is parsed as a plain clock reading and then tagged as UTC, keeping the same date and
// time. For example, "2027-01-01 00:00:00" gives the same day as JulianDayOf(Year2027).
double UniversalDay(const char* text)
{
    QDateTime moment = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    moment.setTimeZone(QTimeZone::utc());
    return JulianDayOf(moment);
}

// Pair 0 is the sample from InitialEntry and any other value is the TwoPlaces pair. Both are
// computed on the first call against one shared catalogue and then reused.
const PairCharts& ChartsOf(int pair)
{
    static const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    static const PairCharts sample = *CalculatePair(InitialEntry(), catalogue);
    static const PairCharts twoPlaces = *CalculatePair(TwoPlaces(), catalogue);
    return pair == 0 ? sample : twoPlaces;
}

// Default settings with Mars added to the transiting bodies; pointsFollowTheSettings shows the
// defaults search only bodies 5 to 9, so Mars (body 4 in the reference) appears only when asked
// for.
TransitSettings WithMars()
{
    TransitSettings settings;
    settings.withMars = true;
    return settings;
}

// One full-year search per pair, made on first use, so the data rows and the counting and key
// tests do not repeat it; any pair other than 0 maps to the second.
const QList<TransitWindow>& WindowsOf(int pair)
{
    static const QList<TransitWindow> sample = *FindTransits(ChartsOf(0), Of2027(), WithMars());
    static const QList<TransitWindow> twoPlaces = *FindTransits(ChartsOf(1), Of2027(), WithMars());
    return pair == 0 ? sample : twoPlaces;
}

} // namespace

// QTest runs each private slot as a test; windowsAgreeWithSwetest takes its rows from the matching
// _data slot.
class TestTransits : public QObject {
    Q_OBJECT
private slots:
    void windowsAgreeWithSwetest_data();
    void windowsAgreeWithSwetest();
    void everyWindowOfTheYearIsFound();
    void pointsFollowTheSettings();
    void stopsWhenAskedAndReportsProgress();
    void refusesWhatCannotBeSearched();
    void timesAreShownInThePlacesZone();
    void everyContactHasItsReading();
};

// Each row names a pair and a transiting body number, the owner as an int, a point index, and the
// point's expected longitude. It also holds the aspect angle in degrees, a side of +1 or -1, the
// window bounds as Julian days, the open-at-start and open-at-end flags, and the hits with one
// retrograde flag per hit at the same index.
void TestTransits::windowsAgreeWithSwetest_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<int>("transiting");
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("point");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::addColumn<bool>("beginsBefore");
    QTest::addColumn<bool>("endsAfter");
    QTest::addColumn<QList<double>>("hits");
    QTest::addColumn<QList<bool>>("retrograde");

    // The helper turns the text times into Julian days and the owner into an int, so each value
    // matches the type of its column.
    const auto row = [](const char* name, int pair, int transiting, PointOwner owner, int point, double longitude,
                        int angle, int side, const char* begin, const char* end, bool beginsBefore, bool endsAfter,
                        QList<double> hits, QList<bool> retrograde) {
        QTest::newRow(name) << pair << transiting << int(owner) << point << longitude << angle << side
                            << UniversalDay(begin) << UniversalDay(end) << beginsBefore << endsAfter << hits
                            << retrograde;
    };
    // The sample pair (the birth-data form's initial entry).
    row("Jupiter opposite composite Moon, open at the start, retrograde hit", 0, 5, PointOwner::Composite, 1,
        325.824779827, 180, 1, "2027-01-01 00:00:00", "2027-01-19 16:29:11", true, false,
        { UniversalDay("2027-01-09 10:42:12") }, { true });
    // The same contact as the row above, told apart by its beginning in July rather than January.
    row("Jupiter opposite composite Moon, second window", 0, 5, PointOwner::Composite, 1, 325.824779827, 180, 1,
        "2027-06-29 07:15:04", "2027-07-10 03:43:05", false, false, { UniversalDay("2027-07-04 19:44:27") },
        { false });
    // Two hits round a station, the first direct and the second retrograde, so both fall inside
    // one window.
    row("Uranus sextile composite Sun from behind, double pass round a station", 0, 7, PointOwner::Composite, 0,
        129.226049063, 60, -1, "2027-07-11 02:11:30", "2027-11-23 08:53:08", false, false,
        { UniversalDay("2027-08-04 10:15:03"), UniversalDay("2027-10-27 23:52:57") }, { false, true });
    row("Uranus sextile PersonB's Moon, double pass", 0, 7, PointOwner::PersonB, 1, 9.831209317, 60, 1,
        "2027-07-24 18:40:06", "2027-11-08 05:51:43", false, false,
        { UniversalDay("2027-08-29 07:27:16"), UniversalDay("2027-10-02 13:43:21") }, { false, true });
    // A window with no hits: the body enters the orb and turns back before reaching the exact
    // point.
    row("Neptune square composite Venus, turning within the orb without a hit", 0, 8, PointOwner::Composite, 3,
        96.890706393, 90, -1, "2027-05-16 19:35:52", "2027-09-04 04:43:12", false, false, {}, {});
    // Clipped by the period: endsAfter is true and the end is the first instant of 2028.
    row("Saturn square PersonB's Venus, open at the end", 0, 6, PointOwner::PersonB, 3, 111.622457029, 90, -1,
        "2027-11-10 16:28:12", "2028-01-01 00:00:00", false, true, { UniversalDay("2027-11-28 04:35:00") },
        { true });
    // Two persons born at places of their own.
    row("Uranus opposite PersonB's Venus, open at the start", 1, 7, PointOwner::PersonB, 3, 242.370224512, 180, 1,
        "2027-01-01 00:00:00", "2027-04-13 19:26:47", true, false, { UniversalDay("2027-03-20 10:59:35") },
        { false });
    row("Neptune square composite Mars, open at the start", 1, 8, PointOwner::Composite, 4, 92.150930569, 90, -1,
        "2027-01-01 00:00:00", "2027-02-27 17:42:03", true, false, { UniversalDay("2027-01-25 13:39:18") },
        { false });
    row("Mars sextile composite Sun, double pass round its station", 1, 4, PointOwner::Composite, 0, 200.973231880,
        60, -1, "2027-03-19 17:34:19", "2027-04-15 00:42:19", false, false,
        { UniversalDay("2027-03-29 20:12:07"), UniversalDay("2027-04-04 08:41:46") }, { true, false });
    // A conjunction row with no hit, for the second pair.
    row("Saturn conjunct composite Moon without a hit", 1, 6, PointOwner::Composite, 1, 28.268885326, 0, 1,
        "2027-07-14 01:07:49", "2027-09-05 14:41:11", false, false, {}, {});
    // MidheavenPoint stands as the point index here in place of a body number.
    row("Jupiter conjunct composite MC, open at the end", 1, 5, PointOwner::Composite, MidheavenPoint,
        176.659670780, 0, 1, "2027-12-08 14:20:31", "2028-01-01 00:00:00", false, true,
        { UniversalDay("2027-12-20 00:53:59") }, { false });
}

// Looks for the single window that matches the row's key, then checks its longitude, bounds, open
// flags and each hit's time and retrograde flag.
void TestTransits::windowsAgreeWithSwetest()
{
    QFETCH(int, pair);
    QFETCH(int, transiting);
    QFETCH(int, owner);
    QFETCH(int, point);
    QFETCH(double, longitude);
    QFETCH(int, angle);
    QFETCH(int, side);
    QFETCH(double, begin);
    QFETCH(double, end);
    QFETCH(bool, beginsBefore);
    QFETCH(bool, endsAfter);
    QFETCH(QList<double>, hits);
    QFETCH(QList<bool>, retrograde);

    // The beginning only has to lie within one day here, which is enough to tell repeated windows
    // of the same contact apart; the exact check comes after the match.
    const TransitWindow* found = nullptr;
    for (const TransitWindow& window : WindowsOf(pair)) {
        if (window.transiting == transiting && int(window.point.owner) == owner && window.point.which == point
            && window.angle == angle && window.side == side && std::abs(window.begin - begin) < 1.0) {
            // A second match means the search split or doubled a window, so it fails at once.
            QVERIFY2(!found, "two windows where there is one");
            found = &window;
        }
    }
    QVERIFY2(found, "the window is missing");
    // The longitude must agree to 1e-6 degree, much tighter than the one-minute limit on times.
    QVERIFY(std::abs(found->point.longitude - longitude) < 1e-6);
    // On failure the message shows the found time as a UT minute, for comparison with the row.
    QVERIFY2(std::abs(found->begin - begin) < Minute, qPrintable(UniversalMinuteText(found->begin)));
    QVERIFY2(std::abs(found->end - end) < Minute, qPrintable(UniversalMinuteText(found->end)));
    QCOMPARE(found->beginsBefore, beginsBefore);
    QCOMPARE(found->endsAfter, endsAfter);
    // The hit counts must match first, so hits[k] and retrograde[k] are indexed in step.
    QCOMPARE(found->hits.size(), hits.size());
    for (int k = 0; k < hits.size(); ++k) {
        QVERIFY2(std::abs(found->hits[k].julianDayUt - hits[k]) < Minute,
                 qPrintable(UniversalMinuteText(found->hits[k].julianDayUt)));
        QCOMPARE(found->hits[k].retrograde, retrograde[k]);
    }
}

void TestTransits::everyWindowOfTheYearIsFound()
{
    // The reference found 77 windows for the sample pair and 86 for the other,
    // Mars included; every hit lies within its window, every window within
    // the year, in order of their beginnings.
    QCOMPARE(WindowsOf(0).size(), 77);
    // Each window of both pairs is also checked for order, bounds and open flags below.
    QCOMPARE(WindowsOf(1).size(), 86);
    for (int pair : { 0, 1 }) {
        // Zero works as the starting value because every Julian day in 2027 is far above it.
        double previous = 0.0;
        for (const TransitWindow& window : WindowsOf(pair)) {
            QVERIFY(window.begin >= previous);
            previous = window.begin;
            QVERIFY(window.begin >= Of2027().from && window.end <= Of2027().to && window.begin < window.end);
            // A window begins before the period exactly when its begin was clipped to the period's
            // start; endsAfter is the same test at the other end.
            QCOMPARE(window.beginsBefore, window.begin == Of2027().from);
            QCOMPARE(window.endsAfter, window.end == Of2027().to);
            // Hits must lie strictly inside their window, never on a clipped bound.
            for (const TransitHit& hit : window.hits)
                QVERIFY(hit.julianDayUt > window.begin && hit.julianDayUt < window.end);
        }
    }
}

// Defaults give 12 points and bodies 5 to 9. Turning off composite and PersonB points leaves only
// PersonA's 3, and the first of these is PersonA's body 0.
void TestTransits::pointsFollowTheSettings()
{
    const PairCharts& charts = ChartsOf(0);
    TransitSettings settings;
    QCOMPARE(TransitPoints(charts, settings).size(), 12);
    QCOMPARE(TransitingBodies(settings), (QList<int> { 5, 6, 7, 8, 9 }));
    settings.compositePoints = false;
    settings.personBPoints = false;
    const QList<TransitPoint> points = TransitPoints(charts, settings);
    QCOMPARE(points.size(), 3);
    for (const TransitPoint& point : points)
        QCOMPARE(point.owner, PointOwner::PersonA);
    QCOMPARE(points[0].longitude, charts.personA.bodies[0].longitude);

    // With only PersonA's points and the default bodies, every window must be for a PersonA point
    // and a body numbered 5 or above.
    const auto windows = FindTransits(charts, Of2027(), settings);
    QVERIFY(windows && !windows->isEmpty());
    for (const TransitWindow& window : *windows) {
        QCOMPARE(window.point.owner, PointOwner::PersonA);
        QVERIFY(window.transiting >= 5);
    }
    // A wider orb gives windows at least as long, holding the same hits.
    settings.orb = 2.0;
    const auto wider = FindTransits(charts, Of2027(), settings);
    int hits = 0;
    int widerHits = 0;
    for (const TransitWindow& window : *windows)
        hits += int(window.hits.size());
    for (const TransitWindow& window : *wider)
        widerHits += int(window.hits.size());
    QCOMPARE(widerHits, hits);
}

void TestTransits::stopsWhenAskedAndReportsProgress()
{
    QList<double> shares;
    // The callback gets the share of work done and returns true to go on. The shares must come in
    // rising order and end at exactly 1.0.
    const auto all = FindTransits(ChartsOf(0), Of2027(), {}, [&](double share) {
        shares << share;
        return true;
    });
    QVERIFY(all);
    QVERIFY(shares.size() > 5);
    QVERIFY(std::is_sorted(shares.begin(), shares.end()));
    QCOMPARE(shares.last(), 1.0);

    int calls = 0;
    // Returning false on the third call stops the search. It then returns an empty result, and the
    // callback is not called again.
    const auto stopped = FindTransits(ChartsOf(0), Of2027(), {}, [&](double) { return ++calls < 3; });
    QVERIFY(!stopped);
    QCOMPARE(calls, 3);
}

void TestTransits::refusesWhatCannotBeSearched()
{
    const TransitPeriod year = Of2027();
    // A reversed period, an empty period, a period of two hundred years, an orb of zero and a NaN
    // orb are each refused with an empty result.
    QVERIFY(!FindTransits(ChartsOf(0), { year.to, year.from }, {}));
    QVERIFY(!FindTransits(ChartsOf(0), { year.from, year.from }, {}));
    QVERIFY(!FindTransits(ChartsOf(0), { year.from, year.from + 200 * 365.25 }, {}));
    TransitSettings settings;
    settings.orb = 0.0;
    QVERIFY(!FindTransits(ChartsOf(0), year, settings));
    settings.orb = std::nan("");
    QVERIFY(!FindTransits(ChartsOf(0), year, settings));
}

void TestTransits::timesAreShownInThePlacesZone()
{
    // 19:44:27 shows as 19:44, since 27 seconds rounds down.
    const double moment = UniversalDay("2027-07-04 19:44:27");
    QCOMPARE(UniversalMinuteText(moment), QStringLiteral("2027/07/04 19:44 UT"));
    ChartPlace paris;
    paris.zoneId = QStringLiteral("Europe/Paris");
    // Paris keeps summer time in July, UTC+2, so 19:44 UT reads 21:44 local and carries no UT
    // suffix.
    QCOMPARE(LocalMinuteText(moment, ZoneOfPlace(paris)), QStringLiteral("2027/07/04 21:44"));
    // A place typed by hand: its fixed offset (zone -3 is three hours east).
    ChartPlace typed;
    typed.zone = -3;
    QCOMPARE(LocalMinuteText(moment, ZoneOfPlace(typed)), QStringLiteral("2027/07/04 22:44"));
    // Rounded to the nearest minute, across midnight.
    QCOMPARE(UniversalMinuteText(UniversalDay("2027-12-31 23:59:31")), QStringLiteral("2028/01/01 00:00 UT"));
    // MomentOf undoes JulianDayOf for the start of 2027.
    QCOMPARE(MomentOf(JulianDayOf(Year2027)), Year2027);
}

// Every contact (body with angle) and every point found in either pair's windows must have a text
// in the shipped catalogue.
void TestTransits::everyContactHasItsReading()
{
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    QSet<int> keys;
    for (int pair : { 0, 1 })
        for (const TransitWindow& window : WindowsOf(pair)) {
            const int contact = TransitContactKey(window.transiting, window.angle);
            const int point = TransitPointKey(window.point);
            QVERIFY(catalogue.Contains(contact) && catalogue.Contains(point));
            keys << contact << point;
        }
    // The set keeps only distinct keys, so more than 20 means the windows cover many different
    // contacts and points; each must lie in the transit key range.
    QVERIFY(keys.size() > 20);
    for (int key : keys)
        QVERIFY(key >= FirstTransitKey && key <= LastTransitKey);
}

// A test main without a GUI application; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestTransits)
#include "TestTransits.moc"
