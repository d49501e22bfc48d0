// The read conversion's drawn entities: curves, polylines, solids, leaders and hatch boundaries.

#include "VDxfReadConv.h"

#include "VDxfBezierPieces.h"
#include "VDxfEllipseAngle.h"
#include "VDxfHatchMap.h"
#include "VDxfKept.h"
#include "VDxfSplineCurve.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCImage.h"
#include "VCircle.h"
#include "VDxfEllipse.h"
#include "VDxfHatch.h"
#include "VDxfHatchPath.h"
#include "VDxfInsert.h"
#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfPoly.h"
#include "VDxfSpline.h"
#include "VEllipse.h"
#include "VGDist.h"
#include "VGMove.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VSpline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool Same(const VPt& a, const VPt& b) { return VIsZero(a.x - b.x) && VIsZero(a.y - b.y); }

// The point list of edges and polyline vertices: an arc from sa to ea, counter-clockwise unless
// ccw is 0, joined to the list.
void AppendArc(VPoly* list, std::vector<double>* z, const VPt& c, const double& r, const double& sa, const double& ea,
               const double& zv, unsigned char ccw = 1)
{
    VArc arc(c.x, c.y, r, VDegToRad(sa), VDegToRad(ea), ccw);
    const int n = list->GetPtNum();
    if (n > 0 && Same(arc.end, *list->Pt(n - 1))) arc.Turn();
    if (n == 0 || !Same(arc.start, *list->Pt(list->GetPtNum() - 1))) {
        list->AddPt(arc.start);
        if (z) z->push_back(zv);
    }
    const int k = list->AddPt(arc.end);
    if (z) z->push_back(zv);
    if (k > 0) list->SetHalf(k - 1, arc.mid);
}

void AppendLine(VPoly* list, std::vector<double>* z, const VPt& s, const VPt& e, const double& zs, const double& ze)
{
    const int n = list->GetPtNum();
    if (!(n > 0 && Same(*list->Pt(n - 1), s))) {
        list->AddPt(s);
        if (z) z->push_back(zs);
    }
    list->AddPt(e);
    if (z) z->push_back(ze);
}

// A hatch edge keeps a clockwise arc as the angles 360 - start and 360 - end, flag 73 set to 0.
double EdgeAngle(const double& stored, int ccw) { return ccw ? stored : 360.0 - stored; }

// An arc edge or an elliptic one running all the way round.
bool WholeTurn(const double& start, const double& end) { return VIsZero(std::fabs(end - start) - 360.0) != 0; }

// An ellipse alone in its path from 0 to 2 pi "degrees", as older exports of this program wrote a
// filled one (clockwise) and writers that take the angles for radians do: a sliver to the letter,
// but the whole ellipse they meant.
bool RadiansWholeEllipse(const VDxfHEllipse& e, bool alone)
{
    return alone && VIsZero(e.StartAngle) && std::fabs(e.EndAngle - VGetPi(2)) < 1e-9;
}

// Points of an edge joined to the list: turned round when the edge was written from its other
// end, the point it shares with the list taken once.
void JoinEdgePoints(VPoly* list, std::vector<VPt>* pts)
{
    if (pts->empty()) return;
    const int m = list->GetPtNum();
    if (m > 0 && Same(pts->back(), *list->Pt(m - 1)) && !Same(pts->front(), *list->Pt(m - 1)))
        std::reverse(pts->begin(), pts->end());
    for (size_t k = 0; k < pts->size(); ++k)
        if (k > 0 || list->GetPtNum() == 0 || !Same((*pts)[k], *list->Pt(list->GetPtNum() - 1))) list->AddPt((*pts)[k]);
}

