// The command line as a user runs it: the program started with no display at
// all, its report, its JSON and its files, and its refusals.
#include "app/CommandLine.h"
#include "app/FrmAnalyse.h"
#include "charts/ChartTables.h"
#include "charts/RelationshipCharts.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "ephemeris/HouseSystems.h"
#include "core/PairCharts.h"
#include "exports/ForecastExport.h"
#include "exports/ExportFormats.h"
#include "exports/ReportText.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"
#include "support/HijriCases.h"
#include "support/WindowTesting.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// One finished run of the program. A status of -1 marks a run that timed out or crashed, so every
// status check fails on it.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The program started as from a terminal without any display.
Run RunProgram(const QStringList& arguments)
{
    // Standard output and error are read separately, so the report and the refusals can be checked
    // apart.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With every display variable removed, a run that tried to open a window would fail instead of
    // quietly using the tester's display.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    // CORVANE_PROGRAM is the path of the built program, given to the test at build time.
    process.start(QStringLiteral(CORVANE_PROGRAM), arguments);
    // Waits up to sixty seconds. A hang or an abnormal exit gives the default Run, whose status of
    // -1 matches no expected code.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
             QString::fromUtf8(process.readAllStandardError()) };
}

// The JSON a run wrote on standard output.
QJsonObject JsonOf(const Run& run)
{
    // Output that is not a JSON object gives an empty object, so the lookups that follow yield
    // empty values and fail their comparisons instead of crashing.
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

// The reference pair of the birth-data form, its place given by its numbers.
QStringList ReferenceArguments()
{
    // PersonA has a name, date, time, longitude, latitude and zone; PersonB has a name, date and
    // time only, so PersonB is born at PersonA's place. Tests change a value by finding its option
    // and writing at the next index, so each option appears here once.
    return { QStringLiteral("--name-a"), QStringLiteral("أحمد"), QStringLiteral("--date-a"), QStringLiteral("1980-07-26"),
             QStringLiteral("--time-a"), QStringLiteral("02:54"), QStringLiteral("--longitude-a"), QStringLiteral("-5.63"),
             QStringLiteral("--latitude-a"), QStringLiteral("32.93"), QStringLiteral("--zone-a"), QStringLiteral("0"),
             QStringLiteral("--name-b"), QStringLiteral("سلمى"), QStringLiteral("--date-b"), QStringLiteral("1974-08-08"),
             QStringLiteral("--time-b"), QStringLiteral("02:30") };
}

// The SHA-256 of a file's bytes; a file that cannot be opened gives an empty array.
QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Any character in the Arabic block counts, digits and punctuation included. This is looser than a
// letter check, which is enough for telling an Arabic message from an English one.
bool HasArabic(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
}

} // namespace

// Each slot runs the built program as a separate process, or calls the command-line parser
// directly, and compares what comes out with the windows' own calculation of the same pair.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void referencePairAsTheWindowsComputeIt();
    void atlasPlaceAndDrawingsWithoutDisplayNorWrites();
    void everyExportFormatByItsOption();
    void outputOnStandardOutput_data();
    void outputOnStandardOutput();
    void exactPlaceNameBeforeLongerNames_data();
    void exactPlaceNameBeforeLongerNames();
    void dataFolderWithoutAtlasReadsTheShippedOne_data();
    void dataFolderWithoutAtlasReadsTheShippedOne();
    void housesByLetterOrName_data();
    void housesByLetterOrName();
    void housesFallingBackAreSaid();
    void refusals_data();
    void refusals();
    void chosenOffsetAnswersAnHourTheClocksSkipped_data();
    void chosenOffsetAnswersAnHourTheClocksSkipped();
    void helpAndUnwritableFile();
    void windowOrCommandLine_data();
    void windowOrCommandLine();
    void datesKeepTheirCalendar_data();
    void datesKeepTheirCalendar();
    void tablesFollowTheReportAndTheWheelTurnsAsAsked();
    void hijriDatesThroughTheJson_data();
    void hijriDatesThroughTheJson();
    void eveningQuestionAnsweredByOption_data();
    void eveningQuestionAnsweredByOption();
    void relationshipChartsByOption();
    void forecastPrintsTheListAndWritesItsFiles();
    void forecastRefusals_data();
    void forecastRefusals();

private:
    // Loaded once in initTestCase and used to recompute the reference pair the way the windows do.
    TextCatalogue m_catalogue;
    // Holds the files that the runs write; it is removed when the test object is destroyed.
    QTemporaryDir m_folder;
    // A copy of the atlas, checked unchanged after every refusal.
    QTemporaryDir m_data;
    // The digest of the atlas copy in m_data, taken before any run; every refusal must leave it
    // unchanged.
    QByteArray m_atlasDigest;
};

void TestCommandLine::initTestCase()
{
    m_catalogue = TextCatalogue::LoadShipped();
    QVERIFY(m_folder.isValid());
    QVERIFY(QFile::exists(QStringLiteral(CORVANE_ATLAS)));
    // The copy must be named as the program looks for it in a data folder, so that --data-dir can
    // point at m_data.
    const QString atlas = QDir(m_data.path()).filePath(QStringLiteral("DataLocation.db"));
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_ATLAS), atlas));
    m_atlasDigest = Digest(atlas);
}

