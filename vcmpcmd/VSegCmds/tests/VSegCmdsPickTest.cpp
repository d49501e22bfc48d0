// The freehand, tick and parallel commands on a real view: the freehand stroke sampled from real
// mouse moves, ticks from the picked end of a line, parallel offsets of a picked element from the
// dialog's rows (cumulative or absolute, reversed), and the per-user blocks with their exact sizes.

#include "VCadOpsTestSupport.h"

#include "VCadOpsFLine.h"
#include "VCadOpsHige.h"
#include "VCadOpsPara.h"
#include "VEdit.h"
#include "VGDist.h"
#include "VMessageBox.h"
#include "VPoly.h"
#include "VSegCmds.h"
#include "VSysReg.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QDialog>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<VCElm*> Live(VCGrp* grp)
{
    std::vector<VCElm*> out;
    for (VGdbRec* r = grp->TopData(); r; r = grp->NextData(r))
        if (r->IsOKRec() && IsVCElmGrp(r)) out.push_back(static_cast<VCElm*>(r));
    return out;
}

template <typename Dlg> void Press(int id)
{
    VTestWhenShown<Dlg>([id](Dlg* d) {
        QApplication::setActiveWindow(d);
        if (auto* b = dynamic_cast<QAbstractButton*>(d->GetDlgItem(id))) {
            b->setFocus();
            b->click();
        }
        // A dialog that did not take the answer must not hold the test up.
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            static_cast<QDialog*>(d)->reject();
        }
    });
}

// The commands under test keep their right-button window closed, so that it covers no click.
template <typename T> class Quiet : public T {
public:
    using T::T;
    int GetRButtonWndType() override { return 0; }
};

class PickCmds : public ::testing::Test {
protected:
    CadFixture f;
    void SetUp() override
    {
        VSysDelUserReg("AlvaneCAD", "", "VCadOpsHige");
        VSysDelUserReg("AlvaneCAD", "", "VCadOpsPara");
        // Paper and user coordinates alike, so that distances read the same in both.
        f.page->curMatNo = -1;
        f.man.ResetData(5);
    }
    void TearDown() override
    {
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
    void Run(VCadOpsEvent* cmd)
    {
        f.view->CmdRun(cmd, 1);
        Flush(f.view.get());
        QApplication::processEvents();
    }
};

} // namespace

// Press, ten distinct moves and the release: one open polyline of twelve vertices in paper
// coordinates, titled as the command, without a face; moves to the same place add nothing.
TEST_F(PickCmds, FreehandStrokeOfTwelveVertices)
{
    auto* cmd = new Quiet<VCadOpsFLine>(&f.man);
    Run(cmd);
    Mouse m(f.view.get());
    m.Move(100, 100);
    m.Press(100, 100);
    for (int i = 1; i <= 10; ++i) {
        m.Move(100 + 15 * i, 100 + 5 * i);
        m.Move(100 + 15 * i, 100 + 5 * i);
    }
    m.Release(270, 160);
    QApplication::processEvents();
    Flush(f.view.get());
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 1u);
    const auto* poly = dynamic_cast<const VPoly*>(recs[0]->GetVShape());
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetPtNum(), 12);
    EXPECT_EQ(poly->closed, 0);
    EXPECT_NEAR(poly->Pt(0)->x, f.Paper(100, 100).x, 1e-9);
    EXPECT_EQ(f.doc.undo.GetJobTitle(0), CString("[FREE線分配置]"));
    EXPECT_TRUE(recs[0]->GetElmAttr()->flags & VCELMATTR_FACENOT);
    EXPECT_EQ(cmd->IsOpen(), 0);
}