// An elliptic arc edge as chords joined to the list, each straying less than tol from the curve.
// The edge's angles are directions from the centre in the ellipse's own frame, as peers keep them.
void AppendEllipseArc(VPoly* list, const VDxfHEllipse& e, double tol)
{
    const double a = VGetDist(0, 0, e.MajorX, e.MajorY), ratio = e.Ratio;
    if (!(a > 0) || !(ratio > 0) || !std::isfinite(a) || !std::isfinite(ratio)) return;
    const double tilt = std::atan2(e.MajorY, e.MajorX), b = a * ratio;
    const int ccw = e.CounterClockwise ? 1 : 0;
    auto param = [ratio](double degrees) {
        const double t = VDegToRad(degrees);
        return std::atan2(std::sin(t) / ratio, std::cos(t));
    };
    const double u0 = param(EdgeAngle(e.StartAngle, ccw)), u1 = param(EdgeAngle(e.EndAngle, ccw));
    double sweep = std::fmod(ccw ? u1 - u0 : u0 - u1, VGetPi(2));
    if (sweep < 0) sweep += VGetPi(2);
    if (VIsZero(sweep)) return;
    // A chord over a step du of the parameter strays at most r du^2 / 8 from the curve, r the
    // larger semi-axis: writers that store a ratio above 1 make the second one the larger.
    const double step = std::sqrt(8.0 * tol / std::max(a, b));
    const int n = static_cast<int>(
        std::min(static_cast<double>(VDxfReadConv::kMaxEdgeChords), std::max(1.0, std::ceil(sweep / step))));
    const double ct = std::cos(tilt), st = std::sin(tilt);
    std::vector<VPt> pts(static_cast<size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const double u = u0 + (ccw ? 1.0 : -1.0) * sweep * k / n;
        const double x = a * std::cos(u), y = b * std::sin(u);
        pts[static_cast<size_t>(k)] = VPt{e.X + x * ct - y * st, e.Y + x * st + y * ct};
    }
    JoinEdgePoints(list, &pts);
}

// A spline edge as the curve of its degree, knots and weights, as chords each straying less
// than tol from it. Knots the file leaves out are the clamped uniform ones peers take then;
// knots that make no curve of the control points leave the control points joined straight.
void AppendSplineEdge(VPoly* list, const VDxfHSpline& e, double tol)
{
    VDxfSpline s;
    s.Degree = e.Degree;
    const int n = e.PtCnt(), p = e.Degree;
    const bool weighted = static_cast<int>(e.WArray.size()) == n;
    for (int i = 0; i < n; ++i) {
        s.AddX(e.X(i));
        s.AddY(e.Y(i));
        s.AddZ(0.0);
        s.SetW(i, weighted ? e.W(i) : 1.0);
    }
    if (e.NotCnt() == 0 && p >= 1 && n > p) {
        for (int i = 0; i < n + p + 1; ++i) s.AddNot(std::min(std::max(i - p, 0), n - p));
    } else {
        s.KnotArray = e.KnotArray;
    }
    std::vector<VPt> pieces, pts;
    std::vector<double> z;
    // Half the tolerance for the cubic pieces, half for their chords.
    if (!VDxfSplineBezierPoints(s, tol * 0.5, &pieces, &z) || pieces.size() < 4) {
        for (int i = 0; i < n; ++i) pts.push_back(VPt{e.X(i), e.Y(i)});
        JoinEdgePoints(list, &pts);
        return;
    }
    // A chord over a step h of a cubic's parameter strays at most h^2 / 8 times its greatest
    // second derivative, 6 times the larger second difference of its points.
    const size_t count = (pieces.size() - 1) / 3;
    std::vector<int> steps(count);
    double all = 0;
    for (size_t k = 0; k < count; ++k) {
        const VPt* q = &pieces[3 * k];
        const VPt d1 = q[0] - q[1] * 2.0 + q[2], d2 = q[1] - q[2] * 2.0 + q[3];
        const double bend = 6.0 * std::max(std::hypot(d1.x, d1.y), std::hypot(d2.x, d2.y));
        const double m = std::ceil(std::sqrt(bend / (8.0 * tol * 0.5)));
        steps[k] = static_cast<int>(std::min(1e9, std::max(1.0, std::isfinite(m) ? m : 1.0)));
        all += steps[k];
    }
    // Past the limit of an edge, every piece gives up chords alike.
    const double thin = std::min(1.0, VDxfReadConv::kMaxEdgeChords / std::max(1.0, all));
    pts.push_back(pieces[0]);
    for (size_t k = 0; k < count; ++k) {
        const VPt* q = &pieces[3 * k];
        const int m = std::max(1, static_cast<int>(steps[k] * thin));
        for (int j = 1; j <= m; ++j) {
            const double t = static_cast<double>(j) / m, u = 1 - t;
            pts.push_back(q[0] * (u * u * u) + q[1] * (3 * t * u * u) + q[2] * (3 * t * t * u) + q[3] * (t * t * t));
        }
    }
    JoinEdgePoints(list, &pts);
}

