#include "_sMenTriangleMan.h"

#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

double Side(const _sMenTriangleMan::Vertex& u, const _sMenTriangleMan::Vertex& w)
{
    const double plan = VGetDist(u.X, u.Y, w.X, w.Y);
    if (u.hasH && w.hasH) {
        const double dh = std::fabs(u.H - w.H);
        if (dh != 0.0) return plan == 0.0 ? dh : std::sqrt(plan * plan + dh * dh);
    }
    return plan;
}

// The plain search, kept for corners whose coordinates the index cannot hold (not finite or too
// large for the cross products): it tests every corner for each ear.
bool ClipAllCorners(_sMenTriangleMan& man)
{
    std::vector<_sMenTriangleMan::Vertex> V = man.Vertices;
    int n = static_cast<int>(V.size());
    int f = 0;
    int j = 0;
    int s = 1;
    while (n > 3 && j <= n) {
        if (j == 0) {
            double best = -1.0;
            for (int k = 1; k < n; ++k) {
                const double d = VGetDist(V[0].X, V[0].Y, V[k].X, V[k].Y);
                if (d > best) {
                    best = d;
                    f = k;
                }
            }
        }
        const int p = f == 0 ? n - 1 : f - 1;
        const int q = f == n - 1 ? 0 : f + 1;
        const int t = VJudgePos(V[p].X, V[p].Y, V[q].X, V[q].Y, V[f].X, V[f].Y);
        bool rejected = false;
        if (j == 0)
            s = t;
        else if (t != s)
            rejected = true;
        for (int m = 0; m < n && !rejected; ++m)
            if (m != p && m != f && m != q && _sMenTriangleMan::IsPtInTriangle(V[p], V[f], V[q], V[m])) rejected = true;
        if (!rejected) {
            man.Triangles.push_back({{V[p], V[f], V[q]}});
            V.erase(V.begin() + f);
            --n;
            j = 0;
        } else {
            ++f;
            ++j;
        }
        if (f >= n) f = 0;
    }
    if (n == 3) {
        man.Triangles.push_back({{V[0], V[1], V[2]}});
        n = 0;
    }
    return n <= 3;
}

// A corner as the tree holds it: its coordinates beside its number, so that a leaf's corners are
// read from one run of memory and not from all over the ring.
struct EarCorner {
    double x, y;
    int i;
};

// The corners in a two-dimensional tree, each node with the box of its corners and the count of
// those not yet cut, so that a search for the corners near an ear passes over whole cut stretches
// of the ring at once: the late ears of a round parcel reach right across the part already cut.
// A leaf keeps its corners left at its front, so a search never reads a cut one.
class EarCornerTree {
public:
    explicit EarCornerTree(const std::vector<_sMenTriangleMan::Vertex>& v)
        : m_leafOf(v.size(), 0), m_slotOf(v.size(), 0)
    {
        const int n = static_cast<int>(v.size());
        // Every leaf at one depth, so that a node's children and parent follow from its index.
        while ((static_cast<long long>(n) + (1LL << m_depth) - 1) >> m_depth > kLeaf) ++m_depth;
        m_firstLeaf = (1 << m_depth) - 1;
        m_items.resize(v.size());
        for (int i = 0; i < n; ++i)
            m_items[static_cast<size_t>(i)] = {v[static_cast<size_t>(i)].X, v[static_cast<size_t>(i)].Y, i};
        m_nodes.resize(static_cast<size_t>(2 * m_firstLeaf + 1));
        Fill(0, 0, n);
    }

