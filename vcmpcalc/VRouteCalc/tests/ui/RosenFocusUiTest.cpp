// The route's row and clipboard commands under the mouse: a side pane's grid with the keyboard
// takes them for its own rows (the computed points only copy), it never becomes the panel's active
// grid, and focus coming back to a panel grid without moving its cursor gives them back to it.

#include "RosenTyping.h"
#include "VSurvCompDocFixture.h"

#include "CCmdUI.h"
#include "RosenCmd.h"
#include "VCadCalcGrp.h"
#include "VCadZahyo.h"
#include "VCmdIds.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct RouteFocus : ::testing::Test {
    VSurvCompDoc doc;
    std::unique_ptr<VCadOpsRosen> cmd;
    VMessageBoxHandler previous;

    void SetUp() override
    {
        previous = VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDOK; });
        const VPt bp{0, 0};
        doc.zahyo->AddData(VCadCreateZahyo(1, "BP", doc.matNo, &bp, nullptr, nullptr, nullptr));
        cmd.reset(static_cast<VCadOpsRosen*>(RouteCalcEntry(&doc.man, 5, VSURVCOMP_ENTRY_NEW, 0)));
        ASSERT_TRUE(cmd);
        cmd->Begin();
        // The side pane stands beside the panel, as the panes of the main window do.
        cmd->GetPtDlg().setGeometry(910, 0, 500, 400);
        cmd->GetPtDlg().show();
        cmd->GetStaDlg().setGeometry(910, 410, 300, 400);
        cmd->GetStaDlg().show();
        CmdRosenDlg& d = Dlg();
        d.resize(900, 900);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    void TearDown() override
    {
        if (cmd) cmd->End();
        cmd.reset();
        VSetMessageBoxHandler(previous);
    }
    CmdRosenDlg& Dlg() const { return cmd->GetDlg(); }
    bool Enabled(UINT id) const
    {
        CCmdUI ui(id);
        cmd->OnUpdateViewCommand(&ui);
        return ui.m_bEnabled;
    }
    static void Click(VEditList* g, const QPoint& at)
    {
        ASSERT_TRUE(g->viewport()->rect().contains(at)) << at.x() << "," << at.y();
        QApplication::setActiveWindow(g->window());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static QPoint CellCentre(VEditList* g, int row, int column)
    {
        CRect r;
        EXPECT_TRUE(g->GetRect(row, column, r));
        const CPoint c = r.CenterPoint();
        return g->viewport()->mapFromGlobal(QPoint(c.x, c.y));
    }
    // Below the last row: the grid takes the focus, its cursor stays.
    static QPoint BelowRows(VEditList* g)
    {
        CRect r;
        EXPECT_TRUE(g->GetRect(g->GetCnt() - 1, 1, r));
        const QPoint last = g->viewport()->mapFromGlobal(QPoint(r.left + 2, r.bottom));
        return last + QPoint(0, r.Height());
    }
};

} // namespace

TEST_F(RouteFocus, SideGridsTakeTheRowCommandsForTheirOwnRows)
{
    CmdRosenDlg& d = Dlg();
    rosentest::TypeRoute(d);
    dynamic_cast<QAbstractButton*>(d.GetDlgItem(VCMDCALC_BTN_CALC))->click();
    dynamic_cast<QAbstractButton*>(d.GetDlgItem(ROSENDLG_BTN_ALL))->click();
    CmdRosenList* list = d.GetList();
    CmdRosenList2* pts = d.GetPtList();
    CmdRosenList3* sta = d.GetStaList();
    ASSERT_NE(pts, nullptr);
    ASSERT_NE(sta, nullptr);
    ASSERT_GT(pts->GetCnt(), 0);
    const int rows = list->GetCnt();
    const int points = pts->GetCnt();

    Click(list, CellCentre(list, 2, 1));
    ASSERT_EQ(d.GetActiveGrid(), list);
    // The computed points are looked at and copied: no row or paste command runs on them, nor
    // on the element rows behind them.
    Click(pts, CellCentre(pts, 0, 1));
    ASSERT_TRUE(pts->hasFocus());
    EXPECT_EQ(d.GetActiveGrid(), list);
    EXPECT_TRUE(Enabled(VCMD_EDIT_COPY));
    EXPECT_FALSE(Enabled(VCMD_ROW_INSERT));
    EXPECT_FALSE(Enabled(VCMD_EDIT_PASTE));
    cmd->OnViewCommand(VCMD_ROW_INSERT);
    cmd->OnViewCommand(VCMD_EDIT_CUT);
    EXPECT_EQ(list->GetCnt(), rows);
    EXPECT_EQ(pts->GetCnt(), points);

    // The stations take row commands for their own rows.
    sta->AddRec(1);
    Click(sta, CellCentre(sta, 0, 0));
    ASSERT_TRUE(sta->hasFocus());
    EXPECT_TRUE(Enabled(VCMD_ROW_INSERT));
    EXPECT_TRUE(Enabled(VCMD_EDIT_PASTE));
    const int stations = sta->GetCnt();
    const size_t held = d.Data().m_StaPtList.size();
    cmd->OnViewCommand(VCMD_ROW_INSERT);
    EXPECT_EQ(sta->GetCnt(), stations + 1);
    EXPECT_EQ(d.Data().m_StaPtList.size(), held + 1);
    EXPECT_EQ(list->GetCnt(), rows);

    // Into the intervals, then back into the element rows below their last row.
    CmdRosenList0* head = d.GetList0();
    Click(head, CellCentre(head, 0, 1));
    ASSERT_EQ(d.GetActiveGrid(), head);
    Click(list, BelowRows(list));
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->GetCurRec(), 2);
    EXPECT_EQ(d.GetActiveGrid(), list);

    cmd->OnViewCommand(VCMD_ROW_INSERT);
    EXPECT_EQ(list->GetCnt(), rows + 1);
}
