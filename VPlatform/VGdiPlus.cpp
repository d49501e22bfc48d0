/*
 * Gives paths, brushes and fills in the manner of GDI+ on top of QPainter. Paths gather figures in
 * logical units and brushes only record colours and geometry; nothing is drawn until a fill method
 * hands its shape to the shared Fill. That one borrows the device context's painter, sets
 * smoothing and clip, and paints by the brush's kind, a path gradient going through an off-screen
 * layer. The current clip, smoothing mode and last recorded status live in the graphics object and
 * carry over from one fill to the next.
 */
#include "VGdiPlus.h"

#include "CDC.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Ordered-dither thresholds, so that the percentage patterns spread their dots evenly.
constexpr BYTE kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},    {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21},
};

// Coverage in percent of styles 6 to 17, read as kPercent[style - 6]: style 9 takes 25.
constexpr int kPercent[12] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};

// Patterns that are not lines or percentages, styles 34 to 52.
constexpr BYTE kFigures[19][8] = {
    {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04}, // small confetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D}, // large confetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18}, // zigzag
    {0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03}, // wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81}, // diagonal brick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}, // horizontal brick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51}, // weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}, // plaid
    {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01}, // divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}, // dotted grid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00}, // dotted diamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01}, // shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99}, // trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8}, // sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // small grid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99}, // small checker board
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, // large checker board
    {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41, 0x80}, // outlined diamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00}, // solid diamond
};

// Turns the byte's bits right, those falling off coming back on the left: RotR(0xE0, 6) is 0x83.
// With n = 0 the other shift is by 8, done in int, and the cast drops its bits, so v comes back as
// it was.
BYTE RotR(BYTE v, int n)
{
    n &= 7;
    return static_cast<BYTE>((v >> n) | (v << (8 - n)));
}
BYTE RotL(BYTE v, int n)
{
    n &= 7;
    return static_cast<BYTE>((v << n) | (v >> (8 - n)));
}

// fromRgba keeps the alpha byte, which QColor's constructor from a QRgb would replace with full
// opacity.
QColor ToQColor(ARGB c) { return QColor::fromRgba(c); }

// Blends each of the four bytes by itself, alpha included, on colours not multiplied by their
// alpha. A byte going from 0 to 255 at t = 0.5 gives 127.5, rounded to 128.
ARGB Lerp(ARGB a, ARGB b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    ARGB out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        const auto v = static_cast<ARGB>(std::lround(ca + (cb - ca) * t));
        out |= (v & 0xFF) << shift;
    }
    return out;
}

// The gradient stops of a blend table between two colours; without a table, a straight blend.
QGradientStops Stops(ARGB from, ARGB to, const std::vector<float>& factors, const std::vector<float>& positions)
{
    QGradientStops stops;
    if (factors.empty()) {
        stops.append({0.0, ToQColor(from)});
        stops.append({1.0, ToQColor(to)});
        return stops;
    }
    // Qt wants stops in rising order, so a position below the one before it is raised to it: 0,
    // 0.6, 0.4, 1 becomes 0, 0.6, 0.6, 1. Factor 0 gives the from colour, 1 the to colour. The two
    // tables must be equally long, as SetBlend makes them.
    double last = 0;
    for (size_t i = 0; i < factors.size(); ++i) {
        const double pos = std::clamp(static_cast<double>(positions[i]), last, 1.0);
        last = pos;
        stops.append({pos, ToQColor(Lerp(from, to, factors[i]))});
    }
    return stops;
}

bool Finite(double v) { return std::isfinite(v); }

} // namespace

