// The line plug-in's commands on a real view and document manager: the entry table, the shapes
// each command stores from real mouse clicks (user coordinates of the current matrix, current
// attributes, layer and matrix number, one undo job with the command's title), prompts, back and
// quit, the closed state and the face settings of closed shapes.

#include "VCadOpsTestSupport.h"

#include "VArc.h"
#include "VCadOpsFLine.h"
#include "VCadOpsHige.h"
#include "VCadOpsLine.h"
#include "VCadOpsPara.h"
#include "VCadOpsPoly.h"
#include "VCadOpsShapeCmds.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VSegCmds.h"
#include "VSpline.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

std::vector<VCElm*> Live(VCGrp* grp)
{
    std::vector<VCElm*> out;
    for (VGdbRec* r = grp->TopData(); r; r = grp->NextData(r))
        if (r->IsOKRec() && IsVCElmGrp(r)) out.push_back(static_cast<VCElm*>(r));
    return out;
}

class SegCmds : public ::testing::Test {
protected:
    CadFixture f;

    // The right-button window stays closed, so that it covers no click.
    void SetUp() override { f.jkn.flag &= static_cast<BYTE>(~0x04); }

    // The view lets go of its commands while the manager they hold still lives.
    void TearDown() override
    {
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }

    template <typename T> T* Run(UINT sub)
    {
        VCadOpsEvent* cmd = VSegCmdsCreate(&f.man, sub);
        auto* typed = dynamic_cast<T*>(cmd);
        EXPECT_NE(typed, nullptr);
        f.view->CmdRun(cmd, 1);
        Flush(f.view.get());
        return typed;
    }
    void RClick(const VPt& paper, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Mouse m(f.view.get());
        const QPoint c = f.Client(paper);
        m.Move(c.x(), c.y(), mods);
        m.Send(QEvent::MouseButtonPress, c, Qt::RightButton, mods);
        m.Send(QEvent::MouseButtonRelease, c, Qt::RightButton, mods);
        QApplication::processEvents();
        Flush(f.view.get());
    }
    // The paper point of a client pixel, the user point the command receives for it.
    VPt P(int x, int y) { return f.Paper(x, y); }
    VPt U(int x, int y) { return f.User(f.Paper(x, y)); }
    CString Prompt() { return f.man.GetMessageText(); }
    CString LastJob() { return f.doc.undo.GetJobTitle(f.doc.undo.GetUndoNum() - 1); }
    void ExpectStoredAsCurrent(VCElm* e)
    {
        EXPECT_EQ(e->MatNo(), f.man.GetNowMatNo());
        EXPECT_EQ(e->GetLayerNo(), f.man.GetNowLayerNo());
        EXPECT_EQ(e->GetElmAttr()->color, f.page->curAttr.color);
        EXPECT_EQ(e->GetElmAttr()->pen, f.page->curAttr.pen);
    }
};

void ExpectPt(const VPt& a, const VPt& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

} // namespace

// Each tabled sub-command gives its class; every other number gives no command.
TEST(SegCmdsEntry, TableAnswersEverySubCommand)
{
    VDocMgr man;
    struct Row {
        UINT sub;
        const std::type_info* type;
    } rows[] = {
        {1, &typeid(VCadOpsLine)},
        {11, &typeid(VCadOpsRect)},
        {21, &typeid(VCadOpsPoly)},
        {22, &typeid(VCadOpsPoly)},
        {31, &typeid(VCadOpsCircle)},
        {41, &typeid(VCadOpsArc)},
        {51, &typeid(VCadOpsPt)},
        {61, &typeid(VCadOpsEllipse)},
        {71, &typeid(VCadOpsSpline)},
        {3, &typeid(VCadOpsFLine)},
        {81, &typeid(VCadOpsHige)},
        {82, &typeid(VCadOpsPara)},
        {0, nullptr},
        {2, nullptr},
        {4, nullptr},
        {12, nullptr},
        {23, nullptr},
        {83, nullptr},
        {1000, nullptr},
    };
    for (const Row& r : rows) {
        std::unique_ptr<VCadOpsEvent> cmd(VSegCmdsCreate(&man, r.sub));
        if (!r.type) {
            EXPECT_EQ(cmd, nullptr) << r.sub;
            continue;
        }
        ASSERT_NE(cmd, nullptr) << r.sub;
        const VCadOpsEvent& made = *cmd;
        EXPECT_EQ(typeid(made), *r.type) << r.sub;
    }
    std::unique_ptr<VCadOpsEvent> polygon(VSegCmdsCreate(&man, 22));
    EXPECT_EQ(static_cast<VCadOpsPoly*>(polygon.get())->IsClosed(), 1);
    std::unique_ptr<VCadOpsEvent> polyline(VSegCmdsCreate(&man, 21));
    EXPECT_EQ(static_cast<VCadOpsPoly*>(polyline.get())->IsClosed(), 0);
}

