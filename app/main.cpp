#include "app/CommandLine.h"
#include "app/FrmMain.h"
#include "cities/CityTable.h"
#include "pairs/PairTable.h"
#include "stores/DataFolder.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NightTheme.h"
#include "widgets/QtTranslations.h"
#include "synastry/TextCatalogue.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char* argv[])
{
    // Any option but --data-dir is the work of the command line, done without a window.
    const CommandLine commandLine = ParseCommandLine(ArgumentsOf(argc, argv));
    if (commandLine.mode != CommandLine::Mode::Window)
        return RunWithoutWindow(commandLine, argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ApplyNightTheme(application);
    InstallQtTranslations(application);

    const DataFolder data = PrepareDataFolder(commandLine.dataFolder, { CityTable::FileName(), PairTable::FileName() });
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    FrmMain window(catalogue, QDateTime::currentDateTime(), data.path);
    window.show();
    if (!data.problem.isEmpty())
        ShowMessage(&window, data.problem, DefaultMessageTitle(), MessageIcon::Warning);
    return application.exec();
}
