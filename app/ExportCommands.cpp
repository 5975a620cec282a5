/*
 * Gives the windows their print, export and copy commands for the calculated pair. The pair and
 * its charts are read through the two callbacks at each command, so the commands act on whatever
 * pair is shown at that moment. Every command first checks Calculated(), then asks for a file or
 * printer through a dialog over m_window, and writes through the chosen ExportFormat or the PDF
 * writer. Failures are reported in a message box, not returned.
 */
#include "ExportCommands.h"

#include "core/PairCharts.h"
#include "core/WorkingPair.h"
#include "entry/PairCalculation.h"
#include "exports/ExportFormats.h"
#include "exports/PairDocument.h"
#include "exports/ReportText.h"
#include "exports/WheelExport.h"
#include "widgets/MessageBoxes.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The title of every dialog and message these commands open.
QString ExportTitle() { return QStringLiteral("تصدير الهيئة"); }

} // namespace

// Parented to the window, so Qt deletes it with that window.
ExportCommands::ExportCommands(QWidget* window, std::function<const WorkingPair&()> pair,
                               std::function<const PairCharts*()> charts)
    : QObject(window)
    , m_window(window)
    , m_pair(std::move(pair))
    , m_charts(std::move(charts))
{
}

QList<int> ExportCommands::PngSizes()
{
    return { 1024, DefaultPngSize, 4096 };
}

// The actions are owned by `window`. Qt::WindowShortcut makes them fire while that window is
// active, and each lambda passes its own window so dialogs open over it.
void ExportCommands::AddShortcutsTo(QWidget* window)
{
    auto* print = new QAction(QStringLiteral("طباعة"), window);
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setShortcutContext(Qt::WindowShortcut);
    // Dialogs and messages open over the window where the shortcut was pressed.
    connect(print, &QAction::triggered, this, [this, window] { FromWindow(window, &ExportCommands::Print); });
    auto* exportFile = new QAction(QStringLiteral("تصدير"), window);
    exportFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exportFile->setShortcutContext(Qt::WindowShortcut);
    connect(exportFile, &QAction::triggered, this, [this, window] { FromWindow(window, &ExportCommands::Export); });
    window->addAction(print);
    window->addAction(exportFile);
}

// Swaps m_window for one command and restores it afterwards. Without the restore, later menu
// commands would open over whichever window last used a shortcut.
void ExportCommands::FromWindow(QWidget* window, void (ExportCommands::*command)())
{
    QWidget* const before = m_window;
    m_window = window;
    (this->*command)();
    m_window = before;
}

// One entry per format follows the two dialog commands, in the order of ExportFormats(). The
// shortcuts shown here are labels only; AddShortcutsTo gives the working ones.
QMenu* ExportCommands::Menu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setLayoutDirection(Qt::RightToLeft);
    menu->addAction(QStringLiteral("طباعة…"), QKeySequence(Qt::CTRL | Qt::Key_P), this, &ExportCommands::Print);
    menu->addAction(QStringLiteral("تصدير…"), QKeySequence(Qt::CTRL | Qt::Key_E), this, &ExportCommands::Export);
    menu->addSeparator();
    for (const ExportFormat& format : ExportFormats())
        menu->addAction(format.saveCommand, this, [this, &format] { ExportAs(format); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("نسخ التقرير نصا"), this, &ExportCommands::CopyReport);
    return menu;
}

void ShowNotCalculated(QWidget* window, const QString& title)
{
    ShowMessage(window, QStringLiteral("لا هيئة بعد: احسب هيئة جديدة أو افتح هيئة مخزنة أولا."), title,
                MessageIcon::Information);
}

// m_charts() is null before the first calculation. Each command returns when this is false, so
// *m_charts() is only read when it is set.
bool ExportCommands::Calculated() const
{
    if (m_charts())
        return true;
    ShowNotCalculated(m_window, ExportTitle());
    return false;
}

