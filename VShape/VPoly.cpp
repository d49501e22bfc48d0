#include "VPoly.h"

#include "VArc.h"
#include "VGBounds.h"
#include "VGMove.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPtBuff.h"
#include "VShapeDrawMemo.h"
#include "VShapeRecord.h"
#include "VSlabPool.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <memory>
#include <vector>

struct VPolyHalfBuff::State {
    std::vector<std::unique_ptr<VPolyHalf>> recs;
};

// Most polylines never hold an arc, so the records' state is made with the first one.
VPolyHalfBuff::VPolyHalfBuff() = default;
VPolyHalfBuff::VPolyHalfBuff(const VPolyHalfBuff& o) : VPolyHalfBuff() { *this = o; }
VPolyHalfBuff::~VPolyHalfBuff() = default;

VPolyHalfBuff& VPolyHalfBuff::operator=(const VPolyHalfBuff& o)
{
    if (this == &o) return *this;
    Clear();
    if (!o.m_p || o.m_p->recs.empty()) return *this;
    if (!m_p) m_p = std::make_unique<State>();
    for (const auto& r : o.m_p->recs) m_p->recs.push_back(std::make_unique<VPolyHalf>(*r));
    return *this;
}

int VPolyHalfBuff::GetNum() const { return m_p ? static_cast<int>(m_p->recs.size()) : 0; }

VPolyHalf* VPolyHalfBuff::Get(int j) const
{
    return (j >= 0 && j < GetNum()) ? m_p->recs[static_cast<size_t>(j)].get() : nullptr;
}

VPolyHalf* VPolyHalfBuff::Find(int idx) const
{
    if (!m_p) return nullptr;
    for (const auto& r : m_p->recs)
        if (r->idx == idx) return r.get();
    return nullptr;
}

VPolyHalf* VPolyHalfBuff::AddIdx(int idx)
{
    if (VPolyHalf* r = Find(idx)) return r;
    if (!m_p) m_p = std::make_unique<State>();
    m_p->recs.push_back(std::make_unique<VPolyHalf>());
    m_p->recs.back()->idx = idx;
    return m_p->recs.back().get();
}

int VPolyHalfBuff::DelIdx(int idx)
{
    if (!m_p) return 0;
    auto& v = m_p->recs;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if ((*it)->idx == idx) {
            v.erase(it);
            return 1;
        }
    }
    return 0;
}

void VPolyHalfBuff::Clear()
{
    if (m_p) m_p->recs.clear();
}

void VPolyHalfBuff::Shift(int from, int step)
{
    if (!m_p) return;
    for (auto& r : m_p->recs)
        if (r->idx >= from) r->idx += step;
}

// From the slab pools, aside from the records and shapes with the polyline's points, which are
// made right after it: a traced drawing makes them by the ten thousand, and only the polyline's
// drawing reads them, its fetch started as the walk meets it.
struct VPoly::State : VSlabAsideObject {
    std::unique_ptr<VPtBuff> pts = std::make_unique<VPtBuff>();
    VPolyHalfBuff halfs;
    VShapeDrawMemo memo;
};

VPoly::VPoly() : m_p(std::make_unique<State>()) {}
VPoly::VPoly(const VPoly& p) : VShape(p), m_p(std::make_unique<State>()) { *this = p; }
VPoly::VPoly(const VPtBuff& b) : VPoly() { *this = b; }
VPoly::~VPoly() = default;

void VPoly::PrefetchParts() const { __builtin_prefetch(m_p.get()); }

void VPoly::PrefetchPoints() const
{
    // The cell is read rather than fetched: nothing waits on it but the fetch of its vertex, and
    // a vertex block usually follows the one before it.
    if (const VPt* first = m_p->pts->Get(0)) {
        const auto at = reinterpret_cast<std::uintptr_t>(first);
        __builtin_prefetch(first);
        __builtin_prefetch(reinterpret_cast<const void*>(at + 64));
    }
}

VPoly& VPoly::operator=(const VPoly& p)
{
    if (this == &p) return *this;
    closed = p.closed;
    m_p->pts->Assign(*p.m_p->pts);
    m_p->halfs = p.m_p->halfs;
    return *this;
}

VPoly& VPoly::operator=(const VPtBuff& b)
{
    if (&b != m_p->pts.get()) m_p->pts->Assign(b);
    return *this;
}

