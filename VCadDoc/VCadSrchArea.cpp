// The area search: records inside an area, crossing its outline or, as faces, containing it.

#include "VArc.h"
#include "VBezier.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadChildIndex.h"
#include "VCadSrch.h"
#include "VCadSrchInternal.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VGBounds.h"
#include "VGCross.h"
#include "VGInside.h"
#include "VGdbTbl.h"
#include "VItem.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VSpline.h"

#include <cmath>

using namespace vcadsrch;

namespace {

// The area in the form the membership tests take.
struct Area {
    // Points either at the caller's own shape or into owned, so an Area must not outlive the shape
    // it was prepared from. Null means that no usable form was found.
    const VShape* shape = nullptr;
    std::unique_ptr<VShape> owned;
    // Bounds of the converted form, not of the raw area. The walk uses them to drop tables and
    // records cheaply before the exact tests run.
    VGdbRect box;
};

// The kinds the membership tests take as they are.
void AreaAsItIs(const VShape& area, Area* out) { out->shape = &area; }

// The cast holds only because kAreaForm names this function in the row of the three-point circle.
// The conversion is needed because kAreaKind has no tests for that kind.
void AreaAsCircle(const VShape& area, Area* out)
{
    out->owned = std::make_unique<VCircle>(static_cast<const VCir3Pt&>(area));
    out->shape = out->owned.get();
}

// Every other kind is taken as its polyline.
void AreaAsPoly(const VShape& area, Area* out)
{
    auto poly = std::make_unique<VPoly>();
    // When the conversion fails, shape stays null, which PrepareArea reports as 0, and the search
    // then finds nothing.
    if (!VShapeToVPoly(&area, poly.get())) return;
    out->owned = std::move(poly);
    out->shape = out->owned.get();
}

// Indexed by VShapeID: the form an area of the kind is searched with.
constexpr void (*kAreaForm[])(const VShape&, Area*) = {
    AreaAsPoly, AreaAsPoly, AreaAsPoly, AreaAsItIs, AreaAsCircle, AreaAsPoly, AreaAsPoly,
    AreaAsItIs, AreaAsPoly, AreaAsItIs, AreaAsItIs, AreaAsItIs,   AreaAsItIs, AreaAsPoly,
    AreaAsPoly, AreaAsPoly, AreaAsPoly, AreaAsPoly, AreaAsPoly,
};

// Brings the area into a form that kAreaKind has tests for and then takes the bounds of that form.
// The order matters, since the box must enclose the shape that is really tested. Returns 0 when
// either step fails.
int PrepareArea(const VShape* area, Area* out)
{
    VShapeKindRow(kAreaForm, area, AreaAsPoly)(*area, out);
    if (!out->shape) return 0;
    VRect r;
    if (!VShapeToVRect(out->shape, &r)) return 0;
    out->box.Set(r);
    return 1;
}

// What an area of a form the tests take answers: whether a point, and a shape, lie inside it.
struct AreaKind {
    // Null in the rows of kinds that cannot contain anything; PtIn and ShapeIn read that as "not
    // inside".
    int (*pt)(const VPt&, const VShape&) = nullptr;
    int (*shape)(const VShape&, const VShape&) = nullptr;
};

// The casts to T here and in ShapeInArea rely on kAreaKind keeping each kAreaOf entry at the index
// of its own kind.
template <class T> int PtInArea(const VPt& p, const VShape& area) { return VGAreaIn(&p, &static_cast<const T&>(area)); }
template <class T> int ShapeInArea(const VShape& s, const VShape& area)
{
    return VGAreaIn(&s, &static_cast<const T&>(area));
}
template <class T> constexpr AreaKind kAreaOf{PtInArea<T>, ShapeInArea<T>};

// Indexed by VShapeID: the forms an area takes (PrepareArea) and their tests.
constexpr AreaKind kAreaKind[] = {
    {},
    {},
    {},
    kAreaOf<VCircle>,
    {},
    {},
    {},
    kAreaOf<VRect>,
    {},
    kAreaOf<VPoly>,
    kAreaOf<VSpline>,
    kAreaOf<VBezier>,
    kAreaOf<VEllipse>,
    {},
    {},
    {},
    {},
    {},
    {},
};

int PtIn(const VPt& p, const VShape* area)
{
    const AreaKind k = VShapeKindRow(kAreaKind, area);
    return k.pt ? k.pt(p, *area) : 0;
}

// Also called with a record's face as the container, so area is not always a prepared form; kinds
// with an empty row answer 0.
int ShapeIn(const VShape* s, const VShape* area)
{
    const AreaKind k = VShapeKindRow(kAreaKind, area);
    return k.shape ? k.shape(*s, *area) : 0;
}

// The face rule: the whole area inside a closed shape.
int NotFace(const VShape&, const VShape&) { return 0; }
// The roles are swapped against the other tests: here the record's shape is the container and the
// search area is what must lie inside it.
int AreaInShape(const VShape& area, const VShape& face) { return ShapeIn(&area, &face); }

// ShapeIn has no row for three-point circles, so the face is rebuilt as a centre and radius circle
// first.
int AreaInCir3Pt(const VShape& area, const VShape& face)
{
    const VCircle c(static_cast<const VCir3Pt&>(face));
    return ShapeIn(&area, &c);
}

// An open curve encloses nothing, so the closed flag is tested before the geometry.
template <class T> int AreaInClosed(const VShape& area, const VShape& face)
{
    return static_cast<const T&>(face).closed && ShapeIn(&area, &face) ? 1 : 0;
}

// Indexed by VShapeID of the face.
constexpr int (*kAreaInFace[])(const VShape&, const VShape&) = {
    NotFace,
    NotFace,
    NotFace,
    AreaInShape,
    AreaInCir3Pt,
    NotFace,
    NotFace,
    AreaInShape,
    NotFace,
    AreaInClosed<VPoly>,
    AreaInClosed<VSpline>,
    AreaInClosed<VBezier>,
    AreaInShape,
    NotFace,
    NotFace,
    NotFace,
    NotFace,
    NotFace,
    NotFace,
};

int AreaInFace(const VShape* area, const VShape* face)
{
    return VShapeKindRow(kAreaInFace, face, NotFace)(*area, *face);
}

// The point a crossing search tests for inside when the outline does not cross.
int FirstPoint(const VShape* s, VPt* p);

int PointFirst(const VShape& s, VPt* p)
{
    *p = static_cast<const VPoint&>(s).pt;
    return 1;
}

int LineFirst(const VShape& s, VPt* p)
{
    *p = static_cast<const VLine&>(s).start;
    return 1;
}

// A point on the outline is wanted, not the centre, because the caller concludes from it on which
// side of the area the outline lies. Centre (10, 5) with radius 3 gives (13, 5).
int CircleFirst(const VShape& s, VPt* p)
{
    const auto& c = static_cast<const VCircle&>(s);
    *p = VPt{c.center.x + c.radius, c.center.y};
    return 1;
}

int Cir3PtFirst(const VShape& s, VPt* p)
{
    *p = static_cast<const VCir3Pt&>(s).p1;
    return 1;
}

// The middle point is taken because it is stored on the arc itself and needs no angle calculation.
int ArcFirst(const VShape& s, VPt* p)
{
    *p = static_cast<const VArc&>(s).mid;
    return 1;
}

// Angle arcs and elliptic arcs from their start.
template <class T> int StartFirst(const VShape& s, VPt* p)
{
    *p = static_cast<const T&>(s).GetStart();
    return 1;
}

int RectFirst(const VShape& s, VPt* p)
{
    const auto& r = static_cast<const VRect&>(s);
    *p = VPt{r.x1, r.y1};
    return 1;
}

int RectAngFirst(const VShape& s, VPt* p)
{
    *p = static_cast<const VRectAng&>(s).corner1;
    return 1;
}

// Pt(0) is null for a curve without points; then 0 is returned and p keeps its old value.
template <class T> int VertexFirst(const VShape& s, VPt* p)
{
    const VPt* q = static_cast<const T&>(s).Pt(0);
    if (q) *p = *q;
    return q ? 1 : 0;
}

// The end of the first axis.
int EllipseFirst(const VShape& s, VPt* p)
{
    // The axis is turned by the tilt: centre (0, 0), first radius 4 and a tilt of a quarter turn
    // give (0, 4).
    const auto& e = static_cast<const VEllipse&>(s);
    const VPt c = e.GetCenter();
    *p = VPt{c.x + e.GetR1() * std::cos(e.tilt), c.y + e.GetR1() * std::sin(e.tilt)};
    return 1;
}

int FrameFirst(const VShape& s, VPt* p)
{
    *p = static_cast<const VFrame&>(s).origin;
    return 1;
}

int ItemFirst(const VShape& s, VPt* p)
{
    *p = static_cast<const VItem&>(s).p1;
    return 1;
}

// Goes back through FirstPoint, so a mix whose first element is itself a mix is resolved down to a
// plain shape. An empty mix gives 0.
int MixFirst(const VShape& s, VPt* p)
{
    const auto& m = static_cast<const VMix&>(s);
    return m.GetElmNum() > 0 && m.Elm(0) ? FirstPoint(m.Elm(0), p) : 0;
}

// Serves the kinds without a directly stored outline point, by way of their polyline, and is also
// the fallback of FirstPoint.
int OutlineFirst(const VShape& s, VPt* p)
{
    VPoly poly;
    if (!VShapeToVPoly(&s, &poly) || !poly.Pt(0)) return 0;
    *p = *poly.Pt(0);
    return 1;
}

// Indexed by VShapeID.
constexpr int (*kFirstPoint[])(const VShape&, VPt*) = {
    OutlineFirst,
    PointFirst,
    LineFirst,
    CircleFirst,
    Cir3PtFirst,
    ArcFirst,
    StartFirst<VArcAng>,
    RectFirst,
    RectAngFirst,
    VertexFirst<VPoly>,
    VertexFirst<VSpline>,
    VertexFirst<VBezier>,
    EllipseFirst,
    StartFirst<VEllipseArc>,
    OutlineFirst,
    FrameFirst,
    ItemFirst,
    MixFirst,
    OutlineFirst,
};

int FirstPoint(const VShape* s, VPt* p) { return VShapeKindRow(kFirstPoint, s, OutlineFirst)(*s, p); }

// One point of the curve's point buffer inside the area is enough. Other kinds return 0, and so
// does a curve that InArea has already turned into a polyline.
int SplinePtIn(const VShape* s, const VShape* area)
{
    const VPtBuff* pts = nullptr;
    if (s->GetID() == VShapeIDSpline) pts = static_cast<const VSpline*>(s)->PtBuff();
    if (s->GetID() == VShapeIDBezier) pts = static_cast<const VBezier*>(s)->PtBuff();
    if (!pts) return 0;
    for (int i = 0; i < pts->GetNum(); ++i)
        if (const VPt* q = pts->Get(i))
            if (PtIn(*q, area)) return 1;
    return 0;
}

// One object serves a whole search, so that the matrix lookup in m_cache is shared by all its
// records. It keeps references to the search settings and the area, and both must live as long as
// the walk.
class AreaWalk {
public:
    AreaWalk(const VCadSrch& srch, const Area& area) : m_srch(srch), m_area(area) {}

