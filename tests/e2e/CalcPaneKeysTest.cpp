// The keys that move through a calculation's form, pressed in the real program at 1366×768 where
// the form is taller and wider than its pane: Return through 杭計算(直線)'s fixed points, Tab and
// Return from the last cells of its 終点 on to the grids below and into the 追加測点 pane, and
// Ctrl+End, Ctrl+Home and the Page keys in a 座標法面積計算 of 100,000 rows. The grid scrolls
// within what the pane shows of it, the pane follows the focus only inside itself, and 確定, 取消
// and 計算 (and the area's 面積) stay in view.

#include "CalcProgramTest.h"
#include "MainFrm.h"
#include "VCadCalcGrp.h"
#include "VCadPaneScroll.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCalcGrid.h"
#include "VCmdCalcPanelDlg.h"
#include "VGdbTbl.h"
#include "VTestWindows.h"

#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcadtest;

namespace {

const QSize kScreen(1366, 768);
constexpr int kStakeLine = 20221;
constexpr int kAreaByCoords = 20252;
// 杭計算(直線)'s grids: the fixed points (IP, 始点, 終点), the stakes; the 追加測点 grid's pane.
constexpr int kStakeBase = 3001;
constexpr int kStakeRows = 3002;
constexpr int kStakeEnd = 2;
constexpr int kExtraPane = 342;
constexpr int kAreaGrid = 2001;
constexpr int kAreaTotal = 5001;

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

class CalcPaneKeys : public CalcProgramTest {
protected:
    // The form's pane, its scroll area and the form in it.
    VCadPaneScroll* FormScroll() const
    {
        QDockWidget* pane = frame->GetPane(340);
        return pane ? qobject_cast<VCadPaneScroll*>(pane->widget()) : nullptr;
    }
    VCalcGrid* Grid(QWidget* in, int id) const
    {
        for (VCalcGrid* g : in->findChildren<VCalcGrid*>())
            if (VGetDlgCtrlID(g) == id) return g;
        return nullptr;
    }
    // What of the form the pane shows, in the form's coordinates.
    static QRect Shown(VCadPaneScroll* scroll)
    {
        return QRect(scroll->widget()->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
    }
    // The controls that have to stay in view, whole, in the pane.
    void ExpectInView(VCadPaneScroll* scroll, const std::vector<int>& ids, const std::string& what)
    {
        QWidget* form = scroll->widget();
        for (int id : ids) {
            QWidget* c = VGetDlgItem(form, id);
            ASSERT_NE(c, nullptr) << what << " control " << id;
            const QRect at(c->mapTo(form, QPoint(0, 0)), c->size());
            EXPECT_TRUE(Shown(scroll).contains(at)) << what << ": control " << id << " at " << Text(at)
                                                    << " out of the pane's view " << Text(Shown(scroll));
        }
    }
    // The grid's cursor cell whole in the pane's view.
    void ExpectCursorInSight(VCadPaneScroll* scroll, VCalcGrid* g, const std::string& what)
    {
        CRect r;
        ASSERT_TRUE(g->GetRect(g->GetCurRec(), g->GetCurCol(), r)) << what << " cursor row off the grid's page";
        const QRect cell(scroll->viewport()->mapFromGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
        EXPECT_TRUE(scroll->viewport()->rect().contains(cell))
            << what << ": cursor cell " << Text(cell) << " outside the pane's view "
            << Text(scroll->viewport()->rect());
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QApplication::processEvents();
    }

    const std::vector<int> m_buttons{VCMDCALC_BTN_OK, VCMDCALC_BTN_CANCEL, VCMDCALC_BTN_CALC};
};

} // namespace

// 杭計算(直線)'s fixed points typed as a surveyor types them (始点's name, station, X, Y and
// direction; 終点's name, X and Y, its station left empty), in the maximised window and in the
// window at its first size on that screen: the grid brings each cell into what the pane shows of
// it and the pane never moves, down or across. Then from every cell of 終点 Tab and Return walk
// on through the stakes grid and into the 追加測点 pane: the form's pane never moves for a grid
// whose top it already shows nor for the focus in another pane, and its buttons stay in view all
// the way.
TEST_F(CalcPaneKeys, TabAndReturnFromTheEndPointKeepTheButtons)
{
    for (const QSize size : {kScreen, QSize(1163, 740)}) {
        SettleAt(frame, size);
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height()) + ": ";
        ASSERT_TRUE(StartFromMenu(kStakeLine));
        VCadPaneScroll* scroll = FormScroll();
        ASSERT_NE(scroll, nullptr);
        QWidget* form = scroll->widget();
        VCalcGrid* base = Grid(form, kStakeBase);
        ASSERT_NE(base, nullptr);
        ASSERT_NE(Grid(form, kStakeRows), nullptr);
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << at << "the form fits its pane: nothing to scroll away";
        QDockWidget* extra = frame->GetPane(kExtraPane);
        ASSERT_NE(extra, nullptr);
        QApplication::setActiveWindow(frame);
        base->setFocus(Qt::TabFocusReason);
        base->SetCurPos(kStakeEnd - 1, 1);
        QApplication::processEvents();
        for (const char* typed : {"S1", "0", "100", "200", "", "E1", "1000", "2000"}) {
            for (const char* c = typed; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
            Key(Qt::Key_Return);
            const std::string what = at + "typed \"" + typed + "\"";
            EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << what;
            EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0) << what;
            ExpectInView(scroll, m_buttons, what);
        }
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            for (int column = 1; column < base->GetColNum(); ++column) {
                if (base->GetItemEditMode(kStakeEnd, column) <= 0) continue;
                const std::string start =
                    at + (key == Qt::Key_Tab ? "Tab" : "Return") + " from column " + std::to_string(column);
                QApplication::setActiveWindow(frame);
                base->setFocus(Qt::TabFocusReason);
                base->SetCurPos(kStakeEnd, column);
                QApplication::processEvents();
                ExpectInView(scroll, m_buttons, start);
                bool reachedExtra = false;
                for (int step = 0; step < 12 && !reachedExtra; ++step) {
                    const int before = scroll->verticalScrollBar()->value();
                    Key(key);
                    QWidget* focus = QApplication::focusWidget();
                    ASSERT_NE(focus, nullptr) << start;
                    const std::string what =
                        start + " step " + std::to_string(step) + " " + focus->metaObject()->className();
                    if (!form->isAncestorOf(focus)) {
                        EXPECT_EQ(scroll->verticalScrollBar()->value(), before)
                            << what << ": the form scrolled for another pane";
                    }
                    reachedExtra = extra->isAncestorOf(focus);
                    ExpectInView(scroll, m_buttons, what);
                }
                EXPECT_TRUE(reachedExtra) << start << ": the focus never reached the 追加測点 pane";
            }
        }
        const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        const std::string shot = "CalcPaneKeys_stakeLine_" + std::to_string(size.width()) + (x11 ? "_xcb" : "");
        EXPECT_TRUE(frame->grab().save(VTestShotPath(shot.c_str())));
        view->CmdQuit(-1);
        Flush(view);
    }
}