// Writes one byte per row, its top bit the leftmost pixel, a set bit meaning the foreground
// colour. An unknown style returns false with rows untouched. The style count may not pass 53,
// since the last lookup has figures for styles 34 to 52 only.
bool VGpHatchPattern(int style, BYTE rows[8])
{
    if (style < 0 || style >= VGpHatchStyleCount) return false;
    for (int i = 0; i < 8; ++i) {
        BYTE v = 0;
        switch (style) {
        case 0: v = i == 0 ? 0xFF : 0x00; break;                         // horizontal
        case 1: v = 0x80; break;                                         // vertical
        case 2: v = static_cast<BYTE>(0x80 >> i); break;                 // forward diagonal
        case 3: v = static_cast<BYTE>(0x01 << i); break;                 // backward diagonal
        case 4: v = i == 0 ? 0xFF : 0x80; break;                         // cross
        case 5: v = static_cast<BYTE>((0x80 >> i) | (0x01 << i)); break; // diagonal cross
        case 18: v = RotR(0x88, i); break;                               // light downward
        case 19: v = RotL(0x11, i); break;                               // light upward
        case 20: v = RotR(0xCC, i); break;                               // dark downward
        case 21: v = RotL(0x33, i); break;                               // dark upward
        case 22: v = RotR(0xE0, i); break;                               // wide downward
        case 23: v = RotL(0x07, i); break;                               // wide upward
        case 24: v = 0x88; break;                                        // light vertical
        case 25: v = (i % 4) == 0 ? 0xFF : 0x00; break;                  // light horizontal
        case 26: v = 0xAA; break;                                        // narrow vertical
        case 27: v = (i % 2) == 0 ? 0xFF : 0x00; break;                  // narrow horizontal
        case 28: v = 0xCC; break;                                        // dark vertical
        case 29: v = (i % 4) < 2 ? 0xFF : 0x00; break;                   // dark horizontal
        case 30: v = i < 4 ? 0x00 : RotR(0x88, i - 4); break;            // dashed downward
        case 31: v = i < 4 ? 0x00 : RotL(0x11, i - 4); break;            // dashed upward
        case 32: v = i == 0 ? 0xF0 : (i == 4 ? 0x0F : 0x00); break;      // dashed horizontal
        case 33: v = i < 4 ? 0x80 : 0x08; break;                         // dashed vertical
        default:
            if (style >= 6 && style <= 17) {
                // Turns the percentage into a number of lit pixels out of 64, rounded: 25 gives
                // (1600 + 50) / 100 = 16, and the thresholds 0 to 15 light exactly 16 pixels.
                const int on = (kPercent[style - 6] * 64 + 50) / 100;
                for (int x = 0; x < 8; ++x)
                    if (kBayer[i][x] < on) v |= static_cast<BYTE>(0x80 >> x);
            } else {
                v = kFigures[style - 34][i];
            }
            break;
        }
        rows[i] = v;
    }
    return true;
}

// ---- paths

void VGpPath::AddPolygon(const POINT* points, int count)
{
    // The polygon starts a subpath of its own rather than joining an open figure, and clearing
    // m_open makes the next line or arc start afresh as well.
    if (!points || count < 2) return;
    QPolygonF poly;
    for (int i = 0; i < count; ++i) poly << QPointF(points[i].x, points[i].y);
    m_path.addPolygon(poly);
    m_path.closeSubpath();
    m_open = false;
}

// m_open tells whether a figure is under way. If so, a line first joins its end to (x1, y1), so
// successive calls form one connected outline; otherwise the pen moves there without drawing.
void VGpPath::AddLine(int x1, int y1, int x2, int y2)
{
    if (!m_open) {
        m_path.moveTo(x1, y1);
        m_open = true;
    } else {
        m_path.lineTo(x1, y1);
    }
    m_path.lineTo(x2, y2);
}

void VGpPath::AddArc(int x, int y, int width, int height, double startDeg, double sweepDeg)
{
    if (width <= 0 || height <= 0 || !Finite(startDeg) || !Finite(sweepDeg)) return;
    const QRectF r(x, y, width, height);
    // Qt counts angles counter-clockwise; the interface counts them clockwise on the screen.
    QPainterPath arc;
    // A scratch path works out where the arc begins, so that the figure can be started there or
    // joined to it by a line. Start 90 in the box 0, 0, 10, 10 gives (5, 10), the bottom.
    arc.arcMoveTo(r, -startDeg);
    const QPointF start = arc.currentPosition();
    if (!m_open) {
        m_path.moveTo(start);
        m_open = true;
    } else {
        m_path.lineTo(start);
    }
    m_path.arcTo(r, -startDeg, -sweepDeg);
}

void VGpPath::AddEllipse(int x, int y, int width, int height)
{
    if (width < 0 || height < 0) return;
    m_path.addEllipse(QRectF(x, y, width, height));
    m_open = false;
}

void VGpPath::AddRectangle(int x, int y, int width, int height)
{
    if (width < 0 || height < 0) return;
    m_path.addRect(QRectF(x, y, width, height));
    m_open = false;
}