void TestCommandLine::referencePairAsTheWindowsComputeIt()
{
    const QString json = m_folder.filePath(QStringLiteral("reference.json"));
    const Run run = RunProgram(ReferenceArguments() << QStringLiteral("--json") << json);
    QVERIFY2(run.status == 0, qPrintable(run.err));

    // The windows' calculation of the same pair.
    const WorkingPair pair = InitialEntry();
    // The windows' pair is the form's first entry, the same pair that ReferenceArguments spells
    // out as options.
    const std::optional<PairCharts> charts = CalculatePair(pair, m_catalogue);
    QVERIFY(charts);
    FrmAnalyse viewer;
    viewer.SetReport(charts->report);
    // The standard output must match, character for character, the plain text the report window
    // shows.
    QCOMPARE(run.out, ReportPlainText(viewer.Caption()));

    QFile file(json);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray persons = root.value(u"persons").toArray();
    QCOMPARE(persons.size(), 2);
    for (int person = 0; person < 2; ++person) {
        const Chart& chart = charts->ChartOf(person == 0 ? Person::A : Person::B);
        const QJsonObject entry = persons[person].toObject();
        const QJsonArray bodies = entry.value(u"bodies").toArray();
        const QJsonArray cusps = entry.value(u"cusps").toArray();
        QCOMPARE(bodies.size(), BodiesPerChart);
        QCOMPARE(cusps.size(), HouseCount);
        // The JSON must list the bodies in the chart's order, so the body at index k is compared
        // with the k-th body of the chart.
        for (int k = 0; k < BodiesPerChart; ++k) {
            const ChartBody& expected = chart.bodies[k];
            const QJsonObject body = bodies[k].toObject();
            // To the last digit: the same doubles.
            QVERIFY2(body.value(u"longitude").toDouble() == expected.longitude, qPrintable(QString::number(k)));
            QVERIFY2(body.value(u"speed").toDouble() == expected.speed, qPrintable(QString::number(k)));
            QVERIFY(cusps[k].toDouble() == chart.cusps[k]);
        }
        // An explicit zone of 0 must come out as an offset of zero seconds for both persons.
        QCOMPARE(entry.value(u"offset").toObject().value(u"seconds").toInt(), 0);
        QVERIFY(entry.value(u"julianDayUt").toDouble() == chart.julianDayUt);
        QVERIFY(entry.value(u"julianDayEt").toDouble() == chart.julianDayEt);
    }
    QCOMPARE(persons[0].toObject().value(u"name").toString(), QStringLiteral("أحمد"));
    QCOMPARE(persons[0].toObject().value(u"date").toString(), QStringLiteral("1980-07-26"));

    // One aspect per text of the report, each with its catalogue key.
    const QList<Aspect>& found = charts->aspects;
    const QJsonArray aspects = root.value(u"aspects").toArray();
    QCOMPARE(aspects.size(), found.size());
    for (int k = 0; k < found.size(); ++k) {
        const QJsonObject aspect = aspects[k].toObject();
        QCOMPARE(aspect.value(u"angle").toInt(), found[k].angle);
        QCOMPARE(aspect.value(u"catalogueKey").toInt(), found[k].key);
        // The separation is held as a float, so it is widened to double and must match exactly,
        // which again needs full precision in the JSON.
        QVERIFY(aspect.value(u"separation").toDouble() == double(found[k].separation));
    }
}

