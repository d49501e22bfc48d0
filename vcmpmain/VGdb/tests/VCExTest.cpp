// Operations on whole subtrees: moves, copies, boxes, previews and number repairs.

#include "VGdbTestUtil.h"

#include "VArc.h"
#include "VBuffer.h"
#include "VCBuff.h"
#include "VCEx.h"
#include "VCImage.h"
#include "VGdbAttr.h"
#include "VRecordDC.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {
// The undo buffer is declared before the database, so it is built first and destroyed last, and
// the address given to SetUndo stays valid for as long as the database exists. The group goes into
// the database in the constructor and is not deleted here. Setup runs with no job open, so a job a
// test opens later holds only that test's own changes.
struct Page {
    VGdbUndo undo;
    VCCdb cdb;
    VCGrp* grp = VCGrpClone();
    Page()
    {
        cdb.SetUndo(&undo, 1);
        cdb.AddData(grp);
    }
    // A null table means the page's own group. The element is handed to the table, so tests use
    // the returned pointer without freeing it.
    VCElm* Add(VShape* s, VGdbTbl* to = nullptr)
    {
        auto* e = VCElmClone(s, nullptr);
        (to ? to : grp)->AddData(e);
        return e;
    }
    // Each call makes a new slot, even for a scale already used, and returns its number for
    // SetMatNo.
    int ScaleMat(double s)
    {
        const int slot = cdb.CreateVCMat();
        VGMatrix m;
        m.Scale(s);
        cdb.GetVCMat(slot)->SetVGMat(m);
        return slot;
    }
};

// Both casts are unchecked, so the record must be an element that holds a VLine. The reference
// points into the record's current shape: call this again after an operation that may replace the
// shape.
const VLine& LineOf(const VGdbRec* r) { return *static_cast<const VLine*>(static_cast<const VCElm*>(r)->GetVShape()); }

// Reads the job at the undo buffer's current index, so it belongs straight after End, before an
// undo moves that index.
int EntriesOfLastJob(VGdbUndo& u) { return u.GetJobBuff(u.GetNowIdx())->GetNum(); }
} // namespace

// The move happens in paper units: the shape ends as S^-1 T S of the old one.
TEST(VCEx, MoveWorksInPaperSpaceAndRecordsOneChangePerElement)
{
    Page p;
    VCElm* e = p.Add(new VLine(1, 1, 2, 2));
    e->SetMatNo(p.ScaleMat(2.0));
    VMatrix t;
    t.Move(10, 0);
    p.undo.Begin("移動");
    ASSERT_EQ(VCExMove(p.grp, nullptr, &t, nullptr), 1);
    p.undo.End();
    EXPECT_EQ(EntriesOfLastJob(p.undo), 1);
    // The start x goes 1 to 2 on paper, 12 after the move, and 6 back in the element's own units.
    // A move applied without the matrix would give 11.
    EXPECT_DOUBLE_EQ(LineOf(e).start.x, 6.0);
    EXPECT_DOUBLE_EQ(LineOf(e).end.y, 2.0);
    p.undo.ExecuteUndo(nullptr);
    EXPECT_DOUBLE_EQ(LineOf(e).start.x, 1.0);

    // The undo above put the line back at x = 1, so the second move must reach 6 again. The Ptr
    // variant gets there by changing the shape in place, which the unchanged pointer shows.
    const VShape* before = e->GetVShape();
    p.undo.Begin("移動");
    VCExMovePtr(p.grp, nullptr, &t, nullptr);
    p.undo.End();
    EXPECT_EQ(e->GetVShape(), before);
    EXPECT_DOUBLE_EQ(LineOf(e).start.x, 6.0);
    EXPECT_EQ(p.undo.GetNum(), 0); // nothing recorded, and the undone move went with the redo branch
}

