// The arc plug-in's commands on a real view and document manager: the entry table, arcs and
// sectors from real clicks, the arc by radius through its dialog (an impossible radius stores
// nothing), the arc parallel of a picked arc, and the per-user blocks.

#include "VCadOpsTestSupport.h"

#include "VArc.h"
#include "VCadOpsArcHSet.h"
#include "VCadOpsArcPara.h"
#include "VCadOpsArcRSet.h"
#include "VCadOpsArcSEH.h"
#include "VCadOpsArcSER.h"
#include "VCircle.h"
#include "VCurveArc.h"
#include "VCurveCmds.h"
#include "VMessageBox.h"
#include "VPoly.h"
#include "VSysReg.h"

#include <gtest/gtest.h>

#include <cmath>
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

void ExpectPt(const VPt& a, const VPt& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

template <typename T> class Quiet : public T {
public:
    using T::T;
    int GetRButtonWndType() override { return 0; }
};

class CurveCmds : public ::testing::Test {
protected:
    CadFixture f;
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler previous;
    void SetUp() override
    {
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
        // Paper and user coordinates alike.
        f.page->curMatNo = -1;
        f.man.ResetData(5);
    }
    void TearDown() override
    {
        f.view->CmdQuit(-101);
        Flush(f.view.get());
        VSetMessageBoxHandler(previous);
    }
    void Run(VCadOpsEvent* cmd)
    {
        f.view->CmdRun(cmd, 1);
        Flush(f.view.get());
    }
    CString LastJob() { return f.doc.undo.GetJobTitle(f.doc.undo.GetUndoNum() - 1); }
};

} // namespace

TEST(CurveCmdsEntry, TableAnswersEverySubCommand)
{
    VDocMgr man;
    struct Row {
        UINT sub;
        const std::type_info* type;
    } rows[] = {
        {1, &typeid(VCadOpsArcSEH)},
        {2, &typeid(VCadOpsArcSEH)},
        {4, &typeid(VCadOpsArcSEH)},
        {11, &typeid(VCadOpsArcSEH)},
        {12, &typeid(VCadOpsArcSEH)},
        {14, &typeid(VCadOpsArcSEH)},
        {3, &typeid(VCadOpsArcSER)},
        {13, &typeid(VCadOpsArcSER)},
        {23, &typeid(VCadOpsArcPara)},
        {21, &typeid(VCadOpsArcRSet)},
        {22, &typeid(VCadOpsArcHSet)},
        {0, nullptr},
        {5, nullptr},
        {10, nullptr},
        {15, nullptr},
        {20, nullptr},
        {24, nullptr},
    };
    for (const Row& r : rows) {
        std::unique_ptr<VCadOpsEvent> cmd(VCurveCmdsCreate(&man, r.sub));
        if (!r.type) {
            EXPECT_EQ(cmd, nullptr) << r.sub;
            continue;
        }
        ASSERT_NE(cmd, nullptr) << r.sub;
        const auto& made = *cmd;
        EXPECT_EQ(typeid(made), *r.type) << r.sub;
    }
    // The centre-titled forms ask for the same points under their own titles.
    EXPECT_EQ(VCadOpsArcSEH::TitleOf(2), CString("円弧(中心と始点と終点)"));
    EXPECT_EQ(VCadOpsArcSEH::TitleOf(14), CString("扇形(中心と半径と方向角)"));
}

// Sub-command 1 stores the arc through the third click; 11 the sector with its arc on segment 1;
// a right click after two points takes the end back.
TEST_F(CurveCmds, ArcAndSectorByThreePoints)
{
    for (UINT sub : {1u, 11u}) {
        auto* cmd = new Quiet<VCadOpsArcSEH>(&f.man, sub);
        Run(cmd);
        EXPECT_EQ(f.man.GetMessageText(), "[" + VCadOpsArcSEH::TitleOf(sub) + "] 始点を入力してください。");
        f.Click(f.Paper(100, 150));
        f.Click(f.Paper(300, 150));
        Mouse m(f.view.get());
        const QPoint c = f.Client(f.Paper(300, 150));
        m.Move(c.x(), c.y());
        m.Send(QEvent::MouseButtonPress, c, Qt::RightButton);
        m.Send(QEvent::MouseButtonRelease, c, Qt::RightButton);
        Flush(f.view.get());
        EXPECT_EQ(cmd->GetPtNum(), 1);
        f.Click(f.Paper(300, 150));
        f.Click(f.Paper(200, 100));
        EXPECT_EQ(LastJob(), VCadOpsArcSEH::TitleOf(sub));
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 2u);
    const auto* arc = dynamic_cast<const VArc*>(recs[0]->GetVShape());
    ASSERT_NE(arc, nullptr);
    ExpectPt(arc->mid, f.Paper(200, 100));
    const auto* sector = dynamic_cast<const VPoly*>(recs[1]->GetVShape());
    ASSERT_NE(sector, nullptr);
    EXPECT_EQ(sector->closed, 1);
    ASSERT_EQ(sector->GetPtNum(), 3);
    ExpectPt(*sector->Pt(0), arc->GetCenter(), 1e-9);
    EXPECT_TRUE(sector->IsArc(1));
}

