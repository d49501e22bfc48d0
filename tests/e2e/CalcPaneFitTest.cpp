// Every calculation command of the calculation list, started from its menu item in the real
// program with every calculation plug-in in its folder, at the two usual screen sizes: its panes
// share one column beside the drawing, which keeps a third of the window; its form lies in its
// pane with every control and every grid column in sight or within reach of the pane's or the
// grid's scroll bars, each column whole once scrolled to, and the batter-board forms show
// ターゲット計算 without a drag. Between the commands the calc-work list is back with eight rows
// in sight and its names whole.

#include "CalcCommandList.h"
#include "CmdCalcBaseList.h"
#include "MainFrm.h"
#include "MainFrmPanes.h"
#include "VCadCalcGrp.h"
#include "VCadCalcWork.h"
#include "VCadPage.h"
#include "VCadPaneScroll.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCmdCalcPanelDlg.h"
#include "VCmdIds.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vcadtest;

namespace {

constexpr UINT kTargetButton = 4016;

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

class CalcPaneFit : public ProgramTest, public ::testing::WithParamInterface<QSize> {
protected:
    CalcPaneFit() : ProgramTest(ListedCalcPlugIns()) {}
    void SetUp() override
    {
        answer = IDYES;
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        // Calc works of long type names and names, for the list to show whole.
        const std::pair<unsigned int, const char*> works[] = {
            {276, "放射(任意点)トラバース方位角 第３工区"}, {202, "閉合トラバース１"}, {232, "路線IP座標計算 本線"}};
        for (const auto& [type, name] : works) {
            VCParts* work = VCadCreateCalcWork(type);
            work->SetName(name);
            VCadGetCalcBlk(VCadGetCalcGrp(Man().GetCadPage(-1)->cdb.get()))->AddData(work);
            frame->GetCalcWork()->SetData(work);
        }
        ASSERT_TRUE(frame->GetPaneParts()->IsCalcListWindow());
        frame->GetPaneParts()->GetCalcListDlg()->ResetCalcWorkList();
        SettleAt(frame, GetParam());
        ASSERT_EQ(frame->size(), GetParam());
        AnswerAskingWindowsNo(m_closer);
    }
    void TearDown() override
    {
        m_closer.stop();
        ProgramTest::TearDown();
    }
    // The command pane that holds the command's form (a route calculation's is above the view).
    QDockWidget* FormPane() const
    {
        for (int p : {340, 341, 342})
            if (QDockWidget* pane = frame->GetPane(p))
                if (InSight(pane) && qobject_cast<VCadPaneScroll*>(pane->widget()) &&
                    qobject_cast<VCmdCalcPanelDlg*>(CMainFrame::PaneWindow(pane)))
                    return pane;
        return nullptr;
    }
    QRect OnFrame(const QWidget* w) const { return QRect(w->mapTo(frame, QPoint(0, 0)), w->size()); }
    // A pane in sight: one tabbed behind another lies outside the frame.
    bool InSight(const QDockWidget* pane) const
    {
        return pane && pane->isVisible() && frame->rect().intersects(OnFrame(pane));
    }

