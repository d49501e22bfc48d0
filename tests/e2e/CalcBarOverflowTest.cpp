// The calculation bar down the left side of a small window, in the real program: its groups that
// do not fit lie behind its », which unfolds the bar over the panes. A calculation chosen from a
// group's flyout there folds the bar up again with the choice, as the flyout itself closes,
// wherever the pointer is: left unfolded, the bar lay over the new calculation's panes and took
// their clicks until the next click elsewhere.

#include "CalcProgramTest.h"
#include "VCmdCalcPanelDlg.h"

#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcadtest;

namespace {

constexpr int kCalcBar = 512;
constexpr int kStakeLine = 20221;

class CalcBarOverflow : public CalcProgramTest {};

} // namespace

TEST_F(CalcBarOverflow, TheUnfoldedBarFoldsWithTheChoice)
{
    SettleAt(frame, QSize(1024, 600));
    QToolBar* bar = frame->GetToolBar(kCalcBar);
    ASSERT_NE(bar, nullptr);
    QAction* group = nullptr;
    for (QAction* a : bar->actions())
        if (QMenu* flyout = a->menu())
            for (QAction* item : flyout->actions())
                if (item->data().toInt() == kStakeLine) group = a;
    ASSERT_NE(group, nullptr) << "no group of the bar holds 杭計算(直線)";
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(group));
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isVisible()) << "the bar shows all its groups at 1024x600";
    ASSERT_FALSE(button->isVisible()) << "the group lies in sight, not behind the overflow button";

    QCursor::setPos(more->mapToGlobal(more->rect().center()));
    QTest::mouseClick(more, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isVisible(); }, kWindowSystemWait)) << "the overflow button unfolded nothing";
    // The hand goes from the group's button into its flyout and clicks the calculation there.
    bool chosen = false;
    WhenShown([]() -> QWidget* { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [&chosen](QWidget* shown) {
                  auto* menu = static_cast<QMenu*>(shown);
                  for (QAction* a : menu->actions()) {
                      if (a->data().toInt() != kStakeLine) continue;
                      const QPoint at = menu->actionGeometry(a).center();
                      QCursor::setPos(menu->mapToGlobal(at));
                      QTest::mouseMove(menu, at);
                      QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                      chosen = true;
                      return;
                  }
                  menu->close();
              });
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    QTest::mouseClick(button, Qt::LeftButton);
    Flush(view);
    ASSERT_TRUE(chosen) << "the flyout holds no 杭計算(直線)";
    ASSERT_GT(view->GetCmdEventNum(), 0) << "the choice started nothing";
    EXPECT_FALSE(more->isChecked()) << "the bar stays unfolded after the choice";
    EXPECT_FALSE(button->isVisible()) << "the group's button still shows over the panes";
    // What the bar covered is the new calculation's again.
    QDockWidget* extra = frame->GetPane(342);
    ASSERT_NE(extra, nullptr);
    if (extra->isVisible()) {
        const QRect unfolded(bar->mapTo(frame, QPoint(0, 0)), bar->size());
        EXPECT_FALSE(unfolded.intersects(QRect(extra->mapTo(frame, QPoint(0, 0)), extra->size())))
            << "the bar lies over the 追加測点 pane";
    }
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_TRUE(frame->grab().save(VTestShotPath(x11 ? "CalcBarOverflow_xcb" : "CalcBarOverflow")));
    view->CmdQuit(-1);
    Flush(view);
}
