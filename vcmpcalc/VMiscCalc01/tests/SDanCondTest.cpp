// The cross-section input's own computations: the centre elevation against the straight line
// between the two first ground points, every input mode converted into every other and back
// (checked against the row's slope and gradient computed here), the scale boxes, and the drawing
// conditions carried from one run to the next while the others start afresh.

#include "SDanCond.h"
#include "VSysReg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

SDanRec* Add(std::vector<std::unique_ptr<SDanRec>>* side, double dist, double height, BYTE mode = 0,
             BYTE flag = SDANREC_DATA)
{
    auto r = std::make_unique<SDanRec>();
    r->Mode = mode, r->Dist = dist, r->Height = height, r->Flag = flag;
    side->push_back(std::move(r));
    return side->back().get();
}

} // namespace

TEST(SDanCond, CenterHeightIsOnTheLineBetweenTheFirstPoints)
{
    struct Case {
        BYTE hMode;
        double base, dL, hL, dR, hR;
        bool left, right, leftEntered;
        int ok;
        double want;
    } cases[] = {
        {0, 0, 4, 10.0, 6, 15.0, true, true, true, 1, 12.0}, {1, 100, 3, -1, 3, 1, true, true, true, 1, 100.0},
        {0, 0, 0, 10, 0, 12, true, true, true, 0, 0},  // both at the centre
        {0, 0, 4, 10, 6, 15, true, false, true, 0, 0}, // the left side only
        {0, 0, 4, 10, 6, 15, true, true, false, 0, 0}, // left row 0 not entered (row 1 is)
    };
    for (const Case& c : cases) {
        SDanData d;
        d.HMode = c.hMode, d.BaseH = c.base, d.GH = 7.5, d.PosX = 0, d.PosY = 30;
        if (c.left) Add(&d.LData, c.dL, c.hL, 0, c.leftEntered ? SDANREC_DATA : 0);
        if (!c.leftEntered) Add(&d.LData, 5, 11);
        if (c.right) Add(&d.RData, c.dR, c.hR);
        double gh = d.GH;
        ASSERT_EQ(VSDanCenterHeight(d, &gh), c.ok) << c.dL << " " << c.hL;
        if (!c.ok) {
            EXPECT_EQ(gh, 7.5);
            continue;
        }
        // Linear between the two ground points, whatever the placement point.
        const double eL = c.hMode ? c.base + c.hL : c.hL, eR = c.hMode ? c.base + c.hR : c.hR;
        EXPECT_NEAR(gh, eL + (eR - eL) * c.dL / (c.dL + c.dR), 1e-12);
        EXPECT_NEAR(gh, c.want, 1e-12);
    }
}

// Rows typed as distance and height are converted into each mode: the mode's two typed values
// kept, the two others cleared; deriving them again gives the first values back.
TEST(SDanCond, EveryInputModeConvertsIntoEveryOtherAndBack)
{
    const double dists[] = {4.0, 2.5, 6.0}, heights[] = {1.0, -0.5, 2.0};
    for (BYTE dMode : {0, 1})
        for (BYTE hMode : {0, 1})
            for (BYTE mode = 0; mode < 4; ++mode) {
                SCOPED_TRACE(testing::Message() << int(dMode) << int(hMode) << int(mode));
                SDanData d;
                d.DMode = dMode, d.HMode = hMode, d.BaseH = 100;
                double total = 0, elev = 100;
                for (int i = 0; i < 3; ++i) {
                    total += dists[i];
                    elev += heights[i];
                    Add(&d.LData, dMode ? total : dists[i], hMode ? heights[i] : elev);
                }
                d.ReCalcAllDataL(0);
                for (int i = 0; i < 3; ++i) {
                    const SDanRec& r = *d.LData[static_cast<size_t>(i)];
                    EXPECT_NEAR(r.SlopeDist, std::hypot(dists[i], heights[i]), 1e-12) << i;
                    EXPECT_NEAR(r.Slope, heights[i] * 100 / dists[i], 1e-12) << i;
                }
                std::vector<SDanRec> want;
                for (const auto& r : d.LData) want.push_back(*r);
                for (auto& r : d.LData) {
                    r->Mode = mode;
                    if (mode == 1 || mode == 3) r->Dist = 0;
                    if (mode == 2 || mode == 3) r->Height = 0;
                    if (mode == 0 || mode == 2) r->SlopeDist = 0;
                    if (mode == 0 || mode == 1) r->Slope = 0;
                }
                d.ReCalcAllDataL(0);
                for (int i = 0; i < 3; ++i) {
                    const SDanRec& r = *d.LData[static_cast<size_t>(i)];
                    EXPECT_NEAR(r.Dist, want[i].Dist, 1e-9) << i;
                    EXPECT_NEAR(r.Height, want[i].Height, 1e-9) << i;
                    EXPECT_NEAR(r.SlopeDist, want[i].SlopeDist, 1e-9) << i;
                    EXPECT_NEAR(r.Slope, want[i].Slope, 1e-9) << i;
                    EXPECT_EQ(r.Flag & SDANREC_NOCALC, 0) << i;
                }
            }
}

