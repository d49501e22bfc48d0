#pragma once
// The slope parcel's corners in runs of the ring, each run and each pair of runs above it fitted
// with a box turned along its corners, for the test of an ear. An ear of a star-shaped parcel is
// a spike a hundred metres long and a few centimetres wide between three corners next to each
// other on the ring; square cells of the plane meet such a spike in a number of cells that grows
// with the square root of the corners, while the runs of the ring beside its tip lie along it and
// meet it in one or two. The nodes count the corners not yet cut, so a cut stretch is passed over
// at once (the late ears of a round parcel reach right across it).

#include "_sMenTriangleMan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class VEarRingTree {
public:
    using Vertex = _sMenTriangleMan::Vertex;

    explicit VEarRingTree(const std::vector<Vertex>& v);

    // Corner i is cut: it no longer counts in the nodes above it and is not visited again.
    void Cut(int i);

    // Calls visit(i, x, y) for every corner left in the runs that may hold a corner the corner
    // test finds in the triangle t, whose corner tip is a corner of the ring, and stops as soon
    // as visit returns true (then true).
    // margin > 0: the test's rounding lies far below margin for the corners near the triangle, so a
    // run is passed over when it lies beyond the triangle's box grown by margin or beyond one
    // side's line by more than margin. margin == 0: a run is passed over only when it lies beyond
    // one side by more than the rounding of the test could carry a corner back across, which
    // holds however thin the ear; the caller makes sure that the test sees the third corner on
    // the same side of each side as the tree does.
    template <class Visit> bool Any(const Vertex* const t[3], double margin, int tip, Visit visit) const;

private:
    struct Side {
        double ox, oy, dx, dy, slack;
    };
    struct Query {
        Side side[3];
        double xlo, xhi, ylo, yhi;
        const Vertex* const* t;
        bool boxed;
    };
    // A box turned along its corners: c + a u + b v with |a| <= A, |b| <= B and v = u turned a
    // quarter to the left; ex and ey are its half widths along x and y.
    struct Box {
        double cx, cy, ux, uy, A, B, ex, ey;
    };

    bool Meets(int node, const Query& q) const;
    template <class Visit> bool Visits(int run, Visit& visit) const;
    template <class Visit> bool Down(int node, const Query& q, Visit& visit) const;
    int Offsets(int node, double cx, double cy, double* px, double* py, double* err) const;
    void Fit(int node);
    static Query MakeQuery(const Vertex* const t[3], double margin);

    // Sixteen corners of a run lie in eight cache lines of the corners' own table, the ones next to
    // the ear's tip mostly among them.
    static constexpr int kRun = 16;
    static_assert(kRun <= 32, "a run's corners left are one word's bits");
    // A run's corners, or the corners of two boxes below.
    static constexpr int kFit = kRun > 8 ? kRun : 8;
    // 2^27 runs of 16 hold every count an int can.
    static constexpr int kMaxDepth = 27;

    const std::vector<Vertex>& m_v;
    std::vector<Box> m_box;
    std::vector<int> m_live;
    std::vector<std::uint32_t> m_left; // a run's corners not yet cut, one bit each
    int m_firstRun = 0;
};

inline bool VEarRingTree::Meets(int node, const Query& q) const
{
    if (m_live[static_cast<std::size_t>(node)] == 0) return false;
    const Box& b = m_box[static_cast<std::size_t>(node)];
    if (q.boxed && (q.xlo - b.cx > b.ex || b.cx - q.xhi > b.ex || q.ylo - b.cy > b.ey || b.cy - q.yhi > b.ey))
        return false;
    const Vertex* const* t = q.t;
    for (const Side& s : q.side) {
        // The farthest the box reaches inside this side, and only when that is short of the side:
        // how far a corner of the box lies from a corner of the ear along each axis, since the
        // corner test's cross products, and this bound's own, round by a few units in the last
        // place of their terms, far below the rounding allowed for here.
        const double reach = s.dx * (b.cy - s.oy) - s.dy * (b.cx - s.ox) + b.A * std::fabs(s.dx * b.uy - s.dy * b.ux) +
                             b.B * std::fabs(s.dx * b.ux + s.dy * b.uy);
        if (reach >= -s.slack) continue;
        const double mx =
            std::max({std::fabs(b.cx - t[0]->X), std::fabs(b.cx - t[1]->X), std::fabs(b.cx - t[2]->X)}) + b.ex;
        const double my =
            std::max({std::fabs(b.cy - t[0]->Y), std::fabs(b.cy - t[1]->Y), std::fabs(b.cy - t[2]->Y)}) + b.ey;
        const double rounding = 2e-14 * (mx * std::fabs(s.dy) + my * std::fabs(s.dx)) + 1e-300;
        if (reach < -(s.slack + rounding)) return false;
    }
    return true;
}

template <class Visit> bool VEarRingTree::Visits(int run, Visit& visit) const
{
    const int base = run * kRun;
    for (std::uint32_t left = m_left[static_cast<std::size_t>(run)]; left != 0; left &= left - 1) {
        const int i = base + __builtin_ctz(left);
        const Vertex& c = m_v[static_cast<std::size_t>(i)];
        if (visit(i, c.X, c.Y)) return true;
    }
    return false;
}

template <class Visit> bool VEarRingTree::Down(int node, const Query& q, Visit& visit) const
{
    // Each node taken off leaves at most its two children, so the stack never holds more than
    // one more node than the tree is deep.
    int stack[kMaxDepth + 2];
    int top = 0;
    if (Meets(node, q)) stack[top++] = node;
    while (top > 0) {
        const int at = stack[--top];
        if (at >= m_firstRun) {
            if (Visits(at - m_firstRun, visit)) return true;
            continue;
        }
        const int first = 2 * at + 1;
        if (Meets(first + 1, q)) stack[top++] = first + 1;
        if (Meets(first, q)) stack[top++] = first;
    }
    return false;
}

template <class Visit> bool VEarRingTree::Any(const Vertex* const t[3], double margin, int tip, Visit visit) const
{
    const Query q = MakeQuery(t, margin);
    // From the run of the ear's tip upwards: the nodes above it hold the tip and so meet the ear
    // without a test, and the runs beside it along the ring are the likeliest to hold a corner.
    int at = m_firstRun + tip / kRun;
    if (Visits(at - m_firstRun, visit)) return true;
    for (; at > 0; at = (at - 1) / 2)
        if (Down(at % 2 ? at + 1 : at - 1, q, visit)) return true;
    return false;
}
