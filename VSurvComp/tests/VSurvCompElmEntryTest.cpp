// Stored calc works through the plug-in that owns their type: the element rebuilt from a work,
// the plug-in operations, drawing items of a work, the print button and the calc figure placed in
// the drawing.

#include "VSurvCompElmEntry.h"
#include "CWnd.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCPack.h"
#include "VCadDraw.h"
#include "VCadOpsEvent.h"
#include "VCadOpsPlugIn.h"
#include "VCmdCalcEventBase.h"
#include "VCmdCalcPrintJkn.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompEntryFixture.h"
#include "VTextCodec.h"
#include "VUndoJob.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Pts = std::vector<VSurvCompTestCalc::Pt>;

const Pts kTri = {{"A", 0, 0}, {"B", 10, 0}, {"C", 10, 10}};

int Children(const VGdbRec* rec)
{
    auto* t = dynamic_cast<const VGdbTbl*>(rec);
    return t ? t->GetDataNum() : -1;
}

std::unique_ptr<VGdbRec> Own(VGdbRec* rec) { return std::unique_ptr<VGdbRec>(rec); }

} // namespace

// The element comes from the plug-in of the work's type and holds the work's data.
TEST(VSurvCompElmGet, RebuildsTheElementOfAStoredWorkThroughItsPlugIn)
{
    VSurvCompEntryDoc d;
    VGdbRec* work = d.Store(kTri);
    ASSERT_TRUE(work);
    std::unique_ptr<VSurvCompElm> elm(VSurvCompElmGet(&d.man, work, &d.commands));
    ASSERT_TRUE(elm);
    EXPECT_EQ(elm->GetID(), VSURVCOMPTEST_TYPE);
    EXPECT_EQ(elm->GetDocMgr(), &d.man);
    // Three marks, three names and two lines: the points came back from the stored data.
    auto figure = Own(elm->CreateVGdbRecPrintElm(nullptr, 0));
    EXPECT_EQ(Children(figure.get()), 8);
}

// Every failure is a null element and no message: callers skip the work.
TEST(VSurvCompElmGet, GivesNullForUnlistedTypesMissingPlugInsAndUnreadableData)
{
    VSurvCompEntryDoc d;
    int boxes = 0;
    auto old = VSetMessageBoxHandler([&](const VMessageBoxRequest&) { return ++boxes, IDOK; });
    VGdbRec* unlisted = d.Store(kTri);
    unlisted->SetTypeNo(260);
    VGdbRec* missing = d.Store(kTri);
    missing->SetTypeNo(VSURVCOMPTEST_MISSING_TYPE);
    VGdbRec* damaged = d.Store(kTri);
    const BYTE junk[6] = {1, 0, 0, 0, 9, 9}; // version 1, then a count cut short
    damaged->SetUserData(VCALC_KEY_DATA, junk, sizeof junk);
    for (VGdbRec* w : {unlisted, missing, damaged}) EXPECT_EQ(VSurvCompElmGet(&d.man, w, &d.commands), nullptr);
    EXPECT_EQ(VSurvCompElmGet(&d.man, d.Store(kTri), nullptr), nullptr);
    EXPECT_EQ(boxes, 0);
    VSetMessageBoxHandler(old);
}

