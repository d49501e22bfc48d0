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
#include "VShapeKinds.h"
#include "VSpline.h"
#include "VString.h"

#include <cmath>

using namespace vcadsrch;

namespace {

// Circles, arcs and ellipses are searched through their polylines on paper.
std::unique_ptr<VPoly> OutlineApprox(const VShape& shape, const VGMatrix& gm)
{
    auto poly = std::make_unique<VPoly>();
    // A null result is not an error for the caller: Working then falls back to the transformed
    // shape.
    if (!VShapeToVPoly(&shape, poly.get())) return nullptr;
    poly->MatrixUP(gm);
    return poly;
}

// A polyline with arcs, its arcs as chords of one paper unit.
std::unique_ptr<VPoly> ArcPolyApprox(const VShape& shape, const VGMatrix& gm)
{
    const auto& own = static_cast<const VPoly&>(shape);
    // Polylines that fail this test need no replacement and are searched as they are.
    if (!own.IsRPoly()) return nullptr;
    auto poly = std::make_unique<VPoly>(own);
    // The step is given in own units because MatrixUP comes afterwards. At scale 0.5 the inverse
    // scale is 2, so chords of 2 own units become 1 unit on paper.
    poly->ArcToLine(1.0 * (~gm).GetScaleX());
    poly->MatrixUP(gm);
    return poly;
}

// Indexed by VShapeID: the polyline a candidate of the kind is searched through; none for the
// kinds searched as they are.
constexpr std::unique_ptr<VPoly> (*kApprox[])(const VShape&, const VGMatrix&) = {
    nullptr, nullptr, nullptr,       OutlineApprox, OutlineApprox, OutlineApprox, OutlineApprox,
    nullptr, nullptr, ArcPolyApprox, nullptr,       nullptr,       OutlineApprox, OutlineApprox,
    nullptr, nullptr, nullptr,       nullptr,       nullptr,
};

} // namespace

namespace vcadsrch {

// Fills shape (own coordinates), paper (paper coordinates) and, where the kind calls for it,
// approx. Run calls it for every candidate before any snap kind looks at them.
void Cand::Prepare()
{
    if (prepared) return;
    // Set before the early returns, so that a record without a shape is not examined again.
    prepared = true;
    const auto* elm = dynamic_cast<const VCElm*>(rec);
    shape = elm ? elm->GetVShape() : nullptr;
    if (!shape) return;
    paper = shape;
    // Without a matrix the own coordinates are already paper coordinates, so the record's shape is
    // used directly, with no copy and no approximation.
    if (!mat) return;
    const VGMatrix& gm = mat->GetVGMat();
    // A clone is transformed, since the shape itself belongs to the drawing record.
    paperOwned.reset(shape->Clone());
    paperOwned->MatrixUP(gm);
    paper = paperOwned.get();
    // With unequal scales no approximation is made, and every kind works on the transformed clone.
    if (!VMatrixIsSameXYScale(gm)) return;
    if (const auto approximate = VShapeKindRow(kApprox, shape)) approxOwned = approximate(*shape, gm);
    approx = approxOwned.get();
}

} // namespace vcadsrch

