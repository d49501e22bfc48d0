/*
 * Finds the point or segment of an element nearest to a position, within a radius. The entry
 * function brings the shape into paper coordinates, and SearchShape picks a search from a table by
 * the shape's kind; compound shapes call it again for their members. The searches share one
 * distance, which starts as the radius and shrinks with every hit, and one Hit holding the best
 * index and kind so far. Both change only in Take, apart from the index shift for compound
 * members, so a search that returns false has left them as they were.
 */
#include "VCExSrchElmPt.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VShapeKinds.h"
#include "VSpline.h"

#include <memory>

namespace {

struct Hit {
    int idx = -1;
    BYTE kind = VCEXSRCH_KIND_NONE;
};

// A candidate at distance d replaces the current one only when strictly nearer.
bool Take(double d, double& dist, Hit& hit, int idx, BYTE kind)
{
    // Written as a negated less-than so that a distance that is not a number is refused too. On a
    // tie the earlier candidate stays.
    if (!(d < dist)) return false;
    dist = d;
    hit.idx = idx;
    hit.kind = kind;
    return true;
}

// Runs through all the points even after a hit, since a later one may be nearer. Null entries are
// skipped but still count in the index.
bool SearchPoints(const VPt* const* pts, int n, const VPt& p, double& dist, Hit& hit)
{
    bool found = false;
    for (int i = 0; i < n; ++i)
        if (pts[i] && Take(VGGetDist(*pts[i], p), dist, hit, i, VCEXSRCH_KIND_POINT)) found = true;
    return found;
}

bool SearchPoly(const VPoly& poly, const VPt& p, double& dist, Hit& hit)
{
    bool found = false;
    for (int i = 0; i < poly.GetPtNum(); ++i)
        if (Take(VGGetDist(*poly.Pt(i), p), dist, hit, i, VCEXSRCH_KIND_POINT)) found = true;
    // A vertex within the radius wins over any edge, even a nearer one. With radius 5, a vertex at
    // 4 and an edge at 1, the vertex is reported and dist becomes 4.
    if (found) return true;
    for (int k = 0; k < poly.GetElmNum(); ++k) {
        double d;
        VArc arc;
        VLine line;
        // An arc that cannot be read is tried as a line. If that fails too, the segment is passed
        // over, so d is never used unset.
        if (poly.IsArc(k) && poly.GetArc(k, &arc))
            d = VGGetDist(&arc, p);
        else if (poly.GetLine(k, &line))
            d = VGGetDist(&line, p);
        else
            continue;
        if (Take(d, dist, hit, k, VCEXSRCH_KIND_SEGMENT)) found = true;
    }
    return found;
}

// Control points first; else the chords between them, each recorded with its end point's index.
template <typename Curve> bool SearchControl(const Curve& c, const VPt& p, double& dist, Hit& hit)
{
    const int n = c.GetPtNum();
    bool found = false;
    for (int i = 0; i < n; ++i)
        if (Take(VGGetDist(*c.Pt(i), p), dist, hit, i, VCEXSRCH_KIND_POINT)) found = true;
    if (found || n < 2) return found;
    // A closed curve has one more chord, from the last point back to the first, which the modulo
    // below supplies.
    const int chords = c.closed ? n : n - 1;
    for (int i = 0; i < chords; ++i) {
        const VPt& a = *c.Pt(i);
        const VPt& b = *c.Pt((i + 1) % n);
        VPt foot;
        VGGetVertST(a, b, p, &foot);
        // Only a foot on the chord itself counts: the line beyond a chord's ends would otherwise
        // shadow the chord the pointer is really beside.
        const double t = (foot.x - a.x) * (b.x - a.x) + (foot.y - a.y) * (b.y - a.y);
        // This is the squared length, and t is the foot's position along the chord multiplied by
        // its length, so no root is needed. For a chord from (0, 0) to (10, 0), a foot at x = 4
        // gives t = 40 against 100 and counts; one at x = 12 gives 120 and does not.
        const double len = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        if (t < 0.0 || t > len) continue;
        if (Take(VGGetDist(foot, p), dist, hit, i + 1, VCEXSRCH_KIND_SEGMENT)) found = true;
    }
    return found;
}

// Declared ahead because SearchMix calls it, while its body needs the table that lists SearchMix.
bool SearchShape(const VShape* s, const VPt& p, double& dist, Hit& hit);

bool SearchOutlineThen(const VShape* outline, const VPt* const* pts, int n, const VPt& p, double& dist, Hit& hit)
{
    if (Take(VGGetDist(outline, p), dist, hit, 0, VCEXSRCH_KIND_SEGMENT)) return true;
    return SearchPoints(pts, n, p, dist, hit);
}

// The search of each kind: its points, and where it has an outline, the outline after them.
bool SearchNothing(const VShape&, const VPt&, double&, Hit&) { return false; }

// The cast here, as in the other rows, is unchecked: it holds only because the table calls this
// function for shapes of the matching kind. A row in the wrong place would read the shape as
// another type.
bool SearchPointRow(const VShape& s, const VPt& p, double& dist, Hit& hit)
{
    const VPt* pts[1] = {&static_cast<const VPoint&>(s).pt};
    return SearchPoints(pts, 1, p, dist, hit);
}

bool SearchCircle(const VShape& s, const VPt& p, double& dist, Hit& hit)
{
    const VPt* pts[1] = {&static_cast<const VCircle&>(s).center};
    return SearchOutlineThen(&s, pts, 1, p, dist, hit);
}

bool SearchCir3Pt(const VShape& s, const VPt& p, double& dist, Hit& hit)
{
    // Three points on the rim do not hold the centre, so a temporary circle is worked out, and it
    // serves as the outline as well.
    const VCircle c(static_cast<const VCir3Pt&>(s));
    const VPt* pts[1] = {&c.center};
    return SearchOutlineThen(&c, pts, 1, p, dist, hit);
}

bool SearchEllipse(const VShape& s, const VPt& p, double& dist, Hit& hit)
{
    const VPt centre = static_cast<const VEllipse&>(s).GetCenter();
    const VPt* pts[1] = {&centre};
    return SearchOutlineThen(&s, pts, 1, p, dist, hit);
}

bool SearchEllipseArc(const VShape& s, const VPt& p, double& dist, Hit& hit)
{
    const auto& e = static_cast<const VEllipseArc&>(s);
    const VPt a = e.GetStart();
    const VPt b = e.GetEnd();
    const VPt* pts[2] = {&a, &b};
    return SearchOutlineThen(&s, pts, 2, p, dist, hit);
}

bool SearchPolyRow(const VShape& s, const VPt& p, double& dist, Hit& hit)
{
    return SearchPoly(static_cast<const VPoly&>(s), p, dist, hit);
}

template <typename Curve> bool SearchControlRow(const VShape& s, const VPt& p, double& dist, Hit& hit)
{
    return SearchControl(static_cast<const Curve&>(s), p, dist, hit);
}

// Lines, arcs, rectangles, texts and items by the vertices of their polylines.
bool SearchAsPoly(const VShape& s, const VPt& p, double& dist, Hit& hit)
{
    // The polyline is a temporary copy, so the index reported counts its vertices or segments, not
    // the fields of the shape itself.
    VPoly poly;
    if (!VShapeToVPoly(&s, &poly)) return false;
    return SearchPoly(poly, p, dist, hit);
}

bool SearchMix(const VShape& s, const VPt& p, double& dist, Hit& hit)
{
    const auto& mix = static_cast<const VMix&>(s);
    bool found = false;
    // Number of points in the members already passed. If the first member counts 3 points, a hit
    // at index 2 in the second is reported as 5. Segment indices are shifted by the same point
    // count.
    int before = 0;
    for (int i = 0; i < mix.GetElmNum(); ++i) {
        const VShape* m = mix.Elm(i);
        if (!m) continue;
        // Each member gets its own Hit, so that the shift is added only to an index this member
        // found. As dist is shared, a later member replaces an earlier hit only when strictly
        // nearer.
        Hit own;
        if (SearchShape(m, p, dist, own)) {
            hit.idx = own.idx + before;
            hit.kind = own.kind;
            found = true;
        }
        // Counted whether or not the member was hit, or the indices of later members would slip.
        before += VGGetVShapeToPtNum(m);
    }
    return found;
}

// Indexed by VShapeID; frames and clothoids have no points to search.
constexpr bool (*kSearch[])(const VShape&, const VPt&, double&, Hit&) = {
    SearchNothing,
    SearchPointRow,
    SearchAsPoly,
    SearchCircle,
    SearchCir3Pt,
    SearchAsPoly,
    SearchAsPoly,
    SearchAsPoly,
    SearchAsPoly,
    SearchPolyRow,
    SearchControlRow<VSpline>,
    SearchControlRow<VBezier>,
    SearchEllipse,
    SearchEllipseArc,
    SearchAsPoly,
    SearchNothing,
    SearchAsPoly,
    SearchMix,
    SearchNothing,
};

bool SearchShape(const VShape* s, const VPt& p, double& dist, Hit& hit)
{
    return VShapeKindRow(kSearch, s, SearchNothing)(*s, p, dist, hit);
}

} // namespace

// On 0, both dist and the result fields in prm keep their values, so one radius can be carried
// through several elements.
int VCExSrchElmPt(VCExSrchElmPtPrm* prm, const VPt* pt, double& dist)
{
    // The group test comes after the null checks and before the cast to VCElm, which relies on it.
    if (!prm || !pt || !prm->m_pRec || !IsVCElmGrp(prm->m_pRec)) return 0;
    const VShape* shape = static_cast<const VCElm*>(prm->m_pRec)->GetVShape();
    if (!shape) return 0;
    // Declared outside the if because shape points into it until the search is over. The matrix is
    // applied to a clone, so the element itself stays unchanged; without a matrix its own shape is
    // searched directly.
    std::unique_ptr<VShape> paper;
    if (const VCMat* mat = prm->m_pRec->GetMat()) {
        paper.reset(shape->Clone());
        paper->MatrixUP(mat->GetVGMat());
        shape = paper.get();
    }
    Hit hit;
    if (!SearchShape(shape, *pt, dist, hit)) return 0;
    prm->m_Idx = hit.idx;
    prm->m_Kind = hit.kind;
    return 1;
}