    // The form in its pane: reachable everywhere, its grids' columns wide enough for their titles
    // and in reach, the drawing clear of the pane.
    void CheckPane(int id, const std::string& what)
    {
        QDockWidget* pane = FormPane();
        ASSERT_NE(pane, nullptr) << what;
        auto* scroll = qobject_cast<VCadPaneScroll*>(pane->widget());
        QWidget* form = scroll->widget();
        ASSERT_NE(form, nullptr) << what;
        EXPECT_TRUE(frame->rect().contains(OnFrame(pane))) << what << " pane " << Text(OnFrame(pane));
        // Every part of the form can be brought into the pane.
        QWidget* shown = scroll->viewport();
        EXPECT_GE(scroll->horizontalScrollBar()->maximum(), form->width() - shown->width()) << what;
        EXPECT_GE(scroll->verticalScrollBar()->maximum(), form->height() - shown->height()) << what;
        for (QObject* o : form->children()) {
            auto* control = qobject_cast<QWidget*>(o);
            if (!control || control->isWindow() || !control->isVisibleTo(form)) continue;
            EXPECT_TRUE(form->rect().contains(control->geometry()))
                << what << " control " << VGetDlgCtrlID(control) << " at " << Text(control->geometry()) << " outside "
                << Text(form->rect());
        }
        for (CmdCalcBaseList* grid : form->findChildren<CmdCalcBaseList*>()) {
            if (!grid->isVisibleTo(form)) continue;
            int columns = 0;
            for (int c = 0; c < grid->GetColNum(); ++c) {
                const int width = grid->columnWidth(c);
                columns += width;
                if (width == 0) continue;
                const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
                int need = 0;
                for (const QString& line : title.split(QLatin1Char('\n')))
                    need = std::max(need, grid->horizontalHeader()->fontMetrics().horizontalAdvance(line));
                EXPECT_GE(width, need) << what << " column " << c << " of grid " << VGetDlgCtrlID(grid);
                // Whole once scrolled to: no column is wider than the grid shows.
                EXPECT_LE(width, grid->viewport()->width())
                    << what << " column " << c << " of grid " << VGetDlgCtrlID(grid) << " wider than its view";
            }
            EXPECT_GE(grid->horizontalScrollBar()->maximum(), columns - grid->viewport()->width())
                << what << " grid " << VGetDlgCtrlID(grid);
        }
        // The drawing keeps a third of the window and a working width, with no pane over it,
        // every pane of the command in one column.
        const QRect drawing = OnFrame(view->viewport());
        EXPECT_GE(3 * drawing.width() * drawing.height(), frame->width() * frame->height())
            << what << " drawing " << Text(drawing);
        EXPECT_GE(drawing.width(), std::max(300, frame->width() / 4)) << what;
        for (int p : {340, 341, 342, 343}) {
            QDockWidget* other = frame->GetPane(p);
            if (other && !other->isHidden()) {
                EXPECT_EQ(frame->dockWidgetArea(other), Qt::LeftDockWidgetArea) << what << " pane " << p;
            }
            if (InSight(other)) {
                EXPECT_FALSE(OnFrame(other).intersects(drawing))
                    << what << " pane " << p << " " << Text(OnFrame(other));
            }
        }
        if (id == VCMD_CALC_CHO1 || id == VCMD_CALC_CHO1 + 1 || id == VCMD_CALC_CHO1 + 2) {
            QWidget* target = VGetDlgItem(form, static_cast<int>(kTargetButton));
            ASSERT_NE(target, nullptr) << what;
            const QRect at(target->mapTo(shown, QPoint(0, 0)), target->size());
            EXPECT_TRUE(shown->rect().contains(at))
                << what << " ターゲット計算 at " << Text(at) << " in " << Text(shown->rect());
        }
    }

    // Every other command pane with a list of its own (a route calculation's element list),
    // brought to the front where it is a tab: in the frame, its columns in reach.
    void CheckSideLists(const std::string& what)
    {
        QDockWidget* form = FormPane();
        for (int p : {340, 341, 342}) {
            QDockWidget* pane = frame->GetPane(p);
            if (!pane || pane->isHidden() || pane == form) continue;
            QWidget* w = CMainFrame::PaneWindow(pane);
            const QList<CmdCalcBaseList*> grids = w ? w->findChildren<CmdCalcBaseList*>() : QList<CmdCalcBaseList*>();
            if (grids.isEmpty()) continue;
            if (!InSight(pane)) {
                pane->raise();
                QApplication::processEvents();
            }
            EXPECT_TRUE(frame->rect().contains(OnFrame(pane))) << what << " pane " << p << " " << Text(OnFrame(pane));
            for (CmdCalcBaseList* grid : grids) {
                int columns = 0;
                for (int c = 0; c < grid->GetColNum(); ++c) {
                    columns += grid->columnWidth(c);
                    EXPECT_LE(grid->columnWidth(c), grid->viewport()->width())
                        << what << " pane " << p << " column " << c << " wider than its view";
                }
                EXPECT_GE(grid->horizontalScrollBar()->maximum(), columns - grid->viewport()->width())
                    << what << " pane " << p;
            }
        }
        if (form) form->raise();
        QApplication::processEvents();
    }

