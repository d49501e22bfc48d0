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

void Rotate(const double& a, const double& b, const double& thetaDeg, double* u, double* v)
{
    const double t = Rad(thetaDeg);
    *u = a * std::cos(t) - b * std::sin(t);
    *v = a * std::sin(t) + b * std::cos(t);
}

double Tau(const double& l, const double& A) { return l * l / (2.0 * A * A); }

int TurnSign(const RosenElmRec& row)
{
    const bool left = (row.m_Flag & ROSENELM_LEFT) != 0;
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
        const double l0 = A * A / R;
        const double t1 = Tau(l0, A);
        const double t2 = Tau(l0 + s, A);
        d = dir0 + sign * Deg(t2 - t1);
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

void RosenCircSpec(const double& R, const double& CL, const double& dir, const double& xs, const double& ys,
                   const double& xe, const double& ye, int left, double* oR, double* SL, double* TL, double* oCL,
                   double* cx, double* cy, double* IA, double* chord, double* M)
{
    const double s = left ? -1.0 : 1.0;
    double mx = 0.0, my = 0.0;
    VCloEnC(xs, ys, CL / 2.0, R, dir, s, &mx, &my);
    const VPt c = VArc(VPt{xs, ys}, VPt{mx, my}, VPt{xe, ye}).GetCenter();
    const double a1 = VGetInAngle(xs, ys, xe, ye, c.x, c.y, 1);
    const double a2 = VGetInAngle(xe, ye, xs, ys, c.x, c.y, 1);
    const double ia = std::min(a1, a2);
    const double h = ia / 2.0;
    if (oR) *oR = R;
    if (SL) *SL = (1.0 / std::cos(h) - 1.0) * R;
    if (TL) *TL = std::tan(h) * R;
    if (oCL) *oCL = CL;
    if (cx) *cx = c.x;
    if (cy) *cy = c.y;
    if (IA) *IA = ia;
    if (chord) *chord = 2.0 * R * std::sin(h);
    if (M) *M = (1.0 - std::cos(h)) * R;
}

void RosenCloSpec(const double& A, const double& L, double* oA, double* oL, double* R, double* tau, double* X,
                  double* Y, double* S, double* dR, double* T, double* sigma, double* XM, double* YM, double* TK,
                  double* N, double* U)
{
    const double t = Tau(L, A);
    const double l = A * std::sqrt(2.0 * t);
    const double r = A * A / l;
    const double x = VCloX(A, t);
    const double y = VCloY(A, t);
    const double ym = r * std::cos(t) + y;
    if (oA) *oA = A;
    if (oL) *oL = l;
    if (R) *R = r;
    if (tau) *tau = t;
    if (X) *X = x;
    if (Y) *Y = y;
    if (S) *S = std::hypot(x, y);
    if (XM) *XM = x - r * std::sin(t);
    if (YM) *YM = ym;
    if (dR) *dR = ym - r;
    if (T) *T = x - y / std::tan(t);
    if (sigma) *sigma = VGetAngle(0.0, 0.0, x, y);
    if (TK) *TK = y / std::sin(t);
    if (N) *N = y / std::cos(t);
    if (U) *U = x + y * std::tan(t);
}

void RosenDeriveClothoid(RosenElmRec* row)
{
    if (!row || (row->m_Kind != ROSEN_KIND_CLOIN && row->m_Kind != ROSEN_KIND_CLOOUT)) return;
    const bool entry = row->m_Kind == ROSEN_KIND_CLOIN;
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
    default:
        *x = row.m_X + m * std::cos(row.m_Dir);
        *y = row.m_Y + m * std::sin(row.m_Dir);
        *dir = row.m_Dir;
        break;
    }
}
