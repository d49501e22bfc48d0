#include "VSpline.h"

#include "VGeom.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VShapeRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

struct VSpline::State {
    std::vector<std::unique_ptr<VPtBuff>> div;
};

namespace {

constexpr int kMaxSteps = 40;

// The polynomial of one span: P(t) = q0 + a t + c2 t^2 + c3 t^3 for t from 0 to its chord h.
struct SpanPoly {
    VPt q0, q1, a, c2, c3;
    double h = 0.0;
};

SpanPoly SpanCoeffs(const std::vector<VPt>& q, int k);

// One span of the natural cubic spline over the window q, parameterised by chord length: the
// points P(t) for t = j h / n below h, then q[k] when asked.
void SpanCurve(const std::vector<VPt>& q, int k, int n, bool withEnd, std::vector<VPt>* out)
{
    const SpanPoly sp = SpanCoeffs(q, k);
    if (sp.h > 0.0) {
        for (int j = 0;; ++j) {
            const double t = j * (sp.h / n);
            if (!(t < sp.h)) break;
            out->push_back(VPt{sp.q0.x + sp.a.x * t + sp.c2.x * t * t + sp.c3.x * t * t * t,
                               sp.q0.y + sp.a.y * t + sp.c2.y * t * t + sp.c3.y * t * t * t});
        }
    }
    if (withEnd) out->push_back(sp.q1);
}

SpanPoly SpanCoeffs(const std::vector<VPt>& q, int k)
{
    const int m = static_cast<int>(q.size());
    std::vector<double> h(static_cast<size_t>(m - 1));
    for (int j = 0; j + 1 < m; ++j) {
        double d = VGetDist(q[j].x, q[j].y, q[j + 1].x, q[j + 1].y);
        if (VIsZero(d)) d = 2.0 * VGetZero();
        h[static_cast<size_t>(j)] = d;
    }
    std::vector<double> sx(static_cast<size_t>(m)), sy(static_cast<size_t>(m));
    for (int axis = 0; axis < 2; ++axis) {
        auto val = [&](int j) { return axis == 0 ? q[static_cast<size_t>(j)].x : q[static_cast<size_t>(j)].y; };
        std::vector<double> lo(static_cast<size_t>(m)), di(static_cast<size_t>(m)), up(static_cast<size_t>(m)),
            rh(static_cast<size_t>(m));
        di[0] = 1.0;
        up[0] = 0.5;
        rh[0] = 1.5 * (val(1) - val(0)) / h[0];
        for (int j = 1; j + 1 < m; ++j) {
            const double hp = h[static_cast<size_t>(j - 1)], hj = h[static_cast<size_t>(j)];
            lo[static_cast<size_t>(j)] = hj;
            di[static_cast<size_t>(j)] = 2.0 * (hp + hj);
            up[static_cast<size_t>(j)] = hp;
            rh[static_cast<size_t>(j)] =
                3.0 * (hj * hj * (val(j) - val(j - 1)) + hp * hp * (val(j + 1) - val(j))) / (hp * hj);
        }
        lo[static_cast<size_t>(m - 1)] = 2.0;
        di[static_cast<size_t>(m - 1)] = 4.0;
        rh[static_cast<size_t>(m - 1)] = 6.0 * (val(m - 1) - val(m - 2)) / h[static_cast<size_t>(m - 2)];
        for (int j = 1; j < m; ++j) {
            const double w = lo[static_cast<size_t>(j)] / di[static_cast<size_t>(j - 1)];
            di[static_cast<size_t>(j)] -= w * up[static_cast<size_t>(j - 1)];
            rh[static_cast<size_t>(j)] -= w * rh[static_cast<size_t>(j - 1)];
        }
        std::vector<double>& s = axis == 0 ? sx : sy;
        s[static_cast<size_t>(m - 1)] = rh[static_cast<size_t>(m - 1)] / di[static_cast<size_t>(m - 1)];
        for (int j = m - 2; j >= 0; --j)
            s[static_cast<size_t>(j)] =
                (rh[static_cast<size_t>(j)] - up[static_cast<size_t>(j)] * s[static_cast<size_t>(j + 1)]) /
                di[static_cast<size_t>(j)];
    }
    SpanPoly sp;
    const double hh = h[static_cast<size_t>(k - 1)];
    sp.q0 = q[static_cast<size_t>(k - 1)];
    sp.q1 = q[static_cast<size_t>(k)];
    sp.h = hh;
    if (hh > 0.0) {
        const double dxv = sp.q1.x - sp.q0.x, dyv = sp.q1.y - sp.q0.y;
        const double ax = sx[static_cast<size_t>(k - 1)], bx = sx[static_cast<size_t>(k)];
        const double ay = sy[static_cast<size_t>(k - 1)], by = sy[static_cast<size_t>(k)];
        sp.a = VPt{ax, ay};
        sp.c2 = VPt{3.0 * dxv / (hh * hh) - (2.0 * ax + bx) / hh, 3.0 * dyv / (hh * hh) - (2.0 * ay + by) / hh};
        sp.c3 =
            VPt{(ax + bx) / (hh * hh) - 2.0 * dxv / (hh * hh * hh), (ay + by) / (hh * hh) - 2.0 * dyv / (hh * hh * hh)};
    }
    return sp;
}

// The window of control points span k (from point k - 1 to point k) is computed over, and k's
// index in it.
std::vector<VPt> SpanWindow(const std::vector<const VPt*>& pts, int k, int* index);

// The division points of span k (from point k - 1 to point k) of the list, from its window.
void SpanDivision(const std::vector<const VPt*>& pts, int k, int n, VPtBuff* target)
{
    int idx = 0;
    const std::vector<VPt> window = SpanWindow(pts, k, &idx);
    std::vector<VPt> curve;
    SpanCurve(window, idx, n, true, &curve);
    // The span's own ends are not division points.
    for (size_t j = 1; j + 1 < curve.size(); ++j) target->Add(new VPt(curve[j]));
}

// The first point of the window of span k among count points, and k's index in it; the window
// holds the six points from there, or all of them when there are no more.
int WindowStart(int count, int k, int* index)
{
    int first, idx;
    if (count <= 6) {
        first = 0;
        idx = k;
    } else if (k == 1 || k == 2) {
        first = 0;
        idx = k;
    } else if (k == count - 1) {
        first = count - 6;
        idx = 5;
    } else if (k == count - 2) {
        first = count - 6;
        idx = 4;
    } else {
        first = k - 3;
        idx = 3;
    }
    *index = idx;
    return first;
}

std::vector<VPt> SpanWindow(const std::vector<const VPt*>& pts, int k, int* index)
{
    const int count = static_cast<int>(pts.size());
    const int first = WindowStart(count, k, index);
    const int last = count <= 6 ? count - 1 : first + 5;
    std::vector<VPt> window;
    for (int j = first; j <= last; ++j) window.push_back(*pts[static_cast<size_t>(j)]);
    return window;
}

// Drops division points where the curve is practically straight.
void Thin(const VPt& s, VPtBuff* list, const VPt& e)
{
    if (list->GetNum() == 0) return;
    const double limit = VGetPi(0.01);
    auto turn = [](const VPt& a, const VPt& b, const VPt& c) {
        return std::fabs(VGetInAngle(a.x, a.y, c.x, c.y, b.x, b.y, 1) - VGetPi());
    };
    VPt a = s;
    int bi = 0;
    double prev = 0.0;
    int ci = 1;
    while (ci < list->GetNum()) {
        const VPt b = *list->Get(bi);
        const VPt c = *list->Get(ci);
        const double d = turn(a, b, c);
        if (d < limit && d >= prev) {
            list->Del(bi, 1);
            prev = d;
            ci = bi + 1;
        } else {
            a = b;
            bi = ci;
            prev = 0.0;
            ++ci;
        }
    }
    const double d = turn(a, *list->Get(bi), e);
    if (d < limit && d >= prev) list->Del(bi, 1);
}

// Divides the flagged spans of a point list into their target lists (every span without flags).
void DivideList(const std::vector<const VPt*>& pts, const std::vector<VPtBuff*>& targets,
                const std::vector<char>* flags, double pitch)
{
    const int count = static_cast<int>(pts.size());
    if (count < 3) return;
    for (int j = 0; j + 1 < count; ++j) {
        if (flags && !(*flags)[static_cast<size_t>(j)]) continue;
        VPtBuff* target = targets[static_cast<size_t>(j)];
        target->Clear(1);
        const VPt& a = *pts[static_cast<size_t>(j)];
        const VPt& b = *pts[static_cast<size_t>(j + 1)];
        const double q = VGetDist(a.x, a.y, b.x, b.y) / pitch;
        // n <= 1 keeps no division points; a NaN quotient counts as none.
        if (!(q >= 2.0)) continue;
        const int n = q >= kMaxSteps ? kMaxSteps : static_cast<int>(q);
        SpanDivision(pts, j + 1, n, target);
        Thin(a, target, b);
    }
}

int Mod(int p, int n) { return ((p % n) + n) % n; }

} // namespace

