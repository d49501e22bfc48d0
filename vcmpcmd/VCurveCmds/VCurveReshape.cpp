/*
 * Finds the piece of a picked element that a reshaping command works on, builds a bent or resized
 * copy of the element, and puts that copy into the record. A pick becomes a chord and a middle
 * point through kSegment; the new shape comes from kReshape, or from VCurveDropVertex when a
 * vertex goes; VCurveStoreShape then swaps it in. Both tables are indexed by shape kind, so their
 * rows must keep the order of VShapeID. Picks come out in paper coordinates while reshaping works
 * in the record's own, so a caller converts its point in between.
 */
#include "VCurveReshape.h"

#include "VArc.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadOpsPickElm.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VPoly.h"
#include "VRect.h"
#include "VShapeKinds.h"
#include "VUndoJob.h"

namespace {

// The segment a pick holds on a shape of each kind: a line itself, a circle by its radius to
// the right, an arc by its chord, and any other kind the side or arc of its polyline picked.
using SegmentRow = bool (*)(const VShape&, const VCExSrchElmPtPrm&, int inner, VCurveSegment*);

bool LineSegment(const VShape& shape, const VCExSrchElmPtPrm&, int, VCurveSegment* seg)
{
    const auto& l = static_cast<const VLine&>(shape);
    seg->chord = l;
    seg->mid = VPt{(l.start.x + l.end.x) / 2, (l.start.y + l.end.y) / 2};
    return true;
}

bool CircleSegment(const VCircle& c, VCurveSegment* seg)
{
    // A circle has no chord, so the line from the centre to its rightmost point stands in: its
    // length is the radius and its end lies on the circumference. With centre (10, 5) and radius
    // 3, both that end and mid are (13, 5).
    seg->chord = VLine(c.center, VPt{c.center.x + c.radius, c.center.y});
    seg->mid = seg->chord.end;
    return true;
}

bool CircleRowSegment(const VShape& shape, const VCExSrchElmPtPrm&, int, VCurveSegment* seg)
{
    return CircleSegment(static_cast<const VCircle&>(shape), seg);
}

bool Cir3PtSegment(const VShape& shape, const VCExSrchElmPtPrm&, int, VCurveSegment* seg)
{
    return CircleSegment(VCircle(static_cast<const VCir3Pt&>(shape)), seg);
}

bool ArcSegment(const VArc& a, VCurveSegment* seg)
{
    seg->chord = VLine(a.start, a.end);
    seg->mid = a.mid;
    seg->arc = 1;
    return true;
}

bool ArcRowSegment(const VShape& shape, const VCExSrchElmPtPrm&, int, VCurveSegment* seg)
{
    return ArcSegment(static_cast<const VArc&>(shape), seg);
}

bool ArcAngSegment(const VShape& shape, const VCExSrchElmPtPrm&, int, VCurveSegment* seg)
{
    return ArcSegment(VArc(static_cast<const VArcAng&>(shape)), seg);
}

bool PolySegment(const VShape& shape, const VCExSrchElmPtPrm& prm, int inner, VCurveSegment* seg)
{
    VPoly poly;
    if (!VShapeToVPoly(&shape, &poly)) return false;
    const int n = poly.GetPtNum();
    if (n < 2) return false;
    int i = prm.m_Idx;
    seg->kind = prm.m_Kind;
    // A vertex hit stands for the segment starting at that vertex. The last vertex of an open
    // polyline starts none, so it takes the segment before it: of 4 points, vertex 3 gives segment
    // 2. With inner set, either end vertex is refused instead.
    if (prm.m_Kind == VCEXSRCH_KIND_POINT) {
        if (poly.closed && n < 3) return false;
        if (!poly.closed && (i == n - 1 || (inner && i == 0))) {
            if (inner) return false;
            i = n - 2;
        }
    }
    if (i < 0 || i >= n) return false;
    seg->idx = i;
    // The modulo closes the outline: on a closed shape of 4 points, segment 3 runs from point 3
    // back to point 0.
    seg->chord = VLine(*poly.Pt(i), *poly.Pt((i + 1) % n));
    VArc arc;
    if (poly.IsArc(i) && poly.GetArc(i, &arc)) {
        seg->mid = arc.mid;
        seg->arc = 1;
    }
    // Also reached when GetArc fails on an arc segment, which is then held as a straight one.
    if (!seg->arc)
        seg->mid = VPt{(seg->chord.start.x + seg->chord.end.x) / 2, (seg->chord.start.y + seg->chord.end.y) / 2};
    return true;
}

// Indexed by VShapeID.
constexpr SegmentRow kSegment[] = {
    PolySegment, PolySegment, LineSegment, CircleRowSegment, Cir3PtSegment, ArcRowSegment, ArcAngSegment,
    PolySegment, PolySegment, PolySegment, PolySegment,      PolySegment,   PolySegment,   PolySegment,
    PolySegment, PolySegment, PolySegment, PolySegment,      PolySegment,
};

// A shape of each kind reshaped through q: a circle's radius, an arc's middle, the arc of side
// idx of a polyline (lines and rectangles become polylines); null for a kind not reshaped.
using ReshapeRow = std::unique_ptr<VShape> (*)(const VShape&, int idx, const VPt& q);

std::unique_ptr<VShape> NoReshape(const VShape&, int, const VPt&) { return nullptr; }

std::unique_ptr<VShape> CircleReshape(const VShape& shape, int, const VPt& q)
{
    auto c = std::make_unique<VCircle>(static_cast<const VCircle&>(shape));
    c->radius = VGGetDist(c->center, q);
    return c;
}

// The centre stays and the result is a plain circle, so the three defining points are given up.
std::unique_ptr<VShape> Cir3PtReshape(const VShape& shape, int, const VPt& q)
{
    const VCircle from(static_cast<const VCir3Pt&>(shape));
    return std::make_unique<VCircle>(from.center, VGGetDist(from.center, q));
}

// Start and end stay, so q alone decides the bulge and its side. A VArcAng comes back as a VArc.
template <class T> std::unique_ptr<VShape> ArcReshape(const VShape& shape, int, const VPt& q)
{
    auto a = std::make_unique<VArc>(static_cast<const T&>(shape));
    a->mid = q;
    return a;
}

std::unique_ptr<VShape> PolyReshape(const VShape& shape, int idx, const VPt& q)
{
    auto p = std::make_unique<VPoly>(static_cast<const VPoly&>(shape));
    if (!p->SetHalf(idx, q)) return nullptr;
    return p;
}

// Converted first, because a line or rectangle cannot hold a curved side: a line becomes a
// two-point polyline whose segment 0 is the arc.
std::unique_ptr<VShape> AsPolyReshape(const VShape& shape, int idx, const VPt& q)
{
    auto p = std::make_unique<VPoly>();
    if (!VShapeToVPoly(&shape, p.get()) || !p->SetHalf(idx, q)) return nullptr;
    return p;
}

// Indexed by VShapeID.
constexpr ReshapeRow kReshape[] = {
    NoReshape,     NoReshape,     AsPolyReshape, CircleReshape, Cir3PtReshape, ArcReshape<VArc>, ArcReshape<VArcAng>,
    AsPolyReshape, AsPolyReshape, PolyReshape,   NoReshape,     NoReshape,     NoReshape,        NoReshape,
    NoReshape,     NoReshape,     NoReshape,     NoReshape,     NoReshape,
};

} // namespace

