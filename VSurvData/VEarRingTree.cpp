#include "VEarRingTree.h"

#include "VGeom.h"

#include <algorithm>
#include <cmath>

VEarRingTree::VEarRingTree(const std::vector<Vertex>& v) : m_v(v)
{
    const int n = static_cast<int>(v.size());
    const int runs = (n + kRun - 1) / kRun;
    int depth = 0;
    while ((1 << depth) < runs) ++depth;
    m_firstRun = (1 << depth) - 1;
    m_box.resize(static_cast<size_t>(2 * m_firstRun + 1));
    m_live.assign(m_box.size(), 0);
    m_left.assign(static_cast<size_t>(m_firstRun + 1), 0);
    for (int r = 0; r < runs; ++r) {
        const int count = std::min(n - r * kRun, kRun);
        m_live[static_cast<size_t>(m_firstRun + r)] = count;
        m_left[static_cast<size_t>(r)] = count == 32 ? ~0u : (1u << count) - 1u;
    }
    for (int at = 2 * m_firstRun; at >= 0; --at) {
        if (at < m_firstRun)
            m_live[static_cast<size_t>(at)] =
                m_live[static_cast<size_t>(2 * at + 1)] + m_live[static_cast<size_t>(2 * at + 2)];
        if (m_live[static_cast<size_t>(at)] > 0) Fit(at);
    }
}

// What a node's box must hold, relative to (cx, cy): a run's corners, or the corners of the
// boxes below; err is what the offset's rounding scales with. Offsets from a centre near the
// points round with the node's size, not with the plane coordinates.
int VEarRingTree::Offsets(int node, double cx, double cy, double* px, double* py, double* err) const
{
    int count = 0;
    if (node >= m_firstRun) {
        const int lo = (node - m_firstRun) * kRun, hi = lo + m_live[static_cast<size_t>(node)];
        for (int k = lo; k < hi; ++k, ++count) {
            px[count] = m_v[static_cast<size_t>(k)].X - cx;
            py[count] = m_v[static_cast<size_t>(k)].Y - cy;
            err[count] = std::fabs(px[count]) + std::fabs(py[count]);
        }
        return count;
    }
    for (int c = 2 * node + 1; c <= 2 * node + 2; ++c) {
        if (m_live[static_cast<size_t>(c)] == 0) continue;
        const Box& k = m_box[static_cast<size_t>(c)];
        const double dx = k.cx - cx, dy = k.cy - cy;
        for (const double sa : {-1.0, 1.0})
            for (const double sb : {-1.0, 1.0}) {
                px[count] = dx + sa * k.A * k.ux - sb * k.B * k.uy;
                py[count] = dy + sa * k.A * k.uy + sb * k.B * k.ux;
                err[count] = std::fabs(dx) + std::fabs(dy) + 2.0 * (k.A + k.B);
                ++count;
            }
    }
    return count;
}