VSpline::VSpline() : m_p(std::make_unique<State>()) {}
VSpline::VSpline(const VPoly& p) : VSpline() { *this = p; }
VSpline::VSpline(const VSpline& s) : VPtCurve(s), m_p(std::make_unique<State>()) { *this = s; }
VSpline::VSpline(const VPtBuff& b) : VSpline() { *this = b; }
VSpline::~VSpline() { Clear(); }

void VSpline::PtAdded(int i) { m_p->div.insert(m_p->div.begin() + i, std::make_unique<VPtBuff>()); }

void VSpline::PtRemoved(int i) { m_p->div.erase(m_p->div.begin() + i); }

VSpline& VSpline::operator=(const VPoly& p)
{
    ClearDivPt(-1);
    closed = p.closed;
    AssignPts(*p.PtBuff());
    return *this;
}

VSpline& VSpline::operator=(const VSpline& s)
{
    if (this == &s) return *this;
    ClearDivPt(-1);
    closed = s.closed;
    pitch = s.pitch;
    AssignPts(*s.PtBuff());
    for (size_t i = 0; i < m_p->div.size(); ++i) m_p->div[i]->Copy(*s.m_p->div[i]);
    return *this;
}

VSpline& VSpline::operator=(const VPtBuff& b)
{
    if (&b == PtBuff()) return *this;
    ClearDivPt(-1);
    AssignPts(b);
    return *this;
}

