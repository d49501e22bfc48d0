/*
 * Applies one grip edit to the shape of an element record. VCExChgPt finds the routine for the
 * shape's kind through kEdit; the routine works on a copy and hands back an Edit, and only then is
 * the element's own shape replaced. Lines and arcs borrow PolyEdit by posing as two-point
 * polylines. Rectangles, ellipses and text are moved to paper coordinates, edited there and moved
 * back, because their perpendiculars and angles are taken on paper. Grip indexes follow the
 * numbering of the search.
 */
#include "VCExChgPt.h"
#include "VCExChgPtGrips.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCadData.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VItem.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VMix.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VSpline.h"
#include "VString.h"

#include <cmath>

namespace {

// What an edit routine hands back. A null shape with VCEXCHGPT_NONE is a refused edit; a null
// shape with VCEXCHGPT_VOID says that the edit leaves no usable shape, which the caller learns
// from the code alone.
struct Edit {
    std::unique_ptr<VShape> shape; // null: nothing to store
    int code = VCEXCHGPT_NONE;
};

VPt Mid(const VPt& a, const VPt& b) { return VPt{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

VPt Foot(const VPt& a, const VPt& b, const VPt& p)
{
    // Starting from a gives a defined result if VGGetVertST finds no foot and stores nothing.
    VPt f = a;
    VGGetVertST(a, b, p, &f);
    return f;
}

// The transform that turns about c by the angle from c->from to c->to.
VMatrix TurnAbout(const VPt& c, double a)
{
    VMatrix m;
    m.Move(-c.x, -c.y);
    m.Turn(a);
    m.Move(c.x, c.y);
    return m;
}

double AngleBetween(const VPt& c, const VPt& from, const VPt& to) { return VGGetAngle(c, to) - VGGetAngle(c, from); }

Edit PolyEdit(const VPoly& src, const VCExChgPtPrm& prm, const VPt* pt)
{
    Edit e;
    auto poly = std::make_unique<VPoly>(src);
    const int n = poly->GetPtNum();
    const bool half = (prm.m_Flag & VCEXCHGPT_FLAG_HALF) != 0;
    const int ope = prm.m_Ope & 0xFF;
    const int k = prm.m_Idx;
    // With the half flag the index names the arc mid-point of segment k, so an insert there adds
    // no vertex: it sets the mid-point and reports a move.
    if (ope == VCEXCHGPT_OPE_MOVE || (ope == VCEXCHGPT_OPE_INSERT && half)) {
        if (!pt) return e;
        if (half) {
            if (k < 0 || k >= n || !poly->SetHalf(k, *pt)) return e;
        } else if (k < 0 || k >= n || !poly->SetPt(k, *pt)) {
            return e;
        }
        e.code = VCEXCHGPT_MOVED;
    } else if (ope == VCEXCHGPT_OPE_INSERT) {
        // k may equal n here, which puts the point after the last vertex: with 3 vertices, indexes
        // 0 to 3 are taken.
        if (!pt || k < 0 || k > n || !poly->InsPt(k, *pt)) return e;
        e.code = VCEXCHGPT_INSERTED;
    } else if (ope == VCEXCHGPT_OPE_DELETE) {
        if (k < 0 || k >= n) return e;
        if (half)
            poly->DelHalf(k);
        else
            poly->DelPt(k);
        e.code = VCEXCHGPT_DELETED;
        // One vertex is no line: a delete from a 2-vertex polyline leaves 1 and voids the shape.
        // Removing an arc mid-point does not lower the vertex count.
        if (poly->GetPtNum() <= 1) {
            e.code = VCEXCHGPT_VOID;
            return e;
        }
    } else {
        return e;
    }
    e.shape = std::move(poly);
    return e;
}

template <typename Curve> Edit CurveEdit(const Curve& src, const VCExChgPtPrm& prm, const VPt* pt)
{
    Edit e;
    auto c = std::make_unique<Curve>(src);
    const int n = c->GetPtNum();
    const int k = prm.m_Idx;
    switch (prm.m_Ope & 0xFF) {
    case VCEXCHGPT_OPE_MOVE:
        if (!pt || k < 0 || k >= n || !c->SetPt(k, *pt, 1)) return e;
        e.code = VCEXCHGPT_MOVED;
        break;
    case VCEXCHGPT_OPE_INSERT:
        if (!pt || k < 0 || k > n || !c->InsPt(k, *pt, 1)) return e;
        e.code = VCEXCHGPT_INSERTED;
        break;
    case VCEXCHGPT_OPE_DELETE:
        if (k < 0 || k >= n) return e;
        c->DelPt(k, 1);
        e.code = VCEXCHGPT_DELETED;
        if (c->GetPtNum() <= 1) {
            e.code = VCEXCHGPT_VOID;
            return e;
        }
        break;
    default: return e;
    }
    e.shape = std::move(c);
    return e;
}

VPoly LinePoly(const VLine& l)
{
    VPoly p;
    p.AddPt(l.start);
    p.AddPt(l.end);
    return p;
}

Edit LineEdit(const VLine& l, const VCExChgPtPrm& prm, const VPt* pt)
{
    Edit e;
    if ((prm.m_Ope & 0xFF) == VCEXCHGPT_OPE_DELETE) {
        e.code = VCEXCHGPT_VOID;
        return e;
    }
    e = PolyEdit(LinePoly(l), prm, pt);
    if (e.shape) {
        const auto* p = static_cast<const VPoly*>(e.shape.get());
        // A moved end leaves 2 points and becomes a VLine again; an inserted point makes 3 and the
        // result stays a polyline, so the record's shape changes its kind.
        if (p->GetPtNum() == 2) e.shape = std::make_unique<VLine>(*p->Pt(0), *p->Pt(1));
    }
    return e;
}

Edit CircleEdit(const VCircle& c, const VCExChgPtPrm& prm, const VPt* pt)
{
    Edit e;
    const int ope = prm.m_Ope & 0xFF;
    if (ope == VCEXCHGPT_OPE_DELETE) {
        e.code = VCEXCHGPT_VOID;
        return e;
    }
    if (ope != VCEXCHGPT_OPE_MOVE || !pt) return e;
    // The centre stays and the pointer's distance from it becomes the radius, whatever the grip
    // index: centre (0,0) and pointer (3,4) give 5. A pointer on the centre would leave radius 0,
    // so the circle is voided.
    const double r = VGGetDist(c.center, *pt);
    if (VIsZero(r)) {
        e.code = VCEXCHGPT_VOID;
        return e;
    }
    e.shape = std::make_unique<VCircle>(c.center, r);
    e.code = VCEXCHGPT_MOVED;
    return e;
}

Edit ArcEdit(const VArc& a, const VCExChgPtPrm& prm, const VPt* pt)
{
    VPoly p;
    p.AddPt(a.start);
    p.AddPt(a.end);
    // The arc becomes segment 0 of a 2-vertex polyline, so PolyEdit can move its ends by plain
    // index and its bulge through the half flag.
    p.SetHalf(0, a.mid);
    Edit e = PolyEdit(p, prm, pt);
    if (!e.shape) return e;
    const auto* r = static_cast<const VPoly*>(e.shape.get());
    // Points pulled into one place have no length and void the arc. Otherwise it turns back into a
    // VArc only while it is a single arc segment; with a vertex inserted or the mid-point deleted
    // it stays a polyline.
    if (VIsZero(VGGetLength(r))) {
        e.shape.reset();
        e.code = VCEXCHGPT_VOID;
    } else if (r->GetPtNum() == 2 && r->GetArcElmNum() == 1 && r->IsArc(0)) {
        e.shape = std::make_unique<VArc>(r->GetArc(0));
    }
    return e;
}

// The corner polygon P0..P3 of a rectangle kind after the grip edit, in paper coordinates.
bool RectPoly(VPoly* c, const VCExChgPtPrm& prm, const VPt& p)
{
    if (c->GetPtNum() < 4) return false;
    VPt q[4];
    for (int i = 0; i < 4; ++i) q[i] = *c->Pt(i);
    const int k = prm.m_Idx;
    if (k >= 0 && k < 4 && prm.m_Mode == VCEXCHGPT_MODE_ROTATE) {
        const VPt cen = Mid(q[0], q[2]);
        const VMatrix m = TurnAbout(cen, AngleBetween(cen, q[k], p));
        for (VPt& v : q) v = v * m;
    } else if (k >= 0 && k < 4) {
        VPt t = p;
        // Dropping the pointer onto the diagonal through the dragged corner keeps the ratio of the
        // sides; even corners lie on diagonal 0-2, odd ones on 1-3.
        if (prm.m_Flag & VCEXCHGPT_FLAG_ASPECT) t = (k % 2 == 0) ? Foot(q[0], q[2], p) : Foot(q[1], q[3], p);
        const int prev = (k + 3) % 4, next = (k + 1) % 4;
        // The side directions are taken before any corner moves. The opposite corner stays put and
        // the neighbours slide to keep the angles right: with corners (0,0), (4,0), (4,3), (0,3)
        // and corner 2 dragged to (6,5), corner 1 lands on (6,0) and corner 3 on (0,5).
        const VPt sidePrev = q[k] - q[prev], sideNext = q[next] - q[k];
        q[prev] = Foot(t, t + sidePrev, q[prev]);
        q[next] = Foot(t, t + sideNext, q[next]);
        q[k] = t;
    } else if (k >= 4 && k < 8) {
        // Grips 4 to 7 are sides 0 to 3; both ends move square to the side until it passes through
        // the pointer. Index 5 with the pointer at (7,1) takes side (4,0)-(4,3) to (7,0)-(7,3).
        const int i = k - 4, j = (i + 1) % 4;
        const VPt dir = q[j] - q[i];
        q[i] = Foot(p, p + dir, q[i]);
        q[j] = Foot(p, p + dir, q[j]);
    }
    for (int i = 0; i < 4; ++i) c->SetPt(i, q[i]);
    return true;
}

Edit RectEdit(const VShape* shape, const VGMatrix* up, const VCExChgPtPrm& prm, const VPt* pt)
{
    Edit e;
    const VShapeID id = shape->GetID();
    if (!pt) {
        if ((prm.m_Ope & 0xFF) != VCEXCHGPT_OPE_DELETE || id == VShapeIDItem) return e;
        VPoly c;
        if (!VShapeToVPoly(shape, &c)) return e;
        c.closed = 1;
        // A side grip names no vertex: the outline still replaces the rectangle.
        if (prm.m_Idx >= 4 && prm.m_Idx < 8) {
            e.shape = std::make_unique<VPoly>(c);
            e.code = VCEXCHGPT_DELETED;
            return e;
        }
        // The index names a corner here, so the half flag is cleared, or PolyEdit would remove an
        // arc mid-point instead; the caller's block keeps its flag. A rectangle without one corner
        // becomes a closed triangle.
        VCExChgPtPrm del = prm;
        del.m_Flag &= static_cast<BYTE>(~VCEXCHGPT_FLAG_HALF);
        return PolyEdit(c, del, nullptr);
    }
    std::unique_ptr<VShape> paper = VCExGripPaper(shape, up);
    VPt p = *pt;
    if (up) VMatrixUP(p, *up);
    VPoly c;
    if (!VShapeToVPoly(paper.get(), &c) || !RectPoly(&c, prm, p)) return e;
    const VPt q0 = *c.Pt(0), q1 = *c.Pt(1), q2 = *c.Pt(2);
    e.code = VCEXCHGPT_MOVED;
    if (id == VShapeIDRect) {
        e.shape = std::make_unique<VRect>(q0, q2);
    } else if (id == VShapeIDRectAng) {
        e.shape = std::make_unique<VRectAng>(q0, q2, VGGetAngle(q0, q1));
        if (prm.m_Idx == 1 && prm.m_Mode == VCEXCHGPT_MODE_ROTATE) e.code = VCEXCHGPT_ROTATED;
    } else {
        auto item = std::unique_ptr<VItem>(static_cast<VItem*>(paper->Clone()));
        item->p1 = q0;
        item->p2 = q2;
        e.shape = std::move(item);
    }
    if (up) e.shape->MatrixPU(*up);
    return e;
}

template <typename Ell> Edit EllipseEdit(const Ell& src, const VGMatrix* up, const VCExChgPtPrm& prm, const VPt* pt)
{
    Edit e;
    if (!pt) return e;
    auto paper = std::unique_ptr<Ell>(static_cast<Ell*>(VCExGripPaper(&src, up).release()));
    VPt p = *pt;
    if (up) VMatrixUP(p, *up);
    VPoly c;
    const VRectAng box(*paper);
    if (!VShapeToVPoly(&box, &c) || c.GetPtNum() < 4) return e;
    const VPt q0 = *c.Pt(0), q1 = *c.Pt(1), q2 = *c.Pt(2), q3 = *c.Pt(3);
    const VPt cen = paper->GetCenter();
    const double t = paper->tilt;
    // The tilt is undone before the scaling and put back after it, since scaling along the paper
    // axes would skew a tilted ellipse. The moves hold the centre in place.
    auto scaleBy = [&](double sx, double sy) {
        VMatrix m;
        m.Move(-cen.x, -cen.y);
        m.Turn(-t);
        m.Scale(sx, sy);
        m.Turn(t);
        m.Move(cen.x, cen.y);
        paper->Matrix(m);
    };
    switch (prm.m_Idx) {
    case 0:
    case 1: {
        // a-b is the axis through the centre parallel to the dragged side, so r is the new half
        // extent and h the old one. A box 4 high has h = 2; a pointer 3 off the axis scales it by
        // 1.5.
        const VPt a = prm.m_Idx == 0 ? Mid(q1, q2) : Mid(q0, q1);
        const VPt b = prm.m_Idx == 0 ? Mid(q0, q3) : Mid(q2, q3);
        const double r = VGGetDist(p, Foot(a, b, p));
        const double h = (prm.m_Idx == 0 ? VGGetDist(q1, q2) : VGGetDist(q0, q1)) / 2;
        // A flat ellipse has no extent to scale from: the edit is refused.
        if (VIsZero(h) || !std::isfinite(r / h)) return e;
        if (prm.m_Idx == 0)
            scaleBy(1.0, r / h);
        else
            scaleBy(r / h, 1.0);
        break;
    }
    case 4: paper->Matrix(TurnAbout(cen, AngleBetween(cen, q3, p))); break;
    default:
        if constexpr (std::is_same<Ell, VEllipseArc>::value) {
            if (prm.m_Idx == 2) {
                paper->sa = VGGetAngle(cen, p);
                break;
            }
            if (prm.m_Idx == 3) {
                paper->ea = VGGetAngle(cen, p);
                break;
            }
        }
        // An index that fits no grip gives back an equal copy with VCEXCHGPT_NONE. It is cloned
        // from src, already in the record's coordinates, and so leaves before the conversion
        // below.
        e.shape = std::unique_ptr<VShape>(src.Clone());
        return e;
    }
    if (up) paper->MatrixPU(*up);
    e.shape = std::move(paper);
    e.code = VCEXCHGPT_MOVED;
    return e;
}

Edit TextEdit(const VString& src, const VGMatrix* up, const VCExChgPtPrm& prm, const VPt* pt)
{
    Edit e;
    // A delete has no position to work with: the text stays as it is.
    if (!pt) return e;
    auto paper = std::make_unique<VString>(src);
    if (up) paper->MatrixUP(*up);
    VPt p = *pt;
    if (up) VMatrixUP(p, *up);
    // A text whose two points coincide has no direction to turn; the tiny shift along x gives it
    // one.
    if ((prm.m_Idx == 0 || prm.m_Idx == 1) && VGGetDist(paper->p1, paper->p2) == 0.0) paper->p2.x += 0.0001;
    VPt q[4];
    if (!paper->Get4Pt(q)) return e;
    VMatrix m;
    switch (prm.m_Idx) {
    case 0:
        m = TurnAbout(q[1], AngleBetween(q[1], q[0], p));
        e.code = VCEXCHGPT_ROTATED;
        break;
    case 1:
        m = TurnAbout(q[0], AngleBetween(q[0], q[1], p));
        e.code = VCEXCHGPT_ROTATED;
        break;
    case 2: {
        const double full = VGGetDist(q[0], q[2]);
        // The pointer is dropped onto the diagonal from q[0], and its distance along it over the
        // diagonal's length is the factor: 15 on a diagonal of 10 gives 1.5. A factor of 0 would
        // shrink the text to a point, so the size then stays, though the code still says resized.
        const double s = full > 0 ? VGGetDist(q[0], Foot(q[0], q[2], p)) / full : 0.0;
        if (!VIsZero(s)) {
            m.Move(-q[0].x, -q[0].y);
            m.Scale(s);
            m.Move(q[0].x, q[0].y);
        }
        e.code = VCEXCHGPT_RESIZED;
        break;
    }
    default: return e;
    }
    paper->Matrix(m);
    if (up) paper->MatrixPU(*up);
    e.shape = std::move(paper);
    return e;
}

Edit ShapeEdit(const VShape* shape, const VGMatrix* up, VCExChgPtPrm* prm, const VPt* pt);

Edit MixEdit(const VMix& src, const VGMatrix* up, VCExChgPtPrm* prm, const VPt* pt)
{
    Edit e;
    auto mix = std::make_unique<VMix>(src);
    int j = -1, k = -1;
    if (!VMixGetAllPosIdx(mix.get(), prm->m_Idx, &j, &k) || j < 0 || !mix->Elm(j)) return e;
    const int saved = prm->m_Idx;
    // The member's edit must see the member's own index. The overall one is put back right after,
    // since VCExChgPt still uses it for the calls that follow the edit.
    prm->m_Idx = k;
    Edit member = ShapeEdit(mix->Elm(j), up, prm, pt);
    prm->m_Idx = saved;
    e.code = member.code;
    if (member.shape) {
        // The released shape passes to the group; the old member's mode byte is read first and
        // handed along so that the new shape keeps it.
        const BYTE mode = mix->Mode(j) ? *mix->Mode(j) : 0;
        mix->SetElm(j, member.shape.release(), mode);
    } else {
        if (member.code == VCEXCHGPT_NONE) return e;
        mix->DelElm(j);
        if (mix->GetElmNum() == 0) {
            e.code = VCEXCHGPT_VOID;
            return e;
        }
    }
    e.shape = std::move(mix);
    return e;
}

// The edit of each kind at the grip prm names.
using EditRow = Edit (*)(const VShape&, const VGMatrix*, VCExChgPtPrm*, const VPt*);

Edit NoEdit(const VShape&, const VGMatrix*, VCExChgPtPrm*, const VPt*) { return Edit{}; }

// The cast here and those in the row functions below hold only while each function's place in
// kEdit matches the kind, since none of them checks the type.
Edit PolyRowEdit(const VShape& s, const VGMatrix*, VCExChgPtPrm* prm, const VPt* pt)
{
    return PolyEdit(static_cast<const VPoly&>(s), *prm, pt);
}

template <typename Curve> Edit CurveRowEdit(const VShape& s, const VGMatrix*, VCExChgPtPrm* prm, const VPt* pt)
{
    return CurveEdit(static_cast<const Curve&>(s), *prm, pt);
}

Edit LineRowEdit(const VShape& s, const VGMatrix*, VCExChgPtPrm* prm, const VPt* pt)
{
    return LineEdit(static_cast<const VLine&>(s), *prm, pt);
}

Edit CircleRowEdit(const VShape& s, const VGMatrix*, VCExChgPtPrm* prm, const VPt* pt)
{
    return CircleEdit(static_cast<const VCircle&>(s), *prm, pt);
}

// A circle by three points is edited as its circle and stays one by three points.
Edit Cir3PtEdit(const VShape& s, const VGMatrix*, VCExChgPtPrm* prm, const VPt* pt)
{
    Edit e = CircleEdit(VCircle(static_cast<const VCir3Pt&>(s)), *prm, pt);
    if (e.shape) e.shape = std::make_unique<VCir3Pt>(*static_cast<const VCircle*>(e.shape.get()));
    return e;
}

Edit ArcRowEdit(const VShape& s, const VGMatrix*, VCExChgPtPrm* prm, const VPt* pt)
{
    return ArcEdit(static_cast<const VArc&>(s), *prm, pt);
}

// An arc by angles is edited as its arc and stays one by angles while it stays an arc.
Edit ArcAngEdit(const VShape& s, const VGMatrix*, VCExChgPtPrm* prm, const VPt* pt)
{
    Edit e = ArcEdit(VArc(static_cast<const VArcAng&>(s)), *prm, pt);
    if (e.shape && e.shape->GetID() == VShapeIDArc)
        e.shape = std::make_unique<VArcAng>(*static_cast<const VArc*>(e.shape.get()));
    return e;
}

Edit RectRowEdit(const VShape& s, const VGMatrix* up, VCExChgPtPrm* prm, const VPt* pt)
{
    return RectEdit(&s, up, *prm, pt);
}

template <typename Ell> Edit EllipseRowEdit(const VShape& s, const VGMatrix* up, VCExChgPtPrm* prm, const VPt* pt)
{
    return EllipseEdit(static_cast<const Ell&>(s), up, *prm, pt);
}

Edit TextRowEdit(const VShape& s, const VGMatrix* up, VCExChgPtPrm* prm, const VPt* pt)
{
    return TextEdit(static_cast<const VString&>(s), up, *prm, pt);
}

Edit MixRowEdit(const VShape& s, const VGMatrix* up, VCExChgPtPrm* prm, const VPt* pt)
{
    return MixEdit(static_cast<const VMix&>(s), up, prm, pt);
}

// Indexed by VShapeID; points, frames and clothoids have no grips to edit.
constexpr EditRow kEdit[] = {
    NoEdit,
    NoEdit,
    LineRowEdit,
    CircleRowEdit,
    Cir3PtEdit,
    ArcRowEdit,
    ArcAngEdit,
    RectRowEdit,
    RectRowEdit,
    PolyRowEdit,
    CurveRowEdit<VSpline>,
    CurveRowEdit<VBezier>,
    EllipseRowEdit<VEllipse>,
    EllipseRowEdit<VEllipseArc>,
    TextRowEdit,
    NoEdit,
    RectRowEdit,
    MixRowEdit,
    NoEdit,
};

Edit ShapeEdit(const VShape* shape, const VGMatrix* up, VCExChgPtPrm* prm, const VPt* pt)
{
    return VShapeKindRow(kEdit, shape, NoEdit)(*shape, up, prm, pt);
}

} // namespace

int VCExChgPt(VCExChgPtPrm* prm, const VPt* pt)
{
    if (!prm || !prm->m_pRec || !IsVCElmGrp(prm->m_pRec)) return VCEXCHGPT_NONE;
    auto* elm = static_cast<VCElm*>(prm->m_pRec);
    const VShape* shape = elm->GetVShape();
    if (!shape) return VCEXCHGPT_NONE;
    Edit e = ShapeEdit(shape, VCExGripMatrix(elm), prm, pt);
    if (e.shape && e.code != VCEXCHGPT_VOID) {
        // Once SetVShape accepts the shape the element owns it and the pointer is let go;
        // otherwise it is freed here.
        if (elm->SetVShape(e.shape.get())) e.shape.release();
        // Moves leave the numbering of the points alone, so only an insert or a delete passes the
        // index on, after the new shape has been handed over.
        if (e.code == VCEXCHGPT_INSERTED) VCDataInsH(elm, prm->m_Idx, -1);
        if (e.code == VCEXCHGPT_DELETED) VCDataDelH(elm, prm->m_Idx);
    }
    return e.code;
}
