#pragma once
// Runs an independent reader from Debian (pdftotext, xmllint, ogrinfo, ...) on a file a test
// wrote; false when the tool is missing, fails or runs longer than a minute.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

inline bool VTestTool(const char* tool, const QStringList& args, QByteArray* out)
{
    if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000)) return false;
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
