// Gradient, border gradient and hatch faces of closed element records, and the translucent solid
// face, drawn through the second drawing interface before the outline: colours, device geometry
// (rectangles, clip paths, frames turned to the first edge), gradient brushes with their blend
// tables, and the parallel offsets the border gradient needs.

#include "CDC.h"
#include "VArc.h"
#include "VCElm.h"
#include "VCadDrawInternal.h"
#include "VCadSw.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGParallel.h"
#include "VGdiPlus.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoly.h"
#include "VRect.h"
#include "VShape.h"
#include "VShapeDraw.h"
#include "VShapeKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One region to fill, in device units.
struct FillArea {
    enum Kind { Ellipse, Rect, TiltEllipse, Poly } kind = Rect;
    QRect box;             // Ellipse, Rect; TiltEllipse: the box about its own centre
    double cx = 0, cy = 0; // TiltEllipse: rounded centre
    double angle = 0;      // TiltEllipse: tilt
    VPoly poly;            // Poly
    bool align = false;    // Poly: may be turned onto its first edge
};

// A NaN or an infinite coordinate becomes 0 here, so it never reaches the conversion to int.
int R(double v) { return std::isfinite(v) ? VGDtoI(v) : 0; }

// The corners may come in either order. With x1 = 10 and x2 = 4 the box starts at 4 and is 6 wide.
QRect BoxOf(const VRect& r)
{
    const double x1 = std::min(r.x1, r.x2), y1 = std::min(r.y1, r.y2);
    const int left = R(x1), top = R(y1);
    // A box from far off the device, its corner and size each at the device limit, keeps its far
    // side inside int.
    const auto side = [](int from, double size) {
        // The subtraction is done in 64 bits because a negative start would overflow int. With
        // from at 2000000000 the size is capped at 147483647, so start plus size is at most
        // INT_MAX.
        return static_cast<int>(std::min<std::int64_t>(R(size), std::int64_t{INT_MAX} - from));
    };
    return QRect(left, top, side(left, std::fabs(r.x2 - r.x1)), side(top, std::fabs(r.y2 - r.y1)));
}

// Works on a clone owned by the caller, so the record's own shape stays in drawing units. The user
// matrix, when there is one, goes first because d takes its result to the device.
std::unique_ptr<VShape> ToDevice(const VShape* s, const VGMatrix* user, const VMatrix& d)
{
    std::unique_ptr<VShape> c(s->Clone());
    if (user) c->MatrixUP(*user);
    c->Matrix(d);
    return c;
}

// The polyline is taken by value and changed freely. Fewer than minPts points add no region, and
// the rest are closed whatever the source says, since a region to fill needs a full boundary.
void PolyArea(VPoly poly, const VGMatrix* user, const VMatrix& d, bool align, int minPts, std::vector<FillArea>* out)
{
    if (poly.GetPtNum() < minPts) return;
    if (user) poly.MatrixUP(*user);
    poly.Matrix(d);
    FillArea a;
    a.kind = FillArea::Poly;
    a.poly = std::move(poly);
    a.poly.closed = 1;
    a.align = align;
    out->push_back(std::move(a));
}

// Expects an ellipse already in device units.
void EllipseArea(const VEllipse& e, std::vector<FillArea>* out)
{
    const VPt c = e.GetCenter();
    const int r1 = R(std::fabs(e.GetR1())), r2 = R(std::fabs(e.GetR2()));
    // Dropped only when both radii round to 1 or less. A long thin ellipse with one larger radius
    // is still filled.
    if (r1 <= 1 && r2 <= 1) return;
    FillArea a;
    const int cx = R(c.x), cy = R(c.y);
    if (VIsZero(VGetAngle2Pi(e.tilt))) {
        a.kind = FillArea::Ellipse;
        // The extra 1 counts the centre pixel: cx = 100 and r1 = 30 give a box from 70 with a
        // width of 61, reaching equally far to both sides.
        a.box = QRect(cx - r1, cy - r2, 2 * r1 + 1, 2 * r2 + 1);
    } else {
        a.kind = FillArea::TiltEllipse;
        // The box lies about the origin, not about the centre, because PaintArea turns and moves
        // it with a world transform built from cx, cy and angle.
        a.box = QRect(-r1, -r2, 2 * r1 + 1, 2 * r2 + 1);
        a.cx = cx;
        a.cy = cy;
        a.angle = e.tilt;
    }
    out->push_back(a);
}

// How a shape's regions are taken to the device.
struct AreaWay {
    // May be null, in which case only d is applied.
    const VGMatrix* user;
    // Held by reference, so an AreaWay must not outlive the call it is built for.
    const VMatrix& d;
    bool align;
    // Lets a caller keep polyline shapes unturned while align still holds for shapes converted to
    // polylines. FillFaceAlpha passes false here, the hatch and gradient faces pass true.
    bool polyAligns;
    int minPts;
};

// Adds nothing, so the loops over the collected areas simply draw nothing for these kinds.
void NoAreas(const VShape&, const AreaWay&, std::vector<FillArea>*) {}

void RoundAreas(const VShape& s, const AreaWay& w, std::vector<FillArea>* out)
{
    VRect box;
    // The box is measured after the transformation, so its sides are parallel to the device axes.
    // The temporary device copy lives until the end of this condition, which is long enough for
    // the box to be read from it.
    if (!VShapeToVRect(ToDevice(&s, w.user, w.d).get(), &box)) return;
    FillArea a;
    a.kind = FillArea::Ellipse;
    a.box = BoxOf(box);
    out->push_back(a);
}

void RectAreas(const VShape& s, const AreaWay& w, std::vector<FillArea>* out)
{
    const auto& r = static_cast<const VRect&>(s);
    // The corners run round the rectangle, so c[0] and c[2] are opposite and c[1] and c[3] are the
    // neighbours of c[0].
    VPt c[4] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}};
    for (VPt& p : c) {
        if (w.user) VMatrixUP(p, *w.user);
        p = p * w.d;
    }
    // A turned view makes the rectangle a turned quadrilateral; it is filled as one.
    const bool axis = (VIsZero(c[0].x - c[3].x) && VIsZero(c[0].y - c[1].y)) ||
                      (VIsZero(c[0].y - c[3].y) && VIsZero(c[0].x - c[1].x));
    // A quarter turn still counts as parallel to the axes. A 4 by 2 rectangle at the origin may
    // become (0,0), (0,4), (-2,4), (-2,0): c[0] and c[3] share y, c[0] and c[1] share x, and a
    // plain box is enough. Otherwise the untransformed shape is handed on, because PolyArea
    // applies both matrices itself.
    if (!axis) {
        VPoly p;
        if (VShapeToVPoly(&s, &p)) PolyArea(p, w.user, w.d, w.align, w.minPts, out);
        return;
    }
    FillArea a;
    a.kind = FillArea::Rect;
    // Two opposite corners are enough, as BoxOf puts them in order after a mirrored or turned
    // view.
    a.box = BoxOf(VRect(c[0].x, c[0].y, c[2].x, c[2].y));
    out->push_back(a);
}

