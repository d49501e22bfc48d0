/*
 * Checks the text functions that join, split and rename paths, and those that read a file
 * chooser's filter string. Apart from the current folder and drive, they work on the text alone,
 * so the paths need not exist. Paths may use either slash, and the text is Shift-JIS, where the
 * second byte of a character can equal a backslash or a bar; the Japanese cases fail if a search
 * goes byte by byte.
 */
#include "VFilePath.h"
#include "VFileFilter.h"

#include "VTextCodec.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// "表" and "ソ" end in the byte of the backslash; "ポ" ends in the byte of the bar.
const char kHyo[] = "表";
// In Shift-JIS 表 is 0x95 0x5C and ソ is 0x83 0x5C, and 0x5C alone is the backslash.
const char kSo[] = "ソ";

TEST(VFilePath, AddNameJoinsWithOneSeparator)
{
    struct Case {
        CString path, name, expected;
    } cases[] = {
        {"/data/", "a.txt", "/data/a.txt"},
        {"/data", "a.txt", "/data/a.txt"},
        {"/data//\\", "a.txt", "/data/a.txt"},
        {"", "a.txt", "a.txt"},
        {"/data", "", "/data"},
        {"/", "a", "/a"},
        // A trailing double-byte character whose second byte is a backslash stays whole.
        {CString("/") + kHyo, "a", CString("/") + kHyo + "/a"},
        {CString("/") + kSo + "\\", "a", CString("/") + kSo + "/a"},
    };
    for (const Case& c : cases) {
        // VFileAddName changes its first argument, so it gets a copy; VFileGetAddName returns the
        // joined path and must agree with it.
        CString p = c.path;
        VFileAddName(p, c.name);
        EXPECT_EQ(p, c.expected) << c.path << " + " << c.name;
        EXPECT_EQ(VFileGetAddName(c.path, c.name), c.expected);
    }
}

TEST(VFilePath, SplitsAtTheLastSeparatorOutsideDoubleByteCharacters)
{
    // withSep keeps the separator at the cut and folder drops it. Without a separator both are
    // empty and the whole text is the file name.
    struct Case {
        CString path, withSep, folder, file;
    } cases[] = {
        {"/a/b.txt", "/a/", "/a", "b.txt"},
        {"b.txt", "", "", "b.txt"},
        {"C:\\a\\b.txt", "C:\\a\\", "C:\\a", "b.txt"}, // a stored Windows path
        {CString("/d/") + kHyo + kSo, "/d/", "/d", CString(kHyo) + kSo},
        {CString(kSo) + ".sim", "", "", CString(kSo) + ".sim"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VFileGetPathFromPathName(c.path), c.withSep) << c.path;
        EXPECT_EQ(VFileGetPathFromFolderName(c.path), c.folder) << c.path;
        EXPECT_EQ(VFileGetPathFromFileName(c.path), c.file) << c.path;
    }
}

TEST(VFilePath, ExtensionsAtTheLastDot)
{
    // base and dotExt together always give the name back: "archive.tar" and ".gz", or "dir" and
    // ".d/noext". The latter shows why a path should be split from its folder before its extension
    // is asked for.
    struct Case {
        CString name, base, ext, dotExt;
    } cases[] = {
        {"archive.tar.gz", "archive.tar", "gz", ".gz"},
        {"noext", "noext", "", ""},
        {"dir.d/noext", "dir", "d/noext", ".d/noext"}, // the whole text is searched
        {".hidden", "", "hidden", ".hidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VFileGetFileNameFromName(c.name), c.base) << c.name;
        EXPECT_EQ(VFileGetFileNameFromExtName(c.name), c.ext) << c.name;
        EXPECT_EQ(VFileGetFileNameFromExt(c.name), c.dotExt) << c.name;
    }
}

// Only the file name's own extension is replaced, never a dot of a folder.
TEST(VFilePath, ChangingTheExtensionKeepsTheFolder)
{
    // In "/a.d/b" the last dot comes before the last separator, so it belongs to the folder and
    // the extension is appended instead of replacing "d/b".
    const struct {
        const char* path;
        const char* expected;
    } rows[] = {
        {"/a/b.txt", "/a/b.vea"},
        {"/a.d/b", "/a.d/b.vea"},
        {"b.tar.gz", "b.tar.vea"},
        {"C:\\x.y\\z", "C:\\x.y\\z.vea"},
        {"", ".vea"},
    };
    for (const auto& row : rows) EXPECT_EQ(VFileChgExt(row.path, ".vea"), CString(row.expected)) << row.path;
}

TEST(VFilePath, NamesThatLeaveTheirFolder)
{
    EXPECT_TRUE(VFileNameLeavesFolder("../a.sim"));
    EXPECT_TRUE(VFileNameLeavesFolder("sub/a.sim"));
    EXPECT_TRUE(VFileNameLeavesFolder("sub\\a.sim"));
    EXPECT_TRUE(VFileNameLeavesFolder(".."));
    EXPECT_TRUE(VFileNameLeavesFolder("."));
    // Dots within a longer name are harmless; only a name that is "." or ".." as a whole is
    // refused.
    EXPECT_FALSE(VFileNameLeavesFolder("a..b.sim"));
    EXPECT_FALSE(VFileNameLeavesFolder(CString(kSo) + kHyo + ".sim"));
}

TEST(VFilePath, CurrentFolderAndDrive)
{
    EXPECT_EQ(VFileGetCurrentFolder(), VFromQString(QDir::currentPath()));
    EXPECT_EQ(VFileGetCurrentDrive(), ""); // no drives here
}

TEST(VFileFilter, PairsBetweenBars)
{
    const CString two = "SIMA|*.sim|テキスト|*.txt|";
    EXPECT_EQ(VFileGetExtCnt(two), 2);
    EXPECT_EQ(VFileGetExtCnt("SIMA|*.sim|テキスト|*.txt"), 2);
    // A pair counts once a bar closes its title. Here the last bar closes an empty third title,
    // which makes 3, while in "a|b|c" no bar follows "c", so the count stays 1.
    EXPECT_EQ(VFileGetExtCnt("SIMA|*.sim|テキスト|*.txt||"), 3);
    EXPECT_EQ(VFileGetExtCnt("SIMA"), 0);
    EXPECT_EQ(VFileGetExtCnt(""), 0);
    EXPECT_EQ(VFileGetExtTitle(two, 0), "SIMA");
    EXPECT_EQ(VFileGetExt(two, 0), "*.sim");
    EXPECT_EQ(VFileGetExtTitle(two, 1), "テキスト");
    EXPECT_EQ(VFileGetExt(two, 1), "*.txt");
    EXPECT_EQ(VFileGetExtTitle(two, 2), "");
    EXPECT_EQ(VFileGetExt(two, 2), "");
    // An index outside the pairs, negative or too large, gives empty text rather than an error.
    EXPECT_EQ(VFileGetExtTitle(two, -1), "");
    EXPECT_EQ(VFileGetExtCnt("a|b|c"), 1);
    EXPECT_EQ(VFileGetExt("a|b|c", 0), "b");
    EXPECT_EQ(VFileGetExtTitle("a|b|c", 1), "");
    // "ポ" ends in the bar's byte: it is no separator.
    EXPECT_EQ(VFileGetExtCnt("ポイント|*.pnt|"), 1);
    // ポ is 0x83 0x7C, so a search by bytes would cut the title after its first byte.
    EXPECT_EQ(VFileGetExtTitle("ポイント|*.pnt|", 0), "ポイント");
}

} // namespace
