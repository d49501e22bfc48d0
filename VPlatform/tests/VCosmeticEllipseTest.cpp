#include "VCosmeticEllipse.h"

#include <QImage>
#include <QPointF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

// The outline stepper as it stood before the outlines inside the clip were given a path of their
// own: the reference every faster path must match pixel for pixel.
namespace reference {

namespace {

// The painter's factor for a quarter ellipse as one cubic.
constexpr double kKappa = 0.5522847498;
constexpr int kMaxSplits = 6;

enum Dir : int { kNone = 0, kDown = 1, kUp = 2, kRight = 4, kLeft = 8, kVertical = 3, kHorizontal = 12 };

int Fixed26(double v) { return static_cast<int>(v * 64.); }

// Multiplied rather than shifted: a negative value shifted left is undefined before C++20.
int Div16(int x, int y)
{
    if (std::abs(x) > 0x7fff) return static_cast<int>(static_cast<long long>(x) * 65536 / y);
    return x * 65536 / y;
}

struct Pixel {
    int x = INT_MIN, y = INT_MIN;
    bool Known() const { return x > INT_MIN; }
};

struct Pt {
    double x, y;
};

// Halves a cubic stored end first (p[3] the start, p[0] the end): p[3..6] becomes its first half
// and p[0..3] its second, in the painter's order of operations. Both coordinates in one pass, so
// that the halving is inlined where the flatness test asks for it.
inline void Split(Pt* p)
{
    p[6] = p[3];
    const Pt c1 = p[1], c2 = p[2];
    const double ax = (p[0].x + c1.x) * 0.5, bx = (p[3].x + c2.x) * 0.5, mx = (c1.x + c2.x) * 0.5;
    const double ay = (p[0].y + c1.y) * 0.5, by = (p[3].y + c2.y) * 0.5, my = (c1.y + c2.y) * 0.5;
    const double a2x = (ax + mx) * 0.5, b2x = (bx + mx) * 0.5;
    const double a2y = (ay + my) * 0.5, b2y = (by + my) * 0.5;
    p[1] = Pt{ax, ay};
    p[5] = Pt{bx, by};
    p[2] = Pt{a2x, a2y};
    p[4] = Pt{b2x, b2y};
    p[3] = Pt{(a2x + b2x) * 0.5, (a2y + b2y) * 0.5};
}

class Stroke {
public:
    explicit Stroke(const VCosmeticTarget& t)
        : m_t(t), m_xmin(t.device.left() - 1), m_xmax(t.device.right() + 2), m_ymin(t.device.top() - 1),
          m_ymax(t.device.bottom() + 2)
    {}

    // Every piece lies in the hull of the control points, halving included, and every pixel within
    // two of a piece's ends. An outline whose points lie that far inside the clip has no piece to
    // cut and no pixel to test.
    void HullInside(const QPointF* d, int n)
    {
        const QRect& c = m_t.clip;
        const double xlo = std::max<double>(m_xmin, c.left() + 3), xhi = std::min<double>(m_xmax, c.right() - 3);
        const double ylo = std::max<double>(m_ymin, c.top() + 3), yhi = std::min<double>(m_ymax, c.bottom() - 3);
        for (int i = 0; i < n; ++i)
            if (!(d[i].x() >= xlo && d[i].x() <= xhi && d[i].y() >= ylo && d[i].y() <= yhi)) return;
        m_inside = true;
    }

    // The outline is closed: its last piece's end pixel and direction are known before the first
    // piece, so that the first piece joins it as any other joint.
    void Closing(double x1, double y1, double x2, double y2)
    {
        m_last = Pixel{};
        Piece(x1, y1, x2, y2, true);
    }

