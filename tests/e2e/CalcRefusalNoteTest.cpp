// A refused entry in a calculation grid of the real program at 1366×768, and the note that says
// why: it goes with the refusal when the user presses Escape, turns to another tab of the panes
// or presses 取消, whose question then stands alone; the cell keeps its value each time. A refused
// text left for another control, another tab or another window is dropped, the reason left on the
// status bar, so that coming back never finds it in the box.

#include "CalcCommandList.h"
#include "MainFrm.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCalcGrid.h"
#include "VCmdCalcPanelDlg.h"
#include "VInputRule.h"
#include "VLEdit.h"
#include "VMessageBox.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

const QSize kScreen(1366, 768);
// 路線座標計算: its element grid shares the pane column with two other panes, as tabs.
constexpr int kRouteCalc = 20227;
constexpr int kElementGrid = 3001;
constexpr int kStation = 2;
constexpr int kLength = 5;
constexpr int kRouteName = 5000;

class CalcRefusalNote : public ProgramTest {
protected:
    CalcRefusalNote() : ProgramTest(ListedCalcPlugIns()) {}
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        SettleAt(frame, kScreen);
        QApplication::setActiveWindow(frame);
        (void)QTest::qWaitForWindowActive(frame, kWindowSystemWait);
    }

    // The grid of id in the running command's panes, and its pane.
    VCalcGrid* Grid(int id, QDockWidget** pane) const
    {
        for (int p : {340, 341, 342, 343}) {
            QDockWidget* dock = frame->GetPane(p);
            QWidget* w = dock && !dock->isHidden() ? CMainFrame::PaneWindow(dock) : nullptr;
            if (!w) continue;
            for (VCalcGrid* g : w->findChildren<VCalcGrid*>())
                if (VGetDlgCtrlID(g) == id) {
                    *pane = dock;
                    return g;
                }
        }
        return nullptr;
    }
    // The tab bar that shows pane as one of its tabs, and the index of another of its tabs.
    QTabBar* TabsOf(QDockWidget* pane, int* other) const
    {
        for (QTabBar* bar : frame->findChildren<QTabBar*>()) {
            int own = -1;
            for (int i = 0; i < bar->count(); ++i)
                if (bar->tabData(i).value<quintptr>() == reinterpret_cast<quintptr>(pane)) own = i;
            if (own < 0 || bar->count() < 2) continue;
            *other = own == 0 ? 1 : 0;
            return bar;
        }
        return nullptr;
    }
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Type(const char* text)
    {
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        Key(Qt::Key_Return);
    }
    // text typed into the cell as a user types it, the grid's pane in front.
    void TypeInto(VCalcGrid* g, int row, int column, const char* text)
    {
        QApplication::setActiveWindow(frame);
        g->setFocus(Qt::TabFocusReason);
        g->SetCurPos(row, column);
        QApplication::processEvents();
        Type(text);
    }
    bool NoteShown(VCalcGrid* g) const { return g->RefusalNote() && g->RefusalNote()->isVisible(); }
};

} // namespace

TEST_F(CalcRefusalNote, GoesWithTheRefusal)
{
    ASSERT_TRUE(StartFromMenu(kRouteCalc));
    QDockWidget* pane = nullptr;
    VCalcGrid* g = Grid(kElementGrid, &pane);
    ASSERT_NE(g, nullptr);
    const auto cell = [g] {
        CString t;
        g->GetItemText(1, kLength, t);
        return t;
    };
    TypeInto(g, 1, kLength, "12.5");
    const CString kept = cell();
    const auto refuse = [&] {
        TypeInto(g, 1, kLength, "12a");
        EXPECT_EQ(g->GetRefusal(), VNumberRefusedText("12a"));
        EXPECT_TRUE(NoteShown(g));
    };

    refuse();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(NoteShown(g)) << "after Escape";
    EXPECT_EQ(cell(), kept);

    // A station typed wrong, and the route's name clicked: the box goes, the cell shows what it
    // held, and the status bar still says why.
    CString station;
    g->GetItemText(1, kStation, station);
    TypeInto(g, 1, kStation, "1.2.3");
    EXPECT_EQ(g->GetRefusal(), VStationRefusedText("1.2.3"));
    QWidget* name = nullptr;
    for (QWidget* w : CMainFrame::PaneWindow(pane)->findChildren<QWidget*>())
        if (VGetDlgCtrlID(w) == kRouteName) name = w;
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(NoteShown(g)) << "after another control";
    EXPECT_TRUE(g->GetEditBox()->isHidden());
    CString after;
    g->GetItemText(1, kStation, after);
    EXPECT_EQ(after, station);
    EXPECT_EQ(VFromQString(frame->statusBar()->currentMessage()), VStationRefusedText("1.2.3"));

    int other = -1;
    QTabBar* tabs = TabsOf(pane, &other);
    ASSERT_NE(tabs, nullptr) << "the element grid's pane is no tab";
    const int own = tabs->currentIndex();
    refuse();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(other).center());
    QApplication::processEvents();
    EXPECT_NE(tabs->currentIndex(), own);
    EXPECT_FALSE(NoteShown(g)) << "over another tab";
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(own).center());
    QApplication::processEvents();
    EXPECT_EQ(cell(), kept);
    // Back on the grid's tab the box does not hold the refused text, which 計算 would not take.
    EXPECT_TRUE(g->GetEditBox()->isHidden()) << "after another tab and back";

    // The same for another window in front and the main window back.
    refuse();
    {
        QWidget other;
        other.resize(200, 100);
        other.show();
        QApplication::setActiveWindow(&other);
        (void)QTest::qWaitForWindowActive(&other, kWindowSystemWait);
        QApplication::processEvents();
        other.close();
    }
    QApplication::setActiveWindow(frame);
    (void)QTest::qWaitForWindowActive(frame, kWindowSystemWait);
    QApplication::processEvents();
    EXPECT_TRUE(g->GetEditBox()->isHidden()) << "after another window and back";
    EXPECT_EQ(cell(), kept);

    // 取消 asks, for the length was typed: the question comes up in a window of its own, with no
    // note of the grid left showing on the form.
    refuse();
    QAbstractButton* cancel = nullptr;
    for (QAbstractButton* b : CMainFrame::PaneWindow(pane)->findChildren<QAbstractButton*>())
        if (VGetDlgCtrlID(b) == VCMDCALC_BTN_CANCEL) cancel = b;
    ASSERT_NE(cancel, nullptr);
    // The program's own boxes, as a user sees them.
    const VMessageBoxHandler tests = VSetMessageBoxHandler(nullptr);
    bool asked = false, noteWhileAsked = true;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || QApplication::activeWindow() != box) return;
        asked = true;
        noteWhileAsked = NoteShown(g);
        EXPECT_TRUE(box->grab().save(VTestShotPath("CalcRefusalNote_cancel_question")));
        box->reject();
    });
    watch.start();
    QTest::mouseClick(cancel, Qt::LeftButton);
    watch.stop();
    VSetMessageBoxHandler(tests);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(noteWhileAsked) << "over the 取消 question";
    // The question answered no, the calculation goes on with the cell as it was.
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(cell(), kept);
    EXPECT_TRUE(frame->grab().save(VTestShotPath("CalcRefusalNote_after")));
    view->CmdQuit(-1);
    Flush(view);
}
