#include "VArc.h"
#include "VCBuff.h"
#include "VCMat.h"
#include "VCadCoverMask.h"
#include "VCadDrawInternal.h"
#include "VCadDrawTestUtil.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VFontData.h"
#include "VGMatrix.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VShapeDraw.h"
#include "VString.h"
#include "VTestDeadRecords.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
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
    VTestDeadRecords<VGdbRec> dead;
    Mark(pg, 10)->SetFlag(VCDRAW_REC_HIDE1, 1);
    Mark(pg, 20)->SetFlag(VCDRAW_REC_HIDE1 | VCDRAW_REC_REFER, 1);
    Mark(pg, 30)->SetFlag(VCDRAW_REC_HIDE2, 1);
    dead.Kill(Mark(pg, 40));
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

// The area's test of each record's box, whichever way the box is held: sides meeting the area's
// edge count as inside, and boxes past the 32-bit sides a record holds itself (kept apart) cull
// as the near ones do, before and after an edit resets them.
TEST(VCadDrawPass, AreaMeetsBoxesHeldEveryWay)
{
    Page pg;
    constexpr int kFar = 3000000; // paper units: its thousandths lie past 32 bits
    for (const int x : {-1, 0, 50, 100, 101, kFar - 1, kFar, kFar + 100, kFar + 101})
        pg.Add(new VLine(x, 1, x, 5), Page::Attr(0, 0));
    const auto near = [](VCadDraw& d) { d.SetArea(VRect(0, 0, 100, 100)); };
    const auto far = [](VCadDraw& d) { d.SetArea(VRect(kFar, 0, kFar + 100, 100)); };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(Order(pg, pg.root.get(), near), (std::vector<int>{0, 50, 100}));
        EXPECT_EQ(Order(pg, pg.root.get(), far), (std::vector<int>{kFar, kFar + 100}));
        for (VGdbRec* r = pg.grp->TopData(); r; r = pg.grp->NextData(r)) r->InitRect(1);
    }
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
    EXPECT_EQ(static_cast<int>(
                  std::count_if(dc.Calls().begin(), dc.Calls().end(),
                                [](const VDCCall& c) { return c.name == "SelectClipPath" && c.args[0] == RGN_DIFF; })),
              2);
}

