/*
 * Turns control points into the points of a drawable curve, either a uniform quadratic B-spline or
 * a chain of cubic Bezier spans, as mode says. Each span picks a step count from its shape and the
 * tolerance, then multiplies its few control points by a prepared table of weights. The curve
 * points are derived data: assigning control points clears them, ResetDivPt makes them anew, and
 * reading a record ends with that call.
 */
#include "VBezier.h"

#include "VGeom.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VShapeRecord.h"

#include <array>
#include <cmath>
#include <vector>

// The derived curve points, kept apart from the control points and not written to a record.
struct VBezier::State {
    VPtBuff div;
};

namespace {

// Ascending, because the step choice walks it from the back to find the finest count that fits.
// Entry 0 is the fallback for straight or tiny spans. A cubic table makes twice as many steps as
// its count, so 40 gives 81 rows.
constexpr std::array<int, 11> kCounts = {1, 2, 3, 5, 10, 15, 20, 25, 30, 35, 40};

// One family of basis tables, with the tolerance its step choice reads.
struct Family {
    // Compared with squared distances: a value of 4 asks for steps longer than 2.
    double tolerance = 1.0;
    // A first request with the initial tolerance would look unchanged, so this flag makes sure the
    // tables get built.
    bool unbuilt = true;
    std::vector<std::vector<std::array<double, 4>>> tables; // by index into kCounts
};

// Shared by all curves and changed without a lock, so flattening must not run on two threads at
// once. The tolerance held is that of the latest flattening, which is why PrepareTables comes
// before any step choice.
Family g_quad;
Family g_cubic;

void BuildQuad()
{
    g_quad.tables.clear();
    for (int n : kCounts) {
        std::vector<std::array<double, 4>> rows;
        for (int i = 0; i <= n; ++i) {
            const double t = i * (1.0 / n);
            // The three weights add up to 1. At t = 0 they are 0.5, 0.5, 0 and at t = 1 they are
            // 0, 0.5, 0.5, so a span runs from the middle of its first two points to the middle of
            // its last two and meets its neighbour there.
            rows.push_back({0.5 * (1 - t) * (1 - t), t * (1 - t) + 0.5, 0.5 * t * t, 0.0});
        }
        g_quad.tables.push_back(rows);
    }
}

void BuildCubic()
{
    g_cubic.tables.clear();
    for (int n : kCounts) {
        std::vector<std::array<double, 4>> rows;
        for (int i = 0; i <= 2 * n; ++i) {
            const double t = (1.0 / (2 * n)) * i;
            // The weights are 1, 0, 0, 0 at t = 0 and 0, 0, 0, 1 at t = 1, so a span passes
            // through its outer points and is only drawn towards the inner two.
            rows.push_back({(1 - t) * (1 - t) * (1 - t), 3 * t * (1 - t) * (1 - t), 3 * t * t * (1 - t), t * t * t});
        }
        g_cubic.tables.push_back(rows);
    }
}

void PrepareTables(Family& fam, const double& tol, void (*build)())
{
    if (!VIsZero(tol - fam.tolerance)) {
        fam.tolerance = tol;
        build();
    } else if (fam.unbuilt) {
        build();
    }
    fam.unbuilt = false;
}

const std::vector<std::array<double, 4>>& Table(const Family& fam, int n)
{
    for (size_t i = 0; i < kCounts.size(); ++i)
        if (kCounts[i] == n) return fam.tables[i];
    // A count that is not in kCounts gets the coarsest table.
    return fam.tables[0];
}

VPt Weighted(const std::array<double, 4>& w, const VPt* q, int k)
{
    VPt p{0.0, 0.0};
    for (int j = 0; j < k; ++j) {
        p.x += w[static_cast<size_t>(j)] * q[j].x;
        p.y += w[static_cast<size_t>(j)] * q[j].y;
    }
    return p;
}

// The angle at b from the arm to a round to the arm to c; pi means the three points run straight
// on, as with (0,0), (1,0), (2,0).
double TurnAt(const VPt& a, const VPt& b, const VPt& c)
{
    return VGetAngle2Pi(VGetAngle(b.x, b.y, c.x, c.y) - VGetAngle(b.x, b.y, a.x, a.y));
}

// Span i of the uniform quadratic B-spline of the n points at(0) ... at(n - 1), whose closed curve
// starts and ends at m, the middle of the first two. Only the span's own points are read, so a
// walk over every span is linear in the points.
template <class At> void QuadSpan(const At& at, int n, const VPt& m, int closedCurve, int i, VPt* q)
{
    // An index past the end yields m so that at() is not called out of range; on a closed curve
    // the lines below then put in the right point. With 4 points, span 0 reads m, 1, 2, span 2
    // reads 2, 3, 0 and span 3 reads 3, 0, m.
    const auto pt = [&](int k) { return k >= n ? m : at(k); };
    q[0] = pt(i), q[1] = pt(i + 1), q[2] = pt(i + 2);
    if (closedCurve) {
        if (i == n - 2) q[2] = at(0);
        if (i == n - 1) {
            q[1] = at(0);
            q[2] = m;
        }
        if (i == 0) q[0] = m;
    }
}

int QuadSpanNum(int n, int closedCurve) { return n < 3 ? 0 : closedCurve ? n : n - 2; }

// Cubic spans: four points each, sharing their ends; too few points make none.
int CubicSpanNum(int n, int closedCurve)
{
    if ((!closedCurve && n <= 3) || (closedCurve && n <= 2)) return 0;
    // Open, 7 points make 2 spans, 0 to 3 and 3 to 6; closed, 6 points make 2, the second reading
    // 3, 4, 5 and 0. Points left over after the last whole span are joined by MakeDivPtCubic.
    return closedCurve ? n / 3 : (n - 1) / 3;
}

template <class At> void CubicSpan(const At& at, int n, int s, VPt* q)
{
    for (int k = 0; k < 4; ++k) {
        const int idx = 3 * s + k;
        q[k] = at(idx >= n ? 0 : idx);
    }
}

// Appends rows of a span, skipping a point that repeats the last appended one.
struct Appender {
    VPtBuff* out;
    // This start value is not compared with a point, because the first row of a span goes through
    // Always and sets it.
    VPt last{0.0, 0.0};
    void Always(const VPt& p)
    {
        out->Add(new VPt(p));
        last = p;
    }
    void IfNew(const VPt& p)
    {
        if (VIsZero(p.x - last.x) && VIsZero(p.y - last.y)) return;
        Always(p);
    }
    void Span(const std::vector<std::array<double, 4>>& rows, const VPt* q, int k)
    {
        for (size_t i = 0; i < rows.size(); ++i) {
            const VPt p = Weighted(rows[i], q, k);
            // The first row is added even when it repeats the end of the span before, so a joint
            // may stand twice in the result.
            if (i == 0)
                Always(p);
            else
                IfNew(p);
        }
    }
};

int QuadSteps(const VPt* q)
{
    const double b = TurnAt(q[0], q[1], q[2]);
    // Nearly straight spans need one step: the angle has to be within 0.02 pi, or 3.6 degrees, of
    // pi.
    if (VGetPi(0.01) > 0.5 * std::fabs(VGetPi(1) - b)) return 1;
    // Takes the largest count whose first step is still longer than the tolerance allows. For
    // (0,0), (10,0), (10,10) and tolerance 1, 10 steps begin with a squared length of 0.905 and 5
    // steps with 3.28, so 5 is chosen. The loop stops at 1, as an unsigned index cannot go below
    // 0.
    for (size_t i = kCounts.size() - 1; i >= 1; --i) {
        const auto& rows = g_quad.tables[i];
        const VPt a = Weighted(rows[0], q, 3), c = Weighted(rows[1], q, 3);
        if (VGetDistSQ(a.x, a.y, c.x, c.y) > g_quad.tolerance) return kCounts[i];
    }
    return 1;
}

int CubicSteps(const VPt* q)
{
    const double b1 = TurnAt(q[0], q[1], q[2]);
    const double b2 = TurnAt(q[1], q[2], q[3]);
    const double pi = VGetPi(1);
    // Both inner angles must be within 2 degrees of straight, since a span can bend at one end
    // alone.
    if (VDegToRad(1.0) > 0.5 * std::fabs(pi - b1) && VDegToRad(1.0) > 0.5 * std::fabs(pi - b2)) return 1;
    for (size_t i = kCounts.size() - 1; i >= 1; --i) {
        const auto& rows = g_cubic.tables[i];
        const VPt a = Weighted(rows[0], q, 4), c = Weighted(rows[1], q, 4);
        if (VGetDistSQ(a.x, a.y, c.x, c.y) > g_cubic.tolerance) return kCounts[i];
    }
    return 1;
}

} // namespace

