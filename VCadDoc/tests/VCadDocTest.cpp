// The document and its pages: construction, the page list and the extents of records.

#include "VCadDocTestUtil.h"

#include "VCBuff.h"
#include "VCadDoc.h"
#include "VCadDocApp.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VPaper.h"
#include "VPoint.h"
#include "VString.h"
#include "VTestDeadRecords.h"
#include "VTextCodec.h"
#include "VUndoJob.h"

#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(VCadDoc, NewDocument)
{
    VCadDoc doc;
    EXPECT_EQ(doc.GetPageNum(), 0);
    EXPECT_EQ(doc.curPage, -1);
    EXPECT_EQ(doc.modified, 0);
    EXPECT_STREQ(doc.header.GetString(), "VCADDOC");
    EXPECT_EQ(doc.keiNo, 1);
    EXPECT_EQ(doc.keiPrm.datum, 1);
    EXPECT_DOUBLE_EQ(doc.keiPrm.m0, 0.9999);
    VCalcKeiPrm zone1;
    VCalcGetKeiPrm(1, &zone1);
    EXPECT_DOUBLE_EQ(doc.keiPrm.B0, zone1.B0);
    EXPECT_EQ(doc.rnd.disp[7].digits, 2);
    EXPECT_EQ(doc.rnd.disp[7].mode, 0);
    EXPECT_EQ(doc.listJkn->rowHeight, 4.0);
    EXPECT_EQ(doc.elmJkn->dist.sw, 0x11);
}

TEST(VCadDoc, PageList)
{
    VCadDoc doc;
    EXPECT_EQ(doc.AddPage(nullptr), 0);
    EXPECT_EQ(doc.GetPage(0), nullptr);
    auto* a = new VCadPage;
    EXPECT_EQ(doc.AddPage(a), 1);
    auto* front = new VCadPage;
    EXPECT_EQ(doc.InsPage(-3, front), 0);
    EXPECT_EQ(doc.GetPage(0), front);
    EXPECT_EQ(doc.GetPage(2), a);
    auto* far = new VCadPage;
    EXPECT_EQ(doc.InsPage(5, far), 5);
    EXPECT_EQ(doc.GetPageNum(), 6);
    for (int i = 3; i < 5; ++i) EXPECT_EQ(doc.GetPage(i), nullptr);
    EXPECT_EQ(doc.GetPage(5), far);
    EXPECT_EQ(doc.GetPage(6), nullptr);
    EXPECT_EQ(doc.GetPage(-1), nullptr);
    doc.DelPage(99, 1);
    EXPECT_EQ(doc.GetPageNum(), 6);
    doc.DelPage(0, 1);
    EXPECT_EQ(doc.GetPage(1), a);
    auto* b = new VCadPage;
    doc.SetPage(1, b, 1);
    EXPECT_EQ(doc.GetPage(1), b);
    doc.SetPage(doc.GetPageNum(), new VCadPage, 1);
    EXPECT_EQ(doc.GetPageNum(), 6);
    EXPECT_EQ(doc.curPage, -1);
}

TEST(VCadDoc, ModifiedFlagFollowsThePagesDatabase)
{
    VCadDoc doc;
    auto* page = new VCadPage;
    page->cdb = std::make_unique<VCCdb>();
    VCGrp* grp = VCGrpClone();
    page->cdb->AddData(grp);
    doc.AddPage(page);
    EXPECT_EQ(doc.modified, 0);
    grp->AddData(TestTree::Elm(new VLine(0, 0, 1, 1)));
    EXPECT_EQ(doc.modified, 1);
    doc.modified = 0;
    // A page taken out no longer marks the document.
    doc.DelPage(0, 0);
    std::unique_ptr<VCadPage> owned(page);
    grp->AddData(TestTree::Elm(new VLine(0, 0, 1, 1)));
    EXPECT_EQ(doc.modified, 0);
    doc.AddPage(owned.release());
    doc.Clear(1);
    EXPECT_EQ(doc.GetPageNum(), 0);
}