    // The corner left farthest from corner from by VGetDist, the first in number order of equal
    // ones. A node is passed over when even its box's farthest corner is nearer than the best so
    // far: the distance, as computed, never falls as either difference grows.
    int Farthest(int from) const
    {
        const EarCorner& at0 = m_items[static_cast<size_t>(m_slotOf[static_cast<size_t>(from)])];
        const double x = at0.x, y = at0.y;
        const auto bound = [&](const Node& d) {
            const double fx = std::fabs(x - d.x0) > std::fabs(x - d.x1) ? d.x0 : d.x1;
            const double fy = std::fabs(y - d.y0) > std::fabs(y - d.y1) ? d.y0 : d.y1;
            return VGetDist(x, y, fx, fy);
        };
        int best = -1;
        double far = -1.0;
        int stack[kMaxDepth + 2];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const int at = stack[--top];
            const Node& d = m_nodes[static_cast<size_t>(at)];
            if (d.live == 0 || bound(d) < far) continue;
            if (at >= m_firstLeaf) {
                for (int k = d.lo; k < d.lo + d.live; ++k) {
                    const EarCorner& c = m_items[static_cast<size_t>(k)];
                    const int i = c.i;
                    if (i == from) continue;
                    const double di = VGetDist(x, y, c.x, c.y);
                    if (di > far || (di == far && i < best)) {
                        far = di;
                        best = i;
                    }
                }
                continue;
            }
            // The child whose box reaches farther is searched first.
            const int left = 2 * at + 1;
            const bool leftFirst =
                bound(m_nodes[static_cast<size_t>(left)]) >= bound(m_nodes[static_cast<size_t>(left + 1)]);
            stack[top++] = leftFirst ? left + 1 : left;
            stack[top++] = leftFirst ? left : left + 1;
        }
        return best;
    }

    // A cut corner no longer counts in the nodes above it, and leaves its leaf's front.
    void Cut(int i)
    {
        const Node& leaf = m_nodes[static_cast<size_t>(m_leafOf[static_cast<size_t>(i)])];
        const int slot = m_slotOf[static_cast<size_t>(i)], last = leaf.lo + leaf.live - 1;
        std::swap(m_items[static_cast<size_t>(slot)], m_items[static_cast<size_t>(last)]);
        m_slotOf[static_cast<size_t>(m_items[static_cast<size_t>(slot)].i)] = slot;
        m_slotOf[static_cast<size_t>(i)] = last;
        for (int k = m_leafOf[static_cast<size_t>(i)];; k = (k - 1) / 2) {
            --m_nodes[static_cast<size_t>(k)].live;
            if (k == 0) break;
        }
    }

    // Calls visit(corner) for every corner left in the nodes that may hold a corner within margin of
    // the triangle; stops early when visit returns true. A node
    // is passed over when its box misses the triangle's box grown by margin, or when the part of
    // it inside that box lies beyond one side's line by more than margin: the rounding of the
    // corner test is far below margin for points that near, so it finds none of them inside.
    template <class Visit> bool Any(const _sMenTriangleMan::Vertex* t[3], double margin, Visit visit)
    {
        const double xlo = std::min({t[0]->X, t[1]->X, t[2]->X}) - margin;
        const double xhi = std::max({t[0]->X, t[1]->X, t[2]->X}) + margin;
        const double ylo = std::min({t[0]->Y, t[1]->Y, t[2]->Y}) - margin;
        const double yhi = std::max({t[0]->Y, t[1]->Y, t[2]->Y}) + margin;
        // Each side as origin, direction turned towards the third corner, and the bound below
        // which a point is more than margin outside.
        struct Line {
            double ox, oy, dx, dy, bound;
        } side[3];
        const double turn =
            Cross(t[1]->X - t[0]->X, t[1]->Y - t[0]->Y, t[2]->X - t[0]->X, t[2]->Y - t[0]->Y) > 0 ? 1.0 : -1.0;
        for (int k = 0; k < 3; ++k) {
            const _sMenTriangleMan::Vertex& a = *t[k];
            const _sMenTriangleMan::Vertex& b = *t[(k + 1) % 3];
            side[k] = {a.X, a.Y, turn * (b.X - a.X), turn * (b.Y - a.Y), -margin * VGetDist(a.X, a.Y, b.X, b.Y)};
        }
        const auto meets = [&](const Node& d) {
            if (d.live == 0 || d.x1 < xlo || d.x0 > xhi || d.y1 < ylo || d.y0 > yhi) return false;
            const double x0 = std::max(d.x0, xlo), x1 = std::min(d.x1, xhi);
            const double y0 = std::max(d.y0, ylo), y1 = std::min(d.y1, yhi);
            for (const Line& l : side) {
                // The corner of the clipped box farthest inside this side.
                const double px = l.dy > 0 ? x0 : x1, py = l.dx > 0 ? y1 : y0;
                if (Cross(l.dx, l.dy, px - l.ox, py - l.oy) < l.bound) return false;
            }
            return true;
        };
        return Walk(meets, visit);
    }

    // The same search for an ear too thin for a margin: a node is passed over only when all of its
    // box lies beyond one side by more than the rounding of the corner test could carry a point
    // back across, which holds however thin the ear. The caller makes sure that the corner test
    // sees the third corner on the same side of each side as the tree does.
    template <class Visit> bool AnyBeyondRounding(const _sMenTriangleMan::Vertex* t[3], Visit visit)
    {
        const double txlo = std::min({t[0]->X, t[1]->X, t[2]->X}), txhi = std::max({t[0]->X, t[1]->X, t[2]->X});
        const double tylo = std::min({t[0]->Y, t[1]->Y, t[2]->Y}), tyhi = std::max({t[0]->Y, t[1]->Y, t[2]->Y});
        struct Line {
            double ox, oy, dx, dy;
        } side[3];
        const double turn =
            Cross(t[1]->X - t[0]->X, t[1]->Y - t[0]->Y, t[2]->X - t[0]->X, t[2]->Y - t[0]->Y) > 0 ? 1.0 : -1.0;
        for (int k = 0; k < 3; ++k) {
            const _sMenTriangleMan::Vertex& a = *t[k];
            const _sMenTriangleMan::Vertex& b = *t[(k + 1) % 3];
            side[k] = {a.X, a.Y, turn * (b.X - a.X), turn * (b.Y - a.Y)};
        }
        const auto meets = [&](const Node& d) {
            if (d.live == 0) return false;
            // How far a point of the box lies from a corner of the ear, along each axis: the
            // cross products of both the test and this bound round by a few units in the last
            // place of their terms' sizes, far below this bound.
            const double mx = std::max(d.x1 - txlo, txhi - d.x0), my = std::max(d.y1 - tylo, tyhi - d.y0);
            for (const Line& l : side) {
                const double px = l.dy > 0 ? d.x0 : d.x1, py = l.dx > 0 ? d.y1 : d.y0;
                const double rounding = 1e-14 * (mx * std::fabs(l.dy) + my * std::fabs(l.dx)) + 1e-300;
                if (Cross(l.dx, l.dy, px - l.ox, py - l.oy) < -rounding) return false;
            }
            return true;
        };
        return Walk(meets, visit);
    }