// A polyline's vertices as a spline through them, its division points built.
VSpline* SplineOf(const VPoly& poly)
{
    auto* sp = new VSpline;
    *sp = poly;
    sp->ResetDivPt(-1);
    return sp;
}

} // namespace

// ------------------------------------------------------------------ shapes

void VDxfReadConv::EntityArc(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject&,
                             VCElmAttr attr, int layerNo)
{
    const auto& a = static_cast<const VDxfArc&>(rec);
    const double z = a.Z;
    AddElement(
        target,
        new VArcAng(a.X, a.Y, a.Radius, VDegToRad(a.StartAngle), VDegToRad(a.EndAngle), static_cast<unsigned char>(1)),
        attr, matNo, layerNo, sheet, nullptr, &z, nullptr);
}

void VDxfReadConv::EntityCircle(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                const VDxfObject&, VCElmAttr attr, int layerNo)
{
    const auto& c = static_cast<const VDxfCircle&>(rec);
    const double z = c.Z;
    AddElement(target, new VCircle(c.X, c.Y, c.Radius), attr, matNo, layerNo, sheet, nullptr, &z, nullptr);
}

void VDxfReadConv::EntityEllipse(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                 const VDxfObject&, VCElmAttr attr, int layerNo)
{
    const auto& e = static_cast<const VDxfEllipse&>(rec);
    const double a = VGetDist(0, 0, e.MajorX, e.MajorY), b = a * e.Ratio;
    const double tilt = VGetAngle(0, 0, e.MajorX, e.MajorY);
    const VPt c{e.X, e.Y};
    VShape* s;
    if (VIsZero(e.StartParam) && VIsZero(e.EndParam - VGetPi(2)))
        s = new VEllipse(c, a, b, tilt);
    else
        // The arc runs counter-clockwise from its start parameter to its end one.
        s = new VEllipseArc(c, a, b, VDxfEllipseDirOfParam(a, b, tilt, e.StartParam),
                            VDxfEllipseDirOfParam(a, b, tilt, e.EndParam), static_cast<unsigned char>(1), tilt);
    const double z = e.Z;
    AddElement(target, s, attr, matNo, layerNo, sheet, nullptr, &z, nullptr);
}

void VDxfReadConv::EntityLine(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject&,
                              VCElmAttr attr, int layerNo)
{
    const auto& l = static_cast<const VDxfLine&>(rec);
    m_z.assign({l.StartZ, l.EndZ});
    AddElement(target, new VLine(l.StartX, l.StartY, l.EndX, l.EndY), attr, matNo, layerNo, sheet, &m_z, nullptr,
               nullptr);
}

void VDxfReadConv::EntityPoint(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject&,
                               VCElmAttr attr, int layerNo)
{
    const auto& p = static_cast<const VDxfPoint&>(rec);
    m_z.assign({p.Z});
    AddElement(target, new VPoint(p.X, p.Y), attr, matNo, layerNo, sheet, &m_z, nullptr, nullptr);
}

