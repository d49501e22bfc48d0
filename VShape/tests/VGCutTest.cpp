// The cutting core and the area cuts: pieces, their sides, faces and mixes.

#include "VGCut.h"
#include "VArc.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCutCore.h"
#include "VGInside.h"
#include "VGMenseki.h"
#include "VGeom.h"
#include "VItem.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

VPoly Poly(std::initializer_list<VPt> pts, int closed = 0)
{
    VPoly p;
    for (const VPt& q : pts) p.AddPt(q);
    p.closed = static_cast<BYTE>(closed);
    return p;
}

void ExpectPts(const VShape* e, std::initializer_list<VPt> pts)
{
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetID(), VShapeIDPoly);
    const VPoly* p = static_cast<const VPoly*>(e);
    ASSERT_EQ(p->GetPtNum(), static_cast<int>(pts.size()));
    int i = 0;
    for (const VPt& q : pts) {
        EXPECT_NEAR(p->Pt(i)->x, q.x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(p->Pt(i)->y, q.y, 1e-9) << "vertex " << i;
        ++i;
    }
}

const VLine& LineAt(const VGBuff& b, int i)
{
    EXPECT_EQ(b.Get(i)->GetID(), VShapeIDLine);
    return *static_cast<const VLine*>(b.Get(i));
}

} // namespace

// A line crossing one edge: a piece on each side; a null buffer drops its side.
TEST(VGCutPieces, LineAcrossEdge)
{
    const VRect r(0, 0, 10, 10);
    const VLine l(5, 5, 15, 5);
    VGBuff in, out;
    EXPECT_EQ(VGCutPieces(&l, &r, &in, &out, 1, 0), 1);
    ASSERT_EQ(in.GetNum(), 1);
    ASSERT_EQ(out.GetNum(), 1);
    EXPECT_NEAR(LineAt(in, 0).end.x, 10, 1e-9);
    EXPECT_NEAR(LineAt(out, 0).start.x, 10, 1e-9);
    VGBuff onlyOut;
    EXPECT_EQ(VGCutPieces(&l, &r, nullptr, &onlyOut, 1, 0), 1);
    EXPECT_EQ(onlyOut.GetNum(), 1);
    EXPECT_EQ(VGCutPieces(&l, &r, nullptr, nullptr, 1, 0), 0);
    // Ends on the outline and nothing between: no piece.
    const VLine chord(0, 5, 10, 5);
    VGBuff none;
    EXPECT_EQ(VGCutPieces(&chord, &r, &none, &none, 1, 0), 0);
    EXPECT_EQ(none.GetNum(), 0);
}

// A circle is opened at two or more crossings; a touch is no cut.
TEST(VGCutPieces, Circle)
{
    const VCircle c(0, 0, 5);
    VGBuff in;
    const VRect touch(5, -1, 8, 1);
    EXPECT_EQ(VGCutPieces(&c, &touch, &in, nullptr, 0, 0), 0);
    const VRect half(0, -10, 10, 10);
    EXPECT_EQ(VGCutPieces(&c, &half, &in, nullptr, 0, 0), 1);
    ASSERT_EQ(in.GetNum(), 2);
    double total = 0.0;
    for (int i = 0; i < 2; ++i) total += VGGetLength(in.Get(i));
    EXPECT_NEAR(total, VGetPi(10.0), 1e-6);
    // The second arc runs on from the second crossing counter-clockwise back to the first.
    const VArc& second = *static_cast<const VArc*>(in.Get(1));
    EXPECT_NEAR(second.end.x, static_cast<const VArc*>(in.Get(0))->start.x, 1e-9);
    EXPECT_NEAR(second.end.y, static_cast<const VArc*>(in.Get(0))->start.y, 1e-9);
    EXPECT_EQ(second.IsTurnLeft(), 1);
}