// A line picked near its end E and a click anywhere: a tick of the fixed size 10 from E towards
// the click; the next click picks again.
TEST_F(PickCmds, TickOfTenFromThePickedEnd)
{
    const VPt a = f.Paper(100, 150), e = f.Paper(200, 150);
    f.AddLine(a, e);
    Press<HigeDlg>(IDOK);
    auto* cmd = new Quiet<VCadOpsHige>(&f.man);
    Run(cmd);
    ASSERT_EQ(f.view->GetCmdEventNum(), 1);
    EXPECT_EQ(cmd->Prm().size, 10.0);
    EXPECT_EQ(cmd->Prm().fixed, 1);
    f.Click(f.Paper(198, 150));
    ASSERT_EQ(cmd->IsHeld(), 1);
    EXPECT_EQ(f.man.GetMessageText(), CString("[ひげ線] 配置してください。SHIFT+にて図形線上方向を基準に配置します"));
    const VPt to = f.Paper(230, 100);
    f.Click(to);
    EXPECT_EQ(cmd->IsHeld(), 0);
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 2u);
    const auto* tick = dynamic_cast<const VLine*>(recs[1]->GetVShape());
    ASSERT_NE(tick, nullptr);
    EXPECT_NEAR(tick->start.x, e.x, 1e-9);
    EXPECT_NEAR(tick->start.y, e.y, 1e-9);
    EXPECT_NEAR(VGGetDist(tick->start, tick->end), 10.0, 1e-9);
    EXPECT_NEAR(VGGetAngle(tick->start, tick->end), VGGetAngle(e, to), 1e-9);
    EXPECT_EQ(f.doc.undo.GetJobTitle(0), CString("ひげ線配置"));
}

// Cancel in the size dialog at the start ends the command.
TEST_F(PickCmds, TickDialogCancelEndsTheCommand)
{
    Press<HigeDlg>(IDCANCEL);
    Run(new Quiet<VCadOpsHige>(&f.man));
    Flush(f.view.get());
    EXPECT_EQ(f.view->GetCmdEventNum(), 0);
}

// Offsets of a picked line from the rows: 10/20/30 cumulative; absolute 5 and 20; cumulative 5
// and 20 giving 5 and 25; reversed to the other side.
TEST_F(PickCmds, ParallelOffsetsFromTheRows)
{
    const VPt a = f.Paper(100, 150), b = f.Paper(300, 150);
    f.AddLine(a, b);
    Press<ParaModeDlg>(27015);
    auto* cmd = new Quiet<VCadOpsPara>(&f.man, VSEGCMD_PARALLEL);
    Run(cmd);
    ASSERT_EQ(f.view->GetCmdEventNum(), 1);
    EXPECT_EQ(f.man.GetMessageText(), CString("[平行線] 図形を選択してください。SHIFT+左クリックにて単図形検索"));
    f.Click(f.Paper(200, 150));
    ASSERT_NE(cmd->GetBase(), nullptr);
    ASSERT_NE(cmd->GetDlg(), nullptr);
    EXPECT_TRUE(cmd->GetDlg()->isVisible());
    ASSERT_NE(cmd->GetDlg()->GetDlgItem(PARADLG_REVERSE), nullptr);
    ASSERT_NE(cmd->GetDlg()->GetEdit(4), nullptr);
    // 追距モード shows whole, inside the dialog.
    const QWidget* cumulative = cmd->GetDlg()->GetDlgItem(PARADLG_CUMULATIVE);
    ASSERT_NE(cumulative, nullptr);
    EXPECT_GE(cumulative->width(), cumulative->sizeHint().width());
    EXPECT_LE(cumulative->geometry().right(), cmd->GetDlg()->width());
    EXPECT_TRUE(cmd->GetDlg()->grab().save(VTestShotPath("ParaDlg")));
    EXPECT_EQ(f.man.GetMessageText(), CString("[平行線] 平行線を配置してください。"));

    // The distance of each offset from the base line, signed by the side.
    auto sides = [&] {
        std::vector<double> d;
        for (int i = 0; i < cmd->GetOffsets().GetNum(); ++i) {
            const auto* l = dynamic_cast<const VLine*>(cmd->GetOffsets().Get(i));
            d.push_back(l ? l->start.y - a.y : 1e9);
        }
        return d;
    };
    auto near = [](const std::vector<double>& got, std::vector<double> want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(std::fabs(got[i]), want[i], 1e-9) << i;
    };
    near(sides(), {10});
    const double side = sides()[0] > 0 ? 1.0 : -1.0;
    VCadOpsParaPrm& prm = cmd->Prm();
    prm.on[1] = prm.on[2] = 1;
    cmd->ButtonMouseMoveRun(VCADOPS_PARA_REBUILD);
    near(sides(), {10, 20, 30});
    prm.on[2] = 0;
    prm.cumulative = 0;
    prm.dist[0] = 5;
    prm.dist[1] = 20;
    cmd->ButtonMouseMoveRun(VCADOPS_PARA_REBUILD);
    near(sides(), {5, 20});
    prm.cumulative = 1;
    prm.pitch[0] = 5;
    prm.pitch[1] = 20;
    cmd->ButtonMouseMoveRun(VCADOPS_PARA_REBUILD);
    near(sides(), {5, 25});
    dynamic_cast<QAbstractButton*>(cmd->GetDlg()->GetDlgItem(PARADLG_REVERSE))->click();
    EXPECT_EQ(prm.reverse, 1);
    EXPECT_LT(sides()[0] * side, 0.0);
    near(sides(), {5, 25});

    // A click in the view stores the offsets as one job; the base line stays alone.
    f.Click(f.Paper(200, 250));
    const std::vector<VCElm*> recs = Live(f.grp);
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(f.doc.undo.GetUndoNum(), 1);
    EXPECT_EQ(f.doc.undo.GetJobTitle(0), CString("平行線配置"));
    EXPECT_FALSE(cmd->GetDlg()->isVisible());
    EXPECT_EQ(cmd->GetInputState(), VCADOPS_AREA_POINT);
}

