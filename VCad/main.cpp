// AlvaneCAD: the main program.

#include "VCadApp.h"
#include "VCadQuitSignals.h"
#include "VTextCodec.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Qt itself would stop with a bare "could not connect to display" and a core dump; without any
// display the program says so and shows how to start it under a virtual X server instead.
bool HasDisplay(int argc, char** argv)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) return true;
    return false;
}

void TellNoDisplay(int argc, char** argv)
{
    std::string command = "xvfb-run -a ";
    command += argc > 0 ? argv[0] : "AlvaneCAD";
    for (int i = 1; i < argc; ++i) {
        command += ' ';
        command += argv[i];
    }
    std::fprintf(stderr, "%s\n%s\n  %s\n",
                 VCp932ToUtf8("AlvaneCAD: 表示できる画面(ディスプレイ)がありません。").c_str(),
                 VCp932ToUtf8("デスクトップから起動するか、仮想 X サーバー(Xvfb)の下で起動してください:").c_str(),
                 command.c_str());
    std::fprintf(stderr,
                 "AlvaneCAD: there is no display to show its window on.\n"
                 "Start it from a desktop session, or under a virtual X server (package xvfb):\n  %s\n",
                 command.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (!HasDisplay(argc, argv)) {
        TellNoDisplay(argc, argv);
        return 1;
    }
    QApplication qapp(argc, argv);
    // Number texts are read and written in the C locale whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    // Before the instance starts, so that a signal during its start waits for the event loop.
    VCadQuitSignals quit;
    int rc = 0;
    {
        CVCadApp app;
        if (!app.InitInstance(QApplication::arguments())) return 0;
        // A signal taken by a loop of the start (a message box) ended that loop, not this one.
        rc = quit.Received() ? 128 + quit.Received() : QApplication::exec();
        app.ExitInstance();
    }
    return rc;
}
