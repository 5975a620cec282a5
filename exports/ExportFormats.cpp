/*
 * Keeps the one list of export formats that the window and the command line both read, and derives
 * the lookups and texts they need from it. ExportFormats builds the list once, on its first call,
 * as a function-local static, so a pointer that ExportFormatOf returns stays valid for the rest of
 * the run. The other functions walk the same list in the same order, so the dialog's filters, the
 * format lookup and the sentence that names the formats always agree.
 */
#include "ExportFormats.h"

#include "PairDocument.h"
#include "PairJson.h"
#include "WheelExport.h"

#include "entry/PairCalculation.h"

#include <QFileInfo>

const QList<ExportFormat>& ExportFormats()
{
    // Each writer is a lambda with no captures, so it converts to the plain function pointer
    // ExportWriter; each ignores the arguments its format has no use for. The designated
    // initializers leave sized and draws false wherever an entry omits them.
    static const QList<ExportFormat> formats {
        { .extension = QStringLiteral("pdf"),
          .filter = QStringLiteral("وثيقة PDF (*.pdf)"),
          .saveCommand = QStringLiteral("حفظ الوثيقة PDF…"),
          .optionHelp = QStringLiteral("اكتب وثيقة PDF: العنوان والملخص والعجلة والتقرير."),
          .draws = true,
          .write = [](const QString& path, const WorkingPair& pair, const PairCharts& charts, int, QString* error) {
              return WritePairPdf(path, pair, charts, error);
          } },
        { .extension = QStringLiteral("png"),
          .filter = QStringLiteral("صورة PNG (*.png)"),
          .saveCommand = QStringLiteral("حفظ العجلة صورة PNG…"),
          .optionHelp = QStringLiteral("اكتب العجلة صورة PNG."),
          .sized = true,
          .draws = true,
          .write = [](const QString& path, const WorkingPair&, const PairCharts& charts, int size, QString* error) {
              return WriteWheelPng(path, charts, size, error);
          } },
        { .extension = QStringLiteral("svg"),
          .filter = QStringLiteral("رسم SVG (*.svg)"),
          .saveCommand = QStringLiteral("حفظ العجلة رسما SVG…"),
          .optionHelp = QStringLiteral("اكتب العجلة رسما SVG."),
          .draws = true,
          .write = [](const QString& path, const WorkingPair& pair, const PairCharts& charts, int, QString* error) {
              // The SVG writer indexes the first of the pair's summary texts, so SummaryTexts must
              // return at least one entry here.
              return WriteWheelSvg(path, charts, SummaryTexts(pair, charts)[0], error);
          } },
        { .extension = QStringLiteral("json"),
          .filter = QStringLiteral("بيانات JSON (*.json)"),
          .saveCommand = QStringLiteral("حفظ البيانات JSON…"),
          .optionHelp = QStringLiteral("اكتب الحساب كاملا بصيغة JSON."),
          .write = [](const QString& path, const WorkingPair& pair, const PairCharts& charts, int, QString* error) {
              return WritePairJson(path, pair, charts, error);
          } },
    };
    return formats;
}

const ExportFormat* ExportFormatOf(const QString& path)
{
    // Only the text after the last dot is compared, and it is lower-cased first: "Chart.PDF" finds
    // the PDF entry, while "chart.pdf.bak" finds none.
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const ExportFormat& format : ExportFormats())
        if (format.extension == extension)
            return &format;
    return nullptr;
}

QString ExportFilters()
{
    QStringList filters;
    for (const ExportFormat& format : ExportFormats())
        filters << format.filter;
    return filters.join(QStringLiteral(";;"));
}

QString ExportFormatNames()
{
    QString names;
    for (const ExportFormat& format : ExportFormats())
        // Arabic's "and" is joined to the word it comes before: "PDF وPNG".
        names += (names.isEmpty() ? QString() : QStringLiteral(" و")) + format.Name();
    return names;
}
