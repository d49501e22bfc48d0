/*
 * Runs the file operations against real files in a test folder: asking what a path is, making
 * folders, removing and copying. Creating, removing and copying give 1 for success and 0 for
 * failure, while the path query gives 0, 1 or 2. The trailing int flags change what a call covers,
 * so the tests run the same call with both values and then look at the disk, since a result of 1
 * can also mean that nothing had to be done.
 */
#include "VFileOps.h"
#include "VFileTestFolder.h"
#include "VSysError.h"

#include <QDirIterator>
#include <cerrno>
#include <unistd.h>

namespace {

class VFileOps : public VFileTestFolder {};

TEST_F(VFileOps, IsFileTellsNothingFileAndFolder)
{
    Write(P("f.txt"), "x");
    EXPECT_EQ(VFileIsFile(P("missing")), 0);
    EXPECT_EQ(VFileIsFile(P("f.txt")), 1);
    // A folder gives 2, so a plain truth test accepts files and folders alike; only a comparison
    // with 1 singles out files.
    EXPECT_EQ(VFileIsFile(P()), 2);
    EXPECT_EQ(VFileIsFile(""), 0);
}

TEST_F(VFileOps, CreateMakesTheFoldersOnThePath)
{
    // With flag 0 the last component counts as a file name, so only a and a/b are made; flag 1
    // below makes c.txt a folder too.
    EXPECT_EQ(VFileCreate(P("a/b/c.txt"), 0), 1);
    EXPECT_TRUE(IsDir(P("a/b")));
    EXPECT_FALSE(Exists(P("a/b/c.txt")));
    EXPECT_EQ(VFileCreate(P("a/b/c.txt"), 1), 1);
    EXPECT_TRUE(IsDir(P("a/b/c.txt")));
    // Japanese folder names, one ending in the backslash's byte.
    EXPECT_EQ(VFileCreate(P("測量/表/ソ"), 1), 1);
    EXPECT_TRUE(IsDir(P("測量/表/ソ")));
}

TEST_F(VFileOps, CreateFailsWhereAFileStandsInTheWay)
{
    Write(P("a"), "file");
    EXPECT_EQ(VFileCreate(P("a/b/c"), 1), 0);
    // The error is read straight after the failed call, before another call can replace it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));
    EXPECT_EQ(VFileCreate(P("a"), 1), 0);
    EXPECT_EQ(VFileCreate("", 1), 0);
}

TEST_F(VFileOps, CreateStopsAtAnEmptyComponent)
{
    // The walk makes x, meets the empty name between the two slashes and ends there, still with 1.
    // A result of 1 is therefore no proof that the whole path exists.
    EXPECT_EQ(VFileCreate(P("x//y/z"), 0), 1);
    EXPECT_TRUE(IsDir(P("x")));
    EXPECT_FALSE(Exists(P("x/y")));
}

TEST_F(VFileOps, RemoveOfAMissingPath)
{
    // With flag 0 a missing path has no contents left to remove, which counts as done; with flag 1
    // the path itself was to be removed, so its absence is a failure. An empty path fails even
    // with flag 0.
    EXPECT_EQ(VFileRemove(P("missing"), 0), 1);
    EXPECT_EQ(VFileRemove(P("missing"), 1), 0);
    EXPECT_EQ(VFileRemove("", 0), 0);
}

TEST_F(VFileOps, RemoveDeletesReadOnlyFilesAndWholeTrees)
{
    Write(P("ro.txt"), "x");
    // Unlike the RemoveFile of VFileList, which keeps a read-only file, this removal deletes it.
    SetReadOnly(P("ro.txt"));
    EXPECT_EQ(VFileRemove(P("ro.txt"), 0), 1);
    EXPECT_FALSE(Exists(P("ro.txt")));

    MakeDir(P("t/sub/deep"));
    Write(P("t/a.txt"), "a");
    Write(P("t/sub/deep/b.txt"), "b");
    SetReadOnly(P("t/sub/deep/b.txt"));
    EXPECT_EQ(VFileRemove(P("t"), 0), 1); // the contents only
    EXPECT_TRUE(IsDir(P("t")));
    EXPECT_FALSE(Exists(P("t/a.txt")));
    EXPECT_FALSE(Exists(P("t/sub")));
    Write(P("t/c.txt"), "c");
    EXPECT_EQ(VFileRemove(P("t"), 1), 1);
    EXPECT_FALSE(Exists(P("t")));
}

TEST_F(VFileOps, RemoveNeverFollowsLinks)
{
    MakeDir(P("keep"));
    Write(P("keep/precious.txt"), "mine");
    MakeDir(P("t"));
    // The link stands inside the tree to be removed and points to a folder beside it. Removal has
    // to delete the link itself; going through it would delete precious.txt.
    ASSERT_EQ(::symlink(N(P("keep")).c_str(), N(P("t/link")).c_str()), 0);
    EXPECT_EQ(VFileRemove(P("t"), 1), 1);
    EXPECT_FALSE(Exists(P("t")));
    EXPECT_EQ(Read(P("keep/precious.txt")), "mine");
}

TEST_F(VFileOps, RemoveThatFailsGivesZero)
{
    // A file of the kernel's cannot be deleted, whoever asks.
    EXPECT_EQ(VFileRemove("/proc/self/status", 0), 0);
    EXPECT_NE(GetLastError(), 0u);
    if (::geteuid() == 0) return; // permissions do not bind root
    MakeDir(P("locked/sub"));
    ::chmod(N(P("locked")).c_str(), 0);
    // Mode 0 keeps the folder from being listed, so its sub folder cannot be reached. The mode is
    // put back afterwards so that the folder can be entered and deleted again.
    EXPECT_EQ(VFileRemove(P("locked"), 1), 0);
    ::chmod(N(P("locked")).c_str(), 0755);
}

TEST_F(VFileOps, CopyOfAFile)
{
    Write(P("src.txt"), "new");
    EXPECT_EQ(VFileCopy(P("src.txt"), P("dst.txt"), 0, 0), 1);
    EXPECT_EQ(Read(P("dst.txt")), "new");

    Write(P("old.txt"), "old");
    // Without overwrite an existing file is kept and counts as done.
    EXPECT_EQ(VFileCopy(P("src.txt"), P("old.txt"), 0, 0), 1);
    EXPECT_EQ(Read(P("old.txt")), "old");
    EXPECT_EQ(VFileCopy(P("src.txt"), P("old.txt"), 0, 1), 1);
    EXPECT_EQ(Read(P("old.txt")), "new");
    // A copy onto itself keeps the data.
    EXPECT_EQ(VFileCopy(P("src.txt"), P("src.txt"), 0, 1), 1);
    EXPECT_EQ(Read(P("src.txt")), "new");
}

TEST_F(VFileOps, CopyThatFailsGivesZeroWithOrWithoutOverwrite)
{
    Write(P("src.txt"), "x");
    MakeDir(P("folder"));
    for (int overwrite : {0, 1}) {
        EXPECT_EQ(VFileCopy(P("src.txt"), P("no/such/dir/x.txt"), 0, overwrite), 0) << overwrite;
        // An existing folder is no valid target for a single file: the file is not put inside it,
        // and the rule that an existing file counts as done does not extend to it.
        EXPECT_EQ(VFileCopy(P("src.txt"), P("folder"), 0, overwrite), 0) << overwrite;
        EXPECT_EQ(VFileCopy(P("missing"), P("d.txt"), 0, overwrite), 0) << overwrite;
        EXPECT_EQ(VFileCopy("", P("d.txt"), 0, overwrite), 0);
        EXPECT_EQ(VFileCopy(P("src.txt"), "", 0, overwrite), 0);
    }
    // A read-only destination is not replaced.
    Write(P("ro.txt"), "keep");
    SetReadOnly(P("ro.txt"));
    EXPECT_EQ(VFileCopy(P("src.txt"), P("ro.txt"), 0, 1), 0);
    EXPECT_EQ(Read(P("ro.txt")), "keep");
    // No temporary file is left beside a failed or a finished copy.
    int entries = 0;
    // Hidden entries are counted as well, so a leftover with a leading dot would show. Only
    // src.txt, folder and ro.txt may remain, which makes three.
    for (QDirIterator it(Q(P()), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); it.hasNext(); it.next())
        ++entries;
    EXPECT_EQ(entries, 3);
}

TEST_F(VFileOps, CopyOfAFolderWithAndWithoutItsName)
{
    MakeDir(P("src/sub"));
    Write(P("src/a.txt"), "a");
    Write(P("src/sub/b.txt"), "b");
    MakeDir(P("dst"));
    // The third argument decides where the contents land: 1 puts them under the source folder's
    // own name, as dst/src/a.txt, and 0 puts them straight into dst, as dst/a.txt.
    EXPECT_EQ(VFileCopy(P("src"), P("dst"), 1, 0), 1);
    EXPECT_EQ(Read(P("dst/src/a.txt")), "a");
    EXPECT_EQ(Read(P("dst/src/sub/b.txt")), "b");
    EXPECT_FALSE(Exists(P("dst/a.txt")));

    EXPECT_EQ(VFileCopy(P("src/"), P("dst"), 0, 0), 1);
    EXPECT_EQ(Read(P("dst/a.txt")), "a");
    EXPECT_EQ(Read(P("dst/sub/b.txt")), "b");

    // The destination must be an existing folder.
    EXPECT_EQ(VFileCopy(P("src"), P("none"), 0, 0), 0);
}

TEST_F(VFileOps, FolderCopyKeepsExistingFilesWithoutOverwrite)
{
    MakeDir(P("src"));
    Write(P("src/a.txt"), "new");
    Write(P("src/b.txt"), "new");
    MakeDir(P("dst"));
    Write(P("dst/a.txt"), "old");
    // Overwrite is decided file by file: the existing a.txt is kept, b.txt is still copied, and
    // the call as a whole succeeds.
    EXPECT_EQ(VFileCopy(P("src"), P("dst"), 0, 0), 1);
    EXPECT_EQ(Read(P("dst/a.txt")), "old");
    EXPECT_EQ(Read(P("dst/b.txt")), "new");
    EXPECT_EQ(VFileCopy(P("src"), P("dst"), 0, 1), 1);
    EXPECT_EQ(Read(P("dst/a.txt")), "new");
}

TEST_F(VFileOps, FolderCopyIntoItselfIsStagedOutsideTheTree)
{
    MakeDir(P("src"));
    Write(P("src/a.txt"), "a");
    EXPECT_EQ(VFileCopy(P("src"), P("src"), 1, 0), 1);
    EXPECT_EQ(Read(P("src/src/a.txt")), "a");
    // A copy that walked src while filling src/src would meet its own output and nest it once
    // more.
    EXPECT_FALSE(Exists(P("src/src/src")));
}

} // namespace
