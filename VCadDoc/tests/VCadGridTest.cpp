#include "VCadGrid.h"
#include "CMemFile.h"
#include "VMatrix.h"
#include "VPt.h"
#include "VRecordDC.h"
#include "VRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

VMatrix Scale(double s)
{
    VMatrix m;
    m.Scale(s, -s);
    m.Move(0, 500);
    return m;
}

int Lines(const VRecordDC& dc) { return dc.Count("LineTo") + dc.Count("Polyline"); }

std::vector<BYTE> Bytes(CMemFile& f)
{
    std::vector<BYTE> b(static_cast<size_t>(f.GetLength()));
    f.SeekToBegin();
    f.Read(b.data(), static_cast<UINT>(b.size()));
    return b;
}

} // namespace

// Pitch 10 at 0.39 device units per paper unit is 3.9 units and draws nothing; 0.5 draws. A
// pitch of zero, below zero, not a number or far below a pixel draws nothing and returns.
TEST(VCadGrid, DevicePitchThreshold)
{
    VCadGridPrm p;
    const VRect area(0, 0, 400, 400);
    for (double s : {0.39, 0.5}) {
        VRecordDC dc(500, 500);
        VCadGridDraw(p, area, dc, Scale(s), nullptr);
        EXPECT_EQ(Lines(dc) > 0, s >= 0.5) << s;
    }
    for (double pitch : {0.0, -10.0, 1e-300, std::numeric_limits<double>::quiet_NaN()}) {
        VCadGridPrm bad;
        bad.pitchX = bad.pitchY = pitch;
        VRecordDC dc(500, 500);
        VCadGridDraw(bad, area, dc, Scale(1), nullptr);
        EXPECT_EQ(Lines(dc), 0) << pitch;
    }
    // Pitch Y far below a pixel while pitch X passes: still nothing, and no endless loop.
    VCadGridPrm thin;
    thin.pitchY = 1e-9;
    VRecordDC dc(500, 500);
    VCadGridDraw(thin, area, dc, Scale(1), nullptr);
    EXPECT_EQ(Lines(dc), 0);
    // A pitch far beyond the sheet draws at most the lines through the origin.
    VCadGridPrm wide;
    wide.pitchX = wide.pitchY = 1e300;
    VRecordDC big(500, 500);
    VCadGridDraw(wide, area, big, Scale(1), nullptr);
    EXPECT_LE(Lines(big), 4);
}

// The interval pens: entry 4 (100) wins over entry 0 (50) at 100, the axis pen at 0, the normal
// pen elsewhere, negative multiples included.
TEST(VCadGrid, IntervalPens)
{
    VCadGridPrm p;
    p.pitchX = p.pitchY = 10;
    VCadGridColPrm c;
    c.axis = {1, RGB(1, 0, 0), 0};
    c.normal = {1, RGB(2, 0, 0), 0};
    c.interval[0].on = 1;
    c.interval[0].interval = 50;
    c.interval[0].color = RGB(3, 0, 0);
    c.interval[4].on = 1;
    c.interval[4].interval = 100;
    c.interval[4].color = RGB(4, 0, 0);
    VRecordDC dc(2000, 2000);
    VMatrix m;
    m.Move(1000, 1000);
    VCadGridDraw(p, VRect(-150, -5, 150, 5), dc, m, &c);
    // The pen selected before each vertical line, by its device x.
    std::vector<std::pair<int, double>> seen;
    double pen = -1;
    for (const VDCCall& call : dc.Calls()) {
        if (call.name == "SelectPen") pen = call.args[2];
        if (call.name == "MoveTo" && call.args[1] < 1000 && dc.Calls().size()) seen.push_back({int(call.args[0]), pen});
    }
    const auto penAt = [&](int x) {
        for (const auto& s : seen)
            if (s.first == x) return s.second;
        return -1.0;
    };
    EXPECT_EQ(penAt(1100), RGB(4, 0, 0));
    EXPECT_EQ(penAt(900), RGB(4, 0, 0));
    EXPECT_EQ(penAt(1050), RGB(3, 0, 0));
    EXPECT_EQ(penAt(1000), RGB(1, 0, 0));
    EXPECT_EQ(penAt(1010), RGB(2, 0, 0));
}

