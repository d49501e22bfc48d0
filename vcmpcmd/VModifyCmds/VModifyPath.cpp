/*
 * Measures and cuts a polyline at a point lying on it. VModifyPathPos finds the segment and the
 * length up to the point, and that segment index is what VModifyPathTo and VModifyPathFrom expect
 * as k. Both build a new open polyline and leave the source alone; they do not check that the
 * point lies on segment k.
 */
#include "VModifyPath.h"

#include "VArc.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VLine.h"

std::unique_ptr<VShape> VModifySegment(const VPoly& poly, int k)
{
    VArc arc;
    if (poly.IsArc(k) && poly.GetArc(k, &arc)) return std::make_unique<VArc>(arc);
    VLine line;
    if (!poly.GetLine(k, &line)) return nullptr;
    return std::make_unique<VLine>(line);
}

namespace {

// The length along segment k from its start to p (p on it).
double PartLength(const VPoly& poly, int k, const VPt& p)
{
    const VPt& start = *poly.Pt(k);
    if (VIsZero(VGGetDist(start, p))) return 0.0;
    VArc arc;
    if (poly.IsArc(k) && poly.GetArc(k, &arc)) {
        // The arc is a local copy, so moving its end to p shortens only the copy.
        arc.ChgEnd(p);
        return VGGetLength(&arc);
    }
    return VGGetDist(start, p);
}

} // namespace

int VModifyPathPos(const VPoly& poly, const VPt& p, double* s, int* seg)
{
    double sum = 0.0;
    for (int k = 0; k < poly.GetElmNum(); ++k) {
        const std::unique_ptr<VShape> piece = VModifySegment(poly, k);
        if (!piece) continue;
        // The first hit wins, so a shared vertex belongs to the earlier segment. On (0,0), (10,0),
        // (10,5) the point (10,2) gives s = 10 + 2 = 12 and segment 1, while (10,0) gives s = 10
        // and segment 0.
        if (VIsZero(VGGetDist(piece.get(), p))) {
            if (s) *s = sum + PartLength(poly, k, p);
            if (seg) *seg = k;
            return 1;
        }
        sum += VGGetLength(piece.get());
    }
    return 0;
}

VPoly VModifyPathTo(const VPoly& poly, const VPt& p, int k)
{
    VPoly out;
    out.closed = 0;
    for (int j = 0; j <= k && j < poly.GetPtNum(); ++j) {
        out.AddPt(*poly.Pt(j));
        if (j < k && poly.IsArc(j)) out.SetHalf(j, *poly.Half(j));
    }
    // A point on vertex k would add a segment of no length, so the path ends at that vertex.
    if (VIsZero(VGGetDist(*poly.Pt(k), p))) return out;
    VArc arc;
    const bool isArc = poly.IsArc(k) && poly.GetArc(k, &arc);
    out.AddPt(p);
    if (isArc) {
        arc.ChgEnd(p);
        // The last segment starts at the last point but one. With k = 2 there are vertices 0, 1, 2
        // and p, four points, so the arc's middle goes to index 2.
        out.SetHalf(out.GetPtNum() - 2, arc.mid);
    }
    return out;
}

VPoly VModifyPathFrom(const VPoly& poly, const VPt& p, int k)
{
    VPoly out;
    out.closed = 0;
    const int n = poly.GetPtNum();
    const VPt& next = *poly.Pt((k + 1) % n);
    if (!VIsZero(VGGetDist(next, p))) {
        out.AddPt(p);
        VArc arc;
        if (poly.IsArc(k) && poly.GetArc(k, &arc)) {
            arc.ChgStart(p);
            out.SetHalf(0, arc.mid);
        }
    }
    out.AddPt(next);
    for (int j = k + 1; j < poly.GetElmNum(); ++j) {
        // The modulo closes the path: on a closed square with k = 2 the result is p, vertex 3,
        // then vertex 0.
        out.AddPt(*poly.Pt((j + 1) % n));
        if (poly.IsArc(j)) out.SetHalf(out.GetPtNum() - 2, *poly.Half(j));
    }
    return out;
}
