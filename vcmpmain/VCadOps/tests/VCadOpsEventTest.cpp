// A command on the command base, run on a real view and the real document manager: its life on
// the view's stack, its points, the right-button window, snapping of clicks, the pick of stored
// coordinate points and an attribute change committed as one undo job.

#include "VCadOpsTestSupport.h"

#include "RBtnDlg.h"
#include "VCadOpsAttr.h"
#include "VDialogTemplate.h"
#include "VEditList.h"
#include "VGDist.h"
#include "VSysReg.h"
#include "VTestWindows.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

namespace {

bool Near(const VPt& a, const VPt& b, double tol = 1e-9)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

} // namespace

// Started, stacked over, uncovered and rescaled by the view; the prompt comes back at the end.
TEST(VCadOpsEvent, LifeOnTheViewsStack)
{
    VSysDelUserReg("", "", "RBtnDlg");
    CadFixture f;
    CallLog log;
    f.man.SetMessageText("コマンドを選択して下さい");
    PointCmd* a = f.Start(&log, "A", 2);
    EXPECT_EQ(log, CallLog{"A Begin"});
    EXPECT_EQ(a->GetCmdMan(), &f.man);
    EXPECT_EQ(a->GetView(), f.view.get());
    EXPECT_EQ(f.man.GetMessageText(), CString("Aの点を指示して下さい"));

    // Away from the window, which covers the view's top-left corner.
    f.Click(f.Paper(260, 180));
    f.Click(f.Paper(350, 250));
    ASSERT_EQ(a->GetPtNum(), 2);
    EXPECT_TRUE(Near(*a->GetPPt(1), f.Paper(350, 250)));
    EXPECT_EQ(a->GetBackPPt(), a->GetPPt(1));
    EXPECT_EQ(a->IsSnapValid(), 1);

    // Another command over it: the first is covered and its snap state and window go.
    log.clear();
    PointCmd* b = f.Start(&log, "B", 2);
    EXPECT_EQ(log, (CallLog{"A msg 10001", "B Begin"}));
    EXPECT_EQ(f.view->GetCmdEventNum(), 2);
    EXPECT_EQ(a->IsSnapValid(), 0);
    ASSERT_NE(a->GetRButtonWnd(), nullptr);
    EXPECT_FALSE(a->GetRButtonWnd()->isVisible());
    ASSERT_NE(b->GetRButtonWnd(), nullptr);
    EXPECT_TRUE(b->GetRButtonWnd()->isVisible());
    f.Click(f.Paper(300, 220));
    EXPECT_EQ(b->GetPtNum(), 1);
    EXPECT_EQ(a->GetPtNum(), 2);

    // The upper one ends: the first is on top again with its prompt and window.
    log.clear();
    f.view->CmdQuit(1001);
    Flush(f.view.get());
    EXPECT_EQ(log, (CallLog{"B End", "A msg 10002", "B delete"}));
    EXPECT_EQ(f.man.GetMessageText(), CString("Aの点を指示して下さい"));
    EXPECT_TRUE(a->GetRButtonWnd()->isVisible());

    // The view rescales: every user point follows the new matrix, the paper points stay.
    const VPt paper0 = *a->GetPPt(0);
    VGMatrix scaled = f.view->UPMat();
    scaled.Scale(0.5);
    scaled.Move(3.0, -7.0);
    log.clear();
    // The page's coordinate matrix changes and the manager hands it to the view.
    f.page->cdb->GetVCMat(f.calcMat)->SetVGMat(scaled);
    f.man.ResetData(5);
    EXPECT_EQ(log, CallLog{"A msg 10003"});
    for (int i = 0; i < a->GetPtNum(); ++i) {
        VPt expected = *a->GetPPt(i);
        VMatrixPU(expected, ~scaled);
        EXPECT_TRUE(Near(*a->GetUPt(i), expected, 1e-9)) << i;
    }
    EXPECT_TRUE(Near(*a->GetPPt(0), paper0));
    // A point entered afterwards takes the new matrix as well.
    f.Click(f.Paper(300, 100));
    VPt expected = f.Paper(300, 100);
    VMatrixPU(expected, ~scaled);
    EXPECT_TRUE(Near(*a->GetUPt(2), expected, 1e-9));

    log.clear();
    f.view->CmdQuit(-101);
    EXPECT_EQ(log, CallLog{"A End"});
    EXPECT_EQ(f.man.GetMessageText(), CString("コマンドを選択して下さい"));
    EXPECT_FALSE(a->GetRButtonWnd()->IsCreated());
    Flush(f.view.get());
    EXPECT_EQ(log, (CallLog{"A End", "A delete"}));
}

