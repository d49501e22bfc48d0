#include "VCadCKTexts.h"

#include "VArc.h"
#include "VCadOpsEvent.h"
#include "VCircle.h"
#include "VDocMgr.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VSpline.h"

#include <cmath>

namespace {

const char* const kCrLf = "\r\n";

CString XY(VDocMgr* man, const VPt& p) { return "X=" + man->ZRndText(p.x, 0) + ",Y=" + man->ZRndText(p.y, 0) + kCrLf; }
CString D(VDocMgr* man, const double& v) { return man->DRndText(v, 0); }
CString A(VDocMgr* man, const double& radians) { return man->ARndText(radians, 0); }
double Dist(const VPt& a, const VPt& b) { return VGetDist(a.x, a.y, b.x, b.y); }
double Dir(const VPt& a, const VPt& b) { return VGGetAngle(a, b); }

CString SideText(const VPt& p1, const VPt& p2, const VPt& p3)
{
    switch (VJudgePos(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y)) {
    case 1: return "3点目は、左側にあります。";
    case -1: return "3点目は、右側にあります。";
    default: return "3点目は、線上にあります。";
    }
}

void RectText(VDocMgr* man, const VRectAng& r, CString* out)
{
    *out += XY(man, r.corner1);
    *out += "DX=" + D(man, r.GetDx()) + ",DY=" + D(man, r.GetDy()) + kCrLf;
    *out += "A=" + A(man, r.angle) + kCrLf;
    *out += kCrLf;
}

void ArcText(VDocMgr* man, const VArc& a, CString* out)
{
    *out += XY(man, a.start);
    *out += XY(man, a.end);
    *out += XY(man, a.mid);
    *out += kCrLf;
    *out += "R=" + D(man, a.GetR()) + kCrLf;
    *out += kCrLf;
    *out += XY(man, a.GetCenter());
    *out += kCrLf;
    *out += "L=" + D(man, VGGetLength(&a)) + kCrLf;
}

void CircleText(VDocMgr* man, const VCircle& c, CString* out)
{
    *out += XY(man, c.center);
    *out += kCrLf;
    *out += "R=" + D(man, c.radius) + kCrLf;
    *out += kCrLf;
    *out += "L=" + D(man, VGGetLength(&c)) + kCrLf;
}

} // namespace