// Polylines: a crossing in a middle segment splits it; the pieces of a closed outline are not
// joined across vertex 0; an uncrossed polyline comes back whole.
TEST(VGCutPieces, Polylines)
{
    const VRect r(-5, -5, 15, 5);
    const VPoly open = Poly({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
    VGBuff all;
    EXPECT_EQ(VGCutPieces(&open, &r, &all, nullptr, 0, 0), 1);
    ASSERT_EQ(all.GetNum(), 2);
    ExpectPts(all.Get(0), {{0, 0}, {10, 0}, {10, 5}});
    ExpectPts(all.Get(1), {{10, 5}, {10, 10}, {20, 10}});

    const VPoly sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    VGBuff in, out;
    EXPECT_EQ(VGCutPieces(&sq, &r, &in, &out, 1, 0), 1);
    ASSERT_EQ(in.GetNum(), 2);
    ASSERT_EQ(out.GetNum(), 1);
    ExpectPts(in.Get(0), {{0, 0}, {10, 0}, {10, 5}});
    ExpectPts(out.Get(0), {{10, 5}, {10, 10}, {0, 10}, {0, 5}});
    ExpectPts(in.Get(1), {{0, 5}, {0, 0}});

    const VRect big(-1, -1, 11, 11);
    VGBuff whole;
    EXPECT_EQ(VGCutPieces(&sq, &big, &whole, nullptr, 1, 0), 1);
    ASSERT_EQ(whole.GetNum(), 1);
    ExpectPts(whole.Get(0), {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_EQ(static_cast<const VPoly*>(whole.Get(0))->closed, 0);
}

// An arc segment crossed once stays an arc on both sides, each with its own mid-point.
TEST(VGCutPieces, PolylineArcSegment)
{
    VPoly p = Poly({{0, 0}, {10, 0}});
    p.SetHalf(0, 5.0, 5.0); // upper half circle about (5, 0), clockwise
    const VRect r(-1, -1, 5, 10);
    VGBuff in, out;
    EXPECT_EQ(VGCutPieces(&p, &r, &in, &out, 1, 0), 1);
    ASSERT_EQ(in.GetNum(), 1);
    ASSERT_EQ(out.GetNum(), 1);
    const VPoly& a = *static_cast<const VPoly*>(in.Get(0));
    const VPoly& b = *static_cast<const VPoly*>(out.Get(0));
    ASSERT_TRUE(a.IsArc(0));
    ASSERT_TRUE(b.IsArc(0));
    EXPECT_NEAR(a.Pt(1)->x, 5, 1e-9);
    EXPECT_NEAR(a.Pt(1)->y, 5, 1e-9);
    EXPECT_LT(a.Half(0)->x, 5);
    EXPECT_GT(b.Half(0)->x, 5);
    EXPECT_NEAR(VGGetLength(&a) + VGGetLength(&b), VGetPi(5.0), 1e-6);
}

// A clockwise arc segment inside a counter-clockwise outline, crossed twice: three sub-arcs in
// the arc's own order.
TEST(VGCutPieces, ClockwiseArcSegmentOrder)
{
    VPoly p = Poly({{0, 0}, {10, 0}, {10, -10}, {0, -10}}, 1);
    p.SetHalf(0, 5.0, 5.0);
    const VRect r(2, -20, 8, 20);
    VGBuff all;
    EXPECT_EQ(VGCutPieces(&p, &r, &all, nullptr, 0, 0), 1);
    ASSERT_GE(all.GetNum(), 3);
    const VPoly& first = *static_cast<const VPoly*>(all.Get(0));
    const VPoly& second = *static_cast<const VPoly*>(all.Get(1));
    EXPECT_NEAR(first.Pt(first.GetPtNum() - 1)->x, 2, 1e-9);
    EXPECT_NEAR(second.Pt(0)->x, 2, 1e-9);
    EXPECT_NEAR(second.Pt(second.GetPtNum() - 1)->x, 8, 1e-9);
    EXPECT_GT(second.Half(0)->y, 4.9);
}

// A plain split of an arc crossed twice gives three arcs, untested.
TEST(VGCutPieces, ArcPlainSplit)
{
    const VArc a(5.0, 0.0, 0.0, 5.0, -5.0, 0.0);
    const VRect r(-2, -10, 2, 10);
    VGBuff in;
    EXPECT_EQ(VGCutPieces(&a, &r, &in, nullptr, 0, 0), 1);
    ASSERT_EQ(in.GetNum(), 3);
    double total = 0.0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(in.Get(i)->GetID(), VShapeIDArc);
        total += VGGetLength(in.Get(i));
    }
    EXPECT_NEAR(total, VGetPi(5.0), 1e-6);
    EXPECT_NEAR(static_cast<const VArc*>(in.Get(0))->end.x, 2, 1e-9);
}

// Splines are cut as splines, or through their polylines when the flag asks for it.
TEST(VGCutPieces, SplineModes)
{
    VSpline s;
    s.closed = 1;
    s.AddPt(VPt{0, 0}, 0);
    s.AddPt(VPt{10, 0}, 0);
    s.AddPt(VPt{10, 10}, 0);
    s.AddPt(VPt{0, 10}, 0);
    const VRect r(-5, -5, 15, 5);
    VGBuff curves, polys;
    EXPECT_EQ(VGCutPieces(&s, &r, &curves, &curves, 1, 0), 1);
    EXPECT_EQ(VGCutPieces(&s, &r, &polys, &polys, 1, VSHAPECUT_POLYLINE), 1);
    ASSERT_GT(curves.GetNum(), 0);
    ASSERT_GT(polys.GetNum(), 0);
    for (int i = 0; i < curves.GetNum(); ++i) EXPECT_EQ(curves.Get(i)->GetID(), VShapeIDSpline);
    for (int i = 0; i < polys.GetNum(); ++i) EXPECT_EQ(polys.Get(i)->GetID(), VShapeIDPoly);
}

// An elliptic arc is cut at its crossings; a piece whose buffer is null is dropped.
TEST(VGCutPieces, EllipticArc)
{
    const VEllipseArc e(VPt{0, 0}, 10.0, 5.0, 0.0, VGetPi(), 1, 0.0);
    const VRect r(-20, -20, 0, 20);
    VGBuff in, out;
    EXPECT_EQ(VGCutPieces(&e, &r, &in, nullptr, 1, 0), 1);
    EXPECT_EQ(VGCutPieces(&e, &r, nullptr, &out, 1, 0), 1);
    ASSERT_EQ(in.GetNum(), 1);
    ASSERT_EQ(out.GetNum(), 1);
    const VEllipseArc& a = *static_cast<const VEllipseArc*>(in.Get(0));
    EXPECT_NEAR(a.sa, VGetPi(0.5), 1e-3);
    EXPECT_NEAR(VGGetLength(&a) + VGGetLength(out.Get(0)), VGGetLength(&e), 1e-2);
    const VRect far(30, 30, 40, 40);
    EXPECT_EQ(VGCutPieces(&e, &far, &in, &out, 1, 0), 0);
}

// What the caller keeps by mode.
TEST(VGCut, LineModes)
{
    const VRect r(0, 0, 10, 10);
    const VLine l(5, 5, 15, 5);
    VGBuff in, out, both;
    EXPECT_EQ(VGCut(&l, r, VSHAPECUT_KEEPIN, 0, &in), VSHAPECUTRES_CUT);
    EXPECT_EQ(VGCut(&l, r, VSHAPECUT_KEEPOUT, 0, &out), VSHAPECUTRES_CUT);
    EXPECT_EQ(VGCut(&l, r, VSHAPECUT_SPLIT, 0, &both), VSHAPECUTRES_CUT);
    ASSERT_EQ(in.GetNum(), 1);
    ASSERT_EQ(out.GetNum(), 1);
    EXPECT_EQ(both.GetNum(), 2);
    EXPECT_NEAR(LineAt(in, 0).start.x, 5, 1e-9);
    EXPECT_NEAR(LineAt(out, 0).end.x, 15, 1e-9);

    const VCircle c(0, 0, 20);
    VGBuff none;
    EXPECT_EQ(VGCut(&l, c, VSHAPECUT_KEEPOUT, 0, &none), VSHAPECUTRES_IN);
    const VLine far(30, 0, 40, 0);
    EXPECT_EQ(VGCut(&far, c, VSHAPECUT_KEEPIN, 0, &none), VSHAPECUTRES_OUT);
    EXPECT_EQ(none.GetNum(), 0);
}

// Never-cut kinds meeting the outline stay; an uncrossed open polyline area reports IN.
TEST(VGCut, ItemsAndOpenAreas)
{
    VItem item;
    item.p1 = VPt{8, 8};
    item.p2 = VPt{12, 12};
    const VRect r(0, 0, 10, 10);
    VGBuff out;
    for (VSHAPECUTMODE m : {VSHAPECUT_KEEPOUT, VSHAPECUT_KEEPIN, VSHAPECUT_SPLIT})
        EXPECT_EQ(VGCut(&item, r, m, 0, &out), VSHAPECUTRES_IN);
    EXPECT_EQ(out.GetNum(), 0);

    const VPoly openArea = Poly({{0, 20}, {10, 20}, {10, 30}});
    const VPoly closedPoly = Poly({{0, 0}, {5, 0}, {5, 5}}, 1);
    const VLine l(0, 0, 5, 5);
    EXPECT_EQ(VGCut(&closedPoly, openArea, VSHAPECUT_KEEPOUT, 0, &out), VSHAPECUTRES_IN);
    EXPECT_EQ(VGCut(&l, openArea, VSHAPECUT_KEEPIN, 0, &out), VSHAPECUTRES_IN);
    EXPECT_EQ(out.GetNum(), 0);
    // An open area only splits.
    const VPoly across = Poly({{2, -1}, {2, 10}});
    EXPECT_EQ(VGCut(&l, across, VSHAPECUT_KEEPIN, 0, &out), VSHAPECUTRES_CUT);
    EXPECT_EQ(out.GetNum(), 2);
}

// A closed polyline wholly inside a window is not cut and keeps its form.
TEST(VGCut, UncrossedPolylineStays)
{
    const VPoly sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    VGBuff out;
    EXPECT_EQ(VGCut(&sq, VRect(-1, -1, 11, 11), VSHAPECUT_KEEPIN, 0, &out), VSHAPECUTRES_IN);
    EXPECT_EQ(VGCut(&sq, VRect(20, 20, 30, 30), VSHAPECUT_KEEPIN, 0, &out), VSHAPECUTRES_OUT);
    EXPECT_EQ(out.GetNum(), 0);
}

// Faces are clipped as regions: the corner, and the L shape that is left.
TEST(VGCut, SquareFace)
{
    const VPoly sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    const VRect corner(5, 5, 15, 15);
    VGBuff in;
    EXPECT_EQ(VGCut(&sq, corner, VSHAPECUT_KEEPIN, 6, &in), VSHAPECUTRES_CUT);
    ASSERT_EQ(in.GetNum(), 1);
    const VPoly& a = *static_cast<const VPoly*>(in.Get(0));
    EXPECT_EQ(a.closed, 1);
    EXPECT_EQ(a.GetPtNum(), 4);
    EXPECT_NEAR(std::fabs(VGMenseki(a, 0)), 25.0, 1e-9);

    VGBuff out;
    EXPECT_EQ(VGCut(&sq, corner, VSHAPECUT_KEEPOUT, 6, &out), VSHAPECUTRES_CUT);
    ASSERT_EQ(out.GetNum(), 1);
    const VPoly& l = *static_cast<const VPoly*>(out.Get(0));
    EXPECT_EQ(l.closed, 1);
    EXPECT_EQ(l.GetPtNum(), 6);
    EXPECT_NEAR(std::fabs(VGMenseki(l, 0)), 75.0, 1e-9);
}

// A face around the area gives the area's outline only when the flag asks for it.
TEST(VGCut, EnclosingFace)
{
    const VCircle face(0, 0, 20);
    const VRect r(-5, -5, 5, 5);
    VGBuff out;
    EXPECT_EQ(VGCut(&face, r, VSHAPECUT_KEEPIN, 6, &out), VSHAPECUTRES_CUT);
    ASSERT_EQ(out.GetNum(), 1);
    EXPECT_EQ(out.Get(0)->GetID(), VShapeIDRect);
    VGBuff none;
    EXPECT_EQ(VGCut(&face, r, VSHAPECUT_KEEPIN, 4, &none), VSHAPECUTRES_OUT);
    // No hole is made: the face minus an inner area stays as it is.
    EXPECT_EQ(VGCut(&face, r, VSHAPECUT_KEEPOUT, 6, &none), VSHAPECUTRES_OUT);
    EXPECT_EQ(none.GetNum(), 0);
}

// A closed spline face is clipped by a rectangle through its polyline.
TEST(VGCut, SplineFace)
{
    VSpline s;
    s.closed = 1;
    s.AddPt(VPt{0, 0}, 0);
    s.AddPt(VPt{10, 0}, 0);
    s.AddPt(VPt{10, 10}, 0);
    s.AddPt(VPt{0, 10}, 0);
    s.ResetDivPt(-1);
    VGBuff out;
    EXPECT_EQ(VGCut(&s, VRect(5, -5, 15, 15), VSHAPECUT_KEEPIN, 6, &out), VSHAPECUTRES_CUT);
    ASSERT_GT(out.GetNum(), 0);
    for (int i = 0; i < out.GetNum(); ++i) EXPECT_EQ(out.Get(i)->GetID(), VShapeIDPoly);
}

// A cut mix comes back as one new mix: cut chains replaced by their pieces (mode byte 1), kept
// chains and members copied with their own bytes.
TEST(VGCut, Mix)
{
    const VRect r(0, 0, 10, 10);
    VMix chain;
    chain.AddElm(new VLine(5, 5, 8, 5), 0);
    chain.AddElm(new VLine(8, 5, 12, 5), 0);
    chain.AddElm(new VLine(12, 5, 12, 8), 1);
    VGBuff out;
    EXPECT_EQ(VGCut(&chain, r, VSHAPECUT_KEEPIN, 0, &out), VSHAPECUTRES_CUT);
    ASSERT_EQ(out.GetNum(), 1);
    const VMix& m = *static_cast<const VMix*>(out.Get(0));
    ASSERT_EQ(m.GetElmNum(), 1);
    EXPECT_EQ(*m.Mode(0), 1);
    ExpectPts(m.Elm(0), {{5, 5}, {8, 5}, {10, 5}});

    VMix two;
    two.AddElm(new VLine(5, 5, 15, 5), 1);
    two.AddElm(new VLine(1, 1, 2, 2), 0);
    two.AddElm(new VLine(2, 2, 3, 1), 2);
    VGBuff out2;
    EXPECT_EQ(VGCut(&two, r, VSHAPECUT_KEEPIN, 0, &out2), VSHAPECUTRES_CUT);
    ASSERT_EQ(out2.GetNum(), 1);
    const VMix& m2 = *static_cast<const VMix*>(out2.Get(0));
    ASSERT_EQ(m2.GetElmNum(), 3);
    EXPECT_EQ(m2.Elm(0)->GetID(), VShapeIDPoly);
    EXPECT_EQ(*m2.Mode(0), 1);
    EXPECT_EQ(m2.Elm(1)->GetID(), VShapeIDLine);
    EXPECT_EQ(*m2.Mode(1), 0);
    EXPECT_EQ(*m2.Mode(2), 2);

    VMix inside;
    inside.AddElm(new VLine(1, 1, 2, 2), 0);
    inside.AddElm(new VLine(2, 2, 3, 1), 1);
    VGBuff none;
    EXPECT_EQ(VGCut(&inside, r, VSHAPECUT_SPLIT, 0, &none), VSHAPECUTRES_IN);
    EXPECT_EQ(none.GetNum(), 0);
}

// The point-list form borrows the caller's points.
TEST(VGCut, PointListArea)
{
    VPtBuff pts;
    pts.Add(new VPt{0, 0});
    pts.Add(new VPt{10, 0});
    pts.Add(new VPt{10, 10});
    pts.Add(new VPt{0, 10});
    const VLine l(5, 5, 15, 5);
    VGBuff out;
    EXPECT_EQ(VGCut(&l, &pts, 1, VSHAPECUT_KEEPIN, 0, &out), VSHAPECUTRES_CUT);
    ASSERT_EQ(out.GetNum(), 1);
    EXPECT_NEAR(LineAt(out, 0).end.x, 10, 1e-9);
    EXPECT_EQ(pts.GetNum(), 4);
    EXPECT_EQ(VGCut(&l, nullptr, 1, VSHAPECUT_KEEPIN, 0, &out), VSHAPECUTRES_OUT);
}