void TestCommandLine::atlasPlaceAndDrawingsWithoutDisplayNorWrites()
{
    // A private copy in a fresh folder, so that the files already present and the atlas's bytes
    // can be compared after the run.
    QTemporaryDir data;
    const QString atlas = QDir(data.path()).filePath(QStringLiteral("DataLocation.db"));
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_ATLAS), atlas));
    const QByteArray before = Digest(atlas);
    const QStringList filesBefore = QDir(data.path()).entryList(QDir::Files);

    const QString out = m_folder.filePath(QStringLiteral("atlas"));
    // Both places are given by name, PersonA's in Arabic and PersonB's in Latin letters; houses
    // are P, and all four kinds of file are written, the PNG at 300 pixels.
    const Run run = RunProgram({ QStringLiteral("--data-dir"), data.path(), QStringLiteral("--name-a"), QStringLiteral("أحمد"),
                                 QStringLiteral("--date-a"), QStringLiteral("1980-07-26"), QStringLiteral("--time-a"), QStringLiteral("02:54"),
                                 QStringLiteral("--place-a"), QStringLiteral("خنيفرة"), QStringLiteral("--name-b"), QStringLiteral("سلمى"),
                                 QStringLiteral("--date-b"), QStringLiteral("1974-08-08"), QStringLiteral("--time-b"), QStringLiteral("02:30"),
                                 QStringLiteral("--place-b"), QStringLiteral("Paris"), QStringLiteral("--houses"), QStringLiteral("P"),
                                 QStringLiteral("--json"), out + QStringLiteral(".json"), QStringLiteral("--pdf"), out + QStringLiteral(".pdf"),
                                 QStringLiteral("--png"), out + QStringLiteral(".png"), QStringLiteral("--png-size"), QStringLiteral("300"),
                                 QStringLiteral("--svg"), out + QStringLiteral(".svg") });
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // The report still goes to standard output when files are written, starting with its first
    // heading on a line of its own.
    QVERIFY(run.out.startsWith(QStringLiteral("مقدمة\n")));

    QFile file(out + QStringLiteral(".json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(root.value(u"houseSystem").toString(), QStringLiteral("P"));
    const QJsonObject placeA = root.value(u"persons").toArray()[0].toObject().value(u"place").toObject();
    const QJsonObject placeB = root.value(u"persons").toArray()[1].toObject().value(u"place").toObject();
    // The label only has to begin with the typed name; whatever follows it is not checked.
    QVERIFY(placeA.value(u"label").toString().startsWith(QStringLiteral("خنيفرة")));
    QCOMPARE(placeA.value(u"zoneId").toString(), QStringLiteral("Africa/Casablanca"));
    QCOMPARE(placeB.value(u"zoneId").toString(), QStringLiteral("Europe/Paris"));
    // The atlas's latitude for Paris must be within 0.05 degree of 48.85.
    QVERIFY(std::abs(placeB.value(u"latitude").toDouble() - 48.85) < 0.05);
    // Paris in August 1974, from the zone's history: one hour, France kept no summer time from 1946 to 1976.
    QCOMPARE(root.value(u"persons").toArray()[1].toObject().value(u"offset").toObject().value(u"seconds").toInt(), 3600);

    // More than 1000 bytes only shows that the drawing is not an empty shell; its content is not
    // checked.
    QVERIFY(QFileInfo(out + QStringLiteral(".pdf")).size() > 1000);
    // --png-size 300 gives a square image of 300 by 300 pixels.
    QCOMPARE(QImage(out + QStringLiteral(".png")).size(), QSize(300, 300));
    QVERIFY(QFileInfo(out + QStringLiteral(".svg")).size() > 1000);

    // The table files are read, never written.
    QCOMPARE(Digest(atlas), before);
    // The file list catches any file the run added beside the table, and the digest catches any
    // change to the table itself.
    QCOMPARE(QDir(data.path()).entryList(QDir::Files), filesBefore);
}

void TestCommandLine::everyExportFormatByItsOption()
{
    // Each file named without its format's extension: the option alone chooses the format.
    QStringList arguments = ReferenceArguments();
    // The option is "--" followed by the format's extension, and the path has no extension, so
    // only the option can choose the format.
    for (const ExportFormat& format : ExportFormats())
        arguments << QStringLiteral("--") + format.extension << m_folder.filePath(QStringLiteral("every-") + format.extension);
    // The help is fetched so that every export option can be checked as listed there.
    const Run help = RunProgram({ QStringLiteral("--help") });
    const Run run = RunProgram(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    for (const ExportFormat& format : ExportFormats()) {
        QVERIFY2(help.out.contains(QStringLiteral("--") + format.extension), qPrintable(format.extension));
        QVERIFY2(QFileInfo(m_folder.filePath(QStringLiteral("every-") + format.extension)).size() > 0,
                 qPrintable(format.extension));
    }
}

void TestCommandLine::outputOnStandardOutput_data()
{
    QTest::addColumn<QString>("path");
    // Both spellings must send the file to standard output.
    QTest::newRow("-") << "-";
    QTest::newRow("/dev/stdout") << "/dev/stdout";
}

void TestCommandLine::outputOnStandardOutput()
{
    // The file takes the report's place on the standard output.
    QFETCH(QString, path);
    const Run run = RunProgram(ReferenceArguments() << QStringLiteral("--json") << path);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QJsonParseError error;
    // The whole standard output must parse as one JSON document, so the report text must not be
    // printed alongside it.
    const QJsonDocument json = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(json.object().value(u"persons").toArray().size(), 2);
}

void TestCommandLine::exactPlaceNameBeforeLongerNames_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("zone");
    // Waitangirua (Wellington) comes first among the names that begin so.
    QTest::newRow("exact name") << "Waitangi" << "Pacific/Chatham";
    QTest::newRow("exact name, other case") << "waitangi" << "Pacific/Chatham";
    // A name that is only the start of others takes the first of them, which lies in another zone.
    QTest::newRow("only a beginning") << "Waitangir" << "Pacific/Auckland";
}

void TestCommandLine::exactPlaceNameBeforeLongerNames()
{
    QFETCH(QString, place);
    QFETCH(QString, zone);
    const QString json = m_folder.filePath(QStringLiteral("exact.json"));
    const Run run = RunProgram(ReferenceArguments() << QStringLiteral("--place-b") << place << QStringLiteral("--json") << json);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QFile file(json);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject placeB = QJsonDocument::fromJson(file.readAll()).object().value(u"persons").toArray()[1].toObject().value(u"place").toObject();
    QCOMPARE(placeB.value(u"zoneId").toString(), zone);
    // The place taken is told, in Arabic then in English.
    const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
    // Standard error holds exactly two non-empty lines: one with Arabic, then an English one
    // naming the option and the zone chosen.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(HasArabic(lines[0]) && lines[1].contains(QStringLiteral("--place-b")) && lines[1].contains(zone), qPrintable(run.err));
}

void TestCommandLine::dataFolderWithoutAtlasReadsTheShippedOne_data()
{
    QTest::addColumn<bool>("made");
    QTest::newRow("an empty folder") << true;
    QTest::newRow("a folder not made yet") << false;
}

void TestCommandLine::dataFolderWithoutAtlasReadsTheShippedOne()
{
    QFETCH(bool, made);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("data"));
    // The folder exists and is empty in one row, and is never created in the other.
    if (made)
        QVERIFY(QDir().mkpath(folder));
    QStringList arguments = ReferenceArguments();
    // --place-b makes the run read the city table; with none in the folder, the table shipped with
    // the program is used.
    arguments << QStringLiteral("--data-dir") << folder << QStringLiteral("--place-b") << QStringLiteral("Paris");
    const Run run = RunProgram(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(!run.out.isEmpty());
    // The command line never makes a data folder nor copies a table into it.
    QCOMPARE(QFileInfo::exists(folder), made);
    if (made)
        QVERIFY(QDir(folder).isEmpty());
}

void TestCommandLine::housesByLetterOrName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("letter");
    // PersonA's house 2 for the reference pair:
    // swetest -bj2444446.6208333373 -ut -p -house-5.630000114440918,32.93000030517578,<letter> -fPl -g, -head
    QTest::addColumn<double>("house2");
    // With no --houses the letter B is used. The third column is PersonA's second cusp in degrees
    // for that system.
    QTest::newRow("none: the city form's first") << QString() << "B" << 110.9922082;
    QTest::newRow("Koch by its letter") << "K" << "K" << 113.0772756;
    QTest::newRow("a small letter") << "k" << "K" << 113.0772756;
    QTest::newRow("Koch by its Arabic name") << "كوخ" << "K" << 113.0772756;
    QTest::newRow("whole sign by name") << "whole-sign" << "W" << 90.0;
    // The letter A is accepted and reported in the JSON as E.
    QTest::newRow("the other equal letter") << "A" << "E" << 118.2830997;
    QTest::newRow("Regiomontanus") << "R" << "R" << 112.7883162;
    QTest::newRow("Porphyry") << "O" << "O" << 112.2940891;
    // The city form's word for the system selects P.
    QTest::newRow("the city form's word") << "فرنسية" << "P" << 110.2430532;
}

void TestCommandLine::housesByLetterOrName()
{
    QFETCH(QString, given);
    QFETCH(QString, letter);
    QFETCH(double, house2);
    const QString json = m_folder.filePath(QStringLiteral("houses.json"));
    QStringList arguments = ReferenceArguments() << QStringLiteral("--json") << json;
    if (!given.isEmpty())
        arguments << QStringLiteral("--houses") << given;
    const Run run = RunProgram(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QFile file(json);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(root.value(u"houseSystem").toString(), letter);
    const double cusp = root.value(u"persons").toArray()[0].toObject().value(u"cusps").toArray()[1].toDouble();
    // The JSON cusp must be within 1e-6 degree of the listed value plus half a second of arc. For
    // Koch that is 113.0772756 + 0.5/3600 ≈ 113.0774145.
    QVERIFY2(std::abs(cusp - (house2 + 0.5 / 3600)) < 1e-6, qPrintable(QString::number(cusp, 'f', 7)));
    // Nothing to say about houses that are what was asked for.
    QVERIFY2(!run.err.contains(QStringLiteral("Porphyry")), qPrintable(run.err));
}

void TestCommandLine::housesFallingBackAreSaid()
{
    // Koch at 70° N cannot be computed: Porphyry is, and stderr says so for PersonA
    // (PersonB, born at the same place, too).
    QStringList arguments = ReferenceArguments();
    // PersonA moves to latitude 70 while keeping the reference longitude; PersonB has no place of
    // its own and moves too.
    arguments[arguments.indexOf(QStringLiteral("--latitude-a")) + 1] = QStringLiteral("70");
    const Run run = RunProgram(arguments << QStringLiteral("--houses") << QStringLiteral("K"));
    // The fallback still succeeds, with status 0 and the report on standard output.
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("مقدمة\n")));
    // The Arabic line names the person and both systems.
    QVERIFY2(run.err.contains(QStringLiteral("الطالب: لا تُحسب بيوت كوخ داخل الدائرة القطبية، فحُسبت بيوت بورفيري.")),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("Person B: Koch houses cannot be computed within the polar circles")),
             qPrintable(run.err));
}