// Two clicks store one line in user coordinates as one undo job; undo takes it away again.
TEST_F(SegCmds, LineStoresOneUndoableLine)
{
    Run<VCadOpsLine>(VSEGCMD_LINE);
    EXPECT_EQ(Prompt(), CString("[線分配置] 始点を入力してください。"));
    f.Click(P(100, 100));
    EXPECT_EQ(Prompt(), CString("[線分配置] 終点を入力してください。"));
    f.Click(P(200, 150));
    EXPECT_EQ(Prompt(), CString("[線分配置] 始点を入力してください。"));
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 1u);
    const auto* line = dynamic_cast<const VLine*>(recs[0]->GetVShape());
    ASSERT_NE(line, nullptr);
    ExpectPt(line->start, U(100, 100));
    ExpectPt(line->end, U(200, 150));
    ExpectStoredAsCurrent(recs[0]);
    EXPECT_EQ(LastJob(), CString("線分配置"));
    EXPECT_EQ(f.doc.undo.GetUndoNum(), 1);
    VBuffer redraw;
    f.doc.undo.ExecuteUndo(&redraw);
    EXPECT_TRUE(Live(f.grp).empty());
}

// Centre C, then E: the line runs from 2C - E to E; the mode survives an entered first point.
TEST_F(SegCmds, LineCentreModeMirrorsTheEnd)
{
    VCadOpsLine* cmd = Run<VCadOpsLine>(VSEGCMD_LINE);
    EXPECT_EQ(cmd->GetRButtonWndCmdTitle(3), CString("始点終点"));
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdTitle(3), CString("中心終点"));
    f.Click(P(150, 150));
    cmd->ButtonMouseMoveRun(3);
    EXPECT_EQ(cmd->GetMode(), 1);
    EXPECT_EQ(cmd->GetPtNum(), 1);
    EXPECT_EQ(Prompt(), CString("[線分配置] 終点を入力してください。"));
    EXPECT_EQ(cmd->GetRButtonWndCmdTitle(3), CString("中心終点"));
    f.Click(P(180, 110));
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 1u);
    const auto* line = dynamic_cast<const VLine*>(recs[0]->GetVShape());
    ASSERT_NE(line, nullptr);
    const VPt c = U(150, 150);
    const VPt e = U(180, 110);
    ExpectPt(line->start, c * 2.0 - e);
    ExpectPt(line->end, e);
    EXPECT_EQ(Prompt(), CString("[線分配置] 中心点を入力してください。"));
}

