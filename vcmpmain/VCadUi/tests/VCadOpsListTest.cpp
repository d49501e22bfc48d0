// Command list files: the text form read field by field, written back line by line, and the
// plug-in field resolved only as a bare file name in the plug-in folder.

#include "VCadOpsList.h"

#include "VFilePath.h"
#include "VMessageBox.h"
#include "VSysPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

// Gives each test its own temporary folder with an empty "prog" folder inside, set as the program
// path that plug-in names are resolved against. That path is shared by the process, so TearDown
// clears it before m_dir goes and takes the folder with it.
class CmdList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // folder that was not made.
        ASSERT_TRUE(m_dir.isValid());
        m_prog = m_dir.path() + "/prog";
        QDir().mkpath(m_prog);
        VSysSetProgPath(CString(m_prog.toLocal8Bit().constData()), 1);
    }
    void TearDown() override { VSysSetProgPath(CString(), 1); }

    CString Path(const char* name) const { return CString((m_dir.path() + "/" + name).toLocal8Bit().constData()); }
    CString Prog() const { return CString(m_prog.toLocal8Bit().constData()); }

    // Opened without QIODevice::Text, so CR LF and LF reach the reader exactly as the test spells
    // them. An existing file of that name is truncated, which lets the case loop reuse list.txt,
    // and the QFile destructor flushes before the caller opens the path.
    CString WriteText(const std::string& bytes, const char* name = "list.txt") const
    {
        const CString path = Path(name);
        QFile f(QString::fromLocal8Bit(path.GetString()));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // A file that cannot be opened gives the same empty string as an empty one, so callers compare
    // with text that is not empty.
    static std::string ReadBytes(const CString& path)
    {
        QFile f(QString::fromLocal8Bit(path.GetString()));
        if (!f.open(QIODevice::ReadOnly)) return std::string();
        const QByteArray all = f.readAll();
        return std::string(all.constData(), static_cast<size_t>(all.size()));
    }

    QTemporaryDir m_dir;
    QString m_prog;
};

struct Entry {
    UINT id;
    const char* name;
    const char* dll;
    int cmdId;
    int flag;
};

struct ReadCase {
    const char* what;
    std::string text;
    std::vector<Entry> expected;
};

} // namespace