TEST(SDanCond, ImpossibleConversionsLeaveTheRowUncomputed)
{
    SDanData d;
    SDanRec* shortSlope = Add(&d.RData, 0, 3.0, 1); // a slope of 2 under a height of 3
    shortSlope->SlopeDist = 2.0;
    SDanRec* flat = Add(&d.RData, 0, 1.0, 0); // no distance: no gradient
    d.ReCalcAllDataR(0);
    for (const SDanRec* r : {shortSlope, flat}) {
        EXPECT_NE(r->Flag & SDANREC_NOCALC, 0);
        for (double v : {r->Dist, r->Height, r->SlopeDist, r->Slope}) EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_EQ(shortSlope->SlopeDist, 2.0);
    EXPECT_EQ(shortSlope->Height, 3.0);
}

TEST(SDanCond, ScaleBoxes)
{
    // On a drawing of 1/500 (paper scale 2) 1/100 is five times wider, 1/200 two and a half.
    double f = 1;
    ASSERT_EQ(VSDanFactorFromScale(2.0, 100, &f), 1);
    EXPECT_DOUBLE_EQ(f, 5.0);
    EXPECT_DOUBLE_EQ(VSDanScaleFromFactor(2.0, f), 100.0);
    ASSERT_EQ(VSDanFactorFromScale(2.0, 200, &f), 1);
    EXPECT_DOUBLE_EQ(f, 2.5);
    EXPECT_DOUBLE_EQ(VSDanScaleFromFactor(2.0, f), 200.0);
    EXPECT_DOUBLE_EQ(VSDanScaleFromFactor(2.0, 1.0), 500.0);
    for (double n : {0.0, -5.0, std::nan("")}) {
        EXPECT_EQ(VSDanFactorFromScale(2.0, n, &f), 0) << n;
        EXPECT_DOUBLE_EQ(f, 2.5);
    }
    EXPECT_EQ(VSDanFactorFromScale(0.0, 100, &f), 0);
}

TEST(SDanCond, DrawingConditionsPersistOthersDoNot)
{
    SDanData fresh;
    SDanData a;
    a.DMode = 1, a.HMode = 1, a.DL = 55.5, a.DLDist = 30, a.DLOff = 2, a.TOff = 12, a.CenDist = 14;
    a.HFlag1 = 0x0F, a.HFlag2 = 1, a.CenOff = 3, a.PosMode = 1, a.XScaleA = 5, a.YScaleA = 2.5;
    a.Name = "No.1", a.GH = 10, a.BaseH = 20, a.PosX = 1, a.PosY = 2, a.LRangeFlag = 1, a.LRange = 9;
    a.RRangeFlag = 3, a.RRange = 8;
    VSDanSaveConds(a);
    SDanData b;
    VSDanLoadConds(&b);
    EXPECT_EQ(b.DMode, 1);
    EXPECT_EQ(b.HMode, 1);
    EXPECT_EQ(b.DL, 55.5);
    EXPECT_EQ(b.DLDist, 30);
    EXPECT_EQ(b.DLOff, 2);
    EXPECT_EQ(b.TOff, 12);
    EXPECT_EQ(b.CenDist, 14);
    EXPECT_EQ(b.HFlag1, 0x0F);
    EXPECT_EQ(b.HFlag2, 1);
    EXPECT_EQ(b.CenOff, 3);
    EXPECT_EQ(b.PosMode, 1);
    EXPECT_EQ(b.XScaleA, 5);
    EXPECT_EQ(b.YScaleA, 2.5);
    EXPECT_EQ(b.Name, "");
    EXPECT_EQ(b.GH, 0);
    EXPECT_EQ(b.BaseH, 0);
    EXPECT_EQ(b.PosX, 0);
    EXPECT_EQ(b.PosY, 0);
    EXPECT_EQ(b.LRangeFlag, 0);
    EXPECT_EQ(b.LRange, 0);
    EXPECT_EQ(b.RRangeFlag, 0);
    EXPECT_EQ(b.RRange, 0);
    // Back to the defaults for whoever runs next.
    VSDanSaveConds(fresh);
    SDanData c;
    c.DMode = 1;
    VSDanLoadConds(&c);
    EXPECT_EQ(c.DMode, 0);
    EXPECT_EQ(c.HFlag1, 0xD7);
}

// Values in the store that no run writes are not taken: the defaults stand in for them.
TEST(SDanCond, DamagedStoredConditionsTakeTheDefaults)
{
    const double nan = std::nan(""), zero = 0.0, big = std::numeric_limits<double>::infinity();
    const BYTE seven = 7;
    VSysSetUserReg("AlvaneCAD", "CmdSDan", "DMode", &seven, 1);
    VSysSetUserReg("AlvaneCAD", "CmdSDan", "PosMode", &seven, 1);
    VSysSetUserReg("AlvaneCAD", "CmdSDan", "XScaleA", &nan, 8);
    VSysSetUserReg("AlvaneCAD", "CmdSDan", "YScaleA", &zero, 8);
    VSysSetUserReg("AlvaneCAD", "CmdSDan", "DL", &big, 8);
    VSysSetUserReg("AlvaneCAD", "CmdSDan", "DLDist", &zero, 8);
    SDanData d;
    d.XScaleA = 3.0;
    VSDanLoadConds(&d);
    const SDanData defaults;
    EXPECT_EQ(d.DMode, defaults.DMode);
    EXPECT_EQ(d.PosMode, defaults.PosMode);
    EXPECT_EQ(d.XScaleA, defaults.XScaleA);
    EXPECT_EQ(d.YScaleA, defaults.YScaleA);
    EXPECT_EQ(d.DL, defaults.DL);
    EXPECT_EQ(d.DLDist, defaults.DLDist);
    VSDanSaveConds(defaults);
}
