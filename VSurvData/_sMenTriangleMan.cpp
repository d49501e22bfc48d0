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
// far apart to grid): it tests every corner for each ear.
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

// Corners bucketed in a uniform grid, so that the corners near an ear are found without visiting
// the rest. A cut corner stays in its cell and is skipped by its flag.
class EarCornerGrid {
public:
    EarCornerGrid(const std::vector<_sMenTriangleMan::Vertex>& v, double x0, double y0, double x1, double y1)
        : m_x0(x0), m_y0(y0)
    {
        const size_t n = v.size();
        const double w = x1 - x0, h = y1 - y0;
        const double cells = static_cast<double>(n);
        if (w > 0.0 && h > 0.0) {
            const double c = std::sqrt(w * h / cells);
            m_nx = Clamp(w / c);
            m_ny = Clamp(h / c);
        } else {
            m_nx = w > 0.0 ? Clamp(cells) : 1;
            m_ny = h > 0.0 ? Clamp(cells) : 1;
        }
        m_cw = w > 0.0 ? w / m_nx : 1.0;
        m_ch = h > 0.0 ? h / m_ny : 1.0;
        m_start.assign(static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny) + 1, 0);
        std::vector<int> cellOf(n);
        for (size_t i = 0; i < n; ++i) {
            cellOf[i] = Col(v[i].X) + Row(v[i].Y) * m_nx;
            ++m_start[static_cast<size_t>(cellOf[i]) + 1];
        }
        for (size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
        m_items.resize(n);
        std::vector<int> fill(m_start.begin(), m_start.end() - 1);
        for (size_t i = 0; i < n; ++i) m_items[static_cast<size_t>(fill[static_cast<size_t>(cellOf[i])]++)] = static_cast<int>(i);
    }

    // Calls visit(i) for every corner in the cells that the triangle, grown by margin, touches;
    // stops early when visit returns true.
    template <class Visit>
    bool Any(const _sMenTriangleMan::Vertex* t[3], double margin, Visit visit) const
    {
        double ylo = t[0]->Y, yhi = t[0]->Y;
        for (int k = 1; k < 3; ++k) {
            ylo = std::min(ylo, t[k]->Y);
            yhi = std::max(yhi, t[k]->Y);
        }
        const int r0 = std::max(0, Row(ylo - margin) - 1);
        const int r1 = std::min(m_ny - 1, Row(yhi + margin) + 1);
        for (int r = r0; r <= r1; ++r) {
            // The triangle's x-extent within this row's band (grown by margin).
            const double bl = std::max(ylo, m_y0 + r * m_ch - margin);
            const double bh = std::min(yhi, m_y0 + (r + 1) * m_ch + margin);
            double xlo = 0.0, xhi = 0.0;
            bool any = false;
            auto take = [&](double x) {
                if (!any) {
                    xlo = xhi = x;
                    any = true;
                } else {
                    xlo = std::min(xlo, x);
                    xhi = std::max(xhi, x);
                }
            };
            for (int k = 0; k < 3; ++k) {
                const _sMenTriangleMan::Vertex& a = *t[k];
                const _sMenTriangleMan::Vertex& b = *t[(k + 1) % 3];
                if (a.Y >= bl && a.Y <= bh) take(a.X);
                for (double y : {bl, bh}) {
                    if ((a.Y < y && b.Y > y) || (a.Y > y && b.Y < y)) take(a.X + (b.X - a.X) * ((y - a.Y) / (b.Y - a.Y)));
                }
            }
            if (!any) continue;
            const int c0 = std::max(0, Col(xlo - margin) - 1);
            const int c1 = std::min(m_nx - 1, Col(xhi + margin) + 1);
            for (int c = c0; c <= c1; ++c) {
                const size_t cell = static_cast<size_t>(c) + static_cast<size_t>(r) * static_cast<size_t>(m_nx);
                for (int k = m_start[cell]; k < m_start[cell + 1]; ++k)
                    if (visit(m_items[static_cast<size_t>(k)])) return true;
            }
        }
        return false;
    }

private:
    static int Clamp(double cells)
    {
        if (!(cells >= 1.0)) return 1;
        return static_cast<int>(std::min(std::ceil(cells), 65536.0));
    }
    int Col(double x) const
    {
        const double c = std::floor((x - m_x0) / m_cw);
        return c < 0.0 ? 0 : c >= m_nx ? m_nx - 1 : static_cast<int>(c);
    }
    int Row(double y) const
    {
        const double r = std::floor((y - m_y0) / m_ch);
        return r < 0.0 ? 0 : r >= m_ny ? m_ny - 1 : static_cast<int>(r);
    }

    double m_x0, m_y0;
    double m_cw = 1.0, m_ch = 1.0;
    int m_nx = 1, m_ny = 1;
    std::vector<int> m_start;
    std::vector<int> m_items;
};

// The next ear to try after a cut is the corner farthest from the first corner (the first such in
// row order); the distances are kept in a heap until the first corner itself is cut.
struct FarCorner {
    double d;
    int i;
};
bool NearerCorner(const FarCorner& a, const FarCorner& b) { return a.d < b.d || (a.d == b.d && a.i > b.i); }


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
// test of each ear is quicker: the corners near it come from a grid. A triangle too thin for the
// grid's margin to be sure of the rounding is tested against every corner, as before.
double _sMenTriangleMan::CalcMenseki(bool* cut)
{
    const std::vector<Vertex>& V = Vertices;
    const int N = static_cast<int>(V.size());
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    bool gridded = N > 3;
    for (int i = 0; i < N && gridded; ++i) {
        const Vertex& v = V[static_cast<size_t>(i)];
        // Beyond this the cross products could overflow and the plain test decides alone.
        if (!(std::fabs(v.X) <= 1e100 && std::fabs(v.Y) <= 1e100)) gridded = false;
        if (i == 0) {
            x0 = x1 = v.X;
            y0 = y1 = v.Y;
        } else {
            x0 = std::min(x0, v.X);
            x1 = std::max(x1, v.X);
            y0 = std::min(y0, v.Y);
            y1 = std::max(y1, v.Y);
        }
    }
    bool done = false;
    if (!gridded) {
        done = ClipAllCorners(*this);
    } else {
        const EarCornerGrid grid(V, x0, y0, x1, y1);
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
                    std::make_heap(far.begin(), far.end(), NearerCorner);
                    farFor = head;
                }
                while (!alive[static_cast<size_t>(far.front().i)]) {
                    std::pop_heap(far.begin(), far.end(), NearerCorner);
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
                    rejected = grid.Any(tri, l[2] * 1e-6, inside);
                } else {
                    for (int m = next(q); m != p && !rejected; m = next(m)) rejected = inside(m);
                }
            }
            if (!rejected) {
                Triangles.push_back({{A, B, C}});
                alive[static_cast<size_t>(f)] = 0;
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
