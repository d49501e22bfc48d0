#include "VCosmeticEllipse.h"

#include "VPixelRun.h"

#include <QPointF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The painter's factor for a quarter ellipse as one cubic.
constexpr double kKappa = 0.5522847498;
constexpr int kMaxSplits = 6;

enum Dir : int { kNone = 0, kDown = 1, kUp = 2, kRight = 4, kLeft = 8, kVertical = 3, kHorizontal = 12 };

int Fixed26(double v) { return static_cast<int>(v * 64.); }

// x * 65536 / y truncated, the 16.16 slope of a piece, where |x| <= |y|. In double the product
// is exact, and a quotient of integers under 2^53 never rounds across an integer, so the
// truncation gives the integer division's very result without its 64-bit form.
int Div16(int x, int y) { return static_cast<int>(static_cast<double>(x) * 65536.0 / y); }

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
// chord. The far control point mostly settles it for a curve that is halved.
inline bool Flat(const Pt* p)
{
    const double dx = p[3][0] - p[0][0], dy = p[3][1] - p[0][1];
    const double len = 0.25 * (std::abs(dx) + std::abs(dy));
    if (std::abs(dx * (p[0][1] - p[2][1]) - dy * (p[0][0] - p[2][0])) >= len) return false;
    return !(std::abs(dx * (p[0][1] - p[1][1]) - dy * (p[0][0] - p[1][0])) >= len);
}

// A pixel by its coordinate along the piece's longer axis and the 16.16 one across it.
template <bool V> Pixel At(int major, int minor) { return V ? Pixel{minor >> 16, major} : Pixel{major, minor >> 16}; }
template <bool V> void SetMinor(Pixel* p, int minor) { (V ? p->x : p->y) = minor >> 16; }

// A piece in fixed point along its longer axis a, from its lower end, the other axis b.
struct Run {
    int a1, a2, b1, b2;
    bool back;
    int dir, inc;
};
template <bool V> Run Orient(int ax, int ay, int bx, int by)
{
    const int a1 = V ? ay : ax, a2 = V ? by : bx, b1 = V ? ax : ay, b2 = V ? bx : by;
    const bool back = a1 > a2;
    // The slope is the same from either end.
    const int inc = Div16(b2 - b1, a2 - a1);
    const int dir = V ? (back ? kUp : kDown) : (back ? kLeft : kRight);
    return back ? Run{a2, a1, b2, b1, true, dir, inc} : Run{a1, a2, b1, b2, false, dir, inc};
}

// The pixels s..e-1 of a piece along its longer axis, the first at b across it, stepped by inc.
struct Span {
    int s, e, b, inc;
};

// Whether a piece of this 16.16 slope runs within a quarter pixel a pixel of its axis.
inline bool NearAxis(int inc) { return std::abs(inc) < (1 << 14); }

// What one piece leaves for the next to join: its last pixel, its direction and its slope. A
// value, so that a caller holding it in a local keeps it out of memory, where the pixel stores
// would make the compiler reload it.
struct Joint {
    Pixel last;
    int dir = kNone;
    int inc = 0;

    // Only the last pixel and direction of the piece are taken.
    template <bool V> void Close(const Run& r)
    {
        const int s = (r.a1 + 32) >> 6, e = (r.a2 + 32) >> 6;
        if (s == e) return;
        const int round = r.inc > 0 ? 32 : 0;
        const int b = (r.b1 * 1024) + ((((s * 64) + round - r.a1) * r.inc) >> 6);
        last = r.back ? At<V>(s, b) : At<V>(e - 1, b + (e - s - 1) * r.inc);
        dir = r.dir;
        inc = r.inc;
    }

