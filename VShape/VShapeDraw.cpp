#include "VShapeDraw.h"

#include "CDC.h"
#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VGBounds.h"
#include "VGCCPointBuff.h"
#include "VGJoin.h"
#include "VGPieces.h"
#include "VItem.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeDrawRun.h"
#include "VShapeKinds.h"
#include "VSpline.h"
#include "VString.h"

#include <algorithm>
#include <cmath>

namespace VShapeDrawing {

// One buffer per thread for the points of the run made last.
[[gnu::noinline]] std::vector<POINT>& RunPoints()
{
    thread_local std::vector<POINT> pts;
    return pts;
}

// A point run handed to the device by the rule of the drawing parameters.
void OutputRun(VGCCPointBuff& buff, CDC* dc, int closed, const VShapeDrawPrm* prm)
{
    const int count = buff.GetCount();
    if (count == 0) return;
    const std::uint32_t f = Flags(prm);
    if (closed) {
        if (!prm || (f & VSHAPEDRAW_POLYGON) || !(f & VSHAPEDRAW_CONTINUE)) {
            dc->Polygon(buff.GetPoints(), count);
        } else {
            const POINT first = buff.GetPoints()[0];
            buff.AddPoint(first.x, first.y, 1);
            dc->PolylineTo(buff.GetPoints(), buff.GetCount());
        }
    } else if (f & VSHAPEDRAW_CONTINUE) {
        dc->PolylineTo(buff.GetPoints(), count);
    } else {
        dc->Polyline(buff.GetPoints(), count);
    }
}

// A curve under unequal x and y scales: its polyline divided at one unit of the far side of the
// scaling matrix, then mapped point by point.
void DrawDividedConverted(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm,
                          double pitch, bool addPolygon)
{
    VPoly poly;
    if (!VShapeToVPoly(elm, &poly)) return;
    pitch = VShapeDrawChordPitch(poly, pitch);
    if (!(pitch > 0)) return;
    poly.ArcToLine(pitch);
    VShapeDrawPrm p2 = Nested(prm, addPolygon ? VSHAPEDRAW_POLYGON : 0, true);
    Draw(&poly, dc, g, toDevice, &p2);
}

// A device-space curve too large for the curve calls: at most 10000 chords of at least one unit.
void DrawDeviceFallback(const VShape& deviceShape, CDC* dc, const VShapeDrawPrm* prm, bool addPolygon)
{
    VPoly poly;
    if (!VShapeToVPoly(&deviceShape, &poly)) return;
    // The polyline's length is the shape's own, without converting the shape a second time.
    const double length = VGGetLength(&poly);
    if (!std::isfinite(length)) return;
    poly.ArcToLine(std::max(1.0, length / 10000.0));
    VShapeDrawPrm p2 = Nested(prm, addPolygon ? VSHAPEDRAW_POLYGON : 0, false);
    Draw(&poly, dc, nullptr, nullptr, &p2);
}

namespace {

// The element as a polyline, drawn in the same form (kinds without a curve of their own).
void DrawConverted(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (!g && elm->GetID() == VShapeIDRect) {
        // The corners of its polyline, in its order, without building one for every rectangle.
        const auto* r = static_cast<const VRect*>(elm);
        const VPt corners[4] = {{r->GetLeft(), r->GetBottom()},
                                {r->GetRight(), r->GetBottom()},
                                {r->GetRight(), r->GetTop()},
                                {r->GetLeft(), r->GetTop()}};
        VGCCPointBuffLease buff;
        buff->AppendPts(corners, 4, toDevice);
        const VShapeDrawPrm p2 = Nested(prm, VSHAPEDRAW_POLYGON, true);
        OutputRun(*buff, dc, 1, &p2);
        return;
    }
    VPoly poly;
    if (!VShapeToVPoly(elm, &poly)) return;
    VShapeDrawPrm p2 = Nested(prm, VSHAPEDRAW_POLYGON, true);
    Draw(&poly, dc, g, toDevice, &p2);
}

// A polyline with arc segments by the device's line and arc calls; closed with 0x01, a filled path.
void DrawPolyCurves(const VPoly& poly, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    const bool pathFill = poly.closed && (Flags(prm) & VSHAPEDRAW_POLYGON);
    const int oldBk = dc->SetBkMode(TRANSPARENT);
    if (pathFill) dc->BeginPath();
    const int n = poly.GetPtNum();
    const int segments = n < 2 ? 0 : (poly.closed ? n : n - 1);
    const CPoint first = Round(MapUP(g, toDevice, *poly.Pt(0)));
    dc->MoveTo(first.x, first.y);
    for (int i = 0; i < segments; ++i) {
        if (poly.IsArc(i)) {
            VArc arc;
            if (!poly.GetArc(i, &arc)) continue;
            if (g) arc.MatrixUP(*g);
            VShapeDrawArc(arc, dc, toDevice, prm, 1);
        } else {
            const CPoint p = Round(MapUP(g, toDevice, *poly.Pt((i + 1) % n)));
            dc->LineTo(p.x, p.y);
        }
    }
    if (pathFill) {
        dc->CloseFigure();
        dc->EndPath();
        dc->StrokeAndFillPath();
        dc->AbortPath();
    }
    dc->SetBkMode(oldBk);
}

void DrawPoly(const VPoly& poly, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (poly.GetPtNum() == 0) return;
    // Under unequal scales an arc becomes a separate chord run that leaves the current position
    // behind, so curve mode would join the next segment to the wrong point: the run serves instead.
    if (poly.IsRPoly() && (Flags(prm) & VSHAPEDRAW_CURVE) && Uniform(toDevice)) {
        DrawPolyCurves(poly, dc, g, toDevice, prm);
        return;
    }
    VGCCPointBuffLease buff;
    if (poly.IsRPoly()) {
        if (g)
            buff->AppendPolyUP(poly, *g, toDevice);
        else
            buff->AppendPoly(poly, toDevice);
    } else if (poly.PtBuff()) {
        if (g)
            buff->AppendPtsUP(*poly.PtBuff(), *g, toDevice);
        else
            buff->AppendPts(*poly.PtBuff(), toDevice);
    }
    OutputRun(*buff, dc, poly.closed, prm);
}

void AppendPts(VGCCPointBuff& buff, const VPtBuff& pts, const VGMatrix* g, const VMatrix* toDevice)
{
    if (g)
        buff.AppendPtsUP(pts, *g, toDevice);
    else
        buff.AppendPts(pts, toDevice);
}

void DrawSpline(const VSpline& spline, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    VGCCPointBuffLease buff;
    const VPtBuff* control = spline.PtBuff();
    const int n = control ? control->GetNum() : 0;
    for (int i = 0; i < n; ++i) {
        const VPt* p = control->Get(i);
        if (!p) continue;
        const CPoint d = Round(MapUP(g, toDevice, *p));
        buff->AddPoint(d.x, d.y, 1);
        const VPtBuff* division = spline.DivPtBuff(i);
        if (division && division->GetNum() > 0) AppendPts(*buff, *division, g, toDevice);
    }
    OutputRun(*buff, dc, spline.closed, prm);
}

void DrawBezier(const VBezier& bezier, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    VGCCPointBuffLease buff;
    const VPtBuff* division = bezier.DivPtBuff();
    const VPtBuff* control = bezier.PtBuff();
    if (division && division->GetNum() > 0)
        AppendPts(*buff, *division, g, toDevice);
    else if (control)
        AppendPts(*buff, *control, g, toDevice);
    OutputRun(*buff, dc, bezier.closed, prm);
}

void DrawMix(const VMix& mix, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    VPoly acc;
    const int n = mix.GetElmNum();
    for (int j = 0; j < n; ++j) {
        const VShape* m = mix.Elm(j);
        if (!m) continue;
        // A chain member joins the run being collected unless it is drawn by itself.
        if (!VGIsChainKind(m)) {
            Draw(m, dc, g, toDevice, prm);
            continue;
        }
        VGPolyPlusVShape(&acc, m);
        const BYTE* modeByte = mix.Mode(j);
        const BYTE mode = modeByte ? *modeByte : 0;
        if (mode & 0x03) {
            if (mode & 0x02) acc.closed = 1;
            Draw(&acc, dc, g, toDevice, prm);
            acc.Clear();
            acc.closed = 0;
        }
    }
    if (acc.GetPtNum() > 0) Draw(&acc, dc, g, toDevice, prm);
}

using DrawRow = void (*)(const VShape&, CDC*, const VGMatrix*, const VMatrix*, VShapeDrawPrm*);

template <class T, void (*F)(const T&, CDC*, const VGMatrix*, const VMatrix*, VShapeDrawPrm*)>
void As(const VShape& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    F(static_cast<const T&>(e), dc, g, toDevice, prm);
}

void NoDraw(const VShape&, CDC*, const VGMatrix*, const VMatrix*, VShapeDrawPrm*) {}

void DrawPoint(const VShape& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm*)
{
    const CPoint p = Round(MapUP(g, toDevice, static_cast<const VPoint&>(e).pt));
    const POINT ends[4] = {{p.x, p.y - 1}, {p.x, p.y + 1}, {p.x - 1, p.y}, {p.x + 1, p.y}};
    dc->LinePairs(ends, 2);
}

void DrawLine(const VShape& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm*)
{
    const auto& line = static_cast<const VLine&>(e);
    const CPoint s = Round(MapUP(g, toDevice, line.start));
    const CPoint t = Round(MapUP(g, toDevice, line.end));
    dc->MoveTo(s.x, s.y);
    dc->LineTo(t.x, t.y);
}

void DrawCir3Pt(const VShape& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    const VCircle circle(static_cast<const VCir3Pt&>(e));
    Draw(&circle, dc, g, toDevice, prm);
}

void DrawArcAng(const VShape& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    VArc arc;
    arc = static_cast<const VArcAng&>(e);
    DrawArcKind(arc, dc, g, toDevice, prm);
}

void DrawConvertedRow(const VShape& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    DrawConverted(&e, dc, g, toDevice, prm);
}

void DrawStringRow(const VShape& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    const auto& str = static_cast<const VString&>(e);
    if (!g) {
        VShapeDrawString(&str, dc, toDevice, prm);
        return;
    }
    // A working copy takes the paper positions, so the element itself is never changed.
    VString paper(str);
    paper.MatrixUP(*g);
    VShapeDrawString(&paper, dc, toDevice, prm);
}

void DrawFrame(const VShape& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    const auto& frame = static_cast<const VFrame&>(e);
    for (int i = 0; i <= frame.GetRecCnt(); ++i) {
        const VLine line = frame.GetRecLine(i);
        Draw(&line, dc, g, toDevice, prm);
    }
    for (int j = 0; j <= frame.GetColCnt(); ++j) {
        const VLine line = frame.GetColLine(j);
        Draw(&line, dc, g, toDevice, prm);
    }
}

void DrawItem(const VShape& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    const auto& item = static_cast<const VItem&>(e);
    const VRect box(item.p1, item.p2);
    Draw(&box, dc, g, toDevice, prm);
    VString text;
    text.text = item.text;
    text.p1 = item.p1;
    text.p2 = item.p2;
    text.prm = item.prm;
    Draw(&text, dc, g, toDevice, prm);
}

// Indexed by VShapeID: how each kind is drawn.
constexpr DrawRow kDraw[] = {
    NoDraw,
    DrawPoint,
    DrawLine,
    As<VCircle, DrawCircle>,
    DrawCir3Pt,
    As<VArc, DrawArcKind>,
    DrawArcAng,
    DrawConvertedRow,
    DrawConvertedRow,
    As<VPoly, DrawPoly>,
    As<VSpline, DrawSpline>,
    As<VBezier, DrawBezier>,
    As<VEllipse, DrawEllipse>,
    As<VEllipseArc, DrawEllipseArc>,
    DrawStringRow,
    DrawFrame,
    DrawItem,
    As<VMix, DrawMix>,
    DrawConvertedRow,
};

} // namespace

void Draw(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (!elm || !dc) return;
    VShapeKindRow(kDraw, elm, NoDraw)(*elm, dc, g, toDevice, prm);
}

} // namespace VShapeDrawing