TEST(VCadOpsEvent, EnteredPoints)
{
    CadFixture f;
    PointCmd cmd(&f.man, nullptr, "P");
    const VPt p{1, 2}, u{3, 4}, q{5, 6};
    EXPECT_EQ(cmd.GetBackPPt(), nullptr);
    EXPECT_EQ(cmd.AddPt(&p, nullptr), 0);
    EXPECT_EQ(cmd.GetUPt(0), nullptr);
    EXPECT_EQ(cmd.AddPt(&q, &u), 1);
    // Out of range inserts append.
    EXPECT_EQ(cmd.InsPt(9, &u, &q), 2);
    EXPECT_EQ(cmd.InsPt(0, &q, &p), 0);
    EXPECT_TRUE(Near(*cmd.GetPPt(0), q));
    EXPECT_TRUE(Near(*cmd.GetUPt(0), p));
    EXPECT_EQ(cmd.GetPPt(4), nullptr);
    EXPECT_EQ(cmd.GetPPt(-1), nullptr);
    cmd.DelPt(7);
    EXPECT_EQ(cmd.GetPtNum(), 4);
    cmd.DelPt(0);
    EXPECT_TRUE(Near(*cmd.GetPPt(0), p));
    cmd.DelPt(-1);
    EXPECT_EQ(cmd.GetPtNum(), 0);
    EXPECT_EQ(cmd.GetBackPPt(), nullptr);
    EXPECT_EQ(cmd.GetHelpId(), 0u);
    cmd.SetHelpId(2001);
    EXPECT_EQ(cmd.GetHelpId(), 2001u);
    EXPECT_EQ(cmd.GetCEFlag(), 0);
}

// The window offers the command's items; an item's run refreshes them; Return and Escape leave it
// open; it opens where the user left it last.
TEST(VCadOpsEvent, RightButtonWindow)
{
    VSysDelUserReg("", "", "RBtnDlg");
    CadFixture f;
    CallLog log;
    PointCmd* a = f.Start(&log, "A", 2);
    RBtnDlg* w = a->GetRButtonWnd();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(VGetWindowText(w), CString("コマンド"));
    EXPECT_EQ(VGetWindowText(w->GetBtn(0)), CString("項目1"));
    EXPECT_TRUE(w->GetBtn(0)->isEnabled());
    for (int i = 1; i < 8; ++i) {
        EXPECT_FALSE(w->GetBtn(i)->isEnabled()) << i;
        EXPECT_TRUE(VGetWindowText(w->GetBtn(i)).IsEmpty()) << i;
    }
    // The items run clockwise: item 1 is top left, item 0 below it.
    EXPECT_LT(w->GetBtn(1)->y(), w->GetBtn(0)->y());
    EXPECT_EQ(w->GetBtn(1)->x(), w->GetBtn(0)->x());
    EXPECT_GT(w->GetBtn(2)->x(), w->GetBtn(1)->x());

    log.clear();
    w->GetBtn(0)->click();
    EXPECT_EQ(log, CallLog{"A run 800"});
    EXPECT_TRUE(w->GetBtn(1)->isEnabled());
    EXPECT_EQ(VGetWindowText(w->GetBtn(1)), CString("項目2"));
    // An item that a step of the command makes available shows once the command asks.
    a->items = 3;
    EXPECT_FALSE(w->GetBtn(2)->isEnabled());
    a->ResetRButtonWnd();
    EXPECT_TRUE(w->GetBtn(2)->isEnabled());
    EXPECT_TRUE(w->grab().save(VTestShotPath("RBtnDlg")));

    // Keys in the window go to the command first; Return and Escape never close it.
    log.clear();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(w->GetBtn(0), &f5);
    EXPECT_EQ(log, CallLog{"A key 116"});
    a->items = 0;
    a->ResetRButtonWnd();
    // A command without items shows eight disabled, empty buttons.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(w->GetBtn(i)->isEnabled()) << i;
        EXPECT_TRUE(VGetWindowText(w->GetBtn(i)).IsEmpty()) << i;
    }
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());

    w->move(321, 234);
    const QPoint moved = w->frameGeometry().topLeft();
    f.view->CmdQuit(-101);
    Flush(f.view.get());
    PointCmd* c = f.Start(&log, "C", 2);
    ASSERT_NE(c->GetRButtonWnd(), nullptr);
    EXPECT_EQ(c->GetRButtonWnd()->frameGeometry().topLeft(), moved);

    // A command answering 1 shows the window only with the view's mouse set 1; 0 never.
    f.view->CmdQuit(-101);
    Flush(f.view.get());
    auto* one = new PointCmd(&f.man, nullptr, "D");
    one->wndType = 1;
    f.view->CmdRun(one, 1);
    Flush(f.view.get());
    EXPECT_EQ(one->GetRButtonWnd(), nullptr);
    f.view->SetMouseType(1);
    one->OnCmdMessage(VCANVAS_CMD_UNCOVERED, 0, 0);
    ASSERT_NE(one->GetRButtonWnd(), nullptr);
    EXPECT_TRUE(one->GetRButtonWnd()->isVisible());
    f.view->SetMouseType(0);
    f.view->CmdQuit(-101);
    Flush(f.view.get());
}

