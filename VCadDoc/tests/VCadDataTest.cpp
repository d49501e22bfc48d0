// Record metadata in user data: values, absent blocks, blocks of the wrong size, heights.

#include "VCadData.h"
#include "VCElm.h"
#include "VLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const VGdbRec& r)
{
    std::vector<std::string> v;
    for (int i = 0; i < r.GetUserDataNum(); ++i) v.push_back(r.GetUserDataName(i)->GetString());
    std::sort(v.begin(), v.end());
    return v;
}

double H(const VGdbRec& r, int i)
{
    double v = -1;
    VCDataGetH(&r, &v, i);
    return v;
}

} // namespace

TEST(VCadData, ValuesAndAbsentBlocks)
{
    VCElm e;
    EXPECT_EQ(VCDataGetTime(&e), 0);
    EXPECT_EQ(VCDataGetCmdID(&e), 0u);
    VCDataSetCmdID(&e, 40123);
    VCDataSetDataType(&e, 7);
    VCDataSetTime(&e, 1700000000LL);
    VCDataSetUpTime(&e, 1700000500LL);
    EXPECT_EQ(VCDataGetCmdID(&e), 40123u);
    EXPECT_EQ(VCDataGetDataType(&e), 7u);
    EXPECT_EQ(VCDataGetTime(&e), 1700000000LL);
    EXPECT_EQ(VCDataGetUpTime(&e), 1700000500LL);
    EXPECT_EQ(e.GetUserDataSize("CMDID"), 4u);
    EXPECT_EQ(e.GetUserDataSize("TIME_C"), 8u);
}

// A block of another size under a height name is never copied into the caller's double.
TEST(VCadData, WrongSizedBlocksAreRefused)
{
    VCElm e;
    const BYTE big[32] = {1, 2, 3};
    e.SetUserData("H", big, sizeof big);
    e.SetUserData("H3", big, 4);
    e.SetUserData("CMDID", big, 8);
    double guard[2] = {-7.0, -9.0};
    EXPECT_EQ(VCDataGetH(&e, &guard[0], -1), 0);
    EXPECT_EQ(VCDataGetH(&e, &guard[0], 3), 0);
    EXPECT_EQ(guard[0], -7.0);
    EXPECT_EQ(guard[1], -9.0);
    EXPECT_EQ(VCDataIsH(&e, -1), 1);
    EXPECT_EQ(VCDataGetCmdID(&e), 0u);
}

TEST(VCadData, OwnHeightIsNotAVertexHeight)
{
    VCElm e;
    VCDataSetH(&e, 12.5, 0);
    EXPECT_EQ(VCDataIsH(&e, -1), 0);
    VCDataSetH(&e, 3.25, -1);
    EXPECT_EQ(VCDataIsH(&e, -1), 1);
    EXPECT_EQ(H(e, -1), 3.25);
    EXPECT_EQ(H(e, 0), 12.5);
}

TEST(VCadData, InsertDeleteAndClearHeights)
{
    VCElm e;
    for (int i = 0; i < 3; ++i) VCDataSetH(&e, 10.0 + i, i);
    VCDataInsH(&e, 1, -1);
    EXPECT_EQ(Names(e), (std::vector<std::string>{"H0", "H2", "H3"}));
    EXPECT_EQ(H(e, 0), 10.0);
    EXPECT_EQ(H(e, 2), 11.0);
    EXPECT_EQ(H(e, 3), 12.0);

    VCElm none;
    VCDataInsH(&none, 0, -1);
    EXPECT_EQ(none.GetUserDataNum(), 0);

    VCElm d;
    for (int i = 0; i < 3; ++i) VCDataSetH(&d, 1.0 + i, i);
    VCDataDelH(&d, 1);
    EXPECT_EQ(Names(d), (std::vector<std::string>{"H0", "H2"}));

    VCElm c;
    VCDataSetH(&c, 1, -1);
    VCDataSetH(&c, 2, 0);
    VCDataSetH(&c, 3, 15);
    c.SetUserData("Hx", "ab", 2);
    c.SetUserData("PtNo", "12", 2);
    VCDataClearH(&c);
    EXPECT_EQ(Names(c), (std::vector<std::string>{"Hx", "PtNo"}));
}

// Heights set at once are the heights set one by one: on a new record (past the names kept
// ready, too) and on one that holds some already, whose entries are replaced, never doubled; the
// record's own height stays its own.
TEST(VCadData, HeightsSetAtOnceAreTheHeightsSetOneByOne)
{
    std::vector<double> h;
    for (int i = 0; i < 20; ++i) h.push_back(0.5 * i - 3);
    VCElm fresh, held;
    VCDataSetH(&fresh, 9.0, -1);
    VCDataSetHs(&fresh, h.data(), static_cast<int>(h.size()));
    VCDataSetH(&held, 7.0, 3);
    held.SetUserData("PtNo", "12", 2);
    VCDataSetHs(&held, h.data(), 5);
    EXPECT_EQ(fresh.GetUserDataNum(), 21);
    EXPECT_EQ(H(fresh, -1), 9.0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(H(fresh, i), h[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Names(held), (std::vector<std::string>{"H0", "H1", "H2", "H3", "H4", "PtNo"}));
    EXPECT_EQ(H(held, 3), h[3]);
}
