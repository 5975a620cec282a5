// The documents and files made from a calculated pair: the PDF read back with
// poppler's tools, the PNG and SVG of the wheel, the paper palette and the
// sections of the report.
#include "core/PairCharts.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "exports/ExportFormats.h"
#include "exports/OpaquePng.h"
#include "exports/PairDocument.h"
#include "exports/ReportText.h"
#include "exports/WheelExport.h"
#include "synastry/SynastryReport.h"
#include "synastry/TextCatalogue.h"
#include "wheel/PainterWheelSurface.h"
#include "wheel/RecordingWheelSurface.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelPicture.h"
#include "common/Colors.h"
#include "support/ExportFormatRows.h"
#include "support/PdfText.h"
#include "support/SamplePairs.h"
#include "charts/ChartTables.h"
#include "common/ZodiacTexts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Runs one of poppler's tools; its standard output.
QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << "failed:" << process.errorString() << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// Text as a reader searches it: Arabic presentation forms folded to their
// letters (compatibility normalization) and the direction marks dropped.
QString Searchable(const QString& text)
{
    return WithoutDirectionMarks(text.normalized(QString::NormalizationForm_KC));
}

// How many pixels differ from white.
int InkedPixels(const QImage& image)
{
    int inked = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != qRgb(255, 255, 255))
                ++inked;
    return inked;
}

// A device that takes `room` bytes and refuses any more, as a full disk does.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 room)
        : m_room(room)
    {
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        if (length > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_room -= length;
        return length;
    }

private:
    qint64 m_room;
};

} // namespace

class TestExports : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfHoldsSearchableTextFontsAndAWheel();
    void printingDrawsTheSamePages();
    void aParagraphLongerThanAPageGoesOnToTheNext();
    void pdfFailsWithoutWritingElsewhere();
    void everyFormatFailsWithItsReason_data();
    void everyFormatFailsWithItsReason();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void neverReplacesADevicePipeOrTable_data();
    void neverReplacesADevicePipeOrTable();
    void pngAtTheRequestedSize_data();
    void pngAtTheRequestedSize();
    void opaquePngFailsWithTheDevicesWords();
    void svgHoldsTheFrameAndTheAspectLines();
    void paperPalette_data();
    void paperPalette();
    void reportSections();
    void aspectLineNamesBodiesKindAndOrb_data();
    void aspectLineNamesBodiesKindAndOrb();
    void eachAspectNamedUnderItsHeading_data();
    void eachAspectNamedUnderItsHeading();
    void aReportOfAnotherCatalogueNamesNoAspect();

private:
    TextCatalogue m_catalogue;
    WorkingPair m_pair;
    PairCharts m_charts;
    QTemporaryDir m_folder;
};

void TestExports::initTestCase()
{
    m_catalogue = TextCatalogue::LoadShipped();
    m_pair = InitialEntry();
    const std::optional<PairCharts> charts = CalculatePair(m_pair, m_catalogue);
    QVERIFY(charts);
    m_charts = *charts;
    QVERIFY(m_folder.isValid());
}

