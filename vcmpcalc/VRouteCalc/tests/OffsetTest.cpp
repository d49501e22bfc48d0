// Offsets from a baseline: the stored block (version 2 written, version 1 read), and the
// distance and offset of points against an independent computation: coordinates turned into the
// baseline's frame for straight baselines, a scan of the circle for arcs.

#include "OffsetData.h"

#include "CMemFile.h"
#include "VCadCalcGrp.h"
#include "VCalcSheet.h"
#include "VGdbTbl.h"
#include "VSurvCompDocFixture.h"
#include "VTestBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Exercises OffsetData at its edges: bytes in, computed rows, and report or sheet out. The helpers
// build calculation records around hand-made blocks and fill in a baseline and its points; a test
// then calls Calc, which returns an empty string on success and writes the distance along the
// baseline to m_A and the signed offset to m_B of each row that has a point. Baseline data sits in
// m_Org and m_IP, and the radius in m_IP.m_B chooses straight or arc unless m_Org carries the
// direction-angle flag. Later steps of a test often reuse the same object, so their order matters.
class Block : public VByteBuilderT<Block> {};

constexpr double kPi = 3.14159265358979323846;

Bytes Stored(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return Bytes(p, p + rec->GetUserDataSize(VCALC_KEY_DATA));
}

std::unique_ptr<VCParts> Work() { return std::unique_ptr<VCParts>(VCadCreateCalcWork(OFFSET_ID)); }

// Builds a record the way a reader meets it: the block under the data key and the title in the
// record's name, outside the block. That is why a refused block can still change the title.
std::unique_ptr<VCParts> WithBlock(const Bytes& b, const char* name = "基線")
{
    auto w = Work();
    w->SetName(name);
    w->SetUserData(VCALC_KEY_DATA, b.data(), static_cast<DWORD>(b.size()));
    return w;
}

// Appends a row by asking PtAt for the index just past the end, which makes the list grow. The
// flag is assigned whole, so the row starts with coordinates but without valid results.
OffsetPtRec* Pt(OffsetData& d, const char* name, double x, double y)
{
    OffsetPtRec* r = d.PtAt(static_cast<int>(d.m_PtList.size()));
    r->m_Name = name;
    r->m_X = x;
    r->m_Y = y;
    r->m_Flag = OFFSETPT_HASXY;
    return r;
}

// The radius r is signed: positive curves from +X towards +Y, negative the other way, and zero
// means a straight baseline. m_Org.m_Flag is left alone, so a direction-angle form set earlier
// stays in force.
void Baseline(OffsetData& d, double ox, double oy, double ex, double ey, double r = 0.0)
{
    d.m_Org.m_X = ox;
    d.m_Org.m_Y = oy;
    d.m_IP.m_X = ex;
    d.m_IP.m_Y = ey;
    d.m_IP.m_B = r;
}

} // namespace

TEST(OffsetData, NewElementWritesVersion2)
{
    OffsetData d;
    auto w = Work();
    ASSERT_EQ(d.SetVGdbRecCalcData(w.get()), 1);
    // Layout: version, option byte, the IP, the origin, then the row count. The IP and the origin
    // each hold a number, a name, four doubles (X, Y, A, B) and a flag byte.
    const Bytes want = Block()
                           .i32(2)
                           .u8(0)
                           .i32(0)
                           .text("")
                           .f64(0)
                           .f64(0)
                           .f64(0)
                           .f64(0)
                           .u8(0)
                           .i32(0)
                           .text("")
                           .f64(0)
                           .f64(0)
                           .f64(0)
                           .f64(0)
                           .u8(0)
                           .i32(0)
                           .get();
    EXPECT_EQ(Stored(w.get()), want);
}

