#pragma once
// Small files for the viewer's tests, written into a folder that goes with the test.

#include "CString.h"
#include "VTextCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace v3dtest {

class Folder {
public:
    // Writes bytes as the file name in the folder; gives its path as the system holds paths.
    CString Write(const char* name, const std::string& bytes)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return VFromQString(path);
    }
    CString Path(const char* name) const { return VFromQString(m_dir.filePath(QString::fromUtf8(name))); }
    QString Dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Lines joined with CR LF, as the main program writes them.
inline std::string CrLf(std::initializer_list<const char*> lines)
{
    std::string s;
    for (const char* l : lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

inline std::string ReadAll(const CString& path)
{
    QFile f(VToQString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

} // namespace v3dtest