    // p[3] is the start and p[0] the end; split in halves until flat, at most level times. The
    // first half is walked before the second, as a recursion would, from a stack of levels.
    void Cubic(Pt* p, int level)
    {
        int levels[kMaxSplits + 1];
        int depth = 0;
        levels[0] = std::min(level, kMaxSplits);
        for (;;) {
            const int l = levels[depth];
            if (l) {
                const double dx = p[3].x - p[0].x, dy = p[3].y - p[0].y;
                const double len = 0.25 * (std::abs(dx) + std::abs(dy));
                if (std::abs(dx * (p[0].y - p[2].y) - dy * (p[0].x - p[2].x)) >= len ||
                    std::abs(dx * (p[0].y - p[1].y) - dy * (p[0].x - p[1].x)) >= len) {
                    Split(p);
                    levels[depth] = l - 1;
                    levels[++depth] = l - 1;
                    p += 3;
                    continue;
                }
            }
            Line(p[3].x, p[3].y, p[0].x, p[0].y);
            if (depth == 0) return;
            --depth;
            p -= 3;
        }
    }

private:
    // The pieces are cut at one pixel beyond the device, in floating point, before fixed point.
    bool ClipLine(double& x1, double& y1, double& x2, double& y2)
    {
        if (m_inside) return false;
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return Gone();
        return ClipAxis(x1, y1, x2, y2, m_xmin, m_xmax) || ClipAxis(y1, x1, y2, x2, m_ymin, m_ymax);
    }
    // Along u (x, then y), the other coordinate v following; an end cut away leaves no last pixel.
    bool ClipAxis(double& u1, double& v1, double& u2, double& v2, double lo, double hi)
    {
        if (u1 < lo) {
            if (u2 <= lo) return Gone();
            v1 += (v2 - v1) / (u2 - u1) * (lo - u1);
            u1 = lo;
        } else if (u1 > hi) {
            if (u2 >= hi) return Gone();
            v1 += (v2 - v1) / (u2 - u1) * (hi - u1);
            u1 = hi;
        }
        if (u2 < lo) {
            m_last.x = INT_MIN;
            v2 += (v2 - v1) / (u2 - u1) * (lo - u2);
            u2 = lo;
        } else if (u2 > hi) {
            m_last.x = INT_MIN;
            v2 += (v2 - v1) / (u2 - u1) * (hi - u2);
            u2 = hi;
        }
        return false;
    }
    bool Gone()
    {
        m_last.x = INT_MIN;
        return true;
    }

    // A pixel by its coordinate along the piece's longer axis and the 16.16 one across it.
    template <bool V> static Pixel At(int major, int minor)
    {
        return V ? Pixel{minor >> 16, major} : Pixel{major, minor >> 16};
    }
    template <bool V> static void SetMinor(Pixel* p, int minor) { (V ? p->x : p->y) = minor >> 16; }

    // A piece in fixed point along its longer axis a, from its lower end, the other axis b.
    struct Run {
        int a1, a2, b1, b2;
        bool back;
        int dir, inc;
    };
    template <bool V> static Run Orient(int ax, int ay, int bx, int by)
    {
        Run r{V ? ay : ax, V ? by : bx, V ? ax : ay, V ? bx : by, false, 0, 0};
        r.back = r.a1 > r.a2;
        if (r.back) {
            std::swap(r.a1, r.a2);
            std::swap(r.b1, r.b2);
        }
        r.dir = V ? (r.back ? kUp : kDown) : (r.back ? kLeft : kRight);
        r.inc = Div16(r.b2 - r.b1, r.a2 - r.a1);
        return r;
    }

    template <bool V> void ClosingOn(const Run& r)
    {
        const int s = (r.a1 + 32) >> 6, e = (r.a2 + 32) >> 6;
        if (s == e) return;
        const int round = r.inc > 0 ? 32 : 0;
        const int b = (r.b1 * 1024) + ((((s * 64) + round - r.a1) * r.inc) >> 6);
        m_last = r.back ? At<V>(s, b) : At<V>(e - 1, b + (e - s - 1) * r.inc);
        m_dir = r.dir;
        m_axis = std::abs(r.inc) < (1 << 14);
    }

    void Put(int x, int y) const
    {
        const QRect& c = m_t.clip;
        if (!m_inside && (x < c.left() || x > c.right() || y < c.top() || y > c.bottom())) return;
        m_t.bits[static_cast<qsizetype>(y) * m_t.stride + x] = m_t.color;
    }

    // The pixels s..e-1 of a piece that lies inside the clip, stepped by address.
    template <bool V> void Inside(int s, int e, int b, int inc) const
    {
        std::uint32_t* const bits = m_t.bits;
        const qsizetype stride = m_t.stride;
        const std::uint32_t color = m_t.color;
        if (V) {
            std::uint32_t* row = bits + static_cast<qsizetype>(s) * stride;
            do {
                row[b >> 16] = color;
                row += stride;
                b += inc;
            } while (++s < e);
        } else {
            do {
                bits[static_cast<qsizetype>(b >> 16) * stride + s] = color;
                b += inc;
            } while (++s < e);
        }
    }

    void Line(double x1, double y1, double x2, double y2) { Piece(x1, y1, x2, y2, false); }