int VSpline::operator==(const VSpline& s) const { return closed == s.closed && SamePts(s) ? 1 : 0; }

int VSpline::operator!=(const VSpline& s) const { return (*this == s) ? 0 : 1; }

VSpline VSpline::operator*(const VMatrix& m) const
{
    VSpline r(*this);
    r.Matrix(m);
    return r;
}

VSpline& VSpline::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VSpline::Clear()
{
    ptBuff()->Clear(1);
    m_p->div.clear();
}

void VSpline::ClearDivPt(int i)
{
    if (i == -1) {
        for (auto& d : m_p->div) d->Clear(1);
    } else if (i >= 0 && i < GetPtNum()) {
        m_p->div[static_cast<size_t>(i)]->Clear(1);
    }
}

int VSpline::GetSpanBezier(int span, VPt* bez) const
{
    const int n = GetPtNum();
    const int spans = closed ? n : n - 1;
    if (!bez || n < 2 || span < 0 || span >= spans) return 0;
    if (!Pt(span) || !Pt((span + 1) % n)) return 0;
    const VPt a = *Pt(span), b = *Pt((span + 1) % n);
    // Below three points the spline is drawn straight.
    SpanPoly sp;
    if (n >= 3) {
        // Only the window the span is computed over: a span costs the same however long the
        // spline is.
        std::vector<const VPt*> pts;
        int k = span + 1;
        if (closed) {
            for (int p = span - 2; p <= span + 3; ++p) pts.push_back(Pt(Mod(p, n)));
            k = 3;
        } else {
            int at = 0;
            const int first = WindowStart(n, k, &at);
            for (int p = first; p < std::min(n, first + 6); ++p) pts.push_back(Pt(p));
            k = at;
        }
        for (const VPt* q : pts)
            if (!q) return 0;
        int idx = 0;
        const std::vector<VPt> window = SpanWindow(pts, k, &idx);
        sp = SpanCoeffs(window, idx);
    }
    const double h = sp.h;
    if (!(h > 0.0) || n < 3) {
        bez[0] = a;
        bez[1] = a + (b - a) * (1.0 / 3.0);
        bez[2] = a + (b - a) * (2.0 / 3.0);
        bez[3] = b;
        return 1;
    }
    const VPt A = sp.a * h, C = sp.c2 * (h * h);
    bez[0] = a;
    bez[1] = a + A * (1.0 / 3.0);
    bez[2] = a + A * (2.0 / 3.0) + C * (1.0 / 3.0);
    bez[3] = b;
    return 1;
}

