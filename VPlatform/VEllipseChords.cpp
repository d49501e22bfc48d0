#include "VEllipseChords.h"

#include "VPixelRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kTwoPi = 6.283185307179586476925;
// Far beyond any device: the stroker takes such outlines, and coordinates stay well inside an int.
constexpr double kMaxSemiAxis = 1e5;
constexpr double kMaxCentre = 1e7;
constexpr int kMaxChords = 100000;

// The device ellipse C + U cos t + V sin t, and how many chords it takes.
struct Curve {
    double cx = 0, cy = 0, ux = 0, uy = 0, vx = 0, vy = 0;
    // The smaller semi-axis.
    double small = 0;
    int chords = 0;
};

// The smallest semi-axis whose outline is thinned.
constexpr double kThinFrom = 2.0;

bool CurveOf(const QTransform& m, const QRectF& box, Curve* c)
{
    // A perspective is no ellipse.
    if (m.m13() != 0 || m.m23() != 0 || m.m33() != 1) return false;
    const double w2 = box.width() / 2, h2 = box.height() / 2;
    const double bx = box.x() + w2, by = box.y() + h2;
    c->cx = m.m11() * bx + m.m21() * by + m.dx();
    c->cy = m.m12() * bx + m.m22() * by + m.dy();
    c->ux = m.m11() * w2;
    c->uy = m.m12() * w2;
    c->vx = m.m21() * h2;
    c->vy = m.m22() * h2;
    const double det = c->ux * c->vy - c->vx * c->uy;
    const double sum = c->ux * c->ux + c->uy * c->uy + c->vx * c->vx + c->vy * c->vy;
    if (!std::isfinite(det) || !std::isfinite(sum) || det == 0) return false;
    if (!(std::abs(c->cx) < kMaxCentre && std::abs(c->cy) < kMaxCentre)) return false;
    // The larger semi-axis: the larger singular value of the matrix (U V).
    const double big = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
    if (!(big <= kMaxSemiAxis)) return false;
    c->small = std::abs(det) / big;
    // Chords of the angle a = acos((R - 0.5) / R) = 2 asin(0.5 / sqrt R) of the parameter, R the
    // larger semi-axis: the gap between a chord and the curve is along the radius of the curve's
    // point halfway, at most R (1 - cos(a / 2)). A whole turn over 2 pi sqrt R, never more than
    // a since asin x >= x, takes a square root where a would take an arc cosine; the count is
    // even, so that each offset from the centre gives two opposite vertices.
    const double n = kTwoPi * std::sqrt(big) + 1;
    const int half = n >= kMaxChords ? kMaxChords / 2 : std::max(2, (static_cast<int>(n) + 1) / 2);
    c->chords = 2 * half;
    return true;
}

// The cosine and sine of a whole turn over n, n even, from a table made once for the counts a
// drawing mostly meets.
void TurnOf(int n, double* c, double* s)
{
    constexpr int kTabled = 1024;
    struct Table {
        double c[kTabled / 2 + 1], s[kTabled / 2 + 1];
        Table()
        {
            for (int h = 0; h <= kTabled / 2; ++h) {
                c[h] = h ? std::cos(kTwoPi / (2 * h)) : 1;
                s[h] = h ? std::sin(kTwoPi / (2 * h)) : 0;
            }
        }
    };
    static const Table table;
    if (n <= kTabled) {
        *c = table.c[n / 2];
        *s = table.s[n / 2];
        return;
    }
    *c = std::cos(kTwoPi / n);
    *s = std::sin(kTwoPi / n);
}

// Each vertex's device point, put(k, x, y) for vertex k, the parameter turned by a rotation
// rather than a sine and cosine each (its drift over the largest count stays some 1e-11 of the
// semi-axis), and each offset from the centre serving the opposite vertex as well.
template <typename Put> void Walk(const Curve& e, Put&& put)
{
    double sc = 1, ss = 0;
    TurnOf(e.chords, &sc, &ss);
    const int half = e.chords / 2;
    double c = 1, s = 0;
    for (int k = 0; k < half; ++k) {
        const double ox = e.ux * c + e.vx * s, oy = e.uy * c + e.vy * s;
        put(k, e.cx + ox, e.cy + oy);
        put(k + half, e.cx - ox, e.cy - oy);
        const double t = c * sc - s * ss;
        s = s * sc + c * ss;
        c = t;
    }
}

// floor(v) for |v| below kMaxCentre plus kMaxSemiAxis: moved above zero by a power of two, where
// the cut toward zero is the floor, at the cost of the bits below 2^-28.
constexpr double kFloorBias = 16777216.0;
inline int Floor(double v) { return static_cast<int>(v + kFloorBias) - static_cast<int>(kFloorBias); }

} // namespace

VEllipseChords VEllipseChordCorners(const QTransform& m, const QRectF& box, std::vector<QPointF>* out)
{
    out->clear();
    Curve e;
    if (!CurveOf(m, box, &e)) return VEllipseChords::kTooFar;
    out->resize(static_cast<size_t>(e.chords));
    Walk(e, [out](int k, double x, double y) { (*out)[static_cast<size_t>(k)] = QPointF(x, y); });
    return VEllipseChords::kPolygon;
}