void VDxfReadConv::EntityLWPoly(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                const VDxfObject&, VCElmAttr attr, int layerNo)
{
    const auto& p = static_cast<const VDxfLWPoly&>(rec);
    auto* poly = new VPoly;
    for (int i = 0; i < p.PtCnt(); ++i) poly->AddPt(p.X(i), p.Y(i));
    poly->closed = (p.Flags & 1) ? 1 : 0;
    for (int i = 0; i < p.PtCnt(); ++i) ApplyBulge(poly, i, p.F(i));
    const double width = p.ConstantWidth > 0 ? p.ConstantWidth : p.VertexWidth;
    WithWidth(width, &attr);
    VDxfSetPolyWidth(AddElement(target, poly, attr, matNo, layerNo, sheet, nullptr, nullptr, nullptr), width);
}

void VDxfReadConv::WithWidth(double width, VCElmAttr* attr)
{
    // A polyline drawn wide is drawn with a pen of that width.
    if (width > 0 && std::isfinite(width) && width < 100.0)
        attr->pen = static_cast<BYTE>(PenFromWeight(static_cast<int>(std::lround(width * 100.0))));
}

void VDxfReadConv::EntityPoly(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject&,
                              VCElmAttr attr, int layerNo)
{
    const auto& p = static_cast<const VDxfPoly&>(rec);
    VPoly poly;
    std::vector<double> z, bulge;
    bool bulges = false;
    for (VDxfRec* r = p.TopData(); r; r = p.NextData(r)) {
        if (r->GetID() == VDXF_VERTEX) {
            const auto* v = static_cast<const VDxfVertex*>(r);
            poly.AddPt(v->X, v->Y);
            z.push_back(v->Z);
            bulge.resize(poly.GetPtNum(), 0.0);
            bulge.back() = v->Bulge;
            if (!VIsZero(v->Bulge)) bulges = true;
        } else if (r->GetID() == VDXF_LINE) {
            const auto* l = static_cast<const VDxfLine*>(r);
            AppendLine(&poly, &z, {l->StartX, l->StartY}, {l->EndX, l->EndY}, l->StartZ, l->EndZ);
        } else if (r->GetID() == VDXF_ARC) {
            const auto* a = static_cast<const VDxfArc*>(r);
            AppendArc(&poly, &z, {a->X, a->Y}, a->Radius, a->StartAngle, a->EndAngle, a->Z);
        }
        bulge.resize(poly.GetPtNum(), 0.0);
    }
    poly.closed = (p.Flags & 1) ? 1 : 0;
    if (bulges)
        for (int i = 0; i < poly.GetPtNum(); ++i) ApplyBulge(&poly, i, bulge[i]);
    VShape* s;
    if (p.Flags & 6) {
        if (p.CurveType == 5 || p.CurveType == 6 || p.CurveType == 8) {
            auto* bz = new VBezier;
            *bz = poly;
            bz->mode = p.CurveType == 6 ? 1 : 0;
            bz->ResetDivPt();
            s = bz;
        } else {
            s = SplineOf(poly);
        }
    } else {
        s = new VPoly(poly);
    }
    const double width = std::max(p.StartWidth, p.EndWidth);
    WithWidth(width, &attr);
    VDxfSetPolyWidth(AddElement(target, s, attr, matNo, layerNo, sheet, &z, nullptr, nullptr), width);
}