// A right click drops the first point; with none it ends the command. Without a current group
// nothing is stored and the command goes on.
TEST_F(SegCmds, RightClickStepsBackThenQuits)
{
    Run<VCadOpsLine>(VSEGCMD_LINE);
    f.Click(P(100, 100));
    RClick(P(120, 100));
    EXPECT_EQ(Prompt(), CString("[線分配置] 始点を入力してください。"));
    EXPECT_EQ(f.view->GetCmdEventNum(), 1);
    // The drawing group turned into a calculation group leaves the page without a current group.
    const int type = f.grp->TypeNo();
    f.grp->SetTypeNo(20);
    ASSERT_EQ(f.man.GetGrp(-1), nullptr);
    f.Click(P(100, 100));
    f.Click(P(150, 100));
    EXPECT_EQ(f.doc.undo.GetUndoNum(), 0);
    EXPECT_EQ(f.view->GetCmdEventNum(), 1);
    EXPECT_EQ(Prompt(), CString("[線分配置] 始点を入力してください。"));
    f.grp->SetTypeNo(type);
    RClick(P(120, 100));
    EXPECT_EQ(f.view->GetCmdEventNum(), 0);
}

// Centre (0, 0) and a point at (3, 4) in user coordinates: a circle of radius 5 with the page's
// current face settings.
TEST_F(SegCmds, CircleOfRadiusFiveTakesTheFace)
{
    f.man.SetNowFaceType(2);
    VCadOpsEvent* cmd = Run<VCadOpsCircle>(VSEGCMD_CIRCLE);
    VGMatrix up = f.page->cdb->GetVCMat(f.calcMat)->GetVGMat();
    auto paperOf = [&](VPt u) {
        VMatrixUP(u, up);
        return u;
    };
    cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, paperOf({0, 0}), {0, 0});
    EXPECT_EQ(Prompt(), CString("[円配置] 円周上の点を入力してください。"));
    cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, paperOf({3, 4}), {3, 4});
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 1u);
    const auto* c = dynamic_cast<const VCircle*>(recs[0]->GetVShape());
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->radius, 5.0, 1e-12);
    ExpectPt(c->center, {0, 0});
    EXPECT_FALSE(recs[0]->GetElmAttr()->flags & VCELMATTR_FACENOT);
    EXPECT_EQ(LastJob(), CString("円配置"));
}

// Under a user-to-paper matrix turned by 30 degrees the rectangle's side angle is pi/6 and the
// ellipse's tilt the same; without a current matrix record both are 0.
TEST_F(SegCmds, RectangleAndEllipseFollowTheMatrixTurn)
{
    VGMatrix turned;
    turned.Turn(M_PI / 6.0);
    f.page->cdb->GetVCMat(f.calcMat)->SetVGMat(turned, static_cast<VCMAT_UNIT>(2));
    f.view->SetUPMat(turned);
    struct Row {
        UINT sub;
        double angle;
    };
    for (const Row& r : {Row{VSEGCMD_RECT, M_PI / 6.0}, Row{VSEGCMD_ELLIPSE, M_PI / 6.0}}) {
        VCadOpsEvent* cmd = VSegCmdsCreate(&f.man, r.sub);
        f.view->CmdRun(cmd, 1);
        Flush(f.view.get());
        f.Click(P(100, 100));
        f.Click(P(200, 160));
        RClick(P(200, 160));
        EXPECT_EQ(f.view->GetCmdEventNum(), 0);
    }
    std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 2u);
    const auto* rect = dynamic_cast<const VRectAng*>(recs[0]->GetVShape());
    const auto* ell = dynamic_cast<const VEllipse*>(recs[1]->GetVShape());
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(ell, nullptr);
    EXPECT_NEAR(rect->angle, M_PI / 6.0, 1e-12);
    EXPECT_NEAR(ell->tilt, M_PI / 6.0, 1e-12);
    ExpectPt(rect->corner1, U(100, 100), 1e-9);
    ExpectPt(rect->corner2, U(200, 160), 1e-9);
    EXPECT_EQ(f.doc.undo.GetJobTitle(0), CString("四角形配置"));
    EXPECT_EQ(f.doc.undo.GetJobTitle(1), CString("楕円配置"));

    f.page->curMatNo = -1;
    f.man.ResetData(5);
    VCadOpsEvent* cmd = VSegCmdsCreate(&f.man, VSEGCMD_RECT);
    f.view->CmdRun(cmd, 1);
    Flush(f.view.get());
    f.Click(P(100, 100));
    f.Click(P(200, 160));
    recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_NEAR(static_cast<const VRectAng*>(recs[2]->GetVShape())->angle, 0.0, 1e-15);
}

