#include "VCosmeticEllipse.h"

#include <QPointF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// x and y side by side: the halving and the flatness test do the same arithmetic on both, lane
// by lane in the same order, so the values are those of one coordinate at a time.
typedef double Pt __attribute__((vector_size(16)));

// Halves a cubic stored end first (p[3] the start, p[0] the end): p[3..6] becomes its first half
// and p[0..3] its second, in the painter's order of operations.
inline void Split(Pt* p)
{
    p[6] = p[3];
    const Pt c1 = p[1], c2 = p[2];
    const Pt a = (p[0] + c1) * 0.5, b = (p[3] + c2) * 0.5, m = (c1 + c2) * 0.5;
    const Pt a2 = (a + m) * 0.5, b2 = (b + m) * 0.5;
    p[1] = a;
    p[5] = b;
    p[2] = a2;
    p[4] = b2;
    p[3] = (a2 + b2) * 0.5;
}

// Whether the cubic p (p[3] the start, p[0] the end) is walked as it is rather than halved: both
// control points lie within a quarter of the chord's taxicab length of its line, scaled by the
// chord.
inline bool Flat(const Pt* p)
{
#if defined(__SSE2__)
    // The products come out as dx * (p0.y - p.y) and dy * (p0.x - p.x) for both control points
    // at once, each the very product of the scalar form.
    const __m128d p0 = _mm_load_pd(reinterpret_cast<const double*>(p));
    const __m128d d = _mm_sub_pd(_mm_load_pd(reinterpret_cast<const double*>(p + 3)), p0);
    const __m128d swapped = _mm_shuffle_pd(d, d, 1);
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d size = _mm_andnot_pd(sign, d);
    const __m128d len = _mm_mul_pd(_mm_set1_pd(0.25), _mm_add_pd(size, _mm_shuffle_pd(size, size, 1)));
    const __m128d to2 = _mm_mul_pd(_mm_sub_pd(p0, _mm_load_pd(reinterpret_cast<const double*>(p + 2))), swapped);
    const __m128d to1 = _mm_mul_pd(_mm_sub_pd(p0, _mm_load_pd(reinterpret_cast<const double*>(p + 1))), swapped);
    const __m128d cross = _mm_sub_pd(_mm_unpackhi_pd(to2, to1), _mm_unpacklo_pd(to2, to1));
    return _mm_movemask_pd(_mm_cmpge_pd(_mm_andnot_pd(sign, cross), len)) == 0;
#else
    const double dx = p[3][0] - p[0][0], dy = p[3][1] - p[0][1];
    const double len = 0.25 * (std::abs(dx) + std::abs(dy));
    return !(std::abs(dx * (p[0][1] - p[2][1]) - dy * (p[0][0] - p[2][0])) >= len ||
             std::abs(dx * (p[0][1] - p[1][1]) - dy * (p[0][0] - p[1][0])) >= len);
#endif
}

// kInside: every pixel of the outline is known to lie inside the clip, so no piece is cut and no
// pixel tested, and each piece starts on the very 26.6 point the one before ended on.
template <bool kInside>
class Stroke {
public:
    explicit Stroke(const VCosmeticTarget& t)
        : m_t(t), m_xmin(t.device.left() - 1), m_xmax(t.device.right() + 2), m_ymin(t.device.top() - 1),
          m_ymax(t.device.bottom() + 2)
    {
    }

    // The outline is closed: its last piece's end pixel and direction are known before the first
    // piece, so that the first piece joins it as any other joint.
    void Closing(const Pt& a, const Pt& b)
    {
        m_last = Pixel{};
        if constexpr (kInside) {
            const int bx = Fixed26(b[0]), by = Fixed26(b[1]);
            FixedPiece<true>(Fixed26(a[0]), Fixed26(a[1]), bx, by);
            m_fx = bx;
            m_fy = by;
        } else {
            Piece<true>(a[0], a[1], b[0], b[1]);
        }
    }