void TestCommandLine::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A text the refusal must hold, where what is wrong must be named.
    QTest::addColumn<QString>("names");
    const QStringList reference = ReferenceArguments();
    // A copy of the reference with one option's value swapped; the option must be present in the
    // reference.
    auto replaced = [&reference](const QString& option, const QString& value) {
        QStringList arguments = reference;
        arguments[arguments.indexOf(option) + 1] = value;
        return arguments;
    };
    // An empty `names` is contained in any text, so such rows only get the general checks made by
    // refusals.
    QTest::newRow("unknown option") << (QStringList(reference) << QStringLiteral("--colour") << QStringLiteral("red")) << QString();
    QTest::newRow("stray argument") << (QStringList(reference) << QStringLiteral("extra")) << QString();
    // Everything before --date-b is kept, so PersonB loses both its date and its time.
    QTest::newRow("no date for B") << reference.mid(0, reference.indexOf(QStringLiteral("--date-b"))) << QString();
    QTest::newRow("not a calendar date") << replaced(QStringLiteral("--date-a"), QStringLiteral("1980-02-30")) << QString();
    QTest::newRow("date in another form") << replaced(QStringLiteral("--date-a"), QStringLiteral("26/07/1980")) << QString();
    QTest::newRow("hour out of range") << replaced(QStringLiteral("--time-b"), QStringLiteral("25:00")) << QString();
    QTest::newRow("longitude out of range") << replaced(QStringLiteral("--longitude-a"), QStringLiteral("200")) << QString();
    QTest::newRow("unknown zone") << replaced(QStringLiteral("--zone-a"), QStringLiteral("Mars/Olympus")) << QString();
    // A place name given on top of numbers for the same person is refused.
    QTest::newRow("place and numbers") << (QStringList(reference) << QStringLiteral("--place-a") << QStringLiteral("Paris")) << QString();
    // Only one of PersonB's coordinates is given.
    QTest::newRow("half a place for B") << (QStringList(reference) << QStringLiteral("--longitude-b") << QStringLiteral("2")) << QString();
    QTest::newRow("unknown house system") << (QStringList(reference) << QStringLiteral("--houses") << QStringLiteral("Z"))
                                          << QStringLiteral("K كوخ (Koch)");
    // Gauquelin's 36 sectors are no twelve houses.
    QTest::newRow("Gauquelin sectors") << (QStringList(reference) << QStringLiteral("--houses") << QStringLiteral("G")) << QString();
    QTest::newRow("png too small") << (QStringList(reference) << QStringLiteral("--png-size") << QStringLiteral("10")) << QString();
    // The atlas copy in m_data, used as a target for output; refusals then checks that its digest
    // is unchanged.
    const QString atlasCopy = QDir(m_data.path()).filePath(QStringLiteral("DataLocation.db"));
    QTest::newRow("output over the city table")
        << (QStringList(reference) << QStringLiteral("--data-dir") << m_data.path() << QStringLiteral("--pdf") << atlasCopy) << QString();
    QTest::newRow("unknown wheel orientation")
        << (QStringList(reference) << QStringLiteral("--wheel") << QStringLiteral("sideways")) << QStringLiteral("sideways");
    QTest::newRow("unknown chart") << (QStringList(reference) << QStringLiteral("--chart") << QStringLiteral("Composite"))
                                   << QStringLiteral("Composite");
    QTest::newRow("unknown composite houses")
        << (QStringList(reference) << QStringLiteral("--composite-houses") << QStringLiteral("mean")) << QStringLiteral("mean");
    QTest::newRow("unknown Davison place")
        << (QStringList(reference) << QStringLiteral("--davison-place") << QStringLiteral("derived")) << QStringLiteral("derived");
    // A table text and a file together cannot share standard output.
    QTest::newRow("tables and a file on the standard output")
        << (QStringList(reference) << QStringLiteral("--tables") << QStringLiteral("--svg") << QStringLiteral("-")) << QStringLiteral("--tables");
    // A place name of spaces only is refused like an empty one.
    QTest::newRow("empty place name") << (QStringList(reference) << QStringLiteral("--place-b") << QStringLiteral(" ")) << QString();
    QTest::newRow("place not in the atlas") << (QStringList(reference) << QStringLiteral("--place-b") << QStringLiteral("Zzqxjw")) << QString();
    const QString plainFile = m_folder.filePath(QStringLiteral("plain-file"));
    // An empty ordinary file, passed where a folder is expected.
    QFile(plainFile).open(QIODevice::WriteOnly);
    QTest::newRow("a file in place of the data folder")
        << (QStringList(reference) << QStringLiteral("--place-b") << QStringLiteral("Paris") << QStringLiteral("--data-dir")
                                   << plainFile) << QStringLiteral("ليس مجلدا");
    // What stands in the data folder in place of the city table is named.
    const auto atlasIn = [this, &reference](const QString& folderName) {
        const QString folder = m_folder.filePath(folderName);
        QDir().mkpath(folder);
        return std::pair { QDir(folder).filePath(QStringLiteral("DataLocation.db")),
                           QStringList(reference) << QStringLiteral("--place-b") << QStringLiteral("Paris")
                                                  << QStringLiteral("--data-dir") << folder };
    };
    const auto [pipe, pipeArguments] = atlasIn(QStringLiteral("pipe-table"));
    // The exists check lets the FIFO survive from an earlier creation without mkfifo failing.
    QVERIFY(QFile::exists(pipe) || mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    QTest::newRow("a pipe in place of the city table") << pipeArguments << QStringLiteral("ليس ملفاً عادياً");
    const auto [damaged, damagedArguments] = atlasIn(QStringLiteral("damaged-table"));
    // Plain text where a database file is expected.
    if (QFile file(damaged); file.open(QIODevice::WriteOnly))
        file.write("not a table file at all, only some text");
    QTest::newRow("a damaged city table") << damagedArguments << QStringLiteral("تالف");
    // A table file without the city table: the Arabic sentence alone on its
    // line, then SQLite's own words, then the English line.
    const auto [empty, emptyArguments] = atlasIn(QStringLiteral("empty-table"));
    {
        // A valid SQLite file that holds only an unrelated table, so opening it works but the city
        // table is missing.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("empty atlas"));
        database.setDatabaseName(empty);
        QVERIFY(database.open());
        QVERIFY(QSqlQuery(database).exec(QStringLiteral("CREATE TABLE other (x TEXT)")));
        database.close();
    }
    // The connection object has gone out of scope above, so Qt can remove it without a connection
    // still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("empty atlas"));
    QTest::newRow("a table file without the city table")
        << emptyArguments << QStringLiteral("corvane: تعذرت قراءة جدول البلدان.\ncorvane: Unable to find table DataCity");
    const QString outputPipe = m_folder.filePath(QStringLiteral("out-pipe"));
    QVERIFY(QFile::exists(outputPipe) || mkfifo(QFile::encodeName(outputPipe).constData(), 0600) == 0);
    // A FIFO as the output target; the refusal must name it as a pipe.
    QTest::newRow("output to a pipe") << (QStringList(reference) << QStringLiteral("--svg") << outputPipe) << QStringLiteral("أنبوب");
    QTest::newRow("output over a table file of another folder")
        << (QStringList(reference) << QStringLiteral("--png") << atlasCopy) << QStringLiteral("ملف جداول");
    QTest::newRow("two outputs to the standard output")
        << (QStringList(reference) << QStringLiteral("--svg") << QStringLiteral("-") << QStringLiteral("--pdf") << QStringLiteral("-"))
        << QString();
    // A year outside the ephemeris; the refusal must name the range it accepts.
    QTest::newRow("year beyond the ephemeris") << replaced(QStringLiteral("--date-b"), QStringLiteral("6000-01-01"))
                                               << QStringLiteral("من سالب 5399 إلى 5398");
    // PersonA's local time falls in an hour that the Europe/Paris zone skipped, so no UTC offset
    // applies without a choice.
    const QStringList skipped { QStringLiteral("--date-a"), QStringLiteral("2021-03-28"), QStringLiteral("--time-a"), QStringLiteral("02:30"),
                                QStringLiteral("--longitude-a"), QStringLiteral("2.35"), QStringLiteral("--latitude-a"), QStringLiteral("48.86"),
                                QStringLiteral("--zone-a"), QStringLiteral("Europe/Paris"), QStringLiteral("--date-b"), QStringLiteral("1974-08-08"),
                                QStringLiteral("--time-b"), QStringLiteral("02:30") };
    QTest::newRow("hour the clocks skipped") << skipped << QString();
    // +05:00 was never the zone's offset at that moment, so choosing it is refused.
    QTest::newRow("offset that was not in force") << (QStringList(skipped) << QStringLiteral("--offset-a") << QStringLiteral("+05:00")) << QString();
}

