#include "VSaveFile.h"

#include "VSysError.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray Content(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const char* text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

// The target changes only on Commit or Close; an abandoned write leaves it and no stray file.
TEST(VSaveFile, ReplacesTargetOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(u8"保存.txt"));
    Put(path, "old");
    {
        VSaveFile f;
        ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
        f.Write("new", 3);
        EXPECT_EQ(f.GetLength(), 3u);
        EXPECT_EQ(Content(path), QByteArray("old"));
    }
    EXPECT_EQ(Content(path), QByteArray("old"));
    {
        VSaveFile f;
        ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
        f.Write("new", 3);
        f.Abort();
    }
    EXPECT_EQ(Content(path), QByteArray("old"));
    VSaveFile f;
    ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
    f.Write("new", 3);
    EXPECT_TRUE(f.Commit());
    EXPECT_EQ(Content(path), QByteArray("new"));
    VSaveFile g;
    ASSERT_TRUE(g.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
    g.Write("newer", 5);
    g.Close();
    EXPECT_EQ(Content(path), QByteArray("newer"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(VSaveFile, FailuresAreReported)
{
    VSaveFile f;
    CFileException e;
    EXPECT_FALSE(f.Open("/nonexistent-folder/x.txt", CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_NE(e.m_cause, CFileException::none);
    EXPECT_THROW(f.Write("x", 1), CFileException);
    EXPECT_FALSE(f.Commit());
    QTemporaryDir dir;
    EXPECT_FALSE(f.Open(VFromQString(dir.filePath("r.txt")), CFile::modeRead));
}

// Saving onto a folder says that the target is a folder, and leaves the folder as it was.
TEST(VSaveFile, OntoAFolderSaysSo)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("drawing.vcd");
    ASSERT_TRUE(QDir().mkdir(target));
    VSaveFile f;
    CFileException e;
    SetLastError(0);
    EXPECT_FALSE(f.Open(VFromQString(target), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EISDIR));
    EXPECT_EQ(VSystemErrorText(GetLastError()), CString("ファイルではなくフォルダーが指定されました。"));
    EXPECT_TRUE(QFileInfo(target).isDir());

    // A folder that takes the target's place while the file is written: Commit refuses the same way.
    const QString later = dir.filePath("later.vcd");
    ASSERT_TRUE(f.Open(VFromQString(later), CFile::modeCreate | CFile::modeWrite));
    f.Write("abc", 3);
    ASSERT_TRUE(QDir().mkdir(later));
    EXPECT_FALSE(f.Commit());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EISDIR));
    EXPECT_TRUE(QFileInfo(later).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}
