#include "VEllipseTrace.h"

#include "VPixelRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace VEllipseTracing {

// Outlines that turn round at their ends more sharply than this (the curve's radius there, in
// pixels) would have pixels over half a pixel off; the flattening stroker draws those.
constexpr double kMinEndRadius = 1.0;
// Far beyond any device: coordinates stay well inside an int and the walk short enough.
constexpr double kMaxSemiAxis = 1e5;
constexpr double kMaxCentre = 1e7;

struct Pixel {
    int x, y;
};

// floor(v + 0.5) without the library's floor.
inline int Round(double v)
{
    const double t = v + 0.5;
    const int i = static_cast<int>(t);
    return i - (i > t ? 1 : 0);
}

inline bool Touch(const Pixel& a, const Pixel& b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

// The ellipse as |K (p - c)|^2 = 1, K the inverse of the matrix taking the unit circle onto it.
struct Conic {
    double cx = 0, cy = 0;
    double k00 = 0, k01 = 0, k10 = 0, k11 = 0;

    // The equation's value at (x, y) and half its gradient there. Each eighth starts from it, so
    // the sums carried along an eighth never drift further than its length.
    void At(double x, double y, double* f, double* gx, double* gy) const
    {
        const double u = x - cx, v = y - cy;
        const double q0 = k00 * u + k01 * v, q1 = k10 * u + k11 * v;
        *f = q0 * q0 + q1 * q1 - 1.0;
        *gx = k00 * q0 + k10 * q1;
        *gy = k01 * q0 + k11 * q1;
    }
};

// The curve's shape and place on the device: the matrix J taking the unit circle onto it (by
// columns) and the equation of the same curve.
struct Shape {
    double j00, j01, j10, j11;
    Conic e;

    // The point of the curve whose outward normal is (nx, ny): the unit circle's point along J^T n.
    void PointOfNormal(double nx, double ny, double* x, double* y) const
    {
        const double u0 = j00 * nx + j10 * ny, u1 = j01 * nx + j11 * ny, inv = 1 / std::sqrt(u0 * u0 + u1 * u1);
        *x = e.cx + (j00 * u0 + j01 * u1) * inv;
        *y = e.cy + (j10 * u0 + j11 * u1) * inv;
    }
};

// a where d is 0, b where it is 1, without a branch: along much of the curve the choice of
// pixel is as likely either way.
inline double Either(int d, double a, double b)
{
    std::uint64_t ua, ub;
    std::memcpy(&ua, &a, sizeof ua);
    std::memcpy(&ub, &b, sizeof ub);
    const std::uint64_t m = 0 - static_cast<std::uint64_t>(d);
    const std::uint64_t r = (ua & ~m) | (ub & m);
    double v;
    std::memcpy(&v, &r, sizeof v);
    return v;
}

// K^T K, the equation's quadratic part: its change along a step.
struct Quadratic {
    double g00, g01, g11;
};

// The frame of an eighth: its step along (ax, ay), across (bx, by), and whether across is inward.
struct Frame {
    int ax, ay, bx, by;
    bool inward;
};

// Half the walk's pixels so far, in room made beforehand.
struct Run {
    Pixel* at;
    int count;
    const Pixel& Back() const { return at[count - 1]; }
    // Drops the last pixel where (x, y), about to follow it, touches the one before: the last
    // was a corner doubling a diagonal step. Only where the walk changes its frame can that be.
    void Join(int x, int y)
    {
        if (count >= 2 && Touch(Pixel{x, y}, at[count - 2])) --count;
    }
};

// One eighth of the curve between two normals 45 degrees apart, in which it runs nearer to one
// axis and moves across it one way only: a pixel for each step along that axis, the one nearer
// the curve of the two the step can reach, told by the equation's sign at the midpoint between
// them. The equation and its gradient there are carried from midpoint to midpoint by their exact
// changes, so a step costs a few additions; two eighths are stepped side by side, each waiting
// on its own additions only.
class Eighth {
public:
    // From the last pixel of run to the coordinate end along the frame's axis.
    Eighth(const Conic& e, const Quadratic& g, const Frame& w, int end, Run* run)
        : m_run(run), m_ax(w.ax), m_ay(w.ay), m_bx(w.bx), m_by(w.by), m_inward(w.inward)
    {
        m_x = run->Back().x;
        m_y = run->Back().y;
        m_left = m_ax ? (end - m_x) * m_ax : (end - m_y) * m_ay;
        if (m_left <= 0) {
            m_left = 0;
            m_out = run->at + run->count;
            return;
        }
        const double gaa = m_ax ? g.g00 : g.g11, gbb = m_bx ? g.g00 : g.g11;
        const double gab = g.g01 * (m_ax * m_by + m_ay * m_bx);
        double hx, hy;
        e.At(m_x + m_ax + 0.5 * m_bx, m_y + m_ay + 0.5 * m_by, &m_f, &hx, &hy);
        m_ha = hx * m_ax + hy * m_ay;
        m_hb = hx * m_bx + hy * m_by;
        m_gaa = gaa;
        m_diagonal = 2 * gab + gbb;
        m_alongD = gaa + gab;
        m_acrossA = gab;
        m_acrossD = gab + gbb;
        // The first pixel may make the last one a corner.
        const int d = Choice();
        run->Join(m_x + m_ax + (m_bx & -d), m_y + m_ay + (m_by & -d));
        m_out = run->at + run->count;
    }
    bool Left() const { return m_left > 0; }
    [[gnu::always_inline]] void Step()
    {
        // The change to the next midpoint either way, worked out before the choice is known.
        const double stepA = 2 * m_ha + m_gaa, stepD = stepA + 2 * m_hb + m_diagonal;
        const int d = Choice();
        m_x += m_ax + (m_bx & -d);
        m_y += m_ay + (m_by & -d);
        m_out->x = m_x;
        m_out->y = m_y;
        ++m_out;
        m_f += Either(d, stepA, stepD);
        m_ha += Either(d, m_gaa, m_alongD);
        m_hb += Either(d, m_acrossA, m_acrossD);
        --m_left;
    }
    void Finish() { m_run->count = static_cast<int>(m_out - m_run->at); }

private:
    // A midpoint outside (or on the curve) has the curve on its inside.
    int Choice() const { return (m_f >= 0) == m_inward ? 1 : 0; }

    Run* m_run;
    Pixel* m_out = nullptr;
    int m_x = 0, m_y = 0, m_left = 0;
    int m_ax, m_ay, m_bx, m_by;
    bool m_inward;
    double m_f = 0, m_ha = 0, m_hb = 0, m_gaa = 0, m_diagonal = 0, m_alongD = 0, m_acrossA = 0, m_acrossD = 0;
};

// An outline's pixels in two halves, or none with ok false where it is left to the stroker.
struct Outline {
    const Pixel* at[2] = {nullptr, nullptr};
    int count[2] = {0, 0};
    bool ok = false;
    int Count() const { return count[0] + count[1]; }
    template <typename F> void ForEach(F&& f) const
    {
        for (int h = 0; h < 2; ++h)
            for (int i = 0; i < count[h]; ++i) f(at[h][i]);
    }
};

// The pixel of row y nearest the curve's crossing on its left side (side -1) or right (1).
Pixel CrossingOfRow(const Conic& e, int y, int side)
{
    const double v = y - e.cy;
    const double a = e.k00 * e.k00 + e.k10 * e.k10, b = 2 * (e.k00 * e.k01 + e.k10 * e.k11) * v;
    const double c = (e.k01 * e.k01 + e.k11 * e.k11) * v * v - 1.0;
    const double x = e.cx + (-b + side * std::sqrt(std::max(0.0, b * b - 4 * a * c))) / (2 * a);
    return Pixel{Round(x), y};
}

// The pixels of the closed curve, clockwise on the screen, each touching only the one before and
// the one after it: the half from its rightmost point down and round to its leftmost, beside the
// half from there up and round; not ok where the halves fail to meet.
Outline Walk(const Shape& s, int room)
{
    thread_local std::vector<Pixel> pts;
    if (pts.size() < static_cast<size_t>(room)) pts.resize(static_cast<size_t>(room));
    const int half = room / 2;
    const Conic& e = s.e;
    constexpr double kHalf = 0.70710678118654752440;
    // The normals bounding the eighths, from the rightmost point round.
    static const double normals[9][2] = {{1, 0},           {kHalf, kHalf}, {0, 1},          {-kHalf, kHalf}, {-1, 0},
                                         {-kHalf, -kHalf}, {0, -1},        {kHalf, -kHalf}, {1, 0}};
    // The eighths' frames from their middle normals: the tangent there, the normal turned a
    // quarter; across is inward in the first eighth of each quarter.
    static const Frame frames[8] = {{0, 1, -1, 0, true},   {-1, 0, 0, 1, false}, {-1, 0, 0, -1, true},
                                    {0, -1, -1, 0, false}, {0, -1, 1, 0, true},  {1, 0, 0, -1, false},
                                    {1, 0, 0, 1, true},    {0, 1, 1, 0, false}};
    double x, y;
    s.PointOfNormal(1, 0, &x, &y);
    const Pixel right = CrossingOfRow(e, Round(y), 1);
    s.PointOfNormal(-1, 0, &x, &y);
    const Pixel left = CrossingOfRow(e, Round(y), -1);
    Run runs[2] = {{pts.data(), 1}, {pts.data() + half, 1}};
    runs[0].at[0] = right;
    runs[1].at[0] = left;
    const Quadratic g{e.k00 * e.k00 + e.k10 * e.k10, e.k00 * e.k01 + e.k10 * e.k11, e.k01 * e.k01 + e.k11 * e.k11};
    for (int k = 0; k < 4; ++k) {
        int ends[2];
        for (int h = 0; h < 2; ++h) {
            const Frame& w = frames[k + 4 * h];
            if (k == 3) {
                // The last row before the other half's first pixel.
                ends[h] = (h ? right.y : left.y) - w.ay;
            } else {
                s.PointOfNormal(normals[k + 4 * h + 1][0], normals[k + 4 * h + 1][1], &x, &y);
                ends[h] = Round(w.ax ? x : y);
            }
            // No eighth is longer than the room left.
            const Run& r = runs[h];
            const int most = w.ax ? std::abs(ends[h] - r.Back().x) : std::abs(ends[h] - r.Back().y);
            if (r.count + most + 1 > half) return Outline{};
        }
        Eighth a(e, g, frames[k], ends[0], &runs[0]), b(e, g, frames[k + 4], ends[1], &runs[1]);
        while (a.Left() && b.Left()) {
            a.Step();
            b.Step();
        }
        while (a.Left()) a.Step();
        while (b.Left()) b.Step();
        a.Finish();
        b.Finish();
    }
    // Each half's last pixel must meet the other's first; a corner at a meeting is dropped.
    runs[0].Join(left.x, left.y);
    runs[1].Join(right.x, right.y);
    if (runs[0].count < 3 || runs[1].count < 3 || !Touch(runs[0].Back(), left) || !Touch(runs[1].Back(), right))
        return Outline{};
    for (int h = 0; h < 2; ++h) {
        Run& other = runs[1 - h];
        if (Touch(runs[h].Back(), other.at[1])) {
            ++other.at;
            --other.count;
        }
    }
    Outline o;
    o.at[0] = runs[0].at;
    o.at[1] = runs[1].at;
    o.count[0] = runs[0].count;
    o.count[1] = runs[1].count;
    o.ok = true;
    return o;
}

// The walk's pixels as steps from the first, where they fit a run.
void Keep(const Outline& pts, VPixelRun* kept)
{
    constexpr int kRoom = 4096;
    thread_local std::vector<std::int8_t> steps(2 * kRoom);
    if (pts.Count() > kRoom) return;
    const Pixel o = pts.at[0][0];
    int left = 0, right = 0, top = 0, bottom = 0, i = 0;
    bool fits = true;
    pts.ForEach([&](const Pixel& p) {
        const int dx = p.x - o.x, dy = p.y - o.y;
        if (dx < -127 || dx > 127 || dy < -127 || dy > 127) fits = false;
        left = std::min(left, dx);
        right = std::max(right, dx);
        top = std::min(top, dy);
        bottom = std::max(bottom, dy);
        steps[2 * i] = static_cast<std::int8_t>(dx);
        steps[2 * i + 1] = static_cast<std::int8_t>(dy);
        ++i;
    });
    if (!fits) return;
    kept->x = o.x;
    kept->y = o.y;
    kept->left = static_cast<std::int8_t>(left);
    kept->right = static_cast<std::int8_t>(right);
    kept->top = static_cast<std::int8_t>(top);
    kept->bottom = static_cast<std::int8_t>(bottom);
    kept->steps = steps.data();
    kept->count = i;
}

void Ink(const VCosmeticTarget& t, const Outline& pts, bool inside)
{
    std::uint32_t* const bits = t.bits;
    const qsizetype stride = t.stride;
    const std::uint32_t color = t.color;
    if (inside) {
        pts.ForEach([&](const Pixel& p) { bits[static_cast<qsizetype>(p.y) * stride + p.x] = color; });
        return;
    }
    const int left = t.clip.left(), right = t.clip.right(), top = t.clip.top(), bottom = t.clip.bottom();
    pts.ForEach([&](const Pixel& p) {
        if (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom)
            bits[static_cast<qsizetype>(p.y) * stride + p.x] = color;
    });
}

// The walk of the ellipse in box through m, or null where it is left to the stroker. clip, where
// given, lets an outline that cannot reach it give no pixel without a walk.
Outline Trace(const QTransform& m, const QRectF& box, const QRect* clip, QRectF* reach)
{
    if (m.type() == QTransform::TxProject) return Outline{};
    const double w2 = box.width() / 2, h2 = box.height() / 2;
    // The matrix taking the unit circle onto the device ellipse, by columns.
    const double j00 = m.m11() * w2, j10 = m.m12() * w2, j01 = m.m21() * h2, j11 = m.m22() * h2;
    const double det = j00 * j11 - j01 * j10;
    const double sum = j00 * j00 + j01 * j01 + j10 * j10 + j11 * j11;
    if (!std::isfinite(det) || !std::isfinite(sum) || det == 0) return Outline{};
    const double big = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
    const double small = std::abs(det) / big;
    if (small * small / big < kMinEndRadius || big > kMaxSemiAxis) return Outline{};
    const double bx = box.x() + w2, by = box.y() + h2;
    // In pixels: the painter's pixel (x, y) is the unit square from the device point (x, y), so
    // its centre stands half a pixel on, and an ellipse turned by the smallest angle lands where
    // the painter puts it upright.
    Conic e;
    e.cx = m.m11() * bx + m.m21() * by + m.dx() - 0.5;
    e.cy = m.m12() * bx + m.m22() * by + m.dy() - 0.5;
    if (!(std::abs(e.cx) < kMaxCentre && std::abs(e.cy) < kMaxCentre)) return Outline{};
    // Every pixel lies within half a pixel of the curve, so within a pixel of its box.
    const double rx = std::hypot(j00, j01) + 1, ry = std::hypot(j10, j11) + 1;
    *reach = QRectF(e.cx - rx, e.cy - ry, 2 * rx, 2 * ry);
    if (clip && (e.cx + rx < clip->left() || e.cx - rx > clip->right() + 1 || e.cy + ry < clip->top() ||
                 e.cy - ry > clip->bottom() + 1)) {
        Outline none;
        none.ok = true;
        return none;
    }
    e.k00 = j11 / det;
    e.k01 = -j01 / det;
    e.k10 = -j10 / det;
    e.k11 = j00 / det;
    const Shape shape{j00, j01, j10, j11, e};
    return Walk(shape, static_cast<int>(8 * big) + 64);
}

// Whether every pixel of the outline lies in the clip: from its box where that settles it.
bool Inside(const Outline& pts, const QRectF& reach, const QRect& c)
{
    if (reach.left() >= c.left() && reach.right() <= c.right() && reach.top() >= c.top() &&
        reach.bottom() <= c.bottom())
        return true;
    bool inside = true;
    pts.ForEach([&](const Pixel& p) {
        if (p.x < c.left() || p.x > c.right() || p.y < c.top() || p.y > c.bottom()) inside = false;
    });
    return inside;
}

} // namespace VEllipseTracing

bool VEllipseTracePixels(const QTransform& m, const QRectF& box, std::vector<QPoint>* out)
{
    out->clear();
    QRectF reach;
    const VEllipseTracing::Outline pts = VEllipseTracing::Trace(m, box, nullptr, &reach);
    if (!pts.ok) return false;
    out->reserve(static_cast<size_t>(pts.Count()));
    pts.ForEach([out](const VEllipseTracing::Pixel& p) { out->push_back(QPoint(p.x, p.y)); });
    return true;
}

bool VEllipseTrace(const VCosmeticTarget& target, const QTransform& m, const QRectF& box, VPixelRun* kept)
{
    if (kept) kept->count = 0;
    const QRect& c = target.clip;
    QRectF reach;
    const VEllipseTracing::Outline pts = VEllipseTracing::Trace(m, box, &c, &reach);
    if (!pts.ok) return false;
    if (pts.Count() == 0) return true;
    const bool inside = VEllipseTracing::Inside(pts, reach, c);
    VEllipseTracing::Ink(target, pts, inside);
    if (kept && inside) VEllipseTracing::Keep(pts, kept);
    return true;
}