void VSpline::ResetDivPt(int i)
{
    const int n = GetPtNum();
    for (int k = 0; k < n; ++k)
        if (!Pt(k)) return;
    if (i == -1) {
        ClearDivPt(-1);
        if (n < 3) return;
        if (!closed) {
            std::vector<const VPt*> pts;
            std::vector<VPtBuff*> targets;
            for (int k = 0; k < n; ++k) {
                pts.push_back(Pt(k));
                targets.push_back(m_p->div[static_cast<size_t>(k)].get());
            }
            DivideList(pts, targets, nullptr, pitch);
            return;
        }
        // Each span from the six control points around it in cyclic order, exactly as the
        // rebuild around an edit computes it, so both give the same curve.
        const std::vector<char> flags = {0, 0, 1, 0, 0, 0};
        for (int j = 0; j < n; ++j) {
            std::vector<const VPt*> pts;
            std::vector<VPtBuff*> targets;
            for (int p = j - 2; p <= j + 3; ++p) {
                pts.push_back(Pt(Mod(p, n)));
                targets.push_back(m_p->div[static_cast<size_t>(Mod(p, n))].get());
            }
            DivideList(pts, targets, &flags, pitch);
        }
        return;
    }
    if (n < 3) {
        ClearDivPt(-1);
        return;
    }
    std::vector<const VPt*> pts;
    std::vector<VPtBuff*> targets;
    std::vector<char> flags;
    std::vector<int> flagged;
    for (int p = i - 7; p <= i + 7; ++p) {
        int cp;
        if (closed) {
            cp = Mod(p, n);
        } else {
            if (p < 0 || p >= n) continue;
            cp = p;
        }
        char flag = 0;
        if (p >= i - 3 && p <= i + 3 && std::find(flagged.begin(), flagged.end(), cp) == flagged.end()) {
            flag = 1;
            flagged.push_back(cp);
            m_p->div[static_cast<size_t>(cp)]->Clear(1);
        }
        pts.push_back(Pt(cp));
        targets.push_back(m_p->div[static_cast<size_t>(cp)].get());
        flags.push_back(flag);
    }
    DivideList(pts, targets, &flags, pitch);
    if (closed || n <= 6 || (i > 5 && i < n - 7)) return;
    // The first two and the last two spans of an open spline share one window of six points;
    // an edit inside it changes them too, so the curve stays what a full rebuild makes.
    std::vector<const VPt*> all;
    std::vector<VPtBuff*> lists;
    std::vector<char> ends(static_cast<size_t>(n), 0);
    for (int k = 0; k < n; ++k) {
        all.push_back(Pt(k));
        lists.push_back(m_p->div[static_cast<size_t>(k)].get());
    }
    if (i <= 5) ends[0] = ends[1] = 1;
    if (i >= n - 7) ends[static_cast<size_t>(n - 3)] = ends[static_cast<size_t>(n - 2)] = 1;
    DivideList(all, lists, &ends, pitch);
}

int VSpline::GetDivPtNum(int i) const
{
    const VPtBuff* b = DivPtBuff(i);
    return b ? b->GetNum() : 0;
}

const VPt* VSpline::DivPt(int i, int k) const
{
    const VPtBuff* b = DivPtBuff(i);
    return b ? b->Get(k) : nullptr;
}

VPt* VSpline::divPt(int i, int k)
{
    VPtBuff* b = divPtBuff(i);
    return b ? b->Get(k) : nullptr;
}

const VPtBuff* VSpline::DivPtBuff(int i) const
{
    return (i >= 0 && i < GetPtNum()) ? m_p->div[static_cast<size_t>(i)].get() : nullptr;
}