private:
    // Calls visit for every corner left in each leaf that meets; stops early when visit returns true.
    template <class Meets, class Visit> bool Walk(const Meets& meets, Visit& visit) const
    {
        // Each node taken off leaves at most its two children, so the stack never holds more
        // than one more node than the tree is deep.
        int stack[kMaxDepth + 2];
        int top = 0;
        if (meets(m_nodes[0])) stack[top++] = 0;
        while (top > 0) {
            const int at = stack[--top];
            if (at >= m_firstLeaf) {
                const Node& d = m_nodes[static_cast<size_t>(at)];
                for (int k = d.lo; k < d.lo + d.live; ++k)
                    if (visit(m_items[static_cast<size_t>(k)])) return true;
                continue;
            }
            const int left = 2 * at + 1;
            if (meets(m_nodes[static_cast<size_t>(left + 1)])) stack[top++] = left + 1;
            if (meets(m_nodes[static_cast<size_t>(left)])) stack[top++] = left;
        }
        return false;
    }

    // Sixteen corners of a leaf lie in four cache lines; a thin ear crosses many leaves, and each
    // one it visits is mostly out of the caches.
    static constexpr int kLeaf = 16;
    // 2^27 leaves of 16 hold every count an int can.
    static constexpr int kMaxDepth = 27;
    struct Node {
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        int lo = 0, hi = 0;
        int live = 0;
    };

    // Fills node at over items [lo, hi), split at the median of its wider side.
    void Fill(int at, int lo, int hi)
    {
        Node& d = m_nodes[static_cast<size_t>(at)];
        d.lo = lo;
        d.hi = hi;
        d.live = hi - lo;
        for (int k = lo; k < hi; ++k) {
            const EarCorner& p = m_items[static_cast<size_t>(k)];
            d.x0 = k == lo ? p.x : std::min(d.x0, p.x);
            d.x1 = k == lo ? p.x : std::max(d.x1, p.x);
            d.y0 = k == lo ? p.y : std::min(d.y0, p.y);
            d.y1 = k == lo ? p.y : std::max(d.y1, p.y);
        }
        if (at >= m_firstLeaf) {
            for (int k = lo; k < hi; ++k) {
                m_leafOf[static_cast<size_t>(m_items[static_cast<size_t>(k)].i)] = at;
                m_slotOf[static_cast<size_t>(m_items[static_cast<size_t>(k)].i)] = k;
            }
            return;
        }
        const bool alongX = d.x1 - d.x0 >= d.y1 - d.y0;
        const int mid = lo + (hi - lo) / 2;
        std::nth_element(m_items.begin() + lo, m_items.begin() + mid, m_items.begin() + hi,
                         [&](const EarCorner& u, const EarCorner& w) { return alongX ? u.x < w.x : u.y < w.y; });
        Fill(2 * at + 1, lo, mid);
        Fill(2 * at + 2, mid, hi);
    }

    std::vector<EarCorner> m_items;
    std::vector<int> m_leafOf, m_slotOf;
    std::vector<Node> m_nodes;
    int m_depth = 0;
    int m_firstLeaf = 0;
};

