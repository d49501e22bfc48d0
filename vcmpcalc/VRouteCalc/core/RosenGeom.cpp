/*
 * Works out positions and directions along arcs, clothoids and straights, and the derived
 * quantities of the two curves. RosenElmPos is the entry for a point on an element row: it picks
 * the formula by kind and converts between the radians a row stores and the degrees the clothoid
 * functions take. Those functions place a section on the full clothoid measured from its origin,
 * take the difference of two points there and rotate it into the route. The functions hold no
 * state; the results go to out parameters or returned structs, except that RosenDeriveClothoid
 * writes into its row.
 */
#include "RosenGeom.h"

#include "VArc.h"
#include "VClo.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDeg = 180.0;

double Rad(const double& deg) { return deg * VGetPi() / kDeg; }
double Deg(const double& rad) { return rad * kDeg / VGetPi(); }

// Turns (a, b) from +X towards +Y: (1, 0) turned by 90 becomes (0, 1).
void Rotate(const double& a, const double& b, const double& thetaDeg, double* u, double* v)
{
    const double t = Rad(thetaDeg);
    *u = a * std::cos(t) - b * std::sin(t);
    *v = a * std::sin(t) + b * std::cos(t);
}

// Tangent angle in radians at distance l from the origin; A must not be 0. With A = 100 and l = 50
// it is 2500 / 20000 = 0.125.
double Tau(const double& l, const double& A) { return l * l / (2.0 * A * A); }

int TurnSign(const RosenElmRec& row)
{
    const bool left = (row.m_Flag & ROSENELM_LEFT) != 0;
    // The exit clothoid takes the opposite sign because RosenCloOutPos subtracts its turn where
    // RosenCloInPos adds it.
    if (row.m_Kind == ROSEN_KIND_CLOOUT) return left ? 1 : -1;
    return left ? -1 : 1;
}

} // namespace

void RosenCloInPos(const double& x0, const double& y0, const double& s, const double& R, const double& dir0,
                   const double& A, const double& sign, double* x, double* y, double* dir)
{
    double d = 0.0, u = 0.0, v = 0.0;
    if (VIsZero(R)) {
        const double tau = Tau(s, A);
        d = dir0 + sign * Deg(tau);
        Rotate(VCloX(A, tau), sign * VCloY(A, tau), dir0, &u, &v);
    } else {
        // The section starts l0 along the full clothoid. With A = 100, R = 200 and s = 50, l0 is
        // 50, the tangent angles are 0.125 and 0.5, and the direction turns by 0.375 rad.
        const double l0 = A * A / R;
        const double t1 = Tau(l0, A);
        const double t2 = Tau(l0 + s, A);
        d = dir0 + sign * Deg(t2 - t1);
        // The direction of the tangent at the clothoid's origin, found by turning back from dir0
        // by the angle already used up at the start.
        const double phi = dir0 - sign * Deg(t1);
        Rotate(VCloX(A, t2) - VCloX(A, t1), sign * (VCloY(A, t2) - VCloY(A, t1)), phi, &u, &v);
    }
    if (d >= 360.0) d -= 360.0;
    if (d < 0.0) d += 360.0;
    *x = x0 + u;
    *y = y0 + v;
    *dir = d;
}

void RosenCloOutPos(const double& x0, const double& y0, const double& s, const double& R, const double& dir0,
                    const double& A, const double& sign, double* x, double* y, double* dir)
{
    const double lr = VIsZero(R) ? 0.0 : A * A / R;
    double d = 0.0, u = 0.0, v = 0.0;
    if (VIsZero(lr - s)) {
        const double tau = Tau(lr, A);
        d = dir0 - sign * Deg(tau);
        // The curve is described from its origin, which lies ahead on the route, so its axis
        // points against the travel; hence the half turn.
        const double phi = dir0 + sign * (kDeg - Deg(tau));
        Rotate(-VCloX(A, tau), -sign * VCloY(A, tau), phi, &u, &v);
    } else {
        const double t1 = Tau(lr, A);
        const double t2 = Tau(lr - s, A);
        d = dir0 - sign * Deg(t1 - t2);
        const double phi = dir0 + sign * (kDeg - Deg(t1));
        Rotate(VCloX(A, t2) - VCloX(A, t1), sign * (VCloY(A, t2) - VCloY(A, t1)), phi, &u, &v);
    }
    if (d > 360.0) d -= 360.0;
    if (d < 0.0) d += 360.0;
    *x = x0 + u;
    *y = y0 + v;
    *dir = d;
}