VBezier::VBezier() : m_p(std::make_unique<State>()) {}
VBezier::VBezier(const VPoly& p) : VBezier() { *this = p; }
VBezier::VBezier(const VBezier& b) : VPtCurve(b), m_p(std::make_unique<State>()) { *this = b; }
VBezier::VBezier(const VPtBuff& b) : VBezier() { *this = b; }
// Defined here, where State is complete, because the unique_ptr has to be able to delete it.
VBezier::~VBezier() = default;

// Mode and tolerance stay as they were, and the curve points remain empty until ResetDivPt is
// called.
VBezier& VBezier::operator=(const VPoly& p)
{
    ClearDivPt();
    closed = p.closed;
    AssignPts(*p.PtBuff());
    return *this;
}

VBezier& VBezier::operator=(const VBezier& b)
{
    if (this == &b) return *this;
    ClearDivPt();
    mode = b.mode;
    closed = b.closed;
    tolerance = b.tolerance;
    AssignPts(*b.PtBuff());
    // The curve points are copied too, so the copy can be used without flattening it again.
    m_p->div.Copy(b.m_p->div);
    return *this;
}

VBezier& VBezier::operator=(const VPtBuff& a)
{
    if (&a == PtBuff()) return *this;
    ClearDivPt();
    AssignPts(a);
    return *this;
}