// The next ear to try after a cut is the corner farthest from the first corner (the first such in
// row order); the distances are kept in that order until the first corner itself is cut.
struct FarCorner {
    double d;
    int i;
};
struct FartherCorner {
    bool operator()(const FarCorner& a, const FarCorner& b) const { return a.d > b.d || (a.d == b.d && a.i < b.i); }
};

// The ear walk over a linked ring. Ears are tried in the order of the plain search (the corner
// farthest from the first, then onwards round the ring) and the heights make which ears are cut
// part of the area, so the walk itself is kept. What it learns of a corner is kept instead of
// tested again: which way the corner turns and whether a corner left lies in its ear depend
// only on its two neighbours and on the corners left, so they hold until a neighbour is cut,
// and a corner found in an ear blocks it until that corner itself is cut.
class EarWalk {
public:
    using Vertex = _sMenTriangleMan::Vertex;

    EarWalk(const std::vector<Vertex>& v, std::vector<_sMenTriangleMan::Triangle>* out)
        : m_v(v), m_out(out), m_tree(v), m_next(v.size()), m_prev(v.size()), m_alive(v.size(), 1),
          m_turn(v.size(), kUnknownTurn), m_block(v.size(), kUnknown), m_watchHead(v.size(), -1)
    {
        const int n = static_cast<int>(v.size());
        for (int i = 0; i < n; ++i) {
            m_next[static_cast<size_t>(i)] = i + 1 == n ? 0 : i + 1;
            m_prev[static_cast<size_t>(i)] = i == 0 ? n - 1 : i - 1;
        }
        m_far.reserve(v.size());
        out->reserve(out->size() + v.size());
    }

    // False when the corners left could not be cut.
    bool Run()
    {
        int n = static_cast<int>(m_v.size());
        int f = 0, j = 0, s = 1;
        while (n > 3 && j <= n) {
            if (j == 0) f = Farthest();
            const int t = Turn(f);
            bool rejected = false;
            if (j == 0)
                s = t;
            else if (t != s)
                rejected = true;
            if (!rejected) rejected = Blocked(f);
            if (!rejected) {
                Cut(f);
                --n;
                j = 0;
            } else {
                f = Next(f);
                ++j;
            }
        }
        if (n == 3) {
            const int b = Next(m_head);
            m_out->push_back({{At(m_head), At(b), At(Next(b))}});
            n = 0;
        }
        return n <= 3;
    }

private:
    static constexpr signed char kUnknownTurn = 2;
    static constexpr int kUnknown = -2; // m_block: not yet tested; -1: nothing in the ear
    struct Watch {
        int corner;
        int next;
    };

    const Vertex& At(int i) const { return m_v[static_cast<size_t>(i)]; }
    int Next(int i) const { return m_next[static_cast<size_t>(i)]; }
    int Prev(int i) const { return m_prev[static_cast<size_t>(i)]; }

