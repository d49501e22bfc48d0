// The painter back end of CDC: binding a device, pens, brushes and clips made into the painter's
// own, and the one-pixel lines and small ellipses written straight into a 32-bit image.
#include "CDCImpl.h"

#include "VClipBound.h"
#include "VCosmeticEllipse.h"
#include "VEllipseChords.h"
#include "VLineRuns.h"
#include "VPixelRun.h"
#include "VSmallEllipse.h"

#include <QPaintEngine>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The raster operations of pens and brushes as Qt's composition modes; -1 draws nothing.
int CompositionFor(int rop2)
{
    switch (rop2) {
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOP: return -1;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

void CDC::Impl::Bind(QPaintDevice* dev)
{
    Unbind();
    device = dev;
    if (!dev) return;
    image = dev->devType() == QInternal::Image ? static_cast<QImage*>(dev) : nullptr;
    rasterOps = image != nullptr;
    painter = std::make_unique<QPainter>();
    if (!painter->begin(dev)) {
        painter.reset();
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
    clipKnown = false;
    painterFont.reset();
    Changed();
    // The painter keeps the buffer it began on, so the fast lines take it once here too.
    if (image && image->format() == QImage::Format_RGB32) {
        fastBits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
        fastStride = image->bytesPerLine() / 4;
        fastRect = image->rect();
    }
    // A widget's painter draws on its window's back buffer, an image too: texts may be blended
    // into it, moved by the widget's place in it and inside the part being painted.
    textBits = fastBits;
    textStride = fastStride;
    textRect = fastRect;
    textOffset = QPoint();
    QPaintEngine* engine = painter->paintEngine();
    QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    if (!image && engine && engine->type() == QPaintEngine::Raster && target && target->devType() == QInternal::Image &&
        static_cast<QImage*>(target)->format() == QImage::Format_RGB32) {
        const QTransform moved = painter->deviceTransform();
        const QRegion painted = engine->systemClip();
        auto* buffer = static_cast<QImage*>(target);
        if (moved.type() <= QTransform::TxTranslate && moved.dx() == std::floor(moved.dx()) &&
            moved.dy() == std::floor(moved.dy()) && painted.rectCount() <= 1) {
            textBits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(buffer->constBits()));
            textStride = buffer->bytesPerLine() / 4;
            textRect = painted.isEmpty() ? buffer->rect() : painted.boundingRect() & buffer->rect();
            textOffset = QPoint(static_cast<int>(moved.dx()), static_cast<int>(moved.dy()));
        }
    }
}

void CDC::Impl::Unbind()
{
    if (painter && painter->isActive()) painter->end();
    painter.reset();
    clipKnown = false;
    device = nullptr;
    image = nullptr;
    fastBits = nullptr;
    textBits = nullptr;
    fastStale = true;
}

QPen CDC::Impl::MakePen(COLORREF color) const
{
    const LOGPEN& lp = s.penLog;
    if (lp.lopnStyle == PS_NULL) return QPen(Qt::NoPen);
    const int width = lp.lopnWidth.x;
    QPen pen(ToQColor(color));
    if (s.penExt && (width > 1 || !s.penExt->dashes.empty())) return MakeExtPen(pen, width, *s.penExt);
    if (width <= 1) {
        // One-pixel pens leave out the last pixel of every line, so joined lines meet once.
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        switch (lp.lopnStyle) {
        case PS_DASH: pen.setDashPattern({18, 6}); break;
        case PS_DOT: pen.setDashPattern({3, 3}); break;
        case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
        case PS_DASHDOTDOT: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        default: break;
        }
    } else {
        // Wide pens are solid with round ends and joins.
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

// Extended pens keep their end caps, joins and user dashes; one-pixel pens stay cosmetic.
QPen CDC::Impl::MakeExtPen(QPen pen, int width, const VPenExt& ext)
{
    pen.setWidth(width > 1 ? width : 0);
    if (width <= 1)
        pen.setCapStyle(Qt::FlatCap);
    else if (ext.endCap == PS_ENDCAP_SQUARE)
        pen.setCapStyle(Qt::SquareCap);
    else if (ext.endCap == PS_ENDCAP_FLAT)
        pen.setCapStyle(Qt::FlatCap);
    else
        pen.setCapStyle(Qt::RoundCap);
    if (ext.join == PS_JOIN_BEVEL)
        pen.setJoinStyle(Qt::BevelJoin);
    else if (ext.join == PS_JOIN_MITER)
        pen.setJoinStyle(Qt::MiterJoin);
    else
        pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    if (!ext.dashes.empty()) {
        // Qt counts dashes in pen widths; the device's lengths are logical units.
        const double unit = width > 1 ? width : 1;
        QList<qreal> pattern;
        for (DWORD v : ext.dashes) pattern.append(std::max(0.001, v / unit));
        pen.setDashPattern(pattern);
    }
    return pen;
}

const QPen& CDC::Impl::PenFor(COLORREF color)
{
    MadePen& m = madePen;
    const LOGPEN& lp = s.penLog;
    if (!m.ok || m.style != lp.lopnStyle || m.width != lp.lopnWidth.x || m.color != color || m.ext != s.penExt) {
        m.pen = MakePen(color);
        m.style = lp.lopnStyle;
        m.width = lp.lopnWidth.x;
        m.color = color;
        m.ext = s.penExt;
        m.ok = true;
    }
    return m.pen;
}

const QBrush& CDC::Impl::BrushFor(COLORREF color)
{
    MadeBrush& m = madeBrush;
    const LOGBRUSH& lb = s.brushLog;
    if (!m.ok || m.style != lb.lbStyle || m.hatch != lb.lbHatch || m.color != color) {
        m.brush = MakeBrush(color);
        m.style = lb.lbStyle;
        m.hatch = lb.lbHatch;
        m.color = color;
        m.ok = true;
    }
    return m.brush;
}

QBrush CDC::Impl::MakeBrush(COLORREF color) const
{
    const LOGBRUSH& lb = s.brushLog;
    if (lb.lbStyle == BS_NULL) return QBrush(Qt::NoBrush);
    if (lb.lbStyle == BS_HATCHED) {
        static const Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(ToQColor(color), styles[std::clamp<std::intptr_t>(lb.lbHatch, 0, 5)]);
    }
    return QBrush(ToQColor(color));
}

// Every caller sets the world transform it draws with afterwards.
void CDC::Impl::ApplyClip()
{
    if (clipKnown && appliedHasClip == s.hasClip &&
        (!s.hasClip || (SameTransform(appliedClipMap, s.map) && appliedClip == s.clip)))
        return;
    painter->setWorldTransform(s.map);
    if (s.hasClip)
        painter->setClipPath(s.clip, Qt::ReplaceClip);
    else
        painter->setClipping(false);
    clipKnown = true;
    appliedHasClip = s.hasClip;
    appliedClip = s.clip;
    appliedClipMap = s.map;
}

// Sets the painter up for lines and shapes; false when nothing is to be drawn.
bool CDC::Impl::PrepareGeometry()
{
    if (!painter) return false;
    const int comp = CompositionFor(s.rop2);
    if (comp < 0) return false;
    if (dirty) {
        ApplyClip();
        SetWorld(s.xf * s.map);
        const QPen& pen = PenFor(RopColor(s.penLog.lopnColor));
        if (!(painter->pen() == pen)) painter->setPen(pen);
        const QBrush& brush = BrushFor(RopColor(s.brushLog.lbColor));
        if (!(painter->brush() == brush)) painter->setBrush(brush);
        painter->setBackgroundMode(s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        const QBrush background(ToQColor(s.bkColor));
        if (!(painter->background() == background)) painter->setBackground(background);
        SetComposition(comp);
        dirty = false;
    }
    return true;
}

// bits: the pixel at device (0, 0), its rows stride pixels apart; rect: the device pixels
// that may be written.
bool CDC::Impl::PrepareOn(FastTarget* t, std::uint32_t* bits, qsizetype stride, const QRect& rect,
                          bool anyTransform) const
{
    if (!painter || !bits || inPath) return false;
    if (s.penLog.lopnStyle != PS_SOLID && s.penLog.lopnStyle != PS_INSIDEFRAME) return false;
    if (s.penLog.lopnWidth.x > 1 || (!anyTransform && !s.xf.isIdentity())) return false;
    switch (s.rop2) {
    case R2_COPYPEN:
    case R2_XORPEN:
    case R2_NOTXORPEN:
    case R2_NOT:
    case R2_BLACK:
    case R2_WHITE: break;
    default: return false;
    }
    QRect box = rect;
    if (s.hasClip) {
        if (!s.clipIsRect) return false;
        const QRectF c = s.clip.boundingRect();
        box &=
            QRect(QPoint(static_cast<int>(std::lround(c.left())), static_cast<int>(std::lround(c.top()))),
                  QPoint(static_cast<int>(std::lround(c.right())) - 1, static_cast<int>(std::lround(c.bottom())) - 1));
    }
    // Written where the painter writes: the image's own buffer, never a detached copy.
    t->bits = bits;
    t->stride = stride;
    t->xmin = box.left();
    t->ymin = box.top();
    t->xmax = box.right();
    t->ymax = box.bottom();
    t->color = PenPixel();
    t->rop = s.rop2;
    return true;
}

// The target the stepper copies an ellipse's outline onto, whatever the world: a one-pixel
// solid pen in a copying mode, no brush and no mapping mode. Null where the painter draws it.
const CDC::Impl::FastTarget* CDC::Impl::EllipseTarget()
{
    if (s.brushLog.lbStyle != BS_NULL || !s.map.isIdentity()) return nullptr;
    if (s.rop2 != R2_COPYPEN && s.rop2 != R2_BLACK && s.rop2 != R2_WHITE) return nullptr;
    const FastTarget* made = FastAnyTransform();
    if (!made || fastRect.width() > kStepperSide || fastRect.height() > kStepperSide) return nullptr;
    return made;
}

// An ellipse turned or sheared by the world transform, in a one-pixel solid pen without a
// brush: stepped here as the polygon of its chords, as a circle is, rather than through the
// painter's path stroker; a degenerate one or one beyond the device's coordinates by the stroker
// of the painter's pixels. False for any other ellipse.
bool CDC::Impl::FastEllipse(const QRectF& box, VPixelRun* kept, bool turned)
{
    if (!turned && (s.xfIdentity || s.xf.type() <= QTransform::TxScale)) return false;
    const FastTarget* made = EllipseTarget();
    if (!made) return false;
    const FastTarget& t = *made;
    if (kept) kept->count = 0;
    if (t.xmin > t.xmax || t.ymin > t.ymax) return true;
    const QRect clip(QPoint(t.xmin, t.ymin), QPoint(t.xmax, t.ymax));
    int n = 0;
    switch (VEllipseChordPixels(s.xf, box, &clip, &ellipsePts, &n)) {
    case VEllipseChords::kNone: return true;
    case VEllipseChords::kTooFar: {
        VCosmeticTarget c;
        c.bits = t.bits;
        c.stride = t.stride;
        c.device = fastRect;
        c.clip = clip;
        c.color = t.color | 0xFF000000u;
        VCosmeticEllipse(c, s.xf, box, kept);
        return true;
    }
    case VEllipseChords::kPolygon: break;
    }
    const POINT* const pts = ellipsePts.data();
    const auto inside = [&] {
        for (int i = 0; i < n; ++i)
            if (pts[i].x < t.xmin || pts[i].x > t.xmax || pts[i].y < t.ymin || pts[i].y > t.ymax) return false;
        return true;
    };
    // A run is kept of an outline wholly inside the clip: its pixels are stepped once, set, and
    // handed back for the frames after.
    if (kept && inside() && VEllipseChordSteps(pts, n, &ellipseSteps, kept)) {
        const std::uint32_t v = t.color | 0xFF000000u;
        std::uint32_t* const at = t.bits + static_cast<std::ptrdiff_t>(kept->y) * t.stride + kept->x;
        const std::int8_t* step = kept->steps;
        for (int i = 0; i < kept->count; ++i, step += 2) at[step[1] * t.stride + step[0]] = v;
        return true;
    }
    if (n == 1) {
        if (inside()) t.bits[static_cast<std::ptrdiff_t>(pts[0].y) * t.stride + pts[0].x] = t.color | 0xFF000000u;
        return true;
    }
    Outline(t, pts, n, true);
    return true;
}

// The pixels of a run FastEllipse kept, where it would step that ellipse now: the same pen and
// mode, every pixel inside the clip, and two inside the image, so that no piece of it would be
// cut at the image's edge.
bool CDC::Impl::PixelsAgain(const VPixelRun& run)
{
    if (log || inPath || run.count <= 0 || !run.steps) return false;
    const FastTarget* made = EllipseTarget();
    if (!made) return false;
    const FastTarget& t = *made;
    const int left = run.x + run.left, right = run.x + run.right;
    const int top = run.y + run.top, bottom = run.y + run.bottom;
    if (left < t.xmin || right > t.xmax || top < t.ymin || bottom > t.ymax) return false;
    if (left < fastRect.left() + 2 || right > fastRect.right() - 2 || top < fastRect.top() + 2 ||
        bottom > fastRect.bottom() - 2)
        return false;
    const std::uint32_t v = t.color | 0xFF000000u;
    const std::ptrdiff_t stride = t.stride;
    std::uint32_t* const at = t.bits + static_cast<std::ptrdiff_t>(run.y) * stride + run.x;
    const std::int8_t* step = run.steps;
    for (int i = 0; i < run.count; ++i, step += 2) at[step[1] * stride + step[0]] = v;
    return true;
}

// An upright ellipse in a small box, as point marks draw it, copied onto the image in a solid
// one-pixel pen and a solid brush or none: the painter's own pixels for its box size, written
// without the painter. False for any other ellipse.
bool CDC::Impl::FastSmallEllipse(const QRectF& box)
{
    if (s.brushLog.lbStyle != BS_NULL && s.brushLog.lbStyle != BS_SOLID) return false;
    if (s.rop2 != R2_COPYPEN && s.rop2 != R2_BLACK && s.rop2 != R2_WHITE) return false;
    if (!s.map.isIdentity() || box.width() > kVSmallEllipseMax || box.height() > kVSmallEllipseMax) return false;
    // The fast lines' target: the same pen and clip tests, kept while the state stays. A
    // widget's device has none, but its window's back buffer takes the marks as it takes names.
    FastTarget onWindow;
    const FastTarget* t = Fast();
    if (!t && WindowTarget(&onWindow)) t = &onWindow;
    if (!t || t->xmin > t->xmax || t->ymin > t->ymax) return false;
    VSmallEllipseTarget c;
    c.bits = t->bits;
    c.stride = t->stride;
    c.clip = QRect(QPoint(t->xmin, t->ymin), QPoint(t->xmax, t->ymax));
    c.penColor = t->color | 0xFF000000u;
    const bool fill = s.brushLog.lbStyle == BS_SOLID;
    if (fill) {
        const COLORREF b = RopColor(s.brushLog.lbColor);
        c.brushColor = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(b)) << 16) |
                       (static_cast<std::uint32_t>(GetGValue(b)) << 8) | GetBValue(b);
    }
    return VSmallEllipse(c, static_cast<int>(box.x()), static_cast<int>(box.y()), static_cast<int>(box.width()),
                         static_cast<int>(box.height()), PenFor(RopColor(s.penLog.lopnColor)), fill);
}

// The fast lines' target on a widget's window back buffer, for device coordinates: the
// buffer's pixels moved by the widget's place in it, inside the part being painted and the
// device's own clip box. False where the device has an image of its own or the buffer cannot
// be written directly.
bool CDC::Impl::WindowTarget(FastTarget* t) const
{
    if (fastBits || !textBits || textOffset.x() < 0 || textOffset.y() < 0) return false;
    const QPoint at = textOffset;
    return PrepareOn(t, textBits + at.y() * textStride + at.x(), textStride, textRect.translated(-at), false);
}

template <typename Mix>
void CDC::Impl::Step(const FastTarget& t, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Mix mix)
{
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t start = xMajor ? x0 : y0;
    const std::int64_t lo = xMajor ? t.xmin : t.ymin, hi = xMajor ? t.xmax : t.ymax;
    std::int64_t first = sMajor > 0 ? lo - start : start - hi;
    std::int64_t last = sMajor > 0 ? hi - start : start - lo;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, major - 1);
    if (first > last) return;
    // Minor offset k(i) = floor((2 i minor + major) / (2 major)), which never falls as i grows:
    // the steps whose minor coordinate lies inside the box are one range, cut from the major
    // one here, so no pixel is tested.
    const std::int64_t minorStart = xMajor ? y0 : x0;
    const std::int64_t mlo = xMajor ? t.ymin : t.xmin, mhi = xMajor ? t.ymax : t.xmax;
    const std::int64_t kLo = sMinor > 0 ? mlo - minorStart : minorStart - mhi;
    const std::int64_t kHi = sMinor > 0 ? mhi - minorStart : minorStart - mlo;
    if (kHi < 0 || kLo > kHi) return;
    if (minor == 0) {
        if (kLo > 0) return;
    } else {
        // The first step with k(i) >= kLo and the first with k(i) > kHi: i >= (2 major k - major)
        // / (2 minor), rounded up. Far-off ends take 128 bits.
        const auto firstWith = [major, minor](std::int64_t k) -> std::int64_t {
            const __int128 num = static_cast<__int128>(2) * major * k - major;
            const std::int64_t den = 2 * minor;
            if (num <= 0) return 0;
            if (num < (static_cast<__int128>(1) << 62)) {
                const auto n = static_cast<std::int64_t>(num);
                return (n + den - 1) / den;
            }
            return static_cast<std::int64_t>((num + den - 1) / den);
        };
        if (kLo > 0) first = std::max(first, firstWith(kLo));
        last = std::min(last, firstWith(kHi + 1) - 1);
        if (first > last) return;
    }
    // Lines shorter than 2^31 steps need no 128-bit division (2 first minor + major < 2^63).
    const std::int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
    // Most lines start inside the box, where the offset is 0 and the remainder major.
    std::int64_t k = 0, e = major;
    if (first > 0 && major <= INT32_MAX) {
        const std::int64_t num = 2 * first * minor + major;
        k = num / twoMajor;
        e = num % twoMajor;
    } else if (first > 0) {
        const __int128 num = static_cast<__int128>(2) * first * minor + major;
        k = static_cast<std::int64_t>(num / twoMajor);
        e = static_cast<std::int64_t>(num % twoMajor);
    }
    const std::int64_t a = start + sMajor * first, b = minorStart + sMinor * k;
    std::int64_t at = xMajor ? b * t.stride + a : a * t.stride + b;
    const std::int64_t majorStep = xMajor ? sMajor : sMajor * t.stride;
    const std::int64_t minorStep = xMajor ? sMinor * t.stride : sMinor;
    // The minor step is taken by a mask: on slanted lines its branch is mispredicted.
    for (std::int64_t n = last - first; n >= 0; --n) {
        mix(t.bits[at]);
        e += twoMinor;
        const std::int64_t over = -static_cast<std::int64_t>(e >= twoMajor);
        e -= twoMajor & over;
        at += majorStep + (minorStep & over);
    }
}

// The pixels from (x0, y0) towards (x1, y1), leaving out the last; only the steps that can fall
// inside the clip box are visited, however far off the ends lie. The mix mode is chosen once per
// line, not per pixel.
void CDC::Impl::FastLine(const FastTarget& t, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    const std::uint32_t c = t.color;
    switch (t.rop) {
    case R2_XORPEN: Step(t, x0, y0, x1, y1, [c](std::uint32_t& p) { p = (p ^ c) | 0xFF000000u; }); break;
    case R2_NOTXORPEN: Step(t, x0, y0, x1, y1, [c](std::uint32_t& p) { p = (p ^ ~c) | 0xFF000000u; }); break;
    case R2_NOT: Step(t, x0, y0, x1, y1, [](std::uint32_t& p) { p = ~p | 0xFF000000u; }); break;
    default: {
        const std::uint32_t v = c | 0xFF000000u;
        // A line wholly inside the box has no clip steps to skip.
        if (t.lines && t.xmin <= t.xmax && t.ymin <= t.ymax) {
            const auto w = static_cast<std::uint64_t>(t.xmax - t.xmin), h = static_cast<std::uint64_t>(t.ymax - t.ymin);
            if (static_cast<std::uint64_t>(x0 - t.xmin) <= w && static_cast<std::uint64_t>(x1 - t.xmin) <= w &&
                static_cast<std::uint64_t>(y0 - t.ymin) <= h && static_cast<std::uint64_t>(y1 - t.ymin) <= h) {
                VCopyLineBy(*t.lines, t.bits, t.lines->Stride(), static_cast<int>(x0), static_cast<int>(y0),
                            static_cast<int>(x1), static_cast<int>(y1), v);
                break;
            }
        }
        Step(t, x0, y0, x1, y1, [v](std::uint32_t& p) { p = v; });
        break;
    }
    }
}

// The edges of an outline, each by the line rule, the closing one too when closed. In a copying
// mode an edge whose ends both lie inside the clip box has no clip steps to skip, so it is
// stepped without Step's set-up, a short one from the table; in such a mode the order edges
// are copied in cannot change a pixel.
void CDC::Impl::Outline(const FastTarget& t, const POINT* p, int count, bool closed)
{
    const int edges = closed ? count : count - 1;
    if (!t.lines || t.rop == R2_XORPEN || t.rop == R2_NOTXORPEN || t.rop == R2_NOT) {
        for (int i = 0; i < edges; ++i) {
            const POINT& a = p[i];
            const POINT& b = p[i + 1 < count ? i + 1 : 0];
            FastLine(t, a.x, a.y, b.x, b.y);
        }
        return;
    }
    // No pixel of an empty box is ever set.
    if (t.xmax < t.xmin || t.ymax < t.ymin) return;
    const auto x0 = static_cast<unsigned>(t.xmin), y0 = static_cast<unsigned>(t.ymin);
    const unsigned w = static_cast<unsigned>(t.xmax) - x0, h = static_cast<unsigned>(t.ymax) - y0;
    const auto inside = [x0, y0, w, h](const POINT& q) {
        return (static_cast<unsigned>(q.x) - x0 <= w) & (static_cast<unsigned>(q.y) - y0 <= h);
    };
    const std::uint32_t v = t.color | 0xFF000000u;
    const VShortLineTable& lines = *t.lines;
    std::uint32_t* const bits = t.bits;
    const std::ptrdiff_t stride = lines.Stride();
    // Most outlines lie wholly inside: their points are tested in one pass without a branch,
    // which the compiler can do several at a time, and their edges copied without a test.
    unsigned outside = 0;
    for (int i = 0; i < count; ++i)
        outside |= (static_cast<unsigned>(p[i].x) - x0 > w) | (static_cast<unsigned>(p[i].y) - y0 > h);
    if (!outside) {
        for (int i = 0; i < edges; ++i) {
            const POINT a = p[i], b = p[i + 1 < count ? i + 1 : 0];
            VCopyLineBy(lines, bits, stride, a.x, a.y, b.x, b.y, v);
        }
        return;
    }
    POINT a = p[0];
    bool aInside = inside(a);
    for (int i = 0; i < edges; ++i) {
        const POINT b = p[i + 1 < count ? i + 1 : 0];
        const bool bInside = inside(b);
        if (aInside && bInside)
            VCopyLineBy(lines, bits, stride, a.x, a.y, b.x, b.y, v);
        else
            FastLine(t, a.x, a.y, b.x, b.y);
        a = b;
        aInside = bInside;
    }
}

// A zero-length line shows only as the dot of a wide pen.
void CDC::Impl::DrawDot(int x, int y)
{
    const int width = s.penLog.lopnWidth.x;
    if (s.penLog.lopnStyle == PS_NULL || width <= 1) return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(ToQColor(RopColor(s.penLog.lopnColor)));
    painter->drawEllipse(QPointF(x + 0.5, y + 0.5), width / 2.0, width / 2.0);
    painter->restore();
}

void CDC::Impl::StrokeArc(const ArcGeometry& g, bool fromCurrent)
{
    QPainterPath p;
    if (fromCurrent) {
        p.moveTo(s.cp.x, s.cp.y);
        p.lineTo(g.start);
    } else {
        p.moveTo(g.start);
    }
    p.arcTo(g.rect, g.startDeg, g.sweepDeg);
    painter->strokePath(p, painter->pen());
}

QRect CDC::Impl::DeviceRect() const
{
    const QRect device = image ? image->rect() : QRect(0, 0, caps.width, caps.height);
    if (s.map.isIdentity()) return device;
    return s.map.inverted().mapRect(QRectF(device)).toAlignedRect();
}

void CDC::Impl::CombineClip(const QPainterPath& given, int mode, bool regionIsRect)
{
    const QRect device = DeviceRect();
    QPainterPath full;
    full.addRect(device);
    // What lies a device's size beyond it never shows, even after the origin moves by as much.
    const int margin = std::max(device.width(), device.height()) + 1024;
    const QPainterPath region = VClipBound(given, QRectF(device).adjusted(-margin, -margin, margin, margin));
    const QPainterPath current = s.hasClip ? s.clip : full;
    const bool currentIsRect = s.hasClip ? s.clipIsRect : true;
    switch (mode) {
    case RGN_AND:
        if (currentIsRect && regionIsRect) {
            QPainterPath r;
            r.addRect(current.boundingRect().intersected(region.boundingRect()));
            s.clip = r;
            s.clipIsRect = true;
        } else {
            s.clip = current.intersected(region);
            s.clipIsRect = false;
        }
        break;
    case RGN_OR:
        s.clip = current.united(region);
        s.clipIsRect = false;
        break;
    case RGN_XOR:
        s.clip = current.subtracted(region).united(region.subtracted(current));
        s.clipIsRect = false;
        break;
    case RGN_DIFF:
        s.clip = current.subtracted(region);
        s.clipIsRect = false;
        break;
    default:
        s.clip = region;
        s.clipIsRect = regionIsRect;
        break;
    }
    s.hasClip = true;
    Changed();
}

BOOL CDC::Impl::DrawPath(PathUse use)
{
    if (!pathDone) return FALSE;
    QPainterPath p = path;
    path = QPainterPath();
    pathDone = false;
    if (!PrepareGeometry()) return TRUE;
    p.setFillRule(s.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    painter->setWorldTransform(s.map);
    if (use == PathUse::Fill)
        painter->fillPath(p, painter->brush());
    else if (use == PathUse::Stroke)
        painter->strokePath(p, painter->pen());
    else
        painter->drawPath(p);
    painter->setWorldTransform(s.xf * s.map);
    return TRUE;
}

void CDC::Impl::AfterStateRestore()
{
    if (memory) {
        QImage* want = s.bitmapImage.get();
        if (want != image) Bind(want);
    }
    Changed();
}

// Out of line, so that the test every line and shape makes stays small where it is inlined.
void CDC::Impl::MakeFast()
{
    fastOk = PrepareFast(&fast, true);
    fast.lines = fastOk && shortLines.Prepare(fast.stride) ? &shortLines : nullptr;
    fastStale = false;
}