// Clicks S, E, M store the arc from S through M to E; a right click after E takes E back.
TEST_F(SegCmds, ThreePointArc)
{
    VCadOpsEvent* cmd = Run<VCadOpsArc>(VSEGCMD_ARC);
    f.Click(P(100, 150));
    f.Click(P(200, 150));
    EXPECT_EQ(Prompt(), CString("[円弧(始点と終点と円周点)配置] 円周上の点を入力してください。"));
    RClick(P(200, 150));
    EXPECT_EQ(Prompt(), CString("[円弧(始点と終点と円周点)配置] 終点を入力してください。"));
    EXPECT_EQ(cmd->GetPtNum(), 1);
    f.Click(P(200, 150));
    f.Click(P(150, 100));
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 1u);
    const auto* arc = dynamic_cast<const VArc*>(recs[0]->GetVShape());
    ASSERT_NE(arc, nullptr);
    ExpectPt(arc->start, U(100, 150));
    ExpectPt(arc->mid, U(150, 100));
    ExpectPt(arc->end, U(200, 150));
    EXPECT_TRUE(recs[0]->GetElmAttr()->flags & VCELMATTR_FACENOT);
}

// Every click stores a point at once; "戻る" and a right click end the command.
TEST_F(SegCmds, PointPerClick)
{
    VCadOpsEvent* cmd = Run<VCadOpsPt>(VSEGCMD_POINT);
    for (int i = 0; i < 3; ++i) f.Click(P(100 + 20 * i, 100));
    EXPECT_EQ(Live(f.grp).size(), 3u);
    EXPECT_EQ(f.doc.undo.GetUndoNum(), 3);
    EXPECT_EQ(LastJob(), CString("点配置"));
    EXPECT_EQ(Prompt(), CString("[点配置] 点を入力してください。"));
    cmd->ButtonMouseMoveRun(2);
    Flush(f.view.get());
    EXPECT_EQ(f.view->GetCmdEventNum(), 0);
}

// A, B, C and a right click store one open polyline; after "閉じる" the same clicks store a
// closed one with the face settings and the polygon's title; Shift with the right click steps back.
TEST_F(SegCmds, PolylineOpenClosedAndBack)
{
    VCadOpsPoly* cmd = Run<VCadOpsPoly>(VSEGCMD_POLYLINE);
    const VPt a = P(100, 100), b = P(200, 100), c = P(150, 200);
    EXPECT_EQ(Prompt(),
              CString("[連続線配置] 1点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:登録、SHEFT+右ｸﾘｯｸ:戻る)"));
    f.Click(a);
    f.Click(b);
    f.Click(c);
    EXPECT_EQ(cmd->GetWork().GetPtNum(), 3);
    RClick(c, Qt::ShiftModifier);
    EXPECT_EQ(cmd->GetPtNum(), 2);
    EXPECT_EQ(Prompt(),
              CString("[連続線配置] 3点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:登録、SHEFT+右ｸﾘｯｸ:戻る)"));
    f.Click(c);
    RClick(c);
    std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 1u);
    const auto* open = dynamic_cast<const VPoly*>(recs[0]->GetVShape());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->closed, 0);
    ASSERT_EQ(open->GetPtNum(), 3);
    ExpectPt(*open->Pt(2), f.User(c));
    EXPECT_EQ(LastJob(), CString("[連続線配置]"));
    EXPECT_TRUE(recs[0]->GetElmAttr()->flags & VCELMATTR_FACENOT);

    f.man.SetNowFaceType(2);
    EXPECT_EQ(cmd->GetRButtonWndCmdTitle(3), CString("閉じない"));
    cmd->ButtonMouseMoveRun(4);
    EXPECT_EQ(cmd->GetRButtonWndCmdTitle(3), CString("閉じる"));
    f.Click(a);
    EXPECT_EQ(Prompt().Left(12), CString("[多角形配置]"));
    f.Click(b);
    f.Click(c);
    RClick(c);
    recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(static_cast<const VPoly*>(recs[1]->GetVShape())->closed, 1);
    EXPECT_FALSE(recs[1]->GetElmAttr()->flags & VCELMATTR_FACENOT);
    EXPECT_EQ(LastJob(), CString("[多角形配置]"));
    // The closed state survives the confirm.
    EXPECT_EQ(cmd->IsClosed(), 1);
}

