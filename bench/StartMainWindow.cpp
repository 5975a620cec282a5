// The program's own start, as main() does it, up to the first painting of its
// main window, and on to the first painting of the window whole.
// Usage: bench_start_main <data folder> [--settle]
// With --settle the program ends a second after its start rather than at
// once, having kept the picture of its window for the next start.
#include "FirstPaint.h"

#include "app/FrmMain.h"
#include "app/ProgramWindow.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QString dataFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    ProgramWindow program(application, dataFolder, QDateTime::currentDateTime());
    const bool settle = argc > 2 && qstrcmp(argv[2], "--settle") == 0;
    bench::EndAtFirstPaint end(&program.Window(), [&program] { return program.Whole(); }, settle ? 1000 : 0);
    return application.exec();
}
