#include "VCadDrawTestUtil.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VString.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace rendertest;

namespace {

// Each test record is a line starting at x = its id, so the drawing order is the MoveTo order.
VCElm* Mark(Page& pg, int id, BYTE dispNo = 0, VGdbTbl* into = nullptr)
{
    return pg.Add(new VLine(id, 1, id, 5), Page::Attr(0, dispNo), into);
}

std::vector<int> Order(Page& pg, const VGdbRec* start, void (*setup)(VCadDraw&) = nullptr)
{
    VRecordDC dc(400, 300);
    pg.draw.Begin(&dc, VMatrix());
    if (setup) setup(pg.draw);
    pg.draw.Draw(start);
    pg.draw.End();
    std::vector<int> ids;
    for (const VDCCall& c : dc.Calls())
        if (c.name == "MoveTo" && c.args[1] == 1) ids.push_back(static_cast<int>(c.args[0]));
    return ids;
}

} // namespace

// Display number 0 draws in tree order; then one bucket per display number; the highlight and
// check buckets lie on top in the order 0x2000000, 0x800000/0x1000000, 0x200000/0x400000, 0x100000.
TEST(VCadDrawPass, DisplayOrderAndHighlightBuckets)
{
    Page pg;
    Mark(pg, 10, 0);
    Mark(pg, 20, 2);
    Mark(pg, 30, 1);
    VCElm* hi1 = Mark(pg, 40, 0);
    VCElm* both = Mark(pg, 50, 9);
    VCElm* hi6 = Mark(pg, 60, 0);
    Mark(pg, 70, 0);
    hi1->SetFlag(VCDRAW_REC_HILITE1, 1);
    both->SetFlag(VCDRAW_REC_HILITE2 | VCDRAW_REC_HILITE6, 1);
    hi6->SetFlag(VCDRAW_REC_HILITE6, 1);
    EXPECT_EQ(Order(pg, pg.root.get()), (std::vector<int>{10, 70, 30, 20, 60, 50, 40}));

    // Print-like output orders by display number only.
    EXPECT_EQ(Order(pg, pg.root.get(), [](VCadDraw& d) { d.SetFlag(VCDRAW_FLAG_PRINT, 0); }),
              (std::vector<int>{10, 40, 60, 70, 30, 20, 50}));
    // With a data number only that display number is drawn, at once.
    EXPECT_EQ(Order(pg, pg.root.get(), [](VCadDraw& d) { d.SetDataNo(2); }), (std::vector<int>{20}));
    EXPECT_EQ(Order(pg, pg.root.get(), [](VCadDraw& d) { d.SetDataNo(0); }), (std::vector<int>{10, 40, 60, 70}));
    pg.draw.SetFlag(0, 0);
}

// Hidden records, records deleted under undo, draw switches and records without a shape are
// skipped; reference elements of parts show even when hidden.
TEST(VCadDrawPass, SkipsHiddenDeadAndSwitchedOff)
{
    Page pg;
    Mark(pg, 10)->SetFlag(VCDRAW_REC_HIDE1, 1);
    Mark(pg, 20)->SetFlag(VCDRAW_REC_HIDE1 | VCDRAW_REC_REFER, 1);
    Mark(pg, 30)->SetFlag(VCDRAW_REC_HIDE2, 1);
    Mark(pg, 40)->SetNoRec(1);
    Mark(pg, 50)->SetLayerNo(7);
    Mark(pg, 60);
    pg.Add(nullptr);
    pg.sw.SetDrawSw(VCADSWID_LAYER, 7, VCADSW_OFF);
    EXPECT_EQ(Order(pg, pg.root.get()), (std::vector<int>{20, 60}));
    // Nothing is drawn without attribute tables.
    pg.draw.SetVGdbAttr(nullptr);
    EXPECT_TRUE(Order(pg, pg.root.get()).empty());
}