// The plug-in answers the five operations through the one caller of plug-in entries.
TEST(VSurvCompCalcEntry, PlugInAnswersNewEditFigureElementAnd3D)
{
    VSurvCompEntryDoc d;
    VGdbRec* work = d.Store(kTri);
    VGdbRec* empty = d.Store({});
    VGdbRec* damaged = d.Store(kTri);
    damaged->DelUserData(VCALC_KEY_DATA);
    const UINT id = VSURVCOMPTEST_CMDID;
    auto call = [&](WPARAM op, LPARAM l, VCadOpsEvent** object = nullptr) {
        return VSurvCompCallCalcEntry(&d.man, &d.commands, id, op, l, object);
    };

    VCadOpsEvent* made = nullptr;
    ASSERT_EQ(call(VSURVCOMP_ENTRY_NEW, 0, &made), 1);
    std::unique_ptr<VCadOpsEvent> cmd(made);
    ASSERT_TRUE(dynamic_cast<VCmdCalcEventBase*>(cmd.get()));
    EXPECT_EQ(dynamic_cast<VCmdCalcEventBase*>(cmd.get())->GetCalcName(), CString("試験計算"));
    EXPECT_EQ(d.man.GetMessageText(), CString("new"));
    ASSERT_EQ(call(VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(work), &made), 1);
    cmd.reset(made);
    EXPECT_TRUE(cmd);
    EXPECT_EQ(d.man.GetMessageText(), CString("edit 3"));

    VCBuff figs;
    for (VGdbRec* w : {work, empty, damaged}) {
        VSurvCompEntryPrintElmPrm prm{w, &figs};
        EXPECT_EQ(call(VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)), 1);
    }
    ASSERT_EQ(figs.GetNum(), 1); // the empty figure and the unreadable work add nothing
    auto fig = Own(figs.Get(0));
    EXPECT_EQ(Children(fig.get()), 8);

    VSurvCompEntryElmPrm bare;
    call(VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&bare));
    ASSERT_TRUE(bare.elm);
    std::unique_ptr<VSurvCompElm> elm(bare.elm);
    EXPECT_EQ(elm->GetMatNo(), d.matNo);
    VSurvCompEntryDoc bareDoc(0); // no calculation storage: the element cannot be bound
    VSurvCompEntryElmPrm unbound{elm.get()};
    VSurvCompCallCalcEntry(&bareDoc.man, &d.commands, id, VSURVCOMP_ENTRY_CREATEELM,
                           reinterpret_cast<LPARAM>(&unbound));
    EXPECT_EQ(unbound.elm, nullptr);

    VSurvCompEntry3DPrm three{work, nullptr, 0};
    call(VSURVCOMP_ENTRY_3D, reinterpret_cast<LPARAM>(&three));
    EXPECT_EQ(three.written, 1);
    VSurvCompEntry3DPrm unread{damaged, nullptr, -5};
    call(VSURVCOMP_ENTRY_3D, reinterpret_cast<LPARAM>(&unread));
    EXPECT_EQ(unread.written, -5);

    EXPECT_EQ(VSurvCompCallCalcEntry(&d.man, &d.commands, 29999, VSURVCOMP_ENTRY_NEW, 0), 0);
    d.List(29998, VSURVCOMP_TEST_PLUGIN, 2); // a command number the plug-in does not have
    ASSERT_EQ(VSurvCompCallCalcEntry(&d.man, &d.commands, 29998, VSURVCOMP_ENTRY_NEW, 0, &made), 1);
    EXPECT_EQ(made, nullptr);
}