TEST(OffsetData, Version2RoundTripsAndVersion1Reads)
{
    const Bytes v2 = Block()
                         .i32(2)
                         .u8(0x81)
                         .i32(7)
                         .text("IP")
                         .f64(10)
                         .f64(20)
                         .f64(0)
                         .f64(-55.5)
                         .u8(0x10)
                         .i32(3)
                         .text("BP")
                         .f64(1)
                         .f64(2)
                         .f64(1.25)
                         .f64(0)
                         .u8(0x02)
                         .i32(2)
                         .i32(0)
                         .text("P1")
                         .f64(5)
                         .f64(3)
                         .f64(5)
                         .f64(3)
                         .u8(0x11)
                         .i32(9)
                         .text("")
                         .f64(-1)
                         .f64(-2)
                         .f64(0)
                         .f64(0)
                         .u8(0)
                         .get();
    OffsetData d;
    // Three rows go in before a block with two is read, so the checks below show that reading
    // replaces the list and does not append or merge.
    Pt(d, "old", 1, 1);
    Pt(d, "old2", 1, 1);
    Pt(d, "old3", 1, 1);
    ASSERT_EQ(d.GetVGdbRecCalcData(WithBlock(v2, "道路").get()), 1);
    EXPECT_EQ(d.title, CString("道路"));
    EXPECT_EQ(d.m_Opt, 0x81);
    EXPECT_EQ(d.m_IP.m_B, -55.5);
    EXPECT_EQ(d.m_Org.m_Flag, 0x02);
    ASSERT_EQ(d.m_PtList.size(), 2u);
    EXPECT_EQ(d.m_PtList[1]->m_PtNo, 9);
    EXPECT_EQ(d.IsPtName("P1"), 1);
    EXPECT_EQ(d.IsPtName("old"), 0);
    // The second row read has an empty name, yet an empty query must not match it.
    EXPECT_EQ(d.IsPtName(""), 0);
    auto again = Work();
    ASSERT_EQ(d.SetVGdbRecCalcData(again.get()), 1);
    // Byte equality after a read and a write shows that nothing is lost, including flag bits and
    // the values of rows that were never computed here.
    EXPECT_EQ(Stored(again.get()), v2);
    EXPECT_EQ(again->GetName(), CString("道路"));

    // In version 1 the IP and the origin have three doubles each, without m_B; the rows already
    // have four. Reading the baseline records with the version 2 layout would shift everything
    // after the first of them.
    const Bytes v1 = Block()
                         .i32(1)
                         .u8(0)
                         .i32(0)
                         .text("IP")
                         .f64(10)
                         .f64(0)
                         .f64(0)
                         .u8(0)
                         .i32(0)
                         .text("BP")
                         .f64(0)
                         .f64(0)
                         .f64(0)
                         .u8(0)
                         .i32(1)
                         .i32(0)
                         .text("P")
                         .f64(5)
                         .f64(3)
                         .f64(0)
                         .f64(0)
                         .u8(0x10)
                         .get();
    OffsetData e;
    ASSERT_EQ(e.GetVGdbRecCalcData(WithBlock(v1).get()), 1);
    EXPECT_EQ(e.m_IP.m_Name, CString("IP"));
    // The value absent from version 1 must come out as zero, because a nonzero m_B would turn an
    // old straight baseline into an arc.
    EXPECT_EQ(e.m_IP.m_B, 0.0);
    EXPECT_EQ(e.Form(), OffsetForm::Straight);
    EXPECT_TRUE(e.Calc().IsEmpty());
    EXPECT_NEAR(e.m_PtList[0]->m_B, 3.0, 1e-12);

    // Cut short, another version, a count beyond the block: refused, nothing but the title changes.
    for (size_t n = 0; n < v2.size(); ++n) {
        auto cut = WithBlock(Bytes(v2.begin(), v2.begin() + static_cast<std::ptrdiff_t>(n)), "切");
        EXPECT_EQ(e.GetVGdbRecCalcData(cut.get()), 0) << n;
        ASSERT_EQ(e.m_PtList.size(), 1u);
        EXPECT_EQ(e.m_IP.m_X, 10.0);
    }
    Bytes v3 = v2;
    // The version's low byte comes first, so this changes 2 into 3 and leaves the rest of the
    // block well formed.
    v3[0] = 3;
    EXPECT_EQ(e.GetVGdbRecCalcData(WithBlock(v3).get()), 0);
    // The count claims 2147483647 rows and no row bytes follow. It has to be refused without
    // touching the existing list.
    const Bytes huge = Block()
                           .i32(2)
                           .u8(0)
                           .i32(0)
                           .text("")
                           .f64(0)
                           .f64(0)
                           .f64(0)
                           .f64(0)
                           .u8(0)
                           .i32(0)
                           .text("")
                           .f64(0)
                           .f64(0)
                           .f64(0)
                           .f64(0)
                           .u8(0)
                           .i32(0x7fffffff)
                           .get();
    EXPECT_EQ(e.GetVGdbRecCalcData(WithBlock(huge).get()), 0);
    EXPECT_EQ(e.m_PtList.size(), 1u);
}

