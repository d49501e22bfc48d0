// A calculation's panes as its stored layout brings them back in a window of another size: its
// form, lists and figure each keep at least their least height, whatever size the window had when
// the layout was stored (a larger screen's maximised window, or a smaller one); the layout reset
// gives the frame's panes pressed flat their height again.

#include "CalcCommandList.h"
#include "MainFrm.h"
#include "VCadFrameServices.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCmdCalcPanelDlg.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLayout>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcadtest;

namespace {

class CalcPaneRestore : public ProgramTest {
protected:
    CalcPaneRestore() : ProgramTest(ListedCalcPlugIns()) {}
    void SetUp() override
    {
        answer = IDYES;
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        AnswerAskingWindowsNo(m_closer);
    }
    void TearDown() override
    {
        m_closer.stop();
        ProgramTest::TearDown();
    }
    // Whether the pane shows in the frame, at a size of its own.
    bool InFrame(const QDockWidget* pane) const
    {
        const QRect on(pane->mapTo(frame, QPoint(0, 0)), pane->size());
        return !pane->isHidden() && pane->isVisible() && !on.isEmpty() && frame->rect().intersects(on);
    }
    // Every command pane in use (or every one of ids): in sight, or tabbed behind one that is, at
    // least its least height and width, and no shorter than the title strip and a row of its window.
    void CheckPanes(const std::string& what, const std::vector<int>& ids = {340, 341, 342, 343})
    {
        int shown = 0;
        for (int p : ids) {
            QDockWidget* pane = frame->GetPane(p);
            if (!pane || pane->isHidden() || pane->isFloating()) continue;
            if (!InFrame(pane)) {
                // A pane tabbed behind another lies outside the frame, at no size of its own: one
                // of its group shows.
                bool front = false;
                for (QDockWidget* t : frame->tabifiedDockWidgets(pane)) front = front || InFrame(t);
                EXPECT_TRUE(front) << what << " pane " << p << ": neither it nor a pane tabbed with it shows";
                continue;
            }
            ++shown;
            const QSize least = pane->minimumSizeHint().expandedTo(QSize(120, 120));
            EXPECT_GE(pane->height(), least.height())
                << what << " pane " << p << " " << pane->width() << "x" << pane->height();
            EXPECT_GE(pane->width(), least.width()) << what << " pane " << p;
        }
        EXPECT_GT(shown, 0) << what;
    }

    // The running calculation's form and its pane; null without one.
    QDockWidget* FormPane() const
    {
        for (int id : {340, 341, 342, 343}) {
            QDockWidget* pane = frame->GetPane(id);
            if (pane && !pane->isHidden() && qobject_cast<VCmdCalcPanelDlg*>(CMainFrame::PaneWindow(pane)))
                return pane;
        }
        return nullptr;
    }
    // ファイル → アプリケーションの終了, and the program started again on the same settings.
    void Restart()
    {
        frame->close();
        app->ExitInstance();
        app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(Cp(prog));
        ASSERT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")}));
        QApplication::processEvents();
        frame = app->GetMainFrame();
        if (VCadSplash* splash = VCadSplash::Current()) QTest::keyClick(splash, Qt::Key_Escape);
        view = frame->GetActiveView();
        Flush(view);
    }
    // The form's pane floated as the user floats it, by a double click on its title.
    void Float(QDockWidget* pane, const std::string& what)
    {
        ASSERT_NE(pane, nullptr) << what;
        const int title = pane->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, pane);
        QTest::mouseDClick(pane, Qt::LeftButton, {}, QPoint(pane->width() / 2, title / 2));
        ASSERT_TRUE(QTest::qWaitFor([pane] { return pane->isFloating(); }, kWindowSystemWait)) << what << ": not floated";
    }
    // The running calculation ended as the user ends it: 取消 on its form, else quit.
    void Cancel()
    {
        QDockWidget* pane = FormPane();
        if (auto* form = pane ? qobject_cast<VCmdCalcPanelDlg*>(CMainFrame::PaneWindow(pane)) : nullptr)
            Press(form, VCMDCALC_BTN_CANCEL);
        else
            view->CmdQuit(-1);
        Flush(view);
    }