int VBezier::operator==(const VBezier& b) const { return closed == b.closed && SamePts(b) ? 1 : 0; }

int VBezier::operator!=(const VBezier& b) const { return (*this == b) ? 0 : 1; }

VBezier VBezier::operator*(const VMatrix& m) const
{
    VBezier r(*this);
    r.Matrix(m);
    return r;
}

VBezier& VBezier::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VBezier::Clear()
{
    ptBuff()->Clear(1);
    m_p->div.Clear(1);
}

void VBezier::ClearDivPt() { m_p->div.Clear(1); }

void VBezier::ResetDivPt()
{
    ClearDivPt();
    if (mode)
        MakeDivPtCubic(closed, &m_p->div, tolerance);
    else
        MakeDivPtQuad(closed, &m_p->div, tolerance);
}

// Appends to out without clearing it. With fewer than 3 points, or a null one among them, nothing
// is added.
void VBezier::MakeDivPtQuad(int closedCurve, VPtBuff* out, const double& tol) const
{
    const int n = GetPtNum();
    if (n < 3) return;
    std::vector<VPt> p;
    for (int i = 0; i < n; ++i) {
        const VPt* v = Pt(i);
        if (!v) return;
        p.push_back(*v);
    }
    const VPt m{(p[0].x + p[1].x) * 0.5, (p[0].y + p[1].y) * 0.5};
    const auto at = [&p](int k) { return p[static_cast<size_t>(k)]; };
    PrepareTables(g_quad, tol, BuildQuad);
    Appender app{out};
    // The start point does not count as the last appended one.
    out->Add(new VPt(closedCurve ? m : p[0]));
    const int spans = QuadSpanNum(n, closedCurve);
    for (int i = 0; i < spans; ++i) {
        VPt q[3];
        QuadSpan(at, n, m, closedCurve, i, q);
        app.Span(Table(g_quad, QuadSteps(q)), q, 3);
    }
    // The last span stops halfway between its last two points, so a straight piece leads on to the
    // final control point, or back to m on a closed curve.
    app.IfNew(closedCurve ? m : p[static_cast<size_t>(n - 1)]);
}

void VBezier::MakeDivPtCubic(int closedCurve, VPtBuff* out, const double& tol) const
{
    const int n = GetPtNum();
    if (n < 2) return;
    std::vector<VPt> p;
    for (int i = 0; i < n; ++i) {
        const VPt* v = Pt(i);
        if (!v) return;
        p.push_back(*v);
    }
    // Too few points for a cubic span: they are passed on as a plain polyline.
    if ((!closedCurve && n <= 3) || (closedCurve && n == 2)) {
        for (const VPt& v : p) out->Add(new VPt(v));
        return;
    }
    PrepareTables(g_cubic, tol, BuildCubic);
    const auto at = [&p](int k) { return p[static_cast<size_t>(k)]; };
    Appender app{out};
    const int spans = CubicSpanNum(n, closedCurve);
    for (int s = 0; s < spans; ++s) {
        VPt q[4];
        CubicSpan(at, n, s, q);
        app.Span(Table(g_cubic, CubicSteps(q)), q, 4);
    }
    if (closedCurve) {
        // With 8 points the two spans end at point 6, so 7 and then 0 are joined by straight
        // lines; with 7 only 0 is missing, and with 6 the last span has already come back to 0.
        if (n % 3 == 2) app.IfNew(p[static_cast<size_t>(n - 1)]);
        if (n % 3 != 0) app.IfNew(p[0]);
    } else {
        // Open with 9 points, the spans end at point 6 and points 7 and 8 follow as straight
        // pieces.
        for (int i = 3 * spans + 1; i < n; ++i) app.IfNew(p[static_cast<size_t>(i)]);
    }
}

