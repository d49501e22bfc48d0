// A window's surface takes the widget's size when it is next drawn on or shown: the pixels that fit
// stay, the rest take the fill colour, and what is marked for repaint is clipped to the new size.

#include "VWndSurface.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(VWndSurface, TakesTheLastSizeKeepingThePixelsThatFit)
{
    QWidget widget;
    widget.resize(40, 30);
    VWndSurface surface(&widget, RGB(10, 20, 30));
    ASSERT_EQ(QSize(40, 30), surface.Image().size());
    EXPECT_EQ(qRgb(10, 20, 30), surface.Image().pixel(39, 29));
    surface.Image().fill(qRgb(200, 0, 0));
    surface.Resize(QSize(10, 10));
    surface.Resize(QSize(60, 20));
    surface.Invalidate(nullptr, TRUE);
    CRect box;
    BOOL erase = FALSE;
    ASSERT_TRUE(surface.TakeInvalid(&box, &erase));
    EXPECT_EQ(CRect(0, 0, 60, 20), box);
    EXPECT_TRUE(erase);
    const QImage& image = surface.Image();
    ASSERT_EQ(QSize(60, 20), image.size());
    EXPECT_EQ(qRgb(200, 0, 0), image.pixel(39, 19));
    EXPECT_EQ(qRgb(10, 20, 30), image.pixel(40, 0));
    // A size of nothing keeps one pixel to draw on.
    surface.Resize(QSize(0, -5));
    EXPECT_EQ(QSize(1, 1), surface.Image().size());
}
