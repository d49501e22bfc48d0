// Figure conditions per calculation command: the list file read and written byte for byte, the
// entry operations, and the conditions loaded for a command.

#include "VCmdCalcPrintElmJknWork.h"
#include "CMemFile.h"
#include "VCmdCalcPrintElmJkn.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

class VCmdCalcPrintElmJknWorkTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    CString PathOf(const char* name) const { return CString((dir.path() + "/" + name).toLocal8Bit().constData()); }

    CString WriteText(const char* name, const std::string& text) const
    {
        const CString path = PathOf(name);
        std::ofstream(path.GetString(), std::ios::binary) << text;
        return path;
    }

    static std::string ReadText(const CString& path)
    {
        std::ifstream in(path.GetString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::vector<std::pair<unsigned int, std::string>> Entries(const VCmdCalcPrintElmJknWork& w)
    {
        std::vector<std::pair<unsigned int, std::string>> out;
        for (int i = 0; i < w.GetNum(); ++i) out.emplace_back(w.Id(i), w.Path(i)->GetString());
        return out;
    }
};

using Rows = std::vector<std::pair<unsigned int, std::string>>;

// Each file text reads into exactly these entries; dropped lines never take a neighbour's place.
TEST_F(VCmdCalcPrintElmJknWorkTest, ReadKeepsOnlySoundEntriesInFileOrder)
{
    const struct {
        const char* text;
        Rows expected;
    } cases[] = {
        {"20202,C:\\a.epj\r\n20203,C:\\b.epj\r\n", {{20202, "C:\\a.epj"}, {20203, "C:\\b.epj"}}},
        // The last entry of a file edited by hand keeps its line even without a line end.
        {"20202,C:\\a.epj\r\n20203,C:\\b.epj", {{20202, "C:\\a.epj"}, {20203, "C:\\b.epj"}}},
        {"20202,C:\\a.epj\n20203,C:\\b.epj\n", {{20202, "C:\\a.epj"}, {20203, "C:\\b.epj"}}},
        {"0,C:\\zero.epj\r\nabc,C:\\x.epj\r\n20202,C:\\a.epj\r\n20202,C:\\again.epj\r\n", {{20202, "C:\\a.epj"}}},
        {"// assignments\r\n\r\n20202,C:\\a.epj\r\n\r\n  // more\r\n20203,C:\\b.epj\r\n",
         {{20202, "C:\\a.epj"}, {20203, "C:\\b.epj"}}},
        {"20202,\r\n20203,/home/u/測点.epj\r\n", {{20202, ""}, {20203, "/home/u/測点.epj"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        VCmdCalcPrintElmJknWork w;
        w.AddCmd(); // replaced by the file's entries
        EXPECT_EQ(w.Read(WriteText("list.txt", c.text)), 1) << c.text;
        EXPECT_EQ(Entries(w), c.expected) << c.text;
    }
}

TEST_F(VCmdCalcPrintElmJknWorkTest, ReadOfMissingFileFailsAndKeepsEntries)
{
    VCmdCalcPrintElmJknWork w;
    w.GetCmdData(w.AddCmd())->id = 20202;
    EXPECT_EQ(w.Read(PathOf("none.txt")), 0);
    EXPECT_EQ(w.GetNum(), 1);
    EXPECT_EQ(w.Id(0), 20202u);
}

TEST_F(VCmdCalcPrintElmJknWorkTest, WriteGivesTheLinesAndReadsBack)
{
    VCmdCalcPrintElmJknWork w;
    const int a = w.AddCmd();
    w.GetCmdData(a)->id = 20202;
    w.GetCmdData(a)->path = "C:\\a.epj";
    const int b = w.AddCmd();
    w.GetCmdData(b)->id = 20250;
    w.GetCmdData(b)->path = "/home/u/計算.epj";
    const CString path = PathOf("out.txt");
    ASSERT_EQ(w.Write(path), 1);
    EXPECT_EQ(ReadText(path), std::string("20202,C:\\a.epj\r\n20250,/home/u/\x8C\x76\x8E\x5A.epj\r\n"));

    VCmdCalcPrintElmJknWork back;
    ASSERT_EQ(back.Read(path), 1);
    EXPECT_EQ(Entries(back), Entries(w));
}

TEST_F(VCmdCalcPrintElmJknWorkTest, EmptyListWritesEmptyFileThatReadsBackEmpty)
{
    VCmdCalcPrintElmJknWork w;
    const CString path = PathOf("empty.txt");
    ASSERT_EQ(w.Write(path), 1);
    EXPECT_EQ(ReadText(path), "");
    w.AddCmd();
    EXPECT_EQ(w.Read(path), 1);
    EXPECT_EQ(w.GetNum(), 0);
}

// A comma or line end in a path would split its line on reading: the write is refused whole.
TEST_F(VCmdCalcPrintElmJknWorkTest, WriteRefusesPathsALineCannotKeepAndLeavesTheOldFile)
{
    const CString path = WriteText("keep.txt", "20202,C:\\a.epj\r\n");
    for (const char* bad : {"C:\\a,b.epj", "C:\\a\r\nb.epj", "C:\\a\nb.epj"}) {
        VCmdCalcPrintElmJknWork w;
        const int i = w.AddCmd();
        w.GetCmdData(i)->id = 20203;
        w.GetCmdData(i)->path = bad;
        EXPECT_EQ(w.Write(path), 0) << bad;
        EXPECT_EQ(ReadText(path), "20202,C:\\a.epj\r\n");
    }
    VCmdCalcPrintElmJknWork w;
    EXPECT_EQ(w.Write(PathOf("no/such/folder/x.txt")), 0);
}

TEST_F(VCmdCalcPrintElmJknWorkTest, EntryOperationsAnswerOutOfRange)
{
    VCmdCalcPrintElmJknWork w;
    EXPECT_EQ(w.IdToIdx(20202), -1);
    EXPECT_EQ(w.AddCmd(), 0);
    EXPECT_EQ(w.AddCmd(), 1);
    w.GetCmdData(0)->id = 20202;
    w.GetCmdData(1)->id = 20203;
    EXPECT_EQ(w.Id(5), 0u);
    EXPECT_EQ(w.Path(5), nullptr);
    EXPECT_EQ(w.GetCmdData(-1), nullptr);
    EXPECT_EQ(w.DelCmd(5), 0);
    EXPECT_EQ(w.IntCmd(1), 1);
    EXPECT_EQ(w.Id(1), 0u);
    EXPECT_EQ(w.Id(2), 20203u);
    EXPECT_EQ(w.IdToIdx(20203), 2);
    EXPECT_EQ(w.DelCmd(0), 1);
    EXPECT_EQ(w.IdToIdx(20202), -1);

    // A copy is the caller's own: editing it leaves the original as it was.
    VCmdCalcPrintElmJknWork copy(w);
    copy.GetCmdData(1)->path = "changed.epj";
    copy.Clear();
    EXPECT_EQ(w.GetNum(), 2);
    EXPECT_TRUE(w.Path(1)->IsEmpty());
}

TEST_F(VCmdCalcPrintElmJknWorkTest, ConditionsOfACommandComeFromItsFile)
{
    VCmdCalcPrintElmJkn written;
    VCmdCalcPrintElmJknInit(&written);
    written.dist.size = 7.25;
    written.coord.layer = 31;
    const CString good = PathOf("good.epj");
    ASSERT_EQ(VCmdCalcPrintElmJknWrite(&written, good), 1);

    // The older form: version 2 without the coordinate-and-height group.
    CMemFile mem;
    VCmdCalcPrintElmJknWrite(&written, &mem);
    std::string old(mem.Bytes().begin(), mem.Bytes().end());
    ASSERT_EQ(old.size(), static_cast<size_t>(VCmdCalcPrintElmJkn::kStreamBytes));
    old[0] = 2;
    old.resize(VCmdCalcPrintElmJkn::kOldStreamBytes);
    const CString older = WriteText("old.epj", old);
    const CString damaged = WriteText("damaged.epj", old.substr(0, 100));

    VCmdCalcPrintElmJknWork w;
    const struct {
        unsigned int id;
        CString path;
    } entries[] = {{20201, good}, {20202, older}, {20203, damaged}, {20204, ""}, {20205, PathOf("gone.epj")}};
    for (const auto& e : entries) {
        const int i = w.AddCmd();
        w.GetCmdData(i)->id = e.id;
        w.GetCmdData(i)->path = e.path;
    }

    const VCmdCalcPrintElmJkn* j = w.GetVCmdCalcPrintElmJkn(20201);
    ASSERT_NE(j, nullptr);
    EXPECT_DOUBLE_EQ(j->dist.size, 7.25);
    EXPECT_EQ(j->coord.layer, 31);

    // The older file gets the default labels, not those the previous answer held.
    VCmdCalcPrintElmJkn defaults;
    VCmdCalcPrintElmJknInit(&defaults);
    j = w.GetVCmdCalcPrintElmJkn(20202);
    ASSERT_NE(j, nullptr);
    EXPECT_DOUBLE_EQ(j->dist.size, 7.25);
    EXPECT_EQ(j->coord.layer, defaults.coord.layer);

    // No file, a missing file and a damaged one leave the command to the document's conditions.
    for (unsigned int id : {20203u, 20204u, 20205u, 20299u}) EXPECT_EQ(w.GetVCmdCalcPrintElmJkn(id), nullptr) << id;
}

} // namespace