void EllipseAreas(const VShape& s, const AreaWay& w, std::vector<FillArea>* out)
{
    // The cast relies on the table row that leads here and on the clone keeping its kind. The
    // temporary copy lasts until EllipseArea has returned, and the region keeps only numbers from
    // it.
    EllipseArea(*static_cast<const VEllipse*>(ToDevice(&s, w.user, w.d).get()), out);
}

void PolyAreas(const VShape& s, const AreaWay& w, std::vector<FillArea>* out)
{
    PolyArea(static_cast<const VPoly&>(s), w.user, w.d, w.polyAligns && w.align, w.minPts, out);
}

void OutlineAreas(const VShape& s, const AreaWay& w, std::vector<FillArea>* out)
{
    VPoly p;
    // Converted in drawing units and transformed afterwards. A shape that has no polyline form
    // adds no region.
    if (VShapeToVPoly(&s, &p)) PolyArea(p, w.user, w.d, w.align, w.minPts, out);
}

void MixAreas(const VShape& s, const AreaWay& w, std::vector<FillArea>* out)
{
    VGBuff parts;
    static_cast<const VMix&>(s).GetData(&parts);
    for (int i = 0; i < parts.GetNum(); ++i) {
        const VShape* p = parts.Get(i);
        // Parts of other kinds are passed over. PolyArea copies the polyline, so the region stays
        // valid after the parts buffer is gone.
        if (p && p->GetID() == VShapeIDPoly)
            PolyArea(*static_cast<const VPoly*>(p), w.user, w.d, w.align, w.minPts, out);
    }
}

// Indexed by VShapeID: the regions of each fillable kind.
constexpr void (*kFillAreas[])(const VShape&, const AreaWay&, std::vector<FillArea>*) = {
    NoAreas,   NoAreas,      NoAreas,   RoundAreas,   RoundAreas,   NoAreas,      NoAreas,
    RectAreas, OutlineAreas, PolyAreas, OutlineAreas, OutlineAreas, EllipseAreas, NoAreas,
    NoAreas,   NoAreas,      NoAreas,   MixAreas,     NoAreas,
};

// The device regions of a fillable shape. mixData takes a chain's polylines (the gradient and
// hatch fills); otherwise the caller walks a chain's members itself.
void CollectAreas(const VShape* s, const VGMatrix* user, const VMatrix& d, bool align, bool polyAligns, int minPts,
                  std::vector<FillArea>* out)
{
    VShapeKindRow(kFillAreas, s, NoAreas)(*s, AreaWay{user, d, align, polyAligns, minPts}, out);
}

// Only the vertices are taken, so the bulge of an arc segment is lost. Callers that need the curve
// turn arcs into chords first or clip with a path that has real arcs.
std::vector<POINT> Points(const VPoly& p)
{
    std::vector<POINT> pts;
    pts.reserve(static_cast<size_t>(p.GetPtNum()));
    for (int i = 0; i < p.GetPtNum(); ++i) pts.push_back(POINT{R(p.Pt(i)->x), R(p.Pt(i)->y)});
    return pts;
}

QRect PolyBox(const VPoly& p)
{
    VRect b;
    // The empty rectangle returned on failure makes FillGradBrush stop before it builds a brush.
    if (!VShapeToVRect(&p, &b)) return QRect();
    return BoxOf(b);
}

// As used here, it takes points from a local frame, with its origin at (x, y) and turned by angle,
// back to their place on the device.
XFORM Turning(double angle, double x, double y) { return VShapeDrawTurnXform(std::cos(angle), std::sin(angle), x, y); }

void Setup(VGpGraphics& g)
{
    g.SetSmoothingMode(VGpSmoothingModeHighQuality);
    g.SetPixelOffsetMode(VGpPixelOffsetModeHighQuality);
    // All areas are in device units, so one page unit has to be one pixel.
    g.SetPageUnit(VGpUnitPixel);
}

// Fills one region: fill(graphics, box, polygon or null, ellipse) with the device state saved.
template <typename Fill> void PaintArea(CDC* dc, const FillArea& a, double chordPitch, Fill fill)
{
    // Every case ends at the RestoreDC below, which undoes the world transform. Each graphics
    // object lives in its case block and is therefore destroyed before the state is restored.
    const int saved = dc->SaveDC();
    switch (a.kind) {
    case FillArea::Ellipse:
    case FillArea::Rect: {
        VGpGraphics g(dc);
        Setup(g);
        fill(g, a.box, nullptr, a.kind == FillArea::Ellipse);
        break;
    }
    case FillArea::TiltEllipse: {
        // Windows accepts a world transform only in the advanced graphics mode, so the mode is set
        // first. The graphics object is made after the transform, on a device context that is
        // already turned.
        dc->SetGraphicsMode(GM_ADVANCED);
        const XFORM x = Turning(a.angle, a.cx, a.cy);
        dc->SetWorldTransform(&x);
        VGpGraphics g(dc);
        Setup(g);
        fill(g, a.box, nullptr, true);
        break;
    }
    case FillArea::Poly: {
        VPoly p = a.poly;
        // Both points exist because PolyArea drops polylines shorter than minPts, and every caller
        // of CollectAreas passes 3.
        const VPt p0 = *p.Pt(0), p1 = *p.Pt(1);
        const double angle = VGGetAngle(p0, p1);
        // Turns the outline so that its first edge lies along the x axis, which makes the box and
        // the brush follow that edge. For an edge from (10,10) to (10,30) the far end moves to
        // (0,20) and turns to (20,0), and the world transform below carries it back to its place.
        if (a.align && !VIsZero(angle)) {
            VMatrix m;
            m.Move(-p0.x, -p0.y);
            m.Turn(-angle);
            p.Matrix(m);
            dc->SetGraphicsMode(GM_ADVANCED);
            const XFORM x = Turning(angle, R(p0.x), R(p0.y));
            dc->SetWorldTransform(&x);
        }
        VGpGraphics g(dc);
        Setup(g);
        VGpPath clip;
        AddPolyPath(p, &clip);
        g.SetClip(clip);
        // Must come after the clip path is built: the path keeps the true arcs and gives the
        // smooth edge, while the polygon of chords only supplies the body of the fill. A pitch of
        // 0 leaves the arcs unsplit.
        if (p.IsRPoly() && chordPitch > 0) p.ArcToLine(chordPitch);
        const std::vector<POINT> pts = Points(p);
        fill(g, PolyBox(p), &pts, false);
        break;
    }
    }
    dc->RestoreDC(saved);
}

