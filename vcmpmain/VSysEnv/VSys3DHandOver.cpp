/*
 * Names the 3D hand-over files and recognises them again: VSys3DTempName builds a path and
 * VSysIs3DTempFile tests one, so the name pattern and the folder lookup must stay alike in both.
 */
#include "VSys3DHandOver.h"

#include "VFilePath.h"
#include "VSysPath.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Native(const CString& path) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))); }

} // namespace

CString VSys3DTempName(int n)
{
    if (n < 1 || n > 999) return CString();
    CString path = VSysGetLocalPath(3);
    if (path.IsEmpty()) return path;
    CString name;
    name.Format("alvane3d.%03d", n);
    VFileAddName(path, name);
    return path;
}

int VSysIs3DTempFile(const CString& path)
{
    const CString local = VSysGetLocalPath(3);
    if (path.IsEmpty() || local.IsEmpty()) return 0;
    const QFileInfo file(Native(path));
    // isFile follows links, so links are turned away separately.
    if (file.isSymLink() || !file.isFile()) return 0;
    const QString name = file.fileName();
    // Nine characters of prefix plus three digits make 12; "alvane3d.042" gives n = 42, while
    // "alvane3d.000" fails the range test below.
    if (name.size() != 12 || !name.startsWith(QLatin1String("alvane3d."))) return 0;
    int n = 0;
    for (int i = 9; i < 12; ++i) {
        const QChar c = name.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        n = n * 10 + (c.unicode() - '0');
    }
    if (n < 1) return 0;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString localFolder = QFileInfo(Native(local)).canonicalFilePath();
    // canonicalFilePath is empty for a missing folder, and two empty results must not count as a
    // match.
    return !folder.isEmpty() && folder == localFolder ? 1 : 0;
}
