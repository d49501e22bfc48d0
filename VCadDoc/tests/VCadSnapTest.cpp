// The snap: kinds, their order and ties, point forms, indexes and the result record.

#include "VCadDocTestUtil.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCBuff.h"
#include "VCadSnapRes.h"
#include "VCadSrch.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VItem.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPt.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VSpline.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Runs the snap on small trees of known shapes and checks the kind, the point, the records and the
// point index it reports. Types sets up a searcher with chosen snap kinds and an aperture, RunSnap
// calls it at a view scale of 4 unless told otherwise, and SnapOut gathers the return value with
// the outputs. A fresh SnapOut is used for each call, because the result's record list is appended
// to and a failed snap leaves the outputs as they were. Distances are in paper units, so one unit
// counts as four against the aperture.
struct SnapOut {
    int ok = 0;
    VPt paper;
    VPt user;
    VCadSnapRes res;
};

void RunSnap(const VCadSrch& s, const TestTree& t, const VPt& at, const VPt* base, const VCMat* mat, SnapOut* o,
             double scale = 4.0)
{
    o->ok = s.Snap(ViewScale(scale), t.root.get(), at, base, mat, &o->paper, &o->user, &o->res);
}

VCadSrch Types(unsigned short types, int aperture = 5)
{
    VCadSrch s;
    // Replaces the whole set of kinds, the default ones included, so a test sees only the kinds it
    // names.
    s.SetSnapType(types, 0);
    s.SetPosAreaSize(aperture);
    return s;
}

} // namespace

TEST(VCadSnap, DefaultTypesGiveTheFreePointWithoutSearching)
{
    TestTree t;
    t.Add(new VLine(0, 0, 10, 0));
    VCadSrch s;
    EXPECT_EQ(s.GetSnapType(), 0x0801);
    SnapOut o;
    // The line's end is only about 0.14 away, yet the free point comes back with no record, since
    // the default kinds do not ask for ends.
    RunSnap(s, t, VPt{0.1, 0.1}, nullptr, nullptr, &o);
    EXPECT_EQ(o.ok, 1);
    EXPECT_EQ(o.res.kind, VCSNAP_FREE);
    EXPECT_EQ(o.res.recs.GetNum(), 0);
    EXPECT_DOUBLE_EQ(o.paper.x, 0.1);
    EXPECT_EQ(o.res.ptIdx, -1);
}

TEST(VCadSnap, NothingFoundLeavesTheOutputsAlone)
{
    TestTree t;
    t.Add(new VLine(0, 0, 10, 0));
    VCadSrch s = Types(VCSNAP_END);
    // Preset to a value no snap could give here, so any write to it would show.
    VPt paper{7, 7};
    VCadSnapRes res;
    // Called directly in order to pass null for the user point. The cursor is 5 units from the
    // line, 20 at this scale, well outside the aperture of 5.
    EXPECT_EQ(s.Snap(ViewScale(4.0), t.root.get(), VPt{5, 5}, nullptr, nullptr, &paper, nullptr, &res), 0);
    EXPECT_EQ(paper.x, 7);
    EXPECT_EQ(res.kind, 0);
}

TEST(VCadSnap, MidpointOnlyWhenNothingElseWasFound)
{
    TestTree t;
    VCElm* e = t.Add(new VLine(0, 0, 10, 0));
    VCadSrch s = Types(VCSNAP_END | VCSNAP_MID);
    SnapOut o;
    // The nearer end is 4.8 units away, about 19 at scale 4, and so out of reach; that leaves the
    // midpoint.
    RunSnap(s, t, VPt{5.2, 0.3}, nullptr, nullptr, &o);
    EXPECT_EQ(o.res.kind, VCSNAP_MID);
    EXPECT_NEAR(o.paper.x, 5.0, 1e-12);
    EXPECT_EQ(o.res.recs.Get(0), e);
    SnapOut near;
    // Now the end at (10, 0) is about 0.58 units away, or 2.3 at scale 4. It is found, and the
    // midpoint is no longer considered. Index 1 is the line's second point.
    RunSnap(s, t, VPt{9.5, 0.3}, nullptr, nullptr, &near);
    EXPECT_EQ(near.res.kind, VCSNAP_END);
    EXPECT_EQ(near.res.ptIdx, 1);
}

