// Seeded property loops over random segments, arcs, circles and polylines: intersection points
// lie on both elements, cut pieces add up to the element, and degenerate input stays finite.

#include "VArc.h"
#include "VCircle.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCross.h"
#include "VGCut.h"
#include "VGDist.h"
#include "VGInside.h"
#include "VGMenseki.h"
#include "VGMove.h"
#include "VGParallel.h"
#include "VGTangent.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// Source of the random input. Draws come from one engine in sequence, so adding or removing a draw
// changes each later case of that test. The engine's raw numbers are fixed by the standard, but
// the distributions are not, so another library may give other shapes for the same seed.
class Gen {
public:
    explicit Gen(unsigned seed) : m_rng(seed) {}
    double U(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    VPt P() { return VPt{U(-10, 10), U(-10, 10)}; }
    int I(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    // A segment, an arc of either direction or a circle.
    std::unique_ptr<VShape> Prim()
    {
        switch (I(0, 2)) {
        case 0: return std::make_unique<VLine>(P(), P());
        case 1: {
            // Start and end angles are drawn independently from just under a full turn, so short
            // and long arcs occur in both directions.
            const VArcAng a(P(), U(0.5, 8), U(0, 6.28), U(0, 6.28), static_cast<unsigned char>(I(0, 1)));
            return std::make_unique<VArc>(a);
        }
        default: return std::make_unique<VCircle>(P(), U(0.5, 8));
        }
    }

    // An open or closed polyline, some segments arcs.
    VPoly Poly()
    {
        VPoly p;
        const int n = I(2, 6);
        for (int i = 0; i < n; ++i) p.AddPt(P());
        // The flag is set before the elements are counted below, so the closing segment of a
        // closed polyline can become an arc as well.
        p.closed = static_cast<BYTE>(I(0, 1));
        for (int i = 0; i < p.GetElmNum(); ++i) {
            if (I(0, 2) == 0) {
                const VLine l = p.GetLine(i);
                // The mid-point is moved off the middle of the chord, at right angles to it, by up
                // to 0.8 of the chord length. Half the chord gives a half circle: a chord of 10
                // with a bulge of 5 has radius 5. Larger values give arcs of more than half a
                // turn, and the sign picks the side.
                const double bulge = U(-0.8, 0.8) * VGGetDist(l.start, l.end);
                const double a = VGGetAngle(l.start, l.end) + VGetPi(0.5);
                p.SetHalf(i, VPt{(l.start.x + l.end.x) / 2 + bulge * std::cos(a),
                                 (l.start.y + l.end.y) / 2 + bulge * std::sin(a)});
            }
        }
        return p;
    }

private:
    std::mt19937 m_rng;
};

bool Finite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Sums the lengths of the pieces a cut has put in the buffer; an empty buffer gives 0.
double TotalLength(const VGBuff& b)
{
    double t = 0.0;
    for (int i = 0; i < b.GetNum(); ++i) t += VGGetLength(b.Get(i));
    return t;
}

} // namespace

// Every point found lies on both elements within the zero tolerance, whichever is first.
TEST(VGRelationProperty, CrossPointsLieOnBoth)
{
    Gen g(20240611);
    int found = 0;
    for (int k = 0; k < 3000; ++k) {
        const auto a = g.Prim();
        const auto b = g.Prim();
        VPtBuff out;
        const int n = VGGetCross(a.get(), b.get(), &out);
        ASSERT_EQ(n, out.GetNum());
        // Without a buffer the function must still return the same count, and the yes-or-no test
        // must agree with it.
        EXPECT_EQ(n, VGGetCross(a.get(), b.get(), nullptr));
        EXPECT_EQ(n > 0 ? 1 : 0, VGIsCross(a.get(), b.get()));
        for (int i = 0; i < n; ++i) {
            const VPt& p = *out.Get(i);
            ASSERT_TRUE(Finite(p));
            // The limit sits a hair above 1e-6, so a point accepted right at the tolerance does
            // not fail through rounding.
            EXPECT_LT(VGGetDist(a.get(), p), 1.000001e-6) << "case " << k;
            EXPECT_LT(VGGetDist(b.get(), p), 1.000001e-6) << "case " << k;
        }
        found += n;
    }
    // Guards against a loop that passes because nothing crossed: the 3000 pairs must yield more
    // than 500 points.
    EXPECT_GT(found, 500);
}

// Built to touch: a tangent segment and a touching circle meet once, on both; a segment
// against itself gives its two ends.
TEST(VGRelationProperty, TangentAndCoincident)
{
    Gen g(5);
    for (int k = 0; k < 500; ++k) {
        const VCircle c(g.P(), g.U(0.5, 8));
        const double a = g.U(0, 6.28);
        // The touching point at angle a on the circle. The direction (-sin a, cos a) is at right
        // angles to the radius there, which makes the segment built from it a tangent.
        const VPt t{c.center.x + c.radius * std::cos(a), c.center.y + c.radius * std::sin(a)};
        const double la = g.U(0.5, 5), lb = g.U(0.5, 5);
        // The ends lie la and lb to either side, each at least 0.5, so the touching point is well
        // inside the segment and not at one of its ends.
        const VLine tangent(VPt{t.x - la * std::sin(a), t.y + la * std::cos(a)},
                            VPt{t.x + lb * std::sin(a), t.y - lb * std::cos(a)});
        VPtBuff out;
        ASSERT_EQ(VGGetCross(&tangent, &c, &out), 1) << "case " << k;
        EXPECT_NEAR(out.Get(0)->x, t.x, 1e-6);
        EXPECT_NEAR(out.Get(0)->y, t.y, 1e-6);
        const double r2 = g.U(0.5, 8);
        // The second centre lies r2 beyond t on the same ray, so the circles touch from outside:
        // radii 3 and 2 give centres 5 apart. Rounding can leave them slightly apart or
        // overlapping, and the answer must still be one point, not none or two.
        const VCircle touching(VPt{t.x + r2 * std::cos(a), t.y + r2 * std::sin(a)}, r2);
        VPtBuff two;
        ASSERT_EQ(VGGetCross(&c, &touching, &two), 1) << "case " << k;
        EXPECT_LT(VGGetDist(&c, *two.Get(0)), 1e-6);
        EXPECT_LT(VGGetDist(&touching, *two.Get(0)), 1e-6);
        const VLine l(g.P(), g.P());
        EXPECT_EQ(VGGetCross(&l, &l, nullptr), 2);
    }
}

// A polyline against primitives: the same, and the crossing test agrees.
TEST(VGRelationProperty, PolylineCrossPoints)
{
    Gen g(77);
    for (int k = 0; k < 800; ++k) {
        const VPoly p = g.Poly();
        const auto b = g.Prim();
        VPtBuff out;
        const int n = VGGetCross(&p, b.get(), &out);
        EXPECT_EQ(n > 0 ? 1 : 0, VGIsCross(&p, b.get()));
        // Swapping the arguments must not change the number of points, though their order is not
        // compared.
        EXPECT_EQ(n, VGGetCross(b.get(), &p, nullptr)) << "case " << k;
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(Finite(*out.Get(i)));
            EXPECT_LT(VGGetDist(&p, *out.Get(i)), 1.000001e-6) << "case " << k;
            EXPECT_LT(VGGetDist(b.get(), *out.Get(i)), 1.000001e-6) << "case " << k;
        }
    }
}

