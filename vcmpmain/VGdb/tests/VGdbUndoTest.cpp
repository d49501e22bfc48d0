// Undo and redo of the record tree: every change restores the stored page exactly, and discarded
// jobs free what they kept, once.

#include "VGdbTestUtil.h"

#include "VCBuff.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Counts live instances, so that tests see what the history frees.
struct CountedElm : VCElm {
    static int alive;
    CountedElm() { ++alive; }
    ~CountedElm() override { --alive; }
};
int CountedElm::alive = 0;

struct CountedLine : VLine {
    static int alive;
    CountedLine(double x) : VLine(x, 0, x + 1, 1) { ++alive; }
    CountedLine(const CountedLine& o) : VLine(o) { ++alive; }
    ~CountedLine() override { --alive; }
    VShape* Clone() const override { return new CountedLine(*this); }
};
int CountedLine::alive = 0;

CountedElm* NewElm(double x)
{
    auto* e = new CountedElm;
    e->SetVShape(new CountedLine(x));
    return e;
}

struct Page {
    VGdbUndo undo;
    std::unique_ptr<VCCdb> cdb = std::make_unique<VCCdb>();
    SampleTree t;
    Page()
    {
        cdb->SetUndo(&undo, 1);
        t = BuildSample(*cdb);
        for (int i = 0; i < 3; ++i) t.blk->AddData(NewElm(i));
    }
    Bytes Snap() const { return WriteBytes(*cdb); }
    // Runs change as one job and checks undo and redo against the stored page.
    void Check(const char* what, const std::function<void()>& change)
    {
        const Bytes before = Snap();
        undo.Begin(what);
        change();
        undo.End();
        const Bytes after = Snap();
        EXPECT_NE(after, before) << what;
        ASSERT_EQ(undo.ExecuteUndo(nullptr), 1) << what;
        EXPECT_EQ(Snap(), before) << what;
        ASSERT_EQ(undo.ExecuteRedo(nullptr), 1) << what;
        EXPECT_EQ(Snap(), after) << what;
        ASSERT_EQ(undo.ExecuteUndo(nullptr), 1) << what;
        EXPECT_EQ(Snap(), before) << what;
    }
};
} // namespace

TEST(VGdbUndo, EveryKindOfChangeUndoesAndRedoesToTheSameBytes)
{
    Page p;
    VCElm* e = p.t.elm;
    VCCdb* cdb = p.cdb.get();
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"add", [&] { p.t.grp->AddData(NewElm(9)); }},
        {"add list",
         [&] {
             VCBuff l;
             l.Add(NewElm(7));
             l.Add(NewElm(8));
             p.t.blk->AddData(&l);
         }},
        {"delete first child", [&] { p.t.grp->GetData(0)->DelData(); }},
        {"delete two of a block",
         [&] {
             p.t.blk->GetData(0)->DelData();
             p.t.blk->GetData(1)->DelData();
         }},
        {"delete a table", [&] { p.t.parts->DelData(); }},
        {"name", [&] { e->SetName("新しい名前"); }},
        {"flags", [&] { e->SetFlag(0x0F, 1); }},
        {"layer", [&] { e->SetLayerNo(5); }},
        {"type",
         [&] {
             e->DelTypeNo();
             e->SetTypeNo(2);
         }},
        {"link", [&] { e->SetLink("https://example.com/"); }},
        {"user data replaced", [&] { e->SetUserData("u", "xyz", 3); }},
        {"user data added", [&] { e->SetUserData("v", "ab", 2); }},
        {"user data deleted", [&] { e->DelUserData("u"); }},
        {"matrix number", [&] { e->SetMatNo(-1); }},
        {"shape", [&] { e->SetVShape(new VLine(5, 5, 6, 6)); }},
        {"attributes", [&] { e->SetElmAttr(VCElmAttrClone(nullptr)); }},
        {"face", [&] { e->SetElmFace(nullptr); }},
        {"face given to a record that had none",
         [&] { static_cast<VCElm*>(p.t.blk->GetData(0))->SetElmFace(VCElmFaceClone(nullptr)); }},
        {"leave pack", [&] { cdb->GetVCPack(0)->DelData(e); }},
        {"join pack", [&] { cdb->GetVCPack(0)->AddData(p.t.blk); }},
        {"new pack", [&] { cdb->GetVCPack(cdb->CreateVCPack())->AddData(p.t.grp); }},
        {"delete pack", [&] { cdb->DelVCPack(0); }},
        {"new matrix", [&] { cdb->CreateVCMat(); }},
        {"delete matrix", [&] { cdb->DelVCMat(0); }},
        {"matrix contents",
         [&] {
             VGMatrix m;
             m.Move(1, 2);
             cdb->GetVCMat(0)->SetVGMat(m);
             cdb->GetVCMat(0)->SetUnit(3);
         }},
        {"move to another table", [&] { e->ChgParent(p.t.blk, p.t.blk->GetData(1)); }},
        {"move to the end", [&] { p.t.blk->GetData(0)->ChgParent(p.t.grp, nullptr); }},
    };
    for (const auto& c : cases) p.Check(c.what, c.change);
}

