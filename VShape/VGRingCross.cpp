#include "VGCross.h"

#include "VGSweepTree.h"
#include "VPoly.h"
#include "VPt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A ring of a hundred thousand corners is checked by one sweep from left to right (Shamos and
// Hoey): two sides that cross are neighbours in the up-and-down order of the sides under the
// sweep just before their leftmost crossing, so only neighbours are ever tested. Arcs are cut
// where they turn back in x, so that every piece under the sweep has one height at each x.

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;

double Orient(const VPt& a, const VPt& b, const VPt& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

int Sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

bool Same(const VPt& a, const VPt& b) { return a.x == b.x && a.y == b.y; }

bool LexLess(const VPt& a, const VPt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

double Dist(const VPt& a, const VPt& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One side of the ring; an arc runs counter-clockwise from angle a0 through sweep radians
// (whichever end the ring starts it from).
struct Side {
    VPt p, q;
    int index = 0;
    bool arc = false;
    bool fromP = true; // the sweep starts at p
    VPt c{};
    double r = 0.0, a0 = 0.0, sweep = 0.0;
};

// The sides p1-p2 and q1-q2 cross: each has its ends strictly on both sides of the other. Sides
// that only touch, share a corner or run along one line (points on one line, a vertical face of
// a slope area) enclose nothing of their own and do not count.
bool ChordsCross(const VPt& p1, const VPt& p2, const VPt& q1, const VPt& q2)
{
    const double d1 = Orient(q1, q2, p1), d2 = Orient(q1, q2, p2);
    const double d3 = Orient(p1, p2, q1), d4 = Orient(p1, p2, q2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Where an arc meets something, the point is computed, not given: within tol of a corner it is
// that corner, a touch rather than a crossing.
bool Inside(const Side& s, const VPt& x, double tol)
{
    if (Dist(x, s.p) <= tol || Dist(x, s.q) <= tol) return false;
    if (!s.arc) {
        const double dx = s.q.x - s.p.x, dy = s.q.y - s.p.y;
        const double t = ((x.x - s.p.x) * dx + (x.y - s.p.y) * dy) / (dx * dx + dy * dy);
        return t > 0.0 && t < 1.0;
    }
    const double t = std::fmod(std::atan2(x.y - s.c.y, x.x - s.c.x) - s.a0 + 2.0 * kTwoPi, kTwoPi);
    return t > 0.0 && t < s.sweep;
}

// Near a touch the two meeting points of a line or circle with a circle close in on each other
// with the square root of the gap, so rounding moves them apart by far more than it moves the
// figures: two points closer than touch are one point where the sides only touch.
struct Tolerance {
    double corner; // a computed point this near a corner is the corner
    double touch;
};

// A corner the two sides share: one of their meeting points is that corner itself. Computed,
// it would come out only as near as the meeting is clean; the other point is found from it.
const VPt* SharedCorner(const Side& s, const Side& t)
{
    if (Same(s.q, t.p) || Same(s.q, t.q)) return &s.q;
    if (Same(s.p, t.p) || Same(s.p, t.q)) return &s.p;
    return nullptr;
}

// Both ends shared: the two sides meet only there.
bool SharesBothEnds(const Side& s, const Side& t)
{
    return (Same(s.p, t.p) && Same(s.q, t.q)) || (Same(s.p, t.q) && Same(s.q, t.p));
}

// A straight side against an arc side: the points where the line meets the circle, those that
// lie within both.
bool ChordArcCross(const Side& line, const Side& arc, const Tolerance& tol)
{
    const double dx = line.q.x - line.p.x, dy = line.q.y - line.p.y;
    const double fx = line.p.x - arc.c.x, fy = line.p.y - arc.c.y;
    const double a = dx * dx + dy * dy, b = 2.0 * (dx * fx + dy * fy), c = fx * fx + fy * fy - arc.r * arc.r;
    auto crossesAt = [&](double t) {
        const VPt x{line.p.x + t * dx, line.p.y + t * dy};
        return t > 0.0 && t < 1.0 && Inside(line, x, tol.corner) && Inside(arc, x, tol.corner);
    };
    if (const VPt* corner = SharedCorner(line, arc)) {
        // The roots add up to -b / a, and the corner is the root 0 or 1.
        return crossesAt(-b / a - (Same(*corner, line.p) ? 0.0 : 1.0));
    }
    const double disc = b * b - 4.0 * a * c;
    if (disc <= 0.0 || std::sqrt(disc) / (2.0 * std::sqrt(a)) <= tol.touch) return false;
    const double root = std::sqrt(disc);
    return crossesAt((-b - root) / (2.0 * a)) || crossesAt((-b + root) / (2.0 * a));
}

bool ArcsCross(const Side& s, const Side& t, const Tolerance& tol)
{
    const double d = Dist(s.c, t.c);
    // Arcs of one circle, or of circles one inside the other or apart, never cross.
    if (d <= tol.touch || d >= s.r + t.r || d <= std::fabs(s.r - t.r)) return false;
    const double ux = (t.c.x - s.c.x) / d, uy = (t.c.y - s.c.y) / d;
    auto crossesAt = [&](const VPt& x) { return Inside(s, x, tol.corner) && Inside(t, x, tol.corner); };
    if (const VPt* corner = SharedCorner(s, t)) {
        // The other meeting point is the corner's mirror image in the line through the centres.
        const double along = (corner->x - s.c.x) * ux + (corner->y - s.c.y) * uy;
        const VPt foot{s.c.x + along * ux, s.c.y + along * uy};
        return crossesAt(VPt{2.0 * foot.x - corner->x, 2.0 * foot.y - corner->y});
    }
    const double along = (s.r * s.r - t.r * t.r + d * d) / (2.0 * d);
    const double h2 = s.r * s.r - along * along;
    if (h2 <= tol.touch * tol.touch) return false;
    const double h = std::sqrt(h2);
    const VPt m{s.c.x + along * ux, s.c.y + along * uy};
    return crossesAt(VPt{m.x - h * uy, m.y + h * ux}) || crossesAt(VPt{m.x + h * uy, m.y - h * ux});
}

bool SidesCross(const Side& s, const Side& t, const Tolerance& tol)
{
    if (!s.arc && !t.arc) return ChordsCross(s.p, s.q, t.p, t.q);
    if (SharesBothEnds(s, t)) return false;
    if (!s.arc) return ChordArcCross(s, t, tol);
    if (!t.arc) return ChordArcCross(t, s, tol);
    return ArcsCross(s, t, tol);
}

// A piece under the sweep: a whole straight side, or a part of an arc side on one side of its
// centre's horizontal (upper or lower), running from its left end l to its right end r. The status
// holds pieces by value, so that placing one coming in reads only the tree's own nodes and not a
// table of a million sides; a straight side is nothing but its piece.
struct Piece {
    enum Kind : unsigned char { Straight, Upper, Lower };
    VPt l, r;
    int side = 0; // the ring's side number
    int id = 0;   // the piece's place in cutting order, which breaks ties
    int arc = -1; // an arc piece's side among the arcs
    Kind kind = Straight;
    bool lIsP = true; // a straight piece's l is its side's first corner
};

// Where a piece leaves the sweep.
struct End {
    VPt at;
    int id;
};

// The order the sweep meets them in: by point, and at one point in the order the pieces were cut.
bool EndLess(const End& a, const End& b) { return LexLess(a.at, b.at) || (Same(a.at, b.at) && a.id < b.id); }
bool ComesBefore(const Piece& a, const Piece& b) { return LexLess(a.l, b.l) || (Same(a.l, b.l) && a.id < b.id); }

// The least and greatest x of a set of ends.
struct Span {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    void Add(double x)
    {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
};

// Equal spans of x between an end set's least and greatest, about two ends to a bucket. The bucket
// of x never falls as x rises, so the buckets keep the order of x; none where the ends have no span.
struct Buckets {
    Buckets(size_t ends, const Span& x)
        : count(ends / 2), lo(x.lo), scale(static_cast<double>(count) / (x.hi - x.lo))
    {
        ok = count >= 1 && x.hi > x.lo && std::isfinite(scale) && std::isfinite(x.hi - x.lo);
    }
    size_t Of(double x) const { return std::min(count - 1, static_cast<size_t>((x - lo) * scale)); }
    size_t count;
    double lo, scale;
    bool ok = false;
};

// What one check needs, kept for the next: a check of a hundred thousand corners wrote 12 MB of
// fresh pages, and faulting them in took two fifths of its time.
struct Tables {
    std::vector<Piece> pieces, comes;
    std::vector<Side> arcs;
    std::vector<End> leaves;
    std::vector<std::uint32_t> comeStart, comeAt, leaveStart, leaveAt;
    VGSweepTree<Piece> status{0};
};

// Counts of each bucket (bucket k's in start[k + 1]) turned into where each begins, and a copy to
// deal with.
void Starts(std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& at)
{
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    at.assign(start.begin(), start.end() - 1);
}

// Sorts v[first, last) by less with insertion, for the short runs most buckets hold.
template <class T, class Less> void InsertionSort(T* first, T* last, const Less& less)
{
    for (T* i = first; i != last; ++i)
        for (T* j = i; j != first && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

// Sorts each bucket of v (bucket k begins at start[k]) on its own. A bucket whose ends all share
// one x (a ring drawn on a grid: every tooth of a comb laid across the sweep starts at one x) is
// dealt again by y; its ends lie in cutting order, which the deal keeps for the ties.
template <class T, class Less, class PointOf>
void SortEach(std::vector<T>& v, const std::vector<std::uint32_t>& start, const Less& less, const PointOf& pointOf)
{
    thread_local std::vector<T> scratch;
    thread_local std::vector<std::uint32_t> subStart, subAt;
    for (size_t k = 0; k + 1 < start.size(); ++k) {
        T* first = v.data() + start[k];
        T* last = v.data() + start[k + 1];
        if (last - first <= 32) {
            InsertionSort(first, last, less);
            continue;
        }
        const double x = pointOf(*first).x;
        Span ys;
        bool oneX = true;
        for (const T* t = first; t != last && oneX; ++t) {
            oneX = pointOf(*t).x == x;
            ys.Add(pointOf(*t).y);
        }
        const Buckets by(static_cast<size_t>(last - first), ys);
        if (!oneX || !by.ok) {
            std::sort(first, last, less);
            continue;
        }
        subStart.assign(by.count + 1, 0);
        for (const T* t = first; t != last; ++t) ++subStart[by.Of(pointOf(*t).y) + 1];
        Starts(subStart, subAt);
        scratch.resize(static_cast<size_t>(last - first));
        for (const T* t = first; t != last; ++t) scratch[subAt[by.Of(pointOf(*t).y)]++] = *t;
        std::copy(scratch.begin(), scratch.end(), first);
        for (size_t j = 0; j + 1 < subStart.size(); ++j) {
            T* a = first + subStart[j];
            T* b = first + subStart[j + 1];
            if (b - a > 32)
                std::sort(a, b, less);
            else
                InsertionSort(a, b, less);
        }
    }
}

// The pieces in the order they come in (whole, so that the sweep reads them one after another
// rather than all over a table of a million) and their right ends in the order they leave. A merge
// sort of a million ends passes over them twenty times, and from a few hundred thousand on they no
// longer stay in the caches; the pieces are dealt instead into buckets of x, both orders in the
// same two passes over them (counting, then dealing), and each bucket is sorted on its own. (Dealt
// first into a thousand wide buckets and then each of those, to keep the writes in the caches, the
// sort was no faster.)
void SortEnds(const std::vector<Piece>& pieces, const Span& lefts, const Span& rights, Tables& kept)
{
    std::vector<Piece>& comes = kept.comes;
    std::vector<End>& leaves = kept.leaves;
    const size_t n = pieces.size();
    const Buckets in(n, lefts), out(n, rights);
    if (!in.ok || !out.ok) {
        comes.assign(pieces.begin(), pieces.end());
        leaves.clear();
        for (const Piece& p : pieces) leaves.push_back(End{p.r, p.id});
        std::sort(comes.begin(), comes.end(), ComesBefore);
        std::sort(leaves.begin(), leaves.end(), EndLess);
        return;
    }
    std::vector<std::uint32_t>& comeStart = kept.comeStart;
    std::vector<std::uint32_t>& leaveStart = kept.leaveStart;
    comeStart.assign(in.count + 1, 0);
    leaveStart.assign(out.count + 1, 0);
    for (const Piece& p : pieces) {
        ++comeStart[in.Of(p.l.x) + 1];
        ++leaveStart[out.Of(p.r.x) + 1];
    }
    Starts(comeStart, kept.comeAt);
    Starts(leaveStart, kept.leaveAt);
    comes.resize(n);
    leaves.resize(n);
    for (const Piece& p : pieces) {
        comes[kept.comeAt[in.Of(p.l.x)]++] = p;
        leaves[kept.leaveAt[out.Of(p.r.x)]++] = End{p.r, p.id};
    }
    SortEach(comes, comeStart, ComesBefore, [](const Piece& p) -> const VPt& { return p.l; });
    SortEach(leaves, leaveStart, EndLess, [](const End& e) -> const VPt& { return e.at; });
}

class Sweep {
public:
    // Room for the pieces of so many sides, arcs among them (an arc is cut into three at most).
    Sweep(size_t sides, size_t arcs, Tables& kept) : m_kept(kept), m_arcs(kept.arcs), m_pieces(kept.pieces)
    {
        m_arcs.clear();
        m_pieces.clear();
        m_pieces.reserve(sides + 2 * arcs);
    }

    void AddSide(const Side& s)
    {
        ++m_sideCount;
        AddPieces(s);
    }
    size_t SideCount() const { return m_sideCount; }
    void SetTolerance(const Tolerance& tol) { m_tol = tol; }

    // The first pair found, as the ring's side numbers.
    bool Find(int* first, int* second)
    {
        // The pieces in the order they come in and the order they leave, each by its point and then
        // its number; at one point the pieces that end there leave before those that start there
        // come in: a crossing right there has a neighbour pair only once the ends are gone.
        SortEnds(m_pieces, m_lefts, m_rights, m_kept);
        const std::vector<Piece>& comes = m_kept.comes;
        const std::vector<End>& leaves = m_kept.leaves;
        VGSweepTree<Piece>& status = m_kept.status;
        status.Reset(m_pieces.size());
        auto test = [&](const Piece* a, const Piece* b) {
            if (!a || !b || a->side == b->side || !PiecesCross(*a, *b)) return false;
            *first = std::min(a->side, b->side);
            *second = std::max(a->side, b->side);
            return true;
        };
        // A ring goes on from its corners, so a piece coming in at a point mostly goes where the
        // last piece at that point left or came in: the status tries there first.
        int anchor = -1;
        VPt anchorAt{};
        size_t come = 0, go = 0;
        while (come < comes.size() || go < leaves.size()) {
            // The ends come in a known order, so what they read is fetched ahead of them.
            if (go + 32 < leaves.size()) status.PrefetchId(leaves[go + 32].id);
            if (go + 8 < leaves.size()) status.PrefetchLeaf(leaves[go + 8].id);
            if (go < leaves.size() && (come == comes.size() || !LexLess(comes[come].l, leaves[go].at))) {
                const End& e = leaves[go++];
                if (!status.Has(e.id)) continue;
                const Piece* below = status.Below(e.id);
                const Piece* above = status.Above(e.id);
                const Piece under = below ? *below : Piece{}, over = above ? *above : Piece{};
                status.Erase(e.id);
                anchor = above ? over.id : (below ? under.id : -1);
                anchorAt = e.at;
                if (test(below ? &under : nullptr, above ? &over : nullptr)) return true;
                continue;
            }
            const Piece& in = comes[come++];
            const auto goesBelow = [&](const Piece& y) { return ComesInBelow(in, y); };
            if (anchor >= 0 && Same(anchorAt, in.l))
                status.InsertBeside(anchor, in, goesBelow);
            else
                status.Insert(in, goesBelow);
            anchor = in.id;
            anchorAt = in.l;
            if (test(status.Below(in.id), &in) || test(&in, status.Above(in.id))) return true;
        }
        return false;
    }

private:
    // Straight pieces carry their side's corners; only arcs need the side itself.
    bool PiecesCross(const Piece& a, const Piece& b) const
    {
        if (a.kind == Piece::Straight && b.kind == Piece::Straight)
            return ChordsCross(a.lIsP ? a.l : a.r, a.lIsP ? a.r : a.l, b.lIsP ? b.l : b.r, b.lIsP ? b.r : b.l);
        return SidesCross(Whole(a), Whole(b), m_tol);
    }

    Side Whole(const Piece& t) const
    {
        if (t.arc >= 0) return m_arcs[static_cast<size_t>(t.arc)];
        Side s;
        s.p = t.lIsP ? t.l : t.r;
        s.q = t.lIsP ? t.r : t.l;
        s.index = t.side;
        return s;
    }

    void Add(Piece p)
    {
        p.id = static_cast<int>(m_pieces.size());
        m_lefts.Add(p.l.x);
        m_rights.Add(p.r.x);
        m_pieces.push_back(p);
    }

    void AddPieces(const Side& s)
    {
        const int k = s.index;
        if (!s.arc) {
            const bool lIsP = LexLess(s.p, s.q);
            Add(lIsP ? Piece{s.p, s.q, k, 0, -1, Piece::Straight, true}
                     : Piece{s.q, s.p, k, 0, -1, Piece::Straight, false});
            return;
        }
        const int arc = static_cast<int>(m_arcs.size());
        m_arcs.push_back(s);
        // Cut at the arc's leftmost and rightmost points (angles 0 and pi), the only places
        // where it turns back in x.
        const VPt& from = s.fromP ? s.p : s.q;
        const VPt& to = s.fromP ? s.q : s.p;
        double t0 = s.a0;
        VPt start = from;
        const double end = s.a0 + s.sweep;
        for (int turn = static_cast<int>(std::floor(t0 / kPi)) + 1; turn * kPi < end; ++turn) {
            const double cut = turn * kPi;
            const VPt at{s.c.x + (turn % 2 == 0 ? s.r : -s.r), s.c.y};
            AddArcPiece(k, arc, start, at, t0, cut);
            start = at;
            t0 = cut;
        }
        AddArcPiece(k, arc, start, to, t0, end);
    }

    void AddArcPiece(int k, int arc, const VPt& a, const VPt& b, double t0, double t1)
    {
        const Piece::Kind kind = std::sin((t0 + t1) / 2.0) > 0.0 ? Piece::Upper : Piece::Lower;
        Add(LexLess(a, b) ? Piece{a, b, k, 0, arc, kind} : Piece{b, a, k, 0, arc, kind});
    }

    // Where p lies against piece t at p's x: 1 above, -1 below, 0 on it.
    int SideOf(const Piece& t, const VPt& p) const
    {
        if (t.kind == Piece::Straight) return Sign(Orient(t.l, t.r, p));
        const Side& s = m_arcs[static_cast<size_t>(t.arc)];
        // On the circle is on the piece only on the piece's own half, or at its ends where the
        // two halves meet.
        const double e = Dist(p, s.c) - s.r;
        const bool onCircle = std::fabs(e) <= m_tol.corner;
        if (t.kind == Piece::Upper) {
            if (p.y > s.c.y) return onCircle ? 0 : (e > 0.0 ? 1 : -1);
            return onCircle && p.y >= s.c.y - m_tol.corner ? 0 : -1;
        }
        if (p.y < s.c.y) return onCircle ? 0 : (e > 0.0 ? -1 : 1);
        return onCircle && p.y <= s.c.y + m_tol.corner ? 0 : 1;
    }

    // The point of piece t at x (t spans x and is not upright).
    VPt At(const Piece& t, double x) const
    {
        if (t.kind == Piece::Straight) return VPt{x, t.l.y + (x - t.l.x) / (t.r.x - t.l.x) * (t.r.y - t.l.y)};
        const Side& s = m_arcs[static_cast<size_t>(t.arc)];
        const double dx = x - s.c.x;
        const double h = std::sqrt(std::max(0.0, s.r * s.r - dx * dx));
        return VPt{x, t.kind == Piece::Upper ? s.c.y + h : s.c.y - h};
    }

    // x is coming in at its left end, within y's span of x: whether it goes below y.
    bool ComesInBelow(const Piece& x, const Piece& y) const
    {
        int s = SideOf(y, x.l);
        if (s) return s < 0;
        // Starting on y: which way x leaves it decides.
        if (x.kind == Piece::Straight && y.kind == Piece::Straight) {
            s = Sign(Orient(y.l, y.r, x.r));
        } else {
            const double till = std::min(x.r.x, y.r.x);
            if (till > x.l.x)
                s = SideOf(y, At(x, (x.l.x + till) / 2.0));
            else if (x.kind == Piece::Straight)
                s = SideOf(y, x.r);
        }
        if (s) return s < 0;
        return x.id < y.id;
    }

    Tables& m_kept;
    std::vector<Side>& m_arcs;
    std::vector<Piece>& m_pieces;
    size_t m_sideCount = 0;
    Span m_lefts, m_rights;
    Tolerance m_tol{};
};

// The arc of a three-point side, as a centre, a radius and a counter-clockwise sweep; false for
// three points on one line, which make a straight side.
bool MakeArc(const VPt& s, const VPt& m, const VPt& e, Side* out)
{
    const double turn = Orient(s, m, e);
    const double d = 2.0 * turn;
    if (turn == 0.0 || !std::isfinite(d)) return false;
    const double s2 = s.x * s.x + s.y * s.y, m2 = m.x * m.x + m.y * m.y, e2 = e.x * e.x + e.y * e.y;
    const VPt c{(s2 * (m.y - e.y) + m2 * (e.y - s.y) + e2 * (s.y - m.y)) / d,
                (s2 * (e.x - m.x) + m2 * (s.x - e.x) + e2 * (m.x - s.x)) / d};
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    // Counter-clockwise from s when s, m, e turn left; else counter-clockwise from e.
    const VPt& from = turn > 0.0 ? s : e;
    const VPt& to = turn > 0.0 ? e : s;
    const double a0 = std::atan2(from.y - c.y, from.x - c.x);
    double sweep = std::atan2(to.y - c.y, to.x - c.x) - a0;
    while (sweep <= 0.0) sweep += kTwoPi;
    out->arc = true;
    out->fromP = turn > 0.0;
    out->c = c;
    out->r = Dist(c, s);
    out->a0 = a0;
    out->sweep = sweep;
    return true;
}

int RingCross(const VPt* pts, const std::vector<const VPt*>& mids, int n, int* a, int* b)
{
    if (!pts || n < 3) return 0;
    const size_t arcs = static_cast<size_t>(std::count_if(mids.begin(), mids.end(), [](const VPt* m) { return m; }));
    // The tables stay with the thread for the next check, unless they are far larger than this one
    // needs: one huge ring is not held on to while small ones follow.
    thread_local Tables kept;
    if (kept.pieces.capacity() > 4 * (static_cast<size_t>(n) + 2 * arcs) + 4096) kept = Tables{};
    Sweep sweep(static_cast<size_t>(n), arcs, kept);
    double scale = 1.0;
    for (int k = 0; k < n; ++k) {
        const VPt& p = pts[k];
        const VPt& q = pts[(k + 1) % n];
        // A corner typed twice is no side; one without a position has none either.
        if (Same(p, q) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y))
            continue;
        Side s;
        s.p = p;
        s.q = q;
        s.index = k;
        scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
        const VPt* m = mids.empty() ? nullptr : mids[static_cast<size_t>(k)];
        if (m) MakeArc(p, *m, q, &s);
        sweep.AddSide(s);
    }
    if (sweep.SideCount() < 2) return 0;
    sweep.SetTolerance(Tolerance{1e-9 * scale, 1e-7 * scale});
    int i = 0, j = 0;
    if (!sweep.Find(&i, &j)) return 0;
    if (a) *a = i;
    if (b) *b = j;
    return 1;
}

} // namespace

int VGGetRingCross(const VPt* pts, int n, int* a, int* b) { return RingCross(pts, {}, n, a, b); }

int VGGetRingCross(const VPoly& ring, int* a, int* b)
{
    const int n = ring.GetPtNum();
    std::vector<VPt> pts;
    pts.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int k = 0; k < n; ++k) pts.push_back(*ring.Pt(k));
    std::vector<const VPt*> mids;
    if (const VPolyHalfBuff* halfs = ring.HalfBuff(); halfs && halfs->GetNum()) {
        mids.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
        for (int j = 0; j < halfs->GetNum(); ++j) {
            const VPolyHalf* h = halfs->Get(j);
            if (h && h->idx >= 0 && h->idx < n) mids[static_cast<size_t>(h->idx)] = &h->mid;
        }
    }
    return RingCross(pts.data(), mids, n, a, b);
}
