// Element records: boxes through matrices, faces, notes, copies and drawing.

#include "VGdbTestUtil.h"

#include "VCircle.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRecordDC.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace {
struct Page {
    VCCdb cdb;
    VCGrp* grp = VCGrpClone();
    Page() { cdb.AddData(grp); }
    VCElm* Add(VShape* s)
    {
        auto* e = VCElmClone(s, nullptr);
        grp->AddData(e);
        return e;
    }
    int Mat(const VGMatrix& m)
    {
        const int slot = cdb.CreateVCMat();
        cdb.GetVCMat(slot)->SetVGMat(m);
        return slot;
    }
};

VRect BoxOf(const VGdbRec* r)
{
    VRect out;
    EXPECT_EQ(r->GetRect().Get(&out), 1);
    return out;
}
} // namespace

TEST(VCElm, RecordWithoutShapeHasNoBoxAndDrawsNothing)
{
    Page p;
    VCElm* e = p.Add(nullptr);
    EXPECT_FALSE(e->GetRect().IsDataOk());
    VRecordDC dc(100, 100);
    e->Draw(&dc, nullptr);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(VCElm, CircleBoxFollowsTheMatrix)
{
    Page p;
    VCElm* e = p.Add(new VCircle(10, 0, 1));
    VRect r = BoxOf(e);
    EXPECT_NEAR(r.x1, 9.0, 1e-3);
    EXPECT_NEAR(r.x2, 11.0, 1e-3);
    // Equal scales: the transformed circle itself.
    VGMatrix same;
    same.Scale(2.0);
    e->SetMatNo(p.Mat(same));
    r = BoxOf(e);
    EXPECT_NEAR(r.x1, 18.0, 1e-3);
    EXPECT_NEAR(r.y2, 2.0, 1e-3);
    // Unequal scales: the chords of the transformed outline.
    VGMatrix stretched;
    stretched.Scale(3.0, 1.0);
    e->SetMatNo(p.Mat(stretched));
    r = BoxOf(e);
    EXPECT_NEAR(r.x1, 27.0, 0.05);
    EXPECT_NEAR(r.x2, 33.0, 0.05);
    // Chords no longer than the inverse scale stay inside the circle, close to it.
    EXPECT_GT(r.y2, 0.95);
    EXPECT_LE(r.y2, 1.0 + 1e-3);
}

// A line's box through a matrix of equal scales is the box of the line moved by the matrix, in
// the same thousandths, whichever way the line runs and however the matrix turns it.
TEST(VCElm, LineBoxThroughAMatrixIsTheMovedLinesBox)
{
    Page p;
    const struct {
        double scale, turn, dx, dy;
    } mats[] = {{1, 0, 0, 0}, {2.5, 0.3, -17.25, 4.125}, {0.001, 2.9, 1e5, -3e4}, {1.5, 1.1, 0.5, 0.25}};
    const VLine lines[] = {VLine(0, 0, 10, 10), VLine(10.0007, -3.3333, -2.5, 7.75), VLine(5, 5, 5, 5),
                           VLine(-123456.789, 0.001, 98765.4321, -0.002)};
    for (const auto& m : mats) {
        VGMatrix g;
        g.Scale(m.scale);
        g.Turn(m.turn);
        g.Move(m.dx, m.dy);
        const int slot = p.Mat(g);
        for (const VLine& l : lines) {
            VCElm* e = p.Add(new VLine(l));
            e->SetMatNo(slot);
            VLine moved(l);
            moved.MatrixUP(g);
            VRect r;
            ASSERT_EQ(VShapeToVRect(&moved, &r), 1);
            VGdbRect want;
            want.Add(r);
            const VGdbRect& got = e->GetRect();
            EXPECT_EQ(got.left, want.left) << m.scale << " " << l.start.x;
            EXPECT_EQ(got.bottom, want.bottom) << m.scale << " " << l.start.x;
            EXPECT_EQ(got.right, want.right) << m.scale << " " << l.start.x;
            EXPECT_EQ(got.top, want.top) << m.scale << " " << l.start.x;
        }
    }
}

// A record holds its box in 32-bit sides and keeps one reaching past them apart: a box is the
// same to the thousandth on either side of the edge, in the record and in its table, and moving
// the shape across the edge either way gives the new box, never the one kept before.
TEST(VCElm, BoxesEitherSideOfThe32BitSidesAreExact)
{
    const auto expectBox = [](const VGdbRec* r, const VRect& shape) {
        VGdbRect want;
        want.Add(shape);
        const VGdbRect got = r->GetRect();
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.bottom, want.bottom);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.top, want.top);
    };
    // 2147483.646 is the last side that fits; the box of a line ending there does not.
    const double xs[] = {0.0, 2147483.645, 2147483.646, 2147483.647, 2147483.648, -2147483.646,
                         -2147483.647, -2147483.648, 3.0e6, -4.06e6, 1.0e10};
    for (const double x : xs) {
        SCOPED_TRACE(x);
        Page p;
        const VRect a(x, 12.5, x + 0.0005, 14.25), b(-x, -x, -x + 3, -x + 4);
        VCElm* e = p.Add(new VLine(a.x1, a.y1, a.x2, a.y2));
        VCElm* other = p.Add(new VLine(b.x1, b.y1, b.x2, b.y2));
        expectBox(e, a);
        // Asked again, from the cache.
        expectBox(e, a);
        VRect both = a;
        both.x1 = std::min(a.x1, b.x1), both.y1 = std::min(a.y1, b.y1);
        both.x2 = std::max(a.x2, b.x2), both.y2 = std::max(a.y2, b.y2);
        expectBox(p.grp, both);
        // Moved to the other's side of the edge and back.
        ASSERT_EQ(e->SetVShape(new VLine(b.x1, b.y1, b.x2, b.y2)), 1);
        expectBox(e, b);
        expectBox(p.grp, b);
        ASSERT_EQ(e->SetVShape(new VLine(a.x1, a.y1, a.x2, a.y2)), 1);
        expectBox(e, a);
        ASSERT_EQ(other->SetVShape(new VLine(a.x1, a.y1, a.x2, a.y2)), 1);
        expectBox(p.grp, a);
    }
    // The half box is what keeps a plain element at 72 bytes.
    EXPECT_LE(sizeof(VCElm), 72u);
}