VPtBuff* VSpline::divPtBuff(int i)
{
    return (i >= 0 && i < GetPtNum()) ? m_p->div[static_cast<size_t>(i)].get() : nullptr;
}

void VSpline::Turn()
{
    const int n = GetPtNum();
    if (n == 0) return;
    Reverse(*ptBuff());
    // New span k lies between the same control points as old span n - 2 - k; the closing
    // span's list (kept with the last control point) stays the closing span's.
    std::vector<std::unique_ptr<VPtBuff>> old = std::move(m_p->div);
    m_p->div.clear();
    m_p->div.resize(static_cast<size_t>(n));
    for (int k = 0; k + 1 < n; ++k) m_p->div[static_cast<size_t>(k)] = std::move(old[static_cast<size_t>(n - 2 - k)]);
    m_p->div[static_cast<size_t>(n - 1)] = std::move(old[static_cast<size_t>(n - 1)]);
    for (auto& d : m_p->div) Reverse(*d);
}

template <typename Conv> void VSpline::Convert(Conv conv)
{
    for (int i = 0; i < GetPtNum(); ++i)
        if (VPt* v = pt(i)) conv(*v);
    for (auto& d : m_p->div)
        for (int k = 0; k < d->GetNum(); ++k)
            if (VPt* v = d->Get(k)) conv(*v);
}

void VSpline::Matrix(const VMatrix& m) { Convert(VConvMatrix{m}); }
void VSpline::MatrixUP(const VGMatrix& g) { Convert(VConvUP{g}); }
void VSpline::MatrixPU(const VGMatrix& g) { Convert(VConvPU{g}); }

template <class F> int VSpline::WriteRecord(F* f, BYTE version) const
{
    const std::int32_t n = GetPtNum();
    if (!VRecPut(f, version) || !VRecPut(f, closed) || !VRecPut(f, pitch) || !VRecPut(f, n)) return 0;
    for (int i = 0; i < n; ++i) {
        const VPt* v = Pt(i);
        if (!VFileWrite(f, v ? *v : VPt{})) return 0;
        if (version != 1) continue;
        const VPtBuff& d = *m_p->div[static_cast<size_t>(i)];
        const std::int32_t m = d.GetNum();
        if (!VRecPut(f, m)) return 0;
        for (int k = 0; k < m; ++k) {
            const VPt* q = d.Get(k);
            if (!VFileWrite(f, q ? *q : VPt{})) return 0;
        }
    }
    return 1;
}

int VSpline::Write(CFile* f) const { return WriteRecord(f, 1); }
int VSpline::WriteSpan(VMemSpanOut* s) const { return WriteRecord(s, 1); }
int VSpline::WriteNoDivPt(CFile* f) const { return WriteRecord(f, 100); }

template <class F> int VSpline::ReadFrom(F* f)
{
    Clear();
    BYTE version = 0;
    if (!VRecGet(f, &version) || (version != 1 && version != 100)) return 0;
    if (!VRecGet(f, &closed) || !VRecGet(f, &pitch)) return 0;
    std::int32_t n = 0;
    if (!VRecGetCount(f, &n, version == 1 ? VPtRecordSize + 4 : VPtRecordSize)) return 0;
    for (int i = 0; i < n; ++i) {
        VPt p;
        if (!VFileRead(f, &p)) return 0;
        AddPt(p, 0);
        if (version != 1) continue;
        std::int32_t m = 0;
        if (!VRecGetCount(f, &m, VPtRecordSize)) return 0;
        VPtBuff& d = *m_p->div.back();
        for (int k = 0; k < m; ++k) {
            VPt q;
            if (!VFileRead(f, &q)) return 0;
            d.Add(new VPt(q));
        }
    }
    if (version == 100) ResetDivPt(-1);
    return 1;
}

int VSpline::Read(CFile* f) { return ReadFrom(f); }
int VSpline::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

UINT VSpline::DataSize() const
{
    UINT div = 0;
    for (const auto& d : m_p->div) div += static_cast<UINT>(d->GetNum());
    return 14 + 20 * static_cast<UINT>(GetPtNum()) + 16 * div;
}
