/*
 * Edits the control points of a curve and tells the derived curve about each change through
 * virtual hooks. PtAdded and PtRemoved keep the curve's per-point data in step with the list, and
 * Edited follows only when the caller's flag asks for it.
 */
#include "VPtCurve.h"

#include "VGeom.h"
#include "VPtBuff.h"

namespace {

// The turning sense of a ring of points: 1 when counter-clockwise or without area.
int RingIsTurnLeft(const VPtBuff& pts)
{
    const int n = pts.GetNum();
    double s = 0.0;
    if (n >= 3) {
        for (int i = 0; i < n; ++i) {
            // The indices wrap: with n = 4 and i = 0, next is 1 and prev is 3. Adding n first
            // keeps the remainder from going negative.
            const VPt* next = pts.Get((i + 1) % n);
            const VPt* prev = pts.Get((i + n - 1) % n);
            const VPt* cur = pts.Get(i);
            if (next && prev && cur) s += (next->x - prev->x) * cur->y;
        }
    }
    // s is minus twice the signed area: the unit square taken counter-clockwise gives -2. Fewer
    // than three points leave s at 0.
    return VGetZero() > s ? 1 : 0;
}

} // namespace

VPtCurve::VPtCurve() : m_pts(std::make_unique<VPtBuff>()) {}
VPtCurve::VPtCurve(const VPtCurve& c) : VShape(c), m_pts(std::make_unique<VPtBuff>()) {}
VPtCurve::~VPtCurve() = default;

int VPtCurve::GetPtNum() const { return m_pts->GetNum(); }
const VPt* VPtCurve::Pt(int i) const { return m_pts->Get(i); }
VPt* VPtCurve::pt(int i) { return m_pts->Get(i); }
const VPtBuff* VPtCurve::PtBuff() const { return m_pts.get(); }
VPtBuff* VPtCurve::ptBuff() { return m_pts.get(); }

int VPtCurve::AddPt(const VPt& p, int flag)
{
    const int i = m_pts->Add(new VPt(p));
    // The per-point entry must exist before Edited may rebuild around it.
    PtAdded(i);
    if (flag) Edited(i);
    return i;
}

int VPtCurve::AddPt(const double& x, const double& y, int flag) { return AddPt(VPt{x, y}, flag); }

int VPtCurve::SetPt(int i, const VPt& p, int flag)
{
    VPt* v = pt(i);
    if (!v) return 0;
    *v = p;
    if (flag) Edited(i);
    return 1;
}

int VPtCurve::SetPt(int i, const double& x, const double& y, int flag) { return SetPt(i, VPt{x, y}, flag); }

int VPtCurve::InsPt(int i, const VPt& p, int flag)
{
    const int a = m_pts->Ins(i, new VPt(p));
    PtAdded(a);
    if (flag) Edited(a);
    return a;
}

int VPtCurve::InsPt(int i, const double& x, const double& y, int flag) { return InsPt(i, VPt{x, y}, flag); }

int VPtCurve::DelPt(int i, int flag)
{
    if (!m_pts->Del(i, 1)) return 0;
    PtRemoved(i);
    // i now names the point that followed the removed one, or equals the count when the last was
    // removed, so Edited must accept that.
    if (flag) Edited(i);
    return 1;
}

int VPtCurve::IsTurnLeft() const { return RingIsTurnLeft(*m_pts); }

void VPtCurve::TurnLeft(int ccw)
{
    const int left = IsTurnLeft();
    if ((ccw && !left) || (!ccw && left)) Turn();
}

void VPtCurve::AssignPts(const VPtBuff& src)
{
    m_pts->Assign(
        src, [this](int i) { PtAdded(i); }, [this](int i) { PtRemoved(i); });
}

int VPtCurve::SamePts(const VPtCurve& c) const
{
    if (GetPtNum() != c.GetPtNum()) return 0;
    for (int i = 0; i < GetPtNum(); ++i) {
        const VPt* p = Pt(i);
        const VPt* q = c.Pt(i);
        if (!p || !q || !VIsZero(p->x - q->x) || !VIsZero(p->y - q->y)) return 0;
    }
    return 1;
}

void VPtCurve::Reverse(VPtBuff& b)
{
    const int n = b.GetNum();
    for (int k = 0; k < n / 2; ++k) {
        VPt* a = b.Get(k);
        VPt* c = b.Get(n - 1 - k);
        // The flag 0 keeps Set from deleting the replaced point, which a still needs. With five
        // points, 0 and 4 then 1 and 3 change places and the middle one stays.
        b.Set(k, c, 0);
        b.Set(n - 1 - k, a, 0);
    }
}
