#include "VCalcHelmert.h"

#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {
bool NearZero(double v) { return -VGetZero() < v && v < VGetZero(); }
} // namespace

int VCalcHelmert::Init(int capacity)
{
    m_list.Reset(capacity);
    m_FixRatio = 1;
    m_A = m_B = m_RmsX = m_RmsY = 0;
    m_SrcCentX = m_SrcCentY = m_DstCentX = m_DstCentY = 0;
    m_Angle = m_Ratio = m_Q = m_P = 0;
    return 1;
}

int VCalcHelmert::ClearRec()
{
    m_list.Reset(0);
    return 1;
}

int VCalcHelmert::GetRecNum() const { return m_list.Count(); }

int VCalcHelmert::AddRec(const double& x, const double& y, const double& x2, const double& y2, const double& weight)
{
    m_list.Add(VCalcHelmertRec{x, y, x2, y2, weight});
    return 1;
}

int VCalcHelmert::AddRec(const VCalcHelmertRec& r)
{
    m_list.Add(r);
    return 1;
}

const VCalcHelmertRec* VCalcHelmert::GetRec(int i) const { return m_list.At(i); }
VCalcHelmertRec* VCalcHelmert::Rec(int i) { return m_list.At(i); }
int VCalcHelmert::DelRec(int i) { return m_list.Delete(i); }

int VCalcHelmert::CalcPrm()
{
    const int n = m_list.Count();
    if (n == 0) return 0;
    double W = 0, wx = 0, wy = 0, wx2 = 0, wy2 = 0;
    // The largest weight and the count of pairs that take part are gathered on the same pass.
    double wmax = 0;
    int used = 0;
    for (int i = 0; i < n; ++i) {
        const VCalcHelmertRec& r = *m_list.At(i);
        // A negative weight has no meaning in a fit; it and non-finite input are refused before
        // anything is stored.
        if (!(r.weight >= 0) || !std::isfinite(r.weight) || !std::isfinite(r.x) || !std::isfinite(r.y) ||
            !std::isfinite(r.x2) || !std::isfinite(r.y2))
            return 0;
        W += r.weight;
        wx += r.weight * r.x;
        wy += r.weight * r.y;
        wx2 += r.weight * r.x2;
        wy2 += r.weight * r.y2;
        wmax = std::max(wmax, r.weight);
        if (r.weight > 0) ++used;
    }
    // Weights that add up to nothing give no centroid (0/0).
    if (!(W > 0)) return 0;
    m_SrcCentX = wx / W;
    m_SrcCentY = wy / W;
    m_DstCentX = wx2 / W;
    m_DstCentY = wy2 / W;
    // The sums are weighted too, so that the fit is the weighted least-squares one and a pair of
    // weight 0 takes no part; the weights are taken relative to the largest, so that equal weights
    // count 1 each as in an unweighted fit.
    double D = 0, sp = 0, sq = 0;
    for (int i = 0; i < n; ++i) {
        const VCalcHelmertRec& r = *m_list.At(i);
        const double w = r.weight / wmax;
        const double u = r.x - m_SrcCentX, v = r.y - m_SrcCentY;
        const double u2 = r.x2 - m_DstCentX, v2 = r.y2 - m_DstCentY;
        D += w * (u * u + v * v);
        sp += w * (u2 * u + v2 * v);
        sq += w * (v2 * u - u2 * v);
    }
    if (NearZero(D)) {
        if (used < 2) {
            m_Angle = 0;
            m_Q = std::sin(0.0) * m_FixRatio;
            m_P = std::cos(0.0) * m_FixRatio;
            return 1;
        }
        m_A = m_B = 0;
        if (m_IsFixRatio) {
            m_Q = std::sin(m_Angle) * m_FixRatio;
            m_P = std::cos(m_Angle) * m_FixRatio;
        } else {
            m_Q = m_B;
            m_P = m_A;
        }
        return 1;
    }
    m_A = sp / D;
    m_B = sq / D;
    double G = 0, H = 0, L = 0;
    for (int i = 0; i < n; ++i) {
        const VCalcHelmertRec& r = *m_list.At(i);
        const double u = r.x - m_SrcCentX, v = r.y - m_SrcCentY;
        const double rx = m_A * u + m_DstCentX - m_B * v - r.x2;
        const double ry = m_B * u + m_DstCentY + m_A * v - r.y2;
        G += r.weight;
        H += r.weight * rx * rx;
        L += r.weight * ry * ry;
    }
    if (NearZero(G)) return 0;
    // Only the pairs that take part count towards the degrees of freedom.
    m_RmsX = std::sqrt(H / ((used - 1) * G));
    m_RmsY = std::sqrt(L / ((used - 1) * G));
    double theta, s;
    if (m_A != 0) {
        theta = std::atan(m_B / m_A);
        s = m_A / std::cos(theta);
    } else {
        s = m_B;
        theta = 1.5707963267948966;
    }
    if (s < 0) {
        s = std::fabs(s);
        theta += VGetPi();
        if (theta > 6.283185307179586) theta -= 6.283185307179586;
    }
    m_Angle = theta;
    m_Ratio = s;
    if (m_IsFixRatio) {
        m_Q = std::sin(theta) * m_FixRatio;
        m_P = std::cos(theta) * m_FixRatio;
    } else {
        m_Q = m_B;
        m_P = m_A;
    }
    return 1;
}

int VCalcHelmert::CalcHelmert(const double& x, const double& y, double* x2, double* y2)
{
    const double u = x - m_SrcCentX, v = y - m_SrcCentY;
    if (x2) *x2 = u * m_P + m_DstCentX - v * m_Q;
    if (y2) *y2 = u * m_Q + m_DstCentY + v * m_P;
    return 1;
}