    // closing: only the last pixel and direction of the piece are taken. Inlined: an ellipse is
    // some sixteen pieces of a few pixels each, and the call would cost as much as the pixels.
    [[gnu::always_inline]] void Piece(double x1, double y1, double x2, double y2, bool closing)
    {
        if (ClipLine(x1, y1, x2, y2)) return;
        const int ax = Fixed26(x1), ay = Fixed26(y1), bx = Fixed26(x2), by = Fixed26(y2);
        if (std::abs(bx - ax) < std::abs(by - ay)) {
            const Run r = Orient<true>(ax, ay, bx, by);
            if (closing)
                ClosingOn<true>(r);
            else
                LineOn<true>(r);
        } else if (bx != ax) {
            const Run r = Orient<false>(ax, ay, bx, by);
            if (closing)
                ClosingOn<false>(r);
            else
                LineOn<false>(r);
        }
    }

    // One flat piece stepped along its longer axis. At a joint the first pixel is dropped when the
    // piece before ended on it, and one is added where a turn would leave a gap; a piece that turns
    // back on the one before reaches half a pixel further.
    template <bool V> void LineOn(const Run& r)
    {
        int a1 = r.a1, a2 = r.a2;
        const bool back = r.back;
        const int dir = r.dir, inc = r.inc;
        int b = r.b1 * 1024;
        const bool reversed = (m_dir ^ (V ? kVertical : kHorizontal)) == dir;
        const bool capStart = reversed && !back;
        if (capStart) {
            a1 -= 32;
            b -= inc >> 1;
        }
        if (reversed && back) a2 += 32;
        int s = (a1 + 32) >> 6, e = (a2 + 32) >> 6;
        const int round = inc > 0 ? 32 : 0;
        // The half pixel must not round away from the pixel the piece before ended on.
        if (capStart && (V ? m_last.y : m_last.x) == s + 1) ++s;
        Pixel last = m_last;
        if (s != e) {
            b += (((s * 64) + round - a1) * inc) >> 6;
            Pixel first = At<V>(s, b);
            last = At<V>(e - 1, b + (e - s - 1) * inc);
            if (back) std::swap(first, last);
            const bool axis = std::abs(inc) < (1 << 14);
            if (m_last.Known()) {
                const int gx = std::abs(m_last.x - first.x), gy = std::abs(m_last.y - first.y);
                if (gx == 0 && gy == 0) {
                    if (back) {
                        --e;
                    } else {
                        ++s;
                        b += inc;
                    }
                } else if (m_dir != dir && ((axis && m_axis && gx != 0 && gy != 0) || gx > 1 || gy > 1)) {
                    if (back) {
                        ++e;
                    } else {
                        --s;
                        b -= inc;
                    }
                } else if (m_dir == dir && gx <= 1 && gy > 1) {
                    b += inc >> 1;
                    SetMinor<V>(&last, back ? b : b + (e - s - 1) * inc);
                }
            }
            m_dir = dir;
            m_axis = axis;
            // At least one pixel, even where the joint took the only one away.
            if (m_inside) {
                Inside<V>(s, e, b, inc);
            } else {
                do {
                    const Pixel p = At<V>(s, b);
                    Put(p.x, p.y);
                    b += inc;
                } while (++s < e);
            }
        }
        m_last = last;
    }

    const VCosmeticTarget& m_t;
    const double m_xmin, m_xmax, m_ymin, m_ymax;
    Pixel m_last;
    int m_dir = kNone;
    bool m_axis = false;
    bool m_inside = false;
};

} // namespace

void ReferenceEllipse(const VCosmeticTarget& target, const QTransform& m, const QRectF& box)
{
    if (box.isNull()) return;
    const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
    const double w2 = w / 2, h2 = h / 2, w2k = w2 * kKappa, h2k = h2 * kKappa;
    // From the right end, the quarters run down, left, up and right on the screen.
    const QPointF q[13] = {
        {x + w, y + h2},   {x + w, y + h2 + h2k}, {x + w2 + w2k, y + h}, {x + w2, y + h},   {x + w2 - w2k, y + h},
        {x, y + h2 + h2k}, {x, y + h2},           {x, y + h2 - h2k},     {x + w2 - w2k, y}, {x + w2, y},
        {x + w2 + w2k, y}, {x + w, y + h2 - h2k}, {x + w, y + h2},
    };
    QPointF d[13];
    const QTransform::TransformationType type = m.type();
    if (type == QTransform::TxRotate || type == QTransform::TxShear) {
        // The painter's own affine arithmetic, in its order, without a library call per point.
        const double m11 = m.m11(), m12 = m.m12(), m21 = m.m21(), m22 = m.m22(), dx = m.dx(), dy = m.dy();
        for (int i = 0; i < 13; ++i) {
            const double px = q[i].x(), py = q[i].y();
            d[i] = QPointF(m11 * px + m21 * py + dx, m12 * px + m22 * py + dy);
        }
    } else {
        for (int i = 0; i < 13; ++i) d[i] = m.map(q[i]);
    }
    Stroke stroke(target);
    stroke.HullInside(d, 13);
    stroke.Closing(d[11].x(), d[11].y(), d[12].x(), d[12].y());
    Pt p[3 * kMaxSplits + 4];
    for (int k = 0; k < 4; ++k) {
        const QPointF* c = d + 3 * k;
        for (int i = 0; i < 4; ++i) p[3 - i] = Pt{c[i].x(), c[i].y()};
        stroke.Cubic(p, kMaxSplits);
    }
}

} // namespace reference