void TestExports::pdfHoldsSearchableTextFontsAndAWheel()
{
    const QString path = m_folder.filePath(QStringLiteral("pair.pdf"));
    QString error;
    QVERIFY2(WritePairPdf(path, m_pair, m_charts, &error, std::nullopt, QDate(2026, 12, 13)), qPrintable(error));

    // Poppler's reader, as it is: the report's first heading, the persons'
    // roles and both names are there as ordinary Arabic letters.
    const QString poppler = PopplerText(path);
    QVERIFY2(!poppler.isEmpty(), "pdftotext (poppler-utils) read nothing");
    for (const QString& word : { QStringLiteral("مقدمة"), QStringLiteral("الطالب"), QStringLiteral("المطلوب"),
                                 m_pair.persons[0].name, m_pair.persons[1].name })
        QVERIFY2(poppler.contains(word), qPrintable(word));
    // A paragraph in the book face reads in order, its lam-alef too (Naskh draws its alef without an advance).
    // (The reader sets marks of its own around punctuation: a clause between two is compared.)
    QString clause;
    for (const QString& part : ReportSections(m_charts.report).first().body.first().split(QRegularExpression(QStringLiteral("[،.:؛]"))))
        if (clause.isEmpty() && part.trimmed().size() >= 20 && part.contains(QStringLiteral("لا")))
            clause = part.trimmed();
    QVERIFY2(!clause.isEmpty() && poppler.contains(clause), qPrintable(clause));
    QVERIFY(!poppler.contains(QRegularExpression(QStringLiteral("[\\x{FB50}-\\x{FDFF}\\x{FE70}-\\x{FEFF}]{3}"))));

    // Every page ends with its number of all the pages and the date of printing.
    QStringList pages = poppler.split(u'\f');
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    QVERIFY(pages.size() >= 3);
    // The reader puts blanks and direction marks where it likes around numbers: compare without them.
    const auto squeezed = [](QString words) {
        words.remove(QRegularExpression(QStringLiteral("\\s")));
        return WithoutDirectionMarks(words);
    };
    for (int page = 0; page < pages.size(); ++page) {
        const QString number = squeezed(QStringLiteral("صفحة %1 من %2").arg(page + 1).arg(pages.size()));
        QVERIFY2(squeezed(pages[page]).contains(number) && pages[page].contains(QStringLiteral("2026/12/13")),
                 qPrintable(QStringLiteral("page %1: ").arg(page + 1) + pages[page].right(80)));
    }

    // MuPDF's reader reads each line in its order: the title, both names,
    // then three headings of the report in their order. Lam-alef drawn as
    // one glyph in the interface face reads as its presentation form there.
    const QString text = Searchable(MuPdfText(path));
    QVERIFY2(!text.isEmpty(), "mutool (mupdf-tools) read nothing");
    const QList<ReportSection> sections = ReportSections(m_charts.report);
    QVERIFY(sections.size() >= 3);
    QStringList wanted { QStringLiteral("هيئة مقارنة أحمد بسلمى"), QStringLiteral("أحمد"), QStringLiteral("سلمى") };
    for (int k = 0; k < 3; ++k)
        wanted << sections[k].heading;
    qsizetype from = 0;
    for (int k = 0; k < wanted.size(); ++k) {
        const qsizetype at = text.indexOf(wanted[k], k >= 3 ? from : 0);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("not found in order: ") + wanted[k]));
        if (k >= 3)
            from = at + wanted[k].size();
    }
    // The pair's tables follow the wheel, before the report.
    const QString firstTable = Searchable(PairTextTables(PairTablesOf(m_charts)).first().title);
    QVERIFY2(text.indexOf(firstTable) >= 0 && text.indexOf(firstTable) < text.indexOf(sections[0].heading),
             qPrintable(firstTable));
    // The paragraphs in the book face read as they were written.
    QVERIFY2(text.contains(sections[0].body.first().left(60)), qPrintable(sections[0].body.first().left(60)));

    // After the pair's tables, each relationship chart: what it is, its wheel with its own legend, its tables
    // and its reading.
    for (const QString& heading :
         { QStringLiteral("طريقة البيوت"), QStringLiteral("الحلقة: الهيئة المركّبة"), QStringLiteral("مواقع الهيئة المركّبة"),
           QStringLiteral("قراءة الهيئة المركّبة"), QStringLiteral("طريقة المكان"), QStringLiteral("الحلقة: هيئة ديفيسون"),
           QStringLiteral("مواقع هيئة ديفيسون"), QStringLiteral("قراءة هيئة ديفيسون") }) {
        const qsizetype at = text.indexOf(Searchable(heading), from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("not found in order: ") + heading));
        from = at;
    }

    // Under each aspect's heading, its line: the bodies, the kind and the orb.
    int aspects = 0;
    for (const ReportSection& section : ReportSections(m_charts, m_catalogue)) {
        if (section.aspectLine.isEmpty())
            continue;
        // The reader puts the orb where it likes on the line: the bodies and the kind right under the heading.
        const qsizetype at = text.indexOf(section.heading + u'\n');
        QVERIFY2(at >= 0, qPrintable(section.heading));
        const QString next = text.mid(at + section.heading.size()).trimmed().section(u'\n', 0, 0);
        const QString named = Searchable(section.aspectLine).section(QStringLiteral(" — "), 0, 0);
        QVERIFY2(next.contains(named), qPrintable(named + QStringLiteral(" / ") + next));
        ++aspects;
    }
    QVERIFY(aspects > 0);

    // Every font is embedded.
    const QStringList fonts = QString::fromUtf8(Run(QStringLiteral("pdffonts"), { path })).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts) {
        const QStringList columns = font.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 7 && columns[columns.size() - 5] == u"yes", qPrintable(font));
    }

    // The first page, with the summary and the wheel, is drawn.
    const QString prefix = m_folder.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
                                      QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), path, prefix });
    // The page's number is padded to the digits of the last page's ("-01" of ten or more).
    const QStringList drawn = QDir(m_folder.path()).entryList({ QStringLiteral("page-*1.png") });
    QCOMPARE(drawn.size(), 1);
    const QImage page(m_folder.filePath(drawn.first()));
    QVERIFY(!page.isNull());
    QVERIFY2(InkedPixels(page) > page.width() * page.height() / 50, "the first page is (nearly) blank");
}

