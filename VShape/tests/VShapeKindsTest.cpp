#include "VShapeKindSamples.h"

#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGJoin.h"
#include "VGPieces.h"
#include "VMatrix.h"
#include "VRecordDC.h"
#include "VShapeDraw.h"
#include "VShapeKinds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// What each kind's row in the tables gives for its sample: the points a point index counts,
// whether it joins a chain, whether its polyline is closed, and its length where a figure of
// its own is known (negative where it is not).
struct KindRow {
    VShapeID id;
    int ptNum;
    bool chains;
    int closed;
    double length;
};

const KindRow kRows[] = {
    {VShapeIDPoint, 1, true, 0, 0.0},
    {VShapeIDLine, 2, true, 0, 50.0},
    {VShapeIDCircle, 1, false, 1, 14 * kPi},
    {VShapeIDCir3Pt, 3, false, 1, 10 * kPi},
    {VShapeIDArc, 3, true, 0, 5 * kPi},
    {VShapeIDArcAng, 2, true, 0, 4 * 1.7},
    {VShapeIDRect, 4, false, 1, 30.0},
    {VShapeIDRectAng, 4, false, 1, 30.0},
    {VShapeIDPoly, 3, true, 0, 70.0},
    {VShapeIDSpline, 4, true, 0, -1},
    {VShapeIDBezier, 4, true, 0, -1},
    {VShapeIDEllipse, 1, false, 0, -1},
    {VShapeIDEllipseArc, 2, true, 0, -1},
    {VShapeIDString, 2, false, 1, -1},
    {VShapeIDFrame, 1, false, 1, 2 * (30 + 10)},
    {VShapeIDItem, 1, false, 1, 2 * (40 + 20)},
    {VShapeIDMix, 5, false, 1, 40.0},
    {VShapeIDClothoid, 1, true, 0, -1},
};

double ChordLength(const VPoly& p)
{
    double sum = 0.0;
    const int n = p.GetPtNum();
    for (int i = 0; i + 1 < n + (p.closed ? 1 : 0); ++i) {
        const VPt& a = *p.Pt(i);
        const VPt& b = *p.Pt((i + 1) % n);
        sum += std::hypot(b.x - a.x, b.y - a.y);
    }
    return sum;
}

} // namespace

TEST(VShapeKinds, RowsLookUpOnlyKinds)
{
    constexpr int rows[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int id = 0; id < VShapeKindCount; ++id) EXPECT_EQ(VShapeKindRow(rows, id, -1), id);
    EXPECT_EQ(VShapeKindRow(rows, -1, -1), -1);
    EXPECT_EQ(VShapeKindRow(rows, VShapeKindCount, -1), -1);
    EXPECT_EQ(VShapeKindRow(rows, static_cast<const VShape*>(nullptr), -1), -1);
    const VLine line;
    EXPECT_EQ(VShapeKindRow(rows, &line, -1), VShapeIDLine);
}

// Every kind has its row in the point count, chain, polyline, bounds, length, equality and
// drawing tables, and each gives what that kind's sample should.
TEST(VShapeKinds, EveryKindHasItsRowInEachTable)
{
    const auto samples = VTestKindSamples();
    ASSERT_EQ(samples.size(), std::size(kRows));
    for (size_t i = 0; i < samples.size(); ++i) {
        const VShape& e = *samples[i];
        const KindRow& row = kRows[i];
        SCOPED_TRACE(row.id);
        ASSERT_EQ(e.GetID(), row.id);
        EXPECT_EQ(VGGetVShapeToPtNum(&e), row.ptNum);
        EXPECT_EQ(VGIsChainKind(&e), row.chains);

        VPoly poly;
        ASSERT_EQ(VShapeToVPoly(&e, &poly), 1);
        EXPECT_EQ(poly.closed, row.closed);
        VRect box;
        ASSERT_EQ(VShapeToVRect(&e, &box), 1);
        box.Sort();
        for (int k = 0; k < poly.GetPtNum(); ++k) {
            const VPt& p = *poly.Pt(k);
            EXPECT_TRUE(p.x >= box.x1 - 1e-9 && p.x <= box.x2 + 1e-9 && p.y >= box.y1 - 1e-9 && p.y <= box.y2 + 1e-9)
                << k;
        }

        const double length = VGGetLength(&e);
        if (row.length >= 0) {
            EXPECT_NEAR(length, row.length, 1e-9);
        } else if (row.id != VShapeIDString && row.id != VShapeIDEllipse) {
            // Curves measure close to the chords of their polyline; an ellipse's length is a
            // figure of its radii.
            EXPECT_NEAR(length, ChordLength(poly), 0.02 * length);
        }

        VMix same, alsoSame, moved;
        same.AddElm(e.Clone(), 0);
        alsoSame.AddElm(e.Clone(), 0);
        std::unique_ptr<VShape> away(e.Clone());
        VMatrix m;
        m.Move(1, 2);
        away->Matrix(m);
        moved.AddElm(away.release(), 0);
        EXPECT_EQ(same == alsoSame, 1);
        EXPECT_EQ(same == moved, 0);

        VRecordDC dc;
        VShapeDraw(&e, &dc, nullptr, nullptr);
        EXPECT_FALSE(dc.Calls().empty());
    }
}

// A mix hands out a member that joins a chain as a polyline of its run and any other member as
// a copy of itself, and appends every kind to a polyline through its own points.
TEST(VShapeKinds, MixMembersOfEveryKind)
{
    const auto samples = VTestKindSamples();
    for (size_t i = 0; i < samples.size(); ++i) {
        const VShape& e = *samples[i];
        SCOPED_TRACE(e.GetID());
        VMix mix;
        mix.AddElm(e.Clone(), 0);
        VGBuff out;
        ASSERT_EQ(mix.GetData(&out), 1);
        ASSERT_EQ(out.GetNum(), 1);
        const VShape* got = out.Get(0);
        EXPECT_EQ(got->GetID(), kRows[i].chains ? VShapeIDPoly : e.GetID());

        VPoly joined;
        VGPolyPlusVShape(&joined, &e);
        VPoly alone;
        ASSERT_EQ(VShapeToVPoly(&e, &alone), 1);
        EXPECT_EQ(joined.GetPtNum(), alone.GetPtNum());
        for (int k = 0; k < std::min(joined.GetPtNum(), alone.GetPtNum()); ++k)
            EXPECT_EQ(*joined.Pt(k), *alone.Pt(k)) << k;
        out.Clear(1);
    }
}