// The polygon needs three points; its close switch is not offered.
TEST_F(SegCmds, PolygonNeedsThreePoints)
{
    VCadOpsPoly* cmd = Run<VCadOpsPoly>(VSEGCMD_POLYGON);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(3), 0u);
    f.Click(P(100, 100));
    f.Click(P(200, 100));
    RClick(P(200, 100));
    EXPECT_TRUE(Live(f.grp).empty());
    EXPECT_EQ(f.view->GetCmdEventNum(), 1);
    f.Click(P(100, 100));
    f.Click(P(200, 100));
    f.Click(P(150, 200));
    RClick(P(150, 200));
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(static_cast<const VPoly*>(recs[0]->GetVShape())->closed, 1);
    EXPECT_EQ(LastJob(), CString("[多角形配置]"));
}

// Two clicks store an open spline through the user points; a closed one needs three and gets no face.
TEST_F(SegCmds, SplineOpenAndClosed)
{
    f.man.SetNowFaceType(2);
    VCadOpsSpline* cmd = Run<VCadOpsSpline>(VSEGCMD_SPLINE);
    EXPECT_EQ(Prompt().Left(12), CString("[スプライン]"));
    f.Click(P(100, 100));
    f.Click(P(200, 120));
    RClick(P(200, 120));
    std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 1u);
    const auto* s = dynamic_cast<const VSpline*>(recs[0]->GetVShape());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPtNum(), 2);
    ExpectPt(*s->Pt(1), U(200, 120));
    EXPECT_EQ(LastJob(), CString("スプライン配置"));
    cmd->ButtonMouseMoveRun(4);
    f.Click(P(100, 100));
    f.Click(P(200, 120));
    RClick(P(200, 120));
    EXPECT_EQ(Live(f.grp).size(), 1u);
    f.Click(P(100, 100));
    f.Click(P(200, 120));
    f.Click(P(150, 200));
    RClick(P(150, 200));
    recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(static_cast<const VSpline*>(recs[1]->GetVShape())->closed, 1);
    EXPECT_TRUE(recs[1]->GetElmAttr()->flags & VCELMATTR_FACENOT);
}

// Moving the cursor with a band up and ending the command leaves the view's picture as it was.
TEST_F(SegCmds, BandLeavesNoTrace)
{
    f.AddLine(P(50, 50), P(350, 250));
    f.view->UpdataDrawDataBmp(1);
    QApplication::processEvents();
    const QImage before = f.view->GetScreenImage().copy();
    for (UINT sub : {VSEGCMD_LINE, VSEGCMD_CIRCLE, VSEGCMD_ARC, VSEGCMD_SPLINE}) {
        f.view->CmdRun(VSegCmdsCreate(&f.man, sub), 1);
        Flush(f.view.get());
        f.Click(P(120, 120));
        if (sub == VSEGCMD_ARC || sub == VSEGCMD_SPLINE) f.Click(P(220, 130));
        Mouse m(f.view.get());
        for (int x = 130; x < 300; x += 17) m.Move(x, 90 + x / 3);
        QApplication::processEvents();
        EXPECT_NE(f.view->GetScreenImage(), before) << sub;
        f.view->CmdQuit(-101);
        Flush(f.view.get());
        QApplication::processEvents();
    }
    Mouse(f.view.get()).Move(5, 5);
    QApplication::processEvents();
    f.view->MoveMonitorOFF();
    EXPECT_EQ(f.view->GetScreenImage(), before);
}