// A library is loaded once; a missing file, a file that is no library and a library without the
// entry give no entry, the first two with the reason.
TEST(VCadOpsLoadPlugIn, LoadsOnceAndReportsWhyALibraryGivesNoEntry)
{
    CString message;
    const CString plugin = VFromQString(QCoreApplication::applicationDirPath() + "/" VSURVCOMP_TEST_PLUGIN);
    VCadExtCmdEntryFunc entry = VCadOpsLoadPlugIn(plugin, &message);
    ASSERT_TRUE(entry) << message.GetString();
    EXPECT_EQ(VCadOpsLoadPlugIn(plugin, &message), entry);

    EXPECT_EQ(VCadOpsLoadPlugIn("/nonexistent/VNoSuchCalc.so", &message), nullptr);
    EXPECT_EQ(message.Find("/nonexistent/VNoSuchCalc.so(2)"), 0) << message.GetString();

    QTemporaryDir dir;
    QFile text(dir.filePath("VText.so"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();
    const CString textPath = VFromQString(text.fileName());
    EXPECT_EQ(VCadOpsLoadPlugIn(textPath, &message), nullptr);
    EXPECT_EQ(message.Find(textPath + "(8)"), 0) << message.GetString();

    EXPECT_EQ(VCadOpsLoadPlugIn(ALVANE_BIN_DIR "/libVUtil.so", &message), nullptr);
    EXPECT_TRUE(message.IsEmpty()) << message.GetString();
}

namespace {

// A work whose children carry items 0, 1, 1 and one without an item, each a line of its own.
struct ItemWork {
    VSurvCompEntryDoc d;
    VGdbRec* work = nullptr;
    VGdbRec* kids[4] = {};
    ItemWork()
    {
        work = d.Store({});
        auto* tbl = dynamic_cast<VGdbTbl*>(work);
        const int items[4] = {0, 1, 1, -1};
        const VCElmAttr attr;
        for (int i = 0; i < 4; ++i) {
            kids[i] = VCElmClone(new VLine(i, 0, i, 5), &attr);
            if (items[i] >= 0) VSurvCompElmSetNo(kids[i], items[i]);
            tbl->AddData(kids[i]);
        }
    }
};

} // namespace

TEST(VSurvCompElmDrawGet, FindsTheLiveChildrenOfAnItem)
{
    ItemWork w;
    EXPECT_EQ(VSurvCompElmDrawGet(w.work, 1), w.kids[1]);
    EXPECT_EQ(VSurvCompElmDrawGet(w.work, -1), w.kids[3]); // the untagged child
    EXPECT_EQ(VSurvCompElmDrawGet(w.work, 7), nullptr);
    EXPECT_EQ(VSurvCompElmDrawGet(w.kids[0], 0), nullptr); // no container
    VCBuff out;
    EXPECT_EQ(VSurvCompElmDrawGet(w.work, 1, &out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    EXPECT_EQ(out.Get(1), w.kids[2]);
    EXPECT_EQ(VSurvCompElmDrawGet(w.work, 7, &out), 0);

    // A child deleted under undo no longer counts.
    VUndoJob job(&w.d.undo, "削除");
    w.kids[1]->DelData();
    job.End();
    EXPECT_EQ(VSurvCompElmDrawGet(w.work, 1), w.kids[2]);
}

TEST(VSurvCompElmDraw, DrawsTheWorkOrOnlyTheChildrenOfOneItem)
{
    ItemWork w;
    const VMatrix m;
    // The x of every line drawn, in order.
    auto drawn = [&](int item) {
        VRecordDC dc(200, 200);
        VSurvCompElmDraw(&w.d.man, &dc, m, w.work, item);
        std::vector<double> xs;
        for (const VDCCall& c : dc.Calls())
            if (c.name == "LineTo") xs.push_back(c.args.at(0));
        return xs;
    };
    EXPECT_EQ(drawn(-1), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(drawn(0), (std::vector<double>{0}));
    EXPECT_EQ(drawn(1), (std::vector<double>{1, 2}));
    EXPECT_TRUE(drawn(7).empty());
    // Without a view, the first form draws nothing and does not fail.
    VSurvCompElmDraw(&w.d.man, w.work, -1);
    // Without a renderer nothing is drawn.
    w.d.page->draw.reset();
    EXPECT_TRUE(drawn(-1).empty());
}

namespace {

// The printable figure with print-out notices recorded; figure off gives an empty figure.
class PrintCalc : public VSurvCompTestCalc {
public:
    std::vector<int> modes;
    int GetVGdbRecPrintListFormMode(int mode, VCmdCalcPrintListJkn* jkn, int form, int from, int to, std::uint64_t,
                                    std::int64_t) override
    {
        modes.push_back(mode);
        jknSeen = jkn;
        EXPECT_EQ(form, -1);
        EXPECT_EQ(from, -1);
        EXPECT_EQ(to, -1);
        return 0;
    }
    VCmdCalcPrintListJkn* jknSeen = nullptr;
};

using MenuAnswer = VSurvCompMenuAnswer;

} // namespace

TEST(VSurvCompElmPrint, MenuOffersTheKindsAsked)
{
    VSurvCompEntryDoc d;
    VSurvCompFakePlotter plot;
    PrintCalc elm;
    ASSERT_TRUE(elm.Init(&d.man, nullptr));
    elm.pts = kTri;
    QWidget panel;
    QPushButton button("印刷", &panel);
    panel.show();
    CWnd wnd(&button);

    {
        MenuAnswer answer("帳票印刷");
        VSurvCompElmPrint(&d.man, nullptr, &elm, "試験計算", "", VSURVCOMP_PRINT_MENU_LIST, &wnd);
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.texts, (std::vector<std::string>{VFromQString(VToQString("帳票印刷")).str()}));
    }
    ASSERT_EQ(plot.lists.size(), 1u);
    EXPECT_EQ(plot.lists[0].first, CString("試験計算"));
    EXPECT_EQ(plot.lists[0].second, &elm);
    EXPECT_EQ(elm.modes, std::vector<int>{VSURVCOMP_LISTMODE_PRINTNOTE});
    EXPECT_EQ(elm.jknSeen, d.man.GetCalcPrintListJkn());
    EXPECT_TRUE(plot.figs.empty());

    {
        MenuAnswer answer("図形印刷", "VSurvCompElmPrintMenu");
        VSurvCompElmPrint(&d.man, nullptr, &elm, "試験計算", "", VSURVCOMP_PRINT_MENU, &wnd);
        EXPECT_EQ(answer.texts, (std::vector<std::string>{CString("図形印刷").str(), CString("帳票印刷").str()}));
    }
    ASSERT_EQ(plot.figs.size(), 1u);
    EXPECT_EQ(plot.figs[0]->seen.title, CString("試験計算")); // no title: the calculation's name
    ASSERT_EQ(plot.figs[0]->recs.size(), 1u);

    {
        MenuAnswer answer(nullptr); // the menu closed without a choice
        VSurvCompElmPrint(&d.man, nullptr, &elm, "試験計算", "", VSURVCOMP_PRINT_MENU, &wnd);
        EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_EQ(plot.figs.size(), 1u);
    EXPECT_EQ(plot.lists.size(), 1u);
}

TEST(VSurvCompElmPrint, PrintsWithoutMenuForKindsOneAndTwo)
{
    VSurvCompEntryDoc d;
    VSurvCompFakePlotter plot;
    PrintCalc elm;
    ASSERT_TRUE(elm.Init(&d.man, nullptr));
    elm.pts = kTri;
    VGdbRec* work = d.Store(kTri);
    const std::int64_t stamp = 1711414800; // 2024-03-26 01:00 UTC
    work->SetUserData(VCALC_KEY_TIME_U, &stamp, sizeof stamp);

    VSurvCompElmPrint(&d.man, work, &elm, "試験計算", "第1路線", VSURVCOMP_PRINT_FIG, nullptr);
    ASSERT_EQ(plot.figs.size(), 1u);
    EXPECT_EQ(plot.figs[0]->name, CString("試験計算"));
    EXPECT_EQ(plot.figs[0]->seen.title, CString("第1路線"));
    std::tm local{};
    const std::time_t t = static_cast<std::time_t>(stamp);
    localtime_r(&t, &local);
    CString date;
    date.Format("%02d年%02d月%02d日", local.tm_year % 100, local.tm_mon + 1, local.tm_mday);
    EXPECT_EQ(plot.figs[0]->seen.dateText, date);

    VSurvCompElmPrint(&d.man, work, &elm, "試験計算", "", VSURVCOMP_PRINT_LIST, nullptr);
    EXPECT_EQ(plot.lists.size(), 1u);

    // A figure without children prints nothing; unknown kinds do nothing.
    elm.pts.clear();
    VSurvCompElmPrint(&d.man, work, &elm, "試験計算", "", VSURVCOMP_PRINT_FIG, nullptr);
    VSurvCompElmPrint(&d.man, work, &elm, "試験計算", "", 3, nullptr);
    EXPECT_EQ(plot.figs.size(), 1u);
    EXPECT_EQ(plot.lists.size(), 1u);
}

namespace {

// The figure conditions' layers, each different, so that each record type shows where it went;
// every item shown.
VCmdCalcPrintElmJkn Layers()
{
    VCmdCalcPrintElmJkn j;
    VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_ALL, 1, &j);
    j.line1.layer = 1;
    j.line2.layer = 2;
    j.plot.layer = 3;
    j.pt.layer = 4;
    j.dist.layer = 6;
    j.coord.layer = 7;
    return j;
}

struct ZumenDoc : VSurvCompEntryDoc {
    VCGrp* table = VCGrpClone();
    ZumenDoc()
    {
        cdb()->AddData(table);
        // Enough layers that the conditions' layers stay as they are.
        for (int i = 0; i < 8; ++i) page->attr->AddLayer();
    }
    VGdbRec* Zumen(VGdbRec* work, VCmdCalcPrintElmJkn* jkn, VRect* area, VCBuff* done)
    {
        std::unique_ptr<VSurvCompElm> elm(VSurvCompElmGet(&man, work, &commands));
        return elm ? VSurvCompElmCreateZumen(&man, work, elm.get(), jkn, table, area, done) : nullptr;
    }
};

std::vector<int> LayersOfType(const VGdbRec* fig, int type)
{
    std::vector<int> out;
    auto* t = dynamic_cast<const VGdbTbl*>(fig);
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c))
        if (c->IsOKRec() && c->TypeNo() == type) out.push_back(c->LayerNo());
    return out;
}

} // namespace

TEST(VSurvCompElmCreateZumen, WithoutTableHandsTheMarkedFigureToTheCaller)
{
    ZumenDoc d;
    VGdbRec* work = d.Store(kTri);
    std::unique_ptr<VSurvCompElm> elm(VSurvCompElmGet(&d.man, work, &d.commands));
    ASSERT_TRUE(elm);
    auto fig = Own(VSurvCompElmCreateZumen(&d.man, work, elm.get(), nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(fig);
    EXPECT_EQ(fig->TypeNo(), VCALC_TYPE_FIGURE);
    EXPECT_EQ(fig->GetFlag() & VCALC_REC_FLAG, 0u);
    EXPECT_EQ(fig->MatNo(), d.matNo);
    EXPECT_EQ(dynamic_cast<VGdbTbl*>(fig.get())->TopData()->MatNo(), d.matNo);
    EXPECT_EQ(fig->GetParent(), nullptr);
    EXPECT_EQ(VSurvCompElmCreateZumenGet(work, nullptr), 0);

    // An element that builds no figure gives none.
    VSurvCompElm none;
    EXPECT_EQ(VSurvCompElmCreateZumen(&d.man, work, &none, nullptr, d.table, nullptr, nullptr), nullptr);
    EXPECT_EQ(d.table->GetDataNum(), 0);
}

// The second figure replaces the first: the pack holds one, the area covers both, and the layers
// follow the figure conditions by record type.
TEST(VSurvCompElmCreateZumen, ReplacesTheEarlierFigureAndGivesLayersByType)
{
    ZumenDoc d;
    VCmdCalcPrintElmJkn jkn = Layers();
    VGdbRec* work = d.Store(kTri);
    VRect area(-1000, -1000, -999, -999);
    VUndoJob job(&d.undo, "図");
    VGdbRec* first = d.Zumen(work, &jkn, &area, nullptr);
    job.End();
    ASSERT_TRUE(first);
    VRect firstBox;
    ASSERT_TRUE(first->GetRect().Get(&firstBox));
    EXPECT_NEAR(area.x1, firstBox.x1, 1e-9); // no earlier figure: the new figure's box
    EXPECT_NEAR(area.x2, firstBox.x2, 1e-9);
    EXPECT_EQ(LayersOfType(first, 102), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(LayersOfType(first, 101), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(LayersOfType(first, 107), (std::vector<int>{1, 1}));

    // The work moves far away; its figure is built again with the line layer of figure lines 2.
    VSurvCompTestCalc moved;
    ASSERT_TRUE(moved.Init(&d.man, nullptr));
    moved.pts = {{"A", 500, 500}, {"B", 510, 500}};
    moved.lineItem = VCMDCALCPRINT_LINE2;
    moved.SetVGdbRecCalcData(work);
    VUndoJob job2(&d.undo, "図");
    VGdbRec* second = VSurvCompElmCreateZumen(&d.man, work, &moved, &jkn, d.table, &area, nullptr);
    job2.End();
    ASSERT_TRUE(second);
    EXPECT_FALSE(first->IsOKRec());
    EXPECT_EQ(d.table->GetDataNum(), 1);
    VCBuff placed;
    EXPECT_EQ(VSurvCompElmCreateZumenGet(work, &placed), 1);
    ASSERT_EQ(placed.GetNum(), 1);
    EXPECT_EQ(placed.Get(0), second);
    EXPECT_EQ(LayersOfType(second, 107), (std::vector<int>{2}));
    VRect secondBox;
    ASSERT_TRUE(second->GetRect().Get(&secondBox));
    EXPECT_GT(secondBox.x1, firstBox.x2); // far apart, so the area must have grown to cover both
    for (const VRect& b : {firstBox, secondBox}) {
        EXPECT_LE(area.x1, b.x1 + 1e-9);
        EXPECT_LE(area.y1, b.y1 + 1e-9);
        EXPECT_GE(area.x2, b.x2 - 1e-9);
        EXPECT_GE(area.y2, b.y2 - 1e-9);
    }

    // Undo brings the first figure back.
    d.undo.ExecuteUndo(nullptr);
    EXPECT_TRUE(first->IsOKRec());
    EXPECT_FALSE(second->IsOKRec());
}

// A figure line on a layer that is neither line layer goes to the layer of figure lines 1.
TEST(VSurvCompElmCreateZumen, LinesOnAnotherLayerGoToFigureLines1)
{
    struct Stray : VSurvCompTestCalc {
        VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override
        {
            VGdbRec* fig = VSurvCompTestCalc::CreateVGdbRecPrintElm(jkn, mode);
            auto* t = dynamic_cast<VGdbTbl*>(fig);
            for (VGdbRec* c = t ? t->TopData() : nullptr; c; c = t->NextData(c))
                if (c->TypeNo() == 107) c->SetLayerNo(5);
            return fig;
        }
    };
    ZumenDoc d;
    VCmdCalcPrintElmJkn jkn = Layers();
    VGdbRec* work = d.Store(kTri);
    Stray elm;
    ASSERT_TRUE(elm.Init(&d.man, nullptr));
    ASSERT_TRUE(elm.GetVGdbRecCalcData(work));
    VUndoJob job(&d.undo, "図");
    VGdbRec* fig = VSurvCompElmCreateZumen(&d.man, work, &elm, &jkn, d.table, nullptr, nullptr);
    job.End();
    ASSERT_TRUE(fig);
    EXPECT_EQ(LayersOfType(fig, 107), (std::vector<int>{1, 1}));
}

// Two works sharing a point, built with one done list: the shared mark and name stay only in the
// first figure.
TEST(VSurvCompElmCreateZumen, DoneListKeepsSharedRecordsInTheFirstFigureOnly)
{
    ZumenDoc d;
    VGdbRec* a = d.Store({{"A", 0, 0}, {"B", 10, 0}}, "W1");
    VGdbRec* b = d.Store({{"B", 10, 0}, {"C", 10, 10}}, "W2");
    VCBuff done;
    VGdbRec* fa = d.Zumen(a, nullptr, nullptr, &done);
    VGdbRec* fb = d.Zumen(b, nullptr, nullptr, &done);
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ(done.GetNum(), 2);
    EXPECT_EQ(Children(fa), 5);                  // 2 marks, 2 names, 1 line
    EXPECT_EQ(LayersOfType(fb, 102).size(), 1u); // C only
    EXPECT_EQ(LayersOfType(fb, 101).size(), 1u);
    EXPECT_EQ(LayersOfType(fb, 107).size(), 1u); // B-C is new
}
