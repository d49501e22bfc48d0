#include "VGCCPointBuff.h"
#include "VGMatrix.h"
#include "VMatrix.h"
#include "VPt.h"
#include "VRecordDC.h"
#include "VShapeDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// A matrix of a kind of its own that converts as the plain one does.
struct CopiedMatrix : VMatrix {
    explicit CopiedMatrix(const VMatrix& m) : VMatrix(m) {}
};

// A matrix whose conversion exchanges the axes after the affine map.
struct SwappingMatrix : VMatrix {
    explicit SwappingMatrix(const VMatrix& m) : VMatrix(m) {}
    void ConvXY(double* x, double* y) const override
    {
        VMatrix::ConvXY(x, y);
        std::swap(*x, *y);
    }
};

// The call the point buffer makes of the same points: what an outline has always drawn.
std::string BufferedCall(const std::vector<VPt>& pts, const VMatrix* m)
{
    VRecordDC dc;
    VGCCPointBuff buff;
    buff.AppendPts(pts.data(), static_cast<int>(pts.size()), m);
    dc.Polygon(buff.GetPoints(), buff.GetCount());
    return dc.Calls().front().ToString();
}

// The calls an outline makes, one a line.
std::string OutlineCalls(const std::vector<VPt>& pts, const VMatrix* m)
{
    VRecordDC dc;
    VShapeDrawOutline(pts.data(), static_cast<int>(pts.size()), &dc, m);
    std::string out;
    for (const std::string& line : dc.Lines()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

VMatrix Turned(double scale, double angle, double dx, double dy)
{
    VMatrix m;
    m.Turn(angle);
    m.Scale(scale, -scale);
    m.Move(dx, dy);
    return m;
}

} // namespace

// An outline is one Polygon call of the points the point buffer makes of it, through every kind
// of matrix: rounded halves away from zero, a point within a pixel of the one kept last left out,
// far-off and undefined coordinates held as the buffer holds them.
TEST(VShapeDrawOutlineTest, OutlinesDrawTheRunOfThePointBuffer)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const VMatrix screen = Turned(3.7, 0.5235987755982988, 120.25, 260.5);
    const VMatrix plain;
    VGMatrix user;
    user.Scale(2.0, 2.0);
    user.Turn(1.2);
    user.Move(-3.5, 7.5);
    const struct {
        const char* what;
        std::vector<VPt> pts;
        const VMatrix* m;
    } cases[] = {
        {"a turned text box", {{10, 20}, {14.2, 22.1}, {13.4, 23.7}, {9.2, 21.6}}, &screen},
        {"halves", {{0.5, -0.5}, {2.5, -2.5}, {-1.5, 4.5}, {-3.5, -0.5}}, &plain},
        {"beside halves and zeros",
         {{0.49999999999999994, -0.49999999999999994},
          {-0.0, 0.0},
          {2.5000000000000004, -2.4999999999999996},
          {-4.500000000000001, 7.499999999999999}},
         &plain},
        {"at the rounding's range", {{1073741824.0, -1073741824.0}, {1073741824.5, 3}, {-3, -1073741825.0}}, &plain},
        {"a box inside one pixel", {{3.1, 3.1}, {3.3, 3.1}, {3.3, 3.2}, {3.1, 3.2}}, &plain},
        {"a run creeping a pixel at a time", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 5}}, &plain},
        {"far off and undefined", {{1e300, 0}, {nan, 5}, {-1e300, -1e300}, {3, 4}}, &plain},
        {"no matrix", {{1.4, 1.6}, {8.5, 1.5}, {8.49, -7.5}}, nullptr},
        {"no matrix, far off", {{std::numeric_limits<double>::infinity(), 2}, {0, nan}, {-4, -4}}, nullptr},
        {"the user kind", {{1, 1}, {5, 1}, {5, 3}, {1, 3}}, &user},
        {"one point", {{7.7, -7.7}}, &screen},
        {"eight points", {{0, 0}, {4, 0}, {8, 0}, {8, 4}, {8, 8}, {4, 8}, {0, 8}, {0, 4}}, &screen},
        {"nine points", {{0, 0}, {4, 0}, {8, 0}, {8, 4}, {8, 8}, {4, 8}, {0, 8}, {0, 4}, {1, 1}}, &screen},
    };
    for (const auto& c : cases) {
        const std::string want = BufferedCall(c.pts, c.m);
        EXPECT_EQ(OutlineCalls(c.pts, c.m), want) << c.what;
        if (!c.m) continue;
        const CopiedMatrix copied(*c.m);
        EXPECT_EQ(OutlineCalls(c.pts, &copied), want) << c.what << ", a matrix of another kind";
    }
    // A box of a few pixels keeps its four corners.
    EXPECT_EQ(OutlineCalls({{1, 1}, {4, 1}, {4, 3}, {1, 3}}, &plain), "Polygon(1,1 4,1 4,3 1,3)");
    EXPECT_EQ(OutlineCalls({{1, 1}, {1.6, 1}, {4, 1}}, &plain), "Polygon(1,1 4,1)");
}

// A matrix kind with a conversion of its own is asked for every point.
TEST(VShapeDrawOutlineTest, ADerivedConversionIsHonoured)
{
    const VMatrix screen = Turned(2.0, 0.3, 40.5, 80.25);
    const SwappingMatrix swapping(screen);
    const std::vector<VPt> box = {{10, 20}, {16, 21}, {15.5, 24}, {9.5, 23}};
    const std::string got = OutlineCalls(box, &swapping);
    EXPECT_EQ(got, BufferedCall(box, &swapping));
    EXPECT_NE(got, OutlineCalls(box, &screen));
}

// Nothing to draw, or nothing to draw on: no call.
TEST(VShapeDrawOutlineTest, EmptyOutlinesDrawNothing)
{
    const VPt p{1, 2};
    VRecordDC dc;
    VShapeDrawOutline(&p, 0, &dc, nullptr);
    VShapeDrawOutline(nullptr, 4, &dc, nullptr);
    VShapeDrawOutline(&p, 1, nullptr, nullptr);
    EXPECT_TRUE(dc.Calls().empty());
}