// Two clicks open the radius dialog; OK stores the arc of that radius; a radius too small for the
// chord stores nothing and says so.
TEST_F(CurveCmds, ArcByRadiusThroughItsDialog)
{
    VSysDelUserReg("AlvaneCAD", "", "VCadOpsArcSER");
    auto* cmd = new Quiet<VCadOpsArcSER>(&f.man, 3);
    Run(cmd);
    const VPt s = f.Paper(100, 150), e = f.Paper(300, 150);
    const double chord = std::hypot(e.x - s.x, e.y - s.y);
    f.Click(s);
    f.Click(e);
    ASSERT_NE(cmd->GetDlg(), nullptr);
    EXPECT_TRUE(cmd->GetDlg()->isVisible());
    EXPECT_EQ(cmd->IsPreview(), 1);
    EXPECT_EQ(f.man.GetMessageText(), CString("[円弧(始点と終点と半径)配置] 半径を入力してください。"));
    cmd->Prm().radius = chord * 0.4;
    cmd->ButtonMouseMoveRun(ARCDLG_COMMIT);
    EXPECT_TRUE(Live(f.grp).empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(cmd->GetPtNum(), 0);

    f.Click(s);
    f.Click(e);
    cmd->Prm().radius = chord;
    cmd->ButtonMouseMoveRun(ARCDLG_COMMIT);
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 1u);
    const auto* arc = dynamic_cast<const VArc*>(recs[0]->GetVShape());
    ASSERT_NE(arc, nullptr);
    VArc want;
    ASSERT_TRUE(VCurveArcBySER(s, e, chord, 0, &want));
    ExpectPt(arc->mid, want.mid, 1e-9);
    EXPECT_NEAR(arc->GetR(), chord, 1e-9);
    EXPECT_EQ(LastJob(), CString("円弧(始点と終点と半径)配置"));
    EXPECT_FALSE(cmd->GetDlg()->isVisible());
}

// A picked arc gets a parallel at the distance; the source stays; undo removes the new arc; the
// next start is outward again while the distance stays.
TEST_F(CurveCmds, ArcParallelOfAPickedArc)
{
    VSysDelUserReg("AlvaneCAD", "", "VCadOpsPara");
    const VPt a = f.Paper(100, 150), b = f.Paper(300, 150);
    const VPt top{(a.x + b.x) / 2, a.y + (b.x - a.x) / 2};
    const VCElmAttr attr;
    VCElm* src = VCElmClone(new VArc(a, top, b), &attr);
    f.grp->AddData(src);
    const VArc before = *static_cast<const VArc*>(src->GetVShape());
    auto* cmd = new Quiet<VCadOpsArcPara>(&f.man);
    Run(cmd);
    EXPECT_EQ(f.man.GetMessageText(), CString("[円弧平行] 設定する図形を指定してください。"));
    f.Click(top);
    ASSERT_EQ(cmd->IsHeld(), 1);
    EXPECT_TRUE(cmd->GetDlg()->isVisible());
    cmd->Prm().dist = 2.0;
    cmd->ButtonMouseMoveRun(ARCDLG_COMMIT);
    std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 2u);
    const auto* made = dynamic_cast<const VArc*>(recs[1]->GetVShape());
    ASSERT_NE(made, nullptr);
    VArc want;
    ASSERT_TRUE(VCurveArcParallel(before, 2.0, &want));
    ExpectPt(made->start, want.start, 1e-9);
    ExpectPt(made->mid, want.mid, 1e-9);
    ExpectPt(made->end, want.end, 1e-9);
    EXPECT_NEAR(made->GetR(), before.GetR() + 2.0, 1e-9);
    EXPECT_EQ(*static_cast<const VArc*>(src->GetVShape()) == before, 1);
    EXPECT_EQ(LastJob(), CString("円弧平行"));

    // Inward beyond the radius: refused with a message, the arc stays held.
    f.Click(top);
    ASSERT_EQ(cmd->IsHeld(), 1);
    cmd->Prm().reverse = 1;
    cmd->Prm().dist = before.GetR() * 2;
    cmd->ButtonMouseMoveRun(ARCDLG_COMMIT);
    EXPECT_EQ(Live(f.grp).size(), 2u);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(cmd->IsHeld(), 1);

    VBuffer redraw;
    f.doc.undo.ExecuteUndo(&redraw);
    EXPECT_EQ(Live(f.grp).size(), 1u);
    cmd->Prm().dist = 3.5;
    f.view->CmdQuit(-101);
    Flush(f.view.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const ArcParaDlgPrm next = VCadOpsArcParaPrmRead();
    EXPECT_EQ(next.reverse, 0);
    EXPECT_EQ(next.dist, 3.5);
}

