// The select-then-apply base on a real view: the mode dialog at the start (cancel ends the
// command), areas collected from real clicks in each mode with their prompts, the polygon's back
// and confirm, the typed-entry item's point counts, and the restart by command message 11.

#include "VCadOpsTestSupport.h"

#include "VCadOpsEventBase.h"
#include "VMessageBox.h"
#include "VTestWindows.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AreaCmd : public VCadOpsEventBase {
public:
    explicit AreaCmd(VDocMgr* man) : VCadOpsEventBase(man, 7) {}
    CString GetCmdTitle() override { return "テスト"; }
    // The right-button window stays closed so that it covers no click.
    int GetRButtonWndType() override { return 0; }
    void OnAreaEnd() override
    {
        ends.push_back(m_areaMode);
        dragAtEnd.push_back(m_fromDrag);
    }
    void OnAreaStart() override { ++starts; }
    void RunCmd() override { ++runs; }
    std::vector<int> ends;
    std::vector<int> dragAtEnd;
    int starts = 0;
    int runs = 0;
};

// Presses the mode dialog's button with the id once the dialog is up.
void Answer(int id)
{
    VTestWhenShown<ModeDlg>([id](ModeDlg* d) {
        if (auto* b = dynamic_cast<QAbstractButton*>(d->GetDlgItem(id))) b->click();
    });
}

class AreaBase : public ::testing::Test {
protected:
    CadFixture f;
    void TearDown() override
    {
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
    AreaCmd* Start(int button)
    {
        auto* cmd = new AreaCmd(&f.man);
        Answer(button);
        f.view->CmdRun(cmd, 1);
        Flush(f.view.get());
        QApplication::processEvents();
        return f.view->GetCmdEventNum() ? cmd : nullptr;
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
    CString Prompt() { return f.man.GetMessageText(); }
};

} // namespace

TEST_F(AreaBase, CancelInTheModeDialogEndsTheCommand)
{
    EXPECT_EQ(Start(IDCANCEL), nullptr);
    EXPECT_EQ(f.view->GetCmdEventNum(), 0);
}

// A click in point mode gives the aperture square round the click.
TEST_F(AreaBase, PointModeGivesTheApertureSquare)
{
    AreaCmd* cmd = Start(MODEDLG_BTN_POINT);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(Prompt(), CString("[テスト] 点を入力してください。"));
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(6), 201u);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(2), 9u);
    const VPt at = f.Paper(200, 150);
    f.Click(at);
    ASSERT_EQ(cmd->ends, std::vector<int>{1});
    EXPECT_EQ(cmd->dragAtEnd, std::vector<int>{0});
    EXPECT_EQ(cmd->GetInputState(), 0);
    const VRect& r = cmd->GetAreaRect();
    const double h = f.page->srch->GetPosAreaSizeP(f.view->PCMat());
    EXPECT_GT(h, 0.0);
    EXPECT_NEAR(r.x1, at.x - h, 1e-9);
    EXPECT_NEAR(r.y2, at.y + h, 1e-9);
    EXPECT_EQ(Prompt(), CString("[テスト] 処理を実行してください。"));
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(6), 0u);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(2), 0u);
    // Command message 11 collects the area again in the same mode.
    f.view->CmdViewMessage(-1, VCADOPS_AREA_MSG_RESTART, 0, 0);
    Flush(f.view.get());
    EXPECT_EQ(cmd->GetInputState(), 1);
    EXPECT_EQ(cmd->starts, 1);
}

// Rectangle: two corners with the prompts of each step; the typed-entry item offers what remains.
TEST_F(AreaBase, RectangleFromTwoCorners)
{
    AreaCmd* cmd = Start(MODEDLG_BTN_RECT);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(Prompt(), CString("[テスト] 始点を入力してください。"));
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(6), 202u);
    f.Click(f.Paper(100, 100));
    EXPECT_EQ(Prompt(), CString("[テスト] 終点を入力してください。"));
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(6), 201u);
    f.Click(f.Paper(150, 200));
    ASSERT_EQ(cmd->ends, std::vector<int>{2});
    const VRect& r = cmd->GetAreaRect();
    EXPECT_NEAR(std::min(r.x1, r.x2), f.Paper(100, 100).x, 1e-9);
    EXPECT_NEAR(std::max(r.x1, r.x2), f.Paper(150, 200).x, 1e-9);
    EXPECT_EQ(cmd->GetPtNum(), 0);
}

// Polygon: Shift with the right click takes the last vertex back, a right click confirms; with no
// vertex a right click ends the command.
TEST_F(AreaBase, PolygonBackConfirmAndQuit)
{
    AreaCmd* cmd = Start(MODEDLG_BTN_POLYGON);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(3), 3u);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(6), 200u);
    f.Click(f.Paper(100, 100));
    f.Click(f.Paper(200, 100));
    f.Click(f.Paper(150, 200));
    RClick(f.Paper(150, 200), Qt::ShiftModifier);
    EXPECT_EQ(cmd->GetAreaPoly().GetPtNum(), 2);
    EXPECT_EQ(Prompt(), CString("[テスト] 3点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:処理、SHEFT+右ｸﾘｯｸ:戻る)"));
    f.Click(f.Paper(150, 220));
    RClick(f.Paper(150, 220));
    ASSERT_EQ(cmd->ends, std::vector<int>{3});
    EXPECT_EQ(cmd->GetAreaPoly().GetPtNum(), 3);
    EXPECT_EQ(cmd->GetAreaPoly().closed, 1);
    // Run and restart; then a right click with no vertex ends it.
    f.view->CmdViewMessage(-1, VCADOPS_AREA_MSG_RUN, 0, 0);
    Flush(f.view.get());
    EXPECT_EQ(cmd->runs, 1);
    f.view->CmdViewMessage(-1, VCADOPS_AREA_MSG_RESTART, 0, 0);
    Flush(f.view.get());
    EXPECT_EQ(cmd->GetAreaPoly().GetPtNum(), 0);
    RClick(f.Paper(150, 220));
    EXPECT_EQ(f.view->GetCmdEventNum(), 0);
}