void TestCommandLine::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, names);
    const QString json = m_folder.filePath(QStringLiteral("refused.json"));
    // Every row writes JSON to the same path, which must still not exist afterwards.
    const Run run = RunProgram(arguments << QStringLiteral("--json") << json);
    // Refusals of arguments end with status 2; a file that cannot be written ends with 1.
    QCOMPARE(run.status, 2);
    QVERIFY2(HasArabic(run.err), qPrintable(run.err));
    // Every field of a message filled: no placeholder left, no value padded to a width.
    static const QRegularExpression unfilled(QStringLiteral("%\\d|[ \\t]{2,}"));
    QVERIFY2(!run.err.contains(unfilled), qPrintable(run.err));
    QVERIFY2(run.err.contains(names), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(json));
    // Even the rows that aim an output at the table must leave it byte for byte as it was.
    QCOMPARE(Digest(QDir(m_data.path()).filePath(QStringLiteral("DataLocation.db"))), m_atlasDigest);
}

void TestCommandLine::chosenOffsetAnswersAnHourTheClocksSkipped_data()
{
    QTest::addColumn<QString>("offset");
    QTest::addColumn<int>("seconds");
    QTest::newRow("before the change") << QStringLiteral("+01:00") << 3600;
    // A bare hour with a sign, "+2", is read as +02:00, that is 7200 seconds.
    QTest::newRow("after the change") << QStringLiteral("+2") << 7200;
}

void TestCommandLine::chosenOffsetAnswersAnHourTheClocksSkipped()
{
    QFETCH(QString, offset);
    QFETCH(int, seconds);
    const QString json = m_folder.filePath(QStringLiteral("skipped.json"));
    const QStringList arguments { QStringLiteral("--date-a"), QStringLiteral("2021-03-28"), QStringLiteral("--time-a"), QStringLiteral("02:30"),
                                  QStringLiteral("--longitude-a"), QStringLiteral("2.35"), QStringLiteral("--latitude-a"), QStringLiteral("48.86"),
                                  QStringLiteral("--zone-a"), QStringLiteral("Europe/Paris"), QStringLiteral("--date-b"), QStringLiteral("1974-08-08"),
                                  QStringLiteral("--time-b"), QStringLiteral("02:30"), QStringLiteral("--json"), json };
    // Without the option the refusal names both offsets as the option takes them.
    const Run asked = RunProgram(arguments);
    QCOMPARE(asked.status, 2);
    QVERIFY2(asked.err.contains(QStringLiteral("--offset-a")) && asked.err.contains(QStringLiteral("+01:00"))
                 && asked.err.contains(QStringLiteral("+02:00")),
             qPrintable(asked.err));

    const Run run = RunProgram(QStringList(arguments) << QStringLiteral("--offset-a") << offset);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QFile file(json);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject personA = QJsonDocument::fromJson(file.readAll()).object().value(u"persons").toArray()[0].toObject();
    QCOMPARE(personA.value(u"offset").toObject().value(u"seconds").toInt(), seconds);
}

void TestCommandLine::helpAndUnwritableFile()
{
    const Run help = RunProgram({ QStringLiteral("--help") });
    QCOMPARE(help.status, 0);
    // Each option named must appear somewhere in the help text.
    for (const char* option : { "--pdf", "--png", "--svg", "--json", "--place-a", "--data-dir", "--offset-b" })
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
    // Without a place of its own, B is born at A's place: the help says so.
    QVERIFY(help.out.contains(QStringLiteral("Person B is taken as born at person A's place")));
    // The help offers no option that cannot be answered.
    QVERIFY(!help.out.contains(QStringLiteral("--help-all")));
    // Every house system, by the letter --houses takes, with its names.
    const QString flat = help.out.simplified();
    for (const HouseSystemName& system : OfferedHouseSystems())
        QVERIFY2(flat.contains(QStringLiteral("%1 %2 (%3)").arg(system.letter).arg(system.arabic, system.latin)),
                 qPrintable(system.latin));

    // The parent folder does not exist, so the JSON cannot be written.
    const Run unwritable = RunProgram(ReferenceArguments() << QStringLiteral("--json")
                                                           << m_folder.filePath(QStringLiteral("no-folder/pair.json")));
    // A failed write ends with status 1, not the 2 used for refused arguments.
    QCOMPARE(unwritable.status, 1);
    QVERIFY(HasArabic(unwritable.err));
    QVERIFY(unwritable.err.contains(QStringLiteral("pair.json")));
}