    // Tests one element against the flags, cheapest test first: the record filter, the bounding
    // box, and only then the shape taken to paper. The first rule that holds decides; with none of
    // the three area flags set the result is 0.
    int InArea(const VGdbRec* rec)
    {
        if (!VIsVCadSrchOK(rec, &m_srch, kRulePick)) return 0;
        const auto* elm = dynamic_cast<const VCElm*>(rec);
        const VShape* shape = elm ? elm->GetVShape() : nullptr;
        if (!shape) return 0;
        const unsigned short f = m_srch.GetSrchFlag();
        const VShape* area = m_area.shape;
        // If the whole bounding box lies inside the area, so does the shape, which saves the copy
        // and the transformation below. This also answers a search with both flags, as a record
        // wholly inside is a hit there too.
        if (f & VCSRCH_IN) {
            VRect box;
            if (rec->GetRect().Get(&box) && ShapeIn(&box, area)) return 1;
        }
        // Keeps the transformed copy alive until the function ends, because shape points into it
        // from here on.
        std::unique_ptr<VShape> owned;
        const VCMat* mat = Mat(rec);
        if (mat) {
            const VGMatrix& gm = mat->GetVGMat();
            // Equal scales keep a circle a circle, so a transformed clone is exact. With unequal
            // scales the shape goes through a polyline without arcs instead; strings are cloned in
            // both cases.
            if (shape->GetID() == VShapeIDString || VMatrixIsSameXYScale(gm)) {
                owned.reset(shape->Clone());
            } else {
                auto poly = std::make_unique<VPoly>();
                if (!VShapeToVPoly(shape, poly.get())) return 0;
                // The polyline is still in the record's own units, so the paper step of 0.1 is
                // divided by the scale. At scale 2 the inverse scale is 0.5, the step 0.05, and
                // MatrixUP brings it back to 0.1 on paper.
                poly->ArcToLine(0.1 * (~gm).GetScaleX());
                owned = std::move(poly);
            }
            owned->MatrixUP(gm);
            shape = owned.get();
        }
        if ((f & VCSRCH_CROSS) && (f & VCSRCH_IN) && SplinePtIn(shape, area)) return 1;
        if ((f & VCSRCH_CROSS) && VGIsCross(shape, area)) return 1;
        if (f & VCSRCH_IN) {
            // With both flags the crossing test above has already failed, so the outline lies
            // entirely on one side and a single point of it decides. With the inside flag alone
            // the whole shape has to be tested.
            if (f & VCSRCH_CROSS) {
                VPt p;
                if (FirstPoint(shape, &p) && PtIn(p, area)) return 1;
            } else if (ShapeIn(shape, area)) {
                return 1;
            }
        }
        // Images and OLE objects count as faces whatever their attributes say; any other element
        // needs an attribute record that does not rule the face out.
        if (f & VCSRCH_FACE) {
            const int id = rec->GetID();
            const VCElmAttr* attr = elm->ElmAttr();
            const bool face = id == VGDBID_IMAGE || id == VGDBID_OLE || (attr && !IsVCElmFaceNot(attr->flags));
            if (face && AreaInFace(area, shape)) return 1;
        }
        return 0;
    }