TEST_F(CmdList, ReadsTheFieldsOfEveryForm)
{
    // Each case pins one rule of the reader. The flag 300 is 256 + 44, so its low byte is 44. An
    // empty flag before CR LF must read as 0 without swallowing the 2002 that starts the next
    // line.
    const std::vector<ReadCase> cases = {
        {"one line ended by CR LF", "2001,線分,VSegCmds.so,1,0\r\n", {{2001, "線分", "VSegCmds.so", 1, 0}}},
        // The last line is read whether or not a line end follows it.
        {"no final line end", "2001,線分,VSegCmds.so,1,0", {{2001, "線分", "VSegCmds.so", 1, 0}}},
        {"a single LF at the end", "2001,線分,VSegCmds.so,1,0\n", {{2001, "線分", "VSegCmds.so", 1, 0}}},
        {"comments and braces around the entries",
         "// 汎用コマンド\r\n{\r\n2001,線分,VSegCmds.so,1,0\r\n  // 次\r\n2002,円,VArcCmds.so,3,1\r\n}\r\n",
         {{2001, "線分", "VSegCmds.so", 1, 0}, {2002, "円", "VArcCmds.so", 3, 1}}},
        {"an empty flag field ended by CR LF",
         "2001,線分,VSegCmds.so,1,\r\n2002,円,VArcCmds.so,3,1\r\n",
         {{2001, "線分", "VSegCmds.so", 1, 0}, {2002, "円", "VArcCmds.so", 3, 1}}},
        {"the flag keeps its low byte", "2001,線分,VSegCmds.so,1,300\r\n", {{2001, "線分", "VSegCmds.so", 1, 44}}},
        {"leading blanks dropped, trailing kept",
         "2001,\t  線分 ,VSegCmds.so,1,0\r\n",
         {{2001, "線分 ", "VSegCmds.so", 1, 0}}},
        {"fields spread over lines", "0\r\n見出し\r\nx.so\r\n7\r\n1\r\n", {{0, "見出し", "x.so", 7, 1}}},
        {"text that is no number gives 0", "abc,名前,x.so,zz,q\r\n", {{0, "名前", "x.so", 0, 0}}},
        {"an incomplete entry is dropped",
         "2001,線分,VSegCmds.so,1,0\r\n2002,円\r\n",
         {{2001, "線分", "VSegCmds.so", 1, 0}}},
        {"an empty file", "", {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        VCadOpsList list;
        // Read answers 1 even for the empty file and the incomplete entry; only the count tells
        // what was taken.
        EXPECT_EQ(list.Read(WriteText(c.text)), 1);
        // Must be fatal: the loop below runs to the list's own count, and one entry too many would
        // index past the end of expected.
        ASSERT_EQ(list.GetNum(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < list.GetNum(); ++i) {
            const Entry& e = c.expected[static_cast<size_t>(i)];
            EXPECT_EQ(list.Id(i), e.id);
            EXPECT_EQ(*list.CmdName(i), CString(e.name));
            EXPECT_EQ(*list.CmdDLL(i), CString(e.dll));
            EXPECT_EQ(list.CmdID(i), e.cmdId);
            EXPECT_EQ(list.Flag(i), e.flag);
        }
    }
}

TEST_F(CmdList, MissingFileAddsNothingAndRereadingAppends)
{
    VCadOpsList list;
    // A missing file is no error to the caller: the result is 1, just as for a file that was read.
    EXPECT_EQ(list.Read(Path("none.txt")), 1);
    EXPECT_EQ(list.GetNum(), 0);
    const CString path = WriteText("2001,線分,VSegCmds.so,1,0\r\n2002,円,VArcCmds.so,3,1\r\n");
    list.Read(path);
    list.Read(path);
    EXPECT_EQ(list.GetNum(), 4);
    // After two reads, 2002 sits at indexes 1 and 3; the lookup gives the first.
    EXPECT_EQ(list.IdToIdx(2002), 1);
    EXPECT_EQ(list.IdToIdx(9999), -1);
    list.Clear();
    EXPECT_EQ(list.GetNum(), 0);
}

// A command id leads to its caption, plug-in, sub-id and stacking flag.
TEST_F(CmdList, CommandIdLeadsToItsEntry)
{
    VCadOpsList list;
    list.Read(WriteText("2001,線分,VSegCmds.so,1,0\r\n20203,閉合トラバース,VTraverseCalc.so,203,1\r\n"));
    const int i = list.IdToIdx(20203);
    ASSERT_EQ(i, 1);
    EXPECT_EQ(*list.CmdName(i), CString("閉合トラバース"));
    EXPECT_EQ(list.CmdID(i), 203);
    EXPECT_EQ(list.Flag(i), 1);
    CString path;
    ASSERT_EQ(list.CmdDLLPath(i, &path), 1);
    // Nothing was ever put in the program folder, so the path comes from the name alone, without
    // the library having to exist.
    EXPECT_EQ(path, VFileGetAddName(Prog(), "VTraverseCalc.so"));

    // An index outside the list, above or below, gives 0 or null instead of reading past the
    // entries, so a failed IdToIdx (-1) can be passed on.
    EXPECT_EQ(list.Id(5), 0u);
    EXPECT_EQ(list.CmdName(5), nullptr);
    EXPECT_EQ(list.CmdDLL(-1), nullptr);
    EXPECT_EQ(list.CmdID(5), 0);
    EXPECT_EQ(list.Flag(5), 0);
    EXPECT_EQ(list.GetCmdData(5), nullptr);
    EXPECT_EQ(list.CmdDLLPath(5, &path), 0);
}

TEST_F(CmdList, WriteThenReadGivesTheSameEntries)
{
    VCadOpsList list;
    // The entries sit at the edges of the form: an empty plug-in field, a negative sub-id, the
    // largest flag a byte holds, and an id of -5. The id is kept unsigned, so it must be written
    // signed to come out as -5 and not 4294967291.
    list.Read(WriteText("2001,線分,VSegCmds.so,1,0\r\n0,見出し,,0,0\r\n-5,負,VNeg.so,-2,255\r\n"));
    const CString out = Path("out.txt");
    ASSERT_EQ(list.Write(out), 1);
    EXPECT_EQ(ReadBytes(out), std::string("2001,線分,VSegCmds.so,1,0\r\n0,見出し,,0,0\r\n-5,負,VNeg.so,-2,255\r\n"));

    VCadOpsList back;
    back.Read(out);
    ASSERT_EQ(back.GetNum(), list.GetNum());
    for (int i = 0; i < list.GetNum(); ++i) {
        EXPECT_EQ(back.Id(i), list.Id(i));
        EXPECT_EQ(*back.CmdName(i), *list.CmdName(i));
        EXPECT_EQ(*back.CmdDLL(i), *list.CmdDLL(i));
        EXPECT_EQ(back.CmdID(i), list.CmdID(i));
        EXPECT_EQ(back.Flag(i), list.Flag(i));
    }
}

TEST_F(CmdList, EditingInPlace)
{
    VCadOpsList list;
    EXPECT_EQ(list.AddCmd(), 0);
    // IntCmd puts a new entry at the given index and returns that index; 5 lies beyond the single
    // entry present, so it gives -1 and adds nothing.
    EXPECT_EQ(list.IntCmd(0), 0);
    EXPECT_EQ(list.IntCmd(5), -1);
    VCadOpsListData* e = list.GetCmdData(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 0u);
    EXPECT_TRUE(e->name.IsEmpty());
    // Writing through the pointer changes the stored entry itself, as the lookup of 3000 below
    // shows.
    e->id = 3000;
    e->name = "自作";
    e->dll = "VMine.so";
    EXPECT_EQ(list.IdToIdx(3000), 0);
    // Two entries exist, so index 2 is one past the end and is refused. Deleting index 0 then
    // leaves 2 - 1 = 1.
    EXPECT_EQ(list.DelCmd(2), 0);
    EXPECT_EQ(list.DelCmd(0), 1);
    EXPECT_EQ(list.GetNum(), 1);
}

// A field holding a comma or a line end would split into other fields when read back; the old
// file stays as it was.
TEST_F(CmdList, WriteRefusesTextsTheFormCannotKeep)
{
    const CString out = WriteText("keep\r\n", "old.txt");
    for (const char* bad : {"a,b", "a\r\nb", "a\nb"}) {
        VCadOpsList list;
        // AddCmd returns the new entry's index, which GetCmdData takes directly.
        list.GetCmdData(list.AddCmd())->name = bad;
        EXPECT_EQ(list.Write(out), 0) << bad;
        // The refusal has to come before the target is opened for writing, or the old content
        // would already be lost.
        EXPECT_EQ(ReadBytes(out), "keep\r\n");
    }
    VCadOpsList list;
    list.AddCmd();
    EXPECT_EQ(list.Write(Path("no/such/folder/x.txt")), 0);
}

// The user's own list lives in a folder the user can write: no entry may point the program at a
// library outside the plug-in folder.
TEST_F(CmdList, PlugInMustBeABareFileName)
{
    struct Case {
        const char* dll;
        int ok;
    };
    // A blank inside the name is allowed. Both slash styles are refused whatever the platform, and
    // "C:evil.dll" shows that a colon alone is enough, as it holds no separator.
    const Case cases[] = {
        {"VSegCmds.so", 1},      {"V Seg.so", 1},       {"", 0},           {"sub/VSegCmds.so", 0},
        {"sub\\VSegCmds.so", 0}, {"../VSegCmds.so", 0}, {"..", 0},         {".", 0},
        {"/usr/lib/evil.so", 0}, {"C:\\evil.dll", 0},   {"C:evil.dll", 0}, {"a\tb.so", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dll);
        // A marker value, to prove that a refusal leaves the caller's path untouched.
        CString path = "unchanged";
        CString message;
        EXPECT_EQ(VCadOpsGetPlugInPath(c.dll, &path, &message), c.ok);
        if (c.ok) {
            EXPECT_EQ(path, VFileGetAddName(Prog(), c.dll));
        } else {
            EXPECT_EQ(path, CString("unchanged"));
            EXPECT_FALSE(message.IsEmpty());
        }
    }

    // Whichever list it comes from, the refusal is shown to the user.
    VCadOpsList list;
    // Reading accepts the entry as it stands; the name is judged only when its path is asked for.
    list.Read(WriteText("3000,自作,../../tmp/evil.so,1,0\r\n", "user.txt"));
    CString path, message;
    EXPECT_EQ(list.CmdDLLPath(0, &path, &message), 0);
    std::vector<CString> shown;
    // Stands in for the real box, so the test neither blocks nor needs a user. With a null message
    // argument the refusal goes to this box instead of to the caller's string.
    VMessageBoxHandler old = VSetMessageBoxHandler([&shown](const VMessageBoxRequest& r) {
        shown.push_back(r.text);
        return IDOK;
    });
    EXPECT_EQ(VCadOpsCheckPlugInPath(*list.CmdDLL(0), &path, nullptr), 0);
    // The handler refers to the local vector, so it is taken out before any ASSERT can leave the
    // function.
    VSetMessageBoxHandler(old);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GE(shown[0].Find("../../tmp/evil.so"), 0);
}
