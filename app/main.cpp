#include "app/AppState.h"
#include "app/FrmMain.h"
#include "app/NightTheme.h"
#include "synastry/TextCatalogue.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ApplyNightTheme(application);

    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    AppState state;
    FrmMain window(state, catalogue, QDateTime::currentDateTime(), QCoreApplication::applicationDirPath());
    window.show();
    return application.exec();
}
