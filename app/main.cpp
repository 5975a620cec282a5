#include "app/AppState.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    AppState state;
    WriteStartupValues(state, QDateTime::currentDateTime());
    QWidget window;
    window.setWindowTitle(QStringLiteral("الكورفان"));
    window.show();
    return application.exec();
}
