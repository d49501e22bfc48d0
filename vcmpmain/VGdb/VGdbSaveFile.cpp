#include "VGdbSaveFile.h"

#include "VTextCodec.h"

#include <QFile>
#include <QSaveFile>

int VGdbSaveFile(const CString& path, const std::vector<BYTE>& bytes)
{
    if (path.IsEmpty()) return 0;
    QSaveFile out(QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))));
    if (!out.open(QIODevice::WriteOnly)) return 0;
    const auto n = static_cast<qint64>(bytes.size());
    if (n > 0 && out.write(reinterpret_cast<const char*>(bytes.data()), n) != n) {
        out.cancelWriting();
        return 0;
    }
    return out.commit() ? 1 : 0;
}
