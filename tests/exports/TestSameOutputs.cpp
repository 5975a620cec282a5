// Everything made from a calculated pair, for three pairs, against what an
// earlier version of the program made from them (the files in outputs/): the
// JSON byte for byte, the report, the summaries, the new pair record, every
// figure the wheel draws with its pen and every glyph label's place and
// tool-tip, and the PDF's text. A change of how the calculation's results are
// held or passed around must leave all of it as it was.
//
// To write the files afresh after a deliberate change of the outputs:
//   CORVANE_WRITE_OUTPUTS=1 build/tests/exports/test_same_outputs
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "exports/PairDocument.h"
#include "exports/PairJson.h"
#include "pairs/PairRecord.h"
#include "synastry/TextCatalogue.h"
#include "wheel/RecordingWheelSurface.h"
#include "wheel/WheelDrawing.h"

#include "support/PdfText.h"
#include "support/SamplePairs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Seventeen significant digits tell every double apart, so any change to a coordinate shows in the
// text.
QString Number(double value) { return QString::number(value, 'g', 17); }

QString DashName(DashStyle dash)
{
    switch (dash) {
    case DashStyle::Solid: return QStringLiteral("solid");
    case DashStyle::Dash: return QStringLiteral("dash");
    case DashStyle::Dot: return QStringLiteral("dot");
    }
    // A value outside the listed cases gives an empty name.
    return {};
}

QString KindName(WheelFigure kind)
{
    switch (kind) {
    case WheelFigure::Circle: return QStringLiteral("circle");
    case WheelFigure::Line: return QStringLiteral("line");
    case WheelFigure::Point: return QStringLiteral("point");
    case WheelFigure::Text: return QStringLiteral("text");
    case WheelFigure::Words: return QStringLiteral("words");
    }
    return {};
}

// Gives one text line per figure: kind, start and end points, radius, quoted text, then the pen's
// colour, dash, width, fill, weight and point size.
QString FigureLine(const RecordedFigure& figure)
{
    const WheelPen& pen = figure.Pen;
    return QStringLiteral("%1 at %2,%3 to %4,%5 r %6 \"%7\" pen %8 %9 w%10 %11 %12 %13")
        .arg(KindName(figure.Kind), Number(figure.At.x()), Number(figure.At.y()), Number(figure.To.x()),
             Number(figure.To.y()), Number(figure.Radius), figure.Text, pen.Colour.name(), DashName(pen.Dash))
        .arg(pen.Width)
        .arg(pen.Fill == FillStyle::Solid ? QStringLiteral("filled") : QStringLiteral("outlined"))
        .arg(pen.Bold ? QStringLiteral("bold") : QStringLiteral("plain"))
        .arg(Number(pen.PointSize));
}

} // namespace

// Data-driven: each row builds one sample pair and compares its outputs with the file named by the
// row's tag.
class TestSameOutputs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsBefore_data();
    void sameAsBefore();

private:
    TextCatalogue m_catalogue;
    QTemporaryDir m_folder;
};

void TestSameOutputs::initTestCase()
{
    m_catalogue = TextCatalogue::LoadShipped();
    QVERIFY(m_folder.isValid());
}

void TestSameOutputs::sameAsBefore_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("sample") << 0;
    QTest::newRow("two-places") << 1;
    QTest::newRow("close-births") << 2;
}

void TestSameOutputs::sameAsBefore()
{
    QFETCH(int, which);
    // Row values 0, 1 and 2 pick the three sample pairs in the order of the rows.
    const WorkingPair pair = which == 0 ? InitialEntry() : which == 1 ? TwoPlaces() : CloseBirths();
    std::optional<PairCharts> calculated = CalculatePair(pair, m_catalogue);
    QVERIFY(calculated);
    // The figures pinned here are those of the fixed zodiac, 0 Aries at the left.
    calculated->orientation = WheelOrientation::Zodiac;
    const PairCharts& charts = *calculated;

    // Each section starts with a "== name" line, so a reported line number can be traced to its
    // section.
    QStringList out;
    out << QStringLiteral("== json") << QString::fromUtf8(PairJson(pair, charts));
    out << QStringLiteral("== report") << charts.report;
    out << QStringLiteral("== summary");
    for (const QString& line : SummaryTexts(pair, charts))
        out << line;
    const PlaceSummary places = PlaceSummaryTexts(pair, charts);
    out << places.offsetA << places.lineB;
    const PairSummary document = SummaryOfPair(pair, charts);
    out << document.title << document.persons[0] << document.persons[1];
    out << QStringLiteral("== record");
    const NewPairRecord record = MakeNewPairRecord(pair, &charts);
    // Positions run from 1 to AllFieldCount inclusive; nulls are written as null, byte arrays only
    // by their size, and other values as text.
    for (int position = 1; position <= PairTable::AllFieldCount; ++position) {
        const QVariant& value = FieldAt(record.values, position);
        out << QStringLiteral("%1 %2").arg(position).arg(
            value.isNull() ? QStringLiteral("null")
                           : value.typeId() == QMetaType::QByteArray ? QStringLiteral("bytes %1").arg(value.toByteArray().size())
                                                                     : value.toString());
    }
    out << record.message;

    out << QStringLiteral("== wheel");
    RecordingWheelSurface surface;
    // The recording surface keeps every figure DrawWheel draws, in order; the returned placements
    // give each glyph label's place and tip.
    const GlyphPlacements placements = DrawWheel(charts, surface);
    for (const RecordedFigure& figure : surface.Figures())
        out << FigureLine(figure);
    for (const GlyphPlacement& placement : placements) {
        out << QStringLiteral("label %1 %2 at %3,%4 moved %5 tip %6")
                   .arg(placement.Ring == GlyphRing::Inner ? QStringLiteral("inner") : QStringLiteral("outer"))
                   .arg(placement.Index)
                   .arg(placement.Left)
                   .arg(placement.Top)
                   .arg(placement.Moved ? 1 : 0)
                   .arg(placement.ToolTip);
    }

    const QString pdf = m_folder.filePath(QStringLiteral("pair.pdf"));
    // A fixed printing date keeps the PDF text independent of the day the test runs.
    QVERIFY(WritePairPdf(pdf, pair, charts, nullptr, std::nullopt, QDate(2026, 1, 31)));
    const QString pdfText = MuPdfText(pdf);
    QVERIFY2(!pdfText.isEmpty(), "mutool (mupdf-tools) read nothing");
    out << QStringLiteral("== pdf") << pdfText;

    const QString actual = out.join(u'\n') + u'\n';
    // For example, the row "two-places" reads and writes outputs/two-places.txt.
    const QString path = QStringLiteral(CORVANE_OUTPUTS_DIR "/") + QTest::currentDataTag() + QStringLiteral(".txt");
    // With the variable set, the file is rewritten and nothing is compared.
    if (qEnvironmentVariableIsSet("CORVANE_WRITE_OUTPUTS")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual.toUtf8());
        return;
    }
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // Both texts end with a newline, so both splits end with the same empty element.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList lines = actual.split(u'\n');
    // Lines are compared up to the shorter length so the first difference is reported with both
    // texts; the size check that follows catches lines added or lost at the end.
    for (int k = 0; k < std::min(expected.size(), lines.size()); ++k)
        QVERIFY2(lines[k] == expected[k],
                 qPrintable(QStringLiteral("line %1:\n  now    %2\n  before %3").arg(k + 1).arg(lines[k], expected[k])));
    QCOMPARE(lines.size(), expected.size());
}

QTEST_MAIN(TestSameOutputs)
#include "TestSameOutputs.moc"
