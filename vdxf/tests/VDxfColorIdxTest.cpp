/*
 * Pins the 256-entry colour table of VDxfColorIdx in both directions, index to colour and exact
 * colour to index, and checks that copies stay readable once their source is gone.
 */
#include "VDxfColorIdx.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Red sits in the lowest byte: full red is 255 and full blue is 255 * 65536 = 16711680.
unsigned long Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
}

TEST(VDxfColorIdx, Palette)
{
    VDxfColorIdx c;
    EXPECT_EQ(c.GetCnt(), 256);
    const struct {
        int index;
        unsigned long rgb;
    } rows[] = {
        {0, 0},
        {1, 255},
        {5, 16711680},
        {7, Rgb(255, 255, 255)},
        {8, Rgb(128, 128, 128)},
        {9, Rgb(192, 192, 192)},
        {10, Rgb(255, 0, 0)},
        {11, Rgb(255, 127, 127)},
        {21, Rgb(255, 159, 127)},
        {63, Rgb(178, 204, 102)},
        {249, Rgb(76, 38, 47)},
        {250, Rgb(51, 51, 51)},
        {255, Rgb(255, 255, 255)},
    };
    for (const auto& r : rows) EXPECT_EQ(c.GetColor(r.index), r.rgb) << r.index;
}

TEST(VDxfColorIdx, LowestIndexOfExactColour)
{
    VDxfColorIdx c;
    EXPECT_EQ(c.GetIdx(Rgb(255, 255, 255), 0), 7);
    EXPECT_EQ(c.GetIdx(Rgb(255, 0, 0), 0), 1);
    EXPECT_EQ(c.GetIdx(Rgb(255, 255, 0), 0), 2);
    EXPECT_EQ(c.GetIdx(Rgb(76, 38, 47), 0), 249);
    EXPECT_EQ(c.GetIdx(Rgb(1, 2, 3), 0), 0);
    // The bits above the three colour bytes count too, so this value does not match red at index
    // 1.
    EXPECT_EQ(c.GetIdx(0x01000000ul | 255ul, 0), 0);
}

TEST(VDxfColorIdx, CopiesOwnTheirTables)
{
    auto a = std::make_unique<VDxfColorIdx>();
    VDxfColorIdx b(*a);
    VDxfColorIdx d;
    d = b;
    // A table shared with the source would be gone here, before the reads below.
    a.reset();
    EXPECT_EQ(b.GetColor(63), Rgb(178, 204, 102));
    EXPECT_EQ(d.GetColor(63), Rgb(178, 204, 102));
}