// Clicks snap to the end of a line, to the grid and along the Shift steps from the last point.
TEST(VCadOpsEvent, ClicksSnapToObjectsGridAndShiftSteps)
{
    CadFixture f;
    const VPt p0 = f.Paper(100, 100), p1 = f.Paper(300, 100);
    f.AddLine(p0, p1);
    f.page->srch->SetSnapType(VCSNAP_END | VCSNAP_GRID, 0);
    f.page->gridPrm.orgX = f.Paper(200, 220).x;
    f.page->gridPrm.orgY = f.Paper(200, 220).y;
    f.page->gridPrm.pitchX = f.page->gridPrm.pitchY = 30 * f.Pixel();
    PointCmd* cmd = f.Start(nullptr, "A");

    // Two pixels off the end of the line.
    f.Click(f.Paper(302, 101));
    ASSERT_EQ(cmd->GetPtNum(), 1);
    EXPECT_EQ(cmd->kinds.back(), VCSNAP_END);
    EXPECT_TRUE(Near(*cmd->GetPPt(0), p1, 1e-9));
    EXPECT_TRUE(Near(*cmd->GetUPt(0), f.User(p1), 1e-9));
    EXPECT_TRUE(Near(cmd->GetSnapPPt(), p1, 1e-9));

    // Near a grid node and nothing else.
    const VPt node = f.Paper(230, 190);
    f.Click(f.Paper(231, 192));
    ASSERT_EQ(cmd->GetPtNum(), 2);
    EXPECT_EQ(cmd->kinds.back(), VCSNAP_GRID);
    EXPECT_TRUE(Near(*cmd->GetPPt(1), node, 1e-6));

    // A grid node nearer to the cursor than the end point wins.
    f.page->gridPrm.orgX = f.Paper(301, 101).x;
    f.page->gridPrm.orgY = f.Paper(301, 101).y;
    f.Click(f.Paper(302, 101));
    EXPECT_EQ(cmd->kinds.back(), VCSNAP_GRID);
    EXPECT_TRUE(Near(*cmd->GetBackPPt(), f.Paper(301, 101), 1e-6));
    // Further away it does not.
    f.page->gridPrm.orgX = f.Paper(305, 104).x;
    f.page->gridPrm.orgY = f.Paper(305, 104).y;
    f.Click(f.Paper(302, 101));
    EXPECT_EQ(cmd->kinds.back(), VCSNAP_END);
    EXPECT_TRUE(Near(*cmd->GetBackPPt(), p1, 1e-9));

    // Shift held: the click keeps its distance from the last point and turns to the nearest
    // 15-degree direction.
    f.page->srch->SetSnapType(VCSNAP_FREE, 0);
    const VPt base = *cmd->GetBackPPt();
    f.view->SetLockKey(VK_SHIFT);
    const VPt aim{base.x - 100 * f.Pixel(), base.y + 40 * f.Pixel()};
    f.Click(aim);
    f.view->UnLockKey(VK_SHIFT);
    const VPt got = *cmd->GetBackPPt();
    const VPt raw = cmd->GetSnapRawPt();
    const double step = 15.0 * M_PI / 180.0;
    const double rawAngle = std::atan2(raw.y - base.y, raw.x - base.x);
    const double want = std::round(rawAngle / step) * step;
    EXPECT_NEAR(std::hypot(got.x - base.x, got.y - base.y), std::hypot(raw.x - base.x, raw.y - base.y), 1e-9);
    EXPECT_NEAR(std::atan2(got.y - base.y, got.x - base.x), want, 1e-9);
    EXPECT_TRUE(Near(*cmd->GetUPt(cmd->GetPtNum() - 1), f.User(got), 1e-9));
    f.view->CmdQuit(-101);
    Flush(f.view.get());
}