// A survey point's element under a record of type 100 named with three bytes, through a matrix
// of scale 2: 20 more upward and 18 more to the right.
TEST(VCadDocRect, SurveyPointLabelWidensTheBox)
{
    TestTree t;
    VCPartsElm* pt = t.AddTbl(VCPartsElmClone());
    pt->SetTypeNo(100);
    pt->SetName("P12");
    VCElm* e = t.Add(new VLine(0, 0, 10, 10), pt);
    VMatrix m;
    m.Scale(2.0);
    VRect r;
    ASSERT_EQ(VCadDocGetRect(e, &r, nullptr, &m), 1);
    EXPECT_DOUBLE_EQ(r.y2, 30.0);
    EXPECT_DOUBLE_EQ(r.x2, 28.0);
    ASSERT_EQ(VCadDocGetRect(e, &r, nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(r.x2, 10.0);
    pt->SetName("");
    ASSERT_EQ(VCadDocGetRect(e, &r, nullptr, &m), 1);
    EXPECT_DOUBLE_EQ(r.y2, 10.0);
}

TEST(VCadDocRect, TreesListsAndTexts)
{
    TestTree t;
    auto* text = new VString;
    text->text = "ABC";
    t.Add(text);
    VRect r(1, 2, 3, 4);
    EXPECT_EQ(VCadDocGetRectNOStr(t.root.get(), &r, nullptr, nullptr), 0);
    EXPECT_DOUBLE_EQ(r.x1, 1.0);
    EXPECT_EQ(VCadDocGetRect(t.root.get(), &r, nullptr, nullptr), 1);
    t.Add(new VLine(100, 100, 110, 120));
    auto* empty = new VCElm;
    t.grp->AddData(empty);
    ASSERT_EQ(VCadDocGetRectNOStr(t.root.get(), &r, nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(r.x1, 100.0);
    EXPECT_DOUBLE_EQ(r.y2, 120.0);
    EXPECT_EQ(VCadDocGetRect(empty, &r, nullptr, nullptr), 0);
    VCBuff list;
    list.Add(empty, 0);
    EXPECT_EQ(VCadDocGetRect(&list, &r, nullptr, nullptr), 0);
}

TEST(VCadDocRect, DrawnExtentLeavesOutCalculationRecords)
{
    for (int type : {201, 213, 216, 253, 256}) EXPECT_EQ(VCadDocIsCalcDrawNoData(type), 1) << type;
    for (int type : {200, 212, 217, 252, 257, -1}) EXPECT_EQ(VCadDocIsCalcDrawNoData(type), 0) << type;
    TestTree t;
    t.Add(new VLine(0, 0, 1, 1));
    VCElm* calc = t.Add(new VLine(50, 50, 60, 60));
    calc->SetTypeNo(214);
    VCElm* hidden = t.Add(new VLine(-50, -50, -60, -60));
    hidden->SetFlag(1, 1);
    VRect r;
    ASSERT_EQ(VCadDocGetCalcDrawDataRect(t.root.get(), &r, nullptr), 1);
    EXPECT_DOUBLE_EQ(r.x2, 1.0);
    EXPECT_DOUBLE_EQ(r.x1, 0.0);
}

// A record's own type decides over the one it takes from its tables: below a calculation table an
// untyped element is left out and one of a drawn type is in.
TEST(VCadDocRect, DrawnExtentTakesTheChildsOwnTypeOverItsTables)
{
    TestTree t;
    t.grp->SetTypeNo(214);
    t.Add(new VLine(0, 0, 1, 1));
    VCElm* drawn = t.Add(new VLine(50, 50, 60, 60));
    drawn->SetTypeNo(100);
    t.Add(new VLine(-50, -50, -60, -60));
    VCElm* typedCalc = t.Add(new VLine(70, 70, 80, 90));
    typedCalc->SetTypeNo(253);
    VRect r;
    ASSERT_EQ(VCadDocGetCalcDrawDataRect(t.grp, &r, nullptr), 1);
    EXPECT_DOUBLE_EQ(r.x1, 50.0);
    EXPECT_DOUBLE_EQ(r.y2, 60.0);
    drawn->SetTypeNo(-1);
    EXPECT_EQ(VCadDocGetCalcDrawDataRect(t.grp, &r, nullptr), 0);
}

TEST(VCadDocRect, NormalDisplayArea)
{
    VCanvas view;
    VCadPage page;
    page.paper = std::make_unique<VPaper>("A4", 10, 10, 10, 10);
    page.cdb = std::make_unique<VCCdb>();
    VCGrp* grp = VCGrpClone();
    page.cdb->AddData(grp);
    const VRect out = page.paper->GetOutRect(VPAPERRECTMODE_ALL);
    VCadDocSetDispArea(&view, &page);
    EXPECT_EQ(page.flags & VCADPAGE_FLAG_DISPAREA, 0);
    grp->AddData(TestTree::Elm(new VLine(out.x1 + 20, out.y1 + 20, out.x1 + 30, out.y1 + 30)));
    VCadDocSetDispArea(&view, &page);
    EXPECT_EQ(page.flags & VCADPAGE_FLAG_DISPAREA, 0);
    // 5 mm beyond the sheet: the display area is 10 beyond the paper united with the grown extent.
    grp->AddData(TestTree::Elm(new VLine(out.x2 - 5, out.y1 + 30, out.x2 + 5, out.y1 + 40)));
    VCadDocSetDispArea(&view, &page);
    EXPECT_EQ(page.flags & VCADPAGE_FLAG_DISPAREA, VCADPAGE_FLAG_DISPAREA);
    EXPECT_NEAR(page.dispArea.x2, out.x2 + 5 + 10 + 10, 1e-9);
    EXPECT_NEAR(page.dispArea.x1, std::min(out.x1, out.x1 + 20 - 10) - 10, 1e-9);
}

TEST(VCadDocApp, ExtensionAndClipboardFile)
{
    EXPECT_STREQ(GetVCadDocEXEC().GetString(), "vcd");
    SetVCadDocEXEC("xyz");
    EXPECT_STREQ(GetVCadDocEXEC().GetString(), "xyz");
    SetVCadDocEXEC("vcd");
    const CString clip = VCExGetClipBordFilePath();
    EXPECT_FALSE(clip.IsEmpty());
    EXPECT_EQ(clip, VCExGetClipBordFilePath());
    EXPECT_EQ(clip.Find("CLIPB.CLB"), -1);
    EXPECT_TRUE(QFileInfo::exists(VToQString(clip)));
}

// A record its table refused (a group in a survey point) is the test's to free, and no table to
// add to when it is one.
static void Refused(std::vector<VGdbTbl*>* tables, VGdbRec* rec)
{
    if (!tables->empty() && static_cast<VGdbRec*>(tables->back()) == rec) tables->pop_back();
    delete rec;
}

// The one-walk extents agree with the two walks they stand for, bit for bit, with and without a
// matrix, on seeded random trees holding survey points with names, texts, hidden and calculation
// records at several depths; and a display area given one subtree's drawn extent is the one found
// by walking it.
TEST(VCadDocRect, OneWalkGivesBothExtentsAndTheDisplayAreaTakesAKnownOne)
{
    unsigned seed = 63;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int round = 0; round < 40; ++round) {
        VCadPage page;
        page.paper = std::make_unique<VPaper>("A4", 10, 10, 10, 10);
        page.cdb = std::make_unique<VCCdb>();
        std::vector<VGdbTbl*> tables{page.cdb.get()};
        for (int i = 0; i < 60; ++i) {
            VGdbTbl* into = tables[static_cast<size_t>(next(static_cast<int>(tables.size())))];
            const int kind = next(6);
            VGdbRec* rec;
            if (kind == 0) {
                VCGrp* g = VCGrpClone();
                tables.push_back(g);
                rec = g;
            } else if (kind == 1) {
                VCPartsElm* pt = VCPartsElmClone();
                pt->SetTypeNo(next(2) ? 100 : 214);
                if (next(3)) pt->SetName(next(2) ? "P1" : "No.123");
                tables.push_back(pt);
                rec = pt;
            } else {
                const double x = next(900) - 300, y = next(700) - 200;
                VShape* s;
                if (kind == 2) {
                    auto* text = new VString;
                    text->text = "測点";
                    text->p1 = {x, y};
                    text->p2 = {x + 1 + next(40), y};
                    text->prm.height = text->prm.width = 1 + next(5);
                    s = text;
                } else {
                    s = new VLine(x, y, x + next(50) - 25, y + next(50) - 25);
                }
                rec = TestTree::Elm(s);
                if (!next(7)) rec->SetTypeNo(213 + next(4));
            }
            if (!next(9)) rec->SetFlag(1, 1);
            if (!into->AddData(rec)) Refused(&tables, rec);
        }
        VMatrix scale;
        scale.Scale(0.5 + next(4));
        // Through a matrix a survey point's box grows for its name; without one it is its own.
        const VMatrix* m = round % 2 ? &scale : nullptr;
        for (VGdbTbl* t : tables) {
            VRect box, drawn, wantBox, wantDrawn;
            int hasBox = -1, hasDrawn = -1;
            VCadDocGetRectAndDrawn(t, m, &box, &hasBox, &drawn, &hasDrawn);
            ASSERT_EQ(hasBox, VCadDocGetRect(t, &wantBox, nullptr, m)) << round;
            ASSERT_EQ(hasDrawn, VCadDocGetCalcDrawDataRect(t, &wantDrawn, nullptr)) << round;
            if (hasBox) {
                EXPECT_EQ(std::memcmp(&box.x1, &wantBox.x1, 4 * sizeof(double)), 0) << round;
            }
            if (hasDrawn) {
                EXPECT_EQ(std::memcmp(&drawn.x1, &wantDrawn.x1, 4 * sizeof(double)), 0) << round;
            }
            // A walk that keeps the drawn extent gives both as well.
            const VCadDocRectWalk walk(t, true);
            VRect walkBox(1, 2, 3, 4), walkDrawn(1, 2, 3, 4);
            ASSERT_EQ(walk.Get(&walkBox, m), hasBox) << round;
            ASSERT_EQ(walk.GetDrawn(&walkDrawn), hasDrawn) << round;
            if (hasBox) {
                EXPECT_EQ(std::memcmp(&walkBox.x1, &box.x1, 4 * sizeof(double)), 0) << round;
            }
            if (hasDrawn) {
                EXPECT_EQ(std::memcmp(&walkDrawn.x1, &drawn.x1, 4 * sizeof(double)), 0) << round;
            }

            VRect walked, given;
            const VCadDispArea a = VCadDocGetDispArea(&page, &walked);
            const std::int16_t flags = page.flags;
            EXPECT_EQ(VCadDocGetDispArea(&page, &given, t, hasDrawn ? &drawn : nullptr), a) << round;
            EXPECT_EQ(page.flags, flags) << round;
            if (a == VCadDispArea::Area) {
                EXPECT_EQ(std::memcmp(&walked.x1, &given.x1, 4 * sizeof(double)), 0) << round;
            }
        }
    }
}

// One walk gives the extent without a matrix and through any matrix as VCadDocGetRect does, bit
// for bit: seeded random trees of survey points with names of many lengths (one past what the walk
// keeps apart), plain boxes drawn either way round, deleted records at any depth, and walks from
// every table and element; the matrices as a preview fits its record, squeezed and skewed, and one
// without finite scales.
TEST(VCadDocRect, WalkGivesTheExtentsOfAnyMatrixAsTheWalksDo)
{
    unsigned seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    std::vector<VMatrix> matrices(5);
    matrices[0].Scale(0.37);
    matrices[1].Scale(3.0, 0.25);
    matrices[2].Turn(0.6);
    matrices[2].Move(-40, 12);
    matrices[3].Scale(1e-9);
    matrices[4].Scale(std::nan(""));
    const std::string longName(4100, 'N');
    for (int round = 0; round < 60; ++round) {
        TestTree t;
        VTestDeadRecords<VGdbRec> dead;
        std::vector<VGdbTbl*> tables{t.root.get(), t.grp};
        std::vector<const VGdbRec*> starts{t.root.get(), t.grp};
        const int count = round < 10 ? 1 + round % 3 : 40;
        for (int i = 0; i < count; ++i) {
            VGdbTbl* into = tables[static_cast<size_t>(next(static_cast<int>(tables.size())))];
            VGdbRec* rec;
            if (next(4) == 0) {
                VCPartsElm* pt = VCPartsElmClone();
                pt->SetTypeNo(next(4) ? 100 : 7);
                const int len = next(12);
                if (len) pt->SetName(round == 33 && i == 5 ? longName.c_str() : std::string(len, 'P').c_str());
                tables.push_back(pt);
                rec = pt;
            } else {
                const double x = next(900) - 300, y = next(700) - 200;
                rec = TestTree::Elm(new VLine(x, y, x + next(50) - 25, y + next(50) - 25));
            }
            const bool kill = !next(12);
            if (!into->AddData(rec)) {
                Refused(&tables, rec);
                continue;
            }
            if (kill) dead.Kill(rec);
            starts.push_back(rec);
        }
        for (const VGdbRec* start : starts) {
            const VCadDocRectWalk walk(start, round % 2 == 0);
            for (int k = -1; k < static_cast<int>(matrices.size()); ++k) {
                const VMatrix* m = k < 0 ? nullptr : &matrices[static_cast<size_t>(k)];
                VRect got(1, 2, 3, 4), want(1, 2, 3, 4);
                ASSERT_EQ(walk.Get(&got, m), VCadDocGetRect(start, &want, nullptr, m)) << round << " " << k;
                EXPECT_EQ(std::memcmp(&got.x1, &want.x1, 4 * sizeof(double)), 0) << round << " " << k;
            }
            // The drawn extent from any start, deleted ones too, when the walk keeps it.
            VRect got(1, 2, 3, 4), want(1, 2, 3, 4);
            const int drawn = VCadDocGetCalcDrawDataRect(start, &want, nullptr);
            ASSERT_EQ(walk.GetDrawn(&got), round % 2 == 0 ? drawn : 0) << round;
            if (round % 2 == 0 && drawn) {
                EXPECT_EQ(std::memcmp(&got.x1, &want.x1, 4 * sizeof(double)), 0) << round;
            }
        }
    }
}

// The walk kept for a record is handed out again until any record changes, and then made anew
// with the change in it; one kept as of now by a caller whose changes leave it true is handed out
// after them.
TEST(VCadDocRect, KeptWalkHoldsUntilARecordChanges)
{
    TestTree t;
    VCElm* line = t.Add(new VLine(0, 0, 10, 10), t.grp);
    const auto first = VCadDocRectWalk::Kept(t.grp, true);
    EXPECT_EQ(VCadDocRectWalk::Kept(t.grp), first);
    EXPECT_EQ(VCadDocRectWalk::Kept(t.grp, true), first);
    // Another record's walk takes its place.
    EXPECT_NE(VCadDocRectWalk::Kept(t.root.get()), first);
    const auto again = VCadDocRectWalk::Kept(t.grp, true);
    EXPECT_NE(again, first);
    t.Add(new VLine(100, 50, 120, 60), t.grp);
    const auto grown = VCadDocRectWalk::Kept(t.grp, true);
    EXPECT_NE(grown, again);
    VRect box, drawn;
    ASSERT_EQ(grown->Get(&box, nullptr), 1);
    ASSERT_EQ(grown->GetDrawn(&drawn), 1);
    EXPECT_EQ(box.x2, 120);
    EXPECT_EQ(drawn.y2, 60);
    // A walk without the drawn extent is not handed out for one that wants it.
    line->SetFlag(0x800000, 1);
    const auto plain = VCadDocRectWalk::Kept(t.grp);
    EXPECT_EQ(plain->GetDrawn(&drawn), 0);
    EXPECT_NE(VCadDocRectWalk::Kept(t.grp, true), plain);
    line->SetFlag(0x800000, 3);
    VCadDocRectWalk::KeepAsOfNow(grown);
    EXPECT_EQ(VCadDocRectWalk::Kept(t.grp, true), grown);
}

// Undoing or redoing the addition of a record only marks it gone or back: the walk kept for its
// table is made anew all the same, whichever extent it was kept for.
TEST(VCadDocRect, KeptWalkFollowsAnAdditionUndoneAndRedone)
{
    TestTree t;
    t.Add(new VLine(0, 0, 10, 10), t.grp);
    VGdbUndo undo;
    t.root->SetUndo(&undo, 1);
    {
        VUndoJob job(&undo, "追加");
        t.Add(new VLine(100, 50, 120, 60), t.grp);
        job.End();
    }
    const auto expectFresh = [&](const char* step) {
        for (const bool drawn : {false, true}) {
            const auto kept = VCadDocRectWalk::Kept(t.grp, drawn);
            VRect got(1, 2, 3, 4), want(1, 2, 3, 4);
            ASSERT_EQ(kept->Get(&got, nullptr), VCadDocGetRect(t.grp, &want, nullptr, nullptr)) << step;
            EXPECT_EQ(std::memcmp(&got.x1, &want.x1, 4 * sizeof(double)), 0) << step << " " << got.x2;
            if (!drawn) continue;
            ASSERT_EQ(kept->GetDrawn(&got), VCadDocGetCalcDrawDataRect(t.grp, &want, nullptr)) << step;
            EXPECT_EQ(std::memcmp(&got.x1, &want.x1, 4 * sizeof(double)), 0) << step << " " << got.x2;
        }
    };
    expectFresh("added");
    ASSERT_EQ(undo.ExecuteUndo(nullptr), 1);
    expectFresh("undone");
    ASSERT_EQ(undo.ExecuteRedo(nullptr), 1);
    expectFresh("redone");
    t.root->SetUndo(nullptr, 1);
}

// Deleted records and everything below them stay out of both extents, whether the walk starts
// above them, at them or at an element whose table is deleted, as the separate walks leave them.
TEST(VCadDocRect, OneWalkLeavesDeletedSubtreesOutAsTheSeparateWalksDo)
{
    TestTree t;
    VTestDeadRecords<VGdbRec> killed;
    VCGrp* live = t.grp;
    t.Add(new VLine(0, 0, 10, 10), live);
    killed.Kill(t.Add(new VLine(500, 500, 510, 510), live));
    VCGrp* dead = t.AddTbl(VCGrpClone(), t.root.get());
    VCBlk* inDead = t.AddTbl(VCBlkClone(), dead);
    VCElm* below = t.Add(new VLine(-300, -300, -290, -290), inDead);
    killed.Kill(dead);
    VMatrix m;
    for (const VGdbRec* rec : {static_cast<const VGdbRec*>(t.root.get()), static_cast<const VGdbRec*>(dead),
                               static_cast<const VGdbRec*>(inDead), static_cast<const VGdbRec*>(below)}) {
        VRect box, drawn, wantBox, wantDrawn;
        int hasBox = -1, hasDrawn = -1;
        VCadDocGetRectAndDrawn(rec, &m, &box, &hasBox, &drawn, &hasDrawn);
        ASSERT_EQ(hasBox, VCadDocGetRect(rec, &wantBox, nullptr, &m));
        ASSERT_EQ(hasDrawn, VCadDocGetCalcDrawDataRect(rec, &wantDrawn, nullptr));
        if (hasBox) {
            EXPECT_EQ(std::memcmp(&box.x1, &wantBox.x1, 4 * sizeof(double)), 0);
        }
        if (hasDrawn) {
            EXPECT_EQ(std::memcmp(&drawn.x1, &wantDrawn.x1, 4 * sizeof(double)), 0);
        }
    }
    VRect whole;
    ASSERT_EQ(VCadDocGetRect(t.root.get(), &whole, nullptr, &m), 1);
    EXPECT_LT(whole.x2, 100);
    EXPECT_GT(whole.x1, -100);
}

// The drawn extent from any record is the union of the boxes of the elements below it that are
// not deleted (themselves or through a table above them, up to the top) and of which neither the
// element nor a table between is hidden or a calculation record: reckoned here element by element
// on seeded random trees with records deleted at every depth.
TEST(VCadDocRect, DrawnExtentLeavesOutWhatIsDeletedAboveOrBelowTheStart)
{
    unsigned seed = 91;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    auto shown = [](const VGdbRec* r) { return !VCadDocIsCalcDrawNoData(r->GetTypeNo(0)) && !(r->GetFlag(0) & 1); };
    for (int round = 0; round < 40; ++round) {
        TestTree t;
        VTestDeadRecords<VGdbRec> dead;
        std::vector<VGdbTbl*> tables{t.root.get(), t.grp};
        std::vector<VGdbRec*> all{t.grp};
        std::vector<VCElm*> elms;
        for (int i = 0; i < 50; ++i) {
            VGdbTbl* into = tables[static_cast<size_t>(next(static_cast<int>(tables.size())))];
            VGdbRec* rec;
            if (next(4) == 0) {
                VCGrp* g = VCGrpClone();
                tables.push_back(g);
                rec = g;
            } else {
                const double x = next(900) - 300, y = next(700) - 200;
                VCElm* e = TestTree::Elm(new VLine(x, y, x + next(50) - 25, y + next(50) - 25));
                elms.push_back(e);
                rec = e;
            }
            if (!next(8)) rec->SetTypeNo(213);
            if (!next(9)) rec->SetFlag(1, 1);
            if (!into->AddData(rec)) {
                if (!elms.empty() && static_cast<VGdbRec*>(elms.back()) == rec) elms.pop_back();
                Refused(&tables, rec);
                continue;
            }
            all.push_back(rec);
        }
        for (VGdbRec* r : all)
            if (!next(6)) dead.Kill(r);
        for (VGdbTbl* start : tables) {
            VRect want;
            int found = 0;
            for (const VCElm* e : elms) {
                bool below = false, ok = e->IsOKRec() && shown(e);
                for (const VGdbTbl* p = e->GetParent(-1); p && ok; p = p->GetParent(-1)) {
                    if (p == start) {
                        below = true;
                        break;
                    }
                    ok = shown(p);
                }
                VRect r;
                if (!below || !ok || !e->GetRect().Get(&r)) continue;
                if (found)
                    want |= r;
                else
                    want = r;
                found = 1;
            }
            VRect got;
            ASSERT_EQ(VCadDocGetCalcDrawDataRect(start, &got, nullptr), found) << round;
            if (found) {
                EXPECT_EQ(std::memcmp(&got.x1, &want.x1, 4 * sizeof(double)), 0) << round;
            }
        }
    }
}
