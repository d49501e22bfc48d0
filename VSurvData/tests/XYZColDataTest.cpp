// Coloured XYZ points: columns and separators, lines that give no point, low bytes, bounds in
// single precision, the progress window's count, position and stop, and damaged files.

#include "XYZColData.h"
#include "VCmdProgressDlg.h"
#include "VTextCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

namespace {

CString Write(const QTemporaryDir& dir, const char* name, const std::string& text)
{
    const QString p = dir.filePath(name);
    std::ofstream(p.toStdString(), std::ios::binary) << text;
    return VPathFromNative(p.toStdString());
}

struct Progress : XYZColProgress {
    CString message;
    int max = -1;
    std::vector<int> pos;
    int stopAfter = -1; // answers a stop once this many positions were set
    void SetMessageText(const CString& t) override { message = t; }
    void SetProcessMax(int m) override { max = m; }
    void SetProcessPos(int p) override { pos.push_back(p); }
    bool StopRequested() const override { return stopAfter >= 0 && static_cast<int>(pos.size()) >= stopAfter; }
};

} // namespace

TEST(XYZColData, ColumnsSeparatorsAndBounds)
{
    QTemporaryDir dir;
    XYZColData d;
    ASSERT_EQ(d.Read(Write(dir, "a.txt", "1.5,2.5,3.5,7,255,128,0\n")), 1);
    ASSERT_EQ(d.GetCount(), 1u);
    const XYZColRec& r = *d.Rec(0);
    EXPECT_EQ(r.X, 1.5f);
    EXPECT_EQ(r.Y, 2.5f);
    EXPECT_EQ(r.Z, 3.5f);
    EXPECT_EQ(r.Val, 7);
    EXPECT_EQ(r.ColR, 255);
    EXPECT_EQ(r.ColG, 128);
    EXPECT_EQ(r.ColB, 0);
    EXPECT_EQ(d.MinX(), 1.5);
    EXPECT_EQ(d.MaxZ(), 3.5);

    // A count line and a line of two values give no point; runs of separators count as one; a
    // lone CR ends a line as LF does.
    XYZColData e;
    ASSERT_EQ(
        e.Read(Write(dir, "b.txt",
                     "3\r\n1 2\r\n\r\n 1\t2 , 3  300\r\n0.1,,0.2,0.3,1,2\r-1 5 6\r-1e40 5 6\n1e400 0 0\n1e-400 8 9")),
        1);
    ASSERT_EQ(e.GetCount(), 4u);
    EXPECT_EQ(e.Rec(0)->Z, 3.0f);
    EXPECT_EQ(e.Rec(0)->Val, 44);
    EXPECT_EQ(e.Rec(0)->ColR, 0);
    EXPECT_EQ(e.Rec(1)->Y, 0.2f);
    EXPECT_EQ(e.Rec(1)->ColR, 2);
    EXPECT_EQ(e.Rec(2)->X, -1.0f);
    // A coordinate beyond single precision is no point (never one at 0 or at infinity); one too
    // small for any number is 0.
    EXPECT_EQ(e.Rec(3)->X, 0.0f);
    EXPECT_EQ(e.Rec(3)->Z, 9.0f);
    EXPECT_EQ(e.MinY(), static_cast<double>(0.2f));
    EXPECT_EQ(e.MaxY(), 8.0);
    EXPECT_EQ(e.MinX(), -1.0);

    e.Clear();
    EXPECT_EQ(e.GetCount(), 0u);
    EXPECT_TRUE(std::isinf(e.MinX()) && e.MinX() > 0);
    EXPECT_EQ(e.Read(Write(dir, "c.txt", " \n,\t\r\n")), 0);
    EXPECT_EQ(e.Read(VPathFromNative(dir.filePath("none.txt").toStdString())), 0);
    EXPECT_EQ(e.GetCount(), 0u);
}