bool VCadCKCross(const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4, VPt* at)
{
    const double den = (p1.x - p2.x) * (p3.y - p4.y) - (p1.y - p2.y) * (p3.x - p4.x);
    if (!(std::fabs(den) > VGetZero())) return false;
    const double t = ((p1.x - p3.x) * (p3.y - p4.y) - (p1.y - p3.y) * (p3.x - p4.x)) / den;
    const VPt i{p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
    if (!std::isfinite(i.x) || !std::isfinite(i.y)) return false;
    if (at) *at = i;
    return true;
}

VPt VCadCKFoot(const VPt& a, const VPt& b, const VPt& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (Dist(a, b) <= VGetZero() || !(l2 > 0.0)) return a;
    const double u = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    return VPt{a.x + u * dx, a.y + u * dy};
}

CString VCadCKPt2DistText(VDocMgr* man, const VPt& p1, const VPt& p2)
{
    return XY(man, p1) + XY(man, p2) + kCrLf + "D=" + D(man, Dist(p1, p2)) + ",A=" + A(man, Dir(p1, p2)) + kCrLf;
}

CString VCadCKPt4CrossText(VDocMgr* man, const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4)
{
    CString out = XY(man, p1) + XY(man, p2) + XY(man, p3) + XY(man, p4);
    VPt i;
    if (VCadCKCross(p1, p2, p3, p4, &i)) out += kCrLf + XY(man, i);
    return out;
}

CString VCadCKInAngText(VDocMgr* man, const VPt& vertex, const VPt& s, const VPt& e)
{
    const double a = VGetInAngle(s.x, s.y, e.x, e.y, vertex.x, vertex.y, 1);
    CString out = XY(man, vertex) + XY(man, s) + XY(man, e) + kCrLf;
    out += "A=" + A(man, a) + kCrLf + kCrLf;
    out += "D=" + D(man, Dist(vertex, s)) + kCrLf;
    out += "D=" + D(man, Dist(vertex, e)) + kCrLf + kCrLf;
    out += SideText(vertex, s, e) + kCrLf;
    return out;
}

CString VCadCKPt3VertText(VDocMgr* man, const VPt& p1, const VPt& p2, const VPt& p3)
{
    const VPt f = VCadCKFoot(p1, p2, p3);
    // On the line the direction to the foot is undefined; it reads 0.
    const double d = Dist(p3, f);
    const double a = d > VGetZero() ? Dir(p3, f) : 0.0;
    CString out = XY(man, p1) + XY(man, p2) + XY(man, p3) + kCrLf;
    out += "D=" + D(man, d) + ",A=" + A(man, a) + kCrLf + kCrLf;
    out += SideText(p1, p2, p3) + kCrLf;
    return out;
}

namespace {

// The report text of each kind the check reads.
void NoText(VDocMgr*, const VShape&, CString*) {}

void LineText(VDocMgr* man, const VShape& shape, CString* out)
{
    const auto& l = static_cast<const VLine&>(shape);
    *out += XY(man, l.start) + XY(man, l.end) + kCrLf;
    *out += "D=" + D(man, VGGetLength(&l)) + ",A=" + A(man, Dir(l.start, l.end)) + kCrLf;
}

void CircleRowText(VDocMgr* man, const VShape& shape, CString* out)
{
    CircleText(man, static_cast<const VCircle&>(shape), out);
}

void Cir3PtText(VDocMgr* man, const VShape& shape, CString* out)
{
    CircleText(man, VCircle(static_cast<const VCir3Pt&>(shape)), out);
}

void ArcRowText(VDocMgr* man, const VShape& shape, CString* out) { ArcText(man, static_cast<const VArc&>(shape), out); }

void ArcAngText(VDocMgr* man, const VShape& shape, CString* out)
{
    ArcText(man, VArc(static_cast<const VArcAng&>(shape)), out);
}

void RectAngText(VDocMgr* man, const VRectAng& r, CString* out)
{
    RectText(man, r, out);
    *out += "L=" + D(man, VGGetLength(&r)) + kCrLf;
}

void RectRowText(VDocMgr* man, const VShape& shape, CString* out)
{
    RectAngText(man, VRectAng(static_cast<const VRect&>(shape)), out);
}

void RectAngRowText(VDocMgr* man, const VShape& shape, CString* out)
{
    RectAngText(man, static_cast<const VRectAng&>(shape), out);
}

void PolyText(VDocMgr* man, const VShape& shape, CString* out)
{
    const auto& p = static_cast<const VPoly&>(shape);
    for (int i = 0; i < p.GetPtNum(); ++i) *out += XY(man, *p.Pt(i));
    *out += kCrLf;
    *out += "L=" + D(man, VGGetLength(&p)) + kCrLf;
}

void SplineText(VDocMgr* man, const VShape& shape, CString* out)
{
    const VPtBuff* pts = static_cast<const VSpline&>(shape).PtBuff();
    for (int i = 0; pts && i < pts->GetNum(); ++i) *out += XY(man, *pts->Get(i));
    *out += kCrLf;
    *out += "L=" + D(man, VGGetLength(&shape)) + kCrLf;
}

void EllipseText(VDocMgr* man, const VShape& shape, CString* out)
{
    RectText(man, VRectAng(static_cast<const VEllipse&>(shape)), out);
    *out += "L=" + D(man, VGGetLength(&shape)) + kCrLf;
}

void EllipseArcText(VDocMgr* man, const VShape& shape, CString* out)
{
    const auto& e = static_cast<const VEllipseArc&>(shape);
    RectText(man, VRectAng(e), out);
    *out += "SA=" + A(man, e.sa) + kCrLf;
    *out += "EA=" + A(man, e.ea) + kCrLf;
    *out += "L=" + D(man, VGGetLength(&shape)) + kCrLf;
}

// Indexed by VShapeID.
constexpr void (*kCheckText[])(VDocMgr*, const VShape&, CString*) = {
    NoText,      NoText,         LineText, CircleRowText, Cir3PtText, ArcRowText,  ArcAngText,
    RectRowText, RectAngRowText, PolyText, SplineText,    NoText,     EllipseText, EllipseArcText,
    NoText,      NoText,         NoText,   NoText,        NoText,
};

} // namespace

void CheckElmText(VCadOpsEvent* cmd, const VShape* shape, CString* out)
{
    VDocMgr* man = cmd ? cmd->GetCmdMan() : nullptr;
    if (!man || !shape || !out) return;
    VShapeKindRow(kCheckText, shape, NoText)(man, *shape, out);
}