// Without the flag the stored alpha is ignored and the face is opaque.
BYTE AlphaOf(const VCElmAttr* a) { return (a->flags & VCELMATTR_ALPHA) ? a->alpha : 255; }

ARGB Argb(COLORREF c, BYTE alpha) { return VGpColorToARGB(c, alpha); }

constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Colors {
    COLORREF c1 = 0, c2 = 0;
};

Colors GradColors(const VCElm* rec, const VCadDraw& draw)
{
    // Read without a null check, so callers must have tested the attributes first, as both
    // gradient functions do.
    const VCElmAttr* a = rec->ElmAttr();
    const VCElmFace* f = rec->GetElmFace();
    const bool paper = IsVCElmFacePaper(a->flags) != 0;
    Colors c;
    if (draw.GetColorMode() != VCD_COLOR_COLOR) {
        // Outside colour mode the colour table is not used: the gradient runs from black, or from
        // the paper colour for a paper face, to white.
        c.c1 = paper ? draw.GetColor(VCD_COLID_PAPER) : draw.GetColor(VCD_COLID_BLACK);
        c.c2 = kWhite;
    } else {
        c.c1 = paper ? draw.GetColor(VCD_COLID_PAPER) : VCadDrawTableColor(draw, a->faceColor);
        // Face type 10 takes white as its second colour whatever colour is stored. A missing face
        // record falls back to table entry 0.
        c.c2 = (f && f->type == 10) ? kWhite : VCadDrawTableColor(draw, f ? f->color : 0);
    }
    return c;
}

// The gradient brush of face kind k at percentage p over a device box, filling the ellipse of
// the box, the box, or the polygon (already clipped by the caller's path).
void FillGradBrush(VGpGraphics& g, const QRect& box, const std::vector<POINT>* poly, ARGB c1, ARGB c2, int k,
                   int variant, int p, bool ellipse)
{
    if (box.width() <= 0 || box.height() <= 0) return;
    // s is the rise of the blend per tenth of the gradient, and each factor is i * s capped at 1.
    // At p = 100 it is 0.1 and the last factor is 1; at p = 50 the blend ends half way, at 0.5.
    double s = p / 1000.0;
    // Kind 6 rises twice as fast: p = 100 gives 0.2, so the full colour is reached at step 5 of
    // 10.
    if (k == 6)
        s = p / 500.0;
    else if (k == 7 || k == 8) {
        // Here a higher percentage shortens the ramp. p = 0 gives s = 0.11, p = 50 gives 0.22, and
        // p = 100 would divide by zero, so f becomes 1 and the blend is full from step 1.
        double f = 100.0 - p;
        if (f < 0.01) f = 1;
        s = 11.0 / f;
    } else if (k == 9) {
        // For an ellipse p is the border width in device units, not a percentage. A box of 200
        // with p = 20 gives s = 0.5, so the blend is full at step 2, which is 0.2 of the radius of
        // 100, or 20 units in from the rim. A width of 0 makes it full from step 1. For a strip
        // the box is already about as high as the border is wide, so a plain ramp over all of it
        // is used.
        s = ellipse ? (p > 0 ? std::min(box.width(), box.height()) / (20.0 * p) : 1e9) : 0.1;
    }
    float factors[11], positions[11];
    // A blend table has to start at position 0 and end at 1, hence eleven entries for ten steps.
    for (int i = 0; i <= 10; ++i) {
        positions[i] = static_cast<float>(i / 10.0);
        factors[i] = static_cast<float>(std::min(1.0, i * s));
    }
    const QRectF rect(box);
    const auto fillWith = [&](const VGpBrush& b) {
        if (poly)
            g.FillPolygon(b, poly->data(), static_cast<int>(poly->size()));
        else if (ellipse)
            g.FillEllipse(b, box.x(), box.y(), box.width(), box.height());
        else
            g.FillRectangle(b, box.x(), box.y(), box.width(), box.height());
    };
    if (k >= 1 && k <= 4) {
        static const int modes[4] = {VGpLinearVertical, VGpLinearHorizontal, VGpLinearForwardDiagonal,
                                     VGpLinearBackwardDiagonal};
        // Variants 2 and 4 exchange the colours, variants 3 and 4 mirror the blend, so 4 does
        // both.
        const bool swap = variant == 2 || variant == 4;
        VGpBrush b = VGpBrush::Linear(rect, swap ? c2 : c1, swap ? c1 : c2, modes[k - 1]);
        if (variant == 3 || variant == 4) {
            // The mirrored blend peaks in the middle. p = 100 gives 0, 0.2, 0.4 up to 1 and back
            // to 0, so both edges show the start colour; p = 200 reaches 1 already at step 3 and
            // holds it until step 7.
            const double c = p / 100.0;
            static const double shape[11] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
            for (int i = 0; i <= 10; ++i) factors[i] = static_cast<float>(std::min(1.0, c * shape[i] / 5.0));
        }
        b.SetBlend(factors, positions, 11);
        // The polygon is clipped by the caller's path: the gradient covers its whole box.
        if (ellipse)
            g.FillEllipse(b, box.x(), box.y(), box.width(), box.height());
        else
            g.FillRectangle(b, box.x(), box.y(), box.width(), box.height());
        return;
    }
    if (k >= 5 && k <= 8) {
        VGpPath path;
        // The path gives the gradient its form. Kinds 5 and 6 use the box for every region, while
        // 7 and 8 follow the polygon or the ellipse.
        if (k <= 6) {
            path.AddRectangle(box.x(), box.y(), box.width(), box.height());
        } else if (poly) {
            path.AddPolygon(poly->data(), static_cast<int>(poly->size()));
        } else if (ellipse) {
            path.AddEllipse(box.x(), box.y(), box.width(), box.height());
        } else {
            // The far corners are left plus width, because QRect::right() and bottom() lie one
            // unit short of that. The closed curve through the corners bulges beyond the sides, so
            // the gradient still covers the whole rectangle.
            const POINT corners[4] = {{box.left(), box.top()},
                                      {box.left() + box.width(), box.top()},
                                      {box.left() + box.width(), box.top() + box.height()},
                                      {box.left(), box.top() + box.height()}};
            path.AddClosedCurve(corners, 4);
        }
        VGpBrush b = VGpBrush::PathGradient(path);
        ARGB centre = c1, surround = c2;
        // Kinds 6 and 8 have the first colour at the centre only for variant 1; other variants put
        // it at the edge.
        if ((k == 6 || k == 8) && variant != 1) std::swap(centre, surround);
        b.SetCenterColor(centre);
        b.SetSurroundColor(surround);
        QPointF cp(box.x() + box.width() / 2, box.y() + box.height() / 2);
        // Kinds 5 and 7 start from a corner of the box: variants 1 to 4 are bottom left, top left,
        // top right and bottom right. Another variant leaves the point in the middle.
        if (k == 5 || k == 7) {
            switch (variant) {
            case 1: cp = QPointF(box.x(), box.y() + box.height()); break;
            case 2: cp = QPointF(box.x(), box.y()); break;
            case 3: cp = QPointF(box.x() + box.width(), box.y()); break;
            case 4: cp = QPointF(box.x() + box.width(), box.y() + box.height()); break;
            default: break;
            }
        }
        b.SetCenterPoint(cp);
        b.SetBlend(factors, positions, 11);
        fillWith(b);
        return;
    }
    // The variant is not used for this kind; callers pass the colours already in order. A kind
    // outside 1 to 9 passes every branch and paints nothing.
    if (k == 9) {
        if (ellipse) {
            VGpPath path;
            path.AddEllipse(box.x(), box.y(), box.width(), box.height());
            VGpBrush b = VGpBrush::PathGradient(path);
            // The first colour lies on the rim and the second fills everything further in than the
            // border width.
            b.SetCenterColor(c2);
            b.SetSurroundColor(c1);
            b.SetCenterPoint(QPointF(box.x() + box.width() / 2, box.y() + box.height() / 2));
            b.SetBlend(factors, positions, 11);
            g.FillEllipse(b, box.x(), box.y(), box.width(), box.height());
        } else {
            VGpBrush b = VGpBrush::Linear(rect, c1, c2, VGpLinearVertical);
            b.SetBlend(factors, positions, 11);
            fillWith(b);
        }
    }
}