// A picked line with radius 5 on a chord of 6 becomes a one-segment polyline arc of radius 5; undo
// brings the line back.
TEST_F(CurveCmds, RadiusSetTurnsALineIntoAnArc)
{
    const VPt a = f.Paper(150, 150);
    const VPt b{a.x + 6.0, a.y};
    VCElm* line = f.AddLine(a, b);
    auto* cmd = new Quiet<VCadOpsArcRSet>(&f.man);
    Run(cmd);
    EXPECT_EQ(f.man.GetMessageText(), CString("[半径設定] 設定する図形を指定してください。"));
    f.Click(VPt{a.x + 3.0, a.y});
    ASSERT_EQ(cmd->IsHeld(), 1);
    EXPECT_TRUE(cmd->GetDlg()->isVisible());
    cmd->Prm().radius = 5.0;
    cmd->Prm().reverse = 0;
    cmd->Prm().large = 0;
    cmd->ButtonMouseMoveRun(ARCDLG_COMMIT);
    EXPECT_EQ(cmd->IsHeld(), 0);
    const auto* poly = dynamic_cast<const VPoly*>(line->GetVShape());
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->GetPtNum(), 2);
    ASSERT_TRUE(poly->IsArc(0));
    VArc arc;
    ASSERT_TRUE(poly->GetArc(0, &arc));
    EXPECT_NEAR(arc.GetR(), 5.0, 1e-9);
    ExpectPt(arc.start, a);
    ExpectPt(arc.end, b);
    EXPECT_EQ(LastJob(), CString("半径設定"));
    VBuffer redraw;
    f.doc.undo.ExecuteUndo(&redraw);
    EXPECT_NE(dynamic_cast<const VLine*>(line->GetVShape()), nullptr);
}

// An inner vertex of an open polyline: the vertex goes and the joined segment bends through it;
// a circle clicked and then a point at distance 7 gets radius 7.
TEST_F(CurveCmds, CircumferencePointSet)
{
    const VPt a = f.Paper(100, 200), b = f.Paper(200, 200), c = f.Paper(200, 100);
    auto* shape = new VPoly;
    shape->AddPt(a);
    shape->AddPt(b);
    shape->AddPt(c);
    const VCElmAttr attr;
    VCElm* poly = VCElmClone(shape, &attr);
    f.grp->AddData(poly);
    const VPt centre = f.Paper(300, 150);
    VCElm* circle = VCElmClone(new VCircle(centre, 3.0), &attr);
    f.grp->AddData(circle);
    auto* cmd = new Quiet<VCadOpsArcHSet>(&f.man);
    Run(cmd);
    f.Click(b);
    EXPECT_EQ(cmd->IsHeld(), 0);
    const auto* bent = dynamic_cast<const VPoly*>(poly->GetVShape());
    ASSERT_NE(bent, nullptr);
    ASSERT_EQ(bent->GetPtNum(), 2);
    VArc arc;
    ASSERT_TRUE(bent->GetArc(0, &arc));
    ExpectPt(arc.mid, b);
    EXPECT_EQ(LastJob(), CString("円周点設定"));

    f.Click(VPt{centre.x + 3.0, centre.y});
    ASSERT_EQ(cmd->IsHeld(), 1);
    EXPECT_EQ(f.man.GetMessageText(), CString("[円周点設定] 円周点とする点を指定してください。"));
    f.Click(VPt{centre.x, centre.y + 7.0});
    const auto* grown = dynamic_cast<const VCircle*>(circle->GetVShape());
    ASSERT_NE(grown, nullptr);
    // The click lands on the nearest pixel.
    EXPECT_NEAR(grown->radius, 7.0, f.Pixel());
    VBuffer redraw;
    f.doc.undo.ExecuteUndo(&redraw);
    f.doc.undo.ExecuteUndo(&redraw);
    EXPECT_EQ(static_cast<const VPoly*>(poly->GetVShape())->GetPtNum(), 3);
}

// The 16-byte blocks: exact sizes, defaults when missing.
TEST(CurveCmdsBlocks, RoundTripWithExactSizes)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VSysDelUserReg("AlvaneCAD", "", "VCadOpsArcSER");
    EXPECT_EQ(VCadOpsArcSERPrmRead().radius, 100.0);
    ArcRSetDlgPrm p;
    p.radius = -12.5;
    p.reverse = 1;
    p.large = 1;
    ASSERT_TRUE(VCadOpsArcSERPrmWrite(p));
    EXPECT_EQ(VSysSizeUserReg("AlvaneCAD", "VCadOpsArcSER", "ArcRSetDlgPrm"), 16u);
    const ArcRSetDlgPrm back = VCadOpsArcSERPrmRead();
    EXPECT_EQ(back.radius, -12.5);
    EXPECT_EQ(back.reverse, 1);
    EXPECT_EQ(back.large, 1);
    ArcParaDlgPrm q;
    q.dist = 7.0;
    q.reverse = 1;
    ASSERT_TRUE(VCadOpsArcParaPrmWrite(q));
    EXPECT_EQ(VSysSizeUserReg("AlvaneCAD", "VCadOpsPara", "ArcParaDlgPrm"), 16u);
    EXPECT_EQ(VCadOpsArcParaPrmRead().dist, 7.0);
    EXPECT_EQ(VCadOpsArcParaPrmRead().reverse, 0);
}