// The Shift step examples: a step of 15 degrees from a point at the origin.
TEST(VCadOpsEvent, ShiftStepExamples)
{
    CadFixture f;
    PointCmd cmd(&f.man, nullptr, "S");
    const VPt origin{0, 0};
    cmd.AddPt(&origin, &origin);
    f.view->SetLockKey(VK_SHIFT);
    struct Case {
        VPt cursor;
        double dist;
        double angle;
    };
    const double step = 15.0 * M_PI / 180.0;
    const Case cases[] = {
        {{10, 1}, std::sqrt(101.0), 0.0}, {{10, 4}, std::sqrt(116.0), step}, {{10, -1}, std::sqrt(101.0), 0.0}};
    for (const Case& c : cases) {
        VPt paper = c.cursor, user = c.cursor;
        EXPECT_EQ(cmd.OnSnap(&paper, &user), 1);
        EXPECT_NEAR(paper.x, c.dist * std::cos(c.angle), 1e-9);
        EXPECT_NEAR(paper.y, c.dist * std::sin(c.angle), 1e-9);
    }
    // Without a previous point the Shift lock has no base.
    PointCmd none(&f.man, nullptr, "N");
    VPt paper{10, 4}, user{10, 4};
    EXPECT_EQ(none.OnSnap(&paper, &user), 0);
    EXPECT_TRUE(Near(paper, VPt{10, 4}));
    f.view->UnLockKey(VK_SHIFT);
}

// A left click on a stored coordinate point moves the click onto it and tells which point it was.
TEST(VCadOpsEvent, ClickPicksAStoredPoint)
{
    CadFixture f;
    const VPt at = f.Paper(150, 220);
    f.AddZahyo(7, "P7", at);
    f.page->srch->SetSnapType(VCSNAP_FREE | VCSNAP_SPOINT, 0);
    PointCmd* cmd = f.Start(nullptr, "A");
    VDOCMGR_EXEMSGID_GetLBDInfoDef* info = f.man.GetLBDInfo();

    f.Click(f.Paper(152, 221));
    ASSERT_EQ(cmd->GetPtNum(), 1);
    EXPECT_EQ(info->found, 1);
    EXPECT_EQ(info->ptNo, 7);
    EXPECT_EQ(info->name, CString("P7"));
    EXPECT_EQ(info->flags, 0);
    EXPECT_TRUE(Near(*cmd->GetPPt(0), at, 1e-9));
    EXPECT_TRUE(Near(*cmd->GetUPt(0), f.User(at), 1e-9));

    // Away from it nothing is picked.
    f.Click(f.Paper(190, 220));
    EXPECT_EQ(info->found, 0);
    EXPECT_TRUE(Near(*cmd->GetBackPPt(), f.Paper(190, 220), 1e-9));

    // Insert held never picks; Shift held picks only for commands that allow it.
    f.view->SetLockKey(VK_INSERT);
    f.Click(f.Paper(151, 220));
    EXPECT_EQ(info->found, 0);
    f.view->UnLockKey(VK_INSERT);
    f.page->srch->SetSnapType(VCSNAP_SPOINT, 0);
    cmd->DelPt(-1);
    f.view->SetLockKey(VK_SHIFT);
    cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, f.Paper(151, 220), f.User(f.Paper(151, 220)));
    EXPECT_EQ(info->found, 0);
    cmd->SetCEFlag(cmd->GetCEFlag() | VCADOPS_CEFLAG_SHIFTPICK);
    cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, f.Paper(151, 220), f.User(f.Paper(151, 220)));
    EXPECT_EQ(info->found, 1);
    EXPECT_EQ(info->flags, VDOCMGR_LBD_SHIFT);
    f.view->UnLockKey(VK_SHIFT);

    // Two points under the cursor: the chooser opens; cancelled, the click stays where it was.
    f.AddZahyo(8, "P8", f.Paper(151, 221));
    cmd->DelPt(-1);
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->grab().save(VTestShotPath("VCadZahyoSelBuffDlg"));
            static_cast<QDialog*>(modal)->reject();
        }
    });
    f.Click(f.Paper(153, 222));
    EXPECT_EQ(info->found, 0);
    EXPECT_EQ(info->flags, VDOCMGR_LBD_CANCEL);
    ASSERT_EQ(cmd->GetPtNum(), 1);
    EXPECT_TRUE(Near(*cmd->GetPPt(0), f.Paper(153, 222), 1e-9));

    // A double click on a row takes that point.
    cmd->DelPt(-1);
    CString chosen;
    QTimer::singleShot(0, [&chosen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* grid = modal ? VGetDlgItemAs<VEditList>(modal, 2001) : nullptr;
        if (!grid) return;
        grid->GetItemText(1, 1, chosen);
        grid->SetSelect(1, 1);
        grid->LDblClick(1, 1);
    });
    f.Click(f.Paper(153, 222));
    EXPECT_EQ(info->found, 1);
    EXPECT_EQ(info->name, chosen);
    EXPECT_FALSE(chosen.IsEmpty());
    f.view->CmdQuit(-101);
    Flush(f.view.get());
}