// ---- border gradient strips

struct Strip {
    // Points 0 and 1 are the edge on the source outline, points 2 and 3 the edge on the offset,
    // running back, so point 3 faces point 0 and point 2 faces point 1.
    VPoly poly; // device units
    bool arc = false;
    // Set only when arc is true.
    VArc outer, inner; // arc strips, device units
};

// The point at distance len from a towards b. A negative length steps away from b: from (0,0)
// towards (10,0) with -1 it gives (-1,0). Equal points have no direction, so a comes back
// unchanged.
VPt Along(const VPt& a, const VPt& b, double len)
{
    const double d = VGGetDist(a, b);
    if (d <= 0) return a;
    return VPt{a.x + (b.x - a.x) / d * len, a.y + (b.y - a.y) / d * len};
}

bool CrossLines(const VPt& a, const VPt& b, const VPt& c, const VPt& e, VPt* x)
{
    return VGetCrossSS(a.x, a.y, b.x, b.y, c.x, c.y, e.x, e.y, &x->x, &x->y) != 0;
}

bool CrossSegments(const VPt& a, const VPt& b, const VPt& c, const VPt& e)
{
    return VIsCrossLL(a.x, a.y, b.x, b.y, c.x, c.y, e.x, e.y) != 0;
}

// Paints the border as one strip for each segment, between the outline and its inner offset. The
// offset is made in drawing units after the user matrix; only the finished strips are taken to the
// device. The outline is a copy, so cleaning it does not touch the record.
void DrawBorderPoly(VPoly p, const VCElm* rec, VCadDraw* draw, const VMatrix& d, const VGMatrix* user, ARGB c1, ARGB c2,
                    int wd, int variant)
{
    if (user) p.MatrixUP(*user);
    p.closed = 1;
    if (!p.IsRPoly()) {
        // Repeated vertices would leave the offset one vertex short of the source.
        VPoly clean;
        clean.closed = 1;
        for (int i = 0; i < p.GetPtNum(); ++i)
            if (clean.GetPtNum() == 0 || !(*p.Pt(i) == *clean.Pt(clean.GetPtNum() - 1))) clean.AddPt(*p.Pt(i));
        // The outline is closed by its flag, so a last vertex equal to the first would only add a
        // segment of no length.
        if (clean.GetPtNum() > 1 && *clean.Pt(0) == *clean.Pt(clean.GetPtNum() - 1)) clean.DelPt(clean.GetPtNum() - 1);
        p = clean;
    }
    const int n = p.GetPtNum();
    // Two vertices enclose an area only when arcs join them.
    if (n < 3 && !(n == 2 && p.IsRPoly())) return;
    // The scale counts tenths of a drawing unit, so 25 gives a border 2.5 wide.
    double w = rec->GetElmFace()->scale * 0.1;
    // A positive offset goes to the left of the direction of travel, which is inside an outline
    // that turns left. One that turns right has its inside on the other side, so the sign is
    // changed.
    if (!p.IsTurnLeft()) w = -w;
    VPoly q;
    if (VIsZero(w)) {
        q = p;
    } else if (p.IsRPoly()) {
        if (!OffsetArcPoly(&p, w, &q)) return;
    } else if (!OffsetPoly(p, w, &q)) {
        return;
    }
    const int segs = p.GetElmNum();
    // Vertex i of the outline is paired with vertex i of the offset, so nothing can be drawn when
    // the counts differ.
    if (q.GetPtNum() != p.GetPtNum()) return;
    std::vector<Strip> strips(static_cast<size_t>(segs));
    for (int i = 0; i < segs; ++i) {
        Strip& s = strips[static_cast<size_t>(i)];
        const int j = (i + 1) % n;
        VPoly& sp = s.poly;
        sp.closed = 1;
        sp.AddPt(*p.Pt(i));
        sp.AddPt(*p.Pt(j));
        sp.AddPt(*q.Pt(j));
        sp.AddPt(*q.Pt(i));
        if (p.IsArc(i) && q.IsArc(i)) {
            s.arc = true;
            sp.SetHalf(0, *p.Half(i));
            // The inner edge runs backwards in the strip, yet its middle point is the same in
            // either direction.
            sp.SetHalf(2, *q.Half(i));
            s.outer = p.GetArc(i);
            s.inner = q.GetArc(i);
            s.outer.Matrix(d);
            s.inner.Matrix(d);
        }
        sp.Matrix(d);
    }
    // Strips whose inner edge crossed over itself take the join of their neighbours' inner edges.
    for (int i = 0; i < segs; ++i) {
        Strip& s = strips[static_cast<size_t>(i)];
        if (s.arc) continue;
        const VPt a0 = *s.poly.Pt(0), a1 = *s.poly.Pt(1), a2 = *s.poly.Pt(2), a3 = *s.poly.Pt(3);
        // When the sides from outer to inner edge cross, the inner edge has run past itself: the
        // outer edge is too short for the border width. Strips whose inner edge is already a
        // single point need no repair.
        if (a2 == a3 || !CrossSegments(a0, a3, a1, a2)) continue;
        Strip& prev = strips[static_cast<size_t>((i + segs - 1) % segs)];
        Strip& next = strips[static_cast<size_t>((i + 1) % segs)];
        VPt x;
        if (!CrossLines(*prev.poly.Pt(2), *prev.poly.Pt(3), *next.poly.Pt(2), *next.poly.Pt(3), &x)) continue;
        // Both inner corners move to the meeting point, which turns the strip into a triangle.
        s.poly.SetPt(2, x);
        s.poly.SetPt(3, x);
        // The straight neighbours take the same corner, so that all three strips meet in one
        // point. Strips are changed in place, and later passes of the loop see the moved corners.
        if (!prev.arc) prev.poly.SetPt(2, x);
        if (!next.arc) next.poly.SetPt(3, x);
    }
    CDC* dc = draw->GetDC();
    const double pitch = 0.1 * d.GetScaleX();
    for (const Strip& s : strips) {
        // Each strip sets its own clip, and straight ones their own world transform, so the state
        // is saved and restored for every strip.
        const int saved = dc->SaveDC();
        if (s.arc) {
            VGpGraphics g(dc);
            Setup(g);
            VGpPath clip;
            AddPolyPath(s.poly, &clip);
            g.SetClip(clip);
            // The gradient is painted over a whole circle and the clip path cuts the strip out of
            // it.
            const VCircle a(s.outer.GetCenter(), s.outer.GetR()), b(s.inner.GetCenter(), s.inner.GetR());
            VRect box;
            if (a.radius > b.radius) {
                if (VShapeToVRect(&a, &box)) FillGradBrush(g, BoxOf(box), nullptr, c1, c2, 9, variant, wd, true);
            } else if (VShapeToVRect(&b, &box)) {
                // The larger circle has to be the rim of the gradient. Where the offset arc is the
                // larger one the colours are exchanged, which keeps the first colour on the source
                // outline.
                FillGradBrush(g, BoxOf(box), nullptr, c2, c1, 9, variant, wd, true);
            }
        } else {
            VPoly sp = s.poly;
            VPt o0 = *sp.Pt(0), o1 = *sp.Pt(1), i2 = *sp.Pt(2), i3 = *sp.Pt(3);
            double angle;
            // The outer edge has shrunk to a point, as happens with the vertex pairs OffsetArcPoly
            // inserts. The direction then comes from the inner edge, and the point is spread by
            // one unit each way along it.
            if (o0 == o1) {
                angle = VGGetAngle(i3, i2);
                o0 = Along(o0, VPt{o0.x - (i2.x - i3.x), o0.y - (i2.y - i3.y)}, 1.0);
                o1 = Along(o1, VPt{o1.x + (i2.x - i3.x), o1.y + (i2.y - i3.y)}, 1.0);
            } else {
                angle = VGGetAngle(o0, o1);
                // Lengthens the edge by one device unit at both ends so that neighbouring strips
                // overlap instead of leaving a seam: (0,0) to (10,0) becomes (-1,0) to (11,0).
                // Both new ends are computed before either is stored, as each needs the other's
                // old place.
                const VPt e0 = Along(o0, o1, -1.0), e1 = Along(o1, o0, -1.0);
                o0 = e0;
                o1 = e1;
            }
            // An inner edge that is a single point has no direction to be lengthened in and stays
            // a point.
            if (!(i2 == i3)) {
                const VPt f2 = Along(i2, i3, -1.0), f3 = Along(i3, i2, -1.0);
                i2 = f2;
                i3 = f3;
            }
            sp.SetPt(0, o0);
            sp.SetPt(1, o1);
            sp.SetPt(2, i2);
            sp.SetPt(3, i3);
            // The winding tells on which side of the outer edge the inner one lies, and so which
            // end of the vertical gradient belongs to it. It is used below to order the colours.
            const bool left = sp.IsTurnLeft() != 0;
            VMatrix m;
            // The strip goes into a frame with its first corner at the origin and its outer edge
            // along x, so a vertical gradient runs straight across the border.
            m.Move(-o0.x, -o0.y);
            m.Turn(-angle);
            sp.Matrix(m);
            dc->SetGraphicsMode(GM_ADVANCED);
            const XFORM x = Turning(angle, R(o0.x), R(o0.y));
            dc->SetWorldTransform(&x);
            VGpGraphics g(dc);
            Setup(g);
            VGpPath clip;
            AddPolyPath(sp, &clip);
            g.SetClip(clip);
            QRect box = PolyBox(sp);
            // The height is kept before setY is called, because QRect::setY moves the top edge and
            // leaves the bottom in place, which changes the height. With h = 50 the box starts 5
            // higher and becomes 60 high, a margin of 5 on each side that keeps the strip's edges
            // off the ends of the gradient.
            const int h = box.height();
            box.setY(box.y() - R(h / 10.0));
            box.setHeight(h + R(2 * h / 10.0));
            if (sp.IsRPoly()) sp.ArcToLine(pitch);
            const std::vector<POINT> pts = Points(sp);
            ARGB a1 = c1, a2 = c2;
            // Variant 1 reverses the border. The second exchange makes up for the winding, so a
            // colour stays on the same edge whichever way the outline runs.
            if (variant == 1) std::swap(a1, a2);
            if (left) std::swap(a1, a2);
            FillGradBrush(g, box, &pts, a1, a2, 9, variant, wd, false);
        }
        dc->RestoreDC(saved);
    }
}

} // namespace

