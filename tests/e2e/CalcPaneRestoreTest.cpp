// A calculation's panes as its stored layout brings them back in a window of another size: its
// form, lists and figure each keep at least their least height, whatever size the window had when
// the layout was stored (a larger screen's maximised window, or a smaller one).

#include "CalcCommandList.h"
#include "MainFrm.h"
#include "VCadTestProgram.h"
#include "VCadView.h"

#include <QApplication>
#include <QDockWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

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
    // Every command pane in sight: at least its least height and width, and no shorter than the
    // title strip and a row of its window.
    void CheckPanes(const std::string& what)
    {
        int shown = 0;
        for (int p : {340, 341, 342, 343}) {
            QDockWidget* pane = frame->GetPane(p);
            if (!pane || pane->isHidden() || !pane->isVisible() || pane->isFloating()) continue;
            // A pane tabbed behind another lies outside the frame, at no size of its own.
            const QRect on(pane->mapTo(frame, QPoint(0, 0)), pane->size());
            if (!frame->rect().intersects(on)) continue;
            ++shown;
            const QSize least = pane->minimumSizeHint().expandedTo(QSize(120, 120));
            EXPECT_GE(pane->height(), least.height())
                << what << " pane " << p << " " << pane->width() << "x" << pane->height();
            EXPECT_GE(pane->width(), least.width()) << what << " pane " << p;
        }
        EXPECT_GT(shown, 0) << what;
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