// Records of one display number are drawn in tree order whatever block they come from, each under
// its own block's masks, over thousands of records, and a second pass draws the same.
TEST(VCadDrawPass, BucketsKeepTreeOrderAndEachRecordsMasks)
{
    Page pg;
    std::vector<VCBlk*> blks;
    for (int b = 0; b < 3; ++b) {
        blks.push_back(VCBlkClone());
        pg.grp->AddData(blks.back());
    }
    auto addMask = [&](VGdbTbl* into) {
        pg.Add(new VRect(0, 0, 400, 5), Page::Attr(), into)->SetFlag(VCDRAW_REC_MASK, 1);
    };
    // Block 0 is masked from its start, block 2 from its middle on, block 1 not at all.
    addMask(blks[0]);
    struct Rec {
        int id;
        BYTE disp;
        bool clipped;
    };
    std::vector<std::vector<Rec>> byBlk(3);
    std::mt19937 rng(20261219);
    constexpr int kRecs = 9000;
    for (int id = 0; id < kRecs; ++id) {
        if (id == kRecs / 2) addMask(blks[2]);
        const int b = static_cast<int>(rng() % 3);
        const BYTE disp = static_cast<BYTE>(1 + rng() % 2);
        // The id is the start point: x = id % 400, y = 10 + id / 400.
        const double x = id % 400, y = 10 + id / 400;
        pg.Add(new VLine(x, y, x, y + 1), Page::Attr(0, disp), blks[b]);
        byBlk[b].push_back({id, disp, b == 0 || (b == 2 && id >= kRecs / 2)});
    }
    std::vector<std::pair<int, bool>> expected;
    for (BYTE disp = 1; disp <= 2; ++disp)
        for (const auto& recs : byBlk)
            for (const Rec& r : recs)
                if (r.disp == disp) expected.emplace_back(r.id, r.clipped);
    for (int pass = 0; pass < 2; ++pass) {
        VRecordDC dc(400, 300);
        pg.draw.Begin(&dc, VMatrix());
        pg.draw.Draw(pg.root.get());
        pg.draw.End();
        std::vector<std::pair<int, bool>> seen;
        bool clip = false;
        for (const VDCCall& c : dc.Calls()) {
            if (c.name == "SelectClipPath" && c.args[0] == RGN_DIFF) clip = true;
            if (c.name == "Polygon") clip = false;
            if (c.name == "MoveTo" && c.args[1] >= 10) {
                seen.emplace_back(static_cast<int>(c.args[0] + 400 * (c.args[1] - 10)), clip);
                clip = false;
            }
        }
        ASSERT_EQ(seen.size(), expected.size()) << pass;
        EXPECT_TRUE(seen == expected) << pass;
    }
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
    EXPECT_EQ(view.keys, 1); // delivered, never discarded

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

namespace {

// A page of every kind of record the pass tells apart: plain lines in several pens, colours,
// line styles, layers and display numbers, lying over one another; highlighted, grey, fixed-size,
// framed and arrowed lines; lines under a matrix, under a mask and in highlighted or grey blocks;
// polylines, circles, points and texts between them. The highlighted block is fixed-size too.
// With outlines, a good part of the lines become the other shapes the pass draws itself or must
// leave alone: rectangles, arcs, closed polylines with bulges, ellipses and long polylines, some of
// them with a brush, a hatched face or a translucent fill.
struct MixedPage : Page {
    VCBlk* lit = nullptr;
    VCBuff list;

    explicit MixedPage(bool outlines = false)
    {
        attr.ClearArrow();
        attr.AddArrow(VCArrow{CString("none"), 0, 0, 0});
        attr.AddArrow(VCArrow{CString("filled"), 5, 300, 200});
        for (int i = 0; i < 4; ++i) attr.AddDispNo(VCDispNo{CString("d")});
        const int slot = root->CreateVCMat();
        VGMatrix turn;
        turn.Turn(0.3);
        turn.Move(15, -5);
        root->GetVCMat(slot)->SetVGMat(turn);

        std::mt19937 rng(4711);
        std::uniform_real_distribution<double> ux(-10, 170), uy(-10, 130), ud(-40, 40);
        const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        lit = VCBlkClone();
        VCBlk* grey = VCBlkClone();
        VCBlk* masked = VCBlkClone();
        grp->AddData(lit);
        grp->AddData(grey);
        grp->AddData(masked);
        lit->SetFlag(VCDRAW_REC_HILITE2 | VCDRAW_REC_FIXSIZE, 1);
        grey->SetFlag(VCDRAW_REC_GRAY, 1);
        VCElm* mask = Add(new VRect(60, 40, 100, 80), Attr(), masked);
        mask->SetFlag(VCDRAW_REC_MASK, 1);
        for (int i = 0; i < 900; ++i) {
            const double x = ux(rng), y = uy(rng);
            VCElmAttr a = Attr(static_cast<BYTE>(pick(8)), static_cast<BYTE>(pick(9) == 0 ? 1 + pick(2) : 0));
            a.pen = static_cast<BYTE>(pick(10) == 0 ? 3 : pick(3));
            a.line = static_cast<BYTE>(pick(6) == 0 ? 1 : 0);
            VGdbTbl* into = i % 31 == 0   ? static_cast<VGdbTbl*>(lit)
                            : i % 37 == 0 ? static_cast<VGdbTbl*>(grey)
                            : i % 11 == 0 ? static_cast<VGdbTbl*>(masked)
                                          : static_cast<VGdbTbl*>(grp);
            VShape* shape = nullptr;
            switch (i % 50) {
            case 5: {
                auto* p = new VPoly;
                for (int k = 0; k < 5; ++k) p->AddPt(x + ud(rng), y + ud(rng));
                shape = p;
                break;
            }
            case 15: shape = new VCircle(x, y, 3 + pick(20)); break;
            case 25: shape = new VPoint(x, y); break;
            case 35: {
                auto* t = new VString;
                t->text = "No.7";
                t->p1 = VPt{x, y};
                t->p2 = VPt{x + 12, y};
                t->prm.height = t->prm.width = 5;
                shape = t;
                break;
            }
            default: shape = new VLine(x, y, x + ud(rng), y + ud(rng)); break;
            }
            if (outlines && i % 50 != 25 && i % 50 != 35 && i % 4 != 0) {
                delete shape;
                switch (i % 6) {
                case 0: shape = new VRect(x, y, x + 2 + pick(30), y + 2 + pick(20)); break;
                case 1:
                    shape = new VArc(VPt{x, y}, 2 + pick(25), 0.1 * pick(60), 0.1 * pick(60) + 0.5 + 0.1 * pick(50), 1);
                    break;
                case 2: {
                    auto* p = new VPoly;
                    p->AddPt(x, y);
                    p->AddPt(x + 12, y);
                    p->AddPt(x + 12, y + 9);
                    p->SetHalf(0, VPt{x + 6, y - 4});
                    p->closed = 1;
                    shape = p;
                    break;
                }
                case 3: shape = new VEllipse(VPt{x, y}, 3 + pick(20), 2 + pick(10), 0.05 * pick(60)); break;
                default: {
                    auto* p = new VPoly;
                    for (int k = 0; k < 8; ++k) p->AddPt(x + 2 * ud(rng), y + 2 * ud(rng));
                    p->closed = pick(2);
                    shape = p;
                    break;
                }
                }
                if (pick(9) == 0) a.flags &= static_cast<BYTE>(~VCELMATTR_FACENOT);
                if (pick(15) == 0) a.flags |= VCELMATTR_ALPHA;
            }
            if (i % 43 == 0) a.arrowE = 1;
            if (i % 47 == 0) a.flags |= VCELMATTR_FRAME;
            if (outlines && i % 50 == 25) {
                // Points with a face, and points of a named survey group, which show their name.
                if (pick(3) == 0) a.flags &= static_cast<BYTE>(~VCELMATTR_FACENOT);
                if (pick(3) == 0) {
                    VCBlk* survey = VCBlkClone();
                    survey->SetTypeNo(100);
                    survey->SetName(CString("P1"));
                    into->AddData(survey);
                    into = survey;
                }
            }
            VCElm* e = Add(shape, a, into);
            if (outlines && i % 19 == 0) {
                VCElmFace face;
                face.type = static_cast<BYTE>(pick(2) ? 1 : 2);
                face.style = 2;
                e->SetElmFace(VCElmFaceClone(&face));
            }
            if (i % 13 == 0) e->SetFlag(i % 26 ? VCDRAW_REC_HILITE1 << pick(6) : VCDRAW_REC_GRAY, 1);
            if (i % 41 == 0) e->SetFlag(VCDRAW_REC_FIXSIZE, 1);
            if (i % 17 == 0) e->SetMatNo(slot);
            if (i % 7 == 0) e->SetLayerNo(1);
            if (i % 5 == 0) list.Add(e);
        }
    }
};

QImage RenderWith(MixedPage& pg, bool fast, const std::function<void(MixedPage&, CDC&)>& draw)
{
    const int was = VCadDrawFastLinesEnable(fast ? 1 : 0);
    QImage img(340, 260, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        VPainterDC dc(&img);
        draw(pg, dc);
        dc.End();
    }
    VCadDrawFastLinesEnable(was);
    return img;
}

// The pass's own drawing of plain records gives the very pixels of the general way, in every mode
// and for every way of starting a pass; what it must leave to the general way it does.
void ExpectThePassDrawsAsTheGeneralWay(MixedPage& pg)
{
    // Two pixels a millimetre, so that fixed-size records differ from the others.
    const VMatrix pc = PaperToImage(2.0, 260);
    const auto whole = [pc](MixedPage& p, CDC& dc) {
        p.draw.Begin(&dc, pc);
        p.draw.Draw(p.root.get());
        p.draw.End();
    };
    const auto with = [whole](std::function<void(VCadDraw&)> set) {
        return [whole, set](MixedPage& p, CDC& dc) {
            VCadDraw keep(p.draw);
            set(p.draw);
            whole(p, dc);
            p.draw = keep;
        };
    };
    const struct {
        const char* name;
        std::function<void(MixedPage&, CDC&)> draw;
    } cases[] = {
        {"default", whole},
        {"colours by layer", with([](VCadDraw& d) { d.SetAttrModeIsColMode(d.GetAttrMode(), 1); })},
        {"pens by layer", with([](VCadDraw& d) { d.SetAttrModeIsPenMode(d.GetAttrMode(), 1); })},
        {"line styles by layer", with([](VCadDraw& d) { d.SetAttrModeIsLineMode(d.GetAttrMode(), 1); })},
        {"black", with([](VCadDraw& d) { d.SetColorMode(VCD_COLOR_BLACK); })},
        {"vertex marks", with([](VCadDraw& d) { d.SetFlag(VCDRAW_FLAG_VERTEX, 1); })},
        {"print", with([](VCadDraw& d) { d.SetFlag(VCDRAW_FLAG_PRINT, 1); })},
        {"pen widths", with([](VCadDraw& d) { d.SetFlag(VCDRAW_FLAG_PENWIDTH, 1); })},
        {"no highlight", with([](VCadDraw& d) { d.SetFlag(VCDRAW_FLAG_NOHILITE, 1); })},
        {"overlap check", with([](VCadDraw& d) { d.SetDrawMode(VCD_DRAW_ELMOVERLAP); })},
        {"xor", with([](VCadDraw& d) { d.SetRop2Mode(R2_XORPEN); })},
        {"grey switch",
         [whole](MixedPage& p, CDC& dc) {
             p.sw.SetDrawSw(VCADSWID_COLOR, 2, VCADSW_GRAY);
             whole(p, dc);
             p.sw.SetDrawSw(VCADSWID_COLOR, 2, VCADSW_ON);
         }},
        {"data number",
         [pc](MixedPage& p, CDC& dc) {
             for (int no : {0, 1}) {
                 p.draw.Begin(&dc, pc);
                 p.draw.SetDataNo(no);
                 p.draw.Draw(p.root.get());
                 p.draw.End();
             }
         }},
        {"area",
         [pc](MixedPage& p, CDC& dc) {
             p.draw.Begin(&dc, pc);
             p.draw.SetArea(VRect(30, 20, 110, 90));
             p.draw.Draw(p.root.get());
             p.draw.End();
         }},
        // A walk that starts below a highlighted block, and a list of records.
        {"inside a highlighted block",
         [pc](MixedPage& p, CDC& dc) {
             p.draw.Begin(&dc, pc);
             for (const VGdbRec* c = p.lit->TopData(); c; c = p.lit->NextData(c)) p.draw.Draw(c);
             p.draw.End();
         }},
        {"list",
         [pc](MixedPage& p, CDC& dc) {
             p.draw.Begin(&dc, pc);
             p.draw.Draw(&p.list);
             p.draw.End();
         }},
    };
    const QImage blank = [] {
        QImage img(340, 260, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    }();
    for (const auto& c : cases) {
        const QImage general = RenderWith(pg, false, c.draw);
        const QImage fast = RenderWith(pg, true, c.draw);
        ASSERT_FALSE(general == blank) << c.name;
        EXPECT_TRUE(fast == general) << c.name;
    }
}

} // namespace

TEST(VCadDrawPass, PlainLinesDrawnByThePassMatchTheGeneralWay)
{
    MixedPage pg;
    ExpectThePassDrawsAsTheGeneralWay(pg);
}

TEST(VCadDrawPass, PlainOutlinesDrawnByThePassMatchTheGeneralWay)
{
    MixedPage pg(true);
    ExpectThePassDrawsAsTheGeneralWay(pg);
}

// A copy to the window shows every line drawn before it, including the plain lines the pass keeps
// to hand to the device together: a key stops the drawing at its first copy, and the window then
// holds exactly what the bitmap holds.
TEST(VCadDrawPass, CopyToTheWindowShowsEveryLineDrawnBeforeIt)
{
    Page pg;
    for (int i = 0; i < 2000; ++i)
        pg.Add(new VLine(i % 190, 2 + i / 190 * 9, i % 190 + 7, 9 + i / 190 * 9), Page::Attr(i % 3));
    KeyView view;
    QImage memoryImage(200, 200, QImage::Format_RGB32), windowImage(200, 200, QImage::Format_RGB32);
    memoryImage.fill(Qt::white);
    windowImage.fill(Qt::white);
    {
        VPainterDC memory(&memoryImage);
        VPainterDC window(&windowImage);
        window.SetWindow(&view);
        pg.draw.Begin(&memory, &window, CRect(0, 0, 200, 200), VMatrix());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        pg.draw.Draw(pg.root.get());
        EXPECT_EQ(pg.draw.IsCanDraw(), 1);
        pg.draw.End();
    }
    QImage all(200, 200, QImage::Format_RGB32);
    all.fill(Qt::white);
    {
        VPainterDC dc(&all);
        pg.draw.Begin(&dc, VMatrix());
        pg.draw.Draw(pg.root.get());
        pg.draw.End();
    }
    EXPECT_FALSE(memoryImage == all); // stopped before the end
    EXPECT_TRUE(windowImage == memoryImage);
}

// A redraw of an unchanged view hands the device the runs the curves kept at the frame before:
// frame after frame, and after their records were edited in between, it gives the pixels of the
// general way, and those of a pass that keeps nothing.
TEST(VCadDrawPass, RedrawsOfAViewGiveTheFreshPixelsAfterEdits)
{
    MixedPage pg(true);
    const VMatrix pc = PaperToImage(2.0, 260);
    const auto whole = [pc](MixedPage& p, CDC& dc) {
        p.draw.Begin(&dc, pc);
        p.draw.Draw(p.root.get());
        p.draw.End();
    };
    std::vector<VCElm*> curves;
    std::function<void(VGdbRec*)> collect = [&](VGdbRec* r) {
        if (auto* e = dynamic_cast<VCElm*>(r)) {
            const VShapeID kind = e->GetVShape()->GetID();
            if (kind == VShapeIDCircle || kind == VShapeIDArc || kind == VShapeIDEllipse || kind == VShapeIDPoly)
                curves.push_back(e);
            return;
        }
        if (auto* t = dynamic_cast<VGdbTbl*>(r))
            for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) collect(c);
    };
    collect(pg.root.get());
    ASSERT_GT(curves.size(), 100u);
    for (int round = 0; round < 3; ++round) {
        const QImage first = RenderWith(pg, true, whole);
        EXPECT_TRUE(RenderWith(pg, true, whole) == first) << round;
        EXPECT_TRUE(RenderWith(pg, false, whole) == first) << round;
        const int was = VShapeDrawKeptEnable(0);
        EXPECT_TRUE(RenderWith(pg, true, whole) == first) << round;
        VShapeDrawKeptEnable(was);
        // Every third curve moves or changes its form, as the edit commands change records.
        for (size_t i = static_cast<size_t>(round); i < curves.size(); i += 3) {
            VShape* s = curves[i]->GetVShape();
            VMatrix move;
            move.Move(0.37 * (round + 1), -0.21);
            if (i % 2)
                s->Matrix(move);
            else if (auto* c = dynamic_cast<VCircle*>(s))
                c->radius += 0.6;
            else if (auto* e = dynamic_cast<VEllipse*>(s))
                e->tilt += 0.4;
            else if (auto* a = dynamic_cast<VArc*>(s))
                a->mid.y += 0.8;
            else if (auto* p = dynamic_cast<VPoly*>(s))
                p->SetPt(0, p->Pt(0)->x + 1.3, p->Pt(0)->y);
            curves[i]->InitRect(1);
        }
    }
}

// Curves keep their runs only for a view drawn again: a pass through a view the pass before did
// not draw keeps nothing, so that panning and zooming pay nothing for it.
TEST(VCadDrawPass, RunsAreKeptOnlyForAViewDrawnAgain)
{
    Page pg;
    auto* circle = new VCircle(40, 30, 12);
    pg.Add(circle, Page::Attr());
    QImage img(200, 150, QImage::Format_RGB32);
    const auto frame = [&](double s) {
        img.fill(Qt::white);
        VPainterDC dc(&img);
        pg.draw.Begin(&dc, PaperToImage(s, 150));
        pg.draw.Draw(pg.root.get());
        pg.draw.End();
    };
    frame(2.0);
    EXPECT_EQ(circle->DrawMemo().Get(), nullptr);
    frame(2.5);
    EXPECT_EQ(circle->DrawMemo().Get(), nullptr);
    frame(2.5);
    EXPECT_NE(circle->DrawMemo().Get(), nullptr);
    const QImage kept = img;
    frame(2.5);
    EXPECT_TRUE(img == kept);
}

// Survey point names piled up at a view's scale: a name whose cell lies wholly under the cells of
// the names drawn after it is left out, so the picture is the one with every name wherever the
// top name's cell covers a pixel at its full colour; every mark shows, and names piled under
// others do go.
TEST(VCadDrawPass, NamesUnderLaterNamesAreLeftOutWhereTheTopNameIsOpaque)
{
    Page pg;
    std::mt19937 rng(10126);
    // Names 30 pixels high, whose glyphs' stems are wholly ink.
    pg.draw.SetSurveyNameSize(30);
    std::uniform_real_distribution<double> cx(100, 160), cy(120, 150), sx(-40, 400), sy(0, 340);
    struct Named {
        VCBlk* block;
        VCElm* point;
        CString name;
    };
    std::vector<Named> named;
    for (int i = 0; i < 360; ++i) {
        VCBlk* block = VCBlkClone();
        pg.grp->AddData(block);
        block->SetTypeNo(100);
        CString name;
        name.Format("P%d", i * 37 % 1000);
        block->SetName(name);
        const VPt at = i < 300 ? VPt{cx(rng), cy(rng)} : VPt{sx(rng), sy(rng)};
        named.push_back(Named{block, pg.Add(new VPoint(at), Page::Attr(), block), name});
    }
    constexpr int kW = 400, kH = 300;
    const auto render = [&](bool cover, const VGdbRec* rec) {
        const int was = VCadDrawNameCoverEnable(cover ? 1 : 0);
        QImage img = RenderImage(pg.draw, rec, VMatrix(), kW, kH);
        VCadDrawNameCoverEnable(was);
        return img;
    };
    const QImage on = render(true, pg.root.get()), off = render(false, pg.root.get());
    // Each name's cell as an opaque background would fill it, from the font the renderer selects
    // for it, and the name of the top cell at each pixel.
    std::vector<int> top(static_cast<size_t>(kW * kH), -1);
    for (size_t i = 0; i < named.size(); ++i) {
        QImage scratch(8, 8, QImage::Format_RGB32);
        VPainterDC dc(&scratch);
        pg.draw.Begin(&dc, VMatrix());
        const VCElm* e = named[i].point;
        ASSERT_TRUE(pg.draw.SetStrAttr(e->ElmAttr(), 30, 30, 0, e, pg.root.get()));
        const CSize extent = dc.GetTextExtent(named[i].name);
        pg.draw.End();
        const VPt at = static_cast<const VPoint*>(e->GetVShape())->pt;
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y - 30 - 7);
        for (int py = std::max(0, y); py < std::min(kH, y + extent.cy); ++py)
            for (int px = std::max(0, x); px < std::min(kW, x + extent.cx); ++px)
                top[static_cast<size_t>(py * kW + px)] = static_cast<int>(i);
    }
    std::vector<QImage> alone;
    for (const Named& n : named) alone.push_back(render(false, n.block));
    const QRgb ink = qRgb(0, 0, 0);

    int checked = 0, differing = 0;
    for (int py = 0; py < kH; ++py) {
        for (int px = 0; px < kW; ++px) {
            const bool differs = on.pixel(px, py) != off.pixel(px, py);
            differing += differs;
            const int t = top[static_cast<size_t>(py * kW + px)];
            // A name left out loses ink only under the cells of names drawn after it.
            if (differs) {
                ASSERT_GE(t, 0) << px << "," << py << " lost ink outside every cell";
            }
            if (t < 0 || alone[static_cast<size_t>(t)].pixel(px, py) != ink) continue;
            ++checked;
            ASSERT_EQ(on.pixel(px, py), off.pixel(px, py)) << px << "," << py << " under " << named[t].name.GetString();
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_GT(differing, 0);
    // Every mark is drawn: the sparse points' marks, outside any cell, are there.
    for (size_t i = 300; i < named.size(); ++i) {
        const VPt at = static_cast<const VPoint*>(named[i].point->GetVShape())->pt;
        const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
        if (x < 4 || y < 4 || x >= kW - 4 || y >= kH - 4) continue;
        bool marked = false;
        for (int dy = -3; dy <= 3 && !marked; ++dy)
            for (int dx = -3; dx <= 3 && !marked; ++dx) marked = on.pixel(x + dx, y + dy) != qRgb(255, 255, 255);
        EXPECT_TRUE(marked) << i;
    }
}

// The cell of a survey point's name as the pass measures it without drawing, against the cell
// the drawing itself measures, for names in each font and style, under a user matrix and none,
// measured one after another as the pass does (the font selected only when it changes); and the
// points drawn by the pass's own way, against the general way's pixels.
TEST(VCadDrawPass, NameCellsMeasuredApartAreTheDrawingsOwn)
{
    Page pg;
    // Two faces of other widths beside the page's own.
    pg.attr.AddFont(VCFont{CString("f2"), VStrFont(CString("IPAGothic"), 0)});
    pg.attr.AddFont(VCFont{CString("f3"), VStrFont(CString("IPAPMincho"), 0)});
    pg.draw.SetSurveyNameSize(4);
    VGMatrix turned;
    turned.Move(15, -5);
    const CString names[] = {"P1", "No.208", "ＢＭ７", "x", "WWWWWWWW"};
    struct Case {
        VCElm* point;
        const VGMatrix* user;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 40; ++i) {
        VCBlk* block = VCBlkClone();
        pg.grp->AddData(block);
        block->SetTypeNo(100);
        block->SetName(names[i % 5]);
        VCElmAttr a = Page::Attr(static_cast<BYTE>(i % 3));
        a.font = static_cast<std::uint16_t>(i / 4 % 4);
        a.flags = static_cast<BYTE>((a.flags & ~(VCELMATTR_ITALIC | VCELMATTR_BOLD)) | (i / 3 % 4));
        VCElm* e = pg.Add(new VPoint(VPt{10.0 + i * 7 % 90, 20.0 + i * 11 % 70}), a, block);
        cases.push_back(Case{e, i % 4 == 3 ? &turned : nullptr});
    }
    QImage img(300, 200, QImage::Format_RGB32);
    VPainterDC dc(&img);
    pg.draw.Begin(&dc, PaperToImage(2, 200));
    VCadDrawData& d = VCadDrawPriv(pg.draw);
    std::vector<CRect> drawn, reached;
    d.nameMode = VCadDrawData::kNameMeasure;
    for (const Case& c : cases) {
        d.nameMeasured = false;
        DrawRec(c.point, c.point->GetVShape(), &pg.draw, c.user);
        ASSERT_TRUE(d.nameMeasured);
        drawn.push_back(d.nameCell);
        reached.push_back(d.nameReach);
    }
    d.nameFontKey = -1;
    for (size_t i = 0; i < cases.size(); ++i) {
        CRect cell, reach;
        ASSERT_EQ(VCadDrawMeasureSurveyName(pg.draw, cases[i].point, cases[i].user, &cell, &reach), 1) << i;
        EXPECT_EQ(cell, drawn[i]) << i << " " << cell.left << "," << cell.top << " " << cell.right << ","
                                  << cell.bottom;
        EXPECT_EQ(reach, reached[i]) << i;
    }
    d.nameMode = VCadDrawData::kNameDraw;
    pg.draw.End();

    // Drawn apart too, each point and name as the drawing itself draws them.
    const auto drawAll = [&](bool apart) {
        QImage out(300, 200, QImage::Format_RGB32);
        out.fill(Qt::white);
        VPainterDC odc(&out);
        pg.draw.Begin(&odc, PaperToImage(2, 200));
        for (const Case& c : cases) {
            if (apart)
                EXPECT_TRUE(VCadDrawSurveyPointOnScreen(pg.draw, c.point, c.user));
            else
                DrawRec(c.point, c.point->GetVShape(), &pg.draw, c.user);
        }
        pg.draw.End();
        return out;
    };
    const QImage general = drawAll(false);
    EXPECT_TRUE(drawAll(true) == general);
    QImage blank(300, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_FALSE(general == blank);
}

// A name told covered from its font's widest advance and farthest ink, without its own measures,
// is one whose own reach is covered or outside the mask: names of narrow and wide characters, of
// ink left of the pen ('j') and right of the advance (italics), of no ink and of characters past
// ASCII, in three faces, at every few pixels over a mask half covered in blocks.
TEST(VCadDrawPass, NamesToldCoveredUnmeasuredLieUnderCoveredPixels)
{
    Page pg;
    pg.attr.AddFont(VCFont{CString("f2"), VStrFont(CString("IPAGothic"), 0)});
    pg.attr.AddFont(VCFont{CString("f3"), VStrFont(CString("IPAPMincho"), 0)});
    pg.draw.SetSurveyNameSize(6);
    const CString names[] = {"P1", "P123456", "jj", "WWWWWWWW", "1", " ", "No.208", "ＢＭ７", "ij.j"};
    std::vector<VCElm*> points;
    for (int i = 0; i < 36; ++i) {
        VCBlk* block = VCBlkClone();
        pg.grp->AddData(block);
        block->SetTypeNo(100);
        block->SetName(names[i % 9]);
        VCElmAttr a = Page::Attr(0);
        a.font = static_cast<std::uint16_t>(i / 9 % 3);
        a.flags = static_cast<BYTE>((a.flags & ~(VCELMATTR_ITALIC | VCELMATTR_BOLD)) | (i / 27 ? VCELMATTR_ITALIC : 0));
        points.push_back(pg.Add(new VPoint(VPt{0, 0}), a, block));
    }
    constexpr int kW = 240, kH = 160;
    VCadCoverMask cover;
    cover.Reset(CRect(0, 0, kW, kH));
    std::mt19937 rng(20270101);
    std::uniform_int_distribution<int> bx(-20, kW), by(-20, kH), bw(4, 60);
    for (int i = 0; i < 40; ++i) {
        const int x = bx(rng), y = by(rng);
        cover.Cover(CRect(x, y, x + bw(rng), y + bw(rng) / 2));
    }
    cover.Cover(CRect(60, 40, 200, 120));
    QImage img(kW, kH, QImage::Format_RGB32);
    VPainterDC dc(&img);
    pg.draw.Begin(&dc, PaperToImage(1, kH));
    int told = 0, checked = 0;
    for (VCElm* e : points) {
        auto* pt = static_cast<VPoint*>(e->GetVShape());
        for (int y = -10; y < kH + 30; y += 7) {
            for (int x = -60; x < kW + 10; x += 5) {
                pt->pt = VPt{static_cast<double>(x), static_cast<double>(kH - y)};
                CRect cell, reach, boundCell, boundReach;
                const int own = VCadDrawMeasureSurveyName(pg.draw, e, nullptr, &cell, &reach);
                const int bound =
                    VCadDrawMeasureSurveyName(pg.draw, e, nullptr, &boundCell, &boundReach, nullptr, &cover);
                ASSERT_EQ(own, 1) << e->GetParent(-1)->GetName().GetString();
                const CRect in = cover.Within(reach);
                const bool under = in.right <= in.left || in.bottom <= in.top || cover.Covered(in);
                ++checked;
                if (bound == 2) {
                    ++told;
                    ASSERT_TRUE(under) << e->GetParent(-1)->GetName().GetString() << " at " << x << "," << y;
                } else {
                    ASSERT_EQ(bound, 1);
                    EXPECT_EQ(boundCell, cell);
                    EXPECT_EQ(boundReach, reach);
                }
            }
        }
    }
    pg.draw.End();
    EXPECT_GT(told, checked / 10);
    EXPECT_LT(told, checked);
}

// A name's characters are measured once for each font and height, on whichever device: the view
// and the calc-work preview select fonts of their own for the same names. Names of ten heights
// measured on two pictures in turn, twice over (more heights than are kept), each cell against
// the advances and ink boxes of its characters summed here, a space's box adding nothing.
TEST(VCadDrawPass, NameGlyphsKeptByFontAcrossDevices)
{
    Page pg;
    VCBlk* block = VCBlkClone();
    pg.grp->AddData(block);
    block->SetTypeNo(100);
    block->SetName("A B1");
    VCElm* e = pg.Add(new VPoint(VPt{20, 30}), Page::Attr(0), block);
    VCadDrawData& d = VCadDrawPriv(pg.draw);
    QImage view(300, 200, QImage::Format_RGB32), preview(120, 90, QImage::Format_RGB32);
    const auto measure = [&](QImage& img, double size, CRect* cell, CRect* reach, QFont* font) {
        pg.draw.SetSurveyNameSize(size);
        VPainterDC dc(&img);
        pg.draw.Begin(&dc, PaperToImage(2, 200));
        d.nameFontKey = -1;
        const int got = VCadDrawMeasureSurveyName(pg.draw, e, nullptr, cell, reach);
        *font = dc.GetCurrentFont()->Data()->font;
        const int ascent = dc.GetCurrentFont()->Data()->ascent;
        pg.draw.End();
        return got == 1 ? ascent : -1;
    };
    // One height on both pictures: one font's measures.
    for (QImage* img : {&view, &preview}) {
        CRect cell, reach;
        QFont font;
        ASSERT_GE(measure(*img, 6, &cell, &reach, &font), 0);
    }
    EXPECT_EQ(d.nameGlyphs.size(), 1u);
    for (int round = 0; round < 2; ++round) {
        for (int s = 6; s < 16; ++s) {
            for (QImage* img : {&view, &preview}) {
                CRect cell, reach;
                QFont font;
                const int ascent = measure(*img, s, &cell, &reach, &font);
                ASSERT_GE(ascent, 0) << s;
                const QFontMetricsF m(font);
                double x = 0, l = 1e9, t = 1e9, r = -1e9, b = -1e9;
                for (const char c : std::string("A B1")) {
                    const QRectF box = m.boundingRect(QChar(c));
                    if (c != ' ') {
                        l = std::min(l, x + box.left()), t = std::min(t, box.top() + ascent);
                        r = std::max(r, x + box.right()), b = std::max(b, box.bottom() + ascent);
                    }
                    x += m.horizontalAdvance(QChar(c));
                }
                const int left = 20 * 2, top = 200 - 30 * 2 - std::max(10, 2 * s) - 7;
                EXPECT_EQ(cell, CRect(left, top, left + static_cast<int>(std::lround(x)), cell.bottom)) << s;
                EXPECT_EQ(reach,
                          CRect(left + static_cast<int>(std::floor(l)) - 2, top + static_cast<int>(std::floor(t)) - 1,
                                left + static_cast<int>(std::ceil(r)) + 2, top + static_cast<int>(std::ceil(b)) + 1))
                    << s;
            }
        }
        EXPECT_EQ(d.nameGlyphs.size(), VCadDrawNameGlyphs::kFonts);
    }
}

// Survey point marks piled on a few pixels, in pens of two widths and three colours, some of the
// points highlighted, some crossing the image's edges, with names that blend over the piles
// between one mark and the next: a mark set again by a later point in the same state is left
// out, and the picture is the one with every mark drawn, pixel for pixel. A name of a space has
// no ink, so no name of the piles is left out or kept by the name rule.
TEST(VCadDrawPass, MarksSetAgainLaterAreLeftOutAndThePictureStays)
{
    // A run of a point for every few pixels keeps the marks met by pixel, a sparser one by table.
    for (const int count : {1200, 4000}) {
        Page pg;
        std::mt19937 rng(20261231);
        std::uniform_int_distribution<int> spot(0, 23), state(0, 3), jitter(-3, 3);
        VCBlk* lit = VCBlkClone();
        pg.grp->AddData(lit);
        lit->SetFlag(VCDRAW_REC_HILITE2, 1);
        constexpr int kW = 300, kH = 200;
        // The piles: inside, and across the left, right and lower edges.
        std::vector<VPt> spots;
        for (int i = 0; i < 20; ++i) spots.push_back(VPt{30.0 + i % 5 * 55, 40.0 + i / 5 * 40});
        spots.insert(spots.end(), {VPt{1, 100}, VPt{kW - 1.0, 60}, VPt{150, kH - 1.0}, VPt{2, kH - 2.0}});
        int bars = 0;
        for (int i = 0; i < count; ++i) {
            VCBlk* block = VCBlkClone();
            (i % 7 == 3 ? static_cast<VGdbTbl*>(lit) : pg.grp)->AddData(block);
            block->SetTypeNo(100);
            VPt at;
            // Now and then a long name whose ink runs over a row of piles; none lies under another.
            if (i % 80 == 40 && bars < 16) {
                block->SetName("WWWWWWWWWWWW");
                at = VPt{20.0 + bars % 4 * 70, 40.0 + bars / 4 * 40 + 17 + 3};
                ++bars;
            } else {
                block->SetName(" ");
                const VPt s = spots[static_cast<size_t>(spot(rng))];
                at = VPt{s.x + jitter(rng) * 0.1, s.y + jitter(rng) * 0.1};
            }
            const int k = state(rng);
            VCElmAttr a = Page::Attr(static_cast<BYTE>(1 + k % 3));
            a.pen = static_cast<BYTE>(k == 3 ? 3 : 0);
            pg.Add(new VPoint(at), a, block);
        }
        const auto render = [&](bool cover) {
            const int was = VCadDrawNameCoverEnable(cover ? 1 : 0);
            QImage img = RenderImage(pg.draw, pg.root.get(), VMatrix(), kW, kH);
            VCadDrawNameCoverEnable(was);
            return img;
        };
        // Circles (the painter's own pixels where they cross an edge), diagonal and upright crosses.
        for (const VCD_POSELMMODE mode : {1, 3, 6}) {
            pg.draw.SetPosElmMode(VCD_POSELM_SURVEY, mode);
            const QImage all = render(false);
            const QImage left = render(true);
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) differing += all.pixel(x, y) != left.pixel(x, y);
            EXPECT_EQ(differing, 0) << count << " " << mode;
            // The piles, the one across the right edge too, are there.
            const auto inked = [&](int cx, int cy) {
                for (int y = std::max(0, cy - 4); y <= std::min(kH - 1, cy + 4); ++y)
                    for (int x = std::max(0, cx - 4); x <= std::min(kW - 1, cx + 4); ++x)
                        if (all.pixel(x, y) != qRgb(255, 255, 255)) return true;
                return false;
            };
            EXPECT_TRUE(inked(30, 40)) << count << " " << mode;
            EXPECT_TRUE(inked(kW - 1, 60)) << count << " " << mode;
        }
    }
}

// The names of survey points whose marks are left out reach the device together: piles of
// points in three colours, two fonts and two highlight states, names of one to nine characters
// (some of kanji), some names of a pile longer than the later ones and so drawn over marks left
// out, the piles crossing the image's edges. Under the plain view, a scaled one with a part of a
// pixel's offset, a mirrored one and one far from the origin, at two name heights, the picture
// is the one with each name drawn alone, pixel for pixel.
TEST(VCadDrawPass, NamesDrawnTogetherGiveThePictureOfEachNameDrawnAlone)
{
    Page pg;
    std::mt19937 rng(20270101);
    std::uniform_int_distribution<int> spot(0, 15), state(0, 5), length(1, 9), letter(0, 20);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    VCBlk* lit = VCBlkClone();
    pg.grp->AddData(lit);
    lit->SetFlag(VCDRAW_REC_HILITE2, 1);
    constexpr int kW = 320, kH = 220;
    constexpr double kFar = 4.0e6;
    const char* const letters[] = {"P", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-",
                                   "W", "m", "i", "A", ".", " ", "\x93\x5F", "\x91\xAA", "No"};
    std::vector<VPt> spots;
    for (int i = 0; i < 12; ++i) spots.push_back(VPt{25.0 + i % 4 * 80, 40.0 + i / 4 * 70});
    spots.insert(spots.end(), {VPt{1, 110}, VPt{kW - 2.0, 70}, VPt{160, kH - 1.0}, VPt{3, 3}});
    const auto add = [&](double offset) {
        for (int i = 0; i < 2500; ++i) {
            VCBlk* block = VCBlkClone();
            (i % 9 == 4 ? static_cast<VGdbTbl*>(lit) : pg.grp)->AddData(block);
            block->SetTypeNo(100);
            CString name;
            for (int n = length(rng); n > 0; --n) name += letters[letter(rng)];
            block->SetName(name);
            const VPt s = spots[static_cast<size_t>(spot(rng))];
            const int k = state(rng);
            VCElmAttr a = Page::Attr(static_cast<BYTE>(1 + k % 3));
            a.font = static_cast<BYTE>(k / 3);
            pg.Add(new VPoint(VPt{offset + s.x + jitter(rng), offset + s.y + jitter(rng)}), a, block);
        }
    };
    add(0);
    VCGrp* far = VCGrpClone();
    std::swap(pg.grp, far);
    pg.root->AddData(pg.grp);
    add(kFar);
    std::swap(pg.grp, far);
    const auto render = [&](bool together, const VMatrix& m) {
        const int was = VCadDrawNameGatherEnable(together ? 1 : 0);
        QImage img = RenderImage(pg.draw, pg.root.get(), m, kW, kH);
        VCadDrawNameGatherEnable(was);
        return img;
    };
    VMatrix scaled;
    scaled.Scale(1.37, 1.37);
    scaled.Move(-40.3, -25.45);
    VMatrix mirrored;
    mirrored.Scale(1, -1);
    mirrored.Move(0.5, kH);
    VMatrix farView;
    farView.Move(-kFar + 0.25, -kFar - 0.75);
    for (const double height : {0.0, 24.0}) {
        pg.draw.SetSurveyNameSize(height);
        for (const VMatrix& m : {VMatrix(), scaled, mirrored, farView}) {
            const QImage alone = render(false, m), together = render(true, m);
            int differing = 0, inked = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    differing += alone.pixel(x, y) != together.pixel(x, y);
                    inked += alone.pixel(x, y) != qRgb(255, 255, 255);
                }
            EXPECT_EQ(differing, 0) << height << " " << m.m11 << " " << m.dx;
            EXPECT_GT(inked, 2000) << height << " " << m.m11 << " " << m.dx;
        }
    }
}