// The area culls records by their boxes, subtrees included; groups are always walked.
TEST(VCadDrawPass, AreaCullsBlocksButNotGroups)
{
    Page pg;
    VCGrp* far = VCGrpClone();
    pg.root->AddData(far);
    Mark(pg, 10);
    Mark(pg, 300, 0, far);
    Mark(pg, 20, 0, far);
    VCBlk* blk = VCBlkClone();
    far->AddData(blk);
    Mark(pg, 30, 0, blk);
    Mark(pg, 310, 0, blk);
    // The block's box reaches x = 310, so it is walked; a block wholly outside is skipped.
    VCBlk* out = VCBlkClone();
    far->AddData(out);
    Mark(pg, 320, 0, out);
    const auto area = [](VCadDraw& d) { d.SetArea(VRect(0, 0, 100, 100)); };
    EXPECT_EQ(Order(pg, pg.root.get(), area), (std::vector<int>{10, 20, 30}));
}

// A mask clips its later siblings and itself, not the records before it or outside its container.
TEST(VCadDrawPass, MasksClipTheRestOfTheirContainer)
{
    Page pg;
    VCBlk* blk = VCBlkClone();
    pg.grp->AddData(blk);
    VCGrp* next = VCGrpClone();
    pg.root->AddData(next);
    Mark(pg, 10, 0, blk);
    VCElm* mask = pg.Add(new VRect(0, 0, 100, 100), Page::Attr(), blk);
    mask->SetFlag(VCDRAW_REC_MASK, 1);
    Mark(pg, 30, 0, blk);
    Mark(pg, 40, 0, next);
    VRecordDC dc(400, 300);
    pg.draw.Begin(&dc, VMatrix());
    pg.draw.Draw(pg.root.get());
    pg.draw.End();
    // Every clipped record brackets its drawing with a path of the masks and a difference clip.
    std::vector<std::string> seen;
    for (const VDCCall& c : dc.Calls()) {
        if (c.name == "SelectClipPath") seen.push_back("clip");
        if (c.name == "MoveTo" && c.args[1] == 1) seen.push_back(std::to_string(static_cast<int>(c.args[0])));
        if (c.name == "Polygon" && !seen.empty() && seen.back() == "clip") seen.push_back("mask");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"10", "clip", "mask", "clip", "30", "40"}));
    EXPECT_EQ(static_cast<int>(std::count_if(dc.Calls().begin(), dc.Calls().end(), [](const VDCCall& c) {
                  return c.name == "SelectClipPath" && c.args[0] == RGN_DIFF;
              })),
              2);
}

// Drawing leaves the document alone: no flag, no undo entry, no change notice.
TEST(VCadDrawPass, RenderingNeverChangesTheDocument)
{
    Page pg;
    VGdbUndo undo;
    pg.root->SetUndo(&undo, 1);
    int changed = 0;
    pg.root->AddUpdateFlag(&changed);
    VCElm* a = pg.Add(new VLine(0, 0, 50, 0));
    VCElm* b = pg.Add(new VLine(20, 0, 80, 0));
    VString* s = new VString;
    s->text = "ABC";
    s->p1 = VPt{0, 0};
    s->p2 = VPt{10, 0};
    VCElmAttr ta = Page::Attr();
    ta.font = 1;
    VCElm* t = pg.Add(s, ta);
    changed = 0;
    const DWORD fa = a->GetFlag(0), fb = b->GetFlag(0), ft = t->GetFlag(0);
    for (VCD_DRAW_MODE m : {VCD_DRAW_NORMAL, VCD_DRAW_ELMOVERLAP, VCD_DRAW_STROVERLAP}) {
        pg.draw.SetDrawMode(m);
        RenderImage(pg.draw, pg.root.get(), PaperToImage(2, 200), 300, 200);
    }
    EXPECT_EQ(a->GetFlag(0), fa);
    EXPECT_EQ(b->GetFlag(0), fb);
    EXPECT_EQ(t->GetFlag(0), ft);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(undo.IsBegin(), 0);
    EXPECT_EQ(undo.GetUndoNum(), 0);
    // The text keeps the font it was drawn with, outside the history.
    ASSERT_NE(s->GetFont(), nullptr);
    EXPECT_EQ(s->GetFont()->face, CString("ＭＳ 明朝"));
    pg.root->DelUpdateFlag(&changed);
    pg.root->SetUndo(nullptr, 1);
}

