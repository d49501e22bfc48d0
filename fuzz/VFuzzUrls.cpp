// Dropped URL lists as a drop onto the main frame reads them: the bytes as the "text/uri-list"
// another program offers, the first local file taken as a path in the program's code page. A path
// it gives names exactly the file the list named.

#include "VDroppedFile.h"
#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VTextCodec.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"),
                 QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    bool unnamed = false;
    const CString path = VDroppedFile(mime, &unnamed);
    if (path.IsEmpty()) return 0;
    if (unnamed) vfuzz::Disagree("a drop gave a path and called it unnamed");
    QString first;
    for (const QUrl& url : mime.urls())
        if (url.isLocalFile()) {
            first = url.toLocalFile();
            break;
        }
    if (VToQString(path) != first || QFile::encodeName(VToQString(path)) != QFile::encodeName(first))
        vfuzz::Disagree("a dropped path names another file than the list");
    return 0;
}
