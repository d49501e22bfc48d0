#include "VSelList.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Record 5 cannot be chosen, as a line-type list leaves out the types a command does not take.
class TestSel : public VSelList {
public:
    int vert = 1;
    int refused = 5;
    std::vector<int> clicks;
    int IsVertList() override { return vert; }
    int IsSelOk(int record) override { return record != refused; }
    void LClick(int record) override { clicks.push_back(record); }
    void DrawData(CDC& dc, const CRect& rect, int record) override
    {
        VSelList::DrawData(dc, rect, record);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(rect.left + 4, rect.top + 2, CString(std::to_string(record)));
    }
};

struct Host {
    QWidget window;
    CWnd wnd{&window};
    TestSel list;
    explicit Host(int count, int vert = 1, int columns = 3, int rows = 2)
    {
        window.resize(320, 240);
        list.vert = vert;
        list.CreateList(columns, rows, CRect(10, 10, 310, 210), 1001, &wnd);
        list.SetRecCnt(count);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        list.setFocus();
    }
    QPoint Centre(int record)
    {
        CRect r;
        list.GetRect(record, 0, &r);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

void Key(QWidget* w, int key) { QTest::keyClick(w, Qt::Key(key)); }

} // namespace

TEST(VSelList, LayoutOfCellsAndScrollBar)
{
    Host a(4);
    // Everything fits: no bar, and the cells share the full height.
    EXPECT_FALSE(a.list.horizontalScrollBar()->isVisible());
    CRect r;
    ASSERT_EQ(a.list.GetRect(1, 0, &r), 1);
    const int h = a.list.viewport()->height();
    EXPECT_EQ(r.bottom + 1 + (h - 2 * (h / 2)) / 2, h / 2 * 2 + (h - 2 * (h / 2)) / 2);
    EXPECT_EQ(a.list.GetRect(1, 1, &r), 1);
    EXPECT_EQ(r.Height(), 15);

    Host b(20);
    EXPECT_TRUE(b.list.horizontalScrollBar()->isVisible());
    EXPECT_EQ(b.list.horizontalScrollBar()->maximum(), 7);

    Host c(20, 0);
    EXPECT_TRUE(c.list.verticalScrollBar()->isVisible());
    EXPECT_FALSE(c.list.horizontalScrollBar()->isVisible());

    QWidget window;
    CWnd wnd(&window);
    TestSel one;
    one.CreateList(0, 0, CRect(0, 0, 50, 50), 7, &wnd);
    EXPECT_EQ(one.GetWidthCnt(), 1);
    EXPECT_EQ(one.GetHeightCnt(), 1);
    EXPECT_EQ(one.GetDlgCtrlID(), 7u);
}

TEST(VSelList, ArrowKeysSkipRefusedRecords)
{
    Host h(12);
    TestSel& l = h.list;
    l.SetSel(4);
    Key(&l, Qt::Key_Down); // 5 is refused
    EXPECT_EQ(l.GetSel(), 6);
    Key(&l, Qt::Key_Up); // the record before is refused, so the search goes forward again
    EXPECT_EQ(l.GetSel(), 6);
    l.SetSel(4);
    Key(&l, Qt::Key_Right); // a line is a column of 2 records
    EXPECT_EQ(l.GetSel(), 6);
    Key(&l, Qt::Key_Left);
    EXPECT_EQ(l.GetSel(), 4);
    l.SetSel(7);
    Key(&l, Qt::Key_Left); // 5 refused, so 3
    EXPECT_EQ(l.GetSel(), 3);
    EXPECT_EQ(l.clicks, std::vector<int>({6, 6, 6, 4, 3}));
    Key(&l, Qt::Key_End);
    EXPECT_EQ(l.GetSel(), 11);
    EXPECT_EQ(l.GetFirstLine(), 3);
    Key(&l, Qt::Key_Home);
    EXPECT_EQ(l.GetSel(), 0);
    EXPECT_EQ(l.GetFirstLine(), 0);

    // An empty list: Home clears and reports -1, End does nothing.
    Host e(0);
    Key(&e.list, Qt::Key_Home);
    EXPECT_EQ(e.list.clicks, std::vector<int>({-1}));
    Key(&e.list, Qt::Key_End);
    EXPECT_EQ(e.list.clicks, std::vector<int>({-1}));
}

TEST(VSelList, PageKeysKeepThePlaceInTheLine)
{
    Host h(19);
    TestSel& l = h.list;
    l.refused = -1;
    l.SetSel(5); // line 2, the last visible line
    Key(&l, Qt::Key_PageDown);
    EXPECT_EQ(l.GetFirstLine(), 3);
    EXPECT_EQ(l.GetSel(), 11);
    // On the last page the place is empty in the last line: the nearest earlier line is taken.
    l.SetSel(15);
    EXPECT_EQ(l.GetFirstLine(), 7);
    Key(&l, Qt::Key_PageDown);
    EXPECT_EQ(l.GetSel(), 17);
    Key(&l, Qt::Key_PageUp);
    EXPECT_EQ(l.GetSel(), 15);
    Key(&l, Qt::Key_PageUp);
    EXPECT_EQ(l.GetFirstLine(), 4);
    EXPECT_EQ(l.GetSel(), 9);
}

TEST(VSelList, WheelScrollsOneLinePerTurn)
{
    Host h(20);
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -960), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(h.list.viewport(), &wheel);
    EXPECT_EQ(h.list.GetFirstLine(), 1);
}