int VPoly::operator==(const VPoly& p) const
{
    if (closed != p.closed) return 0;
    const int n = GetPtNum();
    if (n != p.GetPtNum()) return 0;
    const bool arcs = IsRPoly() != 0;
    if (arcs != (p.IsRPoly() != 0)) return 0;
    for (int k = 0; k < n; ++k) {
        const VPt* a = Pt(k);
        const VPt* b = p.Pt(k);
        if (!a || !b || *a != *b) return 0;
        if (!arcs) continue;
        const int ia = IsArc(k), ib = p.IsArc(k);
        if (ia != ib) return 0;
        if (ia && GetArc(k) != p.GetArc(k)) return 0;
    }
    return 1;
}

int VPoly::operator!=(const VPoly& p) const { return (*this == p) ? 0 : 1; }

VPoly VPoly::operator*(const VMatrix& m) const
{
    VPoly r(*this);
    r.Matrix(m);
    return r;
}

VPoly& VPoly::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VPoly::Clear()
{
    m_p->pts->Clear(1);
    m_p->halfs.Clear();
}

const VShapeDrawMemo& VPoly::DrawMemo() const { return m_p->memo; }

int VPoly::GetPtNum() const { return m_p->pts->GetNum(); }
const VPt* VPoly::Pt(int i) const { return m_p->pts->Get(i); }
VPt* VPoly::pt(int i) { return m_p->pts->Get(i); }
const VPtBuff* VPoly::PtBuff() const { return m_p->pts.get(); }
VPtBuff* VPoly::ptBuff() { return m_p->pts.get(); }

VPtBuff* VPoly::SelectPtBuff(VPtBuff* b)
{
    if (!b) return nullptr;
    VPtBuff* old = m_p->pts.release();
    m_p->pts.reset(b);
    m_p->halfs.Clear();
    return old;
}

int VPoly::AddPt(const VPt& p) { return m_p->pts->Add(new VPt(p)); }
int VPoly::AddPt(const double& x, const double& y) { return AddPt(VPt{x, y}); }

int VPoly::SetPt(int i, const VPt& p)
{
    VPt* v = pt(i);
    if (!v) return 0;
    *v = p;
    return 1;
}

int VPoly::SetPt(int i, const double& x, const double& y) { return SetPt(i, VPt{x, y}); }

int VPoly::InsPt(int i, const VPt& p)
{
    const int a = m_p->pts->Ins(i, new VPt(p));
    m_p->halfs.Shift(a, 1);
    return a;
}

int VPoly::InsPt(int i, const double& x, const double& y) { return InsPt(i, VPt{x, y}); }

int VPoly::DelPt(int i)
{
    if (i < 0 || i >= GetPtNum()) return 0;
    m_p->pts->Del(i, 1);
    m_p->halfs.DelIdx(i);
    m_p->halfs.Shift(i + 1, -1);
    return 1;
}

int VPoly::IsRPoly() const { return m_p->halfs.GetNum() > 0 ? 1 : 0; }
int VPoly::IsHalf(int k) const { return m_p->halfs.Find(k) ? 1 : 0; }
int VPoly::IsArc(int k) const { return IsHalf(k); }

const VPt* VPoly::Half(int k) const
{
    const VPolyHalf* r = m_p->halfs.Find(k);
    return r ? &r->mid : nullptr;
}

VPt* VPoly::half(int k)
{
    VPolyHalf* r = m_p->halfs.Find(k);
    return r ? &r->mid : nullptr;
}

int VPoly::SetHalf(int k, const VPt& mid)
{
    if (k < 0 || k >= GetPtNum()) return 0;
    m_p->halfs.AddIdx(k)->mid = mid;
    return 1;
}

int VPoly::SetHalf(int k, const double& x, const double& y) { return SetHalf(k, VPt{x, y}); }

int VPoly::SetHalf(int k, const double& r, int side)
{
    const int n = GetPtNum();
    if (k < 0 || k >= n || n < 2) return 0;
    const VPt* s = Pt(k);
    const VPt* e = Pt((k + 1) % n);
    if (!s || !e) return 0;
    m_p->halfs.AddIdx(k)->mid = VArc(*s, *e, r, side).mid;
    return 1;
}

int VPoly::DelHalf(int k)
{
    if (k < 0 || k >= GetPtNum()) return 0;
    m_p->halfs.DelIdx(k);
    return 1;
}

const VPolyHalfBuff* VPoly::HalfBuff() const { return &m_p->halfs; }
VPolyHalfBuff* VPoly::halfBuff() { return &m_p->halfs; }

