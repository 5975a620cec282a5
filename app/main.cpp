#include "core/AppState.h"
#include "app/FrmMain.h"
#include "stores/DataFolder.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NightTheme.h"
#include "synastry/TextCatalogue.h"

#include <QApplication>
#include <QDateTime>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ApplyNightTheme(application);

    const DataDirRequest dataDir = DataDirArgument(QCoreApplication::arguments());
    if (!dataDir.error.isEmpty()) {
        std::fprintf(stderr, "corvane: %s\n", qPrintable(dataDir.error));
        return 2;
    }
    const DataFolder data = PrepareDataFolder({ dataDir.folder, qEnvironmentVariable(DataFolderVariable),
                                                QCoreApplication::applicationDirPath(),
                                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) });

    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    AppState state;
    FrmMain window(state, catalogue, QDateTime::currentDateTime(), data.path);
    window.show();
    if (!data.problem.isEmpty())
        ShowMessage(&window, data.problem, DefaultMessageTitle(), MessageIcon::Warning);
    return application.exec();
}