TEST(VCEx, UserPaperConversionsTakeGivenOrOwnMatrices)
{
    Page p;
    VCElm* e = p.Add(new VLine(1, 2, 3, 4));
    VGMatrix up;
    // Swapping the axes takes the start (1, 2) to (2, 1), and the PU call with the same matrix
    // takes it back.
    up.swapXY = 1;
    VCExMoveUPPtr(p.grp, &up);
    EXPECT_DOUBLE_EQ(LineOf(e).start.x, 2.0);
    EXPECT_DOUBLE_EQ(LineOf(e).start.y, 1.0);
    VCExMovePUPtr(p.grp, &up);
    EXPECT_DOUBLE_EQ(LineOf(e).start.x, 1.0);
    e->SetMatNo(p.ScaleMat(4.0));
    // With a null matrix the element's own one is used: 3 * 4 = 12 going up, and 12 / 4 = 3 coming
    // back. The element keeps its matrix number in between, which the way back depends on.
    VCExMoveUP(p.grp, nullptr);
    EXPECT_DOUBLE_EQ(LineOf(e).end.x, 12.0);
    VCExMovePU(p.grp, nullptr);
    EXPECT_DOUBLE_EQ(LineOf(e).end.x, 3.0);
}

TEST(VCEx, CopiesSkipDeletedChildrenAndTakeOnlyLiveOnes)
{
    Page p;
    VCElm* e[3];
    for (int i = 0; i < 3; ++i) e[i] = p.Add(new VLine(i, 0, i, 1));
    p.undo.Begin("削除");
    // Deletion marks the record and leaves it in memory, so e[1] can still be passed to VCExCopy
    // below.
    e[1]->DelData();
    p.undo.End();
    std::unique_ptr<VGdbRec> copy(VCExCopy(p.grp));
    auto* g = dynamic_cast<VCGrp*>(copy.get());
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetDataNum(), 2);
    // The copy closes the gap: index 1 is now the third line, the one drawn at x = 2.
    EXPECT_DOUBLE_EQ(LineOf(g->GetData(1)).start.x, 2.0);
    EXPECT_EQ(VCExCopy(e[1]), nullptr);
    EXPECT_EQ(VCExCopy(p.cdb.GetVCMat(p.ScaleMat(1.0))), nullptr);
}

