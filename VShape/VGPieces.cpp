/*
 * Lends another element's points to a temporary polyline without copying them, finds the circle of
 * a three-point circle, and tells which elements can join a chain. Lend swaps the points in and
 * keeps the polyline's own array in m_own for the destructor to put back, so the lender must stay
 * alive while the polyline is used.
 */
#include "VGPieces.h"

#include "VGeom.h"
#include "VShapeKinds.h"

VGBorrowedPoly::VGBorrowedPoly(const VPtBuff* pts, int closed)
{
    // Only the low byte counts: 0x100 gives an open polyline, 0x102 a closed one.
    m_poly.closed = (closed & 0xff) ? 1 : 0;
    if (pts)
        Lend(const_cast<VPtBuff*>(pts));
}

VGBorrowedPoly::VGBorrowedPoly(const VSpline& s)
{
    m_poly.closed = s.closed ? 1 : 0;
    for (int i = 0; i < s.GetPtNum(); ++i) {
        m_refs.Add(const_cast<VPt*>(s.Pt(i)));
        if (const VPtBuff* d = s.DivPtBuff(i)) {
            for (int k = 0; k < d->GetNum(); ++k)
                m_refs.Add(d->Get(k));
        }
    }
    m_refsUsed = true;
    Lend(&m_refs);
}

VGBorrowedPoly::VGBorrowedPoly(const VBezier& b)
{
    m_poly.closed = b.closed ? 1 : 0;
    const VPtBuff* pts = b.DivPtBuff();
    if (!pts || pts->GetNum() == 0)
        pts = b.PtBuff();
    if (pts)
        Lend(const_cast<VPtBuff*>(pts));
}

void VGBorrowedPoly::Lend(VPtBuff* b) { m_own = m_poly.SelectPtBuff(b); }

VGBorrowedPoly::~VGBorrowedPoly()
{
    // The borrowed array goes back to its owner untouched; the polyline frees only its own.
    if (m_own)
        m_poly.SelectPtBuff(m_own);
    // Comes after the swap above, when m_poly no longer reads m_refs; the points belong to the
    // spline.
    if (m_refsUsed)
        m_refs.Clear(0);
}

bool VGCir3Circle(const VCir3Pt& c, VPt* center, double* r)
{
    // Computed into a local, so on failure center and r keep what they held.
    VPt m;
    if (!VGetCirCenter(c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y, &m.x, &m.y))
        return false;
    *center = m;
    *r = VGetDist(m.x, m.y, c.p1.x, c.p1.y);
    return true;
}

namespace {

bool Chains(const VShape&) { return true; }
bool Apart(const VShape&) { return false; }
template <class T> bool ChainsOpen(const VShape& e) { return static_cast<const T&>(e).closed == 0; }

// Indexed by VShapeID: open curves and the kinds with two ends join a chain.
constexpr bool (*kChain[])(const VShape&) = {
    Apart,
    Chains,
    Chains,
    Apart,
    Apart,
    Chains,
    Chains,
    Apart,
    Apart,
    ChainsOpen<VPoly>,
    ChainsOpen<VSpline>,
    ChainsOpen<VBezier>,
    Apart,
    Chains,
    Apart,
    Apart,
    Apart,
    Apart,
    Chains,
};

} // namespace

bool VGIsChainKind(const VShape* e) { return e && VShapeKindRow(kChain, e, Apart)(*e); }
