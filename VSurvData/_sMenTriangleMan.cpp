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
            if (m != p && m != f && m != q && _sMenTriangleMan::IsPtInTriangle(V[p], V[f], V[q], V[m]))
                rejected = true;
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

// The corners in a two-dimensional tree, each node with the box of its corners and the count of
// those not yet cut, so that a search for the corners near an ear passes over whole cut stretches
// of the ring at once: the late ears of a round parcel reach right across the part already cut.
class EarCornerTree {
public:
    explicit EarCornerTree(const std::vector<_sMenTriangleMan::Vertex>& v) : m_v(v), m_leafOf(v.size(), 0)
    {
        const int n = static_cast<int>(v.size());
        // Every leaf at one depth, so that a node's children and parent follow from its index.
        while ((static_cast<long long>(n) + (1LL << m_depth) - 1) >> m_depth > kLeaf) ++m_depth;
        m_firstLeaf = (1 << m_depth) - 1;
        m_items.resize(v.size());
        for (int i = 0; i < n; ++i) m_items[static_cast<size_t>(i)] = i;
        m_nodes.resize(static_cast<size_t>(2 * m_firstLeaf + 1));
        Fill(0, 0, n);
    }

    // A cut corner no longer counts in the nodes above it.
    void Cut(int i)
    {
        for (int k = m_leafOf[static_cast<size_t>(i)];; k = (k - 1) / 2) {
            --m_nodes[static_cast<size_t>(k)].live;
            if (k == 0) break;
        }
    }

    // Calls visit(i) for every corner left in the nodes that may hold a corner within margin of
    // the triangle (cut corners of a leaf included); stops early when visit returns true. A node
    // is passed over when its box misses the triangle's box grown by margin, or when the part of
    // it inside that box lies beyond one side's line by more than margin: the rounding of the
    // corner test is far below margin for points that near, so it finds none of them inside.
    template <class Visit>
    bool Any(const _sMenTriangleMan::Vertex* t[3], double margin, Visit visit)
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
        // Each node taken off leaves at most its two children, so the stack never holds more
        // than one more node than the tree is deep.
        int stack[kMaxDepth + 2];
        int top = 0;
        if (meets(m_nodes[0])) stack[top++] = 0;
        while (top > 0) {
            const int at = stack[--top];
            if (at >= m_firstLeaf) {
                const Node& d = m_nodes[static_cast<size_t>(at)];
                for (int k = d.lo; k < d.hi; ++k)
                    if (visit(m_items[static_cast<size_t>(k)])) return true;
                continue;
            }
            const int left = 2 * at + 1;
            if (meets(m_nodes[static_cast<size_t>(left + 1)])) stack[top++] = left + 1;
            if (meets(m_nodes[static_cast<size_t>(left)])) stack[top++] = left;
        }
        return false;
    }

private:
    static constexpr int kLeaf = 8;
    // 2^28 leaves of 8 hold every count an int can.
    static constexpr int kMaxDepth = 28;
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
            const _sMenTriangleMan::Vertex& p = m_v[static_cast<size_t>(m_items[static_cast<size_t>(k)])];
            d.x0 = k == lo ? p.X : std::min(d.x0, p.X);
            d.x1 = k == lo ? p.X : std::max(d.x1, p.X);
            d.y0 = k == lo ? p.Y : std::min(d.y0, p.Y);
            d.y1 = k == lo ? p.Y : std::max(d.y1, p.Y);
        }
        if (at >= m_firstLeaf) {
            for (int k = lo; k < hi; ++k) m_leafOf[static_cast<size_t>(m_items[static_cast<size_t>(k)])] = at;
            return;
        }
        const bool alongX = d.x1 - d.x0 >= d.y1 - d.y0;
        const int mid = lo + (hi - lo) / 2;
        std::nth_element(m_items.begin() + lo, m_items.begin() + mid, m_items.begin() + hi, [&](int a, int b) {
            const _sMenTriangleMan::Vertex& u = m_v[static_cast<size_t>(a)];
            const _sMenTriangleMan::Vertex& w = m_v[static_cast<size_t>(b)];
            return alongX ? u.X < w.X : u.Y < w.Y;
        });
        Fill(2 * at + 1, lo, mid);
        Fill(2 * at + 2, mid, hi);
    }

    const std::vector<_sMenTriangleMan::Vertex>& m_v;
    std::vector<int> m_items;
    std::vector<int> m_leafOf;
    std::vector<Node> m_nodes;
    int m_depth = 0;
    int m_firstLeaf = 0;
};