// Printing lays the same document out through Qt's painter: as many pages,
// each with its foot, the wheel on the first.
void TestExports::printingDrawsTheSamePages()
{
    const QString written = m_folder.filePath(QStringLiteral("written.pdf"));
    QVERIFY(WritePairPdf(written, m_pair, m_charts, nullptr, std::nullopt, QDate(2026, 12, 13)));
    const QString printed = m_folder.filePath(QStringLiteral("printed.pdf"));
    {
        QPdfWriter printer(printed);
        printer.setResolution(300);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                          QPageLayout::Millimeter));
        QVERIFY(PaintPairDocument(printer, m_pair, m_charts, QDate(2026, 12, 13)));
    }
    const auto pagesOf = [](const QString& path) {
        QStringList pages = WithoutDirectionMarks(PopplerText(path)).split(u'\f');
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    };
    const QStringList pages = pagesOf(printed);
    QVERIFY(pages.size() >= 3);
    // Qt's own layout breaks lines a little elsewhere than pango: a page more or less.
    QVERIFY2(std::abs(pages.size() - pagesOf(written).size()) <= 1,
             qPrintable(QStringLiteral("%1 / %2").arg(pages.size()).arg(pagesOf(written).size())));
    for (int page = 0; page < pages.size(); ++page)
        QVERIFY2(pages[page].contains(QStringLiteral("2026/12/13")), qPrintable(pages[page].right(80)));
    const QString prefix = m_folder.filePath(QStringLiteral("printed"));
    Run(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
                                      QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), printed, prefix });
    const QStringList drawn = QDir(m_folder.path()).entryList({ QStringLiteral("printed-*1.png") });
    QCOMPARE(drawn.size(), 1);
    const QImage page(m_folder.filePath(drawn.first()));
    QVERIFY2(InkedPixels(page) > page.width() * page.height() / 50, "the first printed page is (nearly) blank");
}

// A text longer than a page (a catalogue of the reader's own) goes on over
// the next pages: none of it falls below the page, where readers drop it.
void TestExports::aParagraphLongerThanAPageGoesOnToTheNext()
{
    PairCharts charts = m_charts;
    QStringList words(2500, QStringLiteral("كلمة"));
    words.first() = QStringLiteral("بداية");
    words[1250] = QStringLiteral("وسط");
    words.last() = QStringLiteral("خاتمة");
    charts.report += u'\n' + words.join(u' ');
    const QString path = m_folder.filePath(QStringLiteral("long.pdf"));
    QVERIFY(WritePairPdf(path, m_pair, charts, nullptr, std::nullopt, QDate(2026, 12, 13)));
    const QString text = PopplerText(path);
    for (const QString& word : { words[0], words[1250], words.last() })
        QVERIFY2(text.contains(word), qPrintable(word));
}