    // Returns 0 to let the caller go on with the next child, or the id of a record that was taken
    // in place of an element.
    int Walk(const VGdbRec* rec, VCBuff* out)
    {
        const VCGRPTYPE kind = GetVCGrpType(rec);
        if (kind == VCGRPTYPE_PARTS || kind == VCGRPTYPE_TBL) {
            if (!EnterTable(rec, m_area.box, m_srch, kRulePick)) return 0;
            const auto* tbl = static_cast<const VGdbTbl*>(rec);
            int ret = 0;
            VCadForChildren(tbl, m_area.box, [&](const VGdbRec* c) {
                if (!c->VUndoRec::IsOKRec()) return true;
                const int r = Walk(c, out);
                if (!r) return true;
                // A non-zero id ends the loop, so the remaining children cannot add the same
                // parent again. The level whose own id matches turns it into 0, and its siblings
                // are still visited; other levels pass it further up.
                ret = r == rec->GetID() ? 0 : r;
                return false;
            });
            return ret;
        }
        if (kind != VCGRPTYPE_ELM || !rec->GetRect().IsOK(m_area.box) || !InArea(rec)) return 0;
        int ret = 0;
        // Promote may return null, in which case nothing is recorded, but ret is still handed up.
        // The cast is needed because the result buffer holds non-const records.
        if (VGdbRec* taken = Promote(const_cast<VGdbRec*>(rec), m_srch.GetSrchDataMode(), &ret)) out->Add(taken, 0);
        return ret;
    }

private:
    const VCMat* Mat(const VGdbRec* rec)
    {
        if (rec->MatNo() < 0) return nullptr;
        // The root is asked for once, from the first record that has a matrix number. filled is
        // set even if the answer is null, so the lookup is not repeated; the records of one search
        // must therefore share one root.
        if (!m_cache.filled) {
            m_cache.cdb = rec->GetCdb();
            m_cache.filled = true;
        }
        return m_cache.cdb ? m_cache.cdb->GetVCMat(rec->MatNo()) : nullptr;
    }