void TestCommandLine::windowOrCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("dataFolder");
    using Mode = CommandLine::Mode;
    // No arguments open the window.
    QTest::newRow("nothing") << QStringList {} << int(Mode::Window) << QString();
    // --data-dir alone still opens the window, with the folder passed on, whether the value is
    // separate or joined by "=".
    QTest::newRow("data folder") << QStringList { QStringLiteral("--data-dir"), QStringLiteral("/srv/tables") }
                                 << int(Mode::Window) << QStringLiteral("/srv/tables");
    QTest::newRow("data folder, joined") << QStringList { QStringLiteral("--data-dir=/srv/tables") } << int(Mode::Window)
                                         << QStringLiteral("/srv/tables");
    // The option without its value is refused.
    QTest::newRow("data folder without its value") << QStringList { QStringLiteral("--data-dir") } << int(Mode::Refused) << QString();
    QTest::newRow("help") << QStringList { QStringLiteral("-h") } << int(Mode::Help) << QString();
    QTest::newRow("computation") << (ReferenceArguments() << QStringLiteral("--data-dir") << QStringLiteral("/srv/tables"))
                                 << int(Mode::Compute) << QStringLiteral("/srv/tables");
}

void TestCommandLine::windowOrCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(QString, dataFolder);
    // The parser is called directly, not through a process, and is given the program name first as
    // it would be in argv.
    const CommandLine commandLine = ParseCommandLine(QStringList { QStringLiteral("corvane") } + arguments);
    QCOMPARE(int(commandLine.mode), mode);
    QCOMPARE(commandLine.dataFolder, dataFolder);
}

void TestCommandLine::datesKeepTheirCalendar_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("status");
    QTest::newRow("29 February 1500, Julian") << "1500-02-29" << 0;
    QTest::newRow("4 October 1582, the last Julian day") << "1582-10-04" << 0;
    QTest::newRow("15 October 1582, the first Gregorian day") << "1582-10-15" << 0;
    // A date that falls in the days skipped when the calendar changed is refused with status 2.
    QTest::newRow("10 October 1582, never counted") << "1582-10-10" << 2;
    // A year before the era is typed with a minus sign and four digits.
    QTest::newRow("15 March 44 BC") << "-0044-03-15" << 0;
}

void TestCommandLine::datesKeepTheirCalendar()
{
    // The JSON gives the date back as typed, in the calendar it was typed in,
    // and the calculation of the windows agrees to the last digit.
    QFETCH(QString, date);
    QFETCH(int, status);
    QStringList arguments = ReferenceArguments();
    arguments[arguments.indexOf(QStringLiteral("--date-a")) + 1] = date;
    const QString json = m_folder.filePath(QStringLiteral("calendar.json"));
    // Any file left from an earlier row is removed, so the exists check below sees only this row's
    // run.
    QFile::remove(json);
    const Run run = RunProgram(arguments << QStringLiteral("--json") << json);
    QCOMPARE(run.status, status);
    if (status != 0) {
        QVERIFY2(run.err.contains(QStringLiteral("1582")), qPrintable(run.err));
        QVERIFY(!QFile::exists(json));
        return;
    }
    QFile file(json);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject personA
        = QJsonDocument::fromJson(file.readAll()).object().value(u"persons").toArray().at(0).toObject();
    QCOMPARE(personA.value(u"date").toString(), date);

    WorkingPair pair = InitialEntry();
    const QStringList parts = date.split(u'-', Qt::SkipEmptyParts);
    // Splitting "-0044-03-15" with empty parts skipped gives "0044", "03", "15", so the minus is
    // put back on the year to make "-0044".
    pair.persons[0].year = (date.startsWith(u'-') ? QStringLiteral("-") : QString()) + parts[0];
    pair.persons[0].month = parts[1];
    pair.persons[0].day = parts[2];
    const std::optional<PairCharts> charts = CalculatePair(pair, m_catalogue);
    QVERIFY(charts);
    // The windows' Julian day for the same typed date must match the JSON exactly.
    QVERIFY(personA.value(u"julianDayUt").toDouble() == charts->personA.julianDayUt);
}

void TestCommandLine::hijriDatesThroughTheJson_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("hijri");
    QTest::addColumn<QString>("civil");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("refusal");
    // The accepted cases come from the shared Hijri tables, and each row has an empty refusal.
    for (const HijriCase& row : HijriCases)
        QTest::newRow(row.name) << CalendarKey(row.calendar) << HijriDateIsoText(row.hijri) << CivilDateIsoText(row.civil)
                                << QString::fromUtf8(row.weekday) << QString();
    // The refused cases have no civil date or weekday, only the text the refusal must name.
    for (const HijriRefusalCase& row : HijriRefusalCases)
        QTest::newRow(row.name) << CalendarKey(row.calendar) << HijriDateIsoText(row.hijri) << QString() << QString()
                                << QString::fromUtf8(row.named);
}

void TestCommandLine::hijriDatesThroughTheJson()
{
    QFETCH(QString, calendar);
    QFETCH(QString, hijri);
    QFETCH(QString, civil);
    QFETCH(QString, weekday);
    QFETCH(QString, refusal);
    QStringList arguments = ReferenceArguments();
    const qsizetype date = arguments.indexOf(QStringLiteral("--date-a"));
    // --date-a is swapped in place for --hijri-date-a, keeping the other options where they are;
    // the JSON goes to standard output.
    arguments[date] = QStringLiteral("--hijri-date-a");
    arguments[date + 1] = hijri;
    arguments << QStringLiteral("--calendar-a") << calendar << QStringLiteral("--json") << QStringLiteral("-");
    const Run run = RunProgram(arguments);
    if (!refusal.isEmpty()) {
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(refusal), qPrintable(run.err));
        return;
    }
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QJsonObject personA = JsonOf(run).value(u"persons").toArray().at(0).toObject();
    // The JSON "date" holds the civil date, and the Hijri date as typed sits under "hijri"
    // together with its calendar and weekday.
    QCOMPARE(personA.value(u"date").toString(), civil);
    const QJsonObject typed = personA.value(u"hijri").toObject();
    QCOMPARE(typed.value(u"calendar").toString(), calendar);
    QCOMPARE(typed.value(u"date").toString(), hijri);
    QCOMPARE(typed.value(u"weekday").toString(), weekday);
    // PersonB, typed in the civil calendar, has no Hijri date.
    QVERIFY(!JsonOf(run).value(u"persons").toArray().at(1).toObject().contains(u"hijri"));
}