void TestExports::pdfFailsWithoutWritingElsewhere()
{
    const QString path = m_folder.filePath(QStringLiteral("missing-folder/pair.pdf"));
    QString error;
    QVERIFY(!WritePairPdf(path, m_pair, m_charts, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!WriteWheelPng(path, m_charts, DefaultPngSize, &error));
    QVERIFY(!WriteWheelSvg(path, m_charts, QString(), &error));
}

void TestExports::everyFormatFailsWithItsReason_data()
{
    AddExportFormatRows();
}

void TestExports::everyFormatFailsWithItsReason()
{
    QFETCH(int, format);
    const ExportFormat& kind = ExportFormats()[format];
    QCOMPARE(ExportFormatOf(QStringLiteral("pair.") + kind.extension), &kind);
    const QString path = m_folder.filePath(QStringLiteral("missing-folder/pair.") + kind.extension);
    QString error;
    QVERIFY(!kind.write(path, m_pair, m_charts, DefaultPngSize, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestExports::failedWriteKeepsTheOldFile_data()
{
    AddExportFormatRows();
}

void TestExports::failedWriteKeepsTheOldFile()
{
    // A full disk: a small memory file system, filled up after the old file.
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QFETCH(int, format);
    const ExportFormat& kind = ExportFormats()[format];
    QTemporaryDir disk;
    if (QProcess::execute(QStringLiteral("mount"), { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                     QStringLiteral("size=64k"), QStringLiteral("tmpfs"), disk.path() })
        != 0)
        QSKIP("no tmpfs can be mounted here");
    const auto unmount = qScopeGuard([&disk] { QProcess::execute(QStringLiteral("umount"), { disk.path() }); });
    const QString path = disk.filePath(QStringLiteral("pair.") + kind.extension);
    const QByteArray old("the old file, kept whole");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
        QVERIFY(file.flush());
        QFile filler(disk.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    QString error;
    QVERIFY(!kind.write(path, m_pair, m_charts, MinimumPngSize, &error));
    // Said in Arabic first, whatever words the system or the image library add.
    QVERIFY2(!error.isEmpty() && error.front().script() == QChar::Script_Arabic, qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList({ QStringLiteral("filler"), QFileInfo(path).fileName() }));
}

void TestExports::neverReplacesADevicePipeOrTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a device") << "device";
    QTest::newRow("a link to a device") << "device-link";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("an SQLite file") << "table";
    QTest::newRow("a link to an SQLite file") << "table-link";
    QTest::newRow("a new file named as the pair table") << "DataPersn.db";
    QTest::newRow("a link to nothing named as the city table") << "atlas-link";
}

void TestExports::neverReplacesADevicePipeOrTable()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    const auto at = [&folder](const QString& file) { return folder.filePath(file); };
    const QByteArray table = QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0');
    QVERIFY(mkfifo(QFile::encodeName(at("pipe")).constData(), 0600) == 0);
    QVERIFY(QDir().mkpath(at("folder")));
    if (QFile file(at("table")); file.open(QIODevice::WriteOnly))
        file.write(table);
    QVERIFY(QFile::link(at("table"), at("table-link")));
    QVERIFY(QFile::link(at("elsewhere/DataLocation.db"), at("atlas-link")));
    // A device of our own, like /dev/full (root only).
    const bool device = mknod(QFile::encodeName(at("device")).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    if (name.startsWith(u"device") && !device)
        QSKIP("no device can be made here");
    QVERIFY(QFile::link(at("device"), at("device-link")));
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    for (const ExportFormat& format : ExportFormats()) {
        QString error;
        QVERIFY2(!format.write(at(name), m_pair, m_charts, MinimumPngSize, &error), qPrintable(format.extension));
        QVERIFY2(!error.isEmpty(), qPrintable(format.extension));
    }
    // Each stays what it was; nothing is left beside them.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    QVERIFY(!QFileInfo(at("pipe")).isFile() && QFileInfo::exists(at("pipe")));
    if (device)
        QVERIFY(!QFileInfo(at("device")).isFile());
    QFile file(at("table"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), table);
    QVERIFY(!QFileInfo::exists(at("elsewhere")));
}

void TestExports::pngAtTheRequestedSize_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("smallest") << MinimumPngSize;
    QTest::newRow("odd") << 301;
    QTest::newRow("default") << DefaultPngSize;
}

void TestExports::pngAtTheRequestedSize()
{
    QFETCH(int, size);
    const QString path = m_folder.filePath(QStringLiteral("wheel-%1.png").arg(size));
    QString error;
    QVERIFY2(WriteWheelPng(path, m_charts, size, &error), qPrintable(error));
    const QImage image(path);
    QCOMPARE(image.size(), QSize(size, size));
    // The file holds the painted picture, pixel for pixel, without an alpha
    // channel; painted opaque, it is the picture a transparent surface gives on white.
    QVERIFY(!image.hasAlphaChannel());
    const QImage painted = WheelPngImage(m_charts, size);
    QVERIFY2(image.convertToFormat(QImage::Format_RGB32) == painted, "the file differs from the painted picture");
    QImage transparent(size, size, QImage::Format_ARGB32_Premultiplied);
    transparent.fill(Qt::white);
    {
        QPainter painter(&transparent);
        PaintWheel(PairWheel(m_charts), painter, QRectF(0, 0, size, size), WheelPalette::Paper);
    }
    QVERIFY(transparent.convertToFormat(QImage::Format_RGB32) == painted);
    // White paper around a wheel of several colours.
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    QVERIFY(InkedPixels(image) > size * size / 100);
    QSet<QRgb> colours;
    for (int y = 0; y < size; y += 3)
        for (int x = 0; x < size; x += 3)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 5);
}

void TestExports::opaquePngFailsWithTheDevicesWords()
{
    // A picture with an alpha channel is written opaque, in its colours.
    QImage picture(97, 61, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 4, (x * y) % 256));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QString error;
        QVERIFY2(WriteOpaquePng(buffer, picture, &error), qPrintable(error));
    }
    QCOMPARE(QImage::fromData(bytes, "png").convertToFormat(QImage::Format_RGB32),
             picture.convertToFormat(QImage::Format_RGB32));

    // A device that takes a few bytes, then refuses: the writing stops there
    // and says why, in the device's words.
    FullDevice full(100);
    QVERIFY(full.open(QIODevice::WriteOnly));
    QString error;
    QVERIFY(!WriteOpaquePng(full, WheelPngImage(m_charts, 512), &error));
    QCOMPARE(error, QStringLiteral("No space left on device"));
}