    // The pane of the group that shows, of the running calculation's panes other than its form.
    QDockWidget* LowerPane() const
    {
        const QDockWidget* form = FormPane();
        for (int id : {340, 341, 342, 343}) {
            QDockWidget* pane = frame->GetPane(id);
            if (pane && pane != form && !pane->isHidden() && InFrame(pane)) return pane;
        }
        return nullptr;
    }
    // レイアウト初期化 from its menu item, the question answered with reply.
    void ResetLayout(int reply)
    {
        answer = reply;
        boxes.clear();
        QAction* item = MenuAction(frame, 33049);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        Flush(view);
        answer = IDYES;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, CString("レイアウト初期化"));
        EXPECT_EQ(boxes[0].text, CString("画面レイアウトを初期化します。よろしいですか。"));
    }

    QTimer m_closer;
};

} // namespace

// 杭計算(直線) with its station list and 放射トラバース方位角 with its figure, each stored in a
// window of one size and opened again in one of the other.
TEST_F(CalcPaneRestore, PanesComeBackNoShorterThanTheirLeast)
{
    const int commands[] = {20221, 20275};
    const QSize sizes[][2] = {{QSize(1600, 1000), QSize(1366, 768)},
                              {QSize(1366, 768), QSize(1600, 1000)},
                              {QSize(1600, 1000), QSize(1024, 600)}};
    for (const int id : commands) {
        for (const auto& sized : sizes) {
            const std::string what = std::to_string(id) + " stored at " + std::to_string(sized[0].width()) +
                                     ", opened at " + std::to_string(sized[1].width());
            SettleAt(frame, sized[0]);
            ASSERT_TRUE(StartFromMenu(id)) << what;
            ASSERT_GT(view->GetCmdEventNum(), 0) << what;
            CheckPanes(what + " (first)");
            view->CmdQuit(-1);
            Flush(view);
            SettleAt(frame, sized[1]);
            ASSERT_TRUE(StartFromMenu(id)) << what;
            ASSERT_GT(view->GetCmdEventNum(), 0) << what;
            QApplication::processEvents();
            CheckPanes(what);
            view->CmdQuit(-1);
            Flush(view);
        }
    }
}

// Every calculation with a form of its own, its layout stored with the form docked in a window of
// one size and stored with the form floating (double-clicked off its place, as a user floats it)
// while the next calculation of the list replaced it (はい) and was cancelled, each opened again
// in a window of another of three sizes: no pane comes back shorter than its least, nor a group
// of tabbed panes down to its tabs.
TEST_F(CalcPaneRestore, EveryCalculationsStoredLayoutsKeepTheirPanes)
{
    const QSize sizes[] = {QSize(1600, 1000), QSize(1366, 768), QSize(1024, 600)};
    const std::vector<CalcCommand> calcs = ListedCalcCommands();
    ASSERT_FALSE(calcs.empty());
    int walked = 0;
    for (size_t i = 0; i < calcs.size(); ++i) {
        const int id = calcs[i].id;
        const std::string what = std::to_string(id);
        SettleAt(frame, sizes[i % 3]);
        ASSERT_TRUE(StartFromMenu(id)) << what;
        if (!FormPane()) {
            Cancel();
            continue;
        }
        ++walked;
        Cancel();
        SettleAt(frame, sizes[(i + 1) % 3]);
        ASSERT_TRUE(StartFromMenu(id)) << what;
        CheckPanes(what + " stored docked at " + std::to_string(sizes[i % 3].width()) + ", opened at " +
                   std::to_string(sizes[(i + 1) % 3].width()));
        Float(FormPane(), what);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(StartFromMenu(calcs[(i + 1) % calcs.size()].id)) << what;
        Cancel();
        SettleAt(frame, sizes[(i + 2) % 3]);
        ASSERT_TRUE(StartFromMenu(id)) << what;
        CheckPanes(what + " stored floating at " + std::to_string(sizes[(i + 1) % 3].width()) + ", opened at " +
                   std::to_string(sizes[(i + 2) % 3].width()));
        Cancel();
    }
    EXPECT_GT(walked, 20);
}

