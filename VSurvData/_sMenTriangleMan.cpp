#include "_sMenTriangleMan.h"

#include "VEarRingTree.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>
#include <memory>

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
// those not yet cut, for the corner farthest from the first: square cells bound the distance
// closely, where a run of the ring along a star's ray still reaches its outer end long after the
// corners there are cut. A leaf keeps its corners left at its front, so a search never reads a
// cut one.
class EarCornerTree {
public:
    // The corners of v not yet cut.
    EarCornerTree(const std::vector<_sMenTriangleMan::Vertex>& v, const std::vector<char>& alive)
        : m_leafOf(v.size(), 0), m_slotOf(v.size(), 0)
    {
        for (int i = 0; i < static_cast<int>(v.size()); ++i)
            if (alive[static_cast<size_t>(i)])
                m_items.push_back({v[static_cast<size_t>(i)].X, v[static_cast<size_t>(i)].Y, i});
        const int n = static_cast<int>(m_items.size());
        // Every leaf at one depth, so that a node's children and parent follow from its index.
        while ((static_cast<long long>(n) + (1LL << m_depth) - 1) >> m_depth > kLeaf) ++m_depth;
        m_firstLeaf = (1 << m_depth) - 1;
        m_nodes.resize(static_cast<size_t>(2 * m_firstLeaf + 1));
        Fill(0, 0, n);
    }

    // The corner left farthest from corner from by VGetDist, the first in number order of equal
    // ones. The nodes and corners are taken farthest first from a heap kept while from stays the
    // same: corners are only cut in between, so what the heap holds still covers every corner
    // left, and a node opened for one search is not opened again for the next. A node is keyed
    // by its box's farthest corner: the distance, as computed, never falls as either difference
    // grows, so no corner in it lies farther.
    int Farthest(int from)
    {
        const EarCorner& at0 = m_items[static_cast<size_t>(m_slotOf[static_cast<size_t>(from)])];
        const double x = at0.x, y = at0.y;
        if (from != m_heapFor) {
            m_heapFor = from;
            m_heap.clear();
            Push({Bound(m_nodes[0], x, y), 0, true});
        }
        while (!m_heap.empty()) {
            const Reach top = m_heap.front();
            if (!top.node) {
                if (Left(top.id) && top.id != from) return top.id;
                Pop();
                continue;
            }
            Pop();
            const Node& d = m_nodes[static_cast<size_t>(top.id)];
            if (top.id >= m_firstLeaf) {
                for (int k = d.lo; k < d.lo + d.live; ++k) {
                    const EarCorner& c = m_items[static_cast<size_t>(k)];
                    if (c.i != from) Push({VGetDist(x, y, c.x, c.y), c.i, false});
                }
                continue;
            }
            for (const int child : {2 * top.id + 1, 2 * top.id + 2}) {
                const Node& e = m_nodes[static_cast<size_t>(child)];
                if (e.live > 0) Push({Bound(e, x, y), child, true});
            }
        }
        return -1;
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
        // The boxes shrink to the corners left, as far up as they change: the corners farthest
        // out go first, and boxes that still reached them drew the search into every cell along
        // the front.
        for (int at = m_leafOf[static_cast<size_t>(i)];; at = (at - 1) / 2) {
            Node& d = m_nodes[static_cast<size_t>(at)];
            if (d.live > 0) {
                double box[4];
                if (at >= m_firstLeaf) {
                    Bounds(d.lo, d.lo + d.live, box);
                } else {
                    const Node& u = m_nodes[static_cast<size_t>(2 * at + 1)];
                    const Node& w = m_nodes[static_cast<size_t>(2 * at + 2)];
                    const Node& one = u.live > 0 ? u : w;
                    const Node& two = w.live > 0 ? w : u;
                    box[0] = std::min(one.x0, two.x0);
                    box[1] = std::max(one.x1, two.x1);
                    box[2] = std::min(one.y0, two.y0);
                    box[3] = std::max(one.y1, two.y1);
                }
                if (box[0] == d.x0 && box[1] == d.x1 && box[2] == d.y0 && box[3] == d.y1) break;
                d.x0 = box[0];
                d.x1 = box[1];
                d.y0 = box[2];
                d.y1 = box[3];
            }
            if (at == 0) break;
        }
    }

private:
    // Sixteen corners of a leaf lie in six cache lines.
    static constexpr int kLeaf = 16;
    struct Node {
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        int lo = 0, hi = 0;
        int live = 0;
    };