namespace {

struct Lcg {
    unsigned seed;
    double Unit()
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    }
    int Below(int n) { return static_cast<int>(Unit() * n); }
};

// The outline stroked into mine by the stroker and into ref by the reference, under t's clip and colour.
void StrokeBoth(VCosmeticTarget t, const QTransform& m, const QRectF& box, QImage* mine, QImage* ref)
{
    t.stride = mine->bytesPerLine() / 4;
    t.bits = reinterpret_cast<std::uint32_t*>(mine->bits());
    VCosmeticEllipse(t, m, box);
    t.stride = ref->bytesPerLine() / 4;
    t.bits = reinterpret_cast<std::uint32_t*>(ref->bits());
    reference::ReferenceEllipse(t, m, box);
}

// Seeded ellipses of every turn, from no size and sub-pixel boxes to many times the image, with
// centres inside, across and far beyond its edges, under a clip box or none, turned as the world
// transform turns them (single precision), sheared, and a few in perspective: each batch of
// differently coloured outlines gives the reference's image exactly.
TEST(VCosmeticEllipseTest, EveryOutlineGivesTheReferencePixels)
{
    const int w = 240, h = 170;
    Lcg rng{20261219u};
    int differing = 0, inked = 0;
    for (int batch = 0; batch < 400; ++batch) {
        QImage mine(w, h, QImage::Format_RGB32), ref(w, h, QImage::Format_RGB32);
        mine.fill(Qt::white);
        ref.fill(Qt::white);
        VCosmeticTarget t;
        t.device = QRect(0, 0, w, h);
        switch (batch % 4) {
        case 0: t.clip = t.device; break;
        case 1: t.clip = QRect(17, 11, 151, 97); break;
        case 2: t.clip = QRect(0, 40, w, 3); break;
        default: t.clip = QRect(rng.Below(w), rng.Below(h), 1 + rng.Below(w), 1 + rng.Below(h)) & t.device;
        }
        for (int n = 0; n < 40; ++n) {
            const double turn = rng.Unit() * 6.283185307179586;
            const int sizeKind = rng.Below(10);
            const double big = sizeKind == 0 ? 2.0 : sizeKind < 6 ? 52.0 : sizeKind < 9 ? 300.0 : 5000.0;
            double bw = std::floor(rng.Unit() * big), bh = std::floor(rng.Unit() * big / (1 + rng.Below(3)));
            if (n % 7 == 3) {
                bw = rng.Unit() * big;
                bh = rng.Unit() * big;
            }
            QTransform m;
            const double c = std::cos(turn), s = std::sin(turn);
            const double far = rng.Below(8) == 0 ? 4.0 : 1.3;
            const double dx = (rng.Unit() - 0.5) * w * far + w / 2.0, dy = (rng.Unit() - 0.5) * h * far + h / 2.0;
            switch (rng.Below(12)) {
            case 0: m = QTransform(c, s, -s * 0.7, c * 1.3, dx, dy); break;
            case 1: m = QTransform(c, s, 0.0002 * s, -s, c, 0.0001, dx, dy, 1.0); break;
            case 2: m = QTransform(c, s, -s, c, std::floor(dx), std::floor(dy)); break;
            default:
                m = QTransform(static_cast<float>(c), static_cast<float>(s), static_cast<float>(-s),
                               static_cast<float>(c), static_cast<float>(dx), static_cast<float>(dy));
            }
            const double bx = rng.Below(4) == 0 ? -bw / 2 : 0, by = rng.Below(4) == 0 ? -bh / 2 : 0;
            const QRectF box(bx, by, bw, bh);
            t.color = 0xFF000000u | (static_cast<std::uint32_t>(batch * 40 + n) * 2654435761u >> 8);
            StrokeBoth(t, m, box, &mine, &ref);
        }
        if (mine != ref) ++differing;
        QImage white(w, h, QImage::Format_RGB32);
        white.fill(Qt::white);
        if (ref != white) ++inked;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 380);
}

