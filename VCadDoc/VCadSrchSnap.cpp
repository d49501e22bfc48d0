// The snap: the characteristic points of the records near the cursor, nearest first by kind.

#include "VArc.h"
#include "VBezier.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadSnapRes.h"
#include "VCadSrch.h"
#include "VCadSrchInternal.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGMove.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VSpline.h"
#include "VString.h"

#include <cmath>

using namespace vcadsrch;

namespace vcadsrch {

void Cand::Prepare()
{
    if (prepared) return;
    prepared = true;
    const auto* elm = dynamic_cast<const VCElm*>(rec);
    shape = elm ? elm->GetVShape() : nullptr;
    if (!shape) return;
    paper = shape;
    if (!mat) return;
    const VGMatrix& gm = mat->GetVGMat();
    paperOwned.reset(shape->Clone());
    paperOwned->MatrixUP(gm);
    paper = paperOwned.get();
    if (!VMatrixIsSameXYScale(gm)) return;
    switch (shape->GetID()) {
    case VShapeIDCircle:
    case VShapeIDCir3Pt:
    case VShapeIDArc:
    case VShapeIDArcAng:
    case VShapeIDEllipse:
    case VShapeIDEllipseArc: {
        auto poly = std::make_unique<VPoly>();
        if (!VShapeToVPoly(shape, poly.get())) return;
        poly->MatrixUP(gm);
        approxOwned = std::move(poly);
        break;
    }
    case VShapeIDPoly: {
        const auto* own = static_cast<const VPoly*>(shape);
        if (!own->IsRPoly()) return;
        auto poly = std::make_unique<VPoly>(*own);
        poly->ArcToLine(1.0 * (~gm).GetScaleX());
        poly->MatrixUP(gm);
        approxOwned = std::move(poly);
        break;
    }
    default: break;
    }
    approx = approxOwned.get();
}

} // namespace vcadsrch

namespace {

// The touch points of the tangents from b on the circle (c, r); only those on the arc when an
// arc is given. A point on the circle touches at itself; a point inside has none.
int TangentPts(const VPt& c, const double& r, const VPt& b, const VShape* arc, VPt out[2])
{
    const double d = VGGetDist(c, b);
    if (!(r > 0.0) || !std::isfinite(d)) return 0;
    VPt t[2];
    int n = 0;
    if (std::fabs(d - r) <= VGetZero()) {
        t[n++] = b;
    } else if (d > r) {
        const double base = std::atan2(b.y - c.y, b.x - c.x);
        const double alpha = std::acos(r / d);
        for (double s : {1.0, -1.0})
            t[n++] = VPt{c.x + r * std::cos(base + s * alpha), c.y + r * std::sin(base + s * alpha)};
    }
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (!arc || VGGetDist(arc, t[i]) <= 1e-6 * (1.0 + r)) out[k++] = t[i];
    return k;
}

int Tangent(const VShape* s, const VPt& b, VPt out[2])
{
    switch (s->GetID()) {
    case VShapeIDCircle: {
        const auto* c = static_cast<const VCircle*>(s);
        return TangentPts(c->center, c->radius, b, nullptr, out);
    }
    case VShapeIDCir3Pt: {
        const VCircle c(*static_cast<const VCir3Pt*>(s));
        return TangentPts(c.center, c.radius, b, nullptr, out);
    }
    case VShapeIDArc: {
        const auto* a = static_cast<const VArc*>(s);
        return TangentPts(a->GetCenter(), a->GetR(), b, a, out);
    }
    case VShapeIDArcAng: {
        const auto* a = static_cast<const VArcAng*>(s);
        return TangentPts(a->center, a->radius, b, a, out);
    }
    default: return 0;
    }
}

class SnapCalc {
public:
    SnapCalc(const VCadSrch& srch, CandBuff& buff, const VPt& at, const VPt* base, const VCMat* mat, const double& a)
        : m_srch(srch), m_buff(buff), m_at(at), m_base(base), m_mat(mat), m_best(a)
    {
        if (mat) m_u = ~mat->GetVGMat();
    }

