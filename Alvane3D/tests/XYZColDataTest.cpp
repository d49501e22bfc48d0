// Coloured point files: reading with the height filter and a preset count, and writing back.

#include "XYZColData.h"
#include "V3DProgress.h"
#include "V3DTestFiles.h"
#include "VSaveFile.h"

#include <gtest/gtest.h>

using v3dtest::CrLf;

namespace {

struct Read {
    XYZColData data;
    int result = 0;
    Read(v3dtest::Folder& dir, const std::string& bytes, BYTE flag = 0, float minH = -1000, float maxH = 1000,
         int preset = 0)
    {
        data.SetFilter(flag, minH, maxH);
        data.SetCount(preset);
        result = data.Read(dir.Write("pts.txt", bytes), nullptr);
    }
};

} // namespace

// The fields may be split by commas, blanks and tabs in any mix; missing colours are 0, a line
// of fewer than three fields is no point, and CR LF, LF and a lone CR all end lines.
TEST(XYZColDataViewer, ReadsPointLinesOfEveryForm)
{
    v3dtest::Folder dir;
    Read r(dir, "1.5,2.5,3.5\r\n  10 , 20\t30,7,255,128,1\n\n1,2\r-5e1,+6.25,0.125,300,-1\r\n");
    ASSERT_EQ(r.result, 1);
    ASSERT_EQ(r.data.GetCount(), 3);
    const XYZColRec& a = r.data.Rec(0);
    EXPECT_FLOAT_EQ(a.x, 1.5f);
    EXPECT_FLOAT_EQ(a.y, 2.5f);
    EXPECT_FLOAT_EQ(a.z, 3.5f);
    EXPECT_EQ(a.a + a.r + a.g + a.b, 0);
    const XYZColRec& b = r.data.Rec(1);
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.z, 30);
    EXPECT_EQ(b.a, 7);
    EXPECT_EQ(b.r, 255);
    EXPECT_EQ(b.g, 128);
    EXPECT_EQ(b.b, 1);
    const XYZColRec& c = r.data.Rec(2);
    EXPECT_FLOAT_EQ(c.x, -50);
    EXPECT_FLOAT_EQ(c.y, 6.25f);
    EXPECT_EQ(c.a, 300 & 0xFF); // held as a byte
    EXPECT_EQ(c.r, 255);
    EXPECT_DOUBLE_EQ(r.data.MinX(), -50);
    EXPECT_DOUBLE_EQ(r.data.MaxX(), 10);
    EXPECT_DOUBLE_EQ(r.data.MinZ(), 0.125);
    EXPECT_DOUBLE_EQ(r.data.MaxZ(), 30);
}

// Bit 0 drops points at or above the maximum height, bit 1 at or below the minimum.
TEST(XYZColDataViewer, HeightFilterDropsTheBoundsThemselves)
{
    v3dtest::Folder dir;
    const std::string pts = CrLf({"0,0,10.0", "0,0,9.99", "0,0,0.0", "0,0,0.01"});
    struct Case {
        BYTE flag;
        int kept;
    } cases[] = {{0, 4}, {1, 3}, {2, 3}, {3, 2}};
    for (const Case& c : cases) {
        Read r(dir, pts, c.flag, 0.0f, 10.0f);
        EXPECT_EQ(r.data.GetCount(), c.kept) << int(c.flag);
        for (int i = 0; i < r.data.GetCount(); ++i) {
            if (c.flag & 1) {
                EXPECT_LT(r.data.Rec(i).z, 10.0f);
            }
            if (c.flag & 2) {
                EXPECT_GT(r.data.Rec(i).z, 0.0f);
            }
        }
    }
}

