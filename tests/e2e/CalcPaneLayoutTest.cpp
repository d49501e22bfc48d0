// The calculation panes at a calculation's first run in the real program, at 1000×700 on any
// display: the dialog pane as wide as its grids ask up to 45 % of the frame, the monitors with a
// usable height, and the drawing left uncovered, taking the clicks meant for it. Also run on a
// real X server (Xvfb), whose screen is wider than the offscreen one and which answers geometry
// and key state as a desktop does.

#include "CmdCalcBaseList.h"
#include "MainFrm.h"
#include "TravCmd.h"
#include "TravDlg.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCmdCalcCmd.h"
#include "VCmdIds.h"
#include "VSurvCompClick.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace vcadtest;

namespace {

constexpr double kShare = 0.45;
// A monitor under this shows no figure worth the name.
constexpr int kUsable = 100;

class CalcPaneLayout : public ProgramTest {
protected:
    CalcPaneLayout()
        : ProgramTest(PlugIns{{QStringLiteral(VPOLYGONCALC_PLUGIN), QStringLiteral("VPolygonCalc.so")},
                              {QStringLiteral(VBATTERCALC_PLUGIN), QStringLiteral("VBatterCalc.so")}})
    {}
    void SetUp() override
    {
        answer = IDYES;
        ProgramTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kWindowSystemWait));
        ASSERT_EQ(frame->size(), QSize(1000, 700));
    }
    QDockWidget* Pane(int id) const { return frame->GetPane(id); }
    QRect OnFrame(const QWidget* w) const { return QRect(w->mapTo(frame, QPoint(0, 0)), w->size()); }
    // Where the drawing shows: inside the frame, clear of every shown pane, and large enough to work on.
    void ExpectDrawingUncovered(int leastWidth, int leastHeight) const
    {
        const QRect drawing = OnFrame(view->viewport());
        EXPECT_TRUE(view->viewport()->isVisible());
        EXPECT_TRUE(frame->rect().contains(drawing)) << Text(drawing);
        EXPECT_GE(drawing.width(), leastWidth);
        EXPECT_GE(drawing.height(), leastHeight);
        for (int id : {340, 341, 342, 343})
            if (Pane(id)->isVisible()) {
                EXPECT_FALSE(OnFrame(Pane(id)).intersects(drawing)) << id << " " << Text(OnFrame(Pane(id)));
            }
    }
    static std::string Text(const QRect& r)
    {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }
    void Shot(const char* name) const
    {
        const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        EXPECT_TRUE(frame->grab().save(VTestShotPath((std::string(name) + (x11 ? "_xcb" : "")).c_str())));
    }
    void Press(QWidget* dlg, UINT id)
    {
        dynamic_cast<QAbstractButton*>(VGetDlgItem(dlg, static_cast<int>(id)))->click();
    }
};

} // namespace