// The selection stays on its record when records are inserted or removed before it.
TEST(VSelList, SelectionFollowsItsRecord)
{
    Host h(8);
    TestSel& l = h.list;
    l.refused = -1;
    l.SetSel(7);
    l.IntRec(0, 2);
    EXPECT_EQ(l.GetRecCnt(), 10);
    EXPECT_EQ(l.GetSel(), 9);
    l.DelRec(0, 3);
    EXPECT_EQ(l.GetSel(), 6);
    // Removing the selected record hands the selection n records back.
    l.DelRec(5, 2);
    EXPECT_EQ(l.GetSel(), 4);
    l.DelRec(0, 5);
    EXPECT_EQ(l.GetRecCnt(), 0);
    EXPECT_EQ(l.GetSel(), -1);
}

TEST(VSelList, ClickAndDragOutScrollsOnATimer)
{
    Host h(20);
    TestSel& l = h.list;
    QWidget* vp = l.viewport();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, h.Centre(3));
    EXPECT_EQ(l.GetSel(), 3);
    EXPECT_EQ(l.clicks.back(), 3);
    // A click near the edge of a centred cell picks that cell.
    CRect r;
    l.GetRect(2, 0, &r);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 1, r.top + 1));
    EXPECT_EQ(l.GetSel(), 2);

    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, h.Centre(0));
    QTest::mouseMove(vp, h.Centre(1));
    QTest::mouseMove(vp, QPoint(vp->width() + 20, 20));
    EXPECT_EQ(l.GetFirstLine(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(l.GetFirstLine() >= 3, 3000);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, QPoint(vp->width() + 20, 20));
    EXPECT_EQ(l.GetSel(), 2); // released over no cell: the old selection stays
    EXPECT_EQ(l.clicks.back(), 2);
    const int first = l.GetFirstLine();
    // Released: the pause is over, and one that fires all the same scrolls nothing.
    auto* pause = l.findChild<QTimer*>(QStringLiteral("dragScroll"));
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isActive());
    pause->start(0);
    QTRY_VERIFY_WITH_TIMEOUT(!pause->isActive(), 3000);
    EXPECT_EQ(l.GetFirstLine(), first);

    QDir().mkpath(QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots"));
    EXPECT_TRUE(h.window.grab().save(QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots/VSelList.png")));
}