TEST(VCElm, AttributesDoNotTouchTheBoxShapesDo)
{
    Page p;
    VCElm* e = p.Add(new VLine(0, 0, 1, 1));
    BoxOf(e);
    e->SetElmAttr(VCElmAttrClone(nullptr));
    EXPECT_TRUE(e->GetRect().IsDataOk());
    EXPECT_TRUE(p.grp->GetRect().IsDataOk());
    e->SetVShape(new VLine(0, 0, 5, 5));
    EXPECT_DOUBLE_EQ(BoxOf(p.grp).x2, 5.0);
}

TEST(VCElm, FaceModeAndFaceTest)
{
    auto poly = [](bool closed) {
        auto* p = new VPoly;
        p->AddPt(0, 0);
        p->AddPt(1, 0);
        p->AddPt(1, 1);
        p->closed = closed ? 1 : 0;
        return p;
    };
    const struct {
        bool closed;
        BYTE flags;
        int faceType; // -1 none
        int mode;
        int notFace;
    } rows[] = {
        {true, 0x10, -1, 0, 1}, {true, 0x00, -1, 2, 0}, {false, 0x00, -1, 2, 1}, {true, 0x20, -1, 1, 0},
        {true, 0x30, -1, 2, 0}, {true, 0x10, 2, 4, 0},  {true, 0x10, 11, 3, 0},  {true, 0x10, 5, 0, 1},
    };
    for (const auto& r : rows) {
        VCElmAttr a;
        a.flags = r.flags;
        std::unique_ptr<VCElm> e(VCElmClone(poly(r.closed), &a));
        if (r.faceType >= 0) {
            VCElmFace f;
            f.type = static_cast<BYTE>(r.faceType);
            e->SetElmFace(VCElmFaceClone(&f));
        }
        EXPECT_EQ(GetVCElmFaceMode(e.get()), r.mode) << int(r.flags) << " " << r.faceType;
        EXPECT_EQ(IsVCElmNotFace(e.get()), r.notFace) << int(r.flags) << " " << r.faceType;
    }
    EXPECT_EQ(IsVCElmFaceNot(0x30), 0);
    EXPECT_EQ(IsVCElmFacePaper(0x30), 0);
    VCElmAttr a;
    a.flags = 0x33;
    SetVCElmFaceFlag(&a, 2);
    EXPECT_EQ(a.flags, 0x03);
    // Texts draw a face only in a box or a circle.
    std::unique_ptr<VCElm> t(VCElmClone(new VString, nullptr));
    VCElmAttr face;
    face.flags = 0;
    t->SetElmAttr(VCElmAttrClone(&face));
    EXPECT_EQ(IsVCElmNotFace(t.get()), 1);
    static_cast<VString*>(t->GetVShape())->prm.sou = VSTRSOU_CIRCLE;
    EXPECT_EQ(IsVCElmNotFace(t.get()), 0);
}

