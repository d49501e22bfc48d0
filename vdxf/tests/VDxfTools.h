/*
 * Runs outside programs for the tests and hands back their exit code and output. Python calls go
 * to a VDxfPythonServer first and fall back to a new process when there is no server or it returns
 * no result.
 */
#pragma once
// The independent DXF readers and writers the tests run as subprocesses: ezdxf and GDAL.

#include "VDxfPythonServer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

inline const char* VDxfPython() { return "/usr/bin/python3"; }

struct VDxfToolRun {
    bool started = false;
    // Stays -1 when the program does not start, times out or crashes; started tells the first case
    // from the others.
    int code = -1;
    QString out, err;
};

inline VDxfToolRun VDxfRunTool(const QString& program, const QStringList& args)
{
    VDxfToolRun r;
    if (program == QLatin1String(VDxfPython()) && !args.isEmpty())
        if (VDxfPythonServer* server = VDxfPythonServer::Get(program))
            if (const std::optional<VDxfPythonServer::Result> run = server->Run(args, 120000)) {
                r.started = true;
                r.code = run->code;
                r.out = QString::fromUtf8(run->out);
                r.err = QString::fromUtf8(run->err);
                return r;
            }
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) return r;
    r.started = true;
    if (!p.waitForFinished(120000)) {
        p.kill();
        // Waits for the killed process to end before p is destroyed. Output is not collected after
        // a timeout.
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline bool VDxfHaveEzdxf()
{
    if (!QFileInfo(VDxfPython()).isExecutable()) return false;
    if (VDxfPythonServer* server = VDxfPythonServer::Get(VDxfPython())) return server->HasEzdxf();
    // The exit code is 0 only if the import succeeds.
    return VDxfRunTool(VDxfPython(), {"-c", "import ezdxf"}).code == 0;
}

// Empty when the tool is not on the search path.
inline QString VDxfGdalTool(const char* name) { return QStandardPaths::findExecutable(name); }