TEST(OffsetData, StraightBaselinesGiveDistanceAndSignedOffset)
{
    // Origin, IP, point, then the expected distance and offset. The distance is negative when the
    // foot lies behind the origin; the offset is positive on the +Y side of a baseline running
    // along +X, so reversing the baseline flips its sign.
    struct Case {
        double ox, oy, ex, ey, px, py, dist, off;
    };
    // The foot of (0, 10) on the diagonal is (5, 5), which is 5√2, about 7.071, from both the
    // origin and the point.
    const double r2 = 5.0 * std::sqrt(2.0);
    const Case cases[] = {
        {0, 0, 10, 0, 5, 3, 5, 3},
        {0, 0, 10, 0, 5, -3, 5, -3},
        {0, 0, 10, 0, -4, 2, -4, 2},
        {0, 0, -10, 0, -5, 3, 5, -3},
        {0, 0, 0, -10, 3, -5, 5, 3},
        {0, 0, 10, 10, 0, 10, r2, r2},
        {0, 0, 10, 10, 10, 0, r2, -r2},
        {0, 0, 10, 10, 3, 3, 4.242640687, 0},
        // The foot is the origin: the point's real offset, in every direction of the baseline.
        {0, 0, 10, 10, -5, 5, 0, r2},
        {0, 0, 10, 0, 0, 4, 0, 4},
        {1, 1, 1, 1, 1, 6, 0, 5},
        // A baseline a hair off 0°: the foot ahead stays ahead.
        {0, 0, 10, -1e-9, 5, 1, 5, 1},
    };
    for (const Case& c : cases) {
        OffsetData d;
        Baseline(d, c.ox, c.oy, c.ex, c.ey);
        Pt(d, "P", c.px, c.py);
        ASSERT_TRUE(d.Calc().IsEmpty());
        const OffsetPtRec& r = *d.m_PtList[0];
        // Compared whole: Calc adds the valid bit and must keep the bit that says the row has
        // coordinates.
        EXPECT_EQ(r.m_Flag, OFFSETPT_HASXY | OFFSETPT_VALID);
        EXPECT_NEAR(r.m_A, c.dist, 1e-6) << c.ex << "," << c.ey << " " << c.px << "," << c.py;
        EXPECT_NEAR(r.m_B, c.off, 1e-6) << c.ex << "," << c.ey << " " << c.px << "," << c.py;
        EXPECT_NE(d.m_Opt & OFFSET_CALCED, 0);
    }
}

TEST(OffsetData, DirectionAngleFormIgnoresTheIP)
{
    OffsetData d;
    Baseline(d, 1, 1, 500, -300);
    // The baseline now runs from the origin along the angle in m_Org.m_A. At π/2 it runs along +Y,
    // so (4, 9), seen from (1, 1), is 8 ahead and 3 to the negative side.
    d.m_Org.m_Flag = OFFSETPT_DIRFORM;
    d.m_Org.m_A = kPi / 2;
    Pt(d, "P", 4, 9);
    // Created without the coordinate flag; 7 and 8 are markers that would betray any write by
    // Calc.
    OffsetPtRec* empty = d.PtAt(1);
    empty->m_A = 7;
    empty->m_B = 8;
    ASSERT_TRUE(d.Calc().IsEmpty());
    EXPECT_NEAR(d.m_PtList[0]->m_A, 8, 1e-12);
    EXPECT_NEAR(d.m_PtList[0]->m_B, -3, 1e-12);
    // In this form the angle is input, so Calc must not overwrite it with the direction towards
    // the unused IP.
    EXPECT_EQ(d.m_Org.m_A, kPi / 2);
    // A row without a point keeps its old values and no valid results.
    EXPECT_EQ(empty->m_A, 7);
    EXPECT_EQ(empty->m_B, 8);
    EXPECT_EQ(empty->m_Flag, 0);
}

// Points around a baseline in every direction, checked in the baseline's own frame: the
// coordinates turned by the rotation that takes the baseline onto +X, built from its two points.
TEST(OffsetData, RandomStraightBaselinesAgreeWithTheBaselinesFrame)
{
    std::mt19937 rng(72);
    std::uniform_real_distribution<double> u(-1000.0, 1000.0);
    for (int k = 0; k < 500; ++k) {
        OffsetData d;
        const double ox = u(rng), oy = u(rng);
        double ex = u(rng), ey = u(rng);
        // The two remainders differ, so one baseline never has both coordinates forced equal; that
        // would make len zero and the divisions below meaningless.
        if (k % 50 == 0) ey = oy; // along the axes too
        if (k % 50 == 1) ex = ox;
        Baseline(d, ox, oy, ex, ey);
        const double len = std::hypot(ex - ox, ey - oy);
        const double c = (ex - ox) / len, s = (ey - oy) / len;
        for (int i = 0; i < 8; ++i) Pt(d, "P", u(rng), u(rng));
        ASSERT_TRUE(d.Calc().IsEmpty());
        for (const auto& r : d.m_PtList) {
            const double dx = r->m_X - ox, dy = r->m_Y - oy;
            // The dot product with the unit direction gives the distance, and the cross product on
            // the next line the offset. For a baseline along +X, c is 1 and s is 0, leaving dx and
            // dy.
            EXPECT_NEAR(r->m_A, c * dx + s * dy, 1e-7);
            EXPECT_NEAR(r->m_B, -s * dx + c * dy, 1e-7);
        }
    }
}