TEST(VCElm, AttributeDefaultsAndStoredForm)
{
    std::unique_ptr<VCElmAttr> a(VCElmAttrClone(nullptr));
    EXPECT_EQ(a->pen, 0);
    EXPECT_DOUBLE_EQ(a->arrowScaleS, 1.0);
    EXPECT_EQ(a->flags, 0x10);
    EXPECT_EQ(a->alpha, 128);
    std::unique_ptr<VCElmFace> f(VCElmFaceClone(nullptr));
    EXPECT_EQ(f->type + f->style + f->hatch + f->color + f->scale + f->flags, 0);

    const VCElmAttr src = SampleAttr();
    CMemFile out;
    ASSERT_EQ(VCElmAttrWrite(&out, &src), 1);
    EXPECT_EQ(out.GetLength(), 40u);
    CMemFile in = MemOf(out.Bytes());
    VCElmAttr back;
    ASSERT_EQ(VCElmAttrRead(&in, &back), 1);
    EXPECT_EQ(std::memcmp(&back.pen, &src.pen, 7), 0);
    EXPECT_EQ(std::memcmp(back.reserved, src.reserved, 8), 0);
    EXPECT_EQ(back.font, src.font);
    EXPECT_EQ(back.alpha, src.alpha);
    // A face block is not an attribute block.
    CMemFile faceOut;
    VCElmFaceWrite(&faceOut, f.get());
    CMemFile faceIn = MemOf(faceOut.Bytes());
    EXPECT_EQ(VCElmAttrRead(&faceIn, &back), 0);
}

// The settings keep an attribute block as its raw 48-byte image: made on memory full of other
// bytes, as a local is, or copied into such memory, every byte of it is set, the gaps between
// the fields zero.
TEST(VCElm, EveryByteOfTheAttributeImageIsSet)
{
    const unsigned char one[8] = {0, 0, 0, 0, 0, 0, 0xf0, 0x3f};
    std::vector<unsigned char> expected(48, 0);
    std::memcpy(&expected[8], one, 8);
    std::memcpy(&expected[16], one, 8);
    expected[40] = 0x10;
    expected[41] = 0x80;
    alignas(VCElmAttr) unsigned char made[sizeof(VCElmAttr)];
    std::memset(made, 0xa5, sizeof made);
    const auto* attr = new (made) VCElmAttr;
    EXPECT_EQ(std::vector<unsigned char>(made, made + sizeof made), expected);
    alignas(VCElmAttr) unsigned char copied[sizeof(VCElmAttr)];
    std::memset(copied, 0xa5, sizeof copied);
    *new (copied) VCElmAttr = *attr;
    EXPECT_EQ(std::vector<unsigned char>(copied, copied + sizeof copied), expected);
}

TEST(VCElm, CloneIsIndependentAndDrawBufferIsNotCopied)
{
    const VCElmAttr a = SampleAttr();
    std::unique_ptr<VCElm> e(VCElmClone(new VLine(0, 0, 1, 1), &a));
    e->CreateDrawBuff();
    e->GetDrawBuff()->Add(new VLine);
    std::unique_ptr<VGdbRec> c(e->Clone());
    auto* ce = static_cast<VCElm*>(c.get());
    EXPECT_NE(ce->GetVShape(), e->GetVShape());
    EXPECT_NE(ce->GetElmAttr(), e->GetElmAttr());
    EXPECT_EQ(ce->GetElmAttr()->font, 300);
    EXPECT_EQ(ce->GetDrawBuff(), nullptr);
    std::unique_ptr<VCElm> bare(VCElmClone(nullptr, nullptr));
    EXPECT_EQ(bare->GetElmAttr(), nullptr);
    e->DelDrawBuff();
    EXPECT_EQ(e->GetDrawBuff(), nullptr);
    e->CreateDrawBuff();
    EXPECT_EQ(e->GetDrawBuff()->GetNum(), 0);
}

// A drawing holds a million of these: 120 bytes is the most that a 128-byte heap block takes.
TEST(VCElm, PlainElementFitsASmallHeapBlock)
{
    EXPECT_LE(sizeof(VCElm), 120u);
    // A face copied onto a record that has none, and none onto one that has one.
    VCElmFace f;
    f.color = 3;
    std::unique_ptr<VCElm> faced(VCElmClone(new VLine(0, 0, 1, 1), nullptr));
    faced->SetElmFace(VCElmFaceClone(&f));
    std::unique_ptr<VCElm> plain(VCElmClone(new VLine(0, 0, 1, 1), nullptr));
    faced->InitDefCopy(plain.get());
    ASSERT_NE(plain->GetElmFace(), nullptr);
    EXPECT_NE(plain->GetElmFace(), faced->GetElmFace());
    EXPECT_EQ(plain->GetElmFace()->color, 3);
    std::unique_ptr<VCElm> bare(VCElmClone(nullptr, nullptr));
    bare->InitDefCopy(plain.get());
    EXPECT_EQ(plain->GetElmFace(), nullptr);
}

