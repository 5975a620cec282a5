#pragma once

#include "app/ForecastCommand.h"
#include "core/PairCharts.h"
#include "core/WorkingPair.h"
#include "exports/ExportFormats.h"
#include "stores/DataFolder.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

// The program's command line. Without arguments, or with only --data-dir, the
// program opens its window; any other argument asks for the work of the
// command line: one pair computed without any window, its report on standard
// output and the files asked for.
struct CommandLine {
    enum class Mode { Window, Help, Version, Compute, Refused };
    Mode mode = Mode::Window;
    // The folder of the table files; empty for the folder beside the program.
    QString dataFolder;
    // Mode::Help: the help text; Mode::Refused: what was wrong, in Arabic then English.
    QString text;

    // A file asked for: --pdf FILE, or the option of any other export format.
    struct Output {
        const ExportFormat* format = nullptr;
        QString path;
        // "-" (or /dev/stdout) writes the file on standard output, in place of the report.
        bool ToStandardOutput() const { return path == u"-" || path == u"/dev/stdout"; }
    };

    // Mode::Compute: the pair as given (places found in the atlas later), and the outputs.
    WorkingPair pair;
    std::array<QString, 2> atlasFind;
    std::array<std::optional<int>, 2> offset;
    // --after-maghrib-a/-b: whether a Hijri date typed with an evening time
    // counts from the sunset; read only where the evening question arises.
    std::array<std::optional<bool>, 2> afterMaghrib;
    // In the order of ExportFormats().
    QList<Output> outputs;
    // The side of a sized format's file (the PNG), in pixels.
    int pngSize = 0;
    // --wheel: how the drawn wheel is turned; without it, the ascendant at the left
    // (the window's choice is not read, so that the same options draw the same wheel anywhere).
    std::optional<WheelOrientation> orientation;
    // --chart, --composite-houses, --davison-place: the chart the PNG and SVG
    // draw and the methods of the relationship charts (the window's choices
    // are not read either); the bi-wheel and the first methods without them.
    RelationshipChoices relationship;
    // --tables: the tables of positions, cusps and aspects follow the report.
    bool tables = false;
    // --forecast FROM:TO and its files: the transits printed in place of the report.
    ForecastRequest forecast;

    // Whether an output is drawn (the PDF, PNG and SVG are): it needs the fonts
    // of a graphical application, which then runs on the offscreen platform.
    bool Draws() const
    {
        return forecast.Draws()
            || std::any_of(outputs.begin(), outputs.end(), [](const Output& output) { return output.format->draws; });
    }
};

// Reads the arguments (the program's name first). Needs no application object.
CommandLine ParseCommandLine(const QStringList& arguments);

// The text of --help: every option, in Arabic with English beside it. Needs an application object.
QString CommandLineHelp();

// Does the work of a Compute command line: finds the places, computes the
// pair, prints the report on standard output and writes the files. Refusals
// and failures go to standard error in Arabic and English. An application
// object must exist (a graphical one when the command line draws). Returns
// the exit status: 0 done, 1 a file could not be written, 2 the input was refused.
// `atlas` is the data folder in use and the city table read for it.
int RunCommandLine(const CommandLine& commandLine, const ReadTable& atlas);

// Everything but the window: a refusal, the help, the version or the work of
// the command line, each with the application object it needs. Returns the exit status.
int RunWithoutWindow(const CommandLine& commandLine, int& argc, char* argv[]);

// The program's arguments as texts.
QStringList ArgumentsOf(int argc, char* argv[]);