int VBezier::GetSpanNum() const { return mode ? CubicSpanNum(GetPtNum(), closed) : QuadSpanNum(GetPtNum(), closed); }

// Gives the number of points put in q, 4 for cubic and 3 for quadratic, so q needs room for 4. A
// span out of range or a null control point gives 0, in the second case after q has been written.
int VBezier::GetSpan(int s, VPt* q) const
{
    const int n = GetPtNum();
    if (s < 0 || s >= GetSpanNum()) return 0;
    // A span reads its own few points, never a copy of the curve's: a walk over the spans of a
    // curve of a million points would otherwise copy them all once a span.
    bool whole = true;
    const auto at = [this, &whole](int i) {
        const VPt* v = Pt(i);
        if (!v) whole = false;
        return v ? *v : VPt{0.0, 0.0};
    };
    if (mode) {
        CubicSpan(at, n, s, q);
        return whole ? 4 : 0;
    }
    const VPt p0 = at(0), p1 = at(1);
    QuadSpan(at, n, VPt{(p0.x + p1.x) * 0.5, (p0.y + p1.y) * 0.5}, closed, s, q);
    return whole ? 3 : 0;
}

const VPtBuff* VBezier::DivPtBuff() const { return &m_p->div; }
VPtBuff* VBezier::divPtBuff() { return &m_p->div; }
void VBezier::Turn() { Reverse(*ptBuff()); }

// Control and curve points move together, so no new flattening is needed. The step counts stay
// those chosen before, however, and an enlarged curve gets finer steps only from ResetDivPt.
template <typename Conv> void VBezier::Convert(Conv conv)
{
    for (VPtBuff* b : {ptBuff(), &m_p->div})
        for (int i = 0; i < b->GetNum(); ++i)
            if (VPt* v = b->Get(i)) conv(*v);
}

void VBezier::Matrix(const VMatrix& m) { Convert(VConvMatrix{m}); }
void VBezier::MatrixUP(const VGMatrix& g) { Convert(VConvUP{g}); }
void VBezier::MatrixPU(const VGMatrix& g) { Convert(VConvPU{g}); }

template <class F> int VBezier::WriteTo(F* f) const
{
    const BYTE version = 1;
    const std::int32_t n = GetPtNum();
    if (!VRecPut(f, version) || !VRecPut(f, mode) || !VRecPut(f, closed) || !VRecPut(f, tolerance) || !VRecPut(f, n))
        return 0;
    for (int i = 0; i < n; ++i) {
        const VPt* v = Pt(i);
        // A null point is written as a default one, so that the number of points still matches the
        // count stored before them.
        if (!VFileWrite(f, v ? *v : VPt{})) return 0;
    }
    return 1;
}

int VBezier::Write(CFile* f) const { return WriteTo(f); }
int VBezier::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VBezier::ReadFrom(F* f)
{
    Clear();
    BYTE version = 0;
    if (!VRecGet(f, &version) || version != 1) return 0;
    if (!VRecGet(f, &mode) || !VRecGet(f, &closed) || !VRecGet(f, &tolerance)) return 0;
    std::int32_t n = 0;
    if (!VRecGetCount(f, &n, VPtRecordSize)) return 0;
    for (int i = 0; i < n; ++i) {
        // Held by the unique_ptr until it has been read whole, so a failed read frees it; the
        // points added before stay in the curve.
        auto v = std::make_unique<VPt>();
        if (!VFileRead(f, v.get())) return 0;
        ptBuff()->Add(v.release());
    }
    ResetDivPt();
    return 1;
}

int VBezier::Read(CFile* f) { return ReadFrom(f); }
int VBezier::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

// 15 bytes for version, mode, closed, tolerance and count, then 16 a point: 63 for three points.
UINT VBezier::DataSize() const { return 15 + 16 * static_cast<UINT>(GetPtNum()); }