// The status bar gets the snapped point's coordinates with their decimal points aligned.
TEST(VCadOpsEvent, ReadOutInTheStatusBar)
{
    CadFixture f;
    PointCmd cmd(&f.man, nullptr, "R");
    f.jkn.isSnapAlwaysMode = 0;
    VPt paper{-123.25, 2.5}, user{2.5, -123.25};
    cmd.OnSnapEvent(&paper, &user);
    EXPECT_EQ(cmd.GetSnapRes().kind, VCSNAP_FREE);
    cmd.OnRubber(nullptr, paper, user, 0);
    const VDOCMGR_EXEMSGID_GetStatusBarInfoDef info = f.man.GetStatusBarInfo();
    EXPECT_EQ(info.x, CString("2.5000"));
    EXPECT_EQ(info.y, CString("-123.2500"));
    EXPECT_TRUE(info.z.IsEmpty());
    EXPECT_TRUE(info.snap.IsEmpty());
    EXPECT_TRUE(info.job.IsEmpty());
    EXPECT_EQ(VCadOpsGetSnapKindName(512), CString("ｸﾞﾘｯﾄﾞ"));
    EXPECT_EQ(VCadOpsGetSnapKindName(2), CString("端点"));
    EXPECT_TRUE(VCadOpsGetSnapKindName(1).IsEmpty());
    // Covered, the snap state is invalid and nothing is read out.
    cmd.OnCmdMessage(VCANVAS_CMD_COVERED, 0, 0);
    EXPECT_EQ(cmd.IsSnapValid(), 0);
}