int VCurvePickSegment(VDocMgr* manager, const VPt& p, int inner, VCurveSegment* out)
{
    VCExSrchElmPtPrm prm;
    VGdbRec* rec = VCadOpsPickElm(manager, p, {2, 3, 4, 5, 6, 7, 8, 9}, &prm);
    if (!rec || !out) return 0;
    const VShape* shape = static_cast<const VCElm*>(rec)->GetVShape();
    if (!shape) return 0;
    VCurveSegment seg;
    seg.rec = rec;
    seg.shapeId = shape->GetID();
    // Set before the row runs, since PolySegment overwrites it with the kind the search reported;
    // lines, circles and arcs keep this value.
    seg.kind = VCEXSRCH_KIND_SEGMENT;
    if (!VShapeKindRow(kSegment, shape, PolySegment)(*shape, prm, inner, &seg)) return 0;
    // The rows read the record's own coordinates, so chord and mid must both go through its matrix
    // to agree on paper.
    if (const VCMat* mat = rec->GetMat()) {
        seg.chord.MatrixUP(mat->GetVGMat());
        VMatrixUP(seg.mid, mat->GetVGMat());
    }
    *out = seg;
    return 1;
}

std::unique_ptr<VShape> VCurveReshape(const VShape* shape, int idx, const VPt& q)
{
    if (!shape) return nullptr;
    return VShapeKindRow(kReshape, shape, NoReshape)(*shape, idx, q);
}

std::unique_ptr<VShape> VCurveDropVertex(const VShape* shape, int i)
{
    if (!shape) return nullptr;
    const int id = shape->GetID();
    if (id != VShapeIDPoly && id != VShapeIDRect && id != VShapeIDRectAng) return nullptr;
    auto p = std::make_unique<VPoly>();
    if (!VShapeToVPoly(shape, p.get())) return nullptr;
    const int n = p->GetPtNum();
    if (i < 0 || i >= n || n < 3) return nullptr;
    // Copied by value before DelPt changes the points that Pt refers to.
    const VPt v = *p->Pt(i);
    // The joining segment's index after the removal. In a closed outline of 4 points, dropping
    // vertex 2 leaves segment 1 between its neighbours; dropping vertex 0 shifts the others down,
    // and the closing segment 2 joins them.
    const int j = i == 0 ? n - 2 : i - 1;
    if (!p->DelPt(i) || !p->SetHalf(j, v)) return nullptr;
    return p;
}

int VCurveStoreShape(VDocMgr* manager, VGdbRec* rec, std::unique_ptr<VShape> shape, const CString& undoTitle)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    if (!doc || !rec || !shape || !IsVCElmGrp(rec)) return 0;
    VCanvas* view = manager->GetView();
    const VGdbAttr* attr = manager->GetAttr(-1);
    const VMatrix* pc = view ? &view->CPMat() : nullptr;
    VRect before;
    // Taken before the swap, because the old extent is lost afterwards and the old drawing would
    // not be repainted.
    const bool hadBox = VCadDocGetRect(rec, &before, attr, pc) != 0;
    {
        VUndoJob job(&doc->undo, undoTitle);
        if (!static_cast<VCElm*>(rec)->SetVShape(shape.get())) return 0;
        // Let go only after SetVShape succeeds; on failure the unique_ptr still frees the shape.
        shape.release();
    }
    doc->modified = 1;
    VRect after;
    if (VCadDocGetRect(rec, &after, attr, pc))
        manager->InvalidateEdit(hadBox ? (before | after) : after);
    else if (hadBox)
        manager->InvalidateEdit(before);
    if (view) VCadDocSetDispArea(view, manager->GetCadPage(-1));
    return 1;
}