TEST(VCadSnap, SnapTypeExclusions)
{
    VCadSrch s;
    s.SetSnapType(VCSNAP_END | VCSNAP_VERT, 0);
    // Switching on the on-line kind drops both the end and the perpendicular kinds.
    s.SetSnapTypeOn(VCSNAP_ON);
    EXPECT_EQ(s.GetSnapType() & (VCSNAP_END | VCSNAP_ON | VCSNAP_VERT), VCSNAP_ON);
    // The exclusion works one way only: setting the pair directly is allowed, and switching on the
    // end kind does not drop the on-line kind.
    s.SetSnapType(VCSNAP_END | VCSNAP_ON, 0);
    s.SetSnapTypeOn(VCSNAP_END);
    EXPECT_EQ(s.GetSnapType(), VCSNAP_END | VCSNAP_ON);
    s.SetSnapTypeOn(VCSNAP_DIV);
    // Division and midpoint exclude each other, and the one switched on last stays.
    s.SetSnapTypeOn(VCSNAP_MID);
    EXPECT_EQ(s.GetSnapType() & (VCSNAP_DIV | VCSNAP_MID), VCSNAP_MID);
    const unsigned short before = s.GetSnapType();
    // Only one known kind can be switched on per call: a pair of bits, an unknown bit and zero are
    // all ignored.
    s.SetSnapTypeOn(VCSNAP_CROSS | VCSNAP_CENTER);
    s.SetSnapTypeOn(0x2000);
    s.SetSnapTypeOn(0);
    EXPECT_EQ(s.GetSnapType(), before);
    // With 3 as the second argument the end kind is off afterwards, although it was on before.
    s.SetSnapType(VCSNAP_END, 3);
    EXPECT_EQ(s.IsSnapType(VCSNAP_END), 0);
}

// The end points of two lines lie at the same distance: the first candidate in tree order wins.
TEST(VCadSnap, EqualDistancesKeepTheFirstCandidate)
{
    TestTree t;
    VCElm* a = t.Add(new VLine(0, 1, -10, 1));
    t.Add(new VLine(0, -1, -10, -1));
    // Both ends are 1 unit from the cursor, 4 at this scale, so the aperture of 8 takes in both
    // and only the order decides.
    VCadSrch s = Types(VCSNAP_END, 8);
    SnapOut o;
    RunSnap(s, t, VPt{0, 0}, nullptr, nullptr, &o);
    EXPECT_EQ(o.res.kind, VCSNAP_END);
    EXPECT_EQ(o.res.recs.Get(0), a);
    EXPECT_EQ(o.res.ptIdx, 0);
}

TEST(VCadSnap, IntersectionNamesBothRecords)
{
    TestTree t;
    VCElm* a = t.Add(new VLine(-10, -10, 10, 10));
    VCElm* b = t.Add(new VLine(-10, 10, 10, -10));
    VCadSrch s = Types(VCSNAP_CROSS);
    SnapOut o;
    RunSnap(s, t, VPt{0.2, 0.1}, nullptr, nullptr, &o);
    EXPECT_EQ(o.res.kind, VCSNAP_CROSS);
    ASSERT_EQ(o.res.recs.GetNum(), 2);
    // The two records come in tree order, not by their distance from the cursor.
    EXPECT_EQ(o.res.recs.Get(0), a);
    EXPECT_EQ(o.res.recs.Get(1), b);
    // An intersection is no stored point of either record, so there is no index.
    EXPECT_EQ(o.res.ptIdx, -1);
    EXPECT_NEAR(o.paper.x, 0.0, 1e-9);
    EXPECT_NEAR(o.paper.y, 0.0, 1e-9);
}