// A traverse: its dialog pane takes what its grids ask up to the share, its monitor below opens
// usable, and a CTRL-click where the drawing shows reaches the view as a CTRL-click.
TEST_F(CalcPaneLayout, TraverseDialogAndMonitorAtTheFirstRun)
{
    ASSERT_TRUE(StartFromMenu(20202));
    auto* cmd = dynamic_cast<VCadOpsTrav*>(Running());
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    QDockWidget* side = Pane(340);
    ASSERT_TRUE(side->isVisible());
    EXPECT_EQ(CMainFrame::PaneWindow(side), &dlg);
    const int cap = static_cast<int>(frame->width() * kShare);
    EXPECT_LE(side->width(), cap);
    // Every column in sight, unless the share leaves less: then as wide as the share allows.
    for (CmdCalcBaseList* grid :
         {static_cast<CmdCalcBaseList*>(dlg.GetKnownList()), static_cast<CmdCalcBaseList*>(dlg.GetObsList())}) {
        int columns = 0;
        for (int c = 0; c < grid->GetColNum(); ++c) columns += grid->columnWidth(c);
        if (grid->viewport()->width() < columns) {
            EXPECT_GE(side->width(), cap - 2);
        }
    }
    QDockWidget* monitor = Pane(343);
    ASSERT_TRUE(monitor->isVisible());
    EXPECT_GE(monitor->widget()->height(), kUsable);
    EXPECT_LE(monitor->height(), static_cast<int>(frame->height() * kShare));
    ExpectDrawingUncovered(frame->width() / 2 - 40, frame->height() / 2);
    Shot("CalcPaneLayout_traverse");
    Press(&dlg, TRAVDLG_BTN_CANCEL);
    Flush(view);

    // The single-station inverse takes the CTRL-clicked position as its first row.
    ASSERT_TRUE(StartFromMenu(20207));
    cmd = dynamic_cast<VCadOpsTrav*>(Running());
    ASSERT_NE(cmd, nullptr);
    VTravDlg& inverse = cmd->GetDlg();
    ExpectDrawingUncovered(frame->width() / 2 - 40, frame->height() / 2);
    inverse.GetObsList()->setFocus();
    inverse.GetObsList()->SetCurPos(0, 1);
    const VPt at{3, 4};
    VPt paper = at;
    if (const VCMat* mat = inverse.Elm().GetMat()) VMatrixUP(paper, mat->GetVGMat());
    double x = paper.x, y = paper.y;
    view->PCMat().ConvXY(&x, &y);
    const QPoint device(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    // The window shows the drawing there, not a pane.
    EXPECT_EQ(frame->childAt(view->viewport()->mapTo(frame, device)), view->viewport());
    ClickAt(view, inverse.Elm(), at, Qt::ControlModifier);
    ASSERT_GE(inverse.Elm().GetNum(), 1);
    EXPECT_NEAR(inverse.Elm().Rec(0)->x, 3, 0.5);
    EXPECT_NEAR(inverse.Elm().Rec(0)->y, 4, 0.5);
    Press(&inverse, TRAVDLG_BTN_CANCEL);
    Flush(view);
}

// A batter-board calculation fills all four command panes: the dialog and its three figures
// share one column beside the drawing, each figure at a usable size when it is brought to the
// front, and the drawing keeps a third of the window.
TEST_F(CalcPaneLayout, BatterBoardPanesShareOneColumn)
{
    ASSERT_TRUE(StartFromMenu(VCMD_CALC_CHO1));
    ASSERT_NE(dynamic_cast<VCmdCalcCmd*>(Running()), nullptr);
    for (int id : {340, 341, 342, 343}) {
        ASSERT_FALSE(Pane(id)->isHidden()) << id;
        EXPECT_EQ(frame->dockWidgetArea(Pane(id)), Qt::LeftDockWidgetArea) << id;
    }
    const int cap = static_cast<int>(frame->width() * kShare);
    EXPECT_LE(Pane(340)->width(), cap);
    EXPECT_GE(Pane(340)->width(), std::min(Pane(340)->sizeHint().width(), cap) - 2);
    const QRect drawing = OnFrame(view->viewport());
    EXPECT_GE(3 * drawing.width() * drawing.height(), frame->width() * frame->height()) << Text(drawing);
    ExpectDrawingUncovered(kUsable, kUsable);
    Shot("CalcPaneLayout_batterBoard");
    for (int id : {341, 342, 343}) {
        Pane(id)->raise();
        QApplication::processEvents();
        EXPECT_TRUE(frame->rect().contains(OnFrame(Pane(id)))) << id << " " << Text(OnFrame(Pane(id)));
        EXPECT_GE(Pane(id)->widget()->height(), kUsable) << id;
        EXPECT_GE(Pane(id)->widget()->width(), kUsable) << id;
    }
    // The layout kept from this run brings the dialog back in front, whichever figure was last.
    view->CmdQuit(-1);
    Flush(view);
    ASSERT_TRUE(StartFromMenu(VCMD_CALC_CHO1));
    EXPECT_TRUE(frame->rect().contains(OnFrame(Pane(340)))) << Text(OnFrame(Pane(340)));
}

// The sizes a user gives the panes come back with the command's stored layout; a pane stored
// shrunk to its title bar (as earlier versions left the monitors) opens usable again.
TEST_F(CalcPaneLayout, StoredSizesComeBackAndACollapsedPaneOpens)
{
    ASSERT_TRUE(StartFromMenu(20202));
    auto* cmd = dynamic_cast<VCadOpsTrav*>(Running());
    ASSERT_NE(cmd, nullptr);
    frame->resizeDocks({Pane(340)}, {320}, Qt::Horizontal);
    frame->resizeDocks({Pane(343)}, {1}, Qt::Vertical);
    QApplication::processEvents();
    const int width = Pane(340)->width();
    ASSERT_LT(Pane(343)->widget()->height(), kUsable);
    Press(&cmd->GetDlg(), TRAVDLG_BTN_CANCEL);
    Flush(view);
    ASSERT_EQ(view->GetCmdEventNum(), 0);

    ASSERT_TRUE(StartFromMenu(20202));
    ASSERT_NE(Running(), nullptr);
    EXPECT_NEAR(Pane(340)->width(), width, 2);
    EXPECT_GE(Pane(343)->widget()->height(), kUsable);
    ExpectDrawingUncovered(frame->width() / 2, frame->height() / 2);
}

// Escape in a pane, where the focus may well be after a command's own window closed, leaves the
// pane's content in place: the calc works, the calc display and a calculation's monitor keep
// their size, and the splitter beside the panes still drags both ways.
TEST_F(CalcPaneLayout, EscapeInAPaneKeepsItsContent)
{
    const auto escapeIn = [](QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        QApplication::processEvents();
    };
    for (int id : {301, 313}) {
        QWidget* content = CMainFrame::PaneWindow(Pane(id));
        ASSERT_NE(content, nullptr) << id;
        const QSize size = Pane(id)->size();
        escapeIn(content);
        for (QAbstractButton* b : content->findChildren<QAbstractButton*>())
            if (b->isVisible()) {
                escapeIn(b);
                break;
            }
        EXPECT_TRUE(content->isVisible()) << id;
        EXPECT_EQ(Pane(id)->size(), size) << id;
    }
    ASSERT_TRUE(StartFromMenu(20202));
    QWidget* monitor = CMainFrame::PaneWindow(Pane(343));
    ASSERT_NE(monitor, nullptr);
    escapeIn(monitor);
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_GE(monitor->height(), kUsable);
    view->CmdQuit(-1);
    Flush(view);

    // The separator right of the calc works, dragged as a hand does.
    QDockWidget* works = Pane(301);
    const auto drag = [this, works](int by) {
        const QPoint from(works->geometry().right() + 3, works->geometry().center().y());
        QTest::mousePress(frame, Qt::LeftButton, {}, from);
        QTest::mouseMove(frame, from + QPoint(by, 0));
        // The frame moves its separators on a timer of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(works->geometry().right() + 3 - from.x() - by) <= 1; },
                                    kWindowSystemWait))
            << "the separator never followed the drag";
        QTest::mouseRelease(frame, Qt::LeftButton, {}, from + QPoint(by, 0));
        QApplication::processEvents();
    };
    const int width = works->width();
    drag(-100);
    EXPECT_EQ(works->width(), width - 100);
    drag(150);
    EXPECT_EQ(works->width(), width + 50);
    EXPECT_TRUE(CMainFrame::PaneWindow(works)->isVisible());
}
