#include "VSaveFile.h"

#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