// ---------------------------------------------------------------- fills

void DrawFaceHatch(const VCElm* rec, const VShape* s, VCadDraw* draw, const VMatrix& d, const VGMatrix* user)
{
    const VCElmAttr* a = rec->ElmAttr();
    const VCElmFace* f = rec->GetElmFace();
    CDC* dc = draw->GetDC();
    // A record without attributes or face data, or a drawing without a device context, draws
    // nothing.
    if (!a || !f || !dc) return;
    COLORREF fore, back;
    if (draw->GetColorMode() != VCD_COLOR_COLOR) {
        fore = draw->GetColor(VCD_COLID_BLACK);
        back = draw->GetColor(VCD_COLID_PAPER);
    } else {
        fore = VCadDrawTableColor(*draw, a->faceColor);
        // In paper reverse mode a pattern in the paper colour takes the complement, since it could
        // not be seen on the paper.
        if (draw->IsColorPaperReverseMode() && fore == draw->GetColor(VCD_COLID_PAPER)) fore = VCadDrawComplement(fore);
        // Only face type 3 has a stored background; the gaps of other hatches are filled with the
        // paper colour.
        back = f->type == 3 ? VCadDrawTableColor(*draw, f->color) : draw->GetColor(VCD_COLID_PAPER);
    }
    const BYTE alpha = AlphaOf(a);
    const VGpBrush brush = VGpBrush::Hatch(f->hatch, Argb(fore, alpha), Argb(back, alpha));
    std::vector<FillArea> areas;
    // Bit 0 of the face flags asks for the pattern to follow the first edge of the outline.
    CollectAreas(s, user, d, (f->flags & 1) != 0, true, 3, &areas);
    for (const FillArea& area : areas) {
        // The chord pitch is multiplied by the scale of d, so it is the same length in drawing
        // units at every zoom.
        PaintArea(dc, area, 0.1 * d.GetScaleX(),
                  [&](VGpGraphics& g, const QRect& box, const std::vector<POINT>* poly, bool ellipse) {
                      if (poly)
                          g.FillPolygon(brush, poly->data(), static_cast<int>(poly->size()));
                      else if (ellipse)
                          g.FillEllipse(brush, box.x(), box.y(), box.width(), box.height());
                      else
                          g.FillRectangle(brush, box.x(), box.y(), box.width(), box.height());
                  });
    }
}