TEST(VCadSnap, EndPointIndexes)
{
    TestTree t;
    auto* poly = new VPoly;
    poly->AddPt(0, 0);
    poly->AddPt(10, 0);
    poly->AddPt(10, 10);
    t.Add(poly);
    auto* mix = new VMix;
    // The members of a mix are numbered through: this line takes 0 and 1, and the polyline after
    // it 2 to 5. The shared point (110, 0) is counted twice, which is why (120, 10) has index 4.
    mix->AddElm(new VLine(100, 0, 110, 0), 0);
    auto* p4 = new VPoly;
    p4->AddPt(110, 0);
    p4->AddPt(120, 0);
    p4->AddPt(120, 10);
    p4->AddPt(130, 10);
    mix->AddElm(p4, 0);
    t.Add(mix);
    VCadSrch s = Types(VCSNAP_END);
    struct Row {
        VPt at;
        int idx;
        VPt expect;
    } rows[] = {{{10.2, 0.1}, 1, {10, 0}}, {{120.1, 9.8}, 4, {120, 10}}, {{99.9, 0.1}, 0, {100, 0}}};
    for (const Row& r : rows) {
        SnapOut o;
        RunSnap(s, t, r.at, nullptr, nullptr, &o);
        EXPECT_EQ(o.res.kind, VCSNAP_END);
        EXPECT_EQ(o.res.ptIdx, r.idx) << r.at.x;
        EXPECT_NEAR(o.paper.x, r.expect.x, 1e-12);
        EXPECT_NEAR(o.paper.y, r.expect.y, 1e-12);
    }
}

// Division count 3 on (0, 0)-(9, 0), cursor (5.9, 0.1): the point (6, 0), compared by the
// cursor's distance to the line.
TEST(VCadSnap, DivisionPointNearestTheCursor)
{
    TestTree t;
    t.Add(new VLine(0, 0, 9, 0));
    VCadSrch s = Types(VCSNAP_DIV);
    s.SetSrhcDivCnt(3);
    SnapOut o;
    RunSnap(s, t, VPt{5.9, 0.1}, nullptr, nullptr, &o);
    EXPECT_EQ(o.res.kind, VCSNAP_DIV);
    EXPECT_NEAR(o.paper.x, 6.0, 1e-12);
    EXPECT_NEAR(o.paper.y, 0.0, 1e-12);
    // A count of 1 leaves the line undivided, so there is no point to offer.
    s.SetSrhcDivCnt(1);
    SnapOut none;
    RunSnap(s, t, VPt{5.9, 0.1}, nullptr, nullptr, &none);
    EXPECT_EQ(none.ok, 0);
}

TEST(VCadSnap, OnTheLineAndCentre)
{
    TestTree t;
    t.Add(new VLine(0, 0, 10, 0));
    VCElm* c = t.Add(new VCircle(100, 100, 50));
    VCadSrch on = Types(VCSNAP_ON);
    SnapOut o;
    RunSnap(on, t, VPt{4, 0.3}, nullptr, nullptr, &o);
    EXPECT_EQ(o.res.kind, VCSNAP_ON);
    EXPECT_NEAR(o.paper.x, 4.0, 1e-12);
    EXPECT_NEAR(o.paper.y, 0.0, 1e-12);
    // Near the centre of a circle whose outline is far away: the snap rules hit the centre.
    VCadSrch cen = Types(VCSNAP_CENTER);
    SnapOut oc;
    // The outline is almost 50 units away, far beyond the aperture, so only the centre itself can
    // be the hit.
    RunSnap(cen, t, VPt{100.3, 100.2}, nullptr, nullptr, &oc);
    EXPECT_EQ(oc.res.kind, VCSNAP_CENTER);
    EXPECT_EQ(oc.res.recs.Get(0), c);
    EXPECT_NEAR(oc.paper.x, 100.0, 1e-12);
    // Near the outline, the centre far away is offered by the outline's distance.
    SnapOut oo;
    // Here the cursor is 0.3 units from the outline and 50 from the centre; the returned point is
    // still the centre.
    RunSnap(cen, t, VPt{150.3, 100}, nullptr, nullptr, &oo);
    EXPECT_EQ(oo.res.kind, VCSNAP_CENTER);
    EXPECT_NEAR(oo.paper.x, 100.0, 1e-12);
    // The pick rules ignore the centre.
    VCadSrch pick;
    const VPt mid{100.3, 100.2};
    // The same cursor position that snapped to the centre above finds no record in an ordinary
    // search.
    EXPECT_EQ(pick.Srch(ViewScale(4.0), t.root.get(), &mid), nullptr);
}

