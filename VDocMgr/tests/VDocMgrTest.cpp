// The document manager over one document and one view, as tests and headless tools use it.

#include "VDocMgr.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadJkn.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VGdbTbl.h"
#include "VLine.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Gives each test a fresh document with one page and a manager bound to it. The page has a record
// store but no search object and no matrix yet, which the null checks in the tests rely on.
// curPage must be 0 so that the default page argument -1 finds this page. The manager is declared
// after the document it points to, so it is destroyed first.
struct Doc {
    VCadDoc doc;
    VCadPage* page = nullptr;
    VDocMgr man;
    Doc()
    {
        page = new VCadPage;
        page->cdb = std::make_unique<VCCdb>();
        doc.AddPage(page);
        doc.curPage = 0;
        man.SetCadData(&doc);
    }
};

} // namespace

TEST(VDocMgr, AnswersForTheCurrentPage)
{
    Doc d;
    EXPECT_EQ(d.man.GetCadData(), &d.doc);
    EXPECT_EQ(d.man.GetCadPage(), d.page);
    EXPECT_EQ(d.man.GetCdb(), d.page->cdb.get());
    EXPECT_EQ(d.man.GetCadPage(3), nullptr);
    // The fixture puts no search object on the page, so the manager answers null and does not
    // create one.
    EXPECT_EQ(d.man.GetSrch(), nullptr);
    // Comparing addresses proves that callers edit the page's own attributes, not a copy.
    EXPECT_EQ(d.man.GetEAttr(), &d.page->curAttr);

    // New records go to the first live group that is not the calculation group.
    VCGrp* calc = VCGrpClone();
    // Type number 20 marks the calculation group. With only that group in the root, GetGrp has no
    // group to offer and gives null.
    calc->SetTypeNo(20);
    d.page->cdb->AddData(calc);
    EXPECT_EQ(d.man.GetGrp(), nullptr);
    VCGrp* drawing = VCGrpClone();
    d.page->cdb->AddData(drawing);
    EXPECT_EQ(d.man.GetGrp(), drawing);

    // With no matrix created, the default matNo -2 finds nothing, so callers must expect null
    // here.
    EXPECT_EQ(d.man.GetMat(), nullptr);
    const int slot = d.page->cdb->CreateVCMat();
    d.man.SetNowMatNo(slot);
    EXPECT_EQ(d.man.GetNowMatNo(), slot);
    EXPECT_EQ(d.man.GetMat(), d.page->cdb->GetVCMat(slot));
    d.man.SetNowLayerNo(4);
    EXPECT_EQ(d.man.GetNowLayerNo(), 4);
    d.man.SetNowFaceType(3);
    EXPECT_EQ(d.man.GetNowFaceType(), 3);

    // Without a document nothing is answered.
    VDocMgr empty;
    EXPECT_EQ(empty.GetCadPage(), nullptr);
    EXPECT_EQ(empty.GetCdb(), nullptr);
    EXPECT_EQ(empty.GetNowMatNo(), -1);
    // Conditions are the exception to the null answers: the manager falls back on its own, so
    // callers may use the pointer unchecked.
    EXPECT_NE(empty.GetCadJkn(), nullptr);
    EXPECT_NE(empty.GetCalcPrintElmJkn(201), nullptr);
}

TEST(VDocMgr, TextsByTheDocumentsRules)
{
    Doc d;
    d.doc.rnd.disp[VCADRND_DIST].SetRound(3, 5, 1);
    // Three decimals are kept: the fourth decimal of 12.34567 is 6, so the text rounds up to
    // 12.346.
    EXPECT_EQ(d.man.DRndText(12.34567), CString("12.346"));
    EXPECT_TRUE(d.man.DRndText(std::numeric_limits<double>::quiet_NaN()).IsEmpty());
    EXPECT_NEAR(d.man.DRnd("12.5"), 12.5, 1e-12);
    // Unreadable text gives the same 0 as a typed zero, so a caller that must tell them apart has
    // to check the text itself.
    EXPECT_EQ(d.man.DRnd("abc"), 0.0);
    EXPECT_EQ(d.man.MRnd(std::numeric_limits<double>::infinity()), 0.0);
}