// Cut pieces rejoin to the whole: the split pieces, and the inside and outside pieces together.
TEST(VGRelationProperty, CutPiecesRejoin)
{
    Gen g(4242);
    int cuts = 0;
    for (int k = 0; k < 1500; ++k) {
        std::unique_ptr<VShape> e;
        VPoly poly;
        // Every third case is a polyline and the others are single primitives. The clone is owned
        // by e, so all kinds go through the same base pointer below.
        if (k % 3 == 2) {
            poly = g.Poly();
            e.reset(poly.Clone());
        } else {
            e = g.Prim();
        }
        const double len = VGGetLength(e.get());
        const VPt c = g.P();
        const VRect rect(c.x, c.y, c.x + g.U(1, 12), c.y + g.U(1, 12));
        const VCircle circle(g.P(), g.U(1, 8));
        for (int areaKind = 0; areaKind < 2; ++areaKind) {
            // Each mode fills its own buffer, so the three totals stay separate.
            VGBuff all, in, out;
            VSHAPECUTRES rs, ri, ro;
            if (areaKind == 0) {
                rs = VGCut(e.get(), rect, VSHAPECUT_SPLIT, 0, &all);
                ri = VGCut(e.get(), rect, VSHAPECUT_KEEPIN, 0, &in);
                ro = VGCut(e.get(), rect, VSHAPECUT_KEEPOUT, 0, &out);
            } else {
                rs = VGCut(e.get(), circle, VSHAPECUT_SPLIT, 0, &all);
                ri = VGCut(e.get(), circle, VSHAPECUT_KEEPIN, 0, &in);
                ro = VGCut(e.get(), circle, VSHAPECUT_KEEPOUT, 0, &out);
            }
            // Only elements that the area really splits are compared; those wholly inside or
            // outside leave nothing to add up.
            if (rs != VSHAPECUTRES_CUT) continue;
            ++cuts;
            // The allowance grows with the element: a length of 20 permits a difference of 2.1e-4.
            EXPECT_NEAR(TotalLength(all), len, 1e-5 * (1 + len)) << "case " << k << " area " << areaKind;
            // A call that reports the element as wholly inside counts with its full length,
            // because the length is then not taken from the buffer. For a segment of length 10
            // with 4 inside, the kept pieces must total 4 here and 6 in the outside case.
            const double inLen = ri == VSHAPECUTRES_CUT ? TotalLength(in) : (ri == VSHAPECUTRES_IN ? len : 0.0);
            const double outLen = ro == VSHAPECUTRES_CUT ? TotalLength(out) : (ro == VSHAPECUTRES_OUT ? len : 0.0);
            EXPECT_NEAR(inLen + outLen, len, 1e-5 * (1 + len)) << "case " << k << " area " << areaKind;
        }
    }
    EXPECT_GT(cuts, 300);
}