void VDxfReadConv::EntitySpline(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                const VDxfObject&, VCElmAttr attr, int layerNo)
{
    const auto& p = static_cast<const VDxfSpline&>(rec);
    std::vector<VPt> pieces;
    std::vector<double> z;
    // Pieces that only stand for the file's own spline: the record keeps the spline for the export.
    bool standsFor = false;
    if (VDxfIsBezierSpline(p)) {
        for (int i = 0; i < p.PtCnt(); ++i) {
            pieces.push_back({p.X(i), p.Y(i)});
            z.push_back(p.Z(i));
        }
    } else if (p.FPtCnt() == 0) {
        standsFor = VDxfSplineBezierPoints(p, kCurveTolerance, &pieces, &z);
        if (!standsFor) {
            pieces.clear();
            z.clear();
        }
    }
    if (pieces.size() >= 4) {
        // The curve as cubic pieces joined end to end: the drawing's Bezier curve, the same curve.
        auto* bz = new VBezier;
        bz->mode = 1;
        size_t n = pieces.size();
        const bool closed = n >= 7 && VIsZero(pieces[0].x - pieces[n - 1].x) && VIsZero(pieces[0].y - pieces[n - 1].y);
        if (closed) --n;
        for (size_t i = 0; i < n; ++i) bz->AddPt(pieces[i].x, pieces[i].y, 0);
        z.resize(n);
        bz->closed = closed ? 1 : 0;
        bz->ResetDivPt();
        VCElm* made = AddElement(target, bz, attr, matNo, layerNo, sheet, &z, nullptr, nullptr);
        if (made && standsFor) VDxfSetKeptSpline(made, p);
        return;
    }
    auto* sp = new VSpline;
    sp->closed = (p.Flags & 1) ? 1 : 0;
    z.clear();
    if (p.FPtCnt() > 0) {
        for (int i = 0; i < p.FPtCnt(); ++i) {
            sp->AddPt(p.FX(i), p.FY(i), 1);
            z.push_back(p.FZ(i));
        }
    } else {
        // Knots that do not fit the control points: the control points as they stand.
        for (int i = 0; i < p.PtCnt(); ++i) {
            sp->AddPt(p.X(i), p.Y(i), 1);
            z.push_back(p.Z(i));
        }
    }
    AddElement(target, sp, attr, matNo, layerNo, sheet, &z, nullptr, nullptr);
}

void VDxfReadConv::EntityLeader(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                const VDxfObject&, VCElmAttr attr, int layerNo)
{
    const auto& l = static_cast<const VDxfLeader&>(rec);
    VPoly poly;
    std::vector<double> z;
    for (int i = 0; i < l.PtCnt(); ++i) {
        poly.AddPt(l.X(i), l.Y(i));
        z.push_back(l.Z(i));
    }
    if (l.ArrowFlag != 0) attr.arrowS = 1;
    VShape* s = l.PathType == 1 ? static_cast<VShape*>(SplineOf(poly)) : new VPoly(poly);
    AddElement(target, s, attr, matNo, layerNo, sheet, &z, nullptr, nullptr);
}

void VDxfReadConv::EntitySolid(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject&,
                               VCElmAttr attr, int layerNo)
{
    const auto& so = static_cast<const VDxfSolid&>(rec);
    SetVCElmFaceFlag(&attr, attr.color == 255 ? 1 : 2);
    attr.faceColor = attr.color;
    auto* poly = new VPoly;
    poly->closed = 1;
    std::vector<double> z;
    const int order[4] = {0, 1, 3, 2};
    for (int k : order) {
        if (k == 3 && VIsZero(so.X[3] - so.X[2]) && VIsZero(so.Y[3] - so.Y[2])) continue;
        poly->AddPt(so.X[k], so.Y[k]);
        z.push_back(so.Z[k]);
    }
    AddElement(target, poly, attr, matNo, layerNo, sheet, &z, nullptr, nullptr);
}

// ------------------------------------------------------------------ hatches

bool VDxfReadConv::Encloses(const VPoly& boundary, bool cutHere)
{
    if (boundary.GetPtNum() >= 3 || boundary.IsRPoly()) return true;
    // Two points without an arc enclose nothing to fill: the boundary is left out and counted, so
    // that the hatch is not lost without a word. What is left of a path this conversion cut
    // itself is no fault of the file, and goes without one.
    if (!cutHere) m_damaged.Add("囲む範囲のないハッチング境界 (2点以下)");
    return false;
}