// The window gets the count and a position every hundred points and near the end; a stop keeps
// the points read so far and still reads as success.
TEST(XYZColData, ProgressAndStop)
{
    QTemporaryDir dir;
    std::string text;
    for (int i = 0; i < 250; ++i) text += std::to_string(i) + " 0 0\n";
    const CString path = Write(dir, "p.txt", text);
    XYZColData d;
    Progress p;
    ASSERT_EQ(d.Read(path, &p), 1);
    EXPECT_EQ(p.message, CString("点読み込み中(250)"));
    EXPECT_EQ(p.max, 250);
    EXPECT_EQ(p.pos, (std::vector<int>{0, 100, 200, 248}));
    EXPECT_EQ(d.GetCount(), 250u);
    Progress stop;
    stop.stopAfter = 2;
    XYZColData s;
    ASSERT_EQ(s.Read(path, &stop), 1);
    EXPECT_EQ(s.GetCount(), 101u);
}

// A line of any length costs nothing; truncated and mutated copies read or give 0, with bounds
// that hold every point read.
TEST(XYZColData, LongLinesAndMutatedCopies)
{
    QTemporaryDir dir;
    XYZColData d;
    // Digits to no end are beyond any float, and a long fraction reads as its first digits.
    ASSERT_EQ(
        d.Read(Write(dir, "l.txt", std::string(3 << 20, '7') + " 1 2\n0." + std::string(3 << 20, '5') + " 5 6\n")), 1);
    ASSERT_EQ(d.GetCount(), 1u);
    EXPECT_EQ(d.Rec(0)->X, 0.5555555555555556f);
    // A number that straddles the reader's 1 MiB pieces reads as a whole.
    std::string pad;
    while (pad.size() < (1u << 20) - 20) pad += "1 1 1\n";
    pad.append((1u << 20) - 3 - pad.size(), ' ');
    ASSERT_EQ(d.Read(Write(dir, "s.txt", pad + "12345.5 6 7\n")), 1);
    EXPECT_EQ(d.Rec(d.GetCount() - 1)->X, 12345.5f);
    const std::string base = "10.5 20.25 -3 1 2 3 4\n1e3,2e-3,7\n\t5 6 7 8 9\n";
    std::mt19937 rng(38);
    for (int n = 0; n < 2000; ++n) {
        std::string s = base;
        if (n < static_cast<int>(base.size()))
            s.resize(static_cast<size_t>(n));
        else
            for (int k = 0; k < 3; ++k) s[rng() % s.size()] = static_cast<char>(rng() & 0xFF);
        XYZColData e;
        if (!e.Read(Write(dir, "m.txt", s))) continue;
        for (unsigned i = 0; i < e.GetCount(); ++i) {
            const XYZColRec& r = *e.Rec(i);
            ASSERT_TRUE(std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Z));
            ASSERT_TRUE(r.X >= e.MinX() && r.X <= e.MaxX() && r.Z >= e.MinZ() && r.Z <= e.MaxZ());
        }
    }
}

// Under the common progress window: its message and range, and its stop flag ending the reading.
TEST(XYZColData, CommonProgressWindow)
{
    QTemporaryDir dir;
    std::string text;
    for (int i = 0; i < 300; ++i) text += "1 2 3\n";
    const CString path = Write(dir, "w.txt", text);
    VCmdProgressDlg dlg;
    ASSERT_EQ(dlg.Begin("点群", 1, nullptr), 1);
    XYZColData d;
    ASSERT_EQ(d.Read(path, &dlg), 1);
    EXPECT_EQ(d.GetCount(), 300u);
    dlg.m_Abort = 1;
    XYZColData s;
    EXPECT_EQ(s.Read(path, &dlg), 1);
    EXPECT_EQ(s.GetCount(), 0u);
    dlg.End();
    XYZColData n;
    EXPECT_EQ(n.Read(path, static_cast<VCmdProgressDlg*>(nullptr)), 1);
    EXPECT_EQ(n.GetCount(), 300u);
}
