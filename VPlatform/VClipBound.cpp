#include "VClipBound.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Far enough out that the cut is unchanged in any rectangle a device has, near enough that the
// difference of two coordinates stays a number.
constexpr double kFar = 1e300;

bool Finite(const QPolygonF& poly)
{
    return std::all_of(poly.begin(), poly.end(),
                       [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

// One side of the rectangle: keep(p) holds on the inner side, cross(a, b) is where a to b meets
// the side's line.
template <class Keep, class Cross> QPolygonF CutSide(const QPolygonF& in, Keep keep, Cross cross)
{
    QPolygonF out;
    if (in.isEmpty()) return out;
    out.reserve(in.size() + 4);
    QPointF prev = in.back();
    bool prevIn = keep(prev);
    for (const QPointF& p : in) {
        const bool pIn = keep(p);
        if (pIn != prevIn) out.append(cross(prev, p));
        if (pIn) out.append(p);
        prev = p;
        prevIn = pIn;
    }
    return out;
}

// Sutherland and Hodgman's cut of a closed figure by a convex window: the winding number of every
// point inside the window stays what it was.
QPolygonF CutToRect(QPolygonF poly, const QRectF& r)
{
    for (QPointF& p : poly) p = QPointF(std::clamp(p.x(), -kFar, kFar), std::clamp(p.y(), -kFar, kFar));
    const double x0 = r.left(), x1 = r.right(), y0 = r.top(), y1 = r.bottom();
    // From the end nearer the side: from the far one, 1e300 less nearly 1e300 leaves no digits.
    const auto atX = [](QPointF a, QPointF b, double x) {
        if (std::fabs(b.x() - x) < std::fabs(a.x() - x)) std::swap(a, b);
        const double t = (x - a.x()) / (b.x() - a.x());
        return QPointF(x, a.y() + t * (b.y() - a.y()));
    };
    const auto atY = [](QPointF a, QPointF b, double y) {
        if (std::fabs(b.y() - y) < std::fabs(a.y() - y)) std::swap(a, b);
        const double t = (y - a.y()) / (b.y() - a.y());
        return QPointF(a.x() + t * (b.x() - a.x()), y);
    };
    poly = CutSide(
        poly, [&](const QPointF& p) { return p.x() >= x0; },
        [&](const QPointF& a, const QPointF& b) { return atX(a, b, x0); });
    poly = CutSide(
        poly, [&](const QPointF& p) { return p.x() <= x1; },
        [&](const QPointF& a, const QPointF& b) { return atX(a, b, x1); });
    poly = CutSide(
        poly, [&](const QPointF& p) { return p.y() >= y0; },
        [&](const QPointF& a, const QPointF& b) { return atY(a, b, y0); });
    return CutSide(
        poly, [&](const QPointF& p) { return p.y() <= y1; },
        [&](const QPointF& a, const QPointF& b) { return atY(a, b, y1); });
}

} // namespace

QPainterPath VClipBound(const QPainterPath& region, const QRectF& bound)
{
    const QRectF box = region.controlPointRect();
    // A box holding a coordinate that is no number compares false and goes the long way.
    if (box.left() >= bound.left() && box.right() <= bound.right() && box.top() >= bound.top() &&
        box.bottom() <= bound.bottom())
        return region;
    QPainterPath out;
    out.setFillRule(region.fillRule());
    for (const QPolygonF& figure : region.toSubpathPolygons()) {
        if (!Finite(figure)) continue;
        const QPolygonF cut = CutToRect(figure, bound);
        if (cut.size() < 3) continue;
        out.addPolygon(cut);
        out.closeSubpath();
    }
    return out;
}
