#pragma once
// Folders of a test's own for the program started in-process: a program folder, a home with the
// LOCAL folder under its documents, a private runtime folder for the single-instance slots and
// empty settings stores. HOME, XDG_RUNTIME_DIR and both stores point at them while the object
// lives, so that no test starts with a layout or width another test of the same run stored, and
// every message box is recorded and answered with `answer`. Fixtures derive from it, so the
// folders outlive the program they serve.

#include "VMessageBox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <vector>

class VCadTestFolders {
public:
    VCadTestFolders()
        : prog(root.filePath("prog")), home(root.filePath("home")), local(home + "/Documents/QUILLFEN/AlvaneCAD/LOCAL"),
          run(root.filePath("run")), oldHome(qgetenv("HOME")), oldRun(qgetenv("XDG_RUNTIME_DIR")),
          oldConfig(qgetenv("XDG_CONFIG_HOME")), oldMachine(qgetenv("ALVANE_MACHINE_CONFIG"))
    {
        QDir().mkpath(prog);
        QDir().mkpath(local);
        QDir().mkpath(run);
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", run.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toLocal8Bit());
        qputenv("ALVANE_MACHINE_CONFIG", root.filePath("machine").toLocal8Bit());
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return answer;
        });
    }
    ~VCadTestFolders()
    {
        VSetMessageBoxHandler(previous);
        qputenv("HOME", oldHome);
        qputenv("XDG_RUNTIME_DIR", oldRun);
        Restore("XDG_CONFIG_HOME", oldConfig);
        Restore("ALVANE_MACHINE_CONFIG", oldMachine);
    }
    VCadTestFolders(const VCadTestFolders&) = delete;
    VCadTestFolders& operator=(const VCadTestFolders&) = delete;

    bool IsValid() const { return root.isValid(); }

    // A plug-in in the program folder as the built file itself: the loader finds a library it
    // already holds by the file, so the tests of one program share each plug-in's one load
    // instead of loading a new copy of every plug-in for each test. A copy where no link can be
    // made (another file system).
    static bool PlaceLibrary(const QString& from, const QString& to)
    {
        return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ||
               QFile::copy(from, to);
    }

    // The general, calculation and common command lists from `from` into the program folder.
    bool CopyLists(const QString& from) const
    {
        bool ok = true;
        for (const char* name : {"VCADOPS.TXT", "VSURVCOMP.TXT", "VCADCMN.TXT"})
            ok = QFile::copy(from + "/" + name, prog + "/" + name) && ok;
        return ok;
    }
    // The default attribute file a new drawing takes its pens, colours and line styles from.
    bool CopyAttrFile(const QString& from) const
    {
        const QString name = QStringLiteral(u"図形属性.vea");
        return QFile::copy(from + "/" + name, prog + "/" + name);
    }

    QTemporaryDir root;
    const QString prog, home, local, run;
    std::vector<VMessageBoxRequest> boxes;
    int answer = IDOK;

private:
    static void Restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    const QByteArray oldHome, oldRun, oldConfig, oldMachine;
    VMessageBoxHandler previous;
};