TEST(VGdbUndo, DeletedRecordsShareOneParkingGroupAndComeBackInOrder)
{
    Page p;
    VGdbRec* first = p.t.blk->GetData(0);
    VGdbRec* second = p.t.blk->GetData(1);
    VGdbRec* third = p.t.blk->GetData(2);
    p.undo.Begin("削除");
    first->DelData();
    third->DelData();
    p.undo.End();
    int parking = 0;
    for (VGdbRec* c = p.cdb->TopData(); c; c = p.cdb->NextData(c))
        if (!c->VUndoRec::IsOKRec() && c->TypeNo() == VGDB_PARKING_TYPE) ++parking;
    EXPECT_EQ(parking, 1);
    EXPECT_EQ(p.cdb->GetDataNum(), 1);
    EXPECT_EQ(p.t.blk->GetDataNum(), 1);
    EXPECT_FALSE(first->IsOKRec());
    p.undo.ExecuteUndo(nullptr);
    EXPECT_EQ(p.t.blk->GetData(0), first);
    EXPECT_EQ(p.t.blk->GetData(1), second);
    EXPECT_EQ(p.t.blk->GetData(2), third);
}

TEST(VGdbUndo, RecordsTakenOutOfTheTreeOutsideAJobLeaveTheHistoryWhenDestroyed)
{
    // Each way of taking a record out of its page without a job; the code that did so owns the
    // record and destroys it later. The first job names only records that leave, so it must go
    // with them: left behind, undoing it would write into freed records.
    const struct {
        const char* what;
        VGdbRec* (*detach)(Page&);
    } cases[] = {
        {"unlinked by its parent",
         [](Page& p) -> VGdbRec* {
             VGdbRec* r = p.t.blk->GetData(1);
             p.t.blk->DelRec(r);
             return r;
         }},
        {"moved to no parent",
         [](Page& p) -> VGdbRec* {
             VGdbRec* r = p.t.blk->GetData(1);
             r->ChgParent(nullptr, nullptr);
             return r;
         }},
        {"its table unlinked",
         [](Page& p) -> VGdbRec* {
             p.t.grp->DelRec(p.t.blk);
             return p.t.blk;
         }},
    };
    for (const auto& c : cases) {
        Page p;
        VGdbRec* named = p.t.blk->GetData(1);
        p.undo.Begin("画層");
        named->SetLayerNo(7);
        named->SetName("gone");
        p.undo.End();
        p.undo.Begin("名前");
        p.t.elm->SetName("kept");
        p.undo.End();
        ASSERT_EQ(p.undo.GetNum(), 2) << c.what;
        VGdbRec* out = c.detach(p);
        EXPECT_EQ(out->GetParent(), nullptr) << c.what;
        // Changed while out of the tree, inside no job: applied at once, as before.
        out->SetLayerNo(8);
        EXPECT_EQ(out->LayerNo(), 8) << c.what;
        const int alive = CountedElm::alive;
        delete out;
        EXPECT_LT(CountedElm::alive, alive) << c.what;
        EXPECT_EQ(p.undo.GetNum(), 1) << c.what;
        ASSERT_EQ(p.undo.ExecuteUndo(nullptr), 1) << c.what;
        EXPECT_EQ(p.t.elm->GetName(), CString("E")) << c.what;
        EXPECT_EQ(p.undo.ExecuteUndo(nullptr), 0) << c.what;
        EXPECT_EQ(p.undo.ExecuteRedo(nullptr), 1) << c.what;
        EXPECT_EQ(p.t.elm->GetName(), CString("kept")) << c.what;
    }
}

TEST(VGdbUndo, ARecordMovedIntoAnotherPageReportsToThatPagesHistory)
{
    // The history is the root's: a record taken out of a page whose history has jobs and put into
    // another page, outside a job, records its later changes in the history of the page it is in.
    Page a;
    Page b;
    a.undo.Begin("名前");
    a.t.elm->SetName("x");
    a.undo.End();
    VGdbRec* r = a.t.blk->GetData(0);
    a.t.blk->DelRec(r);
    b.t.blk->AddData(r);
    EXPECT_EQ(r->GetUndo(), &b.undo);
    b.undo.Begin("画層");
    r->SetLayerNo(9);
    b.undo.End();
    EXPECT_EQ(a.undo.GetNum(), 1);
    ASSERT_EQ(b.undo.ExecuteUndo(nullptr), 1);
    EXPECT_EQ(r->LayerNo(), -1);
}

TEST(VGdbUndo, SetMatNoUnderAJobTakesEffectAtOnce)
{
    Page p;
    VCElm* e = p.t.elm;
    p.undo.Begin("行列");
    e->SetMatNo(5);
    EXPECT_EQ(e->MatNo(), 5);
    p.undo.End();
    p.undo.ExecuteUndo(nullptr);
    EXPECT_EQ(e->MatNo(), 0);
}