namespace {

// The touch points of the tangents from b on the circle (c, r); only those on the arc when an
// arc is given. A point on the circle touches at itself; a point inside has none.
int TangentPts(const VPt& c, const double& r, const VPt& b, const VShape* arc, VPt out[2])
{
    const double d = VGGetDist(c, b);
    // Written as a negated comparison so that a radius that is not a number is turned away along
    // with zero and negative ones.
    if (!(r > 0.0) || !std::isfinite(d)) return 0;
    VPt t[2];
    int n = 0;
    // Has to come before the general case, in which the two touch points would merge into one
    // here. It also accepts a distance slightly below r caused by rounding.
    if (std::fabs(d - r) <= VGetZero()) {
        t[n++] = b;
    } else if (d > r) {
        const double base = std::atan2(b.y - c.y, b.x - c.x);
        // The radius to a touch point meets the tangent at a right angle, so the angle at the
        // centre has the cosine r / d. With centre (0, 0), r 3 and b (5, 0) the touch points are
        // (1.8, 2.4) and (1.8, -2.4).
        const double alpha = std::acos(r / d);
        for (double s : {1.0, -1.0})
            t[n++] = VPt{c.x + r * std::cos(base + s * alpha), c.y + r * std::sin(base + s * alpha)};
    }
    int k = 0;
    // The points were found on the full circle, so those off the arc are dropped here. The
    // tolerance grows with the radius: at r 99 it is 0.0001.
    for (int i = 0; i < n; ++i)
        if (!arc || VGGetDist(arc, t[i]) <= 1e-6 * (1.0 + r)) out[k++] = t[i];
    return k;
}

int NoTangent(const VShape&, const VPt&, VPt*) { return 0; }

int CircleTangent(const VShape& s, const VPt& b, VPt out[2])
{
    const auto& c = static_cast<const VCircle&>(s);
    return TangentPts(c.center, c.radius, b, nullptr, out);
}

int Cir3PtTangent(const VShape& s, const VPt& b, VPt out[2])
{
    // Three points on the circle are turned into the centre and radius that TangentPts needs.
    const VCircle c(static_cast<const VCir3Pt&>(s));
    return TangentPts(c.center, c.radius, b, nullptr, out);
}

int ArcTangent(const VShape& s, const VPt& b, VPt out[2])
{
    const auto& a = static_cast<const VArc&>(s);
    // The arc itself is passed along, unlike for full circles, so that touch points outside its
    // sweep are filtered out.
    return TangentPts(a.GetCenter(), a.GetR(), b, &a, out);
}

int ArcAngTangent(const VShape& s, const VPt& b, VPt out[2])
{
    const auto& a = static_cast<const VArcAng&>(s);
    return TangentPts(a.center, a.radius, b, &a, out);
}

// Indexed by VShapeID: the touch points of the tangents from a point on a circle or arc.
constexpr int (*kTangent[])(const VShape&, const VPt&, VPt*) = {
    NoTangent, NoTangent, NoTangent, CircleTangent, Cir3PtTangent, ArcTangent, ArcAngTangent,
    NoTangent, NoTangent, NoTangent, NoTangent,     NoTangent,     NoTangent,  NoTangent,
    NoTangent, NoTangent, NoTangent, NoTangent,     NoTangent,
};

int Tangent(const VShape* s, const VPt& b, VPt out[2]) { return VShapeKindRow(kTangent, s, NoTangent)(*s, b, out); }

struct SnapRows;

// Holds the best point found so far, while every snap kind offers its points through Offer. It
// refers to the candidate list, which may be filled after construction but must be complete before
// Run. The helpers that read m_cur need it set first, by Each or Cross.
class SnapCalc {
    // The per-kind rows of the snap kinds below, which work through the members.
    friend struct SnapRows;

public:
    SnapCalc(const VCadSrch& srch, CandBuff& buff, const VPt& at, const VPt* base, const VCMat* mat, const double& a)
        : m_srch(srch), m_buff(buff), m_at(at), m_base(base), m_mat(mat), m_best(a)
    {
        // The inverse is made once for all later ToUser calls; without a matrix m_u is not read.
        if (mat) m_u = ~mat->GetVGMat();
    }

    // 0 means that nothing was found, which SnapRun turns into its return value.
    unsigned short kind = 0;
    // The second entry is filled just for intersections, which involve two records.
    VGdbRec* recs[2] = {nullptr, nullptr};
    // The running point number within the record for end points, -1 for the other kinds.
    int idx = -1;
    VPt paper;
    VPt user;

    // Sets the result to the cursor but leaves m_best alone, so any point offered later within the
    // aperture still replaces it.
    void Free()
    {
        kind = VCSNAP_FREE;
        paper = m_at;
        user = ToUser(m_at);
    }