void DrawFaceGrad(const VCElm* rec, const VShape* s, VCadDraw* draw, const VMatrix& d, const VGMatrix* user)
{
    const VCElmAttr* a = rec->ElmAttr();
    const VCElmFace* f = rec->GetElmFace();
    CDC* dc = draw->GetDC();
    if (!a || !f || !dc) return;
    const Colors c = GradColors(rec, *draw);
    const BYTE alpha = AlphaOf(a);
    std::vector<FillArea> areas;
    CollectAreas(s, user, d, (f->flags & 1) != 0, true, 3, &areas);
    for (const FillArea& area : areas) {
        // The style selects the gradient kind, hatch the variant and scale the percentage. Style 1
        // with hatch 3 and scale 100 fades from the first colour to the second in the middle and
        // back again.
        PaintArea(dc, area, 0.1 * d.GetScaleX(),
                  [&](VGpGraphics& g, const QRect& box, const std::vector<POINT>* poly, bool ellipse) {
                      FillGradBrush(g, box, poly, Argb(c.c1, alpha), Argb(c.c2, alpha), f->style, f->hatch, f->scale,
                                    ellipse);
                  });
    }
}

namespace {

// How the gradient border of a face is drawn by the kind of its shape.
struct Border {
    const VCElm* rec;
    VCadDraw* draw;
    const VMatrix& d;
    const VGMatrix* user;
    ARGB c1;
    ARGB c2;
    // Border width in device units, used by the elliptical gradients. The strips take their width
    // from the face scale instead.
    int wd;
    int hatch;
    void Poly(const VPoly& p) const { DrawBorderPoly(p, rec, draw, d, user, c1, c2, wd, hatch); }
};

void NoBorder(const VShape&, const Border&) {}

// Paints the whole ellipse, not just a ring: beyond the border width the blend stays at 1, so the
// inside is covered with the second colour. The kinds sent here yield only elliptical regions, so
// the alignment and the chord pitch do not matter.
void RoundBorder(const VShape& s, const Border& b)
{
    std::vector<FillArea> areas;
    CollectAreas(&s, b.user, b.d, false, false, 3, &areas);
    for (const FillArea& area : areas)
        PaintArea(b.draw->GetDC(), area, 0, [&](VGpGraphics& g, const QRect& box, const std::vector<POINT>*, bool) {
            FillGradBrush(g, box, nullptr, b.c1, b.c2, 9, b.hatch, b.wd, true);
        });
}

void MixBorder(const VShape& s, const Border& b)
{
    VGBuff parts;
    static_cast<const VMix&>(s).GetData(&parts);
    for (int i = 0; i < parts.GetNum(); ++i) {
        const VShape* p = parts.Get(i);
        // Each polyline part gets a border of its own.
        if (p && p->GetID() == VShapeIDPoly) b.Poly(*static_cast<const VPoly*>(p));
    }
}

void PolyBorder(const VShape& s, const Border& b) { b.Poly(static_cast<const VPoly&>(s)); }

void OutlineBorder(const VShape& s, const Border& b)
{
    VPoly p;
    if (VShapeToVPoly(&s, &p)) b.Poly(p);
}

// Indexed by VShapeID.
constexpr void (*kBorders[])(const VShape&, const Border&) = {
    NoBorder,      NoBorder,      NoBorder,   RoundBorder,   RoundBorder,   NoBorder,    NoBorder,
    OutlineBorder, OutlineBorder, PolyBorder, OutlineBorder, OutlineBorder, RoundBorder, NoBorder,
    NoBorder,      NoBorder,      NoBorder,   MixBorder,     NoBorder,
};

} // namespace

void DrawFaceBorderGrad(const VCElm* rec, const VShape* s, VCadDraw* draw, const VMatrix& d, const VGMatrix* user)
{
    const VCElmAttr* a = rec->ElmAttr();
    const VCElmFace* f = rec->GetElmFace();
    CDC* dc = draw->GetDC();
    if (!a || !f || !dc) return;
    const Colors c = GradColors(rec, *draw);
    const BYTE alpha = AlphaOf(a);
    const ARGB c1 = Argb(c.c1, alpha), c2 = Argb(c.c2, alpha);
    const double wp = f->scale * 0.1 * d.GetScaleX();
    // The same tenths as in DrawBorderPoly, taken to the device: scale 25 at 4 units per drawing
    // unit gives 10. The value is limited before the cast, since a double outside the range of int
    // cannot be converted, and a width that is not finite counts as 0.
    const int wd = std::isfinite(wp) ? static_cast<int>(VGDClampDevice(wp)) : 0;
    VShapeKindRow(kBorders, s, NoBorder)(*s, Border{rec, draw, d, user, c1, c2, wd, f->hatch});
}