void VDxfReadConv::ConvertHatch(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                const VDxfObject&, VCElmAttr attr, int layerNo)
{
    const auto& h = static_cast<const VDxfHatch&>(rec);
    VCElmFace face;
    face = VCElmFace{};
    attr.faceColor = attr.color;
    if (h.SolidFill == 1) {
        SetVCElmFaceFlag(&attr, attr.color == 255 ? 1 : 2);
    } else {
        face.type = 2;
        face.hatch = static_cast<BYTE>(HatchKindFromPattern(h));
        m_hatchScale = HatchPatternScaleOfKind(h, face.hatch);
        m_hatchName = h.PatternName;
    }
    attr.flags |= VCELMATTR_FRAME;
    const VCElmFace* f = h.SolidFill == 0 ? &face : nullptr;
    for (VDxfRec* r = h.PolyPaths.TopData(); r; r = h.PolyPaths.NextData(r)) {
        if (r->GetID() != VDXF_HPOLY) continue;
        const auto* p = static_cast<const VDxfHPoly*>(r);
        auto* poly = new VPoly;
        poly->closed = 1;
        for (int i = 0; i < p->PtCnt(); ++i) poly->AddPt(p->X(i), p->Y(i));
        for (int i = 0; i < p->PtCnt(); ++i) ApplyBulge(poly, i, p->F(i));
        if (Encloses(*poly))
            AddElement(target, poly, attr, matNo, layerNo, sheet, nullptr, nullptr, f);
        else
            delete poly;
    }
    VPoly list;
    list.closed = 1;
    int path = -1;
    // Set once an edge of the path became an element of its own: a whole ellipse or circle stands
    // apart from the rest. Every other edge, a spline's curve too, joins the one outline.
    bool cut = false;
    auto flush = [&] {
        if (list.GetPtNum() > 0 && Encloses(list, cut))
            AddElement(target, new VPoly(list), attr, matNo, layerNo, sheet, nullptr, nullptr, f);
        list.Clear();
        list.closed = 1;
        cut = false;
    };
    for (VDxfRec* r = h.Edges.TopData(); r; r = h.Edges.NextData(r)) {
        // Each boundary path is its own outline: islands are not joined to the loop around them.
        const int no = VDxfEdgePathNo(r);
        if (no != path) {
            flush();
            path = no;
        }
        switch (r->GetID()) {
        case VDXF_HLINE: {
            const auto* l = static_cast<const VDxfHLine*>(r);
            AppendLine(&list, nullptr, {l->StartX, l->StartY}, {l->EndX, l->EndY}, 0, 0);
            break;
        }
        case VDXF_HARC: {
            const auto* a = static_cast<const VDxfHArc*>(r);
            if (WholeTurn(a->StartAngle, a->EndAngle)) {
                AddElement(target, new VCircle(a->X, a->Y, a->Radius), attr, matNo, layerNo, sheet, nullptr, nullptr,
                           f);
                cut = true;
            } else {
                const int ccw = a->CounterClockwise ? 1 : 0;
                AppendArc(&list, nullptr, {a->X, a->Y}, a->Radius, EdgeAngle(a->StartAngle, ccw),
                          EdgeAngle(a->EndAngle, ccw), 0, static_cast<unsigned char>(ccw));
            }
            break;
        }
        case VDXF_HELLIPSE: {
            const auto* e = static_cast<const VDxfHEllipse*>(r);
            const VDxfRec* next = h.Edges.NextData(r);
            const bool alone = list.GetPtNum() == 0 && (!next || VDxfEdgePathNo(next) != no);
            if (WholeTurn(e->StartAngle, e->EndAngle) || RadiansWholeEllipse(*e, alone)) {
                const double ax = VGetDist(0, 0, e->MajorX, e->MajorY);
                AddElement(target,
                           new VEllipse(VPt{e->X, e->Y}, ax, ax * e->Ratio, VGetAngle(0, 0, e->MajorX, e->MajorY)),
                           attr, matNo, layerNo, sheet, nullptr, nullptr, f);
                cut = true;
            } else {
                AppendEllipseArc(&list, *e, kCurveTolerance);
            }
            break;
        }
        case VDXF_HSPLINE: AppendSplineEdge(&list, *static_cast<const VDxfHSpline*>(r), kCurveTolerance); break;
        default: break;
        }
    }
    flush();
    m_hatchScale = 1.0;
    m_hatchName.Empty();
}