TEST(VCadSnap, PerpendicularFromTheBasePoint)
{
    TestTree t;
    t.Add(new VLine(0, 0, 10, 0));
    VCadSrch s = Types(VCSNAP_VERT);
    // The foot of the perpendicular from here is (50, 0), beyond the end of the line at x = 10.
    // The cursor only chooses the line; the foot is taken on its extension.
    const VPt base{50, 30};
    SnapOut o;
    RunSnap(s, t, VPt{5, 0.2}, &base, nullptr, &o);
    EXPECT_EQ(o.res.kind, VCSNAP_VERT);
    EXPECT_NEAR(o.paper.x, 50.0, 1e-12);
    EXPECT_NEAR(o.paper.y, 0.0, 1e-12);
    SnapOut nobase;
    RunSnap(s, t, VPt{5, 0.2}, nullptr, nullptr, &nobase);
    // Without a base point there is nothing to drop a perpendicular from, so the snap fails.
    EXPECT_EQ(nobase.ok, 0);
}

TEST(VCadSnap, TangentTouchNearerTheCursor)
{
    TestTree t;
    t.Add(new VCircle(0, 0, 10));
    VCadSrch s = Types(VCSNAP_TANGENT);
    // With radius 10 and distance 20 the angle at the centre has cosine 10 / 20, which gives the
    // touch points (5, 8.66) and (5, -8.66).
    const VPt outside{20, 0};
    // Touch points at 60 degrees either side of the x axis.
    const double tx = 10 * std::cos(M_PI / 3), ty = 10 * std::sin(M_PI / 3);
    SnapOut up;
    RunSnap(s, t, VPt{tx, ty + 0.2}, &outside, nullptr, &up);
    EXPECT_EQ(up.res.kind, VCSNAP_TANGENT);
    EXPECT_NEAR(up.paper.x, tx, 1e-9);
    EXPECT_NEAR(up.paper.y, ty, 1e-9);
    SnapOut down;
    RunSnap(s, t, VPt{tx, -ty - 0.2}, &outside, nullptr, &down);
    EXPECT_NEAR(down.paper.y, -ty, 1e-9);
    // No tangent passes through a point inside the circle, so nothing is offered even with the
    // cursor at the outline.
    const VPt inside{1, 1};
    SnapOut none;
    RunSnap(s, t, VPt{tx, ty + 0.2}, &inside, nullptr, &none);
    EXPECT_EQ(none.ok, 0);
}

// A record in the current coordinate system gives its stored point as the user point; one in
// another system gives the paper point taken into the current one.
TEST(VCadSnap, UserPointsFollowTheCandidatesMatrix)
{
    TestTree t;
    VGMatrix gm;
    // Scaling comes first and the move second: the stored end x = 20 becomes 10 and then 110 on
    // paper.
    gm.Scale(0.5);
    gm.Move(100, 0);
    const int slot = t.Mat(gm);
    VCElm* e = t.Add(new VLine(0, 0, 20, 0));
    e->SetMatNo(slot);
    const VCMat* mat = t.root->GetVCMat(slot);
    VCadSrch s = Types(VCSNAP_END);
    SnapOut own;
    RunSnap(s, t, VPt{110.1, 0.1}, nullptr, mat, &own);
    EXPECT_EQ(own.res.kind, VCSNAP_END);
    EXPECT_NEAR(own.paper.x, 110.0, 1e-12);
    // The record uses the current matrix, so its stored coordinate comes back exactly, without a
    // trip through paper and back.
    EXPECT_DOUBLE_EQ(own.user.x, 20.0);
    SnapOut paper;
    RunSnap(s, t, VPt{110.1, 0.1}, nullptr, nullptr, &paper);
    // With no current matrix the user point is the paper point, 110 and not 20.
    EXPECT_NEAR(paper.user.x, 110.0, 1e-12);
}

