// Calculations opened one after another as a surveyor switches between them at 1366×768: each
// started from its item while another runs (はい to the question whether to leave it), or after
// the running one was cancelled with its 取消 button, in a seeded random order over every
// calculation of the list. Every opening restores the layout the calculation stored at its last
// end, and every end the layout from before it: the program must come through all of them with
// the calculation's form in its pane and the drawing beside it. The questions are real message
// boxes, answered once they are up, so that their own event loops run as they do for a user.

#include "CalcCommandList.h"
#include "MainFrm.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCmdCalcPanelDlg.h"
#include "VMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

class CalcLayoutWalk : public ProgramTest {
protected:
    CalcLayoutWalk() : ProgramTest(ListedCalcPlugIns()) {}
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        SettleAt(frame, QSize(1366, 768));
        // The program's own message boxes from here on, with their event loops.
        m_recorder = VSetMessageBoxHandler(nullptr);
        m_answerer.setInterval(20);
        QObject::connect(&m_answerer, &QTimer::timeout, [this] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            auto* box = qobject_cast<QMessageBox*>(dlg);
            if (QAbstractButton* yes = box ? box->button(QMessageBox::Yes) : nullptr) {
                ++m_yes;
                yes->click();
            } else {
                // A window a calculation asks in before its form opens.
                dlg->reject();
            }
        });
        m_answerer.start();
    }
    void TearDown() override
    {
        m_answerer.stop();
        VSetMessageBoxHandler(m_recorder);
        ProgramTest::TearDown();
    }
    // The form of the running calculation, in the pane the frame shows.
    VCmdCalcPanelDlg* Form() const
    {
        for (int id : {340, 341, 342, 343}) {
            QDockWidget* pane = frame->GetPane(id);
            auto* form = pane ? qobject_cast<VCmdCalcPanelDlg*>(CMainFrame::PaneWindow(pane)) : nullptr;
            if (form && !pane->isHidden()) return form;
        }
        return nullptr;
    }

    // Starts the calculation as the user finds it on the calculation bar of a laptop's screen:
    // its group's button lies behind the bar's », which expands the bar; the button's flyout
    // opens over it, and the calculation is picked there. False when it is not behind the ».
    bool StartFromOverflow(int id, const char* title)
    {
        QToolBar* bar = frame->GetToolBar(512);
        QAction* group = nullptr;
        for (QAction* a : bar ? bar->actions() : QList<QAction*>())
            if (QMenu* flyout = a->menu())
                for (QAction* item : flyout->actions())
                    if (item->data().toInt() == id) group = a;
        auto* button = group ? qobject_cast<QToolButton*>(bar->widgetForAction(group)) : nullptr;
        auto* more = bar ? bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")) : nullptr;
        if (!button || !more) return false;
        if (!more->isVisible() || button->isVisible()) {
            ADD_FAILURE() << "the group's button is " << (button->isVisible() ? "in sight" : "hidden")
                          << ", the overflow button " << (more->isVisible() ? "in sight" : "hidden");
            return false;
        }
        QCursor::setPos(more->mapToGlobal(more->rect().center()));
        QTest::mouseClick(more, Qt::LeftButton);
        if (!QTest::qWaitFor([button] { return button->isVisible(); }, kWindowSystemWait)) return false;
        std::vector<CString> items;
        ChooseFromNextMenu(title, &items);
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        QTest::mouseClick(button, Qt::LeftButton);
        Flush(view);
        // The bar folds up with the choice, as the flyout closes.
        EXPECT_FALSE(button->isVisible()) << "the bar stays unfolded";
        EXPECT_FALSE(more->isChecked()) << "the bar stays unfolded";
        QCursor::setPos(view->viewport()->mapToGlobal(view->viewport()->rect().center()));
        Flush(view);
        return true;
    }
    // As reported: at a laptop's screen from a fresh settings folder, the calculation first,
    // then the batter boards from the » of the calculation bar (はい to leaving the first),
    // cancelled, and both again; the second opening restores the layout the first stored.
    void OpenBatterBoardsAfter(int first)
    {
        // The bar hides the group behind its » only on the laptop's screen the window system run
        // gives; the offscreen platform's screen is another.
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the X server's screen";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kWindowSystemWait));
        frame->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([this] { return VTestMaximisedOnScreen(frame); }, kWindowSystemWait))
            << "the window manager never maximised the frame";
        QApplication::processEvents();
        for (int round = 0; round < 2; ++round) {
            const std::string what = "round " + std::to_string(round + 1);
            ASSERT_TRUE(StartFromMenu(first)) << what;
            ASSERT_NE(Form(), nullptr) << what;
            const int asked = m_yes;
            ASSERT_TRUE(StartFromOverflow(20246, "丁張計算1"))
                << what << ": not behind the calculation bar's overflow button";
            EXPECT_EQ(m_yes, asked + 1) << what << ": the question whether to leave the first";
            ASSERT_EQ(view->GetCmdEventNum(), 1) << what;
            VCmdCalcPanelDlg* form = Form();
            ASSERT_NE(form, nullptr) << what;
            EXPECT_TRUE(form->isVisible()) << what;
            EXPECT_TRUE(view->viewport()->isVisible()) << what;
            Press(form, VCMDCALC_BTN_CANCEL);
            Flush(view);
            EXPECT_EQ(view->GetCmdEventNum(), 0) << what;
        }
    }

    QTimer m_answerer;
    VMessageBoxHandler m_recorder;
    int m_yes = 0;
};

} // namespace