// 100,000 points typed as one range into 座標法面積計算, then the keys that jump through the rows:
// each lands its cursor in the part of the grid the pane shows, moving the grid and never the
// pane, so that 確定, 取消, 計算 and 面積 stay where the user saw them.
TEST_F(CalcPaneKeys, JumpKeysScrollTheGridNotTheForm)
{
    constexpr int kRows = 100000;
    AddPoints(kRows);
    ASSERT_TRUE(StartFromMenu(kAreaByCoords));
    VCadPaneScroll* scroll = FormScroll();
    ASSERT_NE(scroll, nullptr);
    VCalcGrid* g = Grid(scroll->widget(), kAreaGrid);
    ASSERT_NE(g, nullptr);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the form fits its pane: nothing to scroll away";
    scroll->verticalScrollBar()->setValue(0);
    g->setFocus(Qt::TabFocusReason);
    g->SetCurPos(0, 1);
    QApplication::processEvents();
    Cells({"P1~P100000"});
    ASSERT_GE(g->GetCnt(), kRows);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << "the range typed scrolled the form";
    const std::vector<int> kept{VCMDCALC_BTN_OK, VCMDCALC_BTN_CANCEL, VCMDCALC_BTN_CALC, kAreaTotal};
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int row; // where the cursor lands, -1 anywhere in sight
        const char* what;
    } steps[] = {
        {Qt::Key_End, Qt::ControlModifier, g->GetCnt() - 1, "Ctrl+End"},
        {Qt::Key_PageUp, {}, -1, "PageUp"},
        {Qt::Key_PageUp, {}, -1, "PageUp again"},
        {Qt::Key_Home, Qt::ControlModifier, 0, "Ctrl+Home"},
        {Qt::Key_PageDown, {}, -1, "PageDown"},
        {Qt::Key_PageDown, {}, -1, "PageDown again"},
        {Qt::Key_Down, {}, -1, "Down"},
        {Qt::Key_End, Qt::ControlModifier, g->GetCnt() - 1, "Ctrl+End again"},
        {Qt::Key_Up, {}, g->GetCnt() - 2, "Up"},
    };
    int last = g->GetCurRec();
    for (const auto& s : steps) {
        Key(s.key, s.mods);
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << s.what << ": the form scrolled";
        ExpectInView(scroll, kept, s.what);
        ExpectCursorInSight(scroll, g, s.what);
        if (s.row >= 0) {
            EXPECT_EQ(g->GetCurRec(), s.row) << s.what;
        } else {
            EXPECT_NE(g->GetCurRec(), last) << s.what << ": the cursor stayed";
        }
        last = g->GetCurRec();
    }
    // A page is what the pane shows of the grid: from the top, PageDown goes to its last row in
    // sight, the next a whole page on, each in sight.
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_PageDown);
    const int page = g->GetCurRec() + 1;
    EXPECT_GT(page, 3);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(g->GetCurRec(), 2 * page - 1);
    ExpectCursorInSight(scroll, g, "two pages down");
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_TRUE(frame->grab().save(VTestShotPath(x11 ? "CalcPaneKeys_area_xcb" : "CalcPaneKeys_area")));
    view->CmdQuit(-1);
    Flush(view);
}