TEST(VCadSnap, OutputMayBeTheCursorAndTheRecordListIsAppended)
{
    TestTree t;
    VCElm* e = t.Add(new VLine(0, 0, 10, 0));
    VCadSrch s = Types(VCSNAP_END);
    VPt at{9.9, 0.2};
    VCadSnapRes res;
    // Puts an unrelated record into the list first; the hit then has to appear at index 1, with
    // this entry kept. A caller that reuses a result therefore still finds the older records at
    // the front.
    res.recs.Add(t.grp, 0);
    // The same variable is cursor and paper output, so the search must not depend on the cursor
    // after writing the result.
    ASSERT_EQ(s.Snap(ViewScale(4.0), t.root.get(), at, nullptr, nullptr, &at, nullptr, &res), 1);
    EXPECT_DOUBLE_EQ(at.x, 10.0);
    EXPECT_DOUBLE_EQ(at.y, 0.0);
    ASSERT_EQ(res.recs.GetNum(), 2);
    EXPECT_EQ(res.recs.Get(1), e);
}

TEST(VCadSnap, ReferenceElementStandsForItsPart)
{
    TestTree t;
    VCPartsElm* pe = t.AddTbl(VCPartsElmClone());
    VCElm* mark = t.Add(new VLine(-1, 0, 1, 0), pe);
    VCElm* ref = t.Add(new VPoint(0.5, 0.5), pe);
    // This flag marks the point as the part's reference element.
    ref->SetFlag(0x1000, 1);
    // With the reference type the part's point stands for every element of the part.
    VCadSrch s = Types(VCSNAP_END | VCSNAP_REF);
    SnapOut o;
    // The line's end at (1, 0) is nearer to the cursor than the reference point at (0.5, 0.5). By
    // distance alone the line would win, as the search without the reference kind shows below.
    RunSnap(s, t, VPt{1.1, 0.1}, nullptr, nullptr, &o);
    ASSERT_EQ(o.res.kind, VCSNAP_END);
    EXPECT_EQ(o.res.recs.Get(0), ref);
    EXPECT_NEAR(o.paper.x, 0.5, 1e-12);
    VCadSrch plain = Types(VCSNAP_END);
    SnapOut p;
    RunSnap(plain, t, VPt{1.1, 0.1}, nullptr, nullptr, &p);
    EXPECT_EQ(p.res.recs.Get(0), mark);
}

TEST(VCadSnap, ListSnapOverTheGivenRecords)
{
    TestTree t;
    t.Add(new VLine(0, 0, 10, 0));
    VCElm* b = t.Add(new VLine(0, 0.1, 10, 0.1));
    VCBuff list;
    // Only the second line goes into the list. The cursor sits exactly on the first line's end, so
    // a search that looked beyond the list would return y = 0.
    list.Add(b, 0);
    VCadSrch s = Types(VCSNAP_END);
    VCadSnapRes res;
    VPt p;
    ASSERT_EQ(s.Snap(ViewScale(4.0), &list, VPt{0, 0}, nullptr, nullptr, &p, nullptr, &res), 1);
    EXPECT_EQ(res.recs.Get(0), b);
    EXPECT_DOUBLE_EQ(p.y, 0.1);
}

