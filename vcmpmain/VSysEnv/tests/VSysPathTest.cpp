#include "VSysPath.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VSpecialFolder.h"
#include "VSysEnvTestStores.h"
#include "VTextCodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

namespace {

class VSysPathTest : public VSysEnvTestStores {
protected:
    // An existing folder for each letter, since a per-user folder must be there to count.
    CString F(const char* sub)
    {
        const CString p = VPathFromNative(QFile::encodeName(m_dir.path()).toStdString()) + "/" + sub;
        QDir().mkpath(QFile::decodeName(VPathToNative(p).c_str()));
        return p;
    }
    static void User(const char* name, const CString& v) { VSysSetUserReg("VSYSENV", "PATH", name, v); }
    static void Machine(const char* name, const CString& v) { VSysSetMachineReg("VSYSENV", "PATH", name, v); }
    static CString ReadUser(const char* name)
    {
        CString v = "<none>";
        VSysGetUserReg("VSYSENV", "PATH", name, &v);
        return v;
    }
    static CString ReadMachine(const char* name)
    {
        CString v = "<none>";
        VSysGetMachineReg("VSYSENV", "PATH", name, &v);
        return v;
    }

    QTemporaryDir m_dir;
};

TEST_F(VSysPathTest, ModesReadUserAndMachineInTheirOrder)
{
    const CString u = F("user"), m = F("machine");
    User("DATA", u);
    Machine("DATA", m);
    struct Case {
        int where;
        CString expected;
    } cases[] = {{1, u}, {2, m}, {3, u}, {4, m}, {0, ""}, {5, ""}, {-1, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(VSysGetDataPath(c.where), c.expected) << c.where;
        EXPECT_EQ(VSysIsDataPath(c.where), c.expected.IsEmpty() ? 0 : 1) << c.where;
    }
    VSysSetDataPath(F("other"), 0);
    VSysSetDataPath(F("other"), 5);
    EXPECT_EQ(ReadUser("DATA"), u);
    EXPECT_EQ(ReadMachine("DATA"), m);
}

TEST_F(VSysPathTest, LocalStoredOnlyPerMachineServesTheTemporaryFolder)
{
    const CString m = F("local");
    Machine("LOCAL", m);
    EXPECT_EQ(VSysGetLocalPath(3), m);
    EXPECT_EQ(VSysGetLocalPath(1), "");
    EXPECT_EQ(VSysIsLocalPath(1), 0);
    EXPECT_EQ(VSysGetTempPath(), m);
}

TEST_F(VSysPathTest, AnEmptyUserValueFallsBackButIsPresent)
{
    const CString m = F("local");
    User("LOCAL", "");
    Machine("LOCAL", m);
    EXPECT_EQ(VSysGetLocalPath(3), m);
    EXPECT_EQ(VSysIsLocalPath(1), 1);
}

TEST_F(VSysPathTest, AUserFolderIsTakenOnlyWhenItIsAnExistingAbsoluteFolder)
{
    const CString m = F("machine");
    Machine("INFO", m);
    for (const CString& bad : {CString("relative/info"), F("machine") + "/missing", CString("/dev/null")}) {
        User("INFO", bad);
        EXPECT_EQ(VSysGetInfoPath(1), "") << bad;
        EXPECT_EQ(VSysGetInfoPath(3), m) << bad;
    }
    // The machine's folder is the administrator's and is given as stored.
    Machine("INFO", "relative");
    EXPECT_EQ(VSysGetInfoPath(2), "relative");
}

TEST_F(VSysPathTest, ProgramFolderPrefersReleaseFromEitherStore)
{
    const CString up = F("up"), ur = F("ur"), mp = F("mp"), mr = F("mr");
    User("PROG", up);
    Machine("PROGRELEASE", mr);
    EXPECT_EQ(VSysGetProgPath(3), mr);
    EXPECT_EQ(VSysGetProgPath(1), up);
    Machine("PROG", mp);
    User("PROGRELEASE", ur);
    struct Case {
        int where;
        CString expected;
    } cases[] = {{1, ur}, {2, mr}, {3, ur}, {4, mr}, {6, ""}};
    for (const Case& c : cases) EXPECT_EQ(VSysGetProgPath(c.where), c.expected) << c.where;
    EXPECT_EQ(VSysIsProgPath(2), 1);
    EXPECT_EQ(VSysIsProgPath(0), 0);
    // PROG is what the program writes; PROGRELEASE is never written.
    VSysSetProgPath(F("new"), 1);
    EXPECT_EQ(ReadUser("PROG"), F("new"));
    EXPECT_EQ(ReadUser("PROGRELEASE"), ur);
}

TEST_F(VSysPathTest, NoProgramFolderStored)
{
    EXPECT_EQ(VSysIsProgPath(3), 0);
    EXPECT_EQ(VSysGetProgPath(3), "");
}

TEST_F(VSysPathTest, WritingPerMachineFirst)
{
    const CString p = F("p");
    VSysSetLocalPath(p, 4);
    EXPECT_EQ(ReadMachine("LOCAL"), p);
    EXPECT_EQ(ReadUser("LOCAL"), "<none>"); // read back the same: not written per user
    LoseStore(VRegHive::LocalMachine);
    VSysSetLocalPath(F("q"), 4);
    EXPECT_EQ(ReadUser("LOCAL"), F("q"));
}

TEST_F(VSysPathTest, WritingPerUserFirst)
{
    Machine("DATA", "old");
    VSysSetDataPath(F("p"), 3);
    EXPECT_EQ(ReadUser("DATA"), F("p"));
    EXPECT_EQ(ReadMachine("DATA"), "old");
    BreakStore(VRegHive::CurrentUser);
    VSysSetDataPath(F("q"), 3);
    EXPECT_EQ(ReadUser("DATA"), F("p"));
    EXPECT_EQ(ReadMachine("DATA"), F("q"));
}

// A folder is lost only when no store takes it, and only then is the user told: of the user's own
// store, the one a user can mend.
TEST_F(VSysPathTest, AStoreThatFailsIsToldOnlyWhenNoStoreTookTheFolder)
{
    const QString machine = QFile::decodeName(VRegStoreFile(VRegHive::LocalMachine).c_str());
    User("PROG", F("prog"));
    Machine("PROG", F("prog"));
    Told box;
    BreakStore(VRegHive::LocalMachine);
    VSysSetLocalPath(F("p"), 4);
    EXPECT_EQ(ReadUser("LOCAL"), F("p"));
    EXPECT_TRUE(box.texts.empty());
    QFile::remove(machine);
    Machine("PROG", F("prog"));
    BreakStore(VRegHive::CurrentUser);
    VSysSetDataPath(F("q"), 3);
    EXPECT_EQ(ReadMachine("DATA"), F("q"));
    EXPECT_TRUE(box.texts.empty());
    BreakStore(VRegHive::LocalMachine);
    VSysSetDataPath(F("r"), 3);
    VSysSetInfoPath(F("r"), 4);
    ASSERT_EQ(box.texts.size(), 1u);
    EXPECT_NE(box.texts[0].Find("読み取れない行"), -1);
    EXPECT_NE(box.texts[0].Find(VPathFromNative(VRegStoreFile(VRegHive::CurrentUser))), -1);
    EXPECT_EQ(ReadMachine("DATA"), F("q"));
}

TEST_F(VSysPathTest, TemporaryFolder)
{
    const CString local = F("local");
    Machine("LOCAL", local);
    EXPECT_EQ(VSysSetTempPath(""), 0);
    EXPECT_EQ(VSysGetTempPath(), local);

    const CString deep = F("t") + "/one/two";
    EXPECT_EQ(VSysSetTempPath(deep), 1);
    EXPECT_EQ(VFileIsFile(deep), 2);
    EXPECT_EQ(VSysGetTempPath(), deep);

    // A file in the way: the folder cannot be made and the setting is emptied.
    const CString file = F("t") + "/file";
    QFile f(QFile::decodeName(VPathToNative(file).c_str()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(VSysSetTempPath(file), 0);
    EXPECT_EQ(VSysGetTempPath(), local);
    EXPECT_EQ(VSysSetTempPath(file + "/below"), 0);

    EXPECT_EQ(VSysSetTempPath(deep), 1);
    QFile inside(QFile::decodeName(VPathToNative(deep + "/work.tmp").c_str()));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    EXPECT_EQ(VSysDelTempPath(), 1);
    EXPECT_EQ(VFileIsFile(deep), 0);
    EXPECT_EQ(VSysGetTempPath(), deep); // the setting stays
    EXPECT_EQ(VSysDelTempPath(), 1);    // nothing left to delete
}

// The folders as the program fixes them at start-up: the program folder where the program lies,
// INFO and DATA in it, LOCAL and TEMP in the user's documents below the maker and the product.
TEST_F(VSysPathTest, FoldersResolveFromTheProgramAndTheUsersDocuments)
{
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const CString home = F("home");
    F("home/Documents");
    setenv("HOME", VPathToNative(home).c_str(), 1);
    const CString docs = VFileGetMyDocument();
    setenv("HOME", oldHome.c_str(), 1);
    ASSERT_EQ(docs, home + "/Documents");

    const CString prog = VGetProgramFolder();
    ASSERT_EQ(VFileIsFile(prog), 2);
    VSysSetProgPath(prog, 3);
    EXPECT_EQ(VSysGetProgPath(3), prog);

    // INFO and DATA sit in the program folder; here in a stand-in so that the build stays clean.
    const CString progStandIn = F("prog");
    struct Folder {
        const char* name;
        CString path;
    } folders[] = {
        {"INFO", VFileGetAddName(progStandIn, "INFO")},
        {"DATA", VFileGetAddName(progStandIn, "DATA")},
        {"LOCAL", VFileGetAddName(VFileGetAddName(VFileGetAddName(docs, "QUILLFEN"), "AlvaneCAD"), "LOCAL")},
    };
    for (const Folder& f : folders) {
        ASSERT_EQ(VFileCreate(f.path, 1), 1) << f.name;
        VSysSetUserPath(f.name, f.path, 3);
    }
    EXPECT_EQ(VSysGetInfoPath(3), folders[0].path);
    EXPECT_EQ(VSysGetDataPath(3), folders[1].path);
    EXPECT_EQ(VSysGetLocalPath(3), folders[2].path);

    const CString temp = VFileGetAddName(VFileGetAddName(VFileGetAddName(docs, "QUILLFEN"), "AlvaneCAD"), "TEMP");
    EXPECT_EQ(VSysSetTempPath(temp), 1);
    EXPECT_EQ(VFileIsFile(temp), 2);
    EXPECT_EQ(VSysGetTempPath(), temp);

    // A TEMP that cannot be made is reported with 0, and the local folder serves instead.
    const CString blocked = VFileGetAddName(docs, "blocked");
    QFile f(QFile::decodeName(VPathToNative(blocked).c_str()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(VSysSetTempPath(VFileGetAddName(blocked, "TEMP")), 0);
    EXPECT_EQ(VSysGetTempPath(), folders[2].path);
}

} // namespace
