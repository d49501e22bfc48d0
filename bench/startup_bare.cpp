// The floor of startup_bench: Qt started and a main window with a menu, a bar and a status line
// shown and painted, in a program that loads no library of AlvaneCAD's. Prints
// "<monotonic ns at ready> <processor s>".

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("bare")));
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    window.addToolBar(QStringLiteral("Standard"))->addAction(QStringLiteral("New"));
    window.statusBar()->showMessage(QStringLiteral("ready"));
    window.resize(1280, 800);
    window.show();
    for (int i = 0; i < 20000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld %.6f\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6);
    return 0;
}
