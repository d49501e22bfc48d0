#include "VDroppedFile.h"

#include "VTextCodec.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

CString VDroppedFile(const QMimeData& data, bool* unnamed)
{
    if (unnamed) *unnamed = false;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) continue;
        const QString file = url.toLocalFile();
        // An empty name, or one with a NUL, names no file the system can open.
        if (file.isEmpty() || file.contains(QChar(0))) return CString();
        bool lossless = true;
        const CString path = VUtf8ToCp932(QFile::encodeName(file).toStdString(), &lossless);
        // The code page takes some characters as others ("¥" as the backslash): only a name that
        // converts back to itself names the same file.
        if (!lossless || VToQString(path) != file) {
            if (unnamed) *unnamed = true;
            return CString();
        }
        return path;
    }
    return CString();
}