    // While the first corner stands, the distances from it are kept farthest first, and the cut
    // ones at the front are passed (a heap of a hundred thousand, popped at each cut, missed the
    // caches at every level it sifted through); once the first corner is cut,
    // the ring's first corner changes at the cutting front, often (a star of 100,000 corners
    // changed it 208 times, a heap of the distances each time), and the tree finds the farthest.
    int Farthest()
    {
        if (m_farFor < 0) {
            const Vertex& h = At(m_head);
            for (int k = Next(m_head); k != m_head; k = Next(k))
                m_far.push_back({VGetDist(h.X, h.Y, At(k).X, At(k).Y), k});
            std::sort(m_far.begin(), m_far.end(), FartherCorner{});
            m_farFor = m_head;
        }
        if (m_farFor != m_head) return m_tree.Farthest(m_head);
        while (!m_alive[static_cast<size_t>(m_far[m_farAt].i)]) ++m_farAt;
        return m_far[m_farAt].i;
    }

    int Turn(int f)
    {
        signed char& t = m_turn[static_cast<size_t>(f)];
        if (t == kUnknownTurn) {
            const Vertex &A = At(Prev(f)), &B = At(f), &C = At(Next(f));
            t = static_cast<signed char>(VJudgePos(A.X, A.Y, C.X, C.Y, B.X, B.Y));
        }
        return t;
    }

    // Whether a corner left lies in f's ear; the one found is remembered, to be told when it goes.
    bool Blocked(int f)
    {
        int& block = m_block[static_cast<size_t>(f)];
        if (block == kUnknown) {
            block = FindInEar(f);
            if (block >= 0) {
                m_watch.push_back({f, m_watchHead[static_cast<size_t>(block)]});
                m_watchHead[static_cast<size_t>(block)] = static_cast<int>(m_watch.size()) - 1;
            }
        }
        return block >= 0;
    }

    // A corner left inside the ear at f, or -1. A triangle so flat that the corner test's signs
    // disagree on its turn is tested against every corner left.
    int FindInEar(int f)
    {
        const int p = Prev(f), q = Next(f);
        const Vertex &A = At(p), &B = At(f), &C = At(q);
        const double area = Cross(B.X - A.X, B.Y - A.Y, C.X - A.X, C.Y - A.Y);
        // A flat triangle holds no corner: the test itself says so.
        if (area == 0.0) return -1;
        double l[3] = {VGetDist(A.X, A.Y, B.X, B.Y), VGetDist(B.X, B.Y, C.X, C.Y), VGetDist(C.X, C.Y, A.X, A.Y)};
        std::sort(l, l + 3);
        const double thin = std::fabs(area) / (l[1] * l[2]);
        // The corner test's own products for the third corner of each side, as it computes them:
        // when they all agree on which way the ear turns, the tree can search however thin it is.
        const double ab = Cross(C.X - A.X, C.Y - A.Y, B.X - A.X, B.Y - A.Y);
        const double bc = Cross(A.X - B.X, A.Y - B.Y, C.X - B.X, C.Y - B.Y);
        int found = -1;
        // IsPtInTriangle with the products of the ear's own corners worked out once.
        const auto inside = [&](int m, double x, double y) {
            if (m == p || m == f || m == q) return false;
            const double ab1 = Cross(x - A.X, y - A.Y, B.X - A.X, B.Y - A.Y);
            const double ac1 = Cross(x - A.X, y - A.Y, C.X - A.X, C.Y - A.Y);
            const double bc1 = Cross(x - B.X, y - B.Y, C.X - B.X, C.Y - B.Y);
            if (ab1 * ab < 0.0 || ac1 * area < 0.0 || bc1 * bc < 0.0) return false;
            found = m;
            return true;
        };
        const auto insideCorner = [&](const EarCorner& c) { return inside(c.i, c.x, c.y); };
        const Vertex* tri[3] = {&A, &B, &C};
        if (thin >= 1e-6) {
            m_tree.Any(tri, l[2] * 1e-6, insideCorner);
        } else if (ab * area < 0.0 && bc * area < 0.0) {
            m_tree.AnyBeyondRounding(tri, insideCorner);
        } else {
            for (int m = Next(q); m != p && !inside(m, At(m).X, At(m).Y); m = Next(m)) {}
        }
        return found;
    }