void TestExports::svgHoldsTheFrameAndTheAspectLines()
{
    const QString path = m_folder.filePath(QStringLiteral("wheel.svg"));
    QString error;
    QVERIFY2(WriteWheelSvg(path, m_charts, QStringLiteral("عنوان"), &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));

    QList<double> radii;
    QList<QList<QPointF>> polylines;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"circle")
            radii << xml.attributes().value(QStringLiteral("r")).toDouble();
        if (xml.name() == u"polyline") {
            QList<QPointF> points;
            for (const QString& pair : xml.attributes().value(QStringLiteral("points")).toString().split(u' ', Qt::SkipEmptyParts)) {
                const QStringList xy = pair.split(u',');
                points << QPointF(xy.value(0).toDouble(), xy.value(1).toDouble());
            }
            polylines << points;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

    // The same drawing, recorded: every circle and every line reaches the SVG.
    RecordingWheelSurface recorded;
    DrawWheel(m_charts, recorded);
    const QList<RecordedFigure> circles = recorded.FiguresOf(WheelFigure::Circle);
    QCOMPARE(radii.size(), circles.size());
    for (int k = 0; k < circles.size(); ++k)
        QVERIFY(std::abs(radii[k] - circles[k].Radius) < 0.01);
    const QList<RecordedFigure> lines = recorded.FiguresOf(WheelFigure::Line);
    // And below the wheel, the legend's stroke of each of the five aspects.
    QCOMPARE(polylines.size(), lines.size() + 5);

    // The aspect lines (drawn in the aspects' colours, not the frame's or the
    // cusps') are there end to end.
    const QSet<QRgb> notAspects { ColorFromBgr(0x00C0C000).rgb(), ColorFromBgr(0x00E0E0E0).rgb() };
    int aspectLines = 0;
    for (const RecordedFigure& line : lines) {
        if (notAspects.contains(line.Pen.Colour.rgb()))
            continue;
        ++aspectLines;
        const bool found = std::any_of(polylines.begin(), polylines.end(), [&line](const QList<QPointF>& points) {
            return points.size() == 2 && QLineF(points[0], line.At).length() < 0.01 && QLineF(points[1], line.To).length() < 0.01;
        });
        QVERIFY2(found, "an aspect line is missing from the SVG");
    }
    QVERIFY(aspectLines > 0);
}

void TestExports::paperPalette_data()
{
    QTest::addColumn<QColor>("screen");
    QTest::newRow("frame teal") << ColorFromBgr(0x00C0C000);
    QTest::newRow("cusp light grey") << ColorFromBgr(0x00E0E0E0);
    QTest::newRow("sextile yellow") << ColorFromBgr(0x0000FFFF);
    QTest::newRow("outer glyphs pale yellow") << GlyphRingColour(GlyphRing::Outer);
    QTest::newRow("conjunction red") << ColorFromBgr(0x000000FF);
}

