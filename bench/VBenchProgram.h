#pragma once
// The real program started in-process for the benchmarks that time a command as the user meets it:
// settings of its own (never the user's), the folders the program tests give it, its command lists
// and, when asked, the attribute file and plug-ins in its program folder.

#include "../VCad/tests/VCadTestFolders.h"

#include "MainFrm.h"
#include "VCadApp.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// The arguments without "<option>N" (option such as "--points="), whose N, at least `least`, goes
// to *value; the benchmarks take their record counts so.
inline std::vector<char*> VBenchTakeCount(int argc, char** argv, const char* option, int* value, int least)
{
    std::vector<char*> args;
    const size_t n = std::strlen(option);
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], option, n) == 0)
            *value = std::max(least, std::atoi(argv[i] + n));
        else
            args.push_back(argv[i]);
    }
    return args;
}

// Set up before the application object: the offscreen platform unless another is named, and the
// settings folders of a temporary folder of their own.
struct VBenchSettings {
    QTemporaryDir dir;
    VBenchSettings()
    {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit().constData(), 1);
        setenv("ALVANE_MACHINE_CONFIG", (dir.path() + "/machine").toLocal8Bit().constData(), 1);
        QStandardPaths::setTestModeEnabled(true);
    }
};

struct VBenchProgram : VCadTestFolders {
    // Each plug-in as the built file and the name it takes in the program folder.
    using PlugIns = std::vector<std::pair<QString, QString>>;

    std::unique_ptr<CVCadApp> app;
    CMainFrame* frame = nullptr;

    explicit VBenchProgram(const PlugIns& plugins = {}, bool attrFile = false)
    {
        if (!IsValid() || !CopyLists(ALVANE_BIN_DIR)) return;
        if (attrFile && !CopyAttrFile(ALVANE_BIN_DIR)) return;
        for (const auto& [file, name] : plugins)
            if (!QFile::copy(file, prog + "/" + name)) return;
        app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(VPathFromNative(QFile::encodeName(prog).toStdString()));
        if (!app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")})) return;
        QApplication::processEvents();
        frame = app->GetMainFrame();
    }
    ~VBenchProgram()
    {
        if (app) app->ExitInstance();
    }
};