namespace {

// Outlines up to this long, a text's box among them, are mapped on the stack.
constexpr int kStackOutline = 8;

// The point run AppendPts and OutputRun give a short outline through a plain matrix, without the
// shared buffer: the plain conversion, the buffer's rounding, and its rule of leaving out a point
// within one pixel of the point kept last. A derived matrix may convert otherwise.
bool DrawShortOutline(const VPt* pts, int n, CDC* dc, const VMatrix* toDevice)
{
    if (n > kStackOutline) return false;
    if (toDevice && !VShapeDrawIsPlain(*toDevice)) return false;
    POINT run[kStackOutline];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        double x = pts[i].x, y = pts[i].y;
        if (toDevice) VMatrixPlainConvXY(*toDevice, &x, &y);
        const int ix = VGCCRound(x), iy = VGCCRound(y);
        if (count > 0 && VGCCPointBuff::WithinPixel(ix, iy, run[count - 1].x, run[count - 1].y)) continue;
        run[count].x = ix;
        run[count].y = iy;
        ++count;
    }
    dc->Polygon(run, count);
    return true;
}

} // namespace

void VShapeDrawOutline(const VPt* pts, int n, CDC* dc, const VMatrix* toDevice)
{
    if (!pts || n <= 0 || !dc) return;
    if (DrawShortOutline(pts, n, dc, toDevice)) return;
    VGCCPointBuffLease buff;
    buff->AppendPts(pts, n, toDevice);
    VShapeDrawing::OutputRun(*buff, dc, 1, nullptr);
}

