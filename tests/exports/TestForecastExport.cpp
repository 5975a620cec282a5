// The forecast's files: the iCalendar file checked line by line against the
// lines RFC 5545 requires, the CSV read back column by column, the timeline
// as PNG and SVG, and a file that cannot be written.
#include "entry/PairCalculation.h"
#include "exports/ForecastExport.h"
#include "exports/PairDocument.h"
#include "synastry/TextCatalogue.h"

#include "support/PdfText.h"
#include "support/SamplePairs.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A fixed UTC moment passed as the export time, so every DTSTAMP must equal one known text; six
// months later it also sets the forecast's today.
const QDateTime Stamp(QDate(2026, 12, 12), QTime(14, 30, 59), QTimeZone::utc());

// The content lines of an iCalendar file, unfolded (RFC 5545 3.1).
QStringList Unfolded(const QByteArray& bytes)
{
    QStringList lines;
    // Splitting at LF leaves each line's CR at its end, which chopped(1) removes; this relies on
    // the CRLF endings the calendar test checks before calling Unfolded.
    for (const QByteArray& line : bytes.split('\n')) {
        // The piece after the final LF is empty and is skipped rather than taken as a line.
        if (line.isEmpty())
            continue;
        const QString text = QString::fromUtf8(line.chopped(1));
        // A leading space marks a folded continuation: it joins the previous content line without
        // the space, so "DESCRIPTION:ab" then " cd" gives "DESCRIPTION:abcd".
        if (text.startsWith(u' '))
            lines.last() += text.mid(1);
        else
            lines << text;
    }
    return lines;
}

// The fields of one CSV line (RFC 4180: quoted fields may hold commas and doubled quotes).
QStringList CsvFields(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    // A small state machine: quoted is true between an opening quote and its closing quote, and
    // only there do commas count as text.
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote and the second is skipped, so
            // "a""b",c gives the fields a"b and c.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is added after the loop, so an empty line gives one empty field.
    fields << field;
    return fields;
}

} // namespace

// The forecast is built once in initTestCase and read by every test; files are written into the
// temporary folder.
class TestForecastExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void calendarHasTheLinesACalendarProgramNeeds();
    void tableHasTheColumnsAndOneLinePerWindow();
    void timelinePictures();
    void plainTextNamesThePeriodAndEachWindow();
    void documentEndsWithTheForecast();
    void failuresSayWhy();

private:
    TextCatalogue m_catalogue;
    Forecast m_forecast;
    // Holds the PNG, SVG and PDF files; QTemporaryDir removes it when the fixture is destroyed.
    QTemporaryDir m_folder;
};

void TestForecastExport::initTestCase()
{
    m_catalogue = TextCatalogue::LoadShipped();
    const PairCharts charts = *CalculatePair(TwoPlaces(), m_catalogue);
    // The zone comes from person A's place, and the period is the whole of 2027 in that zone.
    m_forecast.zone = ZoneOfPlace(charts.personA.place);
    m_forecast.zoneName = charts.personA.place.zoneId;
    m_forecast.period = ForecastPeriod(QDate(2027, 1, 1), QDate(2027, 12, 31), m_forecast.zone);
    m_forecast.settings.withMars = true;
    m_forecast.today = JulianDayOf(Stamp.addMonths(6));
    m_forecast.windows = *FindTransits(charts, m_forecast.period, m_forecast.settings);
    // More than 50 windows, so the per-window loops below check many events and rows.
    QVERIFY(m_forecast.windows.size() > 50);
}