// The blocks keep their sizes in the settings store and come back as written; a missing value
// gives the defaults, and the parallel command always starts unreversed.
TEST(SegCmdsBlocks, RoundTripWithExactSizes)
{
    // Commands of earlier tests write their blocks when they are finally deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    VSysDelUserReg("AlvaneCAD", "", "VCadOpsHige");
    VSysDelUserReg("AlvaneCAD", "", "VCadOpsPara");
    const VCadOpsHigePrm hige0 = VCadOpsHigePrmRead();
    EXPECT_EQ(hige0.size, 10.0);
    EXPECT_EQ(hige0.fixed, 1);
    const VCadOpsParaPrm para0 = VCadOpsParaPrmRead();
    EXPECT_EQ(para0.on[0], 1);
    EXPECT_EQ(para0.on[1], 0);
    EXPECT_EQ(para0.dist[4], 50.0);
    EXPECT_EQ(para0.pitch[2], 10.0);
    EXPECT_EQ(para0.cumulative, 1);

    VCadOpsHigePrm hige;
    hige.size = 2.5;
    hige.fixed = 0;
    ASSERT_TRUE(VCadOpsHigePrmWrite(hige));
    BYTE raw16[16];
    EXPECT_TRUE(VSysGetUserReg("AlvaneCAD", "VCadOpsHige", "HigeDlgPrm", raw16, 16));
    BYTE raw15[15];
    EXPECT_FALSE(VSysGetUserReg("AlvaneCAD", "VCadOpsHige", "HigeDlgPrm", raw15, 15));
    double size;
    std::memcpy(&size, raw16, 8);
    EXPECT_EQ(size, 2.5);
    EXPECT_EQ(VCadOpsHigePrmRead().fixed, 0);

    VCadOpsParaPrm para;
    para.on[3] = 1;
    para.dist[3] = -7.25;
    para.cumulative = 0;
    para.reverse = 1;
    ASSERT_TRUE(VCadOpsParaPrmWrite(para));
    BYTE raw112[112];
    EXPECT_TRUE(VSysGetUserReg("AlvaneCAD", "VCadOpsPara", "ParaDlgPrm", raw112, 112));
    BYTE raw111[111];
    EXPECT_FALSE(VSysGetUserReg("AlvaneCAD", "VCadOpsPara", "ParaDlgPrm", raw111, 111));
    std::int32_t on3;
    std::memcpy(&on3, raw112 + 12, 4);
    EXPECT_EQ(on3, 1);
    double d3;
    std::memcpy(&d3, raw112 + 24 + 3 * 8, 8);
    EXPECT_EQ(d3, -7.25);
    std::int32_t reverse;
    std::memcpy(&reverse, raw112 + 108, 4);
    EXPECT_EQ(reverse, 1);
    const VCadOpsParaPrm back = VCadOpsParaPrmRead();
    EXPECT_EQ(back.dist[3], -7.25);
    EXPECT_EQ(back.cumulative, 0);
    EXPECT_EQ(back.reverse, 0);
    // A value of another length is not taken: the defaults stay.
    const BYTE shortBlock[8] = {};
    ASSERT_TRUE(VSysSetUserReg("AlvaneCAD", "VCadOpsHige", "HigeDlgPrm", shortBlock, 8));
    EXPECT_EQ(VCadOpsHigePrmRead().size, 10.0);
}
