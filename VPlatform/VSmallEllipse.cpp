#include "VSmallEllipse.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Three colours nothing else is compared with: the scratch image's ground, the pen and the brush.
constexpr QRgb kGround = 0xFF102030u, kPen = 0xFFF0E0D0u, kBrush = 0xFF405060u;
// Room around the box on the scratch image; a mask that reaches its edge is not trusted.
constexpr int kPad = 3;

struct Key {
    int w, h, style, cap, join;
    bool fill;
    bool operator==(const Key& o) const
    {
        return w == o.w && h == o.h && style == o.style && cap == o.cap && join == o.join && fill == o.fill;
    }
};

struct Dot {
    std::int16_t dx, dy; // from the box's top left
    std::uint8_t pen;    // 1 in the pen's colour, 0 in the brush's
};

struct Mask {
    bool ok = false;
    int xlo = 0, ylo = 0, xhi = -1, yhi = -1; // the dots' bounds, from the box's top left
    std::vector<Dot> dots;
};

Mask Make(const Key& k, const QPen& pen)
{
    Mask m;
    QImage scratch(k.w + 2 * kPad + 1, k.h + 2 * kPad + 1, QImage::Format_RGB32);
    scratch.fill(kGround);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen q(pen);
        q.setColor(QColor::fromRgb(kPen));
        p.setPen(q);
        p.setBrush(k.fill ? QBrush(QColor::fromRgb(kBrush)) : QBrush(Qt::NoBrush));
        p.drawEllipse(QRectF(kPad, kPad, k.w, k.h));
    }
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            const QRgb v = row[x];
            if (v == kGround) continue;
            const bool edge = x == 0 || y == 0 || x == scratch.width() - 1 || y == scratch.height() - 1;
            if (edge || (v != kPen && v != kBrush)) return Mask{};
            const int dx = x - kPad, dy = y - kPad;
            const std::uint8_t inPen = v == kPen ? 1 : 0;
            m.dots.push_back(Dot{static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy), inPen});
            if (m.xlo > m.xhi) {
                m.xlo = m.xhi = dx;
                m.ylo = m.yhi = dy;
            } else {
                m.xlo = std::min(m.xlo, dx);
                m.xhi = std::max(m.xhi, dx);
                m.ylo = std::min(m.ylo, dy);
                m.yhi = std::max(m.yhi, dy);
            }
        }
    }
    m.ok = true;
    return m;
}

// The masks made on this thread, by their key packed in one number; a drawing uses a handful of
// sizes, and the last one found is asked first.
const Mask& Find(const Key& k, const QPen& pen)
{
    struct Last {
        Key key{-1, -1, 0, 0, 0, false};
        const Mask* mask = nullptr;
    };
    thread_local std::unordered_map<std::uint64_t, Mask> made;
    thread_local Last last;
    if (last.mask && last.key == k) return *last.mask;
    const std::uint64_t packed = (static_cast<std::uint64_t>(k.w) << 48) | (static_cast<std::uint64_t>(k.h) << 40) |
                                 (static_cast<std::uint64_t>(k.style & 0xFF) << 32) |
                                 (static_cast<std::uint64_t>(k.cap & 0xFF) << 24) |
                                 (static_cast<std::uint64_t>(k.join & 0xFFFF) << 8) | (k.fill ? 1u : 0u);
    auto it = made.find(packed);
    if (it == made.end()) it = made.emplace(packed, Make(k, pen)).first;
    last.key = k;
    last.mask = &it->second;
    return it->second;
}

} // namespace

bool VSmallEllipse(const VSmallEllipseTarget& t, int left, int top, int w, int h, const QPen& pen, bool fill)
{
    if (w < 0 || h < 0 || w > kVSmallEllipseMax || h > kVSmallEllipseMax) return false;
    const Qt::PenStyle style = pen.style();
    if (style != Qt::NoPen) {
        if (style != Qt::SolidLine || !pen.isCosmetic() || pen.widthF() != 0 || pen.brush().style() != Qt::SolidPattern)
            return false;
    }
    const Key k{w,   h, static_cast<int>(style), static_cast<int>(pen.capStyle()), static_cast<int>(pen.joinStyle()),
                fill};
    const Mask& m = Find(k, pen);
    if (!m.ok) return false;
    if (m.dots.empty()) return true;
    // Only an ellipse wholly inside the clip: at the clip's edges the painter sets pixels of its
    // own beyond them. In 64 bits, so that a box at the far end of the coordinates cannot wrap.
    const QRect& c = t.clip;
    const long long xlo = left + static_cast<long long>(m.xlo), xhi = left + static_cast<long long>(m.xhi);
    const long long ylo = top + static_cast<long long>(m.ylo), yhi = top + static_cast<long long>(m.yhi);
    // One well clear of the clip sets nothing: a view's marks just outside it, kept for the names
    // that reach in, are many.
    constexpr int kClear = 2;
    if (xhi < c.left() - kClear || xlo > c.right() + kClear || yhi < c.top() - kClear || ylo > c.bottom() + kClear)
        return true;
    if (xlo < c.left() || xhi > c.right() || ylo < c.top() || yhi > c.bottom()) return false;
    const std::uint32_t colors[2] = {t.brushColor, t.penColor};
    std::uint32_t* const bits = t.bits;
    const qsizetype stride = t.stride, origin = static_cast<qsizetype>(top) * stride + left;
    for (const Dot& d : m.dots) bits[origin + d.dy * stride + d.dx] = colors[d.pen];
    return true;
}