void TestCommandLine::eveningQuestionAnsweredByOption_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("date");
    // 1 Jumada II 1446 (2024-12-02) at Khénifra, zone 0: sunset at 17:15 UT
    // (swetest -b2.12.2024 -ut0:00 -p0 -rise -geopos-5.63,32.93,0 -n1).
    QTest::newRow("before sunset, no question") << "17:00" << QStringList() << 0 << "2024-12-02";
    // Before sunset the answer has no effect, so the civil day stays the same.
    QTest::newRow("before sunset, the answer unused") << "17:00" << QStringList { "--after-maghrib-a", "yes" } << 0 << "2024-12-02";
    // After sunset the run cannot tell which civil day is meant and refuses without an answer.
    QTest::newRow("after sunset, unanswered") << "20:00" << QStringList() << 2 << "";
    // "yes" means the Hijri day began the evening before, so the civil date is one day earlier.
    QTest::newRow("after sunset, from the evening") << "20:00" << QStringList { "--after-maghrib-a", "yes" } << 0 << "2024-12-01";
    // The answer is read without regard to case.
    QTest::newRow("after sunset, the civil day") << "20:00" << QStringList { "--after-maghrib-a", "NO" } << 0 << "2024-12-02";
    // An answer other than yes or no is refused.
    QTest::newRow("an answer neither yes nor no") << "20:00" << QStringList { "--after-maghrib-a", "maybe" } << 2 << "";
}

void TestCommandLine::eveningQuestionAnsweredByOption()
{
    QFETCH(QString, time);
    QFETCH(QStringList, answer);
    QFETCH(int, status);
    QFETCH(QString, date);
    QStringList arguments = ReferenceArguments();
    const qsizetype dateOption = arguments.indexOf(QStringLiteral("--date-a"));
    arguments[dateOption] = QStringLiteral("--hijri-date-a");
    // The Hijri date stays fixed and only the time of day changes between rows.
    arguments[dateOption + 1] = QStringLiteral("1446-06-01");
    arguments[arguments.indexOf(QStringLiteral("--time-a")) + 1] = time;
    const Run run = RunProgram(arguments << answer << QStringLiteral("--json") << QStringLiteral("-"));
    QCOMPARE(run.status, status);
    if (status != 0) {
        QVERIFY(run.out.isEmpty());
        // The message is checked only for the unanswered row; the row with an invalid answer
        // checks just the status and the empty output.
        if (answer.isEmpty()) {
            // The refusal names the option and both civil days.
            QVERIFY2(run.err.contains(QStringLiteral("هل التاريخ الهجري محسوب من المغرب؟")), qPrintable(run.err));
            // Both civil days must appear, in the slash form and in the ISO form.
            for (const char* needed : { "--after-maghrib-a", "2024/12/1", "2024/12/2", "2024-12-01", "2024-12-02" })
                QVERIFY2(run.err.contains(QLatin1String(needed)), qPrintable(run.err));
        }
        return;
    }
    const QJsonObject personA = JsonOf(run).value(u"persons").toArray().at(0).toObject();
    QCOMPARE(personA.value(u"date").toString(), date);
    QCOMPARE(personA.value(u"hijri").toObject().value(u"date").toString(), QStringLiteral("1446-06-01"));
}

// The JSON holds both relationship charts with the methods asked for, and
// the SVG draws the chart asked for.
void TestCommandLine::relationshipChartsByOption()
{
    const QStringList methods { QStringLiteral("--composite-houses"), QStringLiteral("midpoint"),
                                QStringLiteral("--davison-place"), QStringLiteral("great-circle") };
    // The JSON holds both the composite and the Davison chart whatever --chart is set to; "shown"
    // records the one that was asked for.
    const Run run = RunProgram(ReferenceArguments() << methods << QStringLiteral("--chart") << QStringLiteral("composite")
                                                    << QStringLiteral("--json") << QStringLiteral("-"));
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QJsonObject relationship = JsonOf(run).value(u"relationshipCharts").toObject();
    QCOMPARE(relationship.value(u"shown").toString(), QStringLiteral("composite"));
    const QJsonObject composite = relationship.value(u"composite").toObject();
    const QJsonObject davison = relationship.value(u"davison").toObject();
    QCOMPARE(composite.value(u"houseMethod").toString(), QStringLiteral("midpoint"));
    QCOMPARE(davison.value(u"placeMethod").toString(), QStringLiteral("great-circle"));
    // The reference pair as the window computes it (PersonB born at PersonA's place).
    std::optional<PairCharts> charts = CalculatePair(InitialEntry(), m_catalogue);
    QVERIFY(charts);
    // The composite as the window would build it with midpoint houses.
    const std::optional<CompositeChart> expected = CompositeOf(*charts, { CompositeHouseMethod::Midpoint, std::nullopt });
    QVERIFY(expected);
    const QJsonArray bodies = composite.value(u"bodies").toArray();
    QCOMPARE(bodies.size(), BodiesPerChart);
    // The longitudes must agree to within 1e-3 degree, while the first cusp below must be equal.
    for (int body = 0; body < BodiesPerChart; ++body)
        QVERIFY(std::abs(bodies.at(body).toObject().value(u"longitude").toDouble() - expected->chart.bodies[body].longitude)
                < 1e-3);
    QCOMPARE(composite.value(u"cusps").toArray().at(0).toDouble(), expected->chart.cusps[0]);
    // The Davison chart's Julian day is the mean of the two persons' UT Julian days.
    QCOMPARE(davison.value(u"julianDayUt").toDouble(), (charts->personA.julianDayUt + charts->personB.julianDayUt) / 2);

    QMap<QString, QByteArray> drawn;
    // Each chart is drawn to its own SVG from an otherwise identical run.
    for (const QString& chart : { QStringLiteral("synastry"), QStringLiteral("composite"), QStringLiteral("davison") }) {
        const QString svg = m_folder.filePath(QStringLiteral("chart-%1.svg").arg(chart));
        const Run drawing = RunProgram(ReferenceArguments() << QStringLiteral("--chart") << chart << QStringLiteral("--svg") << svg);
        QVERIFY2(drawing.status == 0, qPrintable(drawing.err));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        drawn[chart] = file.readAll();
    }
    // Only a difference in the bytes is checked, so each choice of chart changes what is drawn.
    QVERIFY(drawn[QStringLiteral("composite")] != drawn[QStringLiteral("synastry")]);
    QVERIFY(drawn[QStringLiteral("davison")] != drawn[QStringLiteral("composite")]);
}