// Crosses are drawn only at nodes inside the device rectangle, five pixels each way.
TEST(VCadGrid, CrossesInsideTheArea)
{
    VCadGridPrm p;
    p.lineMode = 0;
    p.angle = 30 * 3.14159265358979323846 / 180;
    VRecordDC dc(1000, 1000);
    VCadGridDraw(p, VRect(0, 0, 100, 100), dc, Scale(2), nullptr);
    int crosses = 0;
    for (const VDCCall& c : dc.Calls()) {
        if (c.name != "MoveTo") continue;
        ++crosses;
        EXPECT_GE(c.args[0], -2);
        EXPECT_LE(c.args[0], 202);
    }
    EXPECT_GT(crosses, 0);
    EXPECT_EQ(crosses % 2, 0);
}

TEST(VCadGrid, SnapToSubdivisions)
{
    VCadGridPrm p;
    p.pitchX = 10;
    p.divX = 2;
    p.orgX = 3;
    VPt q{7.4, 0};
    EXPECT_EQ(VCadGridSnap(p, &q, 0.5), 0);
    EXPECT_DOUBLE_EQ(q.x, 7.4);
    EXPECT_EQ(VCadGridSnap(p, &q, 1), 1);
    EXPECT_NEAR(q.x, 8, 1e-12);
    EXPECT_NEAR(q.y, 0, 1e-12);
    VCadGridPrm zero;
    zero.pitchX = 0;
    VPt r{1, 1};
    EXPECT_EQ(VCadGridSnap(zero, &r, 100), 0);
}

// Streams: 133 and 48 bytes with version 1; readers refuse another version and a short stream.
TEST(VCadGrid, StreamsAndRegistry)
{
    VCadGridColPrm c;
    c.interval[2].on = 1;
    c.interval[2].interval = 25;
    CMemFile fc;
    ASSERT_EQ(VCadGridWrite(fc, &c), 1);
    std::vector<BYTE> bc = Bytes(fc);
    ASSERT_EQ(bc.size(), 133u);
    EXPECT_EQ(bc[0], 1);
    VCadGridColPrm back;
    CMemFile in(bc.data(), static_cast<UINT>(bc.size()));
    ASSERT_EQ(VCadGridRead(in, &back), 1);
    EXPECT_EQ(back.interval[2].interval, 25);
    EXPECT_EQ(back.axis.color, 0x808080u);

    VCadGridPrm p;
    p.angle = 0.25;
    p.divY = 4;
    CMemFile fp;
    ASSERT_EQ(VCadGridWrite(fp, &p), 1);
    std::vector<BYTE> bp = Bytes(fp);
    ASSERT_EQ(bp.size(), 48u);
    VCadGridPrm pb;
    CMemFile pin(bp.data(), static_cast<UINT>(bp.size()));
    ASSERT_EQ(VCadGridRead(pin, &pb), 1);
    EXPECT_EQ(pb.angle, 0.25);
    EXPECT_EQ(pb.divY, 4);
    bp[0] = 2;
    CMemFile bad(bp.data(), static_cast<UINT>(bp.size()));
    EXPECT_EQ(VCadGridRead(bad, &pb), 0);
    CMemFile cut(bc.data(), 60);
    EXPECT_EQ(VCadGridRead(cut, &back), 0);

    ASSERT_EQ(VCadGridWrite(CString("test"), &c), 1);
    VCadGridColPrm reg;
    ASSERT_EQ(VCadGridRead(CString("test"), &reg), 1);
    EXPECT_EQ(reg.interval[2].interval, 25);
    reg.normal.width = 7;
    EXPECT_EQ(VCadGridRead(CString("none"), &reg), 0);
    EXPECT_EQ(reg.normal.width, 7);
}