void TestExports::paperPalette()
{
    QFETCH(QColor, screen);
    QCOMPARE(PaletteColour(screen, WheelPalette::Screen), screen);
    const QColor paper = PaletteColour(screen, WheelPalette::Paper);
    // Dark enough to read on white, of the same hue.
    QVERIFY(paper.lightnessF() <= 0.33);
    if (screen.hslSaturationF() > 0)
        QCOMPARE(paper.hslHue(), screen.hslHue());
}

void TestExports::reportSections()
{
    // One section per text of the report: the introduction, each aspect found
    // (those of PersonB's Uranus, Neptune and Pluto too), the opening of «من
    // تراث العرب», each Moon's mansion (one for both in the same), each contact
    // of a lot of love or marriage, the closing; the headings are the texts'
    // first lines.
    QVERIFY(std::any_of(m_charts.aspects.begin(), m_charts.aspects.end(),
                        [](const Aspect& aspect) { return aspect.bodyB >= 7; }));
    const int texts = int(m_charts.aspects.size());
    const PairTables tables = PairTablesOf(m_charts);
    const int mansions = tables.personA.moonMansion.mansion == tables.personB.moonMansion.mansion ? 1 : 2;
    const QList<ReportSection> sections = ReportSections(m_charts.report);
    QCOMPARE(sections.size(), texts + 1 + mansions + int(tables.lotContacts.size()) + 2);
    QCOMPARE(sections.first().heading, QStringLiteral("مقدمة"));
    QCOMPARE(sections[texts + 1].heading, QStringLiteral("من تراث العرب"));
    QVERIFY(sections.last().heading.contains(QStringLiteral("الكورفان")));
    for (const ReportSection& section : sections)
        QVERIFY(!section.body.isEmpty());
    QVERIFY(!ReportPlainText(m_charts.report).contains(u'\r'));
}

void TestExports::aspectLineNamesBodiesKindAndOrb_data()
{
    QTest::addColumn<int>("bodyA");
    QTest::addColumn<double>("lonA");
    QTest::addColumn<int>("bodyB");
    QTest::addColumn<double>("lonB");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<QString>("line");
    const QString mark(QChar(0x200E));
    // 92.2334 - 90 = 2.2334 degrees: 134.004 minutes.
    QTest::newRow("square") << 0 << 10.0 << 1 << 102.2334 << 90 << "أحمد" << "منى"
                            << QStringLiteral("شمس أحمد تربيع قمر منى — الفلك ") + mark + QStringLiteral("2°14′") + mark;
    // 359.5 to 1.0 across 0 Aries: 1.5 degrees apart.
    QTest::newRow("conjunction across 0 Aries") << 3 << 359.5 << 4 << 1.0 << 0 << "أحمد" << "منى"
                                                << QStringLiteral("زهرة أحمد اقتران مريخ منى — الفلك ") + mark + QStringLiteral("1°30′") + mark;
    QTest::newRow("exact opposition") << 6 << 200.0 << 5 << 20.0 << 180 << "أحمد" << "منى"
                                      << QStringLiteral("زحل أحمد مقابلة مشتري منى — الفلك ") + mark + QStringLiteral("0°00′") + mark;
    QTest::newRow("trine, no names") << 9 << 10.0 << 2 << 248.75 << 120 << "" << " "
                                     << QStringLiteral("بلوطون الطالب تثليث عطارد المطلوب — الفلك ") + mark + QStringLiteral("1°15′") + mark;
    QTest::newRow("sextile") << 2 << 100.0 << 9 << 40.5 << 60 << "Jean" << "Mia"
                             << QStringLiteral("عطارد Jean تسديس بلوطون Mia — الفلك ") + mark + QStringLiteral("0°30′") + mark;
}