    // One flat piece stepped along its longer axis: false where it sets no pixel. At a joint the
    // first pixel is dropped when the piece before ended on it, and one is added where a turn
    // would leave a gap; a piece that turns back on the one before reaches half a pixel further.
    template <bool V> [[gnu::always_inline]] bool Next(const Run& r, Span* out)
    {
        int a1 = r.a1, a2 = r.a2;
        const bool back = r.back;
        int b = r.b1 * 1024;
        const bool reversed = (dir ^ (V ? kVertical : kHorizontal)) == r.dir;
        const bool capStart = reversed && !back;
        if (capStart) {
            a1 -= 32;
            b -= r.inc >> 1;
        }
        if (reversed && back) a2 += 32;
        int s = (a1 + 32) >> 6, e = (a2 + 32) >> 6;
        const int round = r.inc > 0 ? 32 : 0;
        // The half pixel must not round away from the pixel the piece before ended on.
        if (capStart && (V ? last.y : last.x) == s + 1) ++s;
        if (s == e) return false;
        b += (((s * 64) + round - a1) * r.inc) >> 6;
        Pixel first = At<V>(s, b);
        Pixel end = At<V>(e - 1, b + (e - s - 1) * r.inc);
        if (back) std::swap(first, end);
        if (last.Known()) {
            if (last.x == first.x && last.y == first.y) {
                if (back) {
                    --e;
                } else {
                    ++s;
                    b += r.inc;
                }
            } else {
                const int gx = std::abs(last.x - first.x), gy = std::abs(last.y - first.y);
                if (dir != r.dir) {
                    if (gx > 1 || gy > 1 || (gx != 0 && gy != 0 && NearAxis(r.inc) && NearAxis(inc))) {
                        if (back) {
                            ++e;
                        } else {
                            --s;
                            b -= r.inc;
                        }
                    }
                } else if (gx <= 1 && gy > 1) {
                    b += r.inc >> 1;
                    SetMinor<V>(&end, back ? b : b + (e - s - 1) * r.inc);
                }
            }
        }
        last = end;
        dir = r.dir;
        inc = r.inc;
        // At least one pixel, even where the joint took the only one away.
        *out = Span{s, e, b, r.inc};
        return true;
    }
};

// A piece between two 26.6 points, by its longer axis; one of no length along it is no piece.
template <typename Walk> [[gnu::always_inline]] inline void ByAxis(int ax, int ay, int bx, int by, Walk&& walk)
{
    if (std::abs(bx - ax) < std::abs(by - ay))
        walk(std::true_type{}, Orient<true>(ax, ay, bx, by));
    else if (bx != ax)
        walk(std::false_type{}, Orient<false>(ax, ay, bx, by));
}

// Splits the cubic p (p[3] the start, p[0] the end) in halves until flat, at most kMaxSplits
// times, and hands each flat piece's ends to put, first half before second as a recursion would.
// The second halves wait on a stack below the first; pos counts the walked part in the finest
// pieces, so the piece that waits next spans the lowest bit of pos and is split that much less.
template <typename Put> [[gnu::always_inline]] inline void Flatten(Pt* p, Put&& put)
{
    int level = kMaxSplits;
    unsigned pos = 0;
    for (;;) {
        if (level && !Flat(p)) {
            Split(p);
            --level;
            p += 3;
            continue;
        }
        put(p[3], p[0]);
        pos += 1u << level;
        if (pos == 1u << kMaxSplits) return;
        level = __builtin_ctz(pos);
        p -= 3;
    }
}

// The pieces are cut at one pixel beyond the device, in floating point, before fixed point; an
// end cut away leaves no last pixel to join.
struct DeviceCut {
    double xmin, xmax, ymin, ymax;
    explicit DeviceCut(const QRect& device)
        : xmin(device.left() - 1), xmax(device.right() + 2), ymin(device.top() - 1), ymax(device.bottom() + 2)
    {}

    // True where nothing of the piece is left.
    bool Cut(double& x1, double& y1, double& x2, double& y2, Pixel* last) const
    {
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return Gone(last);
        return Axis(x1, y1, x2, y2, xmin, xmax, last) || Axis(y1, x1, y2, x2, ymin, ymax, last);
    }

private:
    // Along u (x, then y), the other coordinate v following.
    static bool Axis(double& u1, double& v1, double& u2, double& v2, double lo, double hi, Pixel* last)
    {
        if (u1 < lo) {
            if (u2 <= lo) return Gone(last);
            v1 += (v2 - v1) / (u2 - u1) * (lo - u1);
            u1 = lo;
        } else if (u1 > hi) {
            if (u2 >= hi) return Gone(last);
            v1 += (v2 - v1) / (u2 - u1) * (hi - u1);
            u1 = hi;
        }
        if (u2 < lo) {
            last->x = INT_MIN;
            v2 += (v2 - v1) / (u2 - u1) * (lo - u2);
            u2 = lo;
        } else if (u2 > hi) {
            last->x = INT_MIN;
            v2 += (v2 - v1) / (u2 - u1) * (hi - u2);
            u2 = hi;
        }
        return false;
    }
    static bool Gone(Pixel* last)
    {
        last->x = INT_MIN;
        return true;
    }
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
    {}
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

// Where and how the pixels go, copied out of the target: a pixel store could alias its fields,
// which would have them loaded again for every span.
struct Ink {
    std::uint32_t* bits;
    qsizetype stride;
    std::uint32_t color;
    int left, right, top, bottom;
    explicit Ink(const VCosmeticTarget& t)
        : bits(t.bits), stride(t.stride), color(t.color), left(t.clip.left()), right(t.clip.right()), top(t.clip.top()),
          bottom(t.clip.bottom())
    {}