    // p[3] is the start and p[0] the end; split in halves until flat, at most level times. The
    // first half is walked before the second, as a recursion would, from a stack of levels.
    [[gnu::always_inline]] void Cubic(Pt* p, int level)
    {
        int levels[kMaxSplits + 1];
        int depth = 0;
        levels[0] = std::min(level, kMaxSplits);
        for (;;) {
            const int l = levels[depth];
            if (l && !Flat(p)) {
                Split(p);
                levels[depth] = l - 1;
                levels[++depth] = l - 1;
                p += 3;
                continue;
            }
            Line(p[3], p[0]);
            if (depth == 0) return;
            --depth;
            p -= 3;
        }
    }

private:
    // The pieces are cut at one pixel beyond the device, in floating point, before fixed point.
    bool ClipLine(double& x1, double& y1, double& x2, double& y2)
    {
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
    template <bool V>
    static Pixel At(int major, int minor)
    {
        return V ? Pixel{minor >> 16, major} : Pixel{major, minor >> 16};
    }
    template <bool V>
    static void SetMinor(Pixel* p, int minor)
    {
        (V ? p->x : p->y) = minor >> 16;
    }

    // A piece in fixed point along its longer axis a, from its lower end, the other axis b.
    struct Run {
        int a1, a2, b1, b2;
        bool back;
        int dir, inc;
    };
    template <bool V>
    static Run Orient(int ax, int ay, int bx, int by)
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

    template <bool V>
    void ClosingOn(const Run& r)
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
        if (x < c.left() || x > c.right() || y < c.top() || y > c.bottom()) return;
        m_t.bits[static_cast<qsizetype>(y) * m_t.stride + x] = m_t.color;
    }

    // The pixels s..e-1 of a piece that lies inside the clip, stepped by address.
    template <bool V>
    void Inside(int s, int e, int b, int inc) const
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

    void Line(const Pt& a, const Pt& b)
    {
        if constexpr (kInside) {
            const int bx = Fixed26(b[0]), by = Fixed26(b[1]);
            FixedPiece<false>(m_fx, m_fy, bx, by);
            m_fx = bx;
            m_fy = by;
        } else {
            Piece<false>(a[0], a[1], b[0], b[1]);
        }
    }

    // closing: only the last pixel and direction of the piece are taken. Inlined: an ellipse is
    // some sixteen pieces of a few pixels each, and the call would cost as much as the pixels.
    template <bool closing>
    [[gnu::always_inline]] void Piece(double x1, double y1, double x2, double y2)
    {
        if (ClipLine(x1, y1, x2, y2)) return;
        FixedPiece<closing>(Fixed26(x1), Fixed26(y1), Fixed26(x2), Fixed26(y2));
    }
    template <bool closing>
    [[gnu::always_inline]] void FixedPiece(int ax, int ay, int bx, int by)
    {
        if (std::abs(bx - ax) < std::abs(by - ay)) {
            const Run r = Orient<true>(ax, ay, bx, by);
            if (closing) ClosingOn<true>(r);
            else LineOn<true>(r);
        } else if (bx != ax) {
            const Run r = Orient<false>(ax, ay, bx, by);
            if (closing) ClosingOn<false>(r);
            else LineOn<false>(r);
        }
    }