    unsigned short kind = 0;
    VGdbRec* recs[2] = {nullptr, nullptr};
    int idx = -1;
    VPt paper;
    VPt user;

    void Free()
    {
        kind = VCSNAP_FREE;
        paper = m_at;
        user = ToUser(m_at);
    }

    void Run()
    {
        const int n = m_buff.GetNum();
        for (int i = 0; i < n; ++i) m_buff[i].Prepare();
        if (m_srch.IsSnapType(VCSNAP_END))
            for (int i = 0; i < n; ++i) Each(i, &SnapCalc::End);
        if (m_srch.IsSnapType(VCSNAP_ON))
            for (int i = 0; i < n; ++i) Each(i, &SnapCalc::OnLine);
        if (m_base) {
            if (m_srch.IsSnapType(VCSNAP_VERT))
                for (int i = 0; i < n; ++i) Each(i, &SnapCalc::VertCand);
            if (m_srch.IsSnapType(VCSNAP_TANGENT))
                for (int i = 0; i < n; ++i) Each(i, &SnapCalc::TangentCand);
        }
        if (m_srch.IsSnapType(VCSNAP_CENTER))
            for (int i = 0; i < n; ++i) Each(i, &SnapCalc::CenterCand);
        if (m_srch.IsSnapType(VCSNAP_CROSS))
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (i != j && m_buff[i].shape && m_buff[j].shape) Cross(i, j);
        if (kind == 0 || kind == VCSNAP_FREE) {
            if (m_srch.IsSnapType(VCSNAP_MID)) {
                for (int i = 0; i < n; ++i) Each(i, &SnapCalc::DivCand, 2, VCSNAP_MID);
            } else if (m_srch.IsSnapType(VCSNAP_DIV) && m_srch.GetDivCnt() > 1) {
                for (int i = 0; i < n; ++i) Each(i, &SnapCalc::DivCand, m_srch.GetDivCnt(), VCSNAP_DIV);
            }
        }
    }

private:
    const VCadSrch& m_srch;
    CandBuff& m_buff;
    VPt m_at;
    const VPt* m_base;
    const VCMat* m_mat;
    VGMatrix m_u;
    double m_best;
    const Cand* m_cur = nullptr;

    template <typename F, typename... A> void Each(int i, F f, A... args)
    {
        m_cur = &m_buff[i];
        if (m_cur->shape) (this->*f)(args...);
    }

    VPt ToUser(VPt p) const
    {
        if (m_mat) VMatrixPU(p, m_u);
        return p;
    }

    VPt OwnToPaper(VPt p) const
    {
        if (m_cur->mat) VMatrixUP(p, m_cur->mat->GetVGMat());
        return p;
    }

    VPt PaperToOwn(VPt p) const
    {
        if (m_cur->mat) VMatrixPU(p, ~m_cur->mat->GetVGMat());
        return p;
    }

    // A shape of the candidate's own coordinates taken to paper, for distances.
    std::unique_ptr<VShape> OwnPaperCopy(const VShape& own) const
    {
        std::unique_ptr<VShape> c(own.Clone());
        if (m_cur->mat) c->MatrixUP(m_cur->mat->GetVGMat());
        return c;
    }

    void Offer(unsigned short k, const double& d, const VPt& p, const VPt& u, int index, VGdbRec* r2 = nullptr)
    {
        if (!(d < m_best)) return;
        m_best = d;
        kind = k;
        paper = p;
        user = u;
        idx = index;
        recs[0] = m_cur->rec;
        recs[1] = r2;
    }

    void OfferA(unsigned short k, const double& d, const VPt& p, VGdbRec* r2 = nullptr)
    {
        Offer(k, d, p, ToUser(p), -1, r2);
    }

    // A point found on the candidate's own shape.
    void OfferB(unsigned short k, const double& d, const VPt& own)
    {
        const VPt p = OwnToPaper(own);
        Offer(k, d, p, m_cur->mat != m_mat ? ToUser(p) : own, -1);
    }

