/*
 * Asks Qt for the program's and the user's folders and returns each path in Shift-JIS.
 */
#include "VSpecialFolder.h"
#include "VTextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

CString VGetProgramFolder()
{
    // Qt finds the program's folder through its application object.
    if (!QCoreApplication::instance()) return CString();
    return VPathFromNative(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

CString VGetDocumentsFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) return CString();
    return VPathFromNative(QFile::encodeName(dir).toStdString());
}