void VGpPath::AddClosedCurve(const POINT* points, int count)
{
    if (!points || count < 3) return;
    // A closed cardinal spline of tension one half, as cubic pieces.
    const auto at = [&](int i) {
        // Wraps any index round the ring, negative ones too: with 5 points, -1 becomes 4, so the
        // first and last pieces find their neighbours.
        const POINT& p = points[((i % count) + count) % count];
        return QPointF(p.x, p.y);
    };
    m_path.moveTo(at(0));
    for (int i = 0; i < count; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The tangent at p1 is half of p2 - p0, and a Bézier handle is a third of the tangent,
        // hence the sixth. Neighbouring pieces share the tangent at their common point, so the
        // curve has no corners.
        const QPointF c1 = p1 + (p2 - p0) / 6.0;
        const QPointF c2 = p2 - (p3 - p1) / 6.0;
        m_path.cubicTo(c1, c2, p2);
    }
    m_path.closeSubpath();
    m_open = false;
}

void VGpPath::CloseFigure()
{
    m_path.closeSubpath();
    m_open = false;
}

void VGpPath::SetFillMode(int mode)
{
    m_path.setFillRule(mode == VGpFillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
}

// Counts Qt's path elements: a move or a line end is one, a cubic piece three.
int VGpPath::GetPointCount() const { return m_path.elementCount(); }

// ---- brushes

VGpBrush VGpBrush::Solid(ARGB color)
{
    VGpBrush b;
    b.m_kind = Kind::Solid;
    b.m_c1 = color;
    return b;
}

// The style is not checked here; Fill refuses one out of range before anything is painted.
VGpBrush VGpBrush::Hatch(int style, ARGB fore, ARGB back)
{
    VGpBrush b;
    b.m_kind = Kind::Hatch;
    b.m_hatch = style;
    b.m_c1 = fore;
    b.m_c2 = back;
    return b;
}

VGpBrush VGpBrush::Linear(const QRectF& rect, ARGB first, ARGB second, int mode)
{
    VGpBrush b;
    b.m_kind = Kind::Linear;
    b.m_rect = rect;
    b.m_c1 = first;
    b.m_c2 = second;
    b.m_mode = mode;
    return b;
}

// Copies the path, so later changes to it do not reach the brush. Until they are set, the centre
// is the middle of the bounding box and both colours are opaque white.
VGpBrush VGpBrush::PathGradient(const VGpPath& path)
{
    VGpBrush b;
    b.m_kind = Kind::Path;
    b.m_path = path.Path();
    b.m_center = path.Path().boundingRect().center();
    b.m_c1 = VGpMakeARGB(255, 255, 255, 255);
    b.m_c2 = VGpMakeARGB(255, 255, 255, 255);
    return b;
}

void VGpBrush::SetBlend(const float* factors, const float* positions, int count)
{
    // The old table goes first, so null tables or fewer than two entries bring back the straight
    // blend.
    m_factors.clear();
    m_positions.clear();
    if (!factors || !positions || count < 2) return;
    m_factors.assign(factors, factors + count);
    m_positions.assign(positions, positions + count);
}

// For a path gradient m_c1 is the centre's colour and m_c2 the outline's; the other kinds use the
// same two fields for their first and second colours.
void VGpBrush::SetCenterColor(ARGB color) { m_c1 = color; }
void VGpBrush::SetCenterPoint(const QPointF& point) { m_center = point; }
void VGpBrush::SetSurroundColor(ARGB color) { m_c2 = color; }

// ---- graphics

VGpGraphics::VGpGraphics(CDC* dc) : m_dc(dc)
{
    if (!dc) m_status = VGpInvalidParameter;
}

void VGpGraphics::SetSmoothingMode(int mode) { m_smoothing = mode; }
void VGpGraphics::SetPixelOffsetMode(int) {}
void VGpGraphics::SetPageUnit(int) {}

void VGpGraphics::SetClip(const VGpPath& path, int combine)
{
    // Intersecting while no clip is set simply takes the path, as if the clip had been the whole
    // plane.
    if (combine == VGpCombineModeIntersect && m_hasClip) {
        m_clip = m_clip.intersected(path.Path());
    } else {
        m_clip = path.Path();
    }
    m_hasClip = true;
}

void VGpGraphics::ResetClip()
{
    m_hasClip = false;
    m_clip = QPainterPath();
}

void VGpGraphics::FillRectangle(const VGpBrush& brush, int x, int y, int width, int height)
{
    // An empty box draws nothing and leaves the status as it was.
    if (width <= 0 || height <= 0) return;
    QPainterPath p;
    p.addRect(QRectF(x, y, width, height));
    Fill(brush, p, "GdipFillRectangle");
}

void VGpGraphics::FillEllipse(const VGpBrush& brush, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0) return;
    QPainterPath p;
    p.addEllipse(QRectF(x, y, width, height));
    Fill(brush, p, "GdipFillEllipse");
}