    void OfferEnd(const VPt& p, const VPt& own, int index)
    {
        Offer(VCSNAP_END, VGGetDist(p, m_at), p, m_cur->mat != m_mat ? ToUser(p) : own, index);
    }

    // ---- end points
    void End() { EndShape(m_cur->paper, m_cur->shape, 0); }

    void EndPoly(const VPoly& p, const VPoly& o, int offset)
    {
        const int n = std::min(p.GetPtNum(), o.GetPtNum());
        for (int i = 0; i < n; ++i) OfferEnd(*p.Pt(i), *o.Pt(i), offset + i);
    }

    void EndShape(const VShape* p, const VShape* o, int offset)
    {
        switch (o->GetID()) {
        case VShapeIDPoint:
            OfferEnd(static_cast<const VPoint*>(p)->pt, static_cast<const VPoint*>(o)->pt, offset);
            break;
        case VShapeIDLine: {
            const auto* lp = static_cast<const VLine*>(p);
            const auto* lo = static_cast<const VLine*>(o);
            OfferEnd(lp->start, lo->start, offset);
            OfferEnd(lp->end, lo->end, offset + 1);
            break;
        }
        case VShapeIDArc: {
            const auto* ap = static_cast<const VArc*>(p);
            const auto* ao = static_cast<const VArc*>(o);
            OfferEnd(ap->start, ao->start, offset);
            OfferEnd(ap->end, ao->end, offset + 1);
            break;
        }
        case VShapeIDArcAng: {
            const auto* ap = static_cast<const VArcAng*>(p);
            const auto* ao = static_cast<const VArcAng*>(o);
            OfferEnd(ap->GetStart(), ao->GetStart(), offset);
            OfferEnd(ap->GetEnd(), ao->GetEnd(), offset + 1);
            break;
        }
        case VShapeIDEllipseArc: {
            const auto* ep = static_cast<const VEllipseArc*>(p);
            const auto* eo = static_cast<const VEllipseArc*>(o);
            OfferEnd(ep->GetStart(), eo->GetStart(), offset);
            OfferEnd(ep->GetEnd(), eo->GetEnd(), offset + 1);
            break;
        }
        case VShapeIDString: {
            const auto* sp = static_cast<const VString*>(p);
            const auto* so = static_cast<const VString*>(o);
            OfferEnd(sp->p1, so->p1, offset);
            OfferEnd(sp->p2, so->p2, offset + 1);
            break;
        }
        case VShapeIDPoly: EndPoly(*static_cast<const VPoly*>(p), *static_cast<const VPoly*>(o), offset); break;
        case VShapeIDSpline: {
            const auto* sp = static_cast<const VSpline*>(p);
            const auto* so = static_cast<const VSpline*>(o);
            const int n = std::min(sp->GetPtNum(), so->GetPtNum());
            for (int i = 0; i < n; ++i) OfferEnd(*sp->Pt(i), *so->Pt(i), offset + i);
            break;
        }
        case VShapeIDBezier: {
            const auto* bp = static_cast<const VBezier*>(p);
            const auto* bo = static_cast<const VBezier*>(o);
            const int n = std::min(bp->GetPtNum(), bo->GetPtNum());
            for (int i = 0; i < n; ++i) OfferEnd(*bp->Pt(i), *bo->Pt(i), offset + i);
            break;
        }
        case VShapeIDRect:
        case VShapeIDRectAng:
        case VShapeIDFrame:
        case VShapeIDItem: {
            VPoly pp, po;
            if (VShapeToVPoly(p, &pp) && VShapeToVPoly(o, &po)) EndPoly(pp, po, offset);
            break;
        }
        case VShapeIDMix: {
            const auto* mp = static_cast<const VMix*>(p);
            const auto* mo = static_cast<const VMix*>(o);
            const int n = std::min(mp->GetElmNum(), mo->GetElmNum());
            int at = offset;
            for (int i = 0; i < n; ++i) {
                if (mp->Elm(i) && mo->Elm(i)) EndShape(mp->Elm(i), mo->Elm(i), at);
                at += VGGetVShapeToPtNum(mo->Elm(i));
            }
            break;
        }
        default: break;
        }
    }

