/*
 * Tests the VMix chain, a list of owned shapes with one mode byte each, together with the
 * functions that read, join, measure and store it. Mode 0 lets a run of connected elements go on,
 * 1 ends it and 2 ends and closes it, and most expected outlines follow from that. Shapes are
 * allocated by the tests and handed to the chain, which owns them once the call succeeds. The
 * record tests write bytes to a memory file and read them back, also from damaged input that must
 * be refused.
 */
#include "VMix.h"

#include "CMemFile.h"
#include "VArc.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGJoin.h"
#include "VItem.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VShapeStream.h"
#include "VString.h"
#include "VTextTestBytes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Corners of a square of side 10, counter-clockwise from the origin, and E outside its left side.
// Elements that share one of these points join exactly.
const VPt A{0, 0}, B{10, 0}, C{10, 10}, D{0, 10}, E{-5, 5};

// Returns a heap object without an owner, so the result must go straight to something that takes
// it over, such as AddElm.
VLine* Seg(const VPt& a, const VPt& b) { return new VLine(a, b); }

VPoly* OpenPoly(std::initializer_list<VPt> pts, int closed = 0)
{
    auto* p = new VPoly;
    for (const VPt& q : pts) p->AddPt(q);
    p->closed = static_cast<BYTE>(closed);
    return p;
}

// Casts without checking the kind, so the caller must know that the shape is a polyline.
std::vector<VPt> Vertices(const VShape* e)
{
    std::vector<VPt> r;
    const auto* p = static_cast<const VPoly*>(e);
    for (int i = 0; i < p->GetPtNum(); ++i) r.push_back(*p->Pt(i));
    return r;
}

void ExpectVertices(const VShape* e, std::initializer_list<VPt> want, const char* what)
{
    // The kind is checked first because a wrong one ends the helper before the cast in Vertices.
    ASSERT_EQ(e->GetID(), VShapeIDPoly) << what;
    const std::vector<VPt> got = Vertices(e);
    ASSERT_EQ(got.size(), want.size()) << what;
    size_t i = 0;
    for (const VPt& w : want) {
        EXPECT_TRUE(got[i] == w) << what << " vertex " << i << ": " << got[i].x << "," << got[i].y;
        ++i;
    }
}

} // namespace