int VPoly::GetElmNum() const
{
    const int n = GetPtNum();
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

int VPoly::GetLine(int k, VLine* out) const
{
    const int n = GetPtNum();
    if (n == 0 || k < 0 || k >= n) return 0;
    const VPt* s = Pt(k);
    const VPt* e = Pt((k + 1) % n);
    if (!s || !e) return 0;
    out->start = *s;
    out->end = *e;
    return 1;
}

VLine VPoly::GetLine(int k) const
{
    VLine l;
    GetLine(k, &l);
    return l;
}

int VPoly::GetArc(int k, VArc* out) const
{
    const int n = GetPtNum();
    if (k < 0 || k >= n) return 0;
    const VPt* s = Pt(k);
    const VPt* e = Pt((k + 1) % n);
    const VPt* m = Half(k);
    if (!s || !e || !m) return 0;
    *out = VArc(*s, *m, *e);
    return 1;
}

VArc VPoly::GetArc(int k) const
{
    VArc a;
    GetArc(k, &a);
    return a;
}

int VPoly::GetArcElmNum() const { return m_p->halfs.GetNum(); }

int VPoly::GetArcElmIdx(int j) const
{
    const VPolyHalf* r = m_p->halfs.Get(j);
    return r ? r->idx : -1;
}

int VPoly::IsTurnLeft() const
{
    const int n = GetPtNum();
    std::vector<VPt> ring;
    if (!IsRPoly()) {
        if (n >= 3)
            for (int k = 0; k < n; ++k)
                if (const VPt* p = Pt(k)) ring.push_back(*p);
    } else if (n >= 2) {
        for (int k = 0; k < n; ++k) {
            if (const VPt* p = Pt(k)) ring.push_back(*p);
            if (const VPt* h = Half(k)) ring.push_back(*h);
        }
    }
    double s = 0.0;
    const int m = static_cast<int>(ring.size());
    if (m >= 3)
        for (int j = 0; j < m; ++j)
            s += (ring[static_cast<size_t>((j + 1) % m)].x - ring[static_cast<size_t>((j + m - 1) % m)].x) *
                 ring[static_cast<size_t>(j)].y;
    return s < VGetZero() ? 1 : 0;
}

void VPoly::TurnLeft(int ccw)
{
    const int left = IsTurnLeft();
    if ((left && !ccw) || (!left && ccw)) Turn();
}

void VPoly::Turn()
{
    const int n = GetPtNum();
    if (!IsRPoly()) {
        VPtBuff& b = *m_p->pts;
        for (int k = 0; k < n / 2; ++k) {
            VPt* a = b.Get(k);
            VPt* c = b.Get(n - 1 - k);
            b.Set(k, c, 0);
            b.Set(n - 1 - k, a, 0);
        }
        return;
    }
    const VPoly copy(*this);
    Clear();
    for (int k = n - 1; k >= 0; --k) {
        const int c = GetPtNum();
        if (const VPt* h = copy.Half(k); h && c >= 1) SetHalf(c - 1, *h);
        const VPt* v = copy.Pt(k);
        AddPt(v ? *v : VPt{});
    }
    if (const VPt* h = copy.Half(n - 1)) SetHalf(n - 1, *h);
}

namespace {

// Walks one arc from its start as VGMove(arc, dist, 1) does, with the centre, radius, sweep,
// length and start angle found once for the whole arc rather than again for every point. The
// arithmetic per point is VGMove's own, so the points come out bit for bit the same.
class VArcWalk {
public:
    VArcWalk(const VArc& arc, double len)
        : m_c(arc.GetCenter()), m_r(VGetDist(m_c.x, m_c.y, arc.start.x, arc.start.y)), m_sweep(arc.GetInAngle()),
          m_len(len), m_base(VGetAngle(m_c.x, m_c.y, arc.start.x, arc.start.y)), m_fwd(arc.IsTurnLeft() ? 1.0 : -1.0)
    {}

    VPt At(double dist) const
    {
        const double delta = (m_len > 0.0 && std::isfinite(m_sweep / m_len)) ? m_sweep / m_len * dist : 0.0;
        const double a = m_base + m_fwd * delta;
        return VPt{m_c.x + m_r * std::cos(a), m_c.y + m_r * std::sin(a)};
    }

private:
    VPt m_c;
    double m_r, m_sweep, m_len, m_base, m_fwd;
};

} // namespace

int VPoly::ArcToLine(const double& pitch)
{
    if (!IsRPoly()) return 1;
    const double p = std::max(pitch, 0.001);
    // No arc is cut into more pieces than this, so a huge length cannot exhaust memory.
    constexpr double kMaxPieces = 1000000.0;
    VPtBuff& b = *m_p->pts;
    VPolyHalfBuff& halfs = m_p->halfs;
    const int n = b.GetNum();
    const int segments = GetElmNum();
    // The points in their new order, built in one go: inserting chord points one at a time
    // moved every later point for each of them.
    std::vector<VPt*> cells;
    cells.reserve(static_cast<size_t>(n));
    std::vector<std::unique_ptr<VPt>> made;
    // before[i]: how many chord points now come before old vertex i.
    std::vector<int> before(static_cast<size_t>(n), 0);
    std::vector<int> divided;
    for (int k = 0; k < n; ++k) {
        before[static_cast<size_t>(k)] = static_cast<int>(made.size());
        cells.push_back(b.Get(k));
        if (k >= segments) continue;
        const VPolyHalf* rec = halfs.Find(k);
        const VPt* s = b.Get(k);
        const VPt* e = b.Get((k + 1) % n);
        if (!rec || !s || !e) continue;
        divided.push_back(k);
        const VArc arc(*s, rec->mid, *e);
        const double len = VGGetLength(&arc);
        const double q = len / p;
        const int c = std::isfinite(q) && q > 0.0 ? static_cast<int>(std::min(q, kMaxPieces)) : 0;
        if (c <= 1) continue;
        const VArcWalk walk(arc, len);
        cells.reserve(cells.size() + static_cast<size_t>(c - 1));
        made.reserve(made.size() + static_cast<size_t>(c - 1));
        for (int j = 1; j < c; ++j) {
            made.push_back(std::make_unique<VPt>(walk.At(len / c * j)));
            cells.push_back(made.back().get());
        }
    }
    if (!made.empty()) {
        b.Clear(0);
        for (VPt* v : cells) b.Add(v);
        for (auto& v : made) v.release();
    }
    for (int k : divided) halfs.DelIdx(k);
    // Records left over move with their start vertex, as the inserted points push it on.
    const int added = static_cast<int>(made.size());
    for (int j = 0; j < halfs.GetNum(); ++j) {
        VPolyHalf* r = halfs.Get(j);
        if (r->idx >= n)
            r->idx += added;
        else if (r->idx >= 0)
            r->idx += before[static_cast<size_t>(r->idx)];
    }
    return 1;
}

template <typename Conv> void VPoly::Convert(Conv conv)
{
    VPtBuff& b = *m_p->pts;
    for (int i = 0; i < b.GetNum(); ++i)
        if (VPt* v = b.Get(i)) conv(*v);
    for (int j = 0; j < m_p->halfs.GetNum(); ++j) conv(m_p->halfs.Get(j)->mid);
}

void VPoly::Matrix(const VMatrix& m) { Convert(VConvMatrix{m}); }
void VPoly::MatrixUP(const VGMatrix& g) { Convert(VConvUP{g}); }
void VPoly::MatrixPU(const VGMatrix& g) { Convert(VConvPU{g}); }

template <class F> int VPoly::WriteTo(F* f) const
{
    const BYTE version = 1;
    const std::int32_t n = GetPtNum();
    if (!VRecPut(f, version) || !VRecPut(f, closed) || !VRecPut(f, n)) return 0;
    for (int i = 0; i < n; ++i) {
        const VPt* v = Pt(i);
        if (!VFileWrite(f, v ? *v : VPt{})) return 0;
    }
    const std::int32_t m = m_p->halfs.GetNum();
    if (!VRecPut(f, m)) return 0;
    for (int j = 0; j < m; ++j) {
        const VPolyHalf* r = m_p->halfs.Get(j);
        if (!VRecPut(f, r->idx) || !VFileWrite(f, r->mid)) return 0;
    }
    return 1;
}

int VPoly::Write(CFile* f) const { return WriteTo(f); }
int VPoly::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VPoly::ReadFrom(F* f)
{
    Clear();
    BYTE version = 0;
    if (!VRecGet(f, &version) || version != 1) return 0;
    if (!VRecGet(f, &closed)) return 0;
    std::int32_t n = 0;
    if (!VRecGetCount(f, &n, VPtRecordSize)) return 0;
    for (int i = 0; i < n; ++i) {
        auto v = std::make_unique<VPt>();
        if (!VFileRead(f, v.get())) return 0;
        m_p->pts->Add(v.release());
    }
    std::int32_t m = 0;
    if (!VRecGetCount(f, &m, 4 + VPtRecordSize)) return 0;
    for (int j = 0; j < m; ++j) {
        std::int32_t idx = 0;
        // A record must bend a segment of these vertices (the closing one included).
        if (!VRecGet(f, &idx) || idx < 0 || idx >= n) return 0;
        if (!VFileRead(f, &m_p->halfs.AddIdx(idx)->mid)) return 0;
    }
    return 1;
}

int VPoly::Read(CFile* f) { return ReadFrom(f); }
int VPoly::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

UINT VPoly::DataSize() const
{
    const UINT n = static_cast<UINT>(GetPtNum());
    return IsRPoly() ? 10 + 36 * n : 10 + 16 * n;
}
