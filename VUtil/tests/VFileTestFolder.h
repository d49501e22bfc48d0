#pragma once
// A temporary folder for tests of the file helpers, with small tools to make and read files in it.

#include "CString.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

class VFileTestFolder : public ::testing::Test {
protected:
    // The Shift-JIS path of rel inside the folder ("" for the folder itself).
    CString P(const char* rel = "") const
    {
        CString root = VPathFromNative(QFile::encodeName(m_dir.path()).toStdString());
        if (!*rel) return root;
        return root + "/" + rel;
    }
    static std::string N(const CString& p) { return VPathToNative(p); }
    static QString Q(const CString& p) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(p))); }

    static void Write(const CString& path, const std::string& bytes)
    {
        QFile f(Q(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path;
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    static std::string Read(const CString& path)
    {
        QFile f(Q(path));
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }
    static void MakeDir(const CString& path) { ASSERT_TRUE(QDir().mkpath(Q(path))) << path; }
    static bool IsDir(const CString& path) { return QFileInfo(Q(path)).isDir(); }
    static bool Exists(const CString& path) { return QFileInfo::exists(Q(path)) || QFileInfo(Q(path)).isSymLink(); }
    static void SetReadOnly(const CString& path) { ::chmod(N(path).c_str(), 0444); }

    QTemporaryDir m_dir;
};
