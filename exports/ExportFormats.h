#pragma once

#include <QList>
#include <QString>

struct PairCharts;
struct WorkingPair;

// Writes a calculated pair to the file at `path`. `size` is the side in pixels
// of a format that needs one and is ignored by the others. False, with the
// reason in `error`, when the file cannot be written.
using ExportWriter = bool (*)(const QString& path, const WorkingPair& pair, const PairCharts& charts, int size,
                              QString* error);

// One kind of file a calculated pair is exported to. The window's export
// command and the command line both offer every format of ExportFormats().
struct ExportFormat {
    // The file name's extension, lower case and without the dot ("pdf"); also
    // the command line's option (--pdf).
    QString extension;
    // The file dialog's filter: "وثيقة PDF (*.pdf)".
    QString filter;
    // The wheel's context-menu entry that saves this format: "حفظ الوثيقة PDF…".
    QString saveCommand;
    // The help of the command-line option.
    QString optionHelp;
    // Whether the writer takes a size in pixels (the PNG).
    bool sized = false;
    // Whether the writer paints: it needs the fonts of a graphical application.
    bool draws = false;
    ExportWriter write = nullptr;

    // The name messages give it: "PDF".
    QString Name() const { return extension.toUpper(); }
};

// Every format, in the order the dialogs and the help list them (PDF first).
const QList<ExportFormat>& ExportFormats();

// The format of a file name by its extension, in any case; none for another extension.
const ExportFormat* ExportFormatOf(const QString& path);

// The filters of every format, as one file dialog takes them ("…;;…").
QString ExportFilters();

// The names of every format as a sentence says them: "PDF وPNG وSVG وJSON".
QString ExportFormatNames();