    // The calc-work list, back once a command ends: eight rows in sight, the type and the name
    // whole, every column whole or a scroll away.
    void CheckWorkList(const std::string& what)
    {
        QDockWidget* pane = frame->GetPane(301);
        ASSERT_TRUE(InSight(pane)) << what;
        CalcList* list = frame->GetPaneParts()->GetCalcListDlg()->GetList();
        ASSERT_TRUE(list->isVisible()) << what;
        EXPECT_TRUE(frame->rect().contains(OnFrame(pane))) << what << " " << Text(OnFrame(pane));
        EXPECT_GE(list->viewport()->height(), 8 * list->verticalHeader()->defaultSectionSize()) << what;
        int columns = 0;
        for (int c = 0; c < 7; ++c) columns += list->columnWidth(c);
        EXPECT_GE(list->horizontalScrollBar()->maximum(), columns - list->viewport()->width()) << what;
        const QFontMetrics fm(list->font());
        for (int row = 0; row < list->GetCnt(); ++row)
            for (int c : {1, 2}) {
                CString text;
                list->GetItemText(row, c, text);
                EXPECT_GE(list->columnWidth(c), fm.horizontalAdvance(VToQString(text))) << what << " row " << row;
            }
    }

    QTimer m_closer;
};

} // namespace

TEST_P(CalcPaneFit, EveryCalculationFormFitsItsPane)
{
    const std::vector<CalcCommand> commands = ListedCalcCommands();
    ASSERT_FALSE(commands.empty());
    CheckWorkList("at the start");
    int checked = 0;
    for (const CalcCommand& c : commands) {
        const std::string what = std::to_string(c.id) + " (" + c.plugin.toStdString() + ")";
        ASSERT_TRUE(StartFromMenu(c.id)) << what;
        // Commands that work in the drawing or in a window of their own have no form in the pane.
        if (view->GetCmdEventNum() > 0 && FormPane()) {
            // The commands of most panes, as pictures to look at.
            if (c.id == 20227 || c.id == 20232 || c.id == 20216 || c.id == 20265 || c.id == VCMD_CALC_CHO1) {
                const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
                const std::string file = "CalcPaneFit_" + std::to_string(c.id) + "_" +
                                         std::to_string(GetParam().width()) + (x11 ? "_xcb" : "");
                EXPECT_TRUE(frame->grab().save(VTestShotPath(file.c_str()))) << what;
            }
            CheckPane(c.id, what);
            CheckSideLists(what);
            ++checked;
        }
        view->CmdQuit(-1);
        Flush(view);
        ASSERT_EQ(view->GetCmdEventNum(), 0) << what;
        CheckWorkList(what);
    }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Screens, CalcPaneFit, ::testing::Values(QSize(1366, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// The forms a surveyor types most into, at their first size in the maximised window, as pictures to
// look at: the batter board, 断面積計算, 水準計算(光波) and 路線IP座標計算 with its element list.
TEST_P(CalcPaneFit, PicturesOfTheFormsInTheMaximisedWindow)
{
    if (GetParam().width() != 1920) GTEST_SKIP() << "one set of pictures is enough";
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the pictures are taken on a real X server (the xcb run), whose screen the window fills";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kWindowSystemWait));
    frame->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return VTestMaximisedOnScreen(frame); }, kWindowSystemWait))
        << "the window manager never maximised the frame";
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return QApplication::topLevelAt(frame->mapToGlobal(frame->rect().center())) == frame; },
        kWindowSystemWait))
        << "the window system never found the maximised frame";
    QApplication::processEvents();
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const std::pair<int, const char*> shots[] = {{static_cast<int>(VCMD_CALC_CHO1), "batterBoard"},
                                                 {20253, "sectionArea"},
                                                 {20213, "levelling"},
                                                 {20232, "routeIP"}};
    for (const auto& [id, name] : shots) {
        ASSERT_TRUE(StartFromMenu(id)) << name;
        ASSERT_GT(view->GetCmdEventNum(), 0) << name;
        CheckPane(id, name);
        CheckSideLists(name);
        QApplication::processEvents();
        const std::string file = std::string("CalcPaneFit_") + name + (x11 ? "_xcb" : "");
        EXPECT_TRUE(frame->grab().save(VTestShotPath(file.c_str()))) << name;
        view->CmdQuit(-1);
        Flush(view);
    }
}