    // A node or a corner in the farthest-first heap, with how far it may reach (a corner: its
    // distance); of equal reaches a node comes first, since it may hold a corner as far and
    // earlier in number order, then corners in number order.
    struct Reach {
        double key;
        int id;
        bool node;
    };
    struct Nearer {
        bool operator()(const Reach& a, const Reach& b) const
        {
            if (a.key != b.key) return a.key < b.key;
            if (a.node != b.node) return b.node;
            return a.id > b.id;
        }
    };
    void Push(const Reach& r)
    {
        m_heap.push_back(r);
        std::push_heap(m_heap.begin(), m_heap.end(), Nearer{});
    }
    void Pop()
    {
        std::pop_heap(m_heap.begin(), m_heap.end(), Nearer{});
        m_heap.pop_back();
    }
    bool Left(int i) const
    {
        const Node& leaf = m_nodes[static_cast<size_t>(m_leafOf[static_cast<size_t>(i)])];
        return m_slotOf[static_cast<size_t>(i)] < leaf.lo + leaf.live;
    }
    static double Bound(const Node& d, double x, double y)
    {
        const double fx = std::fabs(x - d.x0) > std::fabs(x - d.x1) ? d.x0 : d.x1;
        const double fy = std::fabs(y - d.y0) > std::fabs(y - d.y1) ? d.y0 : d.y1;
        return VGetDist(x, y, fx, fy);
    }

    // The box of items [lo, hi), not empty: x0, x1, y0, y1.
    void Bounds(int lo, int hi, double* box) const
    {
        const EarCorner& first = m_items[static_cast<size_t>(lo)];
        box[0] = box[1] = first.x;
        box[2] = box[3] = first.y;
        for (int k = lo + 1; k < hi; ++k) {
            const EarCorner& p = m_items[static_cast<size_t>(k)];
            box[0] = std::min(box[0], p.x);
            box[1] = std::max(box[1], p.x);
            box[2] = std::min(box[2], p.y);
            box[3] = std::max(box[3], p.y);
        }
    }

    // Fills node at over items [lo, hi), split at the median of its wider side.
    void Fill(int at, int lo, int hi)
    {
        Node& d = m_nodes[static_cast<size_t>(at)];
        d.lo = lo;
        d.hi = hi;
        d.live = hi - lo;
        if (hi > lo) {
            double box[4];
            Bounds(lo, hi, box);
            d.x0 = box[0];
            d.x1 = box[1];
            d.y0 = box[2];
            d.y1 = box[3];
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
    std::vector<Reach> m_heap;
    int m_heapFor = -1;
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
        : m_v(v), m_out(out), m_ring(v), m_next(v.size()), m_prev(v.size()), m_alive(v.size(), 1),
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
        if (m_farFor != m_head) {
            if (!m_tree) m_tree = std::make_unique<EarCornerTree>(m_v, m_alive);
            return m_tree->Farthest(m_head);
        }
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
        const Vertex* tri[3] = {&A, &B, &C};
        if (thin >= 1e-6) {
            m_ring.Any(tri, l[2] * 1e-6, f, inside);
        } else if (ab * area < 0.0 && bc * area < 0.0) {
            m_ring.Any(tri, 0.0, f, inside);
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
        if (m_tree) m_tree->Cut(f);
        m_ring.Cut(f);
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
    // Made when the first corner is first cut, of the corners left then: most parcels never need
    // it, and a star has cut four in five of its corners by then.
    std::unique_ptr<EarCornerTree> m_tree;
    VEarRingTree m_ring;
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