void VShapeDraw(const VShape* elm, CDC* dc, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    VShapeDrawing::Draw(elm, dc, nullptr, toDevice, prm);
}

void VShapeDraw(const VShape* elm, CDC* dc, const VGMatrix& userToPaper, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    VShapeDrawing::Draw(elm, dc, &userToPaper, toDevice, prm);
}

double VShapeDrawChordPitch(const VPoly& poly, double pitch)
{
    const double length = VGGetLength(&poly);
    if (!std::isfinite(length)) return 0.0;
    const double least = length / kVShapeDrawMaxChords;
    return std::isfinite(pitch) && pitch > least ? pitch : least;
}

void VPtDraw(const VPt& pt, CDC* dc, int type, int size)
{
    if (!dc) return;
    const int x = VGCCRound(pt.x), y = VGCCRound(pt.y);
    const int d = type == 5 ? 1 : VGCCRound(size * 0.5);
    switch (type) {
    case 1: dc->Ellipse(x - d, y - d, x + d, y + d); break;
    case 2: dc->Rectangle(x - d, y - d, x + d, y + d); break;
    case 3: {
        // The two strokes of a mark go to the device together, as their MoveTo and LineTo would.
        const POINT ends[4] = {{x - d, y - d}, {x + d, y + d}, {x - d, y + d}, {x + d, y - d}};
        dc->LinePairs(ends, 2);
        break;
    }
    case 4: {
        const POINT tri[3] = {{x - d, y + d}, {x + d, y + d}, {x, y - d}};
        dc->Polygon(tri, 3);
        break;
    }
    case 5:
        dc->MoveTo(x, y);
        dc->LineTo(x, y);
        break;
    case 6: {
        const POINT ends[4] = {{x, y - d}, {x, y + d}, {x - d, y}, {x + d, y}};
        dc->LinePairs(ends, 2);
        break;
    }
    default: break;
    }
}