// The main function may stand before the remaining slot definitions because the class already
// declares every slot.
QTEST_MAIN(TestCommandLine)
void TestCommandLine::tablesFollowTheReportAndTheWheelTurnsAsAsked()
{
    const std::optional<PairCharts> charts = CalculatePair(InitialEntry(), m_catalogue);
    QVERIFY(charts);
    FrmAnalyse viewer;
    viewer.SetReport(charts->report);
    const Run tables = RunProgram(ReferenceArguments() << QStringLiteral("--tables"));
    QVERIFY2(tables.status == 0, qPrintable(tables.err));
    // With --tables, standard output is the report text, a newline, and then the table text of the
    // same pair.
    QCOMPARE(tables.out, ReportPlainText(viewer.Caption()) + u'\n' + PairTablesText(PairTablesOf(*charts)));

    // The wheel as asked, and without --wheel the ascendant at the left.
    QMap<QString, QByteArray> drawn;
    // An empty wheel means no --wheel option; its file is named "wheel-.svg".
    for (const QString& wheel : { QStringLiteral("zodiac"), QStringLiteral("ascendant"), QString() }) {
        const QString svg = m_folder.filePath(QStringLiteral("wheel-%1.svg").arg(wheel));
        QStringList arguments = ReferenceArguments() << QStringLiteral("--svg") << svg;
        if (!wheel.isEmpty())
            arguments << QStringLiteral("--wheel") << wheel;
        const Run run = RunProgram(arguments);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        drawn[wheel] = file.readAll();
    }
    QVERIFY(drawn[QStringLiteral("zodiac")] != drawn[QStringLiteral("ascendant")]);
    // The default must be byte for byte the ascendant drawing.
    QCOMPARE(drawn[QString()], drawn[QStringLiteral("ascendant")]);
}

void TestCommandLine::forecastPrintsTheListAndWritesItsFiles()
{
    // The list of the period in place of the report, the four files beside it.
    QStringList arguments = ReferenceArguments() << QStringLiteral("--forecast") << QStringLiteral("2027-01-01:2027-12-31");
    QStringList files;
    // One --forecast-<extension> option and one file per forecast format. The checks below expect
    // the calendar file second and the timeline image third.
    for (const QString& extension : ForecastExtensions()) {
        files << m_folder.filePath(QStringLiteral("forecast.") + extension);
        arguments << QStringLiteral("--forecast-") + extension << files.last();
    }
    const QString pdf = m_folder.filePath(QStringLiteral("forecast-pair.pdf"));
    arguments << QStringLiteral("--pdf") << pdf;
    const Run run = RunProgram(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // With --forecast, standard output starts with the period's title instead of the report.
    QVERIFY(run.out.startsWith(QStringLiteral("توقعات العلاقة من 2027/01/01 إلى 2027/12/31")));
    QVERIFY(run.out.contains(QStringLiteral("تمام الاتصال: ")));
    QVERIFY(!run.out.contains(QStringLiteral("مقدمة")));
    for (const QString& file : files)
        QVERIFY2(QFileInfo(file).size() > 1000, qPrintable(file));
    QFile calendar(files[1]);
    QVERIFY(calendar.open(QIODevice::ReadOnly));
    QVERIFY(calendar.readAll().startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    // The timeline image is drawn at the default width.
    QCOMPARE(QImage(files[2]).width(), DefaultTimelineWidth);
    // The pair's document ends with this period's timeline.
    QProcess text;
    // The PDF's text is read with the external pdftotext tool.
    text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    QVERIFY(text.waitForFinished());
    // NFKC folds presentation forms back to plain letters, and form feeds split the text into
    // pages.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput())
                                  .normalized(QString::NormalizationForm_KC)
                                  .split(u'\f', Qt::SkipEmptyParts);
    // The pair's document must end with a page that shows the period's last day.
    QVERIFY(!pages.isEmpty() && pages.last().contains(QStringLiteral("2027/12/31")));

    // Mars and a wider orb find more.
    const Run wider = RunProgram(ReferenceArguments() << QStringLiteral("--forecast") << QStringLiteral("2027-01-01:2027-12-31")
                                                      << QStringLiteral("--forecast-mars") << QStringLiteral("--forecast-orb")
                                                      << QStringLiteral("2"));
    QVERIFY2(wider.status == 0, qPrintable(wider.err));
    // Adding Mars and widening the orb to 2 must give more lines of exact contact than the first
    // run.
    QVERIFY(wider.out.count(QStringLiteral("تمام الاتصال")) > run.out.count(QStringLiteral("تمام الاتصال")));
    QVERIFY(wider.out.contains(QStringLiteral("المريخ ")));
}

void TestCommandLine::forecastRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QStringList reference = ReferenceArguments();
    const auto with = [&reference](const QStringList& more) { return QStringList(reference) << more; };
    QTest::newRow("period in another form") << with({ "--forecast", "2027/01/01-2027/12/31" });
    QTest::newRow("not a calendar date") << with({ "--forecast", "2027-02-30:2027-12-31" });
    QTest::newRow("period reversed") << with({ "--forecast", "2027-12-31:2027-01-01" });
    // A period longer than a century is refused.
    QTest::newRow("longer than a century") << with({ "--forecast", "2000-01-01:2101-01-01" });
    QTest::newRow("orb too wide") << with({ "--forecast", "2027-01-01:2027-12-31", "--forecast-orb", "10" });
    // A forecast file with no --forecast period is refused.
    QTest::newRow("file without a period") << with({ "--forecast-csv", "x.csv" });
    // A forecast file cannot go to standard output, where the list itself is printed.
    QTest::newRow("file on the standard output") << with({ "--forecast", "2027-01-01:2027-12-31", "--forecast-ics", "-" });
    QTest::newRow("report tables as well") << with({ "--forecast", "2027-01-01:2027-12-31", "--tables" });
}

void TestCommandLine::forecastRefusals()
{
    QFETCH(QStringList, arguments);
    const Run run = RunProgram(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    // Every forecast refusal must be in Arabic and must mention "forecast", so the option at fault
    // can be found.
    QVERIFY2(HasArabic(run.err) && run.err.contains(QStringLiteral("forecast")), qPrintable(run.err));
}

#include "TestCommandLine.moc"