namespace {

class KeyView : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

} // namespace

// Single-device drawing never copies or stops; a double-buffered pass copies the bitmap as it goes
// and stops at its next copy after the user's input on the view, and the key still reaches the
// view. After NoCanDraw nothing stops it.
TEST(VCadDrawPass, ProgressiveCopyAndCancel)
{
    Page pg;
    for (int i = 0; i < 2000; ++i) Mark(pg, 10 + i % 300);
    KeyView view;
    VRecordDC window(200, 200);
    window.SetWindow(&view);
    VRecordDC memory(200, 200);
    const auto pass = [&](bool key, bool noCancel) {
        window.Clear();
        memory.Clear();
        pg.draw.Begin(&memory, &window, CRect(0, 0, 200, 200), VMatrix());
        if (noCancel) pg.draw.NoCanDraw();
        if (key) {
            // As a user pressing a key while the drawing runs.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &press);
        }
        pg.draw.Draw(pg.root.get());
        const int cancelled = pg.draw.IsCanDraw();
        pg.draw.End();
        int drawn = 0;
        for (const VDCCall& c : memory.Calls())
            if (c.name == "MoveTo" && c.args[1] == 1) ++drawn;
        return std::make_pair(cancelled, drawn);
    };
    const auto quiet = pass(false, false);
    EXPECT_EQ(quiet.first, 0);
    EXPECT_EQ(quiet.second, 2000);
    EXPECT_GE(window.Count("BitBlt"), 1);

    const auto stopped = pass(true, false);
    EXPECT_EQ(stopped.first, 1);
    EXPECT_LT(stopped.second, 2000);
    EXPECT_GE(window.Count("BitBlt"), 1);
    EXPECT_EQ(view.keys, 1);  // delivered, never discarded

    const auto kept = pass(true, true);
    EXPECT_EQ(kept.first, 0);
    EXPECT_EQ(kept.second, 2000);
    EXPECT_EQ(view.keys, 2);

    // One device: everything is drawn without copies or a cancel test.
    VRecordDC single(200, 200);
    pg.draw.Begin(&single, VMatrix());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    pg.draw.Draw(pg.root.get());
    EXPECT_EQ(pg.draw.IsCanDraw(), 0);
    pg.draw.End();
    EXPECT_EQ(single.Count("BitBlt"), 0);
}

// Grey switches grey the records they apply to inside a render pass, and only those, whether the
// switch is on a table the pass found or on one set between two passes.
TEST(VCadDrawPass, GreySwitchesGreyTheirRecords)
{
    Page pg;
    pg.Add(new VLine(10, 1, 10, 5), Page::Attr(1));
    pg.Add(new VLine(20, 1, 20, 5), Page::Attr(2))->SetLayerNo(3);
    const long grey = static_cast<long>(pg.draw.GetColor(VCD_COLID_GRAY));
    // The pen in use when each line starts.
    const auto pens = [&pg] {
        VRecordDC dc(400, 300);
        pg.draw.Begin(&dc, VMatrix());
        pg.draw.Draw(pg.root.get());
        pg.draw.End();
        std::vector<long> colours;
        long pen = -1;
        for (const VDCCall& c : dc.Calls()) {
            if (c.name == "SelectPen") pen = static_cast<long>(c.args[2]);
            if (c.name == "MoveTo" && c.args[1] == 1) colours.push_back(pen);
        }
        return colours;
    };
    const std::vector<long> plain = pens();
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_NE(plain[0], grey);
    ASSERT_NE(plain[1], grey);
    pg.sw.SetDrawSw(VCADSWID_COLOR, 2, VCADSW_GRAY);
    EXPECT_EQ(pens(), (std::vector<long>{plain[0], grey}));
    pg.sw.SetDrawSw(VCADSWID_COLOR, 2, VCADSW_ON);
    EXPECT_EQ(pens(), plain);
    pg.sw.SetDrawSw(VCADSWID_LAYER, 3, VCADSW_GRAY);
    EXPECT_EQ(pens(), (std::vector<long>{plain[0], grey}));
}