    // Tries the kinds in a fixed order that also settles ties: an equal distance does not replace
    // an earlier find, so an end point wins over an intersection at the same place.
    void Run()
    {
        const int n = m_buff.GetNum();
        for (int i = 0; i < n; ++i) m_buff[i].Prepare();
        if (m_srch.IsSnapType(VCSNAP_END))
            for (int i = 0; i < n; ++i) Each(i, &SnapCalc::End);
        if (m_srch.IsSnapType(VCSNAP_ON))
            for (int i = 0; i < n; ++i) Each(i, &SnapCalc::OnLine);
        // Perpendicular and tangent are constructed from the base point and are skipped without
        // one.
        if (m_base) {
            if (m_srch.IsSnapType(VCSNAP_VERT))
                for (int i = 0; i < n; ++i) Each(i, &SnapCalc::VertCand);
            if (m_srch.IsSnapType(VCSNAP_TANGENT))
                for (int i = 0; i < n; ++i) Each(i, &SnapCalc::TangentCand);
        }
        if (m_srch.IsSnapType(VCSNAP_CENTER))
            for (int i = 0; i < n; ++i) Each(i, &SnapCalc::CenterCand);
        // Each pair comes up in both orders. The second time the same distance changes nothing, so
        // the first order decides which record is named first.
        if (m_srch.IsSnapType(VCSNAP_CROSS))
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (i != j && m_buff[i].shape && m_buff[j].shape) Cross(i, j);
        // Midpoints and division points come last and only if no other kind was found. They are
        // offered with the cursor's distance to the line, which is near 0 anywhere along it and
        // would otherwise beat an end point 2 units away.
        if (kind == 0 || kind == VCSNAP_FREE) {
            if (m_srch.IsSnapType(VCSNAP_MID)) {
                // A midpoint is the division into two parts, so it shares DivCand. When both types
                // are set, the midpoint takes the place of the division.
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
    // Starts at the aperture in paper units and shrinks with every accepted offer, so it serves
    // both as the search limit and as the record to beat.
    double m_best;
    // The candidate being worked on; its matrix drives the coordinate helpers and its record goes
    // into recs[0].
    const Cand* m_cur = nullptr;

    template <typename F, typename... A> void Each(int i, F f, A... args)
    {
        // Set even for a candidate without a shape, which is then skipped.
        m_cur = &m_buff[i];
        if (m_cur->shape) (this->*f)(args...);
    }

    VPt ToUser(VPt p) const
    {
        // User coordinates are those of the matrix the caller passed in, not those of the
        // candidate. Without that matrix they equal the paper coordinates.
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
        // A strict comparison in negated form: with m_best at 5 a distance of 3 is taken and a
        // second 3 refused, and a distance that is not a number never gets in.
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
        // For points computed on paper; they carry no point number.
        Offer(k, d, p, ToUser(p), -1, r2);
    }

    // A point found on the candidate's own shape.
    void OfferB(unsigned short k, const double& d, const VPt& own)
    {
        const VPt p = OwnToPaper(own);
        // If the candidate has the same matrix as the caller's, its own coordinates already are
        // the user coordinates and are passed on exactly, without rounding from a trip to paper
        // and back.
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
        // Both polylines describe the same outline in two coordinate systems and are read by the
        // same index; the smaller count keeps the index valid in both.
        const int n = std::min(p.GetPtNum(), o.GetPtNum());
        for (int i = 0; i < n; ++i) OfferEnd(*p.Pt(i), *o.Pt(i), offset + i);
    }

    void EndShape(const VShape* p, const VShape* o, int offset);

    // ---- on the line
    void OnLine()
    {
        VPt foot;
        // The foot is dropped from the cursor, not from the base point; a shape that yields no
        // foot offers nothing.
        if (VGGetVert(m_cur->Working(), m_at, &foot)) OfferA(VCSNAP_ON, VGGetDist(foot, m_at), foot);
    }

    // ---- perpendicular from the base point
    void VertCand() { VertShape(m_cur->Working(), m_cur->shape); }

    // Every segment offers its own foot, but the distance compared is that from the cursor to the
    // segment. The segment under the cursor therefore wins, even if its foot lies far outside the
    // aperture.
    void VertPoly(const VPoly& w)
    {
        for (int k = 0; k < w.GetElmNum(); ++k) {
            VPt foot;
            if (w.IsArc(k)) {
                VArc arc;
                // The base point may have no foot on this arc; the other segments are still tried.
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

    void VertShape(const VShape* w, const VShape* o);

    // ---- tangent from the base point
    void TangentCand() { TangentShape(m_cur->shape, m_cur->Working(), PaperToOwn(*m_base)); }

    // d: the cursor's distance compared for the touch points of circle o.
    void TangentOne(const VShape* o, const VPt& b, const double& d)
    {
        VPt t[2];
        const int n = Tangent(o, b, t);
        if (n <= 0) return;
        int pick = 0;
        // Of two touch points the one nearer to the cursor is kept. They are compared on paper,
        // since t is in the candidate's own coordinates.
        if (n == 2 && VGGetDist(OwnToPaper(t[1]), m_at) < VGGetDist(OwnToPaper(t[0]), m_at)) pick = 1;
        // The distance offered is d, the cursor's distance to the outline, so pointing at the
        // circle is enough even when the touch point is far away.
        OfferB(VCSNAP_TANGENT, d, t[pick]);
    }

    void TangentShape(const VShape* o, const VShape* paperShape, const VPt& b);

    // ---- centres
    void CenterCand() { CenterShape(m_cur->paper, m_cur->Working()); }

    void CenterOne(const VPt& c, const VShape* outline)
    {
        double d = VGGetDist(c, m_at);
        // Lets the user point at either the centre or the outline. With m_best at 5, a centre 40
        // units away and the outline 1 unit away, the centre is offered with distance 1.
        if (d > m_best) d = VGGetDist(outline, m_at);
        OfferA(VCSNAP_CENTER, d, c);
    }

    void CenterShape(const VShape* p, const VShape* w);

    // ---- intersections
    void Cross(int i, int j)
    {
        // Set by hand, because Cross is not called through Each; it makes record i the first of
        // the two reported records.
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
        // Skips degenerate segments, for which no division point can be placed.
        if (!std::isfinite(len) || !(len > 0.0)) return;
        VPt best;
        double bestD = 0.0;
        bool found = false;
        // Only inner points are tried, the ends being left to the end point snap. A length of 100
        // with n 4 gives points at 25, 50 and 75.
        for (int i = 1; i < n; ++i) {
            VPt pt;
            VGMove(s, len * i / n, 1, &pt);
            // Both points are in own coordinates, so this distance only ranks the division points
            // among themselves.
            const double d = VGGetDist(pt, q);
            if (!found || d < bestD) {
                best = pt;
                bestD = d;
                found = true;
            }
        }
        // The offer uses the paper distance from the cursor to the whole line or arc, so the point
        // is caught from anywhere along it.
        if (found) OfferB(k, VGGetDist(paperShape, m_at), best);
    }

    void DivPolySegments(const VPoly& o, const VPt& q, int n, unsigned short k)
    {
        // Each segment is divided on its own, not the polyline as a whole: with n 2 every segment
        // has its own midpoint.
        for (int s = 0; s < o.GetElmNum(); ++s) {
            if (o.IsArc(s)) {
                VArc arc;
                if (!o.GetArc(s, &arc)) continue;
                // DivOne needs a paper version for the aperture test, while the division itself is
                // done on the own segment.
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

    void DivShape(const VShape* o, const VShape* w, const VPt& q, int n, unsigned short k);
};

// The snap kinds by shape kind: p is the shape on paper or the working shape, o its own.
struct SnapRows {
    // ---- end points
    static void NoEnd(SnapCalc&, const VShape*, const VShape*, int) {}

    static void PointEnd(SnapCalc& c, const VShape* p, const VShape* o, int offset)
    {
        // The casts in these rows hold because the row is picked by the kind of o, and p is either
        // the same shape or its transformed clone.
        c.OfferEnd(static_cast<const VPoint*>(p)->pt, static_cast<const VPoint*>(o)->pt, offset);
    }

    static void LineEnd(SnapCalc& c, const VShape* p, const VShape* o, int offset)
    {
        const auto* lp = static_cast<const VLine*>(p);
        const auto* lo = static_cast<const VLine*>(o);
        c.OfferEnd(lp->start, lo->start, offset);
        c.OfferEnd(lp->end, lo->end, offset + 1);
    }

    static void ArcEnd(SnapCalc& c, const VShape* p, const VShape* o, int offset)
    {
        const auto* ap = static_cast<const VArc*>(p);
        const auto* ao = static_cast<const VArc*>(o);
        c.OfferEnd(ap->start, ao->start, offset);
        c.OfferEnd(ap->end, ao->end, offset + 1);
    }

    // Angle arcs and elliptic arcs give their ends through GetStart and GetEnd.
    template <class T> static void EndsEnd(SnapCalc& c, const VShape* p, const VShape* o, int offset)
    {
        const auto* ep = static_cast<const T*>(p);
        const auto* eo = static_cast<const T*>(o);
        c.OfferEnd(ep->GetStart(), eo->GetStart(), offset);
        c.OfferEnd(ep->GetEnd(), eo->GetEnd(), offset + 1);
    }

    static void StringEnd(SnapCalc& c, const VShape* p, const VShape* o, int offset)
    {
        const auto* sp = static_cast<const VString*>(p);
        const auto* so = static_cast<const VString*>(o);
        c.OfferEnd(sp->p1, so->p1, offset);
        c.OfferEnd(sp->p2, so->p2, offset + 1);
    }

    static void PolyEnd(SnapCalc& c, const VShape* p, const VShape* o, int offset)
    {
        c.EndPoly(*static_cast<const VPoly*>(p), *static_cast<const VPoly*>(o), offset);
    }

    // Splines and Bezier curves end at each control point.
    template <class T> static void ControlEnd(SnapCalc& c, const VShape* p, const VShape* o, int offset)
    {
        const auto* sp = static_cast<const T*>(p);
        const auto* so = static_cast<const T*>(o);
        const int n = std::min(sp->GetPtNum(), so->GetPtNum());
        for (int i = 0; i < n; ++i) c.OfferEnd(*sp->Pt(i), *so->Pt(i), offset + i);
    }

    static void CornerEnd(SnapCalc& c, const VShape* p, const VShape* o, int offset)
    {
        // Covers kinds whose corners are not stored as a point list. If either conversion fails,
        // no corner is offered, as the points could not be paired.
        VPoly pp, po;
        if (VShapeToVPoly(p, &pp) && VShapeToVPoly(o, &po)) c.EndPoly(pp, po, offset);
    }

    static void MixEnd(SnapCalc& c, const VShape* p, const VShape* o, int offset)
    {
        const auto* mp = static_cast<const VMix*>(p);
        const auto* mo = static_cast<const VMix*>(o);
        const int n = std::min(mp->GetElmNum(), mo->GetElmNum());
        // The number runs on through the whole mix, so that the reported index is unique in the
        // record. If the first element counts 2 points, the second starts at offset + 2.
        int at = offset;
        for (int i = 0; i < n; ++i) {
            if (mp->Elm(i) && mo->Elm(i)) c.EndShape(mp->Elm(i), mo->Elm(i), at);
            at += VGGetVShapeToPtNum(mo->Elm(i));
        }
    }

    // ---- perpendicular from the base point: w the working shape, o the own one
    static void LineVert(SnapCalc& c, const VShape* w, const VShape*)
    {
        // The row was chosen by the own shape, so the kind of w is checked before the cast.
        if (w->GetID() != VShapeIDLine) return;
        const auto* l = static_cast<const VLine*>(w);
        VPt foot;
        VGGetVertST(l->start, l->end, *c.m_base, &foot);
        // As for polylines, the distance is measured to the line and not to the foot.
        c.OfferA(VCSNAP_VERT, VGGetDist(w, c.m_at), foot);
    }

    static void OutlineVert(SnapCalc& c, const VShape* w, const VShape*)
    {
        // The working shape may already be a polyline, either by its own kind or as an
        // approximation; just the other kinds are converted.
        if (w->GetID() == VShapeIDPoly) {
            c.VertPoly(*static_cast<const VPoly*>(w));
        } else {
            VPoly poly;
            if (VShapeToVPoly(w, &poly)) c.VertPoly(poly);
        }
    }

    static void MixVert(SnapCalc& c, const VShape* w, const VShape* o)
    {
        // A mix gets no approximation, so w is normally the transformed mix and its elements match
        // those of o by index.
        if (w->GetID() != VShapeIDMix) return;
        const auto* mw = static_cast<const VMix*>(w);
        const auto* mo = static_cast<const VMix*>(o);
        const int n = std::min(mw->GetElmNum(), mo->GetElmNum());
        for (int i = 0; i < n; ++i)
            if (mw->Elm(i) && mo->Elm(i)) c.VertShape(mw->Elm(i), mo->Elm(i));
    }

    static void CurveVert(SnapCalc& c, const VShape* w, const VShape*)
    {
        VPt foot;
        // A curve approximated by a polyline has chords whose perpendiculars would mislead, so the
        // point nearest to the base is taken instead. For a base point outside a circle that is
        // also the foot of the perpendicular.
        const int ok = w->GetID() == VShapeIDPoly ? VGGetNear(w, *c.m_base, &foot) : VGGetVert(w, *c.m_base, &foot);
        if (ok) c.OfferA(VCSNAP_VERT, VGGetDist(w, c.m_at), foot);
    }

    // ---- tangent from the base point
    static void NoTangentTo(SnapCalc&, const VShape*, const VShape*, const VPt&) {}

    static void CircleTangentTo(SnapCalc& c, const VShape* o, const VShape* paperShape, const VPt& b)
    {
        c.TangentOne(o, b, VGGetDist(paperShape, c.m_at));
    }

    static void PolyTangentTo(SnapCalc& c, const VShape* o, const VShape*, const VPt& b)
    {
        const auto* po = static_cast<const VPoly*>(o);
        // Only the arc segments are visited, since a straight segment has no touch point.
        for (int j = 0; j < po->GetArcElmNum(); ++j) {
            VArc arc;
            if (!po->GetArc(po->GetArcElmIdx(j), &arc)) continue;
            // The touch points are computed on the own arc, the cursor's distance on its paper
            // copy.
            const std::unique_ptr<VShape> pa = c.OwnPaperCopy(arc);
            c.TangentOne(&arc, b, VGGetDist(pa.get(), c.m_at));
        }
    }

    static void MixTangentTo(SnapCalc& c, const VShape* o, const VShape*, const VPt& b)
    {
        const auto* mo = static_cast<const VMix*>(o);
        for (int i = 0; i < mo->GetElmNum(); ++i) {
            if (!mo->Elm(i)) continue;
            const std::unique_ptr<VShape> pm = c.OwnPaperCopy(*mo->Elm(i));
            // Goes back through the table, so nested mixes work too. b stays as it is, because all
            // elements share the own coordinates of the record.
            c.TangentShape(mo->Elm(i), pm.get(), b);
        }
    }

    // ---- centres: p on paper, w the working shape
    static void NoCenter(SnapCalc&, const VShape*, const VShape*) {}
    static void CircleCenter(SnapCalc& c, const VShape* p, const VShape* w)
    {
        // The centre is read from the true circle, while w, possibly its polyline, just supplies
        // the distance to the outline.
        c.CenterOne(static_cast<const VCircle*>(p)->center, w);
    }
    static void ArcAngCenter(SnapCalc& c, const VShape* p, const VShape* w)
    {
        c.CenterOne(static_cast<const VArcAng*>(p)->center, w);
    }
    template <class T> static void GetCenterCenter(SnapCalc& c, const VShape* p, const VShape* w)
    {
        c.CenterOne(static_cast<const T*>(p)->GetCenter(), w);
    }

    static void PolyCenter(SnapCalc& c, const VShape* p, const VShape*)
    {
        // Uses the paper shape instead of the working one, whose arcs may have been broken into
        // chords and would have no centres left.
        const auto* pp = static_cast<const VPoly*>(p);
        for (int j = 0; j < pp->GetArcElmNum(); ++j) {
            VArc arc;
            if (pp->GetArc(pp->GetArcElmIdx(j), &arc)) c.CenterOne(arc.GetCenter(), &arc);
        }
    }

    static void MixCenter(SnapCalc& c, const VShape* p, const VShape*)
    {
        const auto* mp = static_cast<const VMix*>(p);
        // An element has no approximation of its own, so it serves as shape and outline at once.
        for (int i = 0; i < mp->GetElmNum(); ++i)
            if (mp->Elm(i)) c.CenterShape(mp->Elm(i), mp->Elm(i));
    }

    // ---- midpoints and division points: o own, w on paper, q the cursor in own coordinates
    using DivArgs = const VPt&;
    static void NoDiv(SnapCalc&, const VShape*, const VShape*, DivArgs, int, unsigned short) {}
    static void LineDiv(SnapCalc& c, const VShape* o, const VShape* w, DivArgs q, int n, unsigned short k)
    {
        c.DivOne(*static_cast<const VLine*>(o), w, q, n, k);
    }
    static void ArcDiv(SnapCalc& c, const VShape* o, const VShape* w, DivArgs q, int n, unsigned short k)
    {
        c.DivOne(*static_cast<const VArc*>(o), w, q, n, k);
    }
    static void ArcAngDiv(SnapCalc& c, const VShape* o, const VShape* w, DivArgs q, int n, unsigned short k)
    {
        // Converted to a plain arc, so that length and movement along it are handled as for
        // ArcDiv.
        c.DivOne(VArc(*static_cast<const VArcAng*>(o)), w, q, n, k);
    }
    static void PolyDiv(SnapCalc& c, const VShape* o, const VShape*, DivArgs q, int n, unsigned short k)
    {
        c.DivPolySegments(*static_cast<const VPoly*>(o), q, n, k);
    }
    static void RectDiv(SnapCalc& c, const VShape* o, const VShape*, DivArgs q, int n, unsigned short k)
    {
        // The outline is divided side by side, so each side of a rectangle has its own midpoint.
        VPoly poly;
        if (VShapeToVPoly(o, &poly)) c.DivPolySegments(poly, q, n, k);
    }
    static void MixDiv(SnapCalc& c, const VShape* o, const VShape*, DivArgs q, int n, unsigned short k)
    {
        const auto* mo = static_cast<const VMix*>(o);
        for (int i = 0; i < mo->GetElmNum(); ++i) {
            if (!mo->Elm(i)) continue;
            // Each element is measured against the cursor by itself; with the distance to the
            // whole mix all its elements would tie and the first would win.
            const std::unique_ptr<VShape> pm = c.OwnPaperCopy(*mo->Elm(i));
            c.DivShape(mo->Elm(i), pm.get(), q, n, k);
        }
    }
};

// Indexed by VShapeID.
constexpr void (*kEnd[])(SnapCalc&, const VShape*, const VShape*, int) = {
    SnapRows::NoEnd,
    SnapRows::PointEnd,
    SnapRows::LineEnd,
    SnapRows::NoEnd,
    SnapRows::NoEnd,
    SnapRows::ArcEnd,
    SnapRows::EndsEnd<VArcAng>,
    SnapRows::CornerEnd,
    SnapRows::CornerEnd,
    SnapRows::PolyEnd,
    SnapRows::ControlEnd<VSpline>,
    SnapRows::ControlEnd<VBezier>,
    SnapRows::NoEnd,
    SnapRows::EndsEnd<VEllipseArc>,
    SnapRows::StringEnd,
    SnapRows::CornerEnd,
    SnapRows::CornerEnd,
    SnapRows::MixEnd,
    SnapRows::NoEnd,
};

// Indexed by VShapeID of the own shape.
constexpr void (*kVert[])(SnapCalc&, const VShape*, const VShape*) = {
    SnapRows::CurveVert,   SnapRows::CurveVert,   SnapRows::LineVert,    SnapRows::CurveVert,   SnapRows::CurveVert,
    SnapRows::CurveVert,   SnapRows::CurveVert,   SnapRows::OutlineVert, SnapRows::OutlineVert, SnapRows::OutlineVert,
    SnapRows::CurveVert,   SnapRows::CurveVert,   SnapRows::CurveVert,   SnapRows::CurveVert,   SnapRows::OutlineVert,
    SnapRows::OutlineVert, SnapRows::OutlineVert, SnapRows::MixVert,     SnapRows::CurveVert,
};

// Indexed by VShapeID of the own shape.
constexpr void (*kTangentTo[])(SnapCalc&, const VShape*, const VShape*, const VPt&) = {
    SnapRows::NoTangentTo,     SnapRows::NoTangentTo,     SnapRows::NoTangentTo,     SnapRows::CircleTangentTo,
    SnapRows::CircleTangentTo, SnapRows::CircleTangentTo, SnapRows::CircleTangentTo, SnapRows::NoTangentTo,
    SnapRows::NoTangentTo,     SnapRows::PolyTangentTo,   SnapRows::NoTangentTo,     SnapRows::NoTangentTo,
    SnapRows::NoTangentTo,     SnapRows::NoTangentTo,     SnapRows::NoTangentTo,     SnapRows::NoTangentTo,
    SnapRows::NoTangentTo,     SnapRows::MixTangentTo,    SnapRows::NoTangentTo,
};

// Indexed by VShapeID of the paper shape.
constexpr void (*kCenter[])(SnapCalc&, const VShape*, const VShape*) = {
    SnapRows::NoCenter,
    SnapRows::NoCenter,
    SnapRows::NoCenter,
    SnapRows::CircleCenter,
    SnapRows::GetCenterCenter<VCir3Pt>,
    SnapRows::GetCenterCenter<VArc>,
    SnapRows::ArcAngCenter,
    SnapRows::NoCenter,
    SnapRows::NoCenter,
    SnapRows::PolyCenter,
    SnapRows::NoCenter,
    SnapRows::NoCenter,
    SnapRows::NoCenter,
    SnapRows::NoCenter,
    SnapRows::NoCenter,
    SnapRows::NoCenter,
    SnapRows::NoCenter,
    SnapRows::MixCenter,
    SnapRows::NoCenter,
};

// Indexed by VShapeID of the own shape.
constexpr void (*kDiv[])(SnapCalc&, const VShape*, const VShape*, const VPt&, int, unsigned short) = {
    SnapRows::NoDiv,  SnapRows::NoDiv,     SnapRows::LineDiv, SnapRows::NoDiv,   SnapRows::NoDiv,
    SnapRows::ArcDiv, SnapRows::ArcAngDiv, SnapRows::RectDiv, SnapRows::RectDiv, SnapRows::PolyDiv,
    SnapRows::NoDiv,  SnapRows::NoDiv,     SnapRows::NoDiv,   SnapRows::NoDiv,   SnapRows::NoDiv,
    SnapRows::NoDiv,  SnapRows::NoDiv,     SnapRows::MixDiv,  SnapRows::NoDiv,
};

// Defined after the tables because they name the rows of SnapRows, which in turn call back into
// SnapCalc for the elements of a mix. The own shape picks the row.
void SnapCalc::EndShape(const VShape* p, const VShape* o, int offset)
{
    VShapeKindRow(kEnd, o, SnapRows::NoEnd)(*this, p, o, offset);
}

void SnapCalc::VertShape(const VShape* w, const VShape* o)
{
    // The own kind decides, because the working shape of a circle may be a polyline; picked by w
    // it would land in OutlineVert and offer the feet of single chords.
    VShapeKindRow(kVert, o, SnapRows::CurveVert)(*this, w, o);
}

void SnapCalc::TangentShape(const VShape* o, const VShape* paperShape, const VPt& b)
{
    VShapeKindRow(kTangentTo, o, SnapRows::NoTangentTo)(*this, o, paperShape, b);
}

void SnapCalc::CenterShape(const VShape* p, const VShape* w)
{
    // The paper shape picks the row; w may be a polyline approximation that no longer shows the
    // kind.
    VShapeKindRow(kCenter, p, SnapRows::NoCenter)(*this, p, w);
}

void SnapCalc::DivShape(const VShape* o, const VShape* w, const VPt& q, int n, unsigned short k)
{
    VShapeKindRow(kDiv, o, SnapRows::NoDiv)(*this, o, w, q, n, k);
}

// Common body of both Snap overloads: the tree is used when root is given, otherwise the list. The
// outputs are written only when a point was found, so on a result of 0 they keep their values.
int SnapRun(const VCadSrch& srch, const VMatrix& m, const VGdbRec* root, const VCBuff* recs, const VPt& atIn,
            const VPt* base, const VCMat* mat, VPt* paperOut, VPt* userOut, VCadSnapRes* res)
{
    // Copied because the header allows paperOut to be the same object as the input point.
    const VPt at = atIn;
    const double a = srch.GetPosAreaSizeP(m);
    CandBuff buff;
    SnapCalc calc(srch, buff, at, base, mat, a);
    // Comes before the search, so that the cursor itself is the answer when nothing better is
    // offered.
    if (srch.IsSnapType(VCSNAP_FREE)) calc.Free();
    // The mask leaves out the free, grid, reference and raster types; with only those set no
    // record is looked at.
    if (srch.GetSnapType() & VCSNAP_SEARCHMASK) {
        const VGdbRect box = SearchBox(at, a);
        MatCache cache;
        if (root) {
            WalkPt(root, at, box, srch, kRuleSnap, a, &buff, &cache);
        } else if (recs) {
            // The list of candidates holds 30 entries, so going on once it is full would gain
            // nothing.
            for (int i = 0; i < recs->GetNum() && !buff.IsFull(); ++i) {
                VGdbRec* r = recs->Get(i);
                if (!r || !r->IsOKRec()) continue;
                if (IsVCElmGrp(r)) {
                    double d = 0.0;
                    const VCMat* cm = nullptr;
                    // A group is tested as one element with the pick rules, while the tree walk
                    // below uses the snap rules. The box test comes first because it is cheaper
                    // than the hit test.
                    if (r->GetRect().IsOK(box) && HitElm(r, at, srch, kRulePick, a, &cache, &d, &cm))
                        buff.Add(r, d, cm);
                } else {
                    WalkPt(r, at, box, srch, kRuleSnap, a, &buff, &cache);
                }
            }
        }
        // Runs even with an empty candidate list; a free point set before then stays the result.
        calc.Run();
    }
    if (!calc.kind) return 0;
    if (paperOut) *paperOut = calc.paper;
    if (userOut) *userOut = calc.user;
    if (res) {
        res->kind = calc.kind;
        // Records are appended to those already in res. A free snap has none, and every kind but
        // the intersection has one.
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