TEST(VCElm, NotesHoldOnlyPoints)
{
    auto* line = new VLine(0, 0, 1, 1);
    std::unique_ptr<VCMemo> m(VCMemoClone(line, nullptr));
    EXPECT_EQ(m->GetVShape(), nullptr);
    delete line; // refused shapes stay the caller's
    EXPECT_EQ(m->SetVShape(new VPoint(VPt{1, 1})), 1);
    EXPECT_FALSE(m->GetRect().IsDataOk());
    CMemFile f;
    EXPECT_EQ(m->Write(&f, nullptr), 0);
}

TEST(VCElm, DrawGoesThroughTheRecordsMatrix)
{
    Page p;
    VCElm* e = p.Add(new VLine(0, 0, 10, 0));
    VRecordDC plain(200, 200);
    e->Draw(&plain, nullptr);
    VGMatrix m;
    m.Scale(2.0);
    e->SetMatNo(p.Mat(m));
    VRecordDC scaled(200, 200);
    e->Draw(&scaled, nullptr);
    ASSERT_FALSE(plain.Calls().empty());
    EXPECT_NE(plain.Text(), scaled.Text());
    EXPECT_NE(scaled.Text().find("20"), std::string::npos);
}

// The shape, the attribute hold and the deleted flag share room with the rare part and the undo
// flag: whatever makes, empties or replaces the rare part, and deletion itself, leaves each of them
// where it was, through undo and redo, a copy and a record read over an existing one.
TEST(VCElm, ShapeAttributesAndDeletionSurviveTheRarePart)
{
    struct Case {
        const char* what;
        std::function<void(VCElm*)> change;
    };
    const std::vector<Case> cases = {
        {"name", [](VCElm* e) { e->SetName("P1"); }},
        {"user data", [](VCElm* e) { e->SetUserData("H0", "\x01\x02\x03", 3); }},
        {"link and type",
         [](VCElm* e) {
             e->SetLink("a.txt");
             e->SetTypeNo(4);
         }},
        {"face", [](VCElm* e) { e->SetElmFace(VCElmFaceClone(nullptr)); }},
        {"temporary data", [](VCElm* e) { e->SetTempData("t", e); }},
        {"deletion", [](VCElm* e) { e->DelData(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Page p;
        VGdbUndo undo;
        p.cdb.SetUndo(&undo, 1);
        VCElmAttr attr;
        attr.color = 6;
        VCElm* e = VCElmClone(new VLine(1, 2, 3, 4), &attr);
        p.grp->AddData(e);
        // A second holder of the set, so that a write through e takes a block of its own.
        VCElm* twin = VCElmClone(nullptr, &attr);
        p.grp->AddData(twin);
        const VShape* shape = e->GetVShape();
        const VCElmAttr* shared = e->ElmAttr();
        const auto same = [&](int ok) {
            EXPECT_EQ(e->GetVShape(), shape);
            EXPECT_EQ(e->ElmAttr(), shared);
            EXPECT_EQ(e->VUndoRec::IsOKRec(), ok);
        };
        undo.Begin("変更");
        k.change(e);
        undo.End();
        const int ok = e->VUndoRec::IsOKRec();
        same(ok);
        const Bytes changed = WriteBytes(*e);
        undo.ExecuteUndo(nullptr);
        same(1);
        undo.ExecuteRedo(nullptr);
        same(ok);
        EXPECT_EQ(WriteBytes(*e), changed);

        // A write through the record and a new shape stay its own, past the rare part.
        e->GetElmAttr()->pen = 2;
        EXPECT_EQ(e->ElmAttr()->pen, 2);
        EXPECT_EQ(twin->ElmAttr(), shared);
        EXPECT_EQ(shared->pen, 0);
        undo.Begin("形");
        ASSERT_EQ(e->SetVShape(new VCircle(0, 0, 5)), 1);
        undo.End();
        EXPECT_EQ(e->GetVShape()->GetID(), VShapeIDCircle);
        e->SetName("P2");
        undo.ExecuteUndo(nullptr);
        EXPECT_EQ(e->GetVShape(), shape);
        EXPECT_EQ(e->VUndoRec::IsOKRec(), ok);

        std::unique_ptr<VGdbRec> copy(e->Clone());
        EXPECT_EQ(WriteBytes(*copy), WriteBytes(*e));
        // Reading over a record that has a rare part and a shape replaces both.
        VCElm over;
        over.SetName("old");
        over.SetVShape(new VPoint(9, 9));
        const Bytes bytes = WriteBytes(*e);
        CMemFile in = MemOf(bytes);
        ASSERT_EQ(over.Read(&in, nullptr), 1);
        EXPECT_EQ(WriteBytes(over), bytes);
        EXPECT_EQ(over.ElmAttr()->pen, 2);
        EXPECT_EQ(over.GetVShape()->GetID(), VShapeIDLine);
    }
}