void TestForecastExport::calendarHasTheLinesACalendarProgramNeeds()
{
    const QByteArray bytes = ForecastICalendar(m_forecast, m_catalogue, Stamp);
    // Valid UTF-8, every line ended by CRLF and no longer than 75 octets.
    QVERIFY(QString::fromUtf8(bytes).toUtf8() == bytes);
    QVERIFY(bytes.endsWith("\r\n"));
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        QVERIFY2(line.endsWith('\r'), line.constData());
        // The size minus one leaves out the CR, so the 75-octet limit applies to the content
        // alone.
        QVERIFY2(line.size() - 1 <= 75, line.constData());
        // A fold never splits a character: every physical line is UTF-8 on its own.
        QVERIFY(QString::fromUtf8(line).toUtf8() == line);
    }
    const QStringList lines = Unfolded(bytes);
    QCOMPARE(lines.first(), QStringLiteral("BEGIN:VCALENDAR"));
    QCOMPARE(lines.last(), QStringLiteral("END:VCALENDAR"));
    QVERIFY(lines.contains(QStringLiteral("VERSION:2.0")));
    // An index above zero means PRODID is present and is not the first line.
    QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral("^PRODID:.+"))) > 0);

    // One event per window, each with a UID of its own, DTSTAMP, DTSTART and
    // DTEND in UTC at the window's edges (to the second) and the hits in its description.
    static const QRegularExpression utc(QStringLiteral("^\\d{8}T\\d{6}Z$"));
    QSet<QString> uids;
    int events = 0;
    // The key is everything before the first colon, so a property written with parameters would
    // not match its bare name in the required checks.
    QMap<QString, QString> event;
    for (const QString& line : lines) {
        if (line == u"BEGIN:VEVENT") {
            // BEGIN empties the map, so each event is judged only by its own lines; lines outside
            // events are thrown away here.
            event.clear();
            continue;
        }
        if (line != u"END:VEVENT") {
            const int colon = int(line.indexOf(u':'));
            event[line.left(colon)] = line.mid(colon + 1);
            continue;
        }
        // Events are counted in order, so the Nth VEVENT is checked against the Nth window.
        const TransitWindow& window = m_forecast.windows[events++];
        for (const char* required : { "UID", "DTSTAMP", "DTSTART", "DTEND", "SUMMARY", "DESCRIPTION" })
            QVERIFY2(event.contains(QString::fromLatin1(required)), required);
        QVERIFY(!uids.contains(event["UID"]));
        uids.insert(event["UID"]);
        QCOMPARE(event["DTSTAMP"], QStringLiteral("20261212T143059Z"));
        QVERIFY(utc.match(event["DTSTART"]).hasMatch() && utc.match(event["DTEND"]).hasMatch());
        // The format has no milliseconds, so DTSTART must equal the window's begin truncated to
        // the second.
        QCOMPARE(event["DTSTART"], MomentOf(window.begin).toString(QStringLiteral("yyyyMMddTHHmmssZ")));
        QCOMPARE(event["DTEND"], MomentOf(window.end).toString(QStringLiteral("yyyyMMddTHHmmssZ")));
        QCOMPARE(event["SUMMARY"], ForecastTitle(window));
        // Texts escape their commas; lines break as \n.
        QVERIFY(!event["DESCRIPTION"].contains(QRegularExpression(QStringLiteral("[^\\\\][,;]"))));
        for (const TransitHit& hit : window.hits)
            QVERIFY(event["DESCRIPTION"].contains(UniversalMinuteText(hit.julianDayUt)));
    }
    // Equal counts mean no window lacks an event.
    QCOMPARE(events, m_forecast.windows.size());
}

void TestForecastExport::tableHasTheColumnsAndOneLinePerWindow()
{
    const QByteArray bytes = ForecastCsv(m_forecast, m_catalogue);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The three leading bytes the test requires are skipped; SkipEmptyParts keeps the final CRLF
    // from adding an empty row.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), m_forecast.windows.size() + 1);
    QCOMPARE(CsvFields(lines[0]),
             (QStringList { "transiting", "aspect", "point", "begin_ut", "end_ut", "begins_before_period",
                            "ends_after_period", "exact_ut", "begin_local", "end_local", "exact_local", "zone",
                            "title", "reading" }));
    for (int row = 0; row < m_forecast.windows.size(); ++row) {
        const TransitWindow& window = m_forecast.windows[row];
        const QStringList fields = CsvFields(lines[row + 1]);
        QCOMPARE(fields.size(), 14);
        QCOMPARE(fields[0], TransitBodyAsciiName(window.transiting));
        QCOMPARE(fields[1], TransitAspectAsciiName(window.angle));
        // begin_ut is the begin moment with its milliseconds cut, e.g. 12:00:05.750 reads back as
        // 12:00:05.
        QCOMPARE(QDateTime::fromString(fields[3], Qt::ISODate), MomentOf(window.begin).addMSecs(-MomentOf(window.begin).time().msec()));
        QCOMPARE(fields[5], window.beginsBefore ? QStringLiteral("yes") : QStringLiteral("no"));
        // exact_ut lists one time per hit, separated by semicolons; an empty field is counted as
        // zero hits because splitting an empty text still yields one element.
        QCOMPARE(fields[7].isEmpty() ? 0 : int(fields[7].split(u';').size()), int(window.hits.size()));
        // The local time is the same moment in PersonA's zone (Paris).
        QCOMPARE(QDateTime::fromString(fields[8], Qt::ISODate).toUTC(), QDateTime::fromString(fields[3], Qt::ISODate));
        QCOMPARE(fields[11], QStringLiteral("Europe/Paris"));
        QCOMPARE(fields[13], ForecastReading(window, m_catalogue));
    }
}