    // ---- on the line
    void OnLine()
    {
        VPt foot;
        if (VGGetVert(m_cur->Working(), m_at, &foot)) OfferA(VCSNAP_ON, VGGetDist(foot, m_at), foot);
    }

    // ---- perpendicular from the base point
    void VertCand() { VertShape(m_cur->Working(), m_cur->shape); }

    void VertPoly(const VPoly& w)
    {
        for (int k = 0; k < w.GetElmNum(); ++k) {
            VPt foot;
            if (w.IsArc(k)) {
                VArc arc;
                if (!w.GetArc(k, &arc) || !VGGetVert(&arc, *m_base, &foot)) continue;
                OfferA(VCSNAP_VERT, VGGetDist(&arc, m_at), foot);
            } else {
                VLine line;
                if (!w.GetLine(k, &line)) continue;
                VGGetVertST(line.start, line.end, *m_base, &foot);
                OfferA(VCSNAP_VERT, VGGetDist(&line, m_at), foot);
            }
        }
    }

    void VertShape(const VShape* w, const VShape* o)
    {
        switch (o->GetID()) {
        case VShapeIDLine: {
            if (w->GetID() != VShapeIDLine) break;
            const auto* l = static_cast<const VLine*>(w);
            VPt foot;
            VGGetVertST(l->start, l->end, *m_base, &foot);
            OfferA(VCSNAP_VERT, VGGetDist(w, m_at), foot);
            break;
        }
        case VShapeIDPoly:
        case VShapeIDRect:
        case VShapeIDRectAng:
        case VShapeIDString:
        case VShapeIDFrame:
        case VShapeIDItem: {
            if (w->GetID() == VShapeIDPoly) {
                VertPoly(*static_cast<const VPoly*>(w));
            } else {
                VPoly poly;
                if (VShapeToVPoly(w, &poly)) VertPoly(poly);
            }
            break;
        }
        case VShapeIDMix: {
            if (w->GetID() != VShapeIDMix) break;
            const auto* mw = static_cast<const VMix*>(w);
            const auto* mo = static_cast<const VMix*>(o);
            const int n = std::min(mw->GetElmNum(), mo->GetElmNum());
            for (int i = 0; i < n; ++i)
                if (mw->Elm(i) && mo->Elm(i)) VertShape(mw->Elm(i), mo->Elm(i));
            break;
        }
        default: {
            VPt foot;
            const int ok = w->GetID() == VShapeIDPoly ? VGGetNear(w, *m_base, &foot) : VGGetVert(w, *m_base, &foot);
            if (ok) OfferA(VCSNAP_VERT, VGGetDist(w, m_at), foot);
            break;
        }
        }
    }

    // ---- tangent from the base point
    void TangentCand() { TangentShape(m_cur->shape, m_cur->Working(), PaperToOwn(*m_base)); }

    // d: the cursor's distance compared for the touch points of circle o.
    void TangentOne(const VShape* o, const VPt& b, const double& d)
    {
        VPt t[2];
        const int n = Tangent(o, b, t);
        if (n <= 0) return;
        int pick = 0;
        if (n == 2 && VGGetDist(OwnToPaper(t[1]), m_at) < VGGetDist(OwnToPaper(t[0]), m_at)) pick = 1;
        OfferB(VCSNAP_TANGENT, d, t[pick]);
    }