void TestExports::aspectLineNamesBodiesKindAndOrb()
{
    QFETCH(int, bodyA);
    QFETCH(double, lonA);
    QFETCH(int, bodyB);
    QFETCH(double, lonB);
    QFETCH(int, angle);
    QFETCH(QString, nameA);
    QFETCH(QString, nameB);
    QFETCH(QString, line);
    PairCharts charts;
    charts.personA.name = nameA;
    charts.personB.name = nameB;
    charts.personA.bodies[bodyA].longitude = lonA;
    charts.personB.bodies[bodyB].longitude = lonB;
    QCOMPARE(AspectLine({ bodyA, bodyB, angle, Tense, 0.0f, 0 }, charts), line);
}

void TestExports::eachAspectNamedUnderItsHeading_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("sample") << 0;
    QTest::newRow("two places") << 1;
    QTest::newRow("close births") << 2;
}

void TestExports::eachAspectNamedUnderItsHeading()
{
    QFETCH(int, which);
    const WorkingPair pair = which == 0 ? InitialEntry() : which == 1 ? TwoPlaces() : CloseBirths();
    const std::optional<PairCharts> charts = CalculatePair(pair, m_catalogue);
    QVERIFY(charts);
    const PairTables tables = PairTablesOf(*charts);
    const QList<ReportSection> named = ReportSections(*charts, m_catalogue);
    const QList<ReportSection> plain = ReportSections(charts->report);

    // The sections as they were, the headings unchanged.
    QCOMPARE(named.size(), plain.size());
    for (qsizetype k = 0; k < named.size(); ++k) {
        QCOMPARE(named[k].heading, plain[k].heading);
        QCOMPARE(named[k].body, plain[k].body);
        QCOMPARE(named[k].line, plain[k].line);
    }
    // Each line where the heading stands in the plain text.
    const QStringList lines = ReportPlainText(charts->report).split(u'\n');
    for (const ReportSection& section : named)
        QCOMPARE(lines[section.line].trimmed(), section.heading);

    // Under the heading of each aspect's text, in order, that aspect: its
    // bodies and persons, its kind and the orb of the tables.
    QStringList expected, found;
    for (const AspectRow& row : tables.aspects) {
        if (row.aspect.key == 0)
            continue;
        const QString heading = m_catalogue.CatalogueText(row.aspect.key).trimmed().section(QStringLiteral("\r\n"), 0, 0);
        expected << heading + QStringLiteral(" | ") + BodyName(std::int16_t(row.aspect.bodyA)).trimmed() + u' ' + charts->personA.name
                + u' ' + AspectName(row.aspect.angle) + u' ' + BodyName(std::int16_t(row.aspect.bodyB)).trimmed() + u' '
                + charts->personB.name + QStringLiteral(" — الفلك ") + DegreeMinuteText(row.orbArc.degree, row.orbArc.minute);
    }
    QVERIFY(!expected.isEmpty());
    for (const ReportSection& section : named) {
        if (!section.aspectLine.isEmpty())
            found << section.heading + QStringLiteral(" | ") + QString(section.aspectLine).remove(QChar(0x200E));
    }
    QCOMPARE(found, expected);
    // The introduction and the closing name nothing.
    QVERIFY(named.first().aspectLine.isEmpty());
    QVERIFY(named.last().aspectLine.isEmpty());
}

void TestExports::aReportOfAnotherCatalogueNamesNoAspect()
{
    // The same keys with the texts in another order: the report is made of
    // catalogue texts, but not of the ones its aspects stand for here.
    QJsonObject object;
    const QList<int> keys = m_catalogue.Keys();
    for (qsizetype k = 0; k < keys.size(); ++k)
        object.insert(QString::number(keys[k]), m_catalogue.CatalogueText(keys[(k + 1) % keys.size()]));
    const std::optional<TextCatalogue> shuffled = TextCatalogue::FromJson(QJsonDocument(object).toJson());
    QVERIFY(shuffled);
    const std::optional<PairCharts> charts = CalculatePair(m_pair, *shuffled);
    QVERIFY(charts);
    for (const ReportSection& section : ReportSections(*charts, m_catalogue))
        QVERIFY2(section.aspectLine.isEmpty(), qPrintable(section.heading));
    // Given the catalogue the report was made of, its aspects are named.
    const QList<ReportSection> sections = ReportSections(*charts, *shuffled);
    QVERIFY(std::any_of(sections.begin(), sections.end(),
                        [](const ReportSection& section) { return !section.aspectLine.isEmpty(); }));
}

QTEST_MAIN(TestExports)
#include "TestExports.moc"