TEST(VMixTest, GetDataSplitsTheChainIntoRuns)
{
    VMix m;
    m.AddElm(Seg(A, B), 0);
    m.AddElm(Seg(B, C), 1);
    m.AddElm(Seg(C, D), 0);
    m.AddElm(new VArc(D, VPtCopy(-4.0, 9.0), E), 2);
    VGBuff out;
    // The modes 0, 1, 0, 2 give two runs. A-B and B-C end at the 1; C-D and the arc D-E end at the
    // 2, which also closes the outline. Each shared end point appears once.
    ASSERT_EQ(m.GetData(&out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    ExpectVertices(out.Get(0), {A, B, C}, "first run");
    EXPECT_FALSE(static_cast<VPoly*>(out.Get(0))->closed);
    ExpectVertices(out.Get(1), {C, D, E}, "second run");
    const auto* second = static_cast<VPoly*>(out.Get(1));
    EXPECT_TRUE(second->closed);
    EXPECT_FALSE(second->IsArc(0));
    EXPECT_TRUE(second->IsArc(1));
    // Reading the runs out leaves the chain with all of its elements.
    EXPECT_EQ(m.GetElmNum(), 4);
}

TEST(VMixTest, PiecesThatJoinNoRunAreHandedOutWhole)
{
    VMix m;
    m.AddElm(Seg(A, B), 0);
    m.AddElm(new VCircle(A, 3.0), 1);
    m.AddElm(Seg(B, C), 0);
    VGBuff out;
    ASSERT_EQ(m.GetData(&out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    // The circle comes first because a run is only put out when it ends, here at the end of the
    // chain. The circle's mode 1 does not end the run, so A-B and B-C still join around it.
    EXPECT_EQ(out.Get(0)->GetID(), VShapeIDCircle);
    ExpectVertices(out.Get(1), {A, B, C}, "run around the circle");

    VMix p;
    p.AddElm(Seg(A, B), 0);
    // A closed polyline has no free end and is handed out as it is, while the open one below
    // continues from B and adds only C and D.
    p.AddElm(OpenPoly({C, D, E}, 1), 1);
    p.AddElm(OpenPoly({B, C, D}), 0);
    VString* text = new VString;
    text->text = "x";
    p.AddElm(text, 1);
    VGBuff out2;
    ASSERT_EQ(p.GetData(&out2), 1);
    ASSERT_EQ(out2.GetNum(), 3);
    ExpectVertices(out2.Get(0), {C, D, E}, "closed polyline");
    EXPECT_EQ(out2.Get(1)->GetID(), VShapeIDString);
    ExpectVertices(out2.Get(2), {A, B, C, D}, "open polyline joins the run");

    VMix empty;
    VGBuff none;
    EXPECT_EQ(empty.GetData(&none), 0);
    EXPECT_EQ(none.GetNum(), 0);
}

TEST(VMixTest, PointsAreAddressedAcrossTheChain)
{
    VMix m;
    m.AddElm(Seg(A, B), 0);
    m.AddElm(new VRect(0, 0, 1, 1), 0);
    m.AddElm(OpenPoly({A, B, C, D, E}), 0);
    // The segment counts 2 points, the rectangle 4 and the polyline 5, together 11.
    EXPECT_EQ(VGGetVShapeToPtNum(&m), 11);
    // Point 3 of element 2 comes after the 2 + 4 points of the elements before it, so its number
    // is 9; the next call turns 9 back into the pair.
    EXPECT_EQ(VMixGetAllPosIdx(&m, 2, 3), 9);
    int e = -1, p = -1;
    EXPECT_EQ(VMixGetAllPosIdx(&m, 9, &e, &p), 1);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(p, 3);
    e = p = -7;
    // Valid numbers end at 10. For 11 the call returns 0 and both outputs keep their old values.
    EXPECT_EQ(VMixGetAllPosIdx(&m, 11, &e, &p), 0);
    EXPECT_EQ(e, -7);
    // The number -1 is not refused: it gives element 0 with point -1, so a caller must not use the
    // point index unchecked.
    EXPECT_EQ(VMixGetAllPosIdx(&m, -1, &e, &p), 1);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(p, -1);

    VString s;
    VEllipse el;
    VClothoid cl;
    VShape none;
    EXPECT_EQ(VGGetVShapeToPtNum(&s), 2);
    EXPECT_EQ(VGGetVShapeToPtNum(&el), 1);
    EXPECT_EQ(VGGetVShapeToPtNum(&cl), 1);
    EXPECT_EQ(VGGetVShapeToPtNum(&none), 0);
}

TEST(VMixTest, ElementsAndModeBytesStayAligned)
{
    VMix m;
    auto* a = new VPoint(1, 1);
    m.AddElm(a, 1);
    auto* e = new VPoint(2, 2);
    // The insertion at 0 moves the first element and its mode byte up together; deleting it must
    // move both back.
    ASSERT_EQ(m.InsElm(0, e, 2), 1);
    EXPECT_EQ(m.Elm(0), e);
    EXPECT_EQ(*m.Mode(0), 2);
    EXPECT_EQ(*m.Mode(1), 1);
    ASSERT_EQ(m.DelElm(0), 1);
    EXPECT_EQ(m.GetElmNum(), 1);
    EXPECT_EQ(m.Elm(0), a);
    EXPECT_EQ(*m.Mode(0), 1);
    auto owned = std::make_unique<VPoint>(3, 3);
    // A call that fails does not take the shape, so the unique_ptr keeps it here and releases it
    // only for the SetElm that is expected to succeed.
    EXPECT_EQ(m.SetElm(5, owned.get(), 0), 0);
    EXPECT_EQ(m.AddElm(nullptr, 1), 0);
    EXPECT_EQ(m.InsElm(0, nullptr, 1), 0);
    EXPECT_EQ(m.DelElm(1), 0);
    EXPECT_EQ(m.Mode(1), nullptr);
    EXPECT_EQ(m.Elm(-1), nullptr);
    EXPECT_EQ(m.ElmId(0), VShapeIDPoint);
    EXPECT_EQ(m.ElmId(3), VShapeIDNone);
    ASSERT_EQ(m.SetElm(0, owned.release(), 4), 1);
    EXPECT_EQ(*m.Mode(0), 4);

    m.AddElm(new VPoint(4, 4), 0);
    // Index -1 means all elements.
    m.SetMode(-1, 4);
    EXPECT_EQ(*m.Mode(0), 4);
    EXPECT_EQ(*m.Mode(1), 4);
    // SetMode adds bits and does not replace the byte: 4 with 1 added is 5. ResetMode removes
    // bits, so 4 without 4 is 0.
    m.SetMode(1, 1);
    m.ResetMode(0, 4);
    EXPECT_EQ(*m.Mode(0), 0);
    EXPECT_EQ(*m.Mode(1), 5);
    // Other indexes outside the chain, below -1 or past the end, must change nothing.
    m.SetMode(-2, 1);
    m.ResetMode(7, 0xFF);
    EXPECT_EQ(*m.Mode(0), 0);
    EXPECT_EQ(*m.Mode(1), 5);
}

TEST(VMixTest, RecordsAreExactAndRoundTrip)
{
    VMix empty;
    CMemFile f;
    ASSERT_EQ(empty.Write(&f), 1);
    VTestBytes e;
    // Version byte, the number 1000, a zero byte, then the counts of mode bytes and of elements: 1
    // + 4 + 1 + 4 + 4 = 14 bytes.
    e.u8(1).i32(1000).u8(0).i32(0).i32(0);
    EXPECT_EQ(f.Bytes(), e.b);
    EXPECT_EQ(empty.DataSize(), 14u);

    VMix one;
    one.AddElm(new VPoint(3, 4), 1);
    CMemFile g;
    ASSERT_EQ(one.Write(&g), 1);
    VTestBytes e1;
    e1.u8(1).i32(1000).u8(0).i32(1).u8(1).i32(1).u8(1).i32(1).u8(1).pt(3, 4);
    EXPECT_EQ(g.Bytes(), e1.b);
    EXPECT_EQ(g.GetLength(), 38u);
    // DataSize is not the stored length once there are elements: 32 against 38 bytes here, while
    // both are 14 for the empty chain.
    EXPECT_EQ(one.DataSize(), 32u);

    // A chain of texts, a frame, an item and a chain inside the chain travels in the stream.
    VMix m;
    auto* s = new VString;
    s->text = "測点";
    s->p2 = VPtCopy(5.0, 0.0);
    VStrFont font("ＭＳ 明朝", 0);
    s->SetFont(&font, 0);
    m.AddElm(s, 0);
    auto* fr = new VFrame;
    fr->AddRec(3);
    fr->AddCol(4);
    fr->valA = 9;
    m.AddElm(fr, 2);
    auto* it = new VItem;
    it->text = "表";
    it->p2 = VPtCopy(2.0, 2.0);
    // The top bit of the mode byte is set, so a path that treated it as a signed value would show
    // up after reading back.
    m.AddElm(it, 0x80);
    auto* inner = new VMix;
    inner->AddElm(Seg(A, B), 1);
    m.AddElm(inner, 1);
    CMemFile h;
    ASSERT_EQ(VShapeFileWrite(&m, &h), 1);
    // Writing leaves the position at the end of the file, so it must be set back before the read.
    h.SeekToBegin();
    std::unique_ptr<VShape> back(VShapeFileRead(&h));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetID(), VShapeIDMix);
    const auto& r = *static_cast<VMix*>(back.get());
    EXPECT_TRUE(r == m);
    EXPECT_EQ(*r.Mode(2), 0x80);
    EXPECT_EQ(static_cast<const VString*>(r.Elm(0))->GetFont()->face, CString("ＭＳ 明朝"));
    EXPECT_EQ(static_cast<const VItem*>(r.Elm(2))->text, CString("表"));
    // The reader must stop exactly at the end, or a shape stored after this one would be read from
    // the wrong place.
    EXPECT_EQ(h.GetPosition(), h.GetLength());

    VMix changed(m);
    // Changes a shape inside the copy only. The chains differ afterwards just because the copy has
    // its own frame and the comparison looks into the elements.
    static_cast<VFrame*>(changed.elm(1))->valA = 8;
    EXPECT_TRUE(changed != m);
    VMix modeChanged(m);
    modeChanged.SetMode(0, 1);
    EXPECT_TRUE(modeChanged != m);
}

TEST(VMixTest, DamagedRecordsFailWithoutAbsurdAllocations)
{
    // An element count far beyond the bytes left.
    VTestBytes huge;
    // The count claims over two billion elements while the bytes hold one, so it must not be used
    // as a size to reserve before it is checked against what is left.
    huge.u8(1).i32(1000).u8(0).i32(0).i32(0x7FFFFFFF).u8(1).i32(1).u8(1).pt(0, 0);
    CMemFile f = VTestFileOf(huge.b);
    VMix m;
    EXPECT_EQ(m.Read(&f), 0);
    // A mode-byte count beyond the bytes left.
    VTestBytes modes;
    modes.u8(1).i32(1000).u8(0).i32(0x7FFFFFFF).u8(1);
    CMemFile g = VTestFileOf(modes.b);
    EXPECT_EQ(m.Read(&g), 0);
    // A wrong version, and an unknown kind inside.
    VTestBytes bad;
    bad.u8(2).i32(1000).u8(0).i32(0).i32(0);
    CMemFile h = VTestFileOf(bad.b);
    EXPECT_EQ(m.Read(&h), 0);
    VTestBytes kind;
    kind.u8(1).i32(1000).u8(0).i32(0).i32(1).u8(1).i32(99).u8(1).pt(0, 0);
    CMemFile k = VTestFileOf(kind.b);
    EXPECT_EQ(m.Read(&k), 0);
    // The same chain took all the failed reads and must hold no partly read element afterwards.
    EXPECT_EQ(m.GetElmNum(), 0);
    // Chains nested deeper than any drawing holds are refused, not followed down the stack.
    VTestBytes deep;
    // Each round opens a chain whose single element is the next chain, 100000 levels in all. A
    // reader that calls itself for each level without a limit would exhaust the stack.
    for (int i = 0; i < 100000; ++i) deep.u8(1).i32(1000).u8(0).i32(0).i32(1).u8(1).i32(VShapeIDMix);
    deep.u8(1).i32(1000).u8(0).i32(0).i32(0);
    CMemFile d = VTestFileOf(deep.b);
    EXPECT_EQ(m.Read(&d), 0);
}

TEST(VMixTest, CopiesOwnTheirElements)
{
    auto src = std::make_unique<VMix>();
    src->AddElm(Seg(A, B), 1);
    src->AddElm(new VCircle(C, 2.0), 2);
    VMix copy(*src);
    std::unique_ptr<VShape> clone(src->Clone());
    VMatrix t;
    t.Move(1, 0);
    VMix moved = *src * t;
    // The source is destroyed before the checks, so a copy that shared its elements would now
    // point at freed memory.
    src.reset();
    EXPECT_EQ(copy.GetElmNum(), 2);
    EXPECT_EQ(*copy.Mode(1), 2);
    EXPECT_TRUE(*static_cast<VMix*>(clone.get()) == copy);
    EXPECT_TRUE(static_cast<const VLine*>(moved.Elm(0))->start == VPtCopy(1.0, 0.0));
    EXPECT_TRUE(static_cast<const VLine*>(copy.Elm(0))->start == A);
    const VMix& same = copy;
    // Assigns the chain to itself through a reference; an operator that freed its elements before
    // copying would lose both.
    copy = same;
    EXPECT_EQ(copy.GetElmNum(), 2);
}

TEST(VMixTest, BoundsPolylineAndLengthOfAChain)
{
    VMix closedRun;
    closedRun.AddElm(Seg(A, B), 0);
    closedRun.AddElm(Seg(B, C), 0);
    closedRun.AddElm(Seg(C, A), 2);
    VPoly poly;
    // The last segment returns to A, and the closed outline must not hold A a second time.
    ASSERT_EQ(VShapeToVPoly(&closedRun, &poly), 1);
    EXPECT_TRUE(poly.closed);
    ExpectVertices(&poly, {A, B, C}, "closed chain");
    EXPECT_NEAR(VGGetLength(&closedRun), 20 + std::sqrt(200.0), 1e-9);

    VMix two;
    two.AddElm(Seg(A, B), 0);
    two.AddElm(Seg(B, C), 2);
    // Only two sides are stored, but mode 2 closes the run, so the way back from C to A,
    // sqrt(200), is counted too.
    EXPECT_NEAR(VGGetLength(&two), 20 + std::sqrt(200.0), 1e-9);
    VMix split;
    split.AddElm(Seg(A, B), 1);
    split.AddElm(Seg(C, D), 0);
    // Mode 1 ends the run at B, so the gap from B to C adds nothing: 10 + 10.
    EXPECT_NEAR(VGGetLength(&split), 20, 1e-9);

    VRect r;
    ASSERT_EQ(VShapeToVRect(&split, &r), 1);
    EXPECT_TRUE(r == VRect(0, 0, 10, 10));
    VMix nothing;
    r = VRect(1, 2, 3, 4);
    // An empty chain has no bounds, so the call returns 0 and the rectangle keeps its values.
    EXPECT_EQ(VShapeToVRect(&nothing, &r), 0);
    EXPECT_TRUE(r == VRect(1, 2, 3, 4));
}

TEST(VMixTest, JoinsAppendWithoutRepeatingTheLastVertex)
{
    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(5, 0);
    VLine l(VPtCopy(5.0, 0.0), VPtCopy(10.0, 0.0));
    VGPolyPlusVShape(&p, &l);
    ExpectVertices(&p, {VPtCopy(0, 0), VPtCopy(5, 0), VPtCopy(10, 0)}, "line");
    // A distance of 5e-7 counts as the last vertex and is dropped, while 2e-6 is far enough to be
    // added.
    const VPt near{10 + 5e-7, 0};
    VGPolyPlusVPt(&p, &near);
    EXPECT_EQ(p.GetPtNum(), 3);
    const VPt far{10 + 2e-6, 0};
    VGPolyPlusVPt(&p, &far);
    EXPECT_EQ(p.GetPtNum(), 4);

    // Any polyline appended to an empty one is copied whole; appended later it comes open.
    std::unique_ptr<VPoly> closed(OpenPoly({A, B, C}, 1));
    // Segment 2 is the closing side from C to A, so this arc is kept in the whole copy but has no
    // place in the open chain.
    closed->SetHalf(2, VPtCopy(3.0, 8.0));
    VPoly empty;
    VGPolyPlusVShape(&empty, closed.get());
    EXPECT_TRUE(empty == *closed);
    VPoly start;
    start.AddPt(E);
    VGPolyPlusVShape(&start, closed.get());
    ExpectVertices(&start, {E, A, B, C}, "open chain");
    EXPECT_FALSE(start.IsRPoly());

    // A closed target whose appended chain ends on its first vertex drops the duplicate.
    VPoly target;
    target.AddPt(A);
    target.AddPt(B);
    target.closed = 1;
    std::unique_ptr<VPoly> back(OpenPoly({B, C, A}));
    // B is already the last vertex and A is the first one of a closed target, so only C is new.
    VGPolyPlusVShape(&target, back.get());
    ExpectVertices(&target, {A, B, C}, "closed target");

    // A chain of two lines gives one open, or with mode 2 one closed, polyline of three vertices.
    for (BYTE last : {BYTE(1), BYTE(2)}) {
        VMix m;
        m.AddElm(Seg(A, B), 0);
        m.AddElm(Seg(B, C), last);
        VPoly q;
        VGPolyPlusVShape(&q, &m);
        ExpectVertices(&q, {A, B, C}, "mix");
        EXPECT_EQ(q.closed, last == 2 ? 1 : 0);
    }
    // Appending the polyline to itself must leave its four vertices as they were.
    VGPolyPlusVShape(&p, &p);
    EXPECT_EQ(p.GetPtNum(), 4);
}

TEST(VMixTest, TextFrameAndItemBoundsAndOutlines)
{
    VFrame f;
    f.origin = VPtCopy(10.0, 10.0);
    f.offsetX = 2;
    f.offsetY = 3;
    // The origin and offset give the left edge at 10 + 2 = 12 and the column makes it 5 wide. The
    // row of 10 runs downwards from the top edge at 7, so the bottom lies at -3.
    f.AddRec(10);
    f.AddCol(5);
    VRect r;
    ASSERT_EQ(VShapeToVRect(&f, &r), 1);
    // The top edge lies at origin y minus offset y.
    EXPECT_TRUE(r == VRect(12, -3, 17, 7));
    EXPECT_NEAR(r.y2, 7, 1e-12);
    VPoly fp;
    ASSERT_EQ(VShapeToVPoly(&f, &fp), 1);
    EXPECT_TRUE(*fp.Pt(0) == VPtCopy(12.0, -3.0));

    VItem it;
    // The two corners are given with x out of order; the bounds must sort them.
    it.p1 = VPtCopy(5.0, 1.0);
    it.p2 = VPtCopy(1.0, 5.0);
    ASSERT_EQ(VShapeToVRect(&it, &r), 1);
    EXPECT_DOUBLE_EQ(r.x1, 1);
    EXPECT_DOUBLE_EQ(r.y2, 5);

    VString s;
    s.text = "ab";
    // The second point at x = 100 does not set the width: the outline takes its size from the text
    // and is 10 by 10.
    s.p2 = VPtCopy(100.0, 0.0);
    VPoly sp;
    ASSERT_EQ(VShapeToVPoly(&s, &sp), 1);
    EXPECT_TRUE(sp.closed);
    ExpectVertices(&sp, {VPtCopy(0, 0), VPtCopy(10, 0), VPtCopy(10, 10), VPtCopy(0, 10)}, "text outline");
    EXPECT_NEAR(VGGetLength(&s), 40, 1e-9);
    ASSERT_EQ(VShapeToVRect(&s, &r), 1);
    EXPECT_TRUE(r == VRect(0, 0, 10, 10));
    // With the box on, its gap of 2 widens the bounds on all four sides, from 0..10 to -2..12.
    s.prm.sou = VSTRSOU_BOX;
    s.prm.souGap = 2;
    ASSERT_EQ(VShapeToVRect(&s, &r), 1);
    EXPECT_TRUE(r == VRect(-2, -2, 12, 12));

    VString empty;
    VPoly untouched;
    untouched.AddPt(1, 1);
    // A text without characters has no outline; the call returns 0 and must not clear the polyline
    // it was given.
    EXPECT_EQ(VShapeToVPoly(&empty, &untouched), 0);
    EXPECT_EQ(untouched.GetPtNum(), 1);
    r = VRect(1, 2, 3, 4);
    EXPECT_EQ(VShapeToVRect(&empty, &r), 0);
    EXPECT_TRUE(r == VRect(1, 2, 3, 4));
}