    void TangentShape(const VShape* o, const VShape* paperShape, const VPt& b)
    {
        switch (o->GetID()) {
        case VShapeIDCircle:
        case VShapeIDCir3Pt:
        case VShapeIDArc:
        case VShapeIDArcAng: TangentOne(o, b, VGGetDist(paperShape, m_at)); break;
        case VShapeIDPoly: {
            const auto* po = static_cast<const VPoly*>(o);
            for (int j = 0; j < po->GetArcElmNum(); ++j) {
                VArc arc;
                if (!po->GetArc(po->GetArcElmIdx(j), &arc)) continue;
                const std::unique_ptr<VShape> pa = OwnPaperCopy(arc);
                TangentOne(&arc, b, VGGetDist(pa.get(), m_at));
            }
            break;
        }
        case VShapeIDMix: {
            const auto* mo = static_cast<const VMix*>(o);
            for (int i = 0; i < mo->GetElmNum(); ++i) {
                if (!mo->Elm(i)) continue;
                const std::unique_ptr<VShape> pm = OwnPaperCopy(*mo->Elm(i));
                TangentShape(mo->Elm(i), pm.get(), b);
            }
            break;
        }
        default: break;
        }
    }

    // ---- centres
    void CenterCand() { CenterShape(m_cur->paper, m_cur->Working()); }

    void CenterOne(const VPt& c, const VShape* outline)
    {
        double d = VGGetDist(c, m_at);
        if (d > m_best) d = VGGetDist(outline, m_at);
        OfferA(VCSNAP_CENTER, d, c);
    }

    void CenterShape(const VShape* p, const VShape* w)
    {
        switch (p->GetID()) {
        case VShapeIDCircle: CenterOne(static_cast<const VCircle*>(p)->center, w); break;
        case VShapeIDArcAng: CenterOne(static_cast<const VArcAng*>(p)->center, w); break;
        case VShapeIDCir3Pt: CenterOne(static_cast<const VCir3Pt*>(p)->GetCenter(), w); break;
        case VShapeIDArc: CenterOne(static_cast<const VArc*>(p)->GetCenter(), w); break;
        case VShapeIDPoly: {
            const auto* pp = static_cast<const VPoly*>(p);
            for (int j = 0; j < pp->GetArcElmNum(); ++j) {
                VArc arc;
                if (pp->GetArc(pp->GetArcElmIdx(j), &arc)) CenterOne(arc.GetCenter(), &arc);
            }
            break;
        }
        case VShapeIDMix: {
            const auto* mp = static_cast<const VMix*>(p);
            for (int i = 0; i < mp->GetElmNum(); ++i)
                if (mp->Elm(i)) CenterShape(mp->Elm(i), mp->Elm(i));
            break;
        }
        default: break;
        }
    }

    // ---- intersections
    void Cross(int i, int j)
    {
        m_cur = &m_buff[i];
        VPtBuff pts;
        VGGetCross(m_buff[i].Working(), m_buff[j].Working(), &pts);
        for (int k = 0; k < pts.GetNum(); ++k)
            if (const VPt* p = pts.Get(k)) OfferA(VCSNAP_CROSS, VGGetDist(*p, m_at), *p, m_buff[j].rec);
    }

    // ---- midpoints and division points
    void DivCand(int n, unsigned short k) { DivShape(m_cur->shape, m_cur->Working(), PaperToOwn(m_at), n, k); }

    // The division point of a line or an arc nearest to the cursor (own coordinates).
    template <typename S> void DivOne(const S& s, const VShape* paperShape, const VPt& q, int n, unsigned short k)
    {
        const double len = VGGetLength(&s);
        if (!std::isfinite(len) || !(len > 0.0)) return;
        VPt best;
        double bestD = 0.0;
        bool found = false;
        for (int i = 1; i < n; ++i) {
            VPt pt;
            VGMove(s, len * i / n, 1, &pt);
            const double d = VGGetDist(pt, q);
            if (!found || d < bestD) {
                best = pt;
                bestD = d;
                found = true;
            }
        }
        if (found) OfferB(k, VGGetDist(paperShape, m_at), best);
    }

    void DivPolySegments(const VPoly& o, const VPt& q, int n, unsigned short k)
    {
        for (int s = 0; s < o.GetElmNum(); ++s) {
            if (o.IsArc(s)) {
                VArc arc;
                if (!o.GetArc(s, &arc)) continue;
                const std::unique_ptr<VShape> pa = OwnPaperCopy(arc);
                DivOne(arc, pa.get(), q, n, k);
            } else {
                VLine line;
                if (!o.GetLine(s, &line)) continue;
                const std::unique_ptr<VShape> pl = OwnPaperCopy(line);
                DivOne(line, pl.get(), q, n, k);
            }
        }
    }