// A face clipped by a convex outline: the closed pieces kept inside and those kept outside add
// up to the face's own area, for polygon and circle faces run either way.
TEST(VGRelationProperty, FacePiecesAddUpToTheFace)
{
    Gen g(6060);
    // Builds a closed regular polygon with a random centre, size and rotation. Equal steps of 2 pi
    // / n on one circle keep it convex and counter-clockwise, and about half of them are then
    // turned round, so faces and outlines meet in all pairings of direction.
    auto regular = [&](int n) {
        const VPt c = g.P();
        const double r = g.U(1, 6), rot = g.U(0, 6.28);
        VPoly p;
        for (int i = 0; i < n; ++i)
            p.AddPt(c.x + r * std::cos(rot + VGetPi(2.0) * i / n), c.y + r * std::sin(rot + VGetPi(2.0) * i / n));
        p.closed = 1;
        if (g.I(0, 1)) p.Turn();
        return p;
    };
    // Adds up the areas of the pieces. The kind is tested again after the EXPECT because a failed
    // EXPECT does not stop the loop, and the cast is only valid for a polyline.
    auto area = [](const VGBuff& b) {
        double t = 0.0;
        for (int i = 0; i < b.GetNum(); ++i) {
            EXPECT_EQ(b.Get(i)->GetID(), VShapeIDPoly);
            // The signed area depends on the running direction, so the absolute value is taken per
            // piece; otherwise pieces running opposite ways would cancel.
            if (b.Get(i)->GetID() == VShapeIDPoly) t += std::fabs(VGMenseki(*static_cast<const VPoly*>(b.Get(i)), 0));
        }
        return t;
    };
    int cuts = 0;
    for (int k = 0; k < 600; ++k) {
        const VPoly polyFace = regular(g.I(3, 8));
        const VCircle circleFace(g.P(), g.U(1, 6));
        const VPoly outline = regular(g.I(3, 8));
        // Odd cases use the circle and even ones the polygon. The cast gives both branches of the
        // conditional a common pointer type.
        const VShape* face = k % 2 ? static_cast<const VShape*>(&circleFace) : &polyFace;
        const double whole = k % 2 ? VGMenseki(circleFace) : std::fabs(VGMenseki(polyFace, 0));
        VGBuff in, out;
        const VSHAPECUTRES ri = VGCut(face, outline, VSHAPECUT_KEEPIN, 4, &in);
        const VSHAPECUTRES ro = VGCut(face, outline, VSHAPECUT_KEEPOUT, 4, &out);
        // For a face of area 12 with 5 kept inside, the other call must give 7. An uncut face
        // counts as the whole area or as nothing, depending on the side reported.
        const double inArea = ri == VSHAPECUTRES_CUT ? area(in) : (ri == VSHAPECUTRES_IN ? whole : 0.0);
        const double outArea = ro == VSHAPECUTRES_CUT ? area(out) : (ro == VSHAPECUTRES_OUT ? whole : 0.0);
        // Counted before the skip below, so the final minimum also includes cases whose sum is not
        // compared.
        cuts += ri == VSHAPECUTRES_CUT;
        // An outline wholly inside the face makes no hole, so only the crossed cases add up.
        if ((ri == VSHAPECUTRES_CUT) != (ro == VSHAPECUTRES_CUT)) continue;
        EXPECT_NEAR(inArea + outArea, whole, 1e-6 * (1 + whole)) << "case " << k;
    }
    EXPECT_GT(cuts, 100);
}