TEST(OffsetData, ArcQuarterAheadAndBehind)
{
    // Counter-clockwise arc of radius 10 from (0, 0) to (10, 10) about (0, 10).
    OffsetData d;
    Baseline(d, 0, 0, 10, 10, 10);
    Pt(d, "ahead", 15, 10);
    Pt(d, "behind", -12, 10);
    Pt(d, "inside", 5, 10);
    Pt(d, "atOrigin", 0, -3);
    ASSERT_TRUE(d.Calc().IsEmpty());
    // A quarter of the circumference, about 15.708. "behind" has its foot at (-10, 10), off the
    // arc between the two points, so the whole circle counts and the shorter way round gives -q.
    const double q = kPi * 10 / 2;
    EXPECT_NEAR(d.m_PtList[0]->m_A, q, 1e-9);
    // The centre is on the positive side of this arc: a point 15 from it is 5 outside and gets -5,
    // while "inside", at 5 from it, gets +5.
    EXPECT_NEAR(d.m_PtList[0]->m_B, -5, 1e-9);
    EXPECT_NEAR(d.m_PtList[1]->m_A, -q, 1e-9);
    EXPECT_NEAR(d.m_PtList[1]->m_B, -2, 1e-9);
    EXPECT_NEAR(d.m_PtList[2]->m_B, 5, 1e-9);
    EXPECT_NEAR(d.m_PtList[3]->m_A, 0, 1e-9);
    EXPECT_NEAR(d.m_PtList[3]->m_B, -3, 1e-9);
}

// Arcs of both hands and many radii: the foot found by scanning the circle for the nearest point,
// the distance counted in scan steps along the running direction, the side from the scanned
// tangent.
TEST(OffsetData, RandomArcsAgreeWithAScanOfTheCircle)
{
    std::mt19937 rng(7272);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    constexpr int kSteps = 200000;
    for (int k = 0; k < 60; ++k) {
        const double R = 1.0 + 99.0 * std::fabs(u(rng));
        const bool left = k % 2 == 0;
        // Centre, start and end on the circle, the end less than half a turn along.
        const double cx = 300 * u(rng), cy = 300 * u(rng);
        const double a0 = kPi * u(rng);
        // From 0.05 to 0.95 of half a turn. Two points, a radius and a hand still leave a short
        // and a long arc; staying below half a turn keeps the intended centre the one of the short
        // arc.
        const double sweep = kPi * (0.05 + 0.9 * std::fabs(u(rng)));
        const double dir = left ? 1.0 : -1.0;
        OffsetData d;
        Baseline(d, cx + R * std::cos(a0), cy + R * std::sin(a0), cx + R * std::cos(a0 + dir * sweep),
                 cy + R * std::sin(a0 + dir * sweep), left ? R : -R);
        // The square reaches 2.5 radii from the centre each way, so feet fall all round the circle
        // and points lie both inside and outside it.
        for (int i = 0; i < 6; ++i) Pt(d, "P", cx + 2.5 * R * u(rng), cy + 2.5 * R * u(rng));
        ASSERT_TRUE(d.Calc().IsEmpty());
        const double step = 2 * kPi / kSteps;
        for (const auto& r : d.m_PtList) {
            int best = 0;
            double bestD = 1e300;
            for (int j = 0; j < kSteps; ++j) {
                const double a = a0 + dir * step * j;
                const double dd = std::hypot(cx + R * std::cos(a) - r->m_X, cy + R * std::sin(a) - r->m_Y);
                if (dd < bestD) bestD = dd, best = j;
            }
            if (std::abs(best - kSteps / 2) < 10) continue; // half way round: either way is as far
            // Indices past the half turn count backwards. With 200000 steps, best = 150000 is
            // 50000 steps behind the start, which gives -π/2 · R.
            const double along = best <= kSteps / 2 ? best * step * R : -(kSteps - best) * step * R;
            const double a = a0 + dir * step * best;
            const double tx = -dir * std::sin(a), ty = dir * std::cos(a); // running direction
            const double fx = cx + R * std::cos(a), fy = cy + R * std::sin(a);
            // The cross product of the running direction and the vector from foot to point; its
            // sign follows the same side rule as straight baselines, whichever way the arc turns.
            const double side = tx * (r->m_Y - fy) - ty * (r->m_X - fx) > 0 ? 1.0 : -1.0;
            // The scan can only land on a step, so the distance is compared to within one step of
            // arc. The offset can be held tighter, since near the foot of a point well off the
            // circle the distance changes with the square of the angle.
            EXPECT_NEAR(r->m_A, along, step * R) << k;
            EXPECT_NEAR(r->m_B, side * bestD, 1e-6 * R) << k;
        }
    }
}

