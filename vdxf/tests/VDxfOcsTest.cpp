// Entities of a plane read into world coordinates by the arbitrary-axis rule, checked against
// the rule worked out here on its own.

#include "VDxfInsert.h"
#include "VDxfLine.h"
#include "VDxfPoly.h"
#include "VDxfTestUtil.h"
#include "VDxfText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct V3 {
    double x, y, z;
};

V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

V3 Unit(V3 a)
{
    const double l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return {a.x / l, a.y / l, a.z / l};
}

// The object axes of a normal, as the DXF reference states them.
void Axes(V3 n, V3& ax, V3& ay)
{
    n = Unit(n);
    ax = Unit(std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64 ? Cross({0, 1, 0}, n) : Cross({0, 0, 1}, n));
    ay = Unit(Cross(n, ax));
}

V3 World(V3 n, V3 p)
{
    V3 ax, ay;
    Axes(n, ax, ay);
    n = Unit(n);
    return {p.x * ax.x + p.y * ay.x + p.z * n.x, p.x * ax.y + p.y * ay.y + p.z * n.y,
            p.x * ax.z + p.y * ay.z + p.z * n.z};
}

std::string Ext(V3 n)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "210\r\n%.17g\r\n220\r\n%.17g\r\n230\r\n%.17g\r\n", n.x, n.y, n.z);
    return buf;
}

} // namespace

// Arcs and circles of mirrored and tilted planes: the centre lands where the rule puts it, and
// for planes seen from above the ends of the arc lie where the rule puts the object-plane ends.
TEST(VDxfOcs, ArcsAndCirclesLandInTheWorld)
{
    const V3 normals[] = {{0, 0, -1}, {0, 0, 1}, {0.01, 0.005, -1}, {0.6, 0, 0.8}, {0, -0.6, -0.8}};
    for (const V3& n : normals) {
        VDxfArc arc;
        VDxfReadInto(arc, "10\r\n10\r\n20\r\n5\r\n30\r\n2\r\n40\r\n3\r\n50\r\n20\r\n51\r\n110\r\n" + Ext(n));
        const V3 c = World(n, {10, 5, 2});
        EXPECT_NEAR(arc.X, c.x, 1e-9);
        EXPECT_NEAR(arc.Y, c.y, 1e-9);
        EXPECT_NEAR(arc.Z, c.z, 1e-9);
        const V3 s = World(n, {10 + 3 * std::cos(20 * kDeg), 5 + 3 * std::sin(20 * kDeg), 2});
        const V3 e = World(n, {10 + 3 * std::cos(110 * kDeg), 5 + 3 * std::sin(110 * kDeg), 2});
        // On the drawing the arc runs counter-clockwise from StartAngle; mirrored planes swap the ends.
        const bool mirrored = n.z < 0;
        const V3& first = mirrored ? e : s;
        const V3& last = mirrored ? s : e;
        // A tilted plane draws the arc as part of an ellipse; only planes parallel to the drawing keep it an arc.
        if (n.x == 0 && n.y == 0) {
            EXPECT_NEAR(arc.X + 3 * std::cos(arc.StartAngle * kDeg), first.x, 1e-6) << n.x << n.y << n.z;
            EXPECT_NEAR(arc.Y + 3 * std::sin(arc.StartAngle * kDeg), first.y, 1e-6);
            EXPECT_NEAR(arc.X + 3 * std::cos(arc.EndAngle * kDeg), last.x, 1e-6);
            EXPECT_NEAR(arc.Y + 3 * std::sin(arc.EndAngle * kDeg), last.y, 1e-6);
        }
        VDxfCircle circle;
        VDxfReadInto(circle, "10\r\n-7\r\n20\r\n4\r\n30\r\n0\r\n40\r\n2.5\r\n" + Ext(n));
        const V3 cc = World(n, {-7, 4, 0});
        EXPECT_NEAR(circle.X, cc.x, 1e-9);
        EXPECT_NEAR(circle.Y, cc.y, 1e-9);
    }
}