    // The pixels of a span of a piece, stepped by address; kInside: the span lies inside the clip,
    // else each pixel is tested.
    template <bool kInside, bool V> void Draw(const Span& sp) const
    {
        int s = sp.s, b = sp.b;
        const int e = sp.e, inc = sp.inc;
        if (!kInside) {
            do {
                const Pixel p = At<V>(s, b);
                if (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom)
                    bits[static_cast<qsizetype>(p.y) * stride + p.x] = color;
                b += inc;
            } while (++s < e);
        } else if (V) {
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
};

struct Fixed {
    int x, y;
};
inline Fixed FixedOf(const Pt& p) { return Fixed{Fixed26(p[0]), Fixed26(p[1])}; }
inline int FixedX(const Pt& p) { return Fixed26(p[0]); }
inline int FixedY(const Pt& p) { return Fixed26(p[1]); }

// The pixels of an outline as steps from its first, for a caller that keeps them; it gives up,
// keeping none, on a step beyond a byte or more pixels than its room.
class StepRecorder {
public:
    explicit StepRecorder(VPixelRun* run) : m_run(run)
    {
        if (!run) return;
        thread_local std::vector<std::int8_t> steps(2 * kRoom);
        m_steps = steps.data();
    }
    template <bool V> void Add(const Span& sp)
    {
        int s = sp.s, b = sp.b;
        do {
            const Pixel p = At<V>(s, b);
            Put(p.x, p.y);
            b += sp.inc;
        } while (++s < sp.e);
    }
    void Finish() const
    {
        m_run->count = m_ok ? m_count : 0;
        if (!m_ok || m_count == 0) return;
        m_run->x = m_x;
        m_run->y = m_y;
        m_run->left = static_cast<std::int8_t>(m_left);
        m_run->right = static_cast<std::int8_t>(m_right);
        m_run->top = static_cast<std::int8_t>(m_top);
        m_run->bottom = static_cast<std::int8_t>(m_bottom);
        m_run->steps = m_steps;
    }

private:
    static constexpr int kRoom = 4096;
    void Put(int x, int y)
    {
        if (m_count == 0) {
            m_x = x;
            m_y = y;
        }
        const int dx = x - m_x, dy = y - m_y;
        if (m_count == kRoom || dx < -127 || dx > 127 || dy < -127 || dy > 127) {
            m_ok = false;
            m_count = kRoom;
            return;
        }
        m_left = std::min(m_left, dx);
        m_right = std::max(m_right, dx);
        m_top = std::min(m_top, dy);
        m_bottom = std::max(m_bottom, dy);
        m_steps[2 * m_count] = static_cast<std::int8_t>(dx);
        m_steps[2 * m_count + 1] = static_cast<std::int8_t>(dy);
        ++m_count;
    }

    VPixelRun* m_run;
    std::int8_t* m_steps = nullptr;
    int m_count = 0, m_x = 0, m_y = 0;
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    bool m_ok = true;
};

// The outline is flattened first and stepped after, so that the joint stays in registers. It is
// closed: its last piece's end pixel and direction are known before the first piece, so that the
// first piece joins it as any other joint. kInside: every pixel of the outline is known to lie
// inside the clip, so no piece is cut and no pixel tested, and each piece starts on the very 26.6
// point the one before ended on; the ends are kept in fixed point.
template <bool kInside> void StrokeOutline(const VCosmeticTarget& target, const Pt* d, StepRecorder* record = nullptr)
{
    using End = std::conditional_t<kInside, Fixed, Pt>;
    Pt p[3 * kMaxSplits + 4];
    End ends[4 * (1 << kMaxSplits) + 1];
    const auto end = [](const Pt& q) {
        if constexpr (kInside)
            return FixedOf(q);
        else
            return q;
    };
    int n = 0;
    ends[n++] = end(d[12]);
    for (int k = 0; k < 4; ++k) {
        const Pt* c = d + 3 * k;
        for (int i = 0; i < 4; ++i) p[3 - i] = c[i];
        Flatten(p, [&](const Pt&, const Pt& b) { ends[n++] = end(b); });
    }
    Joint joint;
    const Ink ink(target);
    const auto walkOn = [&](auto inside) {
        return [&](auto v, const Run& r) {
            Span sp;
            if (!joint.Next<decltype(v)::value>(r, &sp)) return;
            ink.Draw<decltype(inside)::value, decltype(v)::value>(sp);
            if (kInside && record) record->Add<decltype(v)::value>(sp);
        };
    };
    const auto walk = walkOn(std::bool_constant<kInside>{});
    const auto close = [&](auto v, const Run& r) { joint.Close<decltype(v)::value>(r); };
    if constexpr (kInside) {
        const Fixed a = FixedOf(d[11]), b = ends[0];
        ByAxis(a.x, a.y, b.x, b.y, close);
        for (int i = 1; i < n; ++i) ByAxis(ends[i - 1].x, ends[i - 1].y, ends[i].x, ends[i].y, walk);
        if (record) record->Finish();
    } else {
        const DeviceCut cut(target.device);
        const auto piece = [&](const Pt& a, const Pt& b, auto&& then) {
            double x1 = a[0], y1 = a[1], x2 = b[0], y2 = b[1];
            if (cut.Cut(x1, y1, x2, y2, &joint.last)) return;
            ByAxis(Fixed26(x1), Fixed26(y1), Fixed26(x2), Fixed26(y2), then);
        };
        piece(d[11], d[12], close);
        // A piece with both ends that far inside has nothing to cut and no pixel to test, as an
        // outline inside has none.
        const InnerBox in(target);
        const auto walkInside = walkOn(std::true_type{});
        bool aIn = in.Holds(ends[0][0], ends[0][1]);
        for (int i = 1; i < n; ++i) {
            const bool bIn = in.Holds(ends[i][0], ends[i][1]);
            if (aIn && bIn)
                ByAxis(FixedX(ends[i - 1]), FixedY(ends[i - 1]), FixedX(ends[i]), FixedY(ends[i]), walkInside);
            else
                piece(ends[i - 1], ends[i], walk);
            aIn = bIn;
        }
    }
}

} // namespace

void VCosmeticEllipse(const VCosmeticTarget& target, const QTransform& m, const QRectF& box, VPixelRun* kept)
{
    if (kept) kept->count = 0;
    if (box.isNull()) return;
    StepRecorder recorder(kept);
    StepRecorder* const record = kept ? &recorder : nullptr;
    const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
    const double w2 = w / 2, h2 = h / 2, w2k = w2 * kKappa, h2k = h2 * kKappa;
    // From the right end, the quarters run down, left, up and right on the screen.
    const Pt q[13] = {
        {x + w, y + h2},   {x + w, y + h2 + h2k}, {x + w2 + w2k, y + h}, {x + w2, y + h},   {x + w2 - w2k, y + h},
        {x, y + h2 + h2k}, {x, y + h2},           {x, y + h2 - h2k},     {x + w2 - w2k, y}, {x + w2, y},
        {x + w2 + w2k, y}, {x + w, y + h2 - h2k}, {x + w, y + h2},
    };
    Pt d[13];
    const QTransform::TransformationType type = m.type();
    if (type == QTransform::TxRotate || type == QTransform::TxShear) {
        // The painter's own affine arithmetic, in its order, without a library call per point.
        const Pt col1 = {m.m11(), m.m12()}, col2 = {m.m21(), m.m22()}, move = {m.dx(), m.dy()};
        for (int i = 0; i < 13; ++i) d[i] = col1 * q[i][0] + col2 * q[i][1] + move;
        const Pt centre = col1 * (x + w2) + col2 * (y + h2) + move;
        if (BoxImageInside(target, centre, col1, col2, w2, h2)) {
            StrokeOutline<true>(target, d, record);
            return;
        }
    } else {
        for (int i = 0; i < 13; ++i) {
            const QPointF p = m.map(QPointF(q[i][0], q[i][1]));
            d[i] = Pt{p.x(), p.y()};
        }
    }
    if (HullInside(target, d, 13))
        StrokeOutline<true>(target, d, record);
    else
        StrokeOutline<false>(target, d);
}
