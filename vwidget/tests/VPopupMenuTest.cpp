#include "VPopupMenu.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class TestMenu : public VPopupMenu {
public:
    void DrawData(CDC& dc, const CRect& rect, int item) override
    {
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(rect.left + 3, rect.top + 3, CString(std::to_string(item)));
    }
};

// Runs what a user does once the popup is up, then lets DoModal return.
int RunPopup(TestMenu& menu, int* selection, int columnOrder, int perLine, int count,
             const std::function<void(VPopupDlg*)>& user, int cell = 30)
{
    QTimer::singleShot(0, [&] {
        VPopupDlg* popup = menu.GetPopup();
        ASSERT_NE(popup, nullptr);
        user(popup);
        // A popup the user left open is dismissed, so that no test hangs.
        QPointer<VPopupDlg> left(popup);
        if (!popup->IsEnding())
            QTimer::singleShot(0, [left] {
                if (left && !left->IsEnding()) left->OnCancel();
            });
    });
    return menu.DoModal(selection, columnOrder, perLine, cell, cell, count, CPoint(100, 100), nullptr);
}

QPoint ItemCentre(VPopupDlg* popup, int item)
{
    CRect r;
    popup->GetGrid()->GetRect(item, &r);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace

TEST(VPopupMenu, ItemsMapToCellsByOrder)
{
    TestMenu menu;
    int sel = -1;
    int rows = 0, columns = 0, cell = 0;
    RunPopup(menu, &sel, 1, 3, 10, [&](VPopupDlg* p) {
        rows = p->GetGrid()->GetRows();
        columns = p->GetGrid()->GetColumns();
        cell = p->GetGrid()->IdxToMasu(4);
    });
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 4);
    EXPECT_EQ(cell, 5);
    RunPopup(menu, &sel, 0, 3, 10, [&](VPopupDlg* p) {
        rows = p->GetGrid()->GetRows();
        columns = p->GetGrid()->GetColumns();
        cell = p->GetGrid()->IdxToMasu(4);
    });
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(cell, 4);
    RunPopup(menu, &sel, 0, 0, 3, [&](VPopupDlg* p) { columns = p->GetGrid()->GetColumns(); });
    EXPECT_EQ(columns, 1); // items per line 0 counts as 1
}

TEST(VPopupMenu, ClickingAnItemChoosesIt)
{
    TestMenu menu;
    int sel = 2;
    const int result = RunPopup(menu, &sel, 1, 3, 10, [&](VPopupDlg* p) {
        QWidget* vp = p->GetGrid()->viewport();
        QTest::mouseMove(vp, ItemCentre(p, 7));
        QDir().mkpath(QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots"));
        EXPECT_TRUE(p->grab().save(QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots/VPopupMenu.png")));
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, ItemCentre(p, 7));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(sel, 7);
}

TEST(VPopupMenu, DismissalsLeaveTheSelection)
{
    TestMenu menu;
    struct Row {
        const char* what;
        std::function<void(VPopupDlg*)> user;
    } rows[] = {
        {"escape", [](VPopupDlg* p) { QTest::keyClick(p->GetGrid(), Qt::Key_Escape); }},
        {"right click",
         [](VPopupDlg* p) {
             QTest::mouseClick(p->GetGrid()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
         }},
        {"click outside", [](VPopupDlg* p) { p->close(); }},
    };
    for (const Row& r : rows) {
        int sel = 4;
        EXPECT_EQ(RunPopup(menu, &sel, 0, 4, 10, r.user), 0) << r.what;
        EXPECT_EQ(sel, 4) << r.what;
    }
    // Return, the arrow keys and a click on an empty cell leave the popup open.
    int sel = 1;
    bool open = false;
    RunPopup(menu, &sel, 0, 4, 10, [&](VPopupDlg* p) {
        QTest::keyClick(p->GetGrid(), Qt::Key_Return);
        QTest::keyClick(p->GetGrid(), Qt::Key_Down);
        QTest::mouseClick(p->GetGrid()->viewport(), Qt::LeftButton, Qt::NoModifier, ItemCentre(p, 11));
        open = !p->IsEnding();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(sel, 1);
}

TEST(VPopupMenu, InitialSelectionIsScrolledIntoView)
{
    TestMenu menu;
    int sel = 15, first = -1, chosen = -1;
    bool bar = false;
    // 20 items of 30 px, 2 per line, in a popup cut to 200 px down: 6 rows and a scroll bar.
    RunPopup(
        menu, &sel, 0, 2, 40,
        [&](VPopupDlg* p) {
            first = p->GetGrid()->GetFirstLine();
            chosen = p->GetGrid()->GetSel();
            bar = p->GetGrid()->IsBarShown();
        },
        30);
    EXPECT_EQ(chosen, 15);
    EXPECT_TRUE(first == 7 || !bar);
}

TEST(VPopupMenu, WiderThanTheMonitorIsCut)
{
    TestMenu menu;
    int sel = -1, columns = 0, lines = 0;
    bool bar = false;
    RunPopup(
        menu, &sel, 0, 60, 60,
        [&](VPopupDlg* p) {
            columns = p->GetGrid()->GetColumns();
            lines = p->GetGrid()->GetLines();
            bar = p->GetGrid()->IsBarShown();
        },
        100);
    EXPECT_LT(columns, 60);
    EXPECT_GT(lines, 1);
    EXPECT_TRUE(bar);
}

// A quit arriving while the popup runs closes the popup and still ends the application's loop.
TEST(VPopupMenu, QuitClosesThePopupAndGoesOn)
{
    TestMenu menu;
    int sel = 3, result = -1;
    bool returned = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        result = menu.DoModal(&sel, 0, 3, 20, 20, 9, CPoint(50, 50), nullptr);
        returned = true;
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    const int code = QCoreApplication::exec();
    guard.stop();
    EXPECT_TRUE(returned);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(sel, 3);
    EXPECT_EQ(code, 0);
    // The chooser still works afterwards.
    int again = 0;
    EXPECT_EQ(RunPopup(menu, &again, 0, 3, 9,
                       [&](VPopupDlg* p) {
                           QTest::mouseClick(p->GetGrid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                             ItemCentre(p, 5));
                       }),
              1);
    EXPECT_EQ(again, 5);
}
