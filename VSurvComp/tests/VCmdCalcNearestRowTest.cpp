#include "VCmdCalcNearestRow.h"

#include <gtest/gtest.h>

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
