#include "core/AppState.h"
#include "app/FrmMain.h"
#include "widgets/NightTheme.h"
#include "widgets/QtTranslations.h"
#include "synastry/TextCatalogue.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ApplyNightTheme(application);
    InstallQtTranslations(application);

    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    AppState state;
    FrmMain window(state, catalogue, QDateTime::currentDateTime(), QCoreApplication::applicationDirPath());
    window.show();
    return application.exec();
}