void VGpGraphics::FillPolygon(const VGpBrush& brush, const POINT* points, int count, int fillMode)
{
    if (!points || count < 3) {
        m_status = VGpInvalidParameter;
        return;
    }
    QPolygonF poly;
    for (int i = 0; i < count; ++i) poly << QPointF(points[i].x, points[i].y);
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    p.setFillRule(fillMode == VGpFillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    Fill(brush, p, "GdipFillPolygon");
}

void VGpGraphics::FillPath(const VGpBrush& brush, const VGpPath& path) { Fill(brush, path.Path(), "GdipFillPath"); }

void VGpGraphics::Fill(const VGpBrush& brush, QPainterPath area, const char* name)
{
    if (!m_dc) {
        m_status = VGpInvalidParameter;
        return;
    }
    // Checked before the painter is asked for, so the pattern lookup below can't fail and its
    // result needs no test.
    if (brush.m_kind == VGpBrush::Kind::Hatch && (brush.m_hatch < 0 || brush.m_hatch >= VGpHatchStyleCount)) {
        m_status = VGpInvalidParameter;
        return;
    }
    QPainter* p = m_dc->DirectPainter(name);
    if (!p) {
        m_status = VGpGenericError;
        return;
    }
    // The painter is borrowed from the device context: hint, clip, pen and the transform that
    // FillPathGradient resets must all be undone, so each path past this point has to reach the
    // restore.
    p->save();
    p->setRenderHint(QPainter::Antialiasing, m_smoothing == VGpSmoothingModeHighQuality || m_smoothing == 4);
    // The clip is read in the painter's current logical units and narrows whatever clip the
    // painter already has.
    if (m_hasClip) p->setClipPath(m_clip, Qt::IntersectClip);
    p->setPen(Qt::NoPen);
    switch (brush.m_kind) {
    case VGpBrush::Kind::Solid: p->fillPath(area, ToQColor(brush.m_c1)); break;
    case VGpBrush::Kind::Hatch: {
        BYTE rows[8];
        VGpHatchPattern(brush.m_hatch, rows);
        // setPixel stores colours unpremultiplied in this format, so the tile is filled first and
        // converted afterwards.
        QImage tile(8, 8, QImage::Format_ARGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) tile.setPixel(x, y, (rows[y] & (0x80 >> x)) ? brush.m_c1 : brush.m_c2);
        // The pattern keeps the spacing it has on screen: 8 pixels at 96 dpi, whatever the
        // device's resolution and mapping, so a printer draws its lines instead of a grey tint.
        QBrush pattern(tile.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // The root of the determinant is the number of device pixels per logical unit, whatever
        // the rotation.
        const double unit = std::sqrt(std::fabs(p->deviceTransform().determinant()));
        const double dpi = p->device() ? p->device()->logicalDpiX() : 96.0;
        // At 600 dpi with 2 device pixels per unit the scale is 600 / 96 / 2 = 3.125, so the
        // 8-pixel tile spans 25 units, or 50 device pixels: a twelfth of an inch, as on screen.
        const double scale = unit > 0 ? dpi / 96.0 / unit : 1.0;
        if (std::isfinite(scale) && scale > 0) pattern.setTransform(QTransform::fromScale(scale, scale));
        p->fillPath(area, pattern);
        break;
    }
    case VGpBrush::Kind::Linear: {
        const QRectF& r = brush.m_rect;
        const double w = r.width(), h = r.height();
        QPointF a = r.topLeft(), b = r.topRight();
        if (brush.m_mode == VGpLinearVertical) {
            b = r.bottomLeft();
        } else if (brush.m_mode == VGpLinearForwardDiagonal || brush.m_mode == VGpLinearBackwardDiagonal) {
            // The colour bands run along the other diagonal and meet it half way.
            const double k = (w * w + h * h) > 0 ? 2 * w * h / (w * w + h * h) : 0;
            // The end point puts the far corner exactly at 1 and the two other corners at one
            // half. For a rectangle 40 by 20, k is 0.8 and the line runs by (16, 32): corner (40,
            // 20) projects to 1280 / 1280, corner (40, 0) to 640 / 1280.
            if (brush.m_mode == VGpLinearForwardDiagonal) {
                b = a + QPointF(h * k, w * k);
            } else {
                a = r.topRight();
                b = a + QPointF(-h * k, w * k);
            }
        }
        // A rectangle without extent in the gradient's direction gives no line to blend along, so
        // the first colour fills the area.
        if (a == b) {
            p->fillPath(area, ToQColor(brush.m_c1));
            break;
        }
        QLinearGradient g(a, b);
        // The area may reach beyond the brush's rectangle; the blend starts over there.
        g.setSpread(QGradient::RepeatSpread);
        g.setStops(Stops(brush.m_c1, brush.m_c2, brush.m_factors, brush.m_positions));
        p->fillPath(area, QBrush(g));
        break;
    }
    case VGpBrush::Kind::Path: FillPathGradient(*p, brush, area); break;
    }
    p->restore();
    m_status = VGpOk;
}

// The colour at a point runs from the outline (0) to the centre (1) along the ray from the
// centre: over the triangle of the centre and one outline edge that is the centre's own
// barycentric weight, an affine function, so each triangle takes one linear gradient. The fan is
// drawn unsmoothed into a layer and the layer fills the smoothed area, so no seams show.
void VGpGraphics::FillPathGradient(QPainter& p, const VGpBrush& brush, const QPainterPath& area)
{
    const QTransform xf = p.worldTransform();
    // The gradient is defined only inside the brush's own path, so the area beyond it stays
    // unpainted.
    const QPainterPath shape = area.intersected(brush.m_path);
    const QPainterPath device = xf.map(shape);
    QPaintDevice* target = p.device();
    if (!target) return;
    // One pixel of margin leaves room for smoothed edges, and the cut to the device keeps the
    // layer no larger than what can be seen.
    const QRect bounds =
        device.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1) & QRect(0, 0, target->width(), target->height());
    if (bounds.isEmpty()) return;
    QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before drawing.
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is read as a brush.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing, false);
        // Qt applies the left factor first: logical to device, then the shift that puts the corner
        // of bounds at the layer's (0, 0).
        lp.setTransform(xf * QTransform::fromTranslate(-bounds.x(), -bounds.y()));
        const QColor surround = ToQColor(brush.m_c2);
        // A three-pixel line in the outline's colour lies under the fan, so border pixels that the
        // unsmoothed triangles miss still have a colour when the smoothed fill touches them.
        QPen edge(surround);
        edge.setCosmetic(true);
        edge.setWidth(3);
        lp.setPen(edge);
        lp.setBrush(Qt::NoBrush);
        lp.drawPath(brush.m_path);
        lp.setPen(Qt::NoPen);
        // The colours go in reversed, outline first, because position 0 lies on the outline and 1
        // at the centre.
        const QGradientStops stops = Stops(brush.m_c2, brush.m_c1, brush.m_factors, brush.m_positions);
        const QPointF c = brush.m_center;
        for (const QPolygonF& ring : brush.m_path.toSubpathPolygons()) {
            const int n = ring.size();
            // Edges join consecutive points only; a closed ring repeats its first point at the
            // end, which supplies the closing edge.
            for (int i = 0; i + 1 < n; ++i) {
                const QPointF a = ring[i], b = ring[i + 1];
                const QPointF ab = b - a;
                const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
                // Repeated points make an edge of no length, which would divide by zero below.
                if (len2 <= 0) continue;
                // Finds the foot of the perpendicular from the centre to the edge's line, which
                // may lie outside the edge itself. With a = (0, 0), b = (10, 0) and c = (4, 6), u
                // is 0.4 and the gradient runs from (4, 0) to (4, 6), so every point at y = 3 is
                // half way.
                const double u = ((c - a).x() * ab.x() + (c - a).y() * ab.y()) / len2;
                const QPointF foot = a + ab * u;
                const QPointF toC = c - foot;
                // A centre on the edge's line leaves a triangle without area and a gradient
                // without direction.
                if (toC.x() * toC.x() + toC.y() * toC.y() < 1e-18) continue;
                QLinearGradient g(foot, c);
                g.setStops(stops);
                g.setSpread(QGradient::PadSpread);
                lp.setBrush(QBrush(g));
                const QPointF tri[3] = {c, a, b};
                lp.drawPolygon(tri, 3);
            }
        }
    }
    // The shape is already in device coordinates, so the world transform must go or it would be
    // applied twice; Fill's restore brings it back.
    p.setWorldTransform(QTransform());
    QBrush fill(layer);
    // A texture brush is laid from the origin, so the layer has to be moved to where it was cut
    // out.
    fill.setTransform(QTransform::fromTranslate(bounds.x(), bounds.y()));
    p.fillPath(device, fill);
}