// The next ear to try after a cut is the corner farthest from the first corner (the first such in
// row order); the distances are kept in a heap until the first corner itself is cut.
struct FarCorner {
    double d;
    int i;
};
struct NearerCorner {
    bool operator()(const FarCorner& a, const FarCorner& b) const { return a.d < b.d || (a.d == b.d && a.i > b.i); }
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

// Ears are tried in the same order as the plain search (the corner farthest from the first, then
// onwards round the ring), and the heights make which ears are cut part of the area, so only the
// test of each ear is quicker: the corners near it come from a tree. A triangle too thin for the
// search's margin to be sure of the rounding is tested against every corner left.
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
        EarCornerTree tree(V);
        std::vector<int> nxt(static_cast<size_t>(N)), prv(static_cast<size_t>(N));
        std::vector<char> alive(static_cast<size_t>(N), 1);
        for (int i = 0; i < N; ++i) {
            nxt[static_cast<size_t>(i)] = i + 1 == N ? 0 : i + 1;
            prv[static_cast<size_t>(i)] = i == 0 ? N - 1 : i - 1;
        }
        const auto at = [&V](int i) -> const Vertex& { return V[static_cast<size_t>(i)]; };
        const auto next = [&nxt](int i) { return nxt[static_cast<size_t>(i)]; };
        std::vector<FarCorner> far;
        far.reserve(static_cast<size_t>(N));
        int farFor = -1;
        int head = 0;
        int n = N;
        int f = 0;
        int j = 0;
        int s = 1;
        while (n > 3 && j <= n) {
            if (j == 0) {
                if (farFor != head) {
                    far.clear();
                    for (int k = next(head); k != head; k = next(k))
                        far.push_back({VGetDist(at(head).X, at(head).Y, at(k).X, at(k).Y), k});
                    std::make_heap(far.begin(), far.end(), NearerCorner{});
                    farFor = head;
                }
                while (!alive[static_cast<size_t>(far.front().i)]) {
                    std::pop_heap(far.begin(), far.end(), NearerCorner{});
                    far.pop_back();
                }
                f = far.front().i;
            }
            const int p = prv[static_cast<size_t>(f)];
            const int q = next(f);
            const Vertex& A = at(p);
            const Vertex& B = at(f);
            const Vertex& C = at(q);
            const int t = VJudgePos(A.X, A.Y, C.X, C.Y, B.X, B.Y);
            bool rejected = false;
            if (j == 0)
                s = t;
            else if (t != s)
                rejected = true;
            const double area = Cross(B.X - A.X, B.Y - A.Y, C.X - A.X, C.Y - A.Y);
            // A flat triangle holds no corner: the test itself says so.
            if (!rejected && area != 0.0) {
                double l[3] = {VGetDist(A.X, A.Y, B.X, B.Y), VGetDist(B.X, B.Y, C.X, C.Y),
                               VGetDist(C.X, C.Y, A.X, A.Y)};
                std::sort(l, l + 3);
                const double thin = std::fabs(area) / (l[1] * l[2]);
                const auto inside = [&](int m) {
                    return alive[static_cast<size_t>(m)] && m != p && m != f && m != q && IsPtInTriangle(A, B, C, at(m));
                };
                if (thin >= 1e-6) {
                    const Vertex* tri[3] = {&A, &B, &C};
                    rejected = tree.Any(tri, l[2] * 1e-6, inside);
                } else {
                    for (int m = next(q); m != p && !rejected; m = next(m)) rejected = inside(m);
                }
            }
            if (!rejected) {
                Triangles.push_back({{A, B, C}});
                alive[static_cast<size_t>(f)] = 0;
                tree.Cut(f);
                nxt[static_cast<size_t>(p)] = q;
                prv[static_cast<size_t>(q)] = p;
                if (f == head) head = q;
                --n;
                j = 0;
            } else {
                f = next(f);
                ++j;
            }
        }
        if (n == 3) {
            const int b = next(head);
            Triangles.push_back({{at(head), at(b), at(next(b))}});
            n = 0;
        }
        done = n <= 3;
    }
    if (cut) *cut = done;
    if (!done) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < static_cast<int>(Triangles.size()); ++i) sum += GetTriangleMenseki(i);
    return sum;
}
