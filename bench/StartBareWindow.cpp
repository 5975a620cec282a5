// The yardstick of bench_startup: a bare Qt window of the main window's size,
// with nothing in it, started and painted once.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(700, 560);
    bench::EndAtFirstPaint end(&window);
    window.show();
    return application.exec();
}