    // One flat piece stepped along its longer axis. At a joint the first pixel is dropped when the
    // piece before ended on it, and one is added where a turn would leave a gap; a piece that turns
    // back on the one before reaches half a pixel further.
    template <bool V>
    void LineOn(const Run& r)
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
            if constexpr (kInside) {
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
    // The 26.6 end of the last piece, kInside only.
    int m_fx = 0, m_fy = 0;
};

// The pixels an outline may set: every piece lies in the hull of the control points, halving
// included, and every pixel within two of a piece's ends. An outline whose points lie that far
// inside the clip (and the device) has no piece to cut and no pixel to test.
struct InnerBox {
    double xlo, xhi, ylo, yhi;
    explicit InnerBox(const VCosmeticTarget& t)
        : xlo(std::max<double>(t.device.left() - 1, t.clip.left() + 3)),
          xhi(std::min<double>(t.device.right() + 2, t.clip.right() - 3)),
          ylo(std::max<double>(t.device.top() - 1, t.clip.top() + 3)),
          yhi(std::min<double>(t.device.bottom() + 2, t.clip.bottom() - 3))
    {
    }
    bool Holds(double x, double y) const { return x >= xlo && x <= xhi && y >= ylo && y <= yhi; }
};

bool HullInside(const VCosmeticTarget& t, const Pt* d, int n)
{
    const InnerBox in(t);
    for (int i = 0; i < n; ++i)
        if (!in.Holds(d[i][0], d[i][1])) return false;
    return true;
}

// The same answer or a stricter one for an affine image, from the box alone: every control point
// lies in the box, so in its image, the centre's reach along each axis; the unit of margin
// dwarfs the rounding of any point that could lie inside the image.
bool BoxImageInside(const VCosmeticTarget& t, const Pt& centre, const Pt& col1, const Pt& col2, double w2, double h2)
{
    const InnerBox in(t);
    const double rx = std::abs(col1[0]) * std::abs(w2) + std::abs(col2[0]) * std::abs(h2) + 1.0;
    const double ry = std::abs(col1[1]) * std::abs(w2) + std::abs(col2[1]) * std::abs(h2) + 1.0;
    return in.Holds(centre[0] - rx, centre[1] - ry) && in.Holds(centre[0] + rx, centre[1] + ry);
}

template <bool kInside>
void StrokeOutline(const VCosmeticTarget& target, const Pt* d)
{
    Stroke<kInside> stroke(target);
    stroke.Closing(d[11], d[12]);
    Pt p[3 * kMaxSplits + 4];
    for (int k = 0; k < 4; ++k) {
        const Pt* c = d + 3 * k;
        for (int i = 0; i < 4; ++i) p[3 - i] = c[i];
        stroke.Cubic(p, kMaxSplits);
    }
}

} // namespace

void VCosmeticEllipse(const VCosmeticTarget& target, const QTransform& m, const QRectF& box)
{
    if (box.isNull()) return;
    const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
    const double w2 = w / 2, h2 = h / 2, w2k = w2 * kKappa, h2k = h2 * kKappa;
    // From the right end, the quarters run down, left, up and right on the screen.
    const Pt q[13] = {
        {x + w, y + h2},       {x + w, y + h2 + h2k}, {x + w2 + w2k, y + h}, {x + w2, y + h},
        {x + w2 - w2k, y + h}, {x, y + h2 + h2k},     {x, y + h2},           {x, y + h2 - h2k},
        {x + w2 - w2k, y},     {x + w2, y},           {x + w2 + w2k, y},     {x + w, y + h2 - h2k},
        {x + w, y + h2},
    };
    Pt d[13];
    const QTransform::TransformationType type = m.type();
    if (type == QTransform::TxRotate || type == QTransform::TxShear) {
        // The painter's own affine arithmetic, in its order, without a library call per point.
        const Pt col1 = {m.m11(), m.m12()}, col2 = {m.m21(), m.m22()}, move = {m.dx(), m.dy()};
        for (int i = 0; i < 13; ++i) d[i] = col1 * q[i][0] + col2 * q[i][1] + move;
        const Pt centre = col1 * (x + w2) + col2 * (y + h2) + move;
        if (BoxImageInside(target, centre, col1, col2, w2, h2)) {
            StrokeOutline<true>(target, d);
            return;
        }
    } else {
        for (int i = 0; i < 13; ++i) {
            const QPointF p = m.map(QPointF(q[i][0], q[i][1]));
            d[i] = Pt{p.x(), p.y()};
        }
    }
    if (HullInside(target, d, 13)) StrokeOutline<true>(target, d);
    else StrokeOutline<false>(target, d);
}