    void Cut(int f)
    {
        const int p = Prev(f), q = Next(f);
        m_out->push_back({{At(p), At(f), At(q)}});
        m_alive[static_cast<size_t>(f)] = 0;
        m_tree.Cut(f);
        m_next[static_cast<size_t>(p)] = q;
        m_prev[static_cast<size_t>(q)] = p;
        if (f == m_head) m_head = q;
        for (int k : {p, q}) {
            m_turn[static_cast<size_t>(k)] = kUnknownTurn;
            m_block[static_cast<size_t>(k)] = kUnknown;
        }
        // The ears f blocked are tested again; one since blocked by another corner is left.
        for (int w = m_watchHead[static_cast<size_t>(f)]; w >= 0; w = m_watch[static_cast<size_t>(w)].next) {
            const int c = m_watch[static_cast<size_t>(w)].corner;
            if (m_block[static_cast<size_t>(c)] == f) m_block[static_cast<size_t>(c)] = kUnknown;
        }
        m_watchHead[static_cast<size_t>(f)] = -1;
    }

    const std::vector<Vertex>& m_v;
    std::vector<_sMenTriangleMan::Triangle>* m_out;
    EarCornerTree m_tree;
    std::vector<int> m_next, m_prev;
    std::vector<char> m_alive;
    std::vector<signed char> m_turn;
    std::vector<int> m_block;
    std::vector<int> m_watchHead;
    std::vector<Watch> m_watch;
    std::vector<FarCorner> m_far;
    int m_farFor = -1;
    size_t m_farAt = 0; // the first of m_far that may stand
    int m_head = 0;
};

} // namespace

int _sMenTriangleMan::IsPtInTriangle(const Vertex& A, const Vertex& B, const Vertex& C, const Vertex& P)
{
    if (Cross(B.X - A.X, B.Y - A.Y, C.X - A.X, C.Y - A.Y) == 0.0) return 0;
    const double ab1 = Cross(P.X - A.X, P.Y - A.Y, B.X - A.X, B.Y - A.Y);
    const double ab2 = Cross(C.X - A.X, C.Y - A.Y, B.X - A.X, B.Y - A.Y);
    const double ac1 = Cross(P.X - A.X, P.Y - A.Y, C.X - A.X, C.Y - A.Y);
    const double ac2 = Cross(B.X - A.X, B.Y - A.Y, C.X - A.X, C.Y - A.Y);
    const double bc1 = Cross(P.X - B.X, P.Y - B.Y, C.X - B.X, C.Y - B.Y);
    const double bc2 = Cross(A.X - B.X, A.Y - B.Y, C.X - B.X, C.Y - B.Y);
    if (ab1 * ab2 < 0.0 || ac1 * ac2 < 0.0 || bc1 * bc2 < 0.0) return 0;
    return 1;
}

double _sMenTriangleMan::GetTriangleMenseki(int i) const
{
    if (i < 0 || i >= static_cast<int>(Triangles.size())) return 0.0;
    const Vertex* v = Triangles[static_cast<size_t>(i)].v;
    const double a = Side(v[0], v[1]);
    const double b = Side(v[1], v[2]);
    const double c = Side(v[2], v[0]);
    const double s = (a + b + c) * 0.5;
    const double r = (s - a) * s * (s - b) * (s - c);
    if (!(r >= 0.0) || !std::isfinite(r)) return 0.0;
    return std::sqrt(r);
}

double _sMenTriangleMan::CalcMenseki(bool* cut)
{
    const std::vector<Vertex>& V = Vertices;
    const int N = static_cast<int>(V.size());
    // Beyond this the cross products could overflow and the plain test decides alone.
    const bool indexed = N > 3 && std::all_of(V.begin(), V.end(), [](const Vertex& v) {
                             return std::fabs(v.X) <= 1e100 && std::fabs(v.Y) <= 1e100;
                         });
    bool done = false;
    if (!indexed) {
        done = ClipAllCorners(*this);
    } else {
        done = EarWalk(V, &Triangles).Run();
    }
    if (cut) *cut = done;
    if (!done) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < static_cast<int>(Triangles.size()); ++i) sum += GetTriangleMenseki(i);
    return sum;
}