RosenArc RosenArcOf(const RosenElmRec& row, const RosenElmRec& end)
{
    const double R = row.m_R;
    double mx = 0.0, my = 0.0;
    // The point at half the length gives the third point that fixes the circle and its centre.
    VCloEnC(row.m_X, row.m_Y, row.m_Len / 2.0, R, row.m_Dir, (row.m_Flag & ROSENELM_LEFT) ? -1.0 : 1.0, &mx, &my);
    const VPt c = VArc(VPt{row.m_X, row.m_Y}, VPt{mx, my}, VPt{end.m_X, end.m_Y}).GetCenter();
    const double a1 = VGetInAngle(row.m_X, row.m_Y, end.m_X, end.m_Y, c.x, c.y, 1);
    const double a2 = VGetInAngle(end.m_X, end.m_Y, row.m_X, row.m_Y, c.x, c.y, 1);
    RosenArc a;
    a.IA = std::min(a1, a2);
    // The remaining values follow from half the angle. With R = 100 and IA of 90 degrees, TL is
    // 100, SL 41.42, the chord 141.42 and M 29.29.
    const double h = a.IA / 2.0;
    a.R = R;
    a.SL = (1.0 / std::cos(h) - 1.0) * R;
    a.TL = std::tan(h) * R;
    a.CL = row.m_Len;
    a.cx = c.x;
    a.cy = c.y;
    a.chord = 2.0 * R * std::sin(h);
    a.M = (1.0 - std::cos(h)) * R;
    return a;
}

RosenClo RosenCloAt(const double& A, const double& tau)
{
    RosenClo c;
    c.A = A;
    c.tau = tau;
    // Inverts Tau: A = 100 and tau = 0.125 give L = 50 and R = 200. tau must be above 0, since R,
    // T and TK divide by values that vanish with it.
    c.L = A * std::sqrt(2.0 * tau);
    c.R = A * A / c.L;
    c.X = VCloX(A, tau);
    c.Y = VCloY(A, tau);
    c.S = VGetDist(0.0, 0.0, c.X, c.Y);
    c.sigma = VGetAngle(0.0, 0.0, c.X, c.Y);
    c.XM = c.X - c.R * std::sin(tau);
    c.YM = c.R * std::cos(tau) + c.Y;
    c.dR = c.YM - c.R;
    c.T = c.X - c.Y / std::tan(tau);
    c.TK = c.Y / std::sin(tau);
    c.N = c.Y / std::cos(tau);
    c.U = c.X + c.Y * std::tan(tau);
    return c;
}

RosenClo RosenCloOf(const double& A, const double& L) { return RosenCloAt(A, Tau(L, A)); }

void RosenDeriveClothoid(RosenElmRec* row)
{
    if (!row || (row->m_Kind != ROSEN_KIND_CLOIN && row->m_Kind != ROSEN_KIND_CLOOUT)) return;
    const bool entry = row->m_Kind == ROSEN_KIND_CLOIN;
    // Each mode fills the third value from A * A = R * L, so L = 50 and R = 200 give A = 100. The
    // target is zeroed first, so an input of 0 leaves 0 and not an old value.
    switch (row->m_InMode) {
    case ROSEN_INMODE_LA:
        row->m_R = 0.0;
        if (!entry && !VIsZero(row->m_A) && !VIsZero(row->m_Len)) row->m_R = row->m_A * row->m_A / row->m_Len;
        break;
    case ROSEN_INMODE_LR:
        row->m_A = 0.0;
        if (!VIsZero(row->m_R) && !VIsZero(row->m_Len)) row->m_A = std::sqrt(row->m_R * row->m_Len);
        break;
    case ROSEN_INMODE_AR:
        row->m_Len = 0.0;
        if (!VIsZero(row->m_A) && !VIsZero(row->m_R)) row->m_Len = row->m_A * row->m_A / row->m_R;
        break;
    default: break;
    }
}

double RosenCloStartR(const RosenElmRec& row) { return row.m_Kind == ROSEN_KIND_CLOIN ? 0.0 : row.m_R; }

void RosenElmPos(const RosenElmRec& row, const double& m, double* x, double* y, double* dir)
{
    const double s = TurnSign(row);
    switch (row.m_Kind) {
    case ROSEN_KIND_ARC: *dir = VCloEnC(row.m_X, row.m_Y, m, row.m_R, row.m_Dir, s, x, y); break;
    case ROSEN_KIND_CLOIN:
    case ROSEN_KIND_CLOOUT: {
        double d = 0.0;
        if (row.m_Kind == ROSEN_KIND_CLOIN)
            RosenCloInPos(row.m_X, row.m_Y, m, RosenCloStartR(row), Deg(row.m_Dir), row.m_A, s, x, y, &d);
        else
            RosenCloOutPos(row.m_X, row.m_Y, m, RosenCloStartR(row), Deg(row.m_Dir), row.m_A, s, x, y, &d);
        *dir = Rad(d);
        break;
    }
    // Every other kind runs straight on in the row's direction.
    default:
        *x = row.m_X + m * std::cos(row.m_Dir);
        *y = row.m_Y + m * std::sin(row.m_Dir);
        *dir = row.m_Dir;
        break;
    }
}