// Every kind snaps to its ends, or has none: a point itself, the ends of lines, arcs and
// elliptic arcs, the vertices of polylines, control points of splines and Bezier curves, the
// corners of rectangles, frames and items, the two points of a text, the members of a mix;
// circles, ellipses and clothoids have no ends.
TEST(VCadSnap, EndPointsOfEveryKind)
{
    struct Row {
        std::function<VShape*()> make;
        VPt end; // where the cursor is put, near it
        bool hasEnd;
    };
    const auto spline = [] {
        auto* s = new VSpline;
        for (VPt p : {VPt{0, 0}, VPt{10, 5}, VPt{20, -3}}) s->AddPt(p, 0);
        // Called once all control points are in, so that the division points match the complete
        // curve.
        s->ResetDivPt(-1);
        return s;
    };
    const auto bezier = [] {
        auto* b = new VBezier;
        for (VPt p : {VPt{0, 0}, VPt{10, 20}, VPt{30, 20}, VPt{40, 0}}) b->AddPt(p, 0);
        b->ResetDivPt();
        return b;
    };
    const auto text = [] {
        auto* s = new VString;
        s->text = "AB";
        s->p1 = VPt{0, 0};
        s->p2 = VPt{40, 0};
        s->prm.height = 10;
        s->prm.width = 20;
        return s;
    };
    const auto frame = [] {
        auto* f = new VFrame;
        f->origin = VPt{0, 30};
        // One row of 10 and one column of 15 make a single cell, whose corner at the origin is the
        // point tested.
        f->AddRec(10);
        f->AddCol(15);
        return f;
    };
    const auto item = [] {
        auto* it = new VItem;
        it->text = "X";
        it->p1 = VPt{0, 0};
        it->p2 = VPt{40, 20};
        it->prm.height = 10;
        it->prm.width = 10;
        return it;
    };
    const auto mix = [] {
        auto* m = new VMix;
        m->AddElm(new VLine(0, 0, 10, 0), 0);
        m->AddElm(new VCircle(30, 0, 5), 0);
        return m;
    };
    // For kinds without ends the point lies on the shape, so the cursor does touch it and the
    // missing end is not just a miss. The three-point circle, for example, has centre (0, 0) and
    // radius 5, and (0, -5) is on it.
    const Row rows[] = {
        {[] { return new VPoint(3, 4); }, {3, 4}, true},
        {[] { return new VLine(0, 0, 10, 0); }, {10, 0}, true},
        {[] { return new VCircle(0, 0, 5); }, {5, 0}, false},
        {[] {
             return new VCir3Pt(VPt{-5, 0}, VPt{0, 5}, VPt{5, 0});
         },
         {0, -5},
         false},
        {[] {
             return new VArc(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0});
         },
         {-5, 0},
         true},
        {[] {
             return new VArcAng(VPt{0, 0}, 5.0, 0.0, 1.5707963267948966, 1);
         },
         {5, 0},
         true},
        {[] { return new VRect(0, 0, 10, 5); }, {10, 5}, true},
        {[] {
             return new VRectAng(VPt{0, 0}, 10, 5, 0.0);
         },
         {0, 0},
         true},
        {[] {
             auto* p = new VPoly;
             p->AddPt(0, 0);
             p->AddPt(10, 0);
             p->AddPt(10, 10);
             return p;
         },
         {10, 10},
         true},
        {spline, {10, 5}, true},
        {bezier, {40, 0}, true},
        {[] {
             return new VEllipse(VPt{0, 0}, 10.0, 5.0, 0.0);
         },
         {10, 0},
         false},
        {[] {
             return new VEllipseArc(VPt{0, 0}, 10.0, 5.0, 0.0, 1.5707963267948966, 1, 0.0);
         },
         {10, 0},
         true},
        {text, {0, 0}, true},
        {frame, {0, 30}, true},
        {item, {40, 20}, true},
        {mix, {10, 0}, true},
        {[] { return new VClothoid(0, 0, 0, 50, 0.0, 80, 0, 1); }, {0, 0}, false},
    };
    // Keeps the table complete: a row dropped by mistake fails here instead of quietly narrowing
    // the test.
    ASSERT_EQ(std::size(rows), 18u);
    for (const Row& r : rows) {
        TestTree t;
        const VCElm* e = t.Add(r.make());
        // Adds the shape's ID to failure messages, since all rows share the same checks.
        SCOPED_TRACE(e->GetVShape()->GetID());
        VCadSrch s = Types(VCSNAP_END);
        SnapOut o;
        // The offset of 0.01 is far above the 1e-9 tolerance, so a snap that merely returned the
        // cursor would fail.
        RunSnap(s, t, VPt{r.end.x + 0.01, r.end.y + 0.01}, nullptr, nullptr, &o);
        if (!r.hasEnd) {
            // Only the end kind is ruled out; a failed snap leaves kind at 0 and passes as well.
            EXPECT_NE(o.res.kind, VCSNAP_END);
            continue;
        }
        EXPECT_EQ(o.res.kind, VCSNAP_END);
        EXPECT_NEAR(o.paper.x, r.end.x, 1e-9);
        EXPECT_NEAR(o.paper.y, r.end.y, 1e-9);
    }
}