// One attribute change over the selection is one undo job, whatever the number of elements.
TEST(VCadOpsEvent, AttributeChangeIsOneUndoJob)
{
    CadFixture f;
    VCElm* l1 = f.AddLine(f.Paper(50, 50), f.Paper(150, 60));
    VCElm* l2 = f.AddLine(f.Paper(60, 70), f.Paper(160, 80));
    VCElm* other = f.AddLine(f.Paper(60, 90), f.Paper(160, 90));
    PointCmd* cmd = f.Start(nullptr, "A");
    f.man.GetSelBuff()->Add(l1, 0);
    f.man.GetSelBuff()->Add(l2, 0);
    f.man.GetEAttr()->color = 5;
    f.man.GetEAttr()->pen = 3;
    f.doc.undo.Clear();
    f.doc.modified = 0;

    const UINT kinds[] = {VCADOPS_ATTR_COLOR, VCADOPS_ATTR_PEN};
    VCadOpsChgElmAttr2(cmd->GetCmdMan(), nullptr, 2, kinds);
    EXPECT_EQ(f.doc.undo.GetNum(), 1);
    EXPECT_EQ(f.doc.undo.GetJobTitle(0), CString("属性変更"));
    EXPECT_EQ(f.doc.modified, 1);
    for (VCElm* e : {l1, l2}) {
        EXPECT_EQ(e->GetElmAttr()->color, 5);
        EXPECT_EQ(e->GetElmAttr()->textColor, 5);
        EXPECT_EQ(e->GetElmAttr()->pen, 3);
    }
    EXPECT_EQ(other->GetElmAttr()->color, 0);

    // The same change again changes nothing and leaves no job.
    VCadOpsChgElmAttr(cmd->GetCmdMan(), nullptr, VCADOPS_ATTR_COLOR);
    EXPECT_EQ(f.doc.undo.GetNum(), 1);

    ASSERT_EQ(f.doc.undo.ExecuteUndo(nullptr), 1);
    for (VCElm* e : {l1, l2}) {
        EXPECT_EQ(e->GetElmAttr()->color, 0);
        EXPECT_EQ(e->GetElmAttr()->pen, 0);
    }
    ASSERT_EQ(f.doc.undo.ExecuteRedo(nullptr), 1);
    EXPECT_EQ(l2->GetElmAttr()->color, 5);

    // The record to leave out is never changed; without a selection nothing happens.
    f.man.GetEAttr()->color = 9;
    VCadOpsChgElmAttr(cmd->GetCmdMan(), l1, VCADOPS_ATTR_COLOR);
    EXPECT_EQ(l1->GetElmAttr()->color, 5);
    EXPECT_EQ(l2->GetElmAttr()->color, 9);
    f.man.DelSelBuff(nullptr, 0, nullptr, nullptr);
    const int jobs = f.doc.undo.GetNum();
    VCadOpsChgElmAttr(cmd->GetCmdMan(), nullptr, VCADOPS_ATTR_COLOR);
    EXPECT_EQ(f.doc.undo.GetNum(), jobs);
    f.view->CmdQuit(-101);
    Flush(f.view.get());
}

// The eyedropper takes an element's attributes and layer as the current ones.
TEST(VCadOpsEvent, EyedropperTakesTheElementsAttributes)
{
    CadFixture f;
    VCElm* l = f.AddLine(f.Paper(50, 50), f.Paper(150, 60));
    VCElmAttr a = *l->GetElmAttr();
    a.color = 12;
    a.line = 3;
    l->SetElmAttr(VCElmAttrClone(&a));
    l->SetLayerNo(6);
    VCadOpsSetElmAttr(&f.man, f.grp);
    EXPECT_EQ(f.man.GetEAttr()->color, 12);
    EXPECT_EQ(f.man.GetEAttr()->line, 3);
    EXPECT_EQ(f.man.GetNowLayerNo(), 6);
    VCadOpsSetElmAttr(&f.man, nullptr);
}

// Grid parameters in survey coordinates become paper ones through the page's matrix.
TEST(VCadOpsAttr, GridParametersToPaper)
{
    VCadPage page;
    page.cdb = std::make_unique<VCCdb>();
    VCadGridPrm grid;
    grid.orgX = 10;
    grid.orgY = 20;
    grid.pitchX = 4;
    grid.pitchY = 6;
    grid.angle = 0.3;
    VCadGridColPrm colours;
    for (auto& i : colours.interval) i.interval = 8;
    VCadGridPrm g = grid;
    VCadGridColPrm c = colours;
    // No calculation matrix and an empty current slot: unchanged.
    VCadOpsChgGridPrmUP(&page, g, c);
    EXPECT_EQ(g.orgX, 10.0);
    EXPECT_EQ(g.pitchX, 4.0);
    VCadOpsChgGridPrmUP(nullptr, g, c);

    page.curMatNo = page.cdb->CreateVCMat();
    VGMatrix half;
    half.Scale(0.5);
    page.cdb->GetVCMat(page.curMatNo)->SetVGMat(half);
    VCadOpsChgGridPrmUP(&page, g, c);
    EXPECT_NEAR(g.orgX, 5.0, 1e-12);
    EXPECT_NEAR(g.orgY, 10.0, 1e-12);
    EXPECT_NEAR(g.pitchX, 2.0, 1e-12);
    EXPECT_NEAR(g.pitchY, 3.0, 1e-12);
    EXPECT_NEAR(g.angle, 0.3, 1e-12);
    for (const auto& i : c.interval) EXPECT_NEAR(i.interval, 4.0, 1e-12);
}
