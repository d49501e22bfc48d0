#include "VWidgetColor.h"

#include <gtest/gtest.h>

// The worked examples on RGB(200, 100, 50), and the wrap of a percentage above 135.
TEST(VWidgetColor, TransformsGiveTheDocumentedChannels)
{
    const COLORREF c = RGB(200, 100, 50);
    EXPECT_EQ(VWidgetChgColorDarke(128, c), RGB(100, 50, 25));
    EXPECT_EQ(VWidgetChgColorLighte(128, c), RGB(228, 178, 153));
    EXPECT_EQ(VWidgetChgColorDarke(0, c), c);
    EXPECT_EQ(VWidgetChgColorDarke(255, c), RGB(0, 0, 0));
    EXPECT_EQ(VWidgetChgColorLighte(0, c), c);
    EXPECT_EQ(VWidgetChgColorLighte(255, c), RGB(255, 255, 255));

    struct Row {
        BYTE percent;
        COLORREF expected;
    };
    const Row rows[] = {
        {80, RGB(110, 10, 0)}, {20, RGB(255, 190, 140)}, {0, RGB(255, 250, 200)}, {50, c}, {136, RGB(198, 98, 48)},
    };
    for (const Row& r : rows) {
        COLORREF v = c;
        VWidgetChgColorPercent(&v, r.percent);
        EXPECT_EQ(v, r.expected) << int(r.percent);
    }
    COLORREF v = c;
    VWidgetChgColorReverse(&v);
    EXPECT_EQ(v, RGB(55, 155, 205));
}

// The top byte of a colour never survives a transform.
TEST(VWidgetColor, ResultsHaveAZeroTopByte)
{
    const COLORREF c = 0xFF000000u | RGB(10, 20, 30);
    EXPECT_EQ(VWidgetChgColorDarke(10, c) >> 24, 0u);
    EXPECT_EQ(VWidgetChgColorLighte(10, c) >> 24, 0u);
    COLORREF v = c;
    VWidgetChgColorReverse(&v);
    EXPECT_EQ(v, RGB(245, 235, 225));
    VWidgetChgColorPercent(nullptr, 10); // a null colour is left alone
}