// Example: names "Ali Hassan" and "Sara" give "Ali_Hassan-Sara.pdf" in the documents folder, each
// run of slashes, quotes, wildcards or whitespace becoming one underscore.
QString ExportCommands::SuggestedName(const QString& extension) const
{
    QString name = QStringLiteral("%1-%2").arg(m_pair().persons[0].name, m_pair().persons[1].name);
    // Only characters every file system takes.
    name.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|\s]+)")), QStringLiteral("_"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Two empty names leave only "-", of size 1, which takes the fallback name.
    return QDir(folder).filePath((name.size() > 1 ? name : QStringLiteral("corvane")) + u'.' + extension);
}

void ExportCommands::Print()
{
    if (!Calculated())
        return;
    // The document name comes from the first of the summary texts.
    QPrinter printer(QPrinter::HighResolution);
    // The layout of the PDF: A4 with 15 mm margins, unless the dialog changes them.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
    printer.setDocName(SummaryTexts(m_pair(), *m_charts())[0]);
    QPrintDialog dialog(&printer, m_window);
    dialog.setWindowTitle(QStringLiteral("طباعة الهيئة"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printed to a file: written as the export writes it, on the pages chosen
    // in the dialog, so that a failed write keeps the old file whole and is told.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        if (QString reason;
            !WritePairPdf(printer.outputFileName(), m_pair(), *m_charts(), &reason, printer.pageLayout()))
            ShowMessage(m_window,
                        QStringLiteral("تعذرت كتابة الملف '%1': %2").arg(QDir::toNativeSeparators(printer.outputFileName()), reason),
                        ExportTitle(), MessageIcon::Critical);
        return;
    }
    // Any other printer is painted directly; there is no reason text to show here.
    if (!PaintPairDocument(printer, m_pair(), *m_charts()))
        ShowMessage(m_window, QStringLiteral("تعذرت الطباعة."), ExportTitle(), MessageIcon::Critical);
}

void ExportCommands::Export()
{
    if (!Calculated())
        return;
    // The filter lists every format, and the suggested name takes the first format's extension. An
    // empty path means the dialog was cancelled.
    const QString path = AskSaveFileName(m_window, ExportTitle(), ExportFilters(),
                                         SuggestedName(ExportFormats().first().extension));
    if (!path.isEmpty())
        WriteFile(path);
}

void ExportCommands::ExportAs(const ExportFormat& format)
{
    if (!Calculated())
        return;
    if (const QString path = AskSaveFileName(m_window, ExportTitle(), format.filter, SuggestedName(format.extension));
        !path.isEmpty())
        WriteFile(path);
}

void ExportCommands::WriteFile(const QString& path)
{
    // The format is chosen only by the path's extension, even when ExportAs asked for one format.
    const ExportFormat* format = ExportFormatOf(path);
    if (!format) {
        ShowMessage(m_window,
                    QStringLiteral("لا يصدّر البرنامج إلا ملفات %1: اختر اسما ينتهي بأحدها.").arg(ExportFormatNames()),
                    ExportTitle(), MessageIcon::Warning);
        return;
    }
    int size = 0;
    // Only sized formats ask for a side. The preselected choice is the position of 2048 in
    // PngSizes(), and a negative answer means cancelled. Unsized formats are written with size 0.
    if (format->sized) {
        QStringList choices;
        for (int side : PngSizes())
            choices << QStringLiteral("%1 × %1").arg(side);
        const int chosen = AskChoice(m_window, QStringLiteral("ما حجم صورة العجلة بالبكسل؟ (2048 × 2048 هو المعتاد)"),
                                     ExportTitle(), choices, MessageIcon::Question, int(PngSizes().indexOf(2048)));
        if (chosen < 0)
            return;
        size = PngSizes().at(chosen);
    }
    if (QString reason; !format->write(path, m_pair(), *m_charts(), size, &reason))
        ShowMessage(m_window, QStringLiteral("تعذرت كتابة الملف '%1': %2").arg(QDir::toNativeSeparators(path), reason),
                    ExportTitle(), MessageIcon::Critical);
}

void ExportCommands::CopyReport()
{
    if (!Calculated())
        return;
    // The report is copied as plain text, whatever window the command came from.
    QGuiApplication::clipboard()->setText(ReportPlainText(m_charts()->report));
}