    const VCadSrch& m_srch;
    const Area& m_area;
    MatCache m_cache;
};

} // namespace

int VCadSrch::Srch(const VMatrix& m, const VGdbRec* root, const VShape* area, VCBuff* out) const
{
    if (!root || !area) return 0;
    // A point goes to the point search, which applies the aperture. This is the one case in which
    // the view matrix m is used here.
    if (area->GetID() == VShapeIDPoint) {
        const VPt p = static_cast<const VPoint*>(area)->pt;
        return Srch(m, root, &p, out);
    }
    Area a;
    if (!PrepareArea(area, &a)) return 0;
    // Collected apart from out, so that the returned count covers this call alone even if out
    // already holds records. With a null out the call just counts.
    VCBuff found;
    if (root->IsOKRec()) AreaWalk(*this, a).Walk(root, &found);
    if (out) out->Add(&found, 0);
    return found.GetNum();
}

int VCadSrch::Srch(const VMatrix& m, const VCBuff* recs, const VShape* area, VCBuff* out) const
{
    if (!recs || !area) return 0;
    if (area->GetID() == VShapeIDPoint) {
        const VPt p = static_cast<const VPoint*>(area)->pt;
        return Srch(m, recs, &p, out);
    }
    Area a;
    if (!PrepareArea(area, &a)) return 0;
    VCBuff found;
    // One walk for the whole list, so the matrix lookup is done once for all entries.
    AreaWalk walk(*this, a);
    for (int i = 0; i < recs->GetNum(); ++i) {
        VGdbRec* r = recs->Get(i);
        if (!r || !r->IsOKRec()) continue;
        // A group in the list is tested as an element and added as itself, without its children
        // being walked and without promotion by the data mode. Everything else takes the same path
        // as in a tree search.
        if (IsVCElmGrp(r)) {
            if (r->GetRect().IsOK(a.box) && walk.InArea(r)) found.Add(r, 0);
        } else {
            walk.Walk(r, &found);
        }
    }
    if (out) out->Add(&found, 0);
    return found.GetNum();
}