// The box along the points' main direction (their second moments) or along the axes, whichever
// is smaller: the runs of a star lie along its rays, the runs of a comb's teeth stand upright and
// a turned box would tilt past their feet. Its half widths hold every point, grown by far more
// than the rounding of the offsets and the projections: a corner outside its box would be
// missed by every search.
void VEarRingTree::Fit(int node)
{
    double px[kFit], py[kFit], err[kFit];
    Box& box = m_box[static_cast<size_t>(node)];
    int count = Offsets(node, 0.0, 0.0, px, py, err);
    double x0 = px[0], x1 = px[0], y0 = py[0], y1 = py[0];
    for (int k = 1; k < count; ++k) {
        x0 = std::min(x0, px[k]);
        x1 = std::max(x1, px[k]);
        y0 = std::min(y0, py[k]);
        y1 = std::max(y1, py[k]);
    }
    box.cx = x0 + (x1 - x0) * 0.5;
    box.cy = y0 + (y1 - y0) * 0.5;
    count = Offsets(node, box.cx, box.cy, px, py, err);
    double mx = 0, my = 0;
    for (int k = 0; k < count; ++k) {
        mx += px[k];
        my += py[k];
    }
    mx /= count;
    my /= count;
    double sxx = 0, sxy = 0, syy = 0;
    for (int k = 0; k < count; ++k) {
        sxx += (px[k] - mx) * (px[k] - mx);
        sxy += (px[k] - mx) * (py[k] - my);
        syy += (py[k] - my) * (py[k] - my);
    }
    const double angle = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
    const double turned[2] = {std::cos(angle), std::sin(angle)};
    double a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    for (int k = 0; k < count; ++k) {
        const double a = turned[0] * px[k] + turned[1] * py[k], b = turned[0] * py[k] - turned[1] * px[k];
        a0 = k == 0 ? a : std::min(a0, a);
        a1 = k == 0 ? a : std::max(a1, a);
        b0 = k == 0 ? b : std::min(b0, b);
        b1 = k == 0 ? b : std::max(b1, b);
    }
    if ((a1 - a0) * (b1 - b0) < (x1 - x0) * (y1 - y0)) {
        box.ux = turned[0];
        box.uy = turned[1];
        const double am = a0 + (a1 - a0) * 0.5, bm = b0 + (b1 - b0) * 0.5;
        box.cx += am * box.ux - bm * box.uy;
        box.cy += am * box.uy + bm * box.ux;
        count = Offsets(node, box.cx, box.cy, px, py, err);
    } else {
        box.ux = 1.0;
        box.uy = 0.0;
    }
    double A = 0, B = 0, size = 0;
    for (int k = 0; k < count; ++k) {
        A = std::max(A, std::fabs(box.ux * px[k] + box.uy * py[k]));
        B = std::max(B, std::fabs(box.ux * py[k] - box.uy * px[k]));
        size = std::max(size, std::fabs(px[k]) + std::fabs(py[k]) + err[k]);
    }
    box.A = A + 1e-13 * size;
    box.B = B + 1e-13 * size;
    const double ax = std::fabs(box.ux), ay = std::fabs(box.uy);
    box.ex = (box.A * ax + box.B * ay) * (1.0 + 1e-12);
    box.ey = (box.A * ay + box.B * ax) * (1.0 + 1e-12);
}

void VEarRingTree::Cut(int i)
{
    const int run = i / kRun;
    m_left[static_cast<size_t>(run)] &= ~(1u << (i % kRun));
    for (int k = m_firstRun + run;; k = (k - 1) / 2) {
        --m_live[static_cast<size_t>(k)];
        if (k == 0) break;
    }
}

VEarRingTree::Query VEarRingTree::MakeQuery(const Vertex* const t[3], double margin)
{
    Query q{};
    q.t = t;
    q.boxed = margin > 0.0;
    q.xlo = std::min({t[0]->X, t[1]->X, t[2]->X}) - margin;
    q.xhi = std::max({t[0]->X, t[1]->X, t[2]->X}) + margin;
    q.ylo = std::min({t[0]->Y, t[1]->Y, t[2]->Y}) - margin;
    q.yhi = std::max({t[0]->Y, t[1]->Y, t[2]->Y}) + margin;
    // Each side as origin and direction turned towards the third corner.
    const double area = (t[1]->X - t[0]->X) * (t[2]->Y - t[0]->Y) - (t[1]->Y - t[0]->Y) * (t[2]->X - t[0]->X);
    const double turn = area > 0 ? 1.0 : -1.0;
    for (int k = 0; k < 3; ++k) {
        const Vertex& a = *t[k];
        const Vertex& b = *t[(k + 1) % 3];
        q.side[k] = {a.X, a.Y, turn * (b.X - a.X), turn * (b.Y - a.Y), margin * VGetDist(a.X, a.Y, b.X, b.Y)};
    }
    return q;
}