// As reported: 杭計算(クロソイド) with its form floated, 杭計算(直線) opened over it (はい) and
// cancelled, the program quit and started again, 杭計算(クロソイド) opened: its form and its
// 追加測点 and 計算図 panes come back whole, in a laptop's window and a larger one.
TEST_F(CalcPaneRestore, AFormLeftFloatingComesBackWholeAfterARestart)
{
    for (const QSize size : {QSize(1366, 768), QSize(1600, 1000)}) {
        const std::string what = "at " + std::to_string(size.width());
        SettleAt(frame, size);
        ASSERT_TRUE(StartFromMenu(20223)) << what;
        Float(FormPane(), what);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(StartFromMenu(20221)) << what;
        Cancel();
        Restart();
        if (HasFatalFailure()) return;
        SettleAt(frame, size);
        ASSERT_TRUE(StartFromMenu(20223)) << what;
        CheckPanes(what);
        QDockWidget* form = FormPane();
        ASSERT_NE(form, nullptr) << what;
        EXPECT_TRUE(form->isVisible()) << what;
        const QSize least = form->minimumSizeHint().expandedTo(QSize(120, 120));
        EXPECT_GE(form->height(), least.height()) << what;
        EXPECT_GE(form->width(), least.width()) << what;
        // Docked again for the next size (a floating window's title is the window manager's).
        form->setFloating(false);
        Cancel();
    }
}

// As reported: 杭計算(クロソイド)'s 追加測点 and 計算図, tabbed under its form, pressed down to
// their tabs, and the frame's 計算ワーク to its title. The reset is not offered while a command
// runs; once the calculation is cancelled, レイアウト初期化 answered いいえ leaves the frame as it
// is, and はい gives the frame's panes their height again, from the first start's layout as from a
// program folder's layout stored with a pane flat; the calculation opened again has its form and
// panes whole.
TEST_F(CalcPaneRestore, TheLayoutResetBringsBackPanesLeftFlat)
{
    const QString programLayout = prog + "/VCAD.FRM";
    for (const bool stored : {false, true}) {
        const std::string what = stored ? "from VCAD.FRM" : "from the first start's layout";
        SettleAt(frame, QSize(1366, 768));
        ASSERT_TRUE(StartFromMenu(20223)) << what;
        QDockWidget* form = FormPane();
        QDockWidget* lower = LowerPane();
        ASSERT_NE(form, nullptr) << what;
        ASSERT_NE(lower, nullptr) << what;
        frame->resizeDocks({form, lower}, {frame->height(), 1}, Qt::Vertical);
        frame->layout()->activate();
        ASSERT_LT(lower->height(), 120) << what << ": the lower panes were not pressed flat";
        QAction* item = MenuAction(frame, 33049);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << what;
        Cancel();

        QDockWidget* works = frame->GetPane(301);
        ASSERT_TRUE(works && InFrame(works)) << what;
        frame->resizeDocks({works}, {1}, Qt::Vertical);
        frame->layout()->activate();
        ASSERT_LT(works->height(), 120) << what << ": 計算ワーク was not pressed flat";
        if (stored) {
            VDOCMGR_EXEMSGID_LayoutDef layout;
            layout.file = Cp(programLayout);
            frame->OnCommand(VDOCMGR_EXEMSGID_SaveFileLayout, reinterpret_cast<LPARAM>(&layout));
            ASSERT_EQ(layout.done, 1) << what;
        }
        const QByteArray flat = frame->saveState();
        ResetLayout(IDNO);
        if (HasFatalFailure()) return;
        EXPECT_EQ(frame->saveState(), flat) << what << ": いいえ changed the layout";
        ResetLayout(IDYES);
        if (HasFatalFailure()) return;
        CheckPanes(what + ", reset", {301, 313});

        ASSERT_TRUE(StartFromMenu(20223)) << what;
        CheckPanes(what + ", opened again");
        Cancel();
        QFile::remove(programLayout);
    }
}
