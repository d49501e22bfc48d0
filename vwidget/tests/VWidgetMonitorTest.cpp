#include "VWidgetMonitor.h"

#include "VGBuff.h"
#include "VRect.h"
#include "VSysMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Monitors as the enumeration stores them: x1 left, y1 bottom, x2 right, y2 top.
void AddMonitor(VGBuff& list, int left, int top, int right, int bottom)
{
    list.Add(new VRect(left, bottom, right, top));
}

struct Bounds {
    int xmin, xmax, ymin, ymax;
};

// The placement bounds of the primary monitor: its rectangle less the part outside the work area.
Bounds PrimaryBounds()
{
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    const int dx = g.width() - GetSystemMetrics(SM_CXFULLSCREEN);
    const int dy = g.height() - GetSystemMetrics(SM_CYFULLSCREEN);
    return {g.left() + dx, g.left() + g.width() - dx, g.top() + dy, g.top() + g.height() - dy};
}

} // namespace

TEST(VWidgetMonitor, EnumerationAppendsAndKeepsTheLowerEdgeInY1)
{
    EXPECT_EQ(VWidgetGetNumMonitors(nullptr), 0);
    VGBuff list;
    AddMonitor(list, 0, 0, 10, 10);
    AddMonitor(list, 10, 0, 20, 10);
    const int screens = static_cast<int>(QGuiApplication::screens().size());
    ASSERT_EQ(VWidgetGetNumMonitors(&list), screens + 2);
    const QRect g = QGuiApplication::screens().front()->geometry();
    const auto* m = static_cast<const VRect*>(list.Get(2));
    EXPECT_DOUBLE_EQ(m->x1, g.left());
    EXPECT_DOUBLE_EQ(m->y1, g.top() + g.height());
    EXPECT_DOUBLE_EQ(m->x2, g.left() + g.width());
    EXPECT_DOUBLE_EQ(m->y2, g.top());
}

// The monitor holding the larger part wins, the first on a tie; the answer holds the lower edge
// in top; a monitor merely enclosed by the rectangle is not counted.
TEST(VWidgetMonitor, RectangleBelongsToTheMonitorHoldingMostOfIt)
{
    VGBuff list;
    AddMonitor(list, 0, 0, 100, 100);
    AddMonitor(list, 100, 0, 200, 100);
    struct Row {
        RECT rect;
        int result;
        int left;
    };
    const Row rows[] = {
        {CRect(80, 10, 140, 20), 1, 100},    // mostly on the second
        {CRect(50, 10, 150, 20), 1, 0},      // equal parts: the first enumerated
        {CRect(10, 10, 20, 20), 1, 0},       // wholly inside the first
        {CRect(-10, -10, 150, 110), 1, 100}, // encloses the first, crosses the second
        {CRect(300, 300, 310, 310), 0, 0},   // on no monitor
    };
    for (const Row& r : rows) {
        RECT out = CRect(-1, -1, -1, -1);
        EXPECT_EQ(VWidgetGetRectPlacedMonitorRect(r.rect, list, &out), r.result) << r.rect.left;
        if (r.result) {
            EXPECT_EQ(out.left, r.left);
            EXPECT_EQ(out.right, r.left + 100);
            EXPECT_EQ(out.top, 100);
            EXPECT_EQ(out.bottom, 0);
        } else {
            EXPECT_EQ(out.left, -1); // untouched
        }
    }
}

TEST(VWidgetMonitor, PlacementAboveBelowAndClampedToTheBounds)
{
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    const Bounds b = PrimaryBounds();
    const CPoint mid(g.center().x(), g.center().y());

    // Mode 2 above the point: the window's bottom edge on the point's y.
    CPoint p = VWidgetAutoPos(2, CRect(mid.x, mid.y, mid.x, mid.y), 100, 50);
    EXPECT_EQ(p.x, mid.x);
    EXPECT_EQ(p.y, mid.y - 50);

    // On the left edge just below the top: above and left fail, below fits.
    p = VWidgetAutoPos(2, CRect(b.xmin, b.ymin + 10, b.xmin, b.ymin + 10), 100, 50);
    EXPECT_EQ(p.x, b.xmin);
    EXPECT_EQ(p.y, b.ymin + 11);

    // Larger than the bounds both ways: after five tries it lands on the bounds' minimum.
    p = VWidgetAutoPos(1, CRect(mid.x, mid.y, mid.x, mid.y), g.width() + 100, g.height() + 100);
    EXPECT_EQ(p.x, b.xmin);
    EXPECT_EQ(p.y, b.ymin);

    // Off to the right of the bounds below the point: pulled back to the right edge.
    p = VWidgetAutoPos(1, CRect(b.xmax - 20, mid.y, b.xmax - 20, mid.y), 100, 50);
    EXPECT_EQ(p.x, b.xmax - 100);
    EXPECT_EQ(p.y, mid.y + 1);
}

TEST(VWidgetMonitor, EnsureVisibleMovesOrAligns)
{
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    QWidget reference;
    reference.setGeometry(100, 100, 300, 200);
    QWidget dlg;
    dlg.setGeometry(10, 10, 50, 40);

    // Visible on the monitor: moved there.
    VWidgetDialogEnsureVisible(&dlg, 20, 30, 60, 50, -1, nullptr);
    EXPECT_EQ(dlg.geometry(), QRect(20, 30, 60, 50));

    // The right edge on the monitor's right edge counts as not visible; align -1 leaves it.
    VWidgetDialogEnsureVisible(&dlg, g.right() + 1 - 60, 30, 60, 50, -1, nullptr);
    EXPECT_EQ(dlg.geometry(), QRect(20, 30, 60, 50));

    // Not visible: centred on the reference.
    VWidgetDialogEnsureVisible(&dlg, g.right() + 1 - 60, 30, 60, 50, 0, &reference);
    EXPECT_EQ(dlg.geometry().center(), QRect(100, 100, 300, 200).center());

    // Already centred across but not down: stays where it is.
    dlg.setGeometry(100 + 150 - 30, 10, 60, 50);
    const QRect before = dlg.geometry();
    VWidgetDialogEnsureVisible(&dlg, g.right() + 1 - 60, 30, 60, 50, 0, &reference);
    EXPECT_EQ(dlg.geometry(), before);

    // Top-left alignment.
    VWidgetDialogEnsureVisible(&dlg, g.right() + 1 - 60, 30, 60, 50, 1, &reference);
    EXPECT_EQ(dlg.geometry().topLeft(), QPoint(100, 100));
}

TEST(VWidgetMonitor, WindowMonitorAndAutoPosOfAWindow)
{
    RECT out;
    EXPECT_EQ(VWidgetGetWindowPlacedMonitorRect(static_cast<CWnd*>(nullptr), &out), 0);
    QWidget w;
    w.setGeometry(40, 40, 80, 60);
    CWnd handle(&w);
    ASSERT_EQ(VWidgetGetWindowPlacedMonitorRect(&handle, &out), 1);
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(out.top, g.top() + g.height());
    EXPECT_EQ(out.bottom, g.top());

    const CPoint mid(g.center().x(), g.center().y());
    VWndToAutoPos(2, mid, &handle);
    EXPECT_EQ(w.geometry(), QRect(mid.x, mid.y - 60, 80, 60));
}
