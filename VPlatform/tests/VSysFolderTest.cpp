#include "VSpecialFolder.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

CString FromNative(const QString& path) { return VPathFromNative(QFile::encodeName(path).toStdString()); }

} // namespace

// The program folder is where the running program file lies, whatever the current folder.
TEST(VSpecialFolderTest, ProgramFolderHoldsTheRunningProgram)
{
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    const CString folder = VGetProgramFolder();
    QDir::setCurrent(before);
    EXPECT_EQ(folder, FromNative(exe.absolutePath()));
    EXPECT_EQ(folder[0], '/');
}

// The documents folder follows the user's home, and a Japanese folder name arrives as Shift-JIS.
TEST(VSpecialFolderTest, DocumentsFolderIsTheUsersOwn)
{
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.path() + QStringLiteral("/測量者");
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
    setenv("HOME", QFile::encodeName(home).constData(), 1);
    const CString docs = VGetDocumentsFolder();
    setenv("HOME", oldHome.c_str(), 1);
    EXPECT_EQ(docs, FromNative(home + QStringLiteral("/Documents")));
    EXPECT_GE(docs.Find("測量者"), 0);
}

// Colours are stored as the bytes red, green, blue, 0.
TEST(VTypesTest, ColoursKeepTheirStoredByteOrder)
{
    const COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    EXPECT_EQ(RGB(300, -1, 0), RGB(300 & 0xFF, 0xFF, 0));
}