// The ellipses of a drawing, a few pixels to some fifty across, all inside the image: one at a
// time so that no outline hides another's fault, each compared with the reference.
TEST(VCosmeticEllipseTest, SmallTurnedOutlinesGiveTheReferencePixels)
{
    const int w = 96, h = 96;
    Lcg rng{7u};
    QImage mine(w, h, QImage::Format_RGB32), ref(w, h, QImage::Format_RGB32);
    int differing = 0;
    for (int n = 0; n < 6000; ++n) {
        mine.fill(Qt::white);
        ref.fill(Qt::white);
        VCosmeticTarget t;
        t.device = QRect(0, 0, w, h);
        t.clip = t.device;
        t.color = 0xFF000000u | static_cast<std::uint32_t>(n % 3) * 0x7f0000u;
        const double turn = rng.Unit() * 6.283185307179586;
        const double r = 0.25 + rng.Unit() * 26;
        const int bw = static_cast<int>(std::lround(2 * r)), bh = static_cast<int>(std::lround(r));
        const float c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
        const QTransform m(c, s, -s, c, static_cast<float>(30 + rng.Unit() * 36),
                           static_cast<float>(30 + rng.Unit() * 36));
        const QRectF box(0, 0, std::max(0, bw - 1), std::max(0, bh - 1));
        StrokeBoth(t, m, box, &mine, &ref);
        if (mine != ref) ++differing;
    }
    EXPECT_EQ(differing, 0);
}

} // namespace

namespace {

// Ellipses as the drawing hands them over, one at a time: turned by a single-precision world
// transform about a corner, semi-axes from a quarter pixel to a thousand (spread evenly over their
// logarithm), corners on whole or fractional units, centres inside, across the edges and far off
// the image; under each clip box the outline gives the reference's pixels.
TEST(VCosmeticEllipseTest, OutlinesOfEverySizeAndPlaceGiveTheReferencePixelsUnderEachClip)
{
    const int w = 256, h = 192;
    const QRect device(0, 0, w, h);
    const QRect clips[] = {device, QRect(40, 30, 150, 100), QRect(0, 95, w, 2), QRect(128, 0, 1, h),
                           QRect(200, 150, 56, 42)};
    QImage mine(w, h, QImage::Format_RGB32), ref(w, h, QImage::Format_RGB32);
    for (const QRect& clip : clips) {
        Lcg rng{20261228u};
        int differing = 0, inked = 0;
        for (int n = 0; n < 1500; ++n) {
            mine.fill(Qt::white);
            ref.fill(Qt::white);
            VCosmeticTarget t;
            t.device = device;
            t.clip = clip;
            t.color = 0xFF000000u | (static_cast<std::uint32_t>(n) * 2654435761u >> 8);
            const double turn = rng.Unit() * 6.283185307179586;
            const double r1 = 0.25 * std::pow(4000.0, rng.Unit()), r2 = 0.25 * std::pow(4000.0, rng.Unit());
            const double far = rng.Below(6) == 0 ? 8.0 : 1.5;
            const double cx = (rng.Unit() - 0.5) * w * far + w / 2.0, cy = (rng.Unit() - 0.5) * h * far + h / 2.0;
            const float c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
            const QTransform m(c, s, -s, c, static_cast<float>(cx - c * r1 + s * r2),
                               static_cast<float>(cy - s * r1 - c * r2));
            const bool whole = rng.Below(3) != 0;
            const double bw = whole ? std::max(0L, std::lround(2 * r1) - 1) : 2 * r1;
            const double bh = whole ? std::max(0L, std::lround(2 * r2) - 1) : 2 * r2;
            StrokeBoth(t, m, QRectF(0, 0, bw, bh), &mine, &ref);
            if (mine != ref) ++differing;
            QImage white(w, h, QImage::Format_RGB32);
            white.fill(Qt::white);
            if (ref != white) ++inked;
        }
        EXPECT_EQ(differing, 0) << "clip " << clip.x() << "," << clip.y() << " " << clip.width() << "x"
                                << clip.height();
        // Even the thinnest clip takes the pixels of some outlines.
        EXPECT_GT(inked, 100);
    }
}

} // namespace