TEST(VGdbUndo, UndoOfAShapeChangeEmptiesTheBoxAgain)
{
    Page p;
    VCElm* e = static_cast<VCElm*>(p.t.blk->GetData(0));
    VRect r;
    ASSERT_EQ(e->GetRect().Get(&r), 1);
    EXPECT_DOUBLE_EQ(r.x2, 1.0);
    p.undo.Begin("形状");
    e->SetVShape(new VLine(10, 10, 20, 20));
    ASSERT_EQ(e->GetRect().Get(&r), 1);
    EXPECT_DOUBLE_EQ(r.x2, 20.0);
    p.undo.End();
    p.undo.ExecuteUndo(nullptr);
    ASSERT_EQ(e->GetRect().Get(&r), 1);
    EXPECT_DOUBLE_EQ(r.x2, 1.0);
}

// Dropping the redo branch and the oldest jobs frees the records and values they kept, once.
TEST(VGdbUndo, DiscardedJobsFreeWhatTheyKept)
{
    CountedElm::alive = 0;
    CountedLine::alive = 0;
    {
        Page p;
        EXPECT_EQ(CountedElm::alive, 3);
        p.undo.SetMaxNum(2);
        // A deletion that falls off the end of the history frees the record.
        p.undo.Begin("削除");
        p.t.blk->GetData(0)->DelData();
        p.undo.End();
        EXPECT_EQ(CountedElm::alive, 3);
        p.undo.Begin("形状");
        static_cast<VCElm*>(p.t.blk->GetData(0))->SetVShape(new CountedLine(50));
        p.undo.End();
        EXPECT_EQ(CountedLine::alive, 4);
        p.undo.Begin("名前");
        p.t.grp->SetName("x");
        p.undo.End();
        EXPECT_EQ(CountedElm::alive, 2);
        EXPECT_EQ(CountedLine::alive, 3);
        // An addition that is undone and then dropped as the redo branch frees the record.
        p.undo.Begin("追加");
        p.t.grp->AddData(NewElm(3));
        p.undo.End();
        EXPECT_EQ(CountedElm::alive, 3);
        p.undo.ExecuteUndo(nullptr);
        p.undo.Begin("名前");
        p.t.grp->SetName("y");
        p.undo.End();
        EXPECT_EQ(CountedElm::alive, 2);
        // A shape change that is dropped frees the shape no longer in use.
        p.undo.Begin("形状");
        static_cast<VCElm*>(p.t.blk->GetData(0))->SetVShape(new CountedLine(60));
        p.undo.End();
        p.undo.Begin("名前");
        p.t.grp->SetName("z");
        p.undo.End();
        p.undo.Begin("名前");
        p.t.grp->SetName("w");
        p.undo.End();
        EXPECT_EQ(CountedLine::alive, 2);
    }
    EXPECT_EQ(CountedElm::alive, 0);
    EXPECT_EQ(CountedLine::alive, 0);
}

// Closing the document with deleted records still held frees each of them once, whichever of
// the page and the history goes first.
TEST(VGdbUndo, ClosingThePageFreesParkedRecordsOnce)
{
    for (int pageFirst = 0; pageFirst < 2; ++pageFirst) {
        CountedElm::alive = 0;
        auto undo = std::make_unique<VGdbUndo>();
        auto cdb = std::make_unique<VCCdb>();
        cdb->SetUndo(undo.get(), 1);
        auto* grp = VCGrpClone();
        cdb->AddData(grp);
        for (int i = 0; i < 4; ++i) grp->AddData(NewElm(i));
        undo->Begin("削除");
        grp->GetData(1)->DelData();
        grp->GetData(1)->DelData();
        undo->End();
        undo->Begin("削除");
        grp->DelData();
        undo->End();
        if (pageFirst) {
            cdb.reset();
            EXPECT_EQ(CountedElm::alive, 4); // parked: two elements, and the group with two more
            undo.reset();
        } else {
            undo.reset();
            cdb.reset();
        }
        EXPECT_EQ(CountedElm::alive, 0) << pageFirst;
    }
}

// A change the history refuses inside an open job is applied all the same, without undo.
TEST(VGdbUndo, RefusedChangesAreAppliedWithoutUndo)
{
    Page p;
    p.undo.Begin("拒否");
    p.undo.Set(nullptr); // the history refuses everything of this job from here on
    p.t.elm->SetName("applied");
    VGdbRec* victim = p.t.blk->GetData(0);
    victim->DelData();
    p.undo.End();
    EXPECT_EQ(p.t.elm->GetName(), CString("applied"));
    EXPECT_EQ(p.t.blk->GetDataNum(), 2);
    EXPECT_EQ(p.undo.IsUndo(), 0);
}

TEST(VGdbUndo, DiscardedChangeValuesAreFreedByCode)
{
    // Code 18 holds a plain number; code 10 is unused and is left alone.
    VGdbUndo undo;
    void* v = new std::int32_t(4);
    undo.DelUndoPtr(VGDBCHG_MATNO, &v);
    EXPECT_EQ(v, nullptr);
    int marker = 0;
    void* w = &marker;
    undo.DelUndoPtr(10, &w);
    EXPECT_EQ(w, &marker);
}