void FillFaceAlpha(const VCElm* rec, const VShape* s, VCadDraw* draw, const VMatrix& d, const VGMatrix* user)
{
    const VCElmAttr* a = rec->ElmAttr();
    CDC* dc = draw->GetDC();
    if (!a || !dc) return;
    if (s->GetID() == VShapeIDMix) {
        const auto* mix = static_cast<const VMix*>(s);
        // The members of a chain are filled one by one with the attributes of the same record, and
        // a chain inside a chain is walked in the same way.
        for (int i = 0; i < mix->GetElmNum(); ++i)
            if (const VShape* m = mix->Elm(i)) FillFaceAlpha(rec, m, draw, d, user);
        return;
    }
    const int pen = VCadDrawPenNo(*draw, a, rec);
    const int layer = rec->GetLayerNo(draw->GetLayerIsTopMode());
    const int type = rec->GetTypeNo(0);
    const bool paper = IsVCElmFacePaper(a->flags) != 0;
    const bool faceNot = IsVCElmFaceNot(a->flags) != 0;
    COLORREF c;
    // The order of these tests matters. Black mode wins unless the face is marked as not drawn,
    // and grey is tested before the draw mode, so a grey element is filled even where the next
    // test would skip it.
    if (draw->GetColorMode() == VCD_COLOR_BLACK && !faceNot) {
        c = paper ? draw->GetColor(VCD_COLID_PAPER) : draw->GetColor(VCD_COLID_BLACK);
    } else if (draw->GetVCadSw() && VIsDrawGray(draw->GetVCadSw(), layer, type, pen, a, rec)) {
        c = draw->GetColor(VCD_COLID_GRAY);
    } else if (draw->GetDrawMode() != VCD_DRAW_NORMAL || faceNot) {
        // Outside the normal draw mode, or with the face marked as not drawn, only the grey fill
        // above remains.
        return;
    } else {
        c = paper ? draw->GetColor(VCD_COLID_PAPER) : VCadDrawTableColor(*draw, a->faceColor);
    }
    // A face that is meant to have the paper colour keeps it; only a table colour that happens to
    // equal the paper is complemented.
    if (draw->IsColorPaperReverseMode() && !paper && c == draw->GetColor(VCD_COLID_PAPER)) c = VCadDrawComplement(c);
    // Applied last, so the adjustment acts on the colour finally chosen, whether grey, black or
    // complemented.
    c = VCadDrawAdjustColorPercent(*draw, c);
    const VGpBrush brush = VGpBrush::Solid(Argb(c, AlphaOf(a)));
    std::vector<FillArea> areas;
    CollectAreas(s, user, d, true, false, 3, &areas);
    for (const FillArea& area : areas) {
        PaintArea(dc, area, 0.1 * d.GetScaleX(),
                  [&](VGpGraphics& g, const QRect& box, const std::vector<POINT>* poly, bool ellipse) {
                      if (poly)
                          g.FillPolygon(brush, poly->data(), static_cast<int>(poly->size()));
                      else if (ellipse)
                          g.FillEllipse(brush, box.x(), box.y(), box.width(), box.height());
                      else
                          g.FillRectangle(brush, box.x(), box.y(), box.width(), box.height());
                  });
    }
}

// ---------------------------------------------------------------- paths and offsets

void AddPolyPath(const VPoly& poly, VGpPath* path)
{
    const int n = poly.GetPtNum();
    // The path is left as it was, without a figure.
    if (n < 2) return;
    if (!poly.IsRPoly()) {
        const std::vector<POINT> pts = Points(poly);
        path->AddPolygon(pts.data(), static_cast<int>(pts.size()));
        return;
    }
    for (int i = 0; i < poly.GetElmNum(); ++i) {
        VArc arc;
        if (poly.GetArc(i, &arc)) {
            const VPt c = arc.GetCenter();
            const double r = arc.GetR();
            // The path takes angles in degrees, the arc gives radians.
            const double sa = arc.GetSAngle() * 180 / kPi, ea = arc.GetEAngle() * 180 / kPi;
            const auto norm = [](double v) {
                v = std::fmod(v, 360.0);
                return v < 0 ? v + 360.0 : v;
            };
            // The sweep has the sign of the turning direction and stays under a full turn. From
            // 350 to 20 degrees a left turn gives norm(-330) = 30, while a right turn gives
            // -norm(330) = -330, the long way round.
            const double sweep = arc.IsTurnLeft() ? norm(ea - sa) : -norm(sa - ea);
            path->AddArc(R(c.x - r), R(c.y - r), R(2 * r), R(2 * r), sa, sweep);
        } else {
            VLine l;
            if (poly.GetLine(i, &l)) path->AddLine(R(l.start.x), R(l.start.y), R(l.end.x), R(l.end.y));
        }
    }
    // Joins the last segment to the first, so the path encloses an area even if the polyline is
    // not marked as closed.
    path->CloseFigure();
}

// Moves every segment sideways by d and joins neighbours where their lines cross. A left-turning
// square from (0,0) to (10,10) with d = 1 becomes the square from (1,1) to (9,9). Returns 0, with
// an empty result, when fewer than two different vertices remain.
int OffsetPoly(const VPoly& in, const double& d, VPoly* out)
{
    // Zero-length segments are dropped; the offset keeps one vertex per remaining vertex.
    VPoly src;
    src.closed = in.closed;
    for (int i = 0; i < in.GetPtNum(); ++i) {
        const VPt& p = *in.Pt(i);
        if (src.GetPtNum() == 0 || !(p == *src.Pt(src.GetPtNum() - 1))) src.AddPt(p);
    }
    if (src.closed && src.GetPtNum() > 1 && *src.Pt(0) == *src.Pt(src.GetPtNum() - 1)) src.DelPt(src.GetPtNum() - 1);
    const int n = src.GetPtNum();
    out->Clear();
    out->closed = src.closed;
    if (n < 2) return 0;
    // A closed polyline has a segment from the last vertex back to the first, an open one does
    // not.
    const int segs = src.closed ? n : n - 1;
    std::vector<VLine> off(static_cast<size_t>(segs));
    for (int i = 0; i < segs; ++i) VGParallel(VLine(*src.Pt(i), *src.Pt((i + 1) % n)), d, &off[static_cast<size_t>(i)]);
    // Segments in one line have no single crossing; the end of the first moved segment is then the
    // join, as the next one starts there.
    const auto join = [&](int a, int b) {
        VPt x;
        const VLine& la = off[static_cast<size_t>(a)];
        const VLine& lb = off[static_cast<size_t>(b)];
        if (CrossLines(la.start, la.end, lb.start, lb.end, &x)) return x;
        return la.end;
    };
    if (src.closed) {
        // Vertex i lies between segments i - 1 and i. For vertex 0 of a square that means segments
        // 3 and 0.
        for (int i = 0; i < n; ++i) out->AddPt(join((i + segs - 1) % segs, i));
    } else {
        // The ends of an open polyline have no neighbour to join, so they are simply the moved
        // ends.
        out->AddPt(off[0].start);
        for (int i = 1; i < segs; ++i) out->AddPt(join(i - 1, i));
        out->AddPt(off[static_cast<size_t>(segs - 1)].end);
    }
    return 1;
}