TEST_F(CalcLayoutWalk, SwitchingBetweenCalculationsNeverEndsTheProgram)
{
    // Those with a form of their own in the pane; the others work in the drawing or a window.
    std::vector<int> forms;
    for (const CalcCommand& c : ListedCalcCommands()) {
        ASSERT_TRUE(StartFromMenu(c.id)) << c.id;
        if (view->GetCmdEventNum() > 0 && Form()) forms.push_back(c.id);
        view->CmdQuit(-1);
        Flush(view);
    }
    ASSERT_GT(forms.size(), 20u);
    // The reported pair first, then every calculation with a form once more, each opened over the
    // one before it, then a seeded walk.
    std::vector<int> walk{20213, 20246, 0, 20213, 20246, 0, 20233, 20246, 0, 20233, 20246, 0};
    walk.insert(walk.end(), forms.begin(), forms.end());
    walk.push_back(0);
    std::mt19937 pick(124);
    for (int step = 0; step < 160; ++step) {
        const int id = forms[pick() % forms.size()];
        walk.push_back(id);
        if (pick() % 3 == 0) walk.push_back(0);
    }
    int opened = 0;
    for (size_t i = 0; i < walk.size(); ++i) {
        const std::string what = "step " + std::to_string(i) + " (" + std::to_string(walk[i]) + ")";
        if (walk[i] == 0) {
            VCmdCalcPanelDlg* form = Form();
            if (!form) continue;
            Press(form, VCMDCALC_BTN_CANCEL);
            Flush(view);
            EXPECT_EQ(view->GetCmdEventNum(), 0) << what;
            continue;
        }
        ASSERT_TRUE(StartFromMenu(walk[i])) << what;
        Flush(view);
        ASSERT_EQ(view->GetCmdEventNum(), 1) << what;
        VCmdCalcPanelDlg* form = Form();
        ASSERT_NE(form, nullptr) << what;
        EXPECT_TRUE(form->isVisible()) << what;
        EXPECT_TRUE(view->viewport()->isVisible()) << what;
        ++opened;
    }
    EXPECT_GT(opened, 150 + static_cast<int>(forms.size()));
    EXPECT_GT(m_yes, 60);
}

TEST_F(CalcLayoutWalk, BatterBoardsFromTheBarsOverflowAfterLevellingTwice) { OpenBatterBoardsAfter(20213); }

TEST_F(CalcLayoutWalk, BatterBoardsFromTheBarsOverflowAfterCrossSectionsTwice) { OpenBatterBoardsAfter(20233); }