TEST(OffsetData, ArcsThatCannotBeBuiltAreRefused)
{
    OffsetData d;
    // The points are 30 apart and a circle of radius 10 spans at most 20, so no arc joins them.
    Baseline(d, 0, 0, 30, 0, 10);
    // 42 is a marker: a refused calculation must leave earlier row values alone and not set the
    // computed bit.
    Pt(d, "P", 5, 3)->m_A = 42;
    EXPECT_FALSE(d.Calc().IsEmpty());
    EXPECT_EQ(d.m_PtList[0]->m_A, 42);
    EXPECT_EQ(d.m_Opt & OFFSET_CALCED, 0);
    // Coincident points leave the arc's centre undetermined, so this is refused too, although the
    // radius itself is usable.
    Baseline(d, 2, 2, 2, 2, 10);
    EXPECT_FALSE(d.Calc().IsEmpty());
    // Without the radius the same points make a straight baseline along +X.
    Baseline(d, 2, 2, 2, 2, 0);
    EXPECT_TRUE(d.Calc().IsEmpty());
    // The point (5, 3) is still in the list, and 5 - 2 = 3 along +X from the origin (2, 2).
    EXPECT_NEAR(d.m_PtList[0]->m_A, 3, 1e-12);
}

TEST(OffsetData, ReportShowsOnlyRowsWithPointsAndSignlessOffsetsOnRequest)
{
    VSurvCompDoc doc;
    OffsetData d;
    d.Init(&doc.man, nullptr);
    Baseline(d, 0, 0, 10, 0);
    Pt(d, "A", 5, -3);
    d.PtAt(1);
    Pt(d, "B", 2, 1);
    d.Calc();
    d.m_Opt |= OFFSET_UNSIGNED;
    CMemFile f;
    ASSERT_EQ(d.OutputCSV(&f), 1);
    const ULONGLONG n = f.GetLength();
    std::string got(static_cast<size_t>(n), '\0');
    // Writing leaves the position at the end of the file; without going back to the start, Read
    // would return nothing.
    f.SeekToBegin();
    f.Read(got.data(), static_cast<UINT>(n));
    // Name, X, Y, distance, offset. Only the offset loses its sign; the Y coordinate stays -3.000.
    EXPECT_NE(got.find("A,5.000,-3.000,5.000,3.000\r\n"), std::string::npos) << got;
    EXPECT_NE(got.find("B,2.000,1.000,2.000,1.000\r\n"), std::string::npos) << got;
    EXPECT_NE(got.find("基線の原点,,0.000,0.000,"), std::string::npos) << got;
    EXPECT_NE(got.find(",測点名,X座標,Y座標,方向角\r\nIP,,10.000,0.000\r\n"), std::string::npos) << got;
    // An arc baseline has its radius column; the direction-angle form no IP line.
    d.m_IP.m_B = -20;
    // Drops the valid bit without recalculating, so the row must end after its coordinates and not
    // show the stale results still held in it.
    d.m_PtList[0]->m_Flag = OFFSETPT_HASXY;
    CMemFile g;
    ASSERT_EQ(d.OutputCSV(&g), 1);
    std::string arc(static_cast<size_t>(g.GetLength()), '\0');
    g.SeekToBegin();
    g.Read(arc.data(), static_cast<UINT>(arc.size()));
    EXPECT_NE(arc.find(",測点名,X座標,Y座標,方向角,半径\r\nIP,,10.000,0.000,,-20.000\r\n"), std::string::npos) << arc;
    EXPECT_NE(arc.find("\r\nA,5.000,-3.000\r\n"), std::string::npos) << arc;
    d.m_Org.m_Flag = OFFSETPT_DIRFORM;
    CMemFile h;
    ASSERT_EQ(d.OutputCSV(&h), 1);
    std::string dir(static_cast<size_t>(h.GetLength()), '\0');
    h.SeekToBegin();
    h.Read(dir.data(), static_cast<UINT>(dir.size()));
    EXPECT_EQ(dir.find("IP,"), std::string::npos) << dir;
    // The radius is still -20 here, so the missing column shows that the direction-angle form
    // takes precedence over the arc.
    EXPECT_NE(dir.find(",測点名,X座標,Y座標,方向角\r\n基線の原点,"), std::string::npos) << dir;
}