namespace {

// A segment of an offset polyline: a line, or an arc concentric with the source's.
struct OffSeg {
    bool arc = false;
    VPt a, b; // ends
    // The centre and the radius are set only for arcs, which are joined as full circles.
    VPt c;    // arc centre
    double r = 0;
};

VPt Nearer(const VPt& x1, const VPt& x2, const VPt& to) { return VGGetDist(x1, to) <= VGGetDist(x2, to) ? x1 : x2; }

// The join of two offset segments, near `near`; false when they do not meet.
bool Join(const OffSeg& p, const OffSeg& q, const VPt& nearPrev, const VPt& nearNext, VPt* x)
{
    double xa, ya, xb, yb;
    if (!p.arc && !q.arc) return CrossLines(p.a, p.b, q.a, q.b, x);
    if (p.arc && q.arc) {
        // Whole circles are crossed, so up to two points come back, and the one nearer to where
        // the previous segment ends is the corner.
        const int k = VGetCrossCC(p.c.x, p.c.y, p.r, q.c.x, q.c.y, q.r, &xa, &ya, &xb, &yb);
        if (k <= 0) return false;
        *x = k == 1 ? VPt{xa, ya} : Nearer(VPt{xa, ya}, VPt{xb, yb}, nearPrev);
        return true;
    }
    if (q.arc) {
        const int k = VGetCrossSC(p.a.x, p.a.y, p.b.x, p.b.y, q.c.x, q.c.y, q.r, &xa, &ya, &xb, &yb);
        if (k <= 0) return false;
        *x = k == 1 ? VPt{xa, ya} : Nearer(VPt{xa, ya}, VPt{xb, yb}, nearPrev);
        return true;
    }
    // The arc comes first here, so the arguments change places. The choice is measured from the
    // start of the line; in the case above it was measured from its end, so the line's own end
    // decides in both.
    const int k = VGetCrossSC(q.a.x, q.a.y, q.b.x, q.b.y, p.c.x, p.c.y, p.r, &xa, &ya, &xb, &yb);
    if (k <= 0) return false;
    *x = k == 1 ? VPt{xa, ya} : Nearer(VPt{xa, ya}, VPt{xb, yb}, nearNext);
    return true;
}

} // namespace

// Unlike OffsetPoly it may insert vertices into the source, so that on success both polylines have
// matching indexes. The two must be different objects, because the result is cleared while the
// source is still needed. Each return of 0 leaves the result without points.
int OffsetArcPoly(VPoly* in, const double& d, VPoly* out)
{
    const int n = in->GetPtNum();
    out->Clear();
    out->closed = in->closed;
    if (n < 2) return 0;
    const bool closed = in->closed != 0;
    const int segs = closed ? n : n - 1;
    std::vector<OffSeg> off(static_cast<size_t>(segs));
    std::vector<VPt> mids(static_cast<size_t>(segs));
    std::vector<bool> isArc(static_cast<size_t>(segs), false);
    for (int i = 0; i < segs; ++i) {
        OffSeg& o = off[static_cast<size_t>(i)];
        VArc arc;
        if (in->GetArc(i, &arc)) {
            // Offsets go to the left of the direction of travel, as for straight segments.
            VArc moved;
            // A left-turning arc has its centre on the left, so moving left makes it smaller:
            // radius 10 with d = 3 becomes 7, and a right-turning one becomes 13.
            VGParallel(arc, arc.IsTurnLeft() ? -d : d, &moved);
            o.arc = true;
            o.a = moved.start;
            o.b = moved.end;
            o.c = moved.GetCenter();
            o.r = moved.GetR();
            // An arc whose radius is used up has no parallel, so the whole offset is given up.
            if (!(o.r > VGetZero())) return 0;
            mids[static_cast<size_t>(i)] = moved.mid;
            isArc[static_cast<size_t>(i)] = true;
        } else {
            VLine l(*in->Pt(i), *in->Pt((i + 1) % n)), m;
            // A segment without length has no direction to be moved sideways from. It is refused
            // here, not dropped as in OffsetPoly, since arc middle points are kept by segment
            // index.
            if (l.start == l.end) return 0;
            VGParallel(l, d, &m);
            o.a = m.start;
            o.b = m.end;
        }
    }
    // Vertex k of the result joins segment k-1 to segment k.
    std::vector<VPt> pts(static_cast<size_t>(n));
    std::vector<std::pair<int, VPt>> gaps; // vertex index, point to insert before it
    const auto joinAt = [&](int prev, int next, int vertex) {
        VPt x;
        if (Join(off[static_cast<size_t>(prev)], off[static_cast<size_t>(next)], off[static_cast<size_t>(prev)].b,
                 off[static_cast<size_t>(next)].a, &x)) {
            pts[static_cast<size_t>(vertex)] = x;
        } else {
            // No join: a straight piece bridges the gap, and the source gets a matching vertex.
            pts[static_cast<size_t>(vertex)] = off[static_cast<size_t>(next)].a;
            // With a gap at vertex 2 the previous segment's end goes in at index 2 and the next
            // segment's start moves on to 3, so a straight segment runs between them.
            gaps.emplace_back(vertex, off[static_cast<size_t>(prev)].b);
        }
    };
    if (closed) {
        for (int k = 0; k < n; ++k) joinAt((k + segs - 1) % segs, k, k);
    } else {
        pts[0] = off[0].a;
        for (int k = 1; k < segs; ++k) joinAt(k - 1, k, k);
        pts[static_cast<size_t>(n - 1)] = off[static_cast<size_t>(segs - 1)].b;
    }
    for (int k = 0; k < n; ++k) out->AddPt(pts[static_cast<size_t>(k)]);
    // The offset arcs keep their middle points on the concentric circles.
    for (int i = 0; i < segs; ++i)
        if (isArc[static_cast<size_t>(i)]) out->SetHalf(i, mids[static_cast<size_t>(i)]);
    // Bridges: insert from the last so that indexes stay valid.
    std::sort(gaps.begin(), gaps.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    // Runs after the arc middle points are set, because those are stored under the segment numbers
    // that hold before any insertion.
    for (const auto& g : gaps) {
        const int v = g.first;
        out->InsPt(v, g.second);
        // The source vertex is doubled, which gives the bridge a partner of no length and keeps
        // both counts equal.
        in->InsPt(v, *in->Pt(v));
    }
    return 1;
}
