#include "app/CommandLine.h"
#include "app/FrmMain.h"
#include "app/ProgramWindow.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char* argv[])
{
    // Any option but --data-dir is the work of the command line, done without a window.
    const CommandLine commandLine = ParseCommandLine(ArgumentsOf(argc, argv));
    if (commandLine.mode != CommandLine::Mode::Window)
        return RunWithoutWindow(commandLine, argc, argv);

    QApplication application(argc, argv);
    ProgramWindow program(application, commandLine.dataFolder, QDateTime::currentDateTime());
    if (!program.DataProblem().isEmpty())
        ShowMessage(&program.Window(), program.DataProblem(), DefaultMessageTitle(), MessageIcon::Warning);
    return application.exec();
}