VEllipseChords VEllipseChordPixels(const QTransform& m, const QRectF& box, const QRect* clip, std::vector<POINT>* out,
                                   int* count)
{
    *count = 0;
    Curve e;
    if (!CurveOf(m, box, &e)) return VEllipseChords::kTooFar;
    // The curve's box, whose pixels hold every vertex and so every edge between them.
    const double rx = std::sqrt(e.ux * e.ux + e.vx * e.vx), ry = std::sqrt(e.uy * e.uy + e.vy * e.vy);
    if (clip) {
        if (Floor(e.cx + rx) < clip->left() || Floor(e.cx - rx) > clip->right() || Floor(e.cy + ry) < clip->top() ||
            Floor(e.cy - ry) > clip->bottom())
            return VEllipseChords::kNone;
    }
    // The buffer only grows: a vertex is written before it is read.
    if (out->size() < static_cast<size_t>(e.chords)) out->resize(static_cast<size_t>(e.chords));
    POINT* const p = out->data();
    // A vertex a pixel or less in x and in y from the one kept before it is left out, as the
    // device's point runs of a circle leave it out: the outline's edges then run straight
    // between pixels of the curve rather than stepping round every one. Each half is thinned as it
    // is walked, the first from p and the opposite one from p + half, then moved up behind it. An
    // outline of a few pixels across keeps every cell, which would otherwise thin to a line.
    // A step of more than r, in x or in y, keeps a vertex: r is 1, or 0 where only repeats go.
    const int r = e.small >= kThinFrom ? 1 : 0;
    const auto apart = [r](int x, int y, int kx, int ky) {
        return (static_cast<unsigned>(x - kx + r) > static_cast<unsigned>(2 * r)) |
               (static_cast<unsigned>(y - ky + r) > static_cast<unsigned>(2 * r));
    };
    const int half = e.chords / 2;
    POINT* const second = p + half;
    int na = 1, nb = 1;
    double sc = 1, ss = 0;
    TurnOf(e.chords, &sc, &ss);
    int ax = Floor(e.cx + e.ux), ay = Floor(e.cy + e.uy), bx = Floor(e.cx - e.ux), by = Floor(e.cy - e.uy);
    p[0] = POINT{ax, ay};
    second[0] = POINT{bx, by};
    double c = sc, s = ss;
    for (int k = 1; k < half; ++k) {
        const double ox = e.ux * c + e.vx * s, oy = e.uy * c + e.vy * s;
        const int x1 = Floor(e.cx + ox), y1 = Floor(e.cy + oy), x2 = Floor(e.cx - ox), y2 = Floor(e.cy - oy);
        const bool keepA = apart(x1, y1, ax, ay), keepB = apart(x2, y2, bx, by);
        p[na] = POINT{x1, y1};
        second[nb] = POINT{x2, y2};
        na += keepA;
        nb += keepB;
        ax = keepA ? x1 : ax;
        ay = keepA ? y1 : ay;
        bx = keepB ? x2 : bx;
        by = keepB ? y2 : by;
        const double t = c * sc - s * ss;
        s = s * sc + c * ss;
        c = t;
    }
    int n = na;
    for (int i = apart(second[0].x, second[0].y, ax, ay) ? 0 : 1; i < nb; ++i) p[n++] = second[i];
    while (n > 1 && !apart(p[n - 1].x, p[n - 1].y, p[0].x, p[0].y)) --n;
    *count = n;
    // An outline within one pixel is that pixel, which no edge would set.
    if (n > 1 && rx < 1 && ry < 1 &&
        std::all_of(p, p + n, [p](const POINT& q) { return q.x == p[0].x && q.y == p[0].y; }))
        *count = 1;
    return VEllipseChords::kPolygon;
}

bool VEllipseChordSteps(const POINT* pts, int n, std::vector<std::int8_t>* steps, VPixelRun* kept)
{
    kept->count = 0;
    steps->clear();
    if (n <= 0) return false;
    const POINT o = pts[0];
    // Every pixel of an edge lies in the box of its ends, so the vertices' box is the run's.
    int left = 0, right = 0, top = 0, bottom = 0;
    size_t pixels = n == 1 ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        const int dx = pts[i].x - o.x, dy = pts[i].y - o.y;
        left = std::min(left, dx);
        right = std::max(right, dx);
        top = std::min(top, dy);
        bottom = std::max(bottom, dy);
        const POINT b = pts[i + 1 < n ? i + 1 : 0];
        pixels += static_cast<size_t>(std::max(std::abs(b.x - pts[i].x), std::abs(b.y - pts[i].y)));
    }
    if (left < -127 || right > 127 || top < -127 || bottom > 127 || pixels == 0) return false;
    steps->resize(2 * pixels);
    std::int8_t* out = steps->data();
    if (n == 1) out[0] = out[1] = 0;
    // Pixel j of an edge lies j steps along its major axis and floor((2 j minor + major) /
    // (2 major)) along its minor one; its last pixel is the next edge's first.
    for (int i = 0; i < n && n > 1; ++i) {
        const POINT a = pts[i], b = pts[i + 1 < n ? i + 1 : 0];
        const int dx = b.x - a.x, dy = b.y - a.y;
        const int major = std::max(std::abs(dx), std::abs(dy)), minor = std::min(std::abs(dx), std::abs(dy));
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        const int ax = a.x - o.x, ay = a.y - o.y;
        for (int j = 0; j < major; ++j, out += 2) {
            const int k = (2 * j * minor + major) / (2 * major);
            out[0] = static_cast<std::int8_t>(ax + sx * (xMajor ? j : k));
            out[1] = static_cast<std::int8_t>(ay + sy * (xMajor ? k : j));
        }
    }
    kept->x = o.x;
    kept->y = o.y;
    kept->left = static_cast<std::int8_t>(left);
    kept->right = static_cast<std::int8_t>(right);
    kept->top = static_cast<std::int8_t>(top);
    kept->bottom = static_cast<std::int8_t>(bottom);
    kept->steps = steps->data();
    kept->count = static_cast<int>(pixels);
    return true;
}