// A preset count skips the counting and caps the points kept, counting only those that pass.
TEST(XYZColDataViewer, PresetCountKeepsTheFirstPointsThatPass)
{
    v3dtest::Folder dir;
    std::string pts;
    for (int i = 0; i < 100; ++i) pts += std::to_string(i) + ",0," + std::to_string(i % 2 ? 20 : 5) + "\r\n";
    Read r(dir, pts, 1, 0, 10, 5);
    ASSERT_EQ(r.result, 1);
    ASSERT_EQ(r.data.GetCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(r.data.Rec(i).x, 2.0f * i);
}

// A count no file of that size can hold (or a negative one) fails before any room is made.
TEST(XYZColDataViewer, ImpossiblePresetCountFailsWithAMessage)
{
    v3dtest::Folder dir;
    for (int preset : {-1, 1000000000, 3}) {
        Read r(dir, "1,2,3\n", 0, -1000, 1000, preset);
        EXPECT_EQ(r.result, 0) << preset;
        EXPECT_EQ(r.data.GetCount(), 0);
        EXPECT_FALSE(r.data.GetError().IsEmpty());
    }
    Read fits(dir, "1,2,3\n", 0, -1000, 1000, 1);
    EXPECT_EQ(fits.result, 1);
    EXPECT_EQ(fits.data.GetCount(), 1);
}

// Nothing to read is a failure; points that are all filtered out are not.
TEST(XYZColDataViewer, EmptyAndMissingFilesFailButAllFilteredReads)
{
    v3dtest::Folder dir;
    XYZColData none;
    EXPECT_EQ(none.Read(dir.Path("missing.txt"), nullptr), 0);
    // A preset count (as a viewer file gives it) does not outlive a file that is not there.
    none.SetCount(5);
    EXPECT_EQ(none.Read(dir.Path("missing.txt"), nullptr), 0);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(Read(dir, "").result, 0);
    EXPECT_EQ(Read(dir, " \r\n,,\r\n\t\n").result, 0);
    Read filtered(dir, "0,0,50\n", 1, 0, 10);
    EXPECT_EQ(filtered.result, 1);
    EXPECT_EQ(filtered.data.GetCount(), 0);
    EXPECT_FALSE(filtered.data.HasBounds());
}

// A coordinate beyond a float is not taken as a point; unparsable text reads as 0.
TEST(XYZColDataViewer, OutOfRangeCoordinatesAreNoPoints)
{
    v3dtest::Folder dir;
    Read r(dir, CrLf({"1e39,0,0", "0,nan,0", "abc,2,3"}));
    ASSERT_EQ(r.data.GetCount(), 2);
    EXPECT_FLOAT_EQ(r.data.Rec(0).y, 0); // "nan" is no number: 0
    EXPECT_FLOAT_EQ(r.data.Rec(1).x, 0);
    EXPECT_FLOAT_EQ(r.data.Rec(1).z, 3);
}

namespace {

class StopAfter : public V3DProgress {
public:
    explicit StopAfter(int updates) : m_left(updates) {}
    void SetMessageText(int, const CString& t) override { texts.push_back(t.str()); }
    void SetProcessMax(int bar, int max) override { maxes.push_back({bar, max}); }
    void SetProcessPos(int, int) override { --m_left; }
    int IsStopped() const override { return m_left <= 0; }
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> maxes;

private:
    int m_left;
};

} // namespace

// A stopped read keeps the points read so far, reports on the lower line and bar.
TEST(XYZColDataViewer, StoppedReadKeepsWhatWasRead)
{
    v3dtest::Folder dir;
    std::string pts;
    for (int i = 0; i < 1000; ++i) pts += "1,2,3\n";
    XYZColData data;
    StopAfter stop(3); // positions 0, 100 and 200, then stopped
    ASSERT_EQ(data.Read(dir.Write("p.txt", pts), &stop), 1);
    EXPECT_EQ(data.GetCount(), 201);
    ASSERT_FALSE(stop.texts.empty());
    EXPECT_EQ(stop.texts[0], std::string("点読み込み中(1000)"));
    EXPECT_EQ(stop.maxes.front(), std::make_pair(1, 1000));
}

// The output has three decimals and CR LF; it applies its own filter and reads back the same.
TEST(XYZColDataViewer, WritesThreeDecimalLinesThatReadBack)
{
    v3dtest::Folder dir;
    Read r(dir, CrLf({"1.23456,-2.0004,3.5,9,8,7,6", "10,20,30.5,0,0,0,0", "5,5,-1,1,2,3,4"}));
    ASSERT_EQ(r.data.GetCount(), 3);
    const CString out = dir.Path("out.txt");
    {
        VSaveFile f;
        ASSERT_TRUE(f.Open(out, CFile::modeCreate | CFile::modeWrite));
        int counter = 0;
        EXPECT_EQ(r.data.Write(&f, 3, 0.0f, 30.5f, nullptr, counter), 1);
        EXPECT_EQ(counter, 3); // skipped points count too
        ASSERT_TRUE(f.Commit());
    }
    EXPECT_EQ(v3dtest::ReadAll(out), "1.235,-2.000,3.500,9,8,7,6\r\n");
    XYZColData back;
    ASSERT_EQ(back.Read(out, nullptr), 1);
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_NEAR(back.Rec(0).x, 1.235, 1e-6);
    EXPECT_EQ(back.Rec(0).b, 6);
}