    void DivShape(const VShape* o, const VShape* w, const VPt& q, int n, unsigned short k)
    {
        switch (o->GetID()) {
        case VShapeIDLine: DivOne(*static_cast<const VLine*>(o), w, q, n, k); break;
        case VShapeIDArc: DivOne(*static_cast<const VArc*>(o), w, q, n, k); break;
        case VShapeIDArcAng: DivOne(VArc(*static_cast<const VArcAng*>(o)), w, q, n, k); break;
        case VShapeIDPoly: DivPolySegments(*static_cast<const VPoly*>(o), q, n, k); break;
        case VShapeIDRect:
        case VShapeIDRectAng: {
            VPoly poly;
            if (VShapeToVPoly(o, &poly)) DivPolySegments(poly, q, n, k);
            break;
        }
        case VShapeIDMix: {
            const auto* mo = static_cast<const VMix*>(o);
            for (int i = 0; i < mo->GetElmNum(); ++i) {
                if (!mo->Elm(i)) continue;
                const std::unique_ptr<VShape> pm = OwnPaperCopy(*mo->Elm(i));
                DivShape(mo->Elm(i), pm.get(), q, n, k);
            }
            break;
        }
        default: break;
        }
    }
};

int SnapRun(const VCadSrch& srch, const VMatrix& m, const VGdbRec* root, const VCBuff* recs, const VPt& atIn,
            const VPt* base, const VCMat* mat, VPt* paperOut, VPt* userOut, VCadSnapRes* res)
{
    const VPt at = atIn;
    const double a = srch.GetPosAreaSizeP(m);
    CandBuff buff;
    SnapCalc calc(srch, buff, at, base, mat, a);
    if (srch.IsSnapType(VCSNAP_FREE)) calc.Free();
    if (srch.GetSnapType() & VCSNAP_SEARCHMASK) {
        const VGdbRect box = SearchBox(at, a);
        MatCache cache;
        if (root) {
            WalkPt(root, at, box, srch, kRuleSnap, a, &buff, &cache);
        } else if (recs) {
            for (int i = 0; i < recs->GetNum() && !buff.IsFull(); ++i) {
                VGdbRec* r = recs->Get(i);
                if (!r || !r->IsOKRec()) continue;
                if (IsVCElmGrp(r)) {
                    double d = 0.0;
                    const VCMat* cm = nullptr;
                    if (r->GetRect().IsOK(box) && HitElm(r, at, srch, kRulePick, a, &cache, &d, &cm))
                        buff.Add(r, d, cm);
                } else {
                    WalkPt(r, at, box, srch, kRuleSnap, a, &buff, &cache);
                }
            }
        }
        calc.Run();
    }
    if (!calc.kind) return 0;
    if (paperOut) *paperOut = calc.paper;
    if (userOut) *userOut = calc.user;
    if (res) {
        res->kind = calc.kind;
        for (VGdbRec* r : calc.recs)
            if (r) res->recs.Add(r, 0);
        res->value = -1;
        res->ptIdx = calc.idx;
    }
    return 1;
}

} // namespace

int VCadSrch::Snap(const VMatrix& m, const VGdbRec* root, const VPt& at, const VPt* base, const VCMat* mat,
                   VPt* paperOut, VPt* userOut, VCadSnapRes* res) const
{
    return SnapRun(*this, m, root, nullptr, at, base, mat, paperOut, userOut, res);
}

int VCadSrch::Snap(const VMatrix& m, const VCBuff* recs, const VPt& at, const VPt* base, const VCMat* mat,
                   VPt* paperOut, VPt* userOut, VCadSnapRes* res) const
{
    return SnapRun(*this, m, nullptr, recs, at, base, mat, paperOut, userOut, res);
}