// A polyline cut at a point along it splits into pieces of the same total length.
TEST(VGRelationProperty, CutAtPointRejoins)
{
    Gen g(99);
    for (int k = 0; k < 500; ++k) {
        const VPoly p = g.Poly();
        const double len = VGGetLength(&p);
        VPt at;
        // The point lies between 5 and 95 percent of the way along, away from both ends. The
        // ASSERT makes sure it was set before it is used for the cut.
        ASSERT_EQ(VGMove(p, g.U(0.05, 0.95) * len, 1, &at), 1);
        VGBuff out;
        if (!VGCut(&p, at, 0, &out)) continue;
        EXPECT_NEAR(TotalLength(out), len, 1e-6 * (1 + len)) << "case " << k;
        // A cut divides an open polyline in two, but only opens a closed one, which stays a single
        // piece of full length.
        EXPECT_EQ(out.GetNum(), p.closed ? 1 : 2);
    }
}

// Zero-length segments, zero radii, collinear circles, empty polylines and points on nothing
// give plain results: no NaN point, no piece from nothing.
TEST(VGRelationProperty, DegenerateInput)
{
    const VLine dot(3, 3, 3, 3);
    const VCircle zero(3, 3, 0);
    // Three points on one line define no finite circle, so this shape stands for a circle without
    // centre or radius.
    const VCir3Pt flat(VPt{0, 0}, VPt{1, 0}, VPt{2, 0});
    const VPoly empty;
    const VRect r(0, 0, 10, 10);
    const VPoly sq = VShapeToVPoly(&r);
    const VShape* shapes[] = {&dot, &zero, &flat, &empty, &r, &sq};
    for (const VShape* a : shapes) {
        for (const VShape* b : shapes) {
            VPtBuff out;
            // Neither the count nor the places are fixed for these pairs; the calls must return,
            // and what they store must be finite.
            VGGetCross(a, b, &out);
            for (int i = 0; i < out.GetNum(); ++i) EXPECT_TRUE(Finite(*out.Get(i)));
            VGIsCross(a, b);
        }
        VPtBuff st;
        // The first call has equal start and end points, so there is no direction to work with;
        // the second is an ordinary line at y = 3.
        VGGetCrossST(a, VPt{0, 3}, VPt{0, 3}, &st);
        VGGetCrossST(a, VPt{0, 3}, VPt{10, 3}, &st);
        for (int i = 0; i < st.GetNum(); ++i) EXPECT_TRUE(Finite(*st.Get(i)));
        VGAreaIn(a, &sq);
        VGAreaIn(a, &zero);
        // All three cuts share this buffer, so the check below covers whatever any of them left in
        // it.
        VGBuff pieces;
        VGCut(a, r, VSHAPECUT_SPLIT, 6, &pieces);
        VGCut(a, VPt{3, 3}, 0, &pieces);
        VGCut(a, VPt{50, 50}, 0, &pieces);
        // The result is handed to a unique_ptr, which frees it and also accepts a null pointer.
        std::unique_ptr<VShape> off(VGParallelElm(a, 1.0));
        for (int i = 0; i < pieces.GetNum(); ++i) {
            VRect box;
            if (VShapeToVRect(pieces.Get(i), &box)) {
                EXPECT_TRUE(std::isfinite(box.x1) && std::isfinite(box.y1) && std::isfinite(box.x2) &&
                            std::isfinite(box.y2));
            }
        }
    }
    VGBuff none;
    EXPECT_EQ(VGCut(&empty, VPt{0, 0}, 0, &none), 0);
    EXPECT_EQ(VGCut(&flat, VPt{0, 0}, 0, &none), 0);
    // The collinear circle is reported as inside, yet no piece is stored, which the count after it
    // confirms.
    EXPECT_EQ(VGCut(&flat, r, VSHAPECUT_KEEPIN, 0, &none), VSHAPECUTRES_IN);
    EXPECT_EQ(none.GetNum(), 0);
    EXPECT_EQ(VGGetCross(&flat, &sq, nullptr), 0);
    VPt t[2];
    EXPECT_EQ(VGTangent(flat, VPt{5, 5}, t), 0);
    // Even with radius 0 an outside point gives two results; only their being finite is required,
    // not their being different.
    ASSERT_EQ(VGTangent(zero, VPt{5, 5}, t), 2);
    EXPECT_TRUE(Finite(t[0]) && Finite(t[1]));
    EXPECT_EQ(VGMenseki(flat), 0.0);
    EXPECT_EQ(VGMenseki(empty, 0), 0.0);
    VPoly o;
    VGParallel(empty, 1.0, &o);
    EXPECT_EQ(o.GetPtNum(), 0);
    VLine dotOff;
    VGParallel(dot, 1.0, &dotOff);
    // A zero-length segment has no direction of its own and is moved like one running along +x,
    // whose left is +y: (3, 3) goes to (3, 4).
    EXPECT_EQ(dotOff.start, (VPt{3, 4}));
}
