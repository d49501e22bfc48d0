/*
 * Checks a list of file names gathered from one folder: SetFolder names the folder, ReadFile
 * appends the names that match bar-separated patterns, and later calls address a file by its index
 * in that list. Deleting and renaming through the list touch the disk first and change the stored
 * name only on success, so the tests compare the list with the files after both outcomes.
 */
#include "VFileList.h"
#include "VFileTestFolder.h"

namespace {

class VFileListT : public VFileTestFolder {
protected:
    // Copies the names in index order, so that one comparison covers order, duplicates and count.
    std::vector<std::string> ListOf(const VFileList& l)
    {
        std::vector<std::string> out;
        for (int i = 0; i < l.GetNum(); ++i) out.push_back(l.GetFileName(i).str());
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(VFileListT, ListsFilesOfEachPatternNotFolders)
{
    Write(P("a.sim"), "");
    Write(P("b.txt"), "");
    Write(P(".hidden.sim"), "");
    // The folder's name matches *.txt, so only its being a folder keeps it out of the result.
    MakeDir(P("c.txt"));
    VFileList l;
    l.SetFolder(P());
    EXPECT_EQ(l.ReadFile("*.sim|*.txt"), 1);
    EXPECT_EQ(ListOf(l), (Names{".hidden.sim", "a.sim", "b.txt"}));
    // A second read appends; a file matching again is listed again.
    l.ReadFile("*.sim");
    EXPECT_EQ(ListOf(l), (Names{".hidden.sim", "a.sim", "b.txt", ".hidden.sim", "a.sim"}));
    EXPECT_EQ(l.GetPath(1), P("a.sim"));
    l.Clear();
    EXPECT_EQ(l.GetNum(), 0);
    // Clear drops the names but keeps the folder.
    EXPECT_EQ(l.GetFolder(), P());
}

TEST_F(VFileListT, PatternsMatchAsFileChoosersDo)
{
    Write(P("A.SIM"), "");
    Write(P("noext"), "");
    Write(P("x1.dat"), "");
    Write(P("x12.dat"), "");
    Write(P("測点.sim"), "");
    struct Case {
        const char* patterns;
        Names expected;
    } cases[] = {
        {"*.sim", {"A.SIM", "測点.sim"}}, // letters in either case
        {"*.*", {"A.SIM", "noext", "x1.dat", "x12.dat", "測点.sim"}},
        {"x?.dat", {"x1.dat"}},
        {"??.sim", {"測点.sim"}}, // a double-byte character is one character
        {"", {}},
        {"|", {}},
        {"*.none", {}},
    };
    for (const Case& c : cases) {
        VFileList l;
        l.SetFolder(P());
        EXPECT_EQ(l.ReadFile(c.patterns), 1);
        EXPECT_EQ(ListOf(l), c.expected) << c.patterns;
    }
    // A missing folder reads like an empty one: the result is still 1, so only GetNum tells that
    // nothing was found.
    VFileList missing;
    missing.SetFolder(P("missing"));
    EXPECT_EQ(missing.ReadFile("*.*"), 1);
    EXPECT_EQ(missing.GetNum(), 0);
}

TEST_F(VFileListT, RemoveFileDropsTheNameOnlyWhenDeleted)
{
    for (const char* n : {"a", "b", "c"}) Write(P(n), n);
    VFileList l;
    l.SetFolder(P());
    l.ReadFile("*");
    EXPECT_EQ(l.RemoveFile(0), 1);
    EXPECT_FALSE(Exists(P("a")));
    EXPECT_EQ(ListOf(l), (Names{"b", "c"}));

    // Indexes have moved down since "a" was removed: "b" is now 0 and "c" is 1.
    SetReadOnly(P("b"));
    EXPECT_EQ(l.IsReadOnly(0), 1);
    EXPECT_EQ(l.IsReadOnly(1), 0);
    EXPECT_EQ(l.RemoveFile(0), 0); // a read-only file is kept
    EXPECT_TRUE(Exists(P("b")));
    ::unlink(N(P("c")).c_str());
    EXPECT_EQ(l.RemoveFile(1), 0); // gone already
    // Both failures leave the list as it was, even for "c", whose file no longer exists.
    EXPECT_EQ(ListOf(l), (Names{"b", "c"}));
}

TEST_F(VFileListT, ChgFileNameRenamesWithinTheFolderOnly)
{
    Write(P("a.sim"), "A");
    Write(P("b.sim"), "B");
    MakeDir(P("sub"));
    VFileList l;
    l.SetFolder(P());
    l.ReadFile("*.sim");
    EXPECT_EQ(l.ChgFileName(0, "c.sim"), 1);
    EXPECT_EQ(Read(P("c.sim")), "A");
    EXPECT_EQ(l.GetFileName(0), "c.sim");
    // An existing name is never replaced.
    EXPECT_EQ(l.ChgFileName(0, "b.sim"), 0);
    EXPECT_EQ(Read(P("b.sim")), "B");
    EXPECT_EQ(l.GetFileName(0), "c.sim");
    // Either kind of separator, the parent folder's name and an empty name are refused before
    // anything is renamed.
    for (const char* outside : {"../x.sim", "sub/x.sim", "sub\\x.sim", "..", ""}) {
        EXPECT_EQ(l.ChgFileName(0, outside), 0) << outside;
        EXPECT_EQ(Read(P("c.sim")), "A");
    }
    // FileName gives access to the stored name itself, so this assignment changes the list without
    // a call to ChgFileName.
    l.FileName(1) = "changed";
    EXPECT_EQ(l.GetFileName(1), "changed");
}

} // namespace
