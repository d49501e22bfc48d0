/*
 * Exercises file classes against real files in a temporary directory, and the in-memory file
 * without a disk. Most disk tests write inside a nested scope, so that the file object is gone
 * before the same path is opened again to check its bytes, length or lines. Raw CFile access
 * serves as the check on what the text-mode CStdioFile put on disk.
 */
#include "CMemFile.h"
#include "CStdioFile.h"
#include "VSysError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
CString TempPath(const QTemporaryDir& dir, const char* name)
{
    return CString((dir.path().toStdString() + "/" + name).c_str());
}
} // namespace

TEST(CFileTest, WritesReadsAndReportsMissingFiles)
{
    QTemporaryDir dir;
    const CString path = TempPath(dir, "a.bin");
    {
        CFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
        f.Write("abcdef", 6);
        EXPECT_EQ(f.GetPosition(), 6u);
        f.Close();
    }
    CFile f(path, CFile::modeRead);
    EXPECT_EQ(f.GetLength(), 6u);
    char buf[10] = {};
    EXPECT_EQ(f.Read(buf, 10), 6u);
    // A read at the end of the file returns 0 rather than raising.
    EXPECT_EQ(f.Read(buf, 10), 0u);
    EXPECT_EQ(f.GetFileName(), CString("a.bin"));

    CFile missing;
    CFileException e;
    EXPECT_FALSE(missing.Open(TempPath(dir, "none.bin"), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    // Read straight after the failed Open, since a later call could replace the thread's last
    // error.
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_EQ(VSystemErrorText(GetLastError()), CString("指定されたファイルが見つかりません。"));
}

TEST(CFileTest, WriteToReadOnlyFileRaises)
{
    QTemporaryDir dir;
    const CString path = TempPath(dir, "r.bin");
    {
        // Leaves an empty file behind, so that the read-only open succeeds and only the Write can
        // raise.
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
    }
    CFile f(path, CFile::modeRead);
    EXPECT_THROW(f.Write("x", 1), CFileException);
}

TEST(CFileTest, JapaneseFileNamesReachTheDiskAsUtf8)
{
    QTemporaryDir dir;
    const CString path = TempPath(dir, "") + "図形.vcd";
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write("1", 1);
    }
    // The name is spelled as UTF-8 bytes because fromUtf8 needs them, while the plain literal
    // above is Shift-JIS.
    EXPECT_TRUE(QFile::exists(dir.path() + QString::fromUtf8("/\xE5\x9B\xB3\xE5\xBD\xA2.vcd")));
}

TEST(CMemFileTest, GrowsSeeksAndReads)
{
    CMemFile m;
    m.Write("hello", 5);
    m.Seek(1, CFile::begin);
    m.Write("E", 1);
    // Writing inside the data overwrites: one byte at offset 1 leaves the length at 5.
    EXPECT_EQ(m.GetLength(), 5u);
    m.SeekToBegin();
    char buf[8] = {};
    EXPECT_EQ(m.Read(buf, 8), 5u);
    EXPECT_STREQ(buf, "hEllo");
    EXPECT_TRUE(m.IsKindOf(RUNTIME_CLASS(CFile)));
    EXPECT_STREQ(m.GetRuntimeClass()->m_lpszClassName, "CMemFile");
}

TEST(CStdioFileTest, TextLinesUseCrLfOnDiskAndReadEitherEnd)
{
    QTemporaryDir dir;
    const CString path = TempPath(dir, "t.txt");
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.WriteString("一行目\nline2\n");
    }
    {
        CFile raw(path, CFile::modeRead);
        // Three double-byte characters make 6 bytes, line2 makes 5, and each line end grows from
        // one byte to two: 15 in all.
        EXPECT_EQ(raw.GetLength(), 6u + 2 + 5 + 2);
    }
    {
        // modeNoTruncate keeps the 15 bytes already there; modeCreate alone would empty the file.
        CFile raw(path, CFile::modeWrite | CFile::modeNoTruncate | CFile::modeCreate);
        raw.SeekToEnd();
        raw.Write("lf only\nlast", 12);
    }
    CStdioFile f(path, CFile::modeRead);
    CString line;
    const char* expected[] = {"一行目", "line2", "lf only", "last"};
    for (const char* e : expected) {
        ASSERT_TRUE(f.ReadString(line));
        EXPECT_EQ(line, CString(e));
    }
    EXPECT_FALSE(f.ReadString(line));
}
