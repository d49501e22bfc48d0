// The viewer's stored window placement: a rectangle the screens can show is taken back, one off
// every screen, of no size, of a size beyond the screens or with sides that overflow when
// subtracted gives way to the frame's default.

#include "V3DWndPos.h"
#include "CMainFrame.h"
#include "VSysReg.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

void Store(const std::int32_t (&v)[5])
{
    const char* names[5] = {"cretc_l", "cretc_r", "cretc_t", "cretc_b", "showCmd"};
    for (int i = 0; i < 5; ++i) VSysSetUserReg(V3DWNDPOS_SECTION, V3DWNDPOS_ENTRY, names[i], &v[i], 4);
}

} // namespace

TEST(V3DWndPos, RectangleIsTakenOnlyWhereAScreenShowsIt)
{
    const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        int l, r, t, b;
        bool taken;
    } cases[] = {
        {100, 900, 50, 650, true},
        {2000, 2800, 100, 700, true},                // on the second screen
        {-700, 40, 10, 600, true},                   // 40 pixels of it on the first screen
        {-700, 10, 10, 600, false},                  // a sliver only
        {4000, 4800, 0, 600, false},                 // right of every screen
        {100, 900, -2000, -100, false},              // above every screen
        {100, 100, 50, 650, false},                  // no width
        {900, 100, 50, 650, false},                  // sides swapped
        {0, 3201, 0, 600, false},                    // wider than both screens together
        {0, 3200, 0, 1081, false},                   // taller than the screens span
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX, false}, // sides whose difference overflows an int
        {INT_MAX - 10, INT_MAX, 0, 10, false},
        {10, 20, 10, 20, true}, // small, wholly visible
    };
    for (const Case& c : cases) {
        QRect r(1, 2, 3, 4);
        EXPECT_EQ(V3DWndPosRect(c.l, c.r, c.t, c.b, two, &r), c.taken) << c.l << " " << c.r << " " << c.t << " " << c.b;
        if (c.taken)
            EXPECT_EQ(r, QRect(c.l, c.t, c.r - c.l, c.b - c.t));
        else
            EXPECT_EQ(r, QRect(1, 2, 3, 4));
    }
    QRect r;
    EXPECT_FALSE(V3DWndPosRect(0, 100, 0, 100, {}, &r));
}

TEST(V3DWndPos, FrameKeepsItsDefaultForARectangleOffEveryScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        CMainFrame frame;
        const QSize initial = frame.size();
        Store({screen.right() + 5000, screen.right() + 5800, 0, 600, 1});
        const QPoint before = frame.pos();
        EXPECT_EQ(frame.RegWndPos(0), V3DWNDPOS_SHOW);
        EXPECT_EQ(frame.size(), initial);
        EXPECT_EQ(frame.pos(), before);
        Store({0, INT_MAX, 0, INT_MAX, 5});
        EXPECT_EQ(frame.RegWndPos(0), V3DWNDPOS_SHOW);
        EXPECT_EQ(frame.size(), initial);
    }
    {
        CMainFrame frame;
        const QRect fits(screen.left() + 20, screen.top() + 30, 500, 400);
        Store({fits.left(), fits.left() + fits.width(), fits.top(), fits.top() + fits.height(), 1});
        EXPECT_EQ(frame.RegWndPos(0), V3DWNDPOS_SHOW);
        EXPECT_EQ(frame.geometry(), fits);
        Store({0, 0, 0, 0, 2});
        EXPECT_EQ(frame.RegWndPos(0), V3DWNDPOS_SHOW_MAXIMIZED);
        Store({0, 0, 0, 0, 10});
        EXPECT_EQ(frame.RegWndPos(0), 0);
    }
}