// A mirrored light-weight polyline keeps its vertices on the drawing and its arcs bulging to the
// same side; a 2D POLYLINE read by the document does the same with its vertices.
TEST(VDxfOcs, PolylinesLandInTheWorld)
{
    VDxfLWPoly lw;
    VDxfReadInto(lw, "38\r\n3\r\n10\r\n1\r\n20\r\n1\r\n42\r\n0.5\r\n10\r\n5\r\n20\r\n1\r\n" + Ext({0, 0, -1}));
    ASSERT_EQ(lw.PtCnt(), 2);
    EXPECT_DOUBLE_EQ(lw.X(0), -1.0);
    EXPECT_DOUBLE_EQ(lw.X(1), -5.0);
    EXPECT_DOUBLE_EQ(lw.F(0), -0.5);

    const std::string text = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nPOLYLINE\r\n66\r\n1\r\n30\r\n2\r\n" +
                             Ext({0, 0, -1}) +
                             "0\r\nVERTEX\r\n10\r\n2\r\n20\r\n3\r\n42\r\n1\r\n0\r\nVERTEX\r\n10\r\n6\r\n20\r\n3\r\n"
                             "0\r\nSEQEND\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, text), 1);
    auto* poly = static_cast<VDxfPoly*>(doc.TopData());
    ASSERT_EQ(poly->Count, 2);
    auto* v = static_cast<VDxfVertex*>(poly->TopData());
    EXPECT_DOUBLE_EQ(v->X, -2.0);
    EXPECT_DOUBLE_EQ(v->Y, 3.0);
    EXPECT_DOUBLE_EQ(v->Z, -2.0);
    EXPECT_DOUBLE_EQ(v->Bulge, -1.0);
}

// A mirrored text stands where the rule puts it and reads backwards; the flag travels with it.
TEST(VDxfOcs, MirroredTextReadsBackwards)
{
    VDxfText t;
    VDxfReadInto(t, "10\r\n12\r\n20\r\n3\r\n50\r\n30\r\n1\r\nA\r\n" + Ext({0, 0, -1}));
    EXPECT_DOUBLE_EQ(t.X, -12.0);
    EXPECT_DOUBLE_EQ(t.Y, 3.0);
    EXPECT_EQ(t.Generation & 2, 2);
    // The reading direction of a backward text is its rotation turned half round: object 30
    // degrees is world 150, so the glyphs run towards 330.
    EXPECT_NEAR(t.Rotation, 330.0, 1e-9);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(t));
    EXPECT_NE(std::find(p.begin(), p.end(), std::make_pair(std::string("71"), std::string("2"))), p.end());
    // A plain text writes no generation flags, and its vertical alignment when it has one.
    VDxfText plain;
    plain.VAlign = 2;
    const VPairs q = VDxfPairsOf(VDxfBytesOf(plain));
    EXPECT_EQ(std::count_if(q.begin(), q.end(), [](const auto& pr) { return pr.first == "71"; }), 0);
    EXPECT_EQ(q.back(), std::make_pair(std::string("73"), std::string("2")));
}

// A mirrored insert is the same placement with the block flipped across its own X axis.
TEST(VDxfOcs, MirroredInsertFlipsTheBlock)
{
    VDxfInsert ins;
    VDxfReadInto(ins, "2\r\nB\r\n10\r\n20\r\n20\r\n10\r\n41\r\n2\r\n42\r\n1.5\r\n50\r\n30\r\n" + Ext({0, 0, -1}));
    EXPECT_DOUBLE_EQ(ins.X, -20.0);
    EXPECT_NEAR(ins.Rotation, 150.0, 1e-9);
    EXPECT_DOUBLE_EQ(ins.ScaleX, 2.0);
    EXPECT_DOUBLE_EQ(ins.ScaleY, -1.5);
    // The block point (10, 5) goes where the object plane puts it.
    const V3 want = World({0, 0, -1}, {20 + 2 * 10 * std::cos(30 * kDeg) - 1.5 * 5 * std::sin(30 * kDeg),
                                       10 + 2 * 10 * std::sin(30 * kDeg) + 1.5 * 5 * std::cos(30 * kDeg), 0});
    const double c = std::cos(ins.Rotation * kDeg), s = std::sin(ins.Rotation * kDeg);
    EXPECT_NEAR(ins.X + c * 20 - s * (ins.ScaleY * 5), want.x, 1e-9);
    EXPECT_NEAR(ins.Y + s * 20 + c * (ins.ScaleY * 5), want.y, 1e-9);
}
