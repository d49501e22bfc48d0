#include "_sMenTriangleMan.h"

#include "VGeom.h"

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
    std::vector<Vertex> V = Vertices;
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
            if (m != p && m != f && m != q && IsPtInTriangle(V[p], V[f], V[q], V[m])) rejected = true;
        if (!rejected) {
            Triangles.push_back({{V[p], V[f], V[q]}});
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
        Triangles.push_back({{V[0], V[1], V[2]}});
        V.clear();
        n = 0;
    }
    if (cut) *cut = n <= 3;
    if (n > 3) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < static_cast<int>(Triangles.size()); ++i) sum += GetTriangleMenseki(i);
    return sum;
}