TEST(VDocMgr, MainWindowState)
{
    Doc d;
    d.man.SetMessageText("点を指示して下さい");
    EXPECT_EQ(d.man.GetMessageText(), CString("点を指示して下さい"));
    VDOCMGR_EXEMSGID_GetStatusBarInfoDef info;
    info.x = "1.0000";
    d.man.SetStatusBarInfo(&info);
    // A null info leaves the stored texts alone, so the X text set just before is still there.
    d.man.SetStatusBarInfo(nullptr);
    EXPECT_EQ(d.man.GetStatusBarInfo().x, CString("1.0000"));

    // The lock word is followed bit by bit: SET gives 1, ADD of 2 gives 3, and REMOVE of 1 leaves
    // 2.
    d.man.SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_SET);
    d.man.SetLock(VDOCMGR_LOCK_ATTR, VDOCMGR_LOCK_ADD);
    EXPECT_EQ(*d.man.GetLock(), 3u);
    d.man.SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_REMOVE);
    EXPECT_EQ(*d.man.GetLock(), 2u);

    // Panes: only the main window's slots take a window; a layout keeps which are shown.
    CWnd pane;
    EXPECT_EQ(d.man.AttachPanel(VDOCMGR_PANEL_CALCCMD, &pane), nullptr);
    // Attaching null detaches the pane and hands back the window held until now, so the manager no
    // longer refers to the local pane when it goes out of scope.
    EXPECT_EQ(d.man.AttachPanel(VDOCMGR_PANEL_CALCCMD, nullptr), &pane);
    EXPECT_EQ(d.man.AttachPanel(9999, &pane), nullptr);
    EXPECT_EQ(d.man.GetPanelText(VDOCMGR_PANEL_CALCWORK), CString("計算ワーク"));
    EXPECT_EQ(d.man.IsLockPanel(VDOCMGR_PANEL_CMD1), 1);
    d.man.ShowPanel(VDOCMGR_PANEL_CALCCMD);
    EXPECT_EQ(d.man.SaveRegLayout("計算"), 1);
    EXPECT_EQ(d.man.SaveRegLayout(""), 0);
    // Closing the pane after saving makes the check meaningful: only loading the layout can show
    // it again.
    d.man.ClosePanel(VDOCMGR_PANEL_CALCCMD);
    EXPECT_EQ(d.man.LoadRegLayout("計算", ""), 1);
    EXPECT_EQ(d.man.IsShowPanel(VDOCMGR_PANEL_CALCCMD), 1);
    EXPECT_EQ(d.man.LoadRegLayout("無い", ""), 0);

    d.man.MailTo("/a.sim\n/b.sim");
    EXPECT_EQ(d.man.GetMailTo(), CString("/a.sim\n/b.sim"));
}

// Deselecting removes the highlight of the records it takes out of the selection.
TEST(VDocMgr, SelectionLosesItsHighlight)
{
    Doc d;
    VCGrp* g = VCGrpClone();
    d.page->cdb->AddData(g);
    VCElm* a = VCElmClone(new VLine(0, 0, 1, 1), nullptr);
    VCElm* b = VCElmClone(new VLine(0, 0, 2, 2), nullptr);
    g->AddData(a);
    g->AddData(b);
    for (VCElm* e : {a, b}) {
        e->SetFlag(0x100000, 1);
        d.man.GetSelBuff()->Add(e, 0);
    }
    // With redraw 0 no area is repainted, so the attributes and the matrix may be null.
    EXPECT_EQ(d.man.DelSelBuff(a, 0, nullptr, nullptr), 1);
    EXPECT_FALSE(a->GetFlag() & 0x100000);
    EXPECT_TRUE(b->GetFlag() & 0x100000);
    // A null record clears what is left. Only b remains after the first call, so the count is 1,
    // not 2.
    EXPECT_EQ(d.man.DelSelBuff(nullptr, 0, nullptr, nullptr), 1);
    EXPECT_EQ(d.man.GetSelBuff()->GetNum(), 0);
}

// The manager bound to a view gives the view the page's matrix.
TEST(VDocMgr, BoundViewTakesThePagesMatrix)
{
    Doc d;
    VCanvas view;
    d.man.Init(&view);
    EXPECT_EQ(d.man.GetView(), &view);
    // No frame is set yet, so the view stands in as owner of the dialogs.
    EXPECT_EQ(d.man.GetFrameWnd(), &view);
    const int slot = d.page->cdb->CreateVCMat();
    VGMatrix m;
    m.swapXY = 1;
    m.Scale(2.0);
    d.page->cdb->GetVCMat(slot)->SetVGMat(m);
    // Selecting the slot is what passes the matrix on to the view, so the slot must be filled
    // before this call.
    d.man.SetNowMatNo(slot);
    EXPECT_EQ(view.UPMat().swapXY, 1);
    EXPECT_EQ(view.UPMat().m11, 2.0);
    CWnd frame;
    d.man.SetFrameWnd(&frame);
    EXPECT_EQ(d.man.GetFrameWnd(), &frame);
}
