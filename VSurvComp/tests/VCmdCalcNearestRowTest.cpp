#include "VCmdCalcNearestRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The smallest distance wins and the first of equal ones; rows without a point never do.
TEST(VCmdCalcNearestRow, FirstOfTheNearestAmongRowsWithAPoint)
{
    const double none = kVCmdCalcNoPoint;
    const struct {
        std::vector<double> dist;
        int expected;
    } rows[] = {
        {{}, -1},         {{none, none}, -1}, {{4.0, 2.0, 3.0}, 1}, {{2.0, 5.0, 2.0}, 0}, {{none, 7.0, none, 1.0}, 3},
        {{none, 0.0}, 1},
    };
    for (const auto& r : rows) {
        const int got =
            VCmdCalcNearestRow(static_cast<int>(r.dist.size()), [&](int i) { return r.dist[static_cast<size_t>(i)]; });
        EXPECT_EQ(got, r.expected) << r.dist.size() << " rows";
    }
}

// A row of several points counts by its nearest one; a row of none offers no point.
TEST(VCmdCalcNearestRow, ARowOfSeveralPointsIsAsNearAsItsNearest)
{
    const std::vector<VPt> pts = {{10.0, 0.0}, {3.0, 4.0}, {-6.0, -8.0}};
    const auto at = [&](int k) { return pts[static_cast<size_t>(k)]; };
    EXPECT_DOUBLE_EQ(VCmdCalcNearestOf(3, at, VPt{0.0, 0.0}), 5.0);
    EXPECT_DOUBLE_EQ(VCmdCalcNearestOf(1, at, VPt{0.0, 0.0}), 10.0);
    EXPECT_TRUE(std::isnan(VCmdCalcNearestOf(0, at, VPt{0.0, 0.0})));
    // The rows' distances as the row scan takes them: the second row's far point does not hide
    // its near one.
    const std::vector<std::vector<VPt>> rows = {{{9.0, 0.0}, {8.0, 0.0}}, {{100.0, 0.0}, {1.0, 1.0}}, {}};
    const int got = VCmdCalcNearestRow(3, [&](int i) {
        const std::vector<VPt>& r = rows[static_cast<size_t>(i)];
        const auto point = [&](int k) { return r[static_cast<size_t>(k)]; };
        return VCmdCalcNearestOf(static_cast<int>(r.size()), point, VPt{0.0, 0.0});
    });
    EXPECT_EQ(got, 1);
}