void TestForecastExport::timelinePictures()
{
    const QString png = m_folder.filePath(QStringLiteral("timeline.png"));
    QString error;
    // The PNG is asked for 1200 pixels wide; the height is left to the writer.
    QVERIFY2(WriteForecastPng(png, m_forecast, 1200, &error), qPrintable(error));
    const QImage image(png);
    QCOMPARE(image.width(), 1200);
    QVERIFY(image.height() > 200);
    // White paper with coloured bars on it.
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    int coloured = 0;
    // Every third pixel in each direction, a ninth of the image, is sampled; a saturation above
    // 120 counts as a coloured bar.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            coloured += image.pixelColor(x, y).saturation() > 120;
    QVERIFY(coloured > 500);

    const QString svg = m_folder.filePath(QStringLiteral("timeline.svg"));
    QVERIFY2(WriteForecastSvg(svg, m_forecast, &error), qPrintable(error));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray drawing = file.readAll();
    QVERIFY(drawing.contains("<svg") && drawing.contains("</svg>"));
    // Drawn shapes must outnumber the windows; the counts match tag prefixes anywhere in the file.
    QVERIFY(drawing.count("<polyline") + drawing.count("<path") + drawing.count("<line") > m_forecast.windows.size());
}

void TestForecastExport::plainTextNamesThePeriodAndEachWindow()
{
    const QString text = ForecastPlainText(m_forecast, m_catalogue);
    QVERIFY(text.startsWith(QStringLiteral("توقعات العلاقة من 2027/01/01 إلى 2027/12/31")));
    for (const TransitWindow& window : m_forecast.windows)
        QVERIFY(text.contains(ForecastTitle(window)));
    // The first and last days are the period's ends, not those of the first and last windows.
    QCOMPARE(ForecastFirstDay(m_forecast), QDate(2027, 1, 1));
    QCOMPARE(ForecastLastDay(m_forecast), QDate(2027, 12, 31));
}

// The pair's PDF ends with a page of the forecast: the one given, or the
// twelve months from the day of printing.
void TestForecastExport::documentEndsWithTheForecast()
{
    // Reads the PDF's text, normalises it and strips direction marks, splits it at form feeds and
    // drops trailing blank pages, giving the last page with text or an empty string.
    const auto lastPage = [](const QString& path) {
        const QString text = WithoutDirectionMarks(MuPdfText(path).normalized(QString::NormalizationForm_KC));
        QStringList pages = text.split(u'\f');
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages.isEmpty() ? QString() : pages.last();
    };
    const PairCharts charts = *CalculatePair(TwoPlaces(), m_catalogue);
    const QString given = m_folder.filePath(QStringLiteral("given.pdf"));
    QString error;
    // The forecast is passed explicitly, so the last page must show 2027 even though the printing
    // day is 2026-12-13.
    QVERIFY2(WritePairPdf(given, TwoPlaces(), charts, &error, std::nullopt, QDate(2026, 12, 13), &m_forecast),
             qPrintable(error));
    QString page = lastPage(given);
    QVERIFY2(page.contains(QStringLiteral("توقعات العلاقة")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("2027/01/01")) && page.contains(QStringLiteral("2027/12/31")));
    QVERIFY(page.contains(QStringLiteral("Europe/Paris")));
    // The timeline's row names are words of the page.
    QVERIFY(page.contains(TransitBodyName(m_forecast.windows.first().transiting)));

    const QString yearAhead = m_folder.filePath(QStringLiteral("year-ahead.pdf"));
    // Without a forecast the page covers the twelve months from the printing day, 2026/12/13 to
    // 2027/12/12.
    QVERIFY(WritePairPdf(yearAhead, TwoPlaces(), charts, &error, std::nullopt, QDate(2026, 12, 13)));
    page = lastPage(yearAhead);
    QVERIFY(page.contains(QStringLiteral("2026/12/13")) && page.contains(QStringLiteral("2027/12/12")));
}

void TestForecastExport::failuresSayWhy()
{
    QString error;
    // A folder where the file should go.
    QVERIFY(!WriteForecastCsv(m_folder.path(), m_forecast, m_catalogue, &error));
    QVERIFY(!error.isEmpty());
    // Cleared so that the second check proves a new message was written.
    error.clear();
    // The subfolder does not exist, and the writer must fail rather than succeed.
    QVERIFY(!WriteForecastICalendar(m_folder.filePath(QStringLiteral("missing/forecast.ics")), m_forecast, m_catalogue,
                                    Stamp, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestForecastExport)
#include "TestForecastExport.moc"
