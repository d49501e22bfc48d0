// The nearest defining point or segment of a picked element: kinds and indexes by element kind,
// the radius that each hit lowers, points under the record's matrix, and records not searched.

#include "VCExSrchElmPt.h"
#include "VArc.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VSpline.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Found {
    int result;
    int idx;
    int kind;
};

Found Search(VShape* shape, VPt at, double radius, VGdbRec** keep = nullptr)
{
    const VCElmAttr a;
    std::unique_ptr<VCElm> rec(VCElmClone(shape, &a));
    VCExSrchElmPtPrm prm;
    prm.m_pRec = rec.get();
    double d = radius;
    const int r = VCExSrchElmPt(&prm, &at, d);
    if (r) {
        EXPECT_LT(d, radius);
    }
    return {r, prm.m_Idx, prm.m_Kind};
}

VPoly* Poly(std::initializer_list<VPt> pts, int closed = 0)
{
    auto* p = new VPoly;
    for (const VPt& v : pts) p->AddPt(v);
    p->closed = static_cast<BYTE>(closed);
    return p;
}

VSpline* Spline(std::initializer_list<VPt> pts)
{
    auto* s = new VSpline;
    for (const VPt& v : pts) s->AddPt(v, 1);
    return s;
}

} // namespace

TEST(SrchElmPt, KindsAndIndexesByElement)
{
    struct Row {
        const char* what;
        VShape* shape;
        VPt at;
        double radius;
        Found want;
    } rows[] = {
        {"line middle", new VLine(0, 0, 10, 0), {5, 0.5}, 1.0, {1, 0, 2}},
        {"line end", new VLine(0, 0, 10, 0), {9.8, 0.3}, 1.0, {1, 1, 1}},
        {"line far", new VLine(0, 0, 10, 0), {5, 3}, 1.0, {0, -1, 0}},
        {"point", new VPoint(3, 4), {3.2, 4}, 1.0, {1, 0, 1}},
        {"circle centre", new VCircle(0, 0, 10), {0.1, 0}, 1.0, {1, 0, 1}},
        {"small circle outline first", new VCircle(0, 0, 0.5), {0.5, 0}, 1.0, {1, 0, 2}},
        {"ellipse outline", new VEllipse(VPt{-10, -5}, VPt{10, 5}, 0.0), {10, 0.2}, 1.0, {1, 0, 2}},
        {"polyline vertex", Poly({{0, 0}, {10, 0}, {10, 10}}), {10.2, 9.8}, 1.0, {1, 2, 1}},
        {"polyline segment", Poly({{0, 0}, {10, 0}, {10, 10}}), {10.3, 5}, 1.0, {1, 1, 2}},
        {"closing segment", Poly({{0, 0}, {10, 0}, {10, 10}}, 1), {5, 5.3}, 1.0, {1, 2, 2}},
        {"rectangle side", new VRectAng(VPt{0, 0}, VPt{10, 5}, 0.0), {5, 5.2}, 1.0, {1, 2, 2}},
        // Beside the chord from control point 2 to 3: the spline reports the chord's end point.
        {"spline chord", Spline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), {25, 0.3}, 1.0, {1, 3, 2}},
        {"polyline same place", Poly({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), {25, 0.3}, 1.0, {1, 2, 2}},
        {"spline control point", Spline({{0, 0}, {10, 0}, {20, 0}}), {10, 0.1}, 1.0, {1, 1, 1}},
    };
    for (const Row& r : rows) {
        const Found f = Search(r.shape, r.at, r.radius);
        EXPECT_EQ(f.result, r.want.result) << r.what;
        if (f.result) {
            EXPECT_EQ(f.idx, r.want.idx) << r.what;
            EXPECT_EQ(f.kind, r.want.kind) << r.what;
        }
    }
}

// An arc's mid point is no defining point of the polyline: near it the arc segment is found.
TEST(SrchElmPt, ArcMidPointGivesTheSegment)
{
    const Found f = Search(new VArc(VPt{-10, 0}, VPt{0, 10}, VPt{10, 0}), {0, 10.2}, 1.0);
    EXPECT_EQ(f.result, 1);
    EXPECT_EQ(f.kind, 2);
    EXPECT_EQ(f.idx, 0);
}

// A chain of a rectangle and a line: the line's end is chain point 5.
TEST(SrchElmPt, ChainIndexCountsEarlierMembers)
{
    auto* mix = new VMix;
    mix->AddElm(new VRectAng(VPt{0, 0}, VPt{10, 5}, 0.0), 0);
    mix->AddElm(new VLine(20, 0, 30, 0), 0);
    const Found f = Search(mix, {30.1, 0}, 1.0);
    EXPECT_EQ(f.result, 1);
    EXPECT_EQ(f.kind, 1);
    EXPECT_EQ(f.idx, 5);
}

// The shape is searched in paper coordinates through its record's matrix.
TEST(SrchElmPt, RecordMatrixTakesThePointsToPaper)
{
    VCCdb root;
    VCGrp* grp = VCGrpClone();
    root.AddData(grp);
    const int no = root.CreateVCMat();
    VGMatrix m;
    m.Move(100, 0);
    root.GetVCMat(no)->SetVGMat(m, static_cast<VCMAT_UNIT>(2));
    const VCElmAttr a;
    VCElm* rec = VCElmClone(new VLine(0, 0, 10, 0), &a);
    rec->SetMatNo(no);
    grp->AddData(rec);
    VCExSrchElmPtPrm prm;
    prm.m_pRec = rec;
    double d = 1.0;
    const VPt near{110.1, 0};
    EXPECT_EQ(VCExSrchElmPt(&prm, &near, d), 1);
    EXPECT_EQ(prm.m_Idx, 1);
    EXPECT_NEAR(d, 0.1, 1e-9);
    d = 1.0;
    const VPt user{10, 0};
    EXPECT_EQ(VCExSrchElmPt(&prm, &user, d), 0);
}

TEST(SrchElmPt, NothingToSearch)
{
    VCExSrchElmPtPrm prm;
    double d = 5.0;
    const VPt p{0, 0};
    EXPECT_EQ(VCExSrchElmPt(&prm, &p, d), 0);
    std::unique_ptr<VCGrp> grp(VCGrpClone());
    prm.m_pRec = grp.get();
    EXPECT_EQ(VCExSrchElmPt(&prm, &p, d), 0);
    EXPECT_EQ(prm.m_Kind, 0);
}