TEST(OffsetData, PrintedSheetFollowsTheBaselineForm)
{
    VSurvCompDoc doc;
    OffsetData d;
    d.Init(&doc.man, nullptr);
    Baseline(d, 0, 0, 10, 0);
    d.m_IP.m_Name = "IP1";
    Pt(d, "A", 5, -3);
    d.PtAt(1);
    Pt(d, "B", 2, 1);
    ASSERT_TRUE(d.Calc().IsEmpty());
    // Leaves B with coordinates but no valid results, the state its blank cells below depend on.
    d.m_PtList[2]->m_Flag &= static_cast<BYTE>(~OFFSETPT_VALID);
    VCalcSheet s;
    ASSERT_EQ(d.CreateCalcSheet(&s, 0, 0), 1);
    ASSERT_EQ(s.FormNum(), 2);
    EXPECT_EQ(s.forms[0].baseWidths.size(), 5u);
    // The headings start at column 1 because column 0 holds the row labels, "IP" and the origin's.
    EXPECT_EQ(s.forms[0].header.front().col, 1);
    EXPECT_EQ(s.CellText(0, 0, 0), CString("IP"));
    EXPECT_EQ(s.CellText(0, 0, 1), CString("IP1"));
    EXPECT_EQ(s.CellText(0, 0, 2), CString("10.000"));
    EXPECT_EQ(s.CellText(0, 1, 0), CString("基線の原点"));
    EXPECT_FALSE(s.CellText(0, 1, 4).IsEmpty());
    // Rows without a point are skipped; a row not computed shows its point only.
    EXPECT_EQ(s.forms[1].main, (std::vector<int>{0, 2}));
    EXPECT_EQ(s.CellText(1, 0, 4), CString("-3.000"));
    EXPECT_EQ(s.CellText(1, 1, 0), CString("B"));
    EXPECT_EQ(s.CellText(1, 1, 3), CString());
    d.m_Opt |= OFFSET_UNSIGNED;
    VCalcSheet u;
    ASSERT_EQ(d.CreateCalcSheet(&u, 0, 0), 1);
    // No Calc runs between the two sheets, so the sign is removed while the sheet is made and the
    // stored offset stays -3.
    EXPECT_EQ(u.CellText(1, 0, 4), CString("3.000"));

    // An arc adds the radius column; the direction-angle form shows the IP's label alone.
    d.m_IP.m_B = -20;
    VCalcSheet arc;
    ASSERT_EQ(d.CreateCalcSheet(&arc, 0, 0), 1);
    EXPECT_EQ(arc.forms[0].baseWidths.size(), 6u);
    EXPECT_EQ(arc.CellText(0, 0, 5), CString("-20.000"));
    // The radius belongs to the IP's row; the origin's cell in that column stays blank.
    EXPECT_EQ(arc.CellText(0, 1, 5), CString());
    d.m_Org.m_Flag = OFFSETPT_DIRFORM;
    VCalcSheet dir;
    ASSERT_EQ(d.CreateCalcSheet(&dir, 0, 0), 1);
    EXPECT_EQ(dir.forms[0].baseWidths.size(), 5u);
    EXPECT_EQ(dir.forms[0].records[0].size(), 1u);
    EXPECT_EQ(dir.CellText(0, 0, 0), CString("IP"));
    // X and Y share their room: a wide X widens both.
    d.m_Org.m_X = 123456789012.0;
    VCalcSheet wide;
    ASSERT_EQ(d.CreateCalcSheet(&wide, 0, 0), 1);
    const auto w = wide.Widths(4.0);
    EXPECT_GT(w[0][2], 30 * 4.0 / 8);
    EXPECT_DOUBLE_EQ(w[0][2], w[0][3]);
}