TEST(VCEx, CopyToPaperDropsTheMatrixNumberOfElementsOnly)
{
    Page p;
    auto* blk = VCBlkClone();
    p.grp->AddData(blk);
    const int slot = p.ScaleMat(3.0);
    // Ends once a call returns a slot number of 2 or more, so it relies on the numbers rising from
    // call to call.
    while (p.cdb.CreateVCMat() < 2) {}
    VCElm* e = p.Add(new VLine(1, 0, 2, 0), blk);
    e->SetMatNo(slot);
    blk->SetMatNo(slot);
    // The element's line is scaled by its own matrix, 2 * 3 = 6, so its number must go to -1 or
    // the scale would apply twice. The block keeps its number, and the source records stay as they
    // were.
    std::unique_ptr<VGdbRec> copy(VCExCopyUP(blk, nullptr));
    auto* cb = static_cast<VGdbTbl*>(copy.get());
    EXPECT_EQ(cb->MatNo(), slot);
    EXPECT_EQ(cb->GetData(0)->MatNo(), -1);
    EXPECT_DOUBLE_EQ(LineOf(cb->GetData(0)).end.x, 6.0);
    EXPECT_EQ(e->MatNo(), slot);
    EXPECT_DOUBLE_EQ(LineOf(e).end.x, 2.0);
    // Up and back through the same matrix cancels out: 2 * 3 / 3 = 2.
    std::unique_ptr<VGdbRec> back(VCExCopyUPU(e, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(LineOf(back.get()).end.x, 2.0);
    VMatrix t;
    t.Move(0, 3);
    // The shift of 3 is on paper, so at scale 3 the end y moves from 0 to 3 / 3 = 1.
    std::unique_ptr<VGdbRec> moved(VCExCopy2(e, nullptr, &t, nullptr));
    EXPECT_DOUBLE_EQ(LineOf(moved.get()).end.y, 1.0);
}

TEST(VCEx, BoxesFromStoredBoxesOrFromShapes)
{
    Page p;
    // Seeded with 7 so the failing call below can be seen to leave the rectangle untouched.
    VRect r(7, 7, 7, 7);
    auto* empty = VCGrpClone();
    p.cdb.AddData(empty);
    EXPECT_EQ(VCExGetRectP(empty, nullptr, nullptr, &r), 0);
    EXPECT_DOUBLE_EQ(r.x1, 7.0);
    p.Add(new VLine(0.0005, 0, 1.0004, 2));
    VCElm* far = p.Add(new VLine(5, 5, 6, 6));
    far->SetMatNo(p.ScaleMat(1.0));
    ASSERT_EQ(VCExGetRectRealP(p.grp, nullptr, nullptr, &r), 1);
    EXPECT_DOUBLE_EQ(r.x1, 0.0); // the stored box, truncated to thousandths
    // The number -2 takes in elements whatever their matrix number: the left side comes from the
    // line without a matrix, the right side from the one with it. This form measures the shapes
    // themselves, so 0.0005 survives.
    ASSERT_EQ(VCExGetRectRealP(p.grp, -2, nullptr, nullptr, &r), 1);
    EXPECT_DOUBLE_EQ(r.x1, 0.0005);
    EXPECT_DOUBLE_EQ(r.x2, 6.0);
    // A real slot number restricts the box to elements carrying it. The first line has none, so
    // the left side is 5 and not 0.
    ASSERT_EQ(VCExGetRectP(p.grp, far->MatNo(), nullptr, nullptr, &r), 1);
    EXPECT_NEAR(r.x1, 5.0, 1e-9);
    VMatrix t;
    t.Move(100, 0);
    // The paper matrix moves the finished box: 6 + 100 = 106.
    ASSERT_EQ(VCExGetRectP(p.grp, nullptr, &t, &r), 1);
    EXPECT_DOUBLE_EQ(r.x2, 106.0);
}

TEST(VCEx, LayerAndMatrixNumbersAcrossTheSubtree)
{
    Page p;
    VCElm* inherit = p.Add(nullptr);
    VCElm* own = p.Add(nullptr);
    own->SetLayerNo(0);
    // A layer number of -1 is left alone, so only the element with a layer of its own changes. The
    // form with two numbers then turns 5 into 6.
    VCExSetLayerNo(p.grp, 5);
    EXPECT_EQ(inherit->LayerNo(), -1);
    EXPECT_EQ(own->LayerNo(), 5);
    VCExSetLayerNo(p.grp, 5, 6);
    EXPECT_EQ(own->LayerNo(), 6);
    // Matrix numbers have no such exception: the group itself and a child still at -1 both take
    // the new number.
    VCExSetMatNo(p.grp, 1);
    EXPECT_EQ(p.grp->MatNo(), 1);
    EXPECT_EQ(inherit->MatNo(), 1);
}

// A new matrix number across a subtree leaves every box of the tree as a fresh reading gives it,
// whether the boxes go once at the end (no job open) or at each record inside a job, which undoes
// the numbers with the boxes again.
TEST(VCEx, MatrixNumbersAcrossATreeLeaveItsBoxesRight)
{
    for (const bool job : {false, true}) {
        SCOPED_TRACE(job ? "in a job" : "without a job");
        Page p;
        const int twice = p.ScaleMat(2.0), thrice = p.ScaleMat(3.0);
        VCParts* inner = VCPartsClone();
        ASSERT_TRUE(p.grp->AddData(inner));
        VCElm* a = p.Add(new VLine(1, 1, 2, 2));
        VCElm* b = p.Add(new VLine(-4, 0, 1, 5), inner);
        VCExSetMatNo(p.grp, twice);
        // Four values per record in the order group, inner, a, b, so indexes 2 and 3 are the
        // group's right and top.
        const auto boxes = [&] {
            std::vector<VGdbCoord> v;
            for (const VGdbRec* r : {static_cast<const VGdbRec*>(p.grp), static_cast<const VGdbRec*>(inner),
                                     static_cast<const VGdbRec*>(a), static_cast<const VGdbRec*>(b)}) {
                const VGdbRect& box = r->GetRect();
                v.insert(v.end(), {box.left, box.bottom, box.right, box.top});
            }
            return v;
        };
        // Reading the boxes here also fills their caches, so a box that the next number change
        // fails to drop would show up as a stale value.
        const std::vector<VGdbCoord> atTwice = boxes();
        if (job) p.undo.Begin("行列");
        VCExSetMatNo(p.grp, thrice);
        if (job) p.undo.End();
        EXPECT_EQ(b->MatNo(), thrice);
        const std::vector<VGdbCoord> atThrice = boxes();
        EXPECT_NE(atThrice, atTwice);
        // The same tree built afresh at the new number reads the same boxes.
        Page q;
        // Matrices are made in the same order as on the first page, so equal slot numbers stand
        // for equal scales.
        const int qTwice = q.ScaleMat(2.0), qThrice = q.ScaleMat(3.0);
        ASSERT_EQ(qTwice, twice);
        VCParts* qInner = VCPartsClone();
        ASSERT_TRUE(q.grp->AddData(qInner));
        q.Add(new VLine(1, 1, 2, 2));
        q.Add(new VLine(-4, 0, 1, 5), qInner);
        // No box on this page has been read yet, so the values compared below cannot come from an
        // earlier matrix.
        VCExSetMatNo(q.grp, qThrice);
        EXPECT_EQ(q.grp->GetRect().right, atThrice[2]);
        EXPECT_EQ(q.grp->GetRect().top, atThrice[3]);
        if (job) {
            p.undo.ExecuteUndo(nullptr);
            EXPECT_EQ(b->MatNo(), twice);
            EXPECT_EQ(boxes(), atTwice);
        }
    }
}

TEST(VCEx, TextScaleChangesOnlyTextsOfThatMatrixNumber)
{
    Page p;
    auto* text = new VString;
    text->prm.height = 3.0;
    text->prm.souGap = 0.5;
    VCElm* t = p.Add(text);
    // No matrix exists on this page: the scaling picks its texts by comparing the number alone.
    t->SetMatNo(2);
    VCElm* other = p.Add(new VString);
    VCElm* line = p.Add(new VLine(0, 0, 1, 1));
    line->SetMatNo(2);
    ASSERT_EQ(VCExChgPaperDataScale(p.grp, 2, 2.0), 1);
    const VStringPrm& prm = static_cast<VString*>(t->GetVShape())->prm;
    EXPECT_DOUBLE_EQ(prm.height, 6.0);
    EXPECT_DOUBLE_EQ(prm.souGap, 1.0);
    EXPECT_DOUBLE_EQ(prm.shift, 0.0);
    // This text has no matrix number and keeps its default height of 10. The line below has the
    // right number but is not a text, so it stays as it is too.
    EXPECT_DOUBLE_EQ(static_cast<VString*>(other->GetVShape())->prm.height, 10.0);
    EXPECT_DOUBLE_EQ(LineOf(line).end.x, 1.0);
}

TEST(VCEx, RepairReplacesIndexesPastTheTablesOnly)
{
    Page p;
    VGdbAttr attr;
    attr.AddColor();
    attr.AddColor(); // three colours
    VCElmAttr a;
    // With three colours the valid indexes are 0 to 2, so 3 is just past the end and must be
    // replaced, while the text colour 2 is the last valid one and must stay.
    a.color = 3;
    a.textColor = 2;
    VCElm* bad = p.Add(nullptr);
    bad->SetElmAttr(VCElmAttrClone(&a));
    bad->SetLayerNo(4);
    VCElmFace face;
    face.color = 9;
    bad->SetElmFace(VCElmFaceClone(&face));
    VCElmAttr fine;
    fine.color = 2;
    VCElm* good = p.Add(nullptr);
    good->SetElmAttr(VCElmAttrClone(&fine));
    // Fetched before the repair, so an unchanged pointer afterwards shows that the block was not
    // replaced, even by an equal one.
    const VCElmAttr* goodAttr = good->GetElmAttr();
    VCElmAttr def;
    def.color = 1;
    p.undo.Begin("修復");
    ASSERT_EQ(VCExSetNoLayerAngNoElmAttr(&attr, p.grp, 0, &def), 1);
    p.undo.End();
    EXPECT_EQ(bad->GetElmAttr()->color, 1);
    EXPECT_EQ(bad->GetElmAttr()->textColor, 2);
    EXPECT_EQ(bad->GetElmFace()->color, 1);
    EXPECT_EQ(bad->LayerNo(), 0);
    EXPECT_EQ(good->GetElmAttr(), goodAttr);
    // One entry each for the bad element's attributes, face and layer. The good element adds none.
    EXPECT_EQ(EntriesOfLastJob(p.undo), 3);
}

TEST(VCEx, PreviewDrawsLiveShapesAndSkipsNullEntries)
{
    Page p;
    p.Add(new VLine(0, 0, 10, 10));
    p.Add(new VArc(VPt{0, 0}, VPt{5, 5}, VPt{10, 0}));
    VRecordDC dc(200, 200);
    VCBuff list;
    list.Add(static_cast<VGdbRec*>(nullptr));
    list.Add(p.grp);
    VCExDrawVGdbRec(&dc, &list, nullptr, nullptr, nullptr);
    EXPECT_FALSE(dc.Calls().empty());
    const size_t calls = dc.Calls().size();
    p.undo.Begin("削除");
    p.grp->DelData();
    p.undo.End();
    // A fresh recorder starts empty, so anything found in it would come from the deleted group.
    VRecordDC none(200, 200);
    VCExDrawVGdbRec(&none, &list, nullptr, nullptr, nullptr);
    EXPECT_TRUE(none.Calls().empty());
    EXPECT_GT(calls, 0u);
}

namespace {

// A line that counts its live copies, so that a copy a record turned down is seen freed.
struct CountedLine : VLine {
    static int live;
    CountedLine() : VLine(0, 0, 10, 5) { ++live; }
    CountedLine(const CountedLine& o) : VLine(o) { ++live; }
    ~CountedLine() override { --live; }
    // Must build a CountedLine: the inherited clone would not be counted, and the totals below
    // would miss the copies.
    VShape* Clone() const override { return new CountedLine(*this); }
};
int CountedLine::live = 0;

} // namespace

// A stored image or note may bring a shape its class does not take (the reader keeps what the
// bytes hold); copying or moving it must not lose the copied shape that the record turns down.
TEST(VCEx, CopiesAndMovesOfARecordHoldingAShapeItsClassRefusesLeaveNoShapeBehind)
{
    const VCElmAttr attr;
    VMatrix paper;
    paper.Scale(2, 2);
    const VGMatrix up;
    for (int kind = 0; kind < 2; ++kind) {
        CountedLine::live = 0;
        {
            // The inner block destroys the record and its copies before the final check that no
            // line is left.
            std::unique_ptr<VCElm> rec(kind == 0 ? static_cast<VCElm*>(VCImageClone(nullptr, &attr))
                                                 : static_cast<VCElm*>(VCMemoClone(nullptr, &attr)));
            // A refused shape stays the caller's.
            auto refused = std::make_unique<VLine>(0, 0, 1, 1);
            ASSERT_EQ(rec->SetVShape(refused.get()), 0) << "the class takes only its own shape";
            // The qualified call skips the derived class's own check, which is how the record
            // comes to hold a shape that class refuses. The record owns the line from here on.
            ASSERT_EQ(rec->VCElm::SetVShape(new CountedLine), 1);
            std::unique_ptr<VGdbRec> a(VCExCopyUP(rec.get(), &paper));
            std::unique_ptr<VGdbRec> b(VCExCopy2(rec.get(), &up, &paper, &up));
            std::unique_ptr<VGdbRec> c(VCExCopyUPU(rec.get(), &paper, &up));
            VCExMove(rec.get(), &up, &paper, &up);
            // One line in the record plus one for each copy that was made: with all three copies
            // the count is 4. A higher count means a shape was turned down and not freed, a lower
            // one that the record or a copy lost its shape.
            EXPECT_EQ(CountedLine::live, 1 + (a ? 1 : 0) + (b ? 1 : 0) + (c ? 1 : 0)) << "kind " << kind;
        }
        EXPECT_EQ(CountedLine::live, 0) << "kind " << kind;
    }
}
