#include "VDxfStretch.h"

#include "VArc.h"
#include "VCElm.h"
#include "VCadData.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VPoly.h"
#include "VShapeKinds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// No polyline's arcs become more chords than this, however large they are against the tolerance.
constexpr double kMaxChords = 100000;

// The most the linear part of m lengthens a vector: its larger singular value.
double MostStretch(const VMatrix& m)
{
    const double p = m.m11 * m.m11 + m.m21 * m.m21, r = m.m12 * m.m12 + m.m22 * m.m22;
    const double q = m.m11 * m.m12 + m.m21 * m.m22;
    return std::sqrt((p + r) / 2.0 + std::hypot((p - r) / 2.0, q));
}

VEllipseArc EllipseOf(const VArcAng& a) { return VEllipseArc(a.center, a.radius, a.radius, a.sa, a.ea, a.ccw, 0.0); }

// The polyline with each arc as chords whose height stays below tol, and the segment each point
// starts; null when it has no arcs.
std::unique_ptr<VPoly> Chords(const VPoly& p, double tol, std::vector<int>* from)
{
    if (!p.IsRPoly()) return nullptr;
    const int n = p.GetPtNum();
    // The arcs first, each with the chords it needs, so that the count can be held to the limit.
    std::vector<VArcAng> arcs(static_cast<size_t>(n));
    std::vector<double> need(static_cast<size_t>(n), 0.0);
    double total = 0;
    for (int k = 0; k < n; ++k) {
        VArc arc;
        if (!p.IsArc(k) || !p.GetArc(k, &arc)) continue;
        const VArcAng a(arc);
        const double sweep = arc.IsCircle() ? VGetPi(2.0) : a.GetInAngle();
        const double ratio = a.radius > tol ? 1.0 - tol / a.radius : -1.0;
        const double step = ratio > -1.0 ? 2.0 * std::acos(ratio) : VGetPi(0.25);
        const double pieces = std::ceil(sweep / step);
        if (!(pieces >= 1) || !std::isfinite(pieces)) continue;
        // The end as the turn from the start, so that the chords run the arc's own way.
        arcs[static_cast<size_t>(k)] = a;
        arcs[static_cast<size_t>(k)].ea = a.ccw ? a.sa + sweep : a.sa - sweep;
        need[static_cast<size_t>(k)] = pieces;
        total += pieces;
    }
    const double scale = total > kMaxChords ? kMaxChords / total : 1.0;
    auto out = std::make_unique<VPoly>();
    out->closed = p.closed;
    for (int k = 0; k < n; ++k) {
        out->AddPt(*p.Pt(k));
        from->push_back(k);
        const int pieces = static_cast<int>(std::max(1.0, std::floor(need[static_cast<size_t>(k)] * scale)));
        const VArcAng& a = arcs[static_cast<size_t>(k)];
        for (int j = 1; need[static_cast<size_t>(k)] > 0 && j < pieces; ++j) {
            const double t = a.sa + (a.ea - a.sa) * j / pieces;
            out->AddPt(a.center.x + a.radius * std::cos(t), a.center.y + a.radius * std::sin(t));
            from->push_back(k);
        }
    }
    return out;
}

// The heights of a polyline whose points became those of from: each new point at the height of
// the vertex its segment starts at (a polyline with arcs lies in one plane).
void FollowHeights(VGdbRec* rec, int oldCount, const std::vector<int>& from)
{
    if (!VCDataIsH(rec, 0)) return;
    std::vector<double> z(static_cast<size_t>(oldCount), 0.0);
    for (int i = 0; i < oldCount; ++i) {
        VCDataGetH(rec, &z[static_cast<size_t>(i)], i);
        VCDataDelH(rec, i);
    }
    for (size_t i = 0; i < from.size(); ++i) VCDataSetH(rec, z[static_cast<size_t>(from[i])], static_cast<int>(i));
}

// What a kind becomes under a matrix that is not conformal: circles and arcs turn into ellipses
// and their arcs, a polyline's arcs into chords; other kinds transform as they are.
using VStretchRow = std::unique_ptr<VShape> (*)(VCElm* elm, const VShape& s, double tol);

std::unique_ptr<VShape> AsIs(VCElm*, const VShape&, double) { return nullptr; }

std::unique_ptr<VShape> CircleEllipse(VCElm*, const VShape& s, double)
{
    const auto& c = static_cast<const VCircle&>(s);
    return std::make_unique<VEllipse>(c.center, c.radius, c.radius, 0.0);
}

std::unique_ptr<VShape> Cir3PtEllipse(VCElm*, const VShape& s, double)
{
    const VCircle c(static_cast<const VCir3Pt&>(s));
    return std::make_unique<VEllipse>(c.center, c.radius, c.radius, 0.0);
}

std::unique_ptr<VShape> ArcEllipse(VCElm*, const VShape& s, double)
{
    return std::make_unique<VEllipseArc>(EllipseOf(VArcAng(static_cast<const VArc&>(s))));
}

std::unique_ptr<VShape> ArcAngEllipse(VCElm*, const VShape& s, double)
{
    return std::make_unique<VEllipseArc>(EllipseOf(static_cast<const VArcAng&>(s)));
}

std::unique_ptr<VShape> PolyChords(VCElm* elm, const VShape& s, double tol)
{
    const auto& p = static_cast<const VPoly&>(s);
    std::vector<int> from;
    const int count = p.GetPtNum();
    std::unique_ptr<VShape> made = Chords(p, tol, &from);
    if (made) FollowHeights(elm, count, from);
    return made;
}

// Indexed by VShapeID.
constexpr VStretchRow kStretchRows[] = {
    AsIs, AsIs, AsIs, CircleEllipse, Cir3PtEllipse, ArcEllipse, ArcAngEllipse, AsIs, AsIs, PolyChords,
    AsIs, AsIs, AsIs, AsIs, AsIs, AsIs, AsIs, AsIs, AsIs,
};

void Stretch(VCElm* elm, double tol)
{
    const VShape* s = elm->GetVShape();
    if (!s) return;
    std::unique_ptr<VShape> made = VShapeKindRow(kStretchRows, s, &AsIs)(elm, *s, tol);
    if (made && elm->SetVShape(made.get())) made.release();
}

void Walk(VGdbRec* rec, double tol)
{
    if (!rec) return;
    if (rec->GetID() == VGDBID_ELM) {
        Stretch(static_cast<VCElm*>(rec), tol);
        return;
    }
    if (!VGdbIsTblID(rec->GetID())) return;
    auto* t = static_cast<VGdbTbl*>(rec);
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) Walk(c, tol);
}

} // namespace

bool VDxfIsConformal(const VMatrix& m)
{
    const double p = m.m11 * m.m11 + m.m21 * m.m21, r = m.m12 * m.m12 + m.m22 * m.m22;
    const double q = m.m11 * m.m12 + m.m21 * m.m22;
    return std::fabs(p - r) <= 1e-12 * (p + r) && q * q <= 1e-24 * p * r;
}

void VDxfStretchCircles(VGdbRec* tree, const VMatrix& m, double tol)
{
    const double most = MostStretch(m);
    Walk(tree, most > 0.0 && std::isfinite(most) ? tol / most : tol);
}
