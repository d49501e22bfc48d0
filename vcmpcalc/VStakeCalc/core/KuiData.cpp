/*
 * Turns the typed values of a line, a circle or a clothoid curve into stakes, and writes and reads
 * them as one versioned block. Compute carries the work: CheckCurve must accept the values before
 * Placer is used, because the placing formulas divide by them. VKuiLayOut then calls the placer
 * for the stakes it keeps, and PlaceKeys and PlaceEnd copy results from the new rows back into the
 * fixed points. The field tables are shared by the stored block and the settings list, so a change
 * to one reaches both.
 */
#include "KuiData.h"

#include "CFile.h"
#include "VClo.h"
#include "VFileFields.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

int VKuiData::Compute()
{
    Invalidate();
    KuiFixPt& end = fix[KUI_FIX_END];
    // The points from KUI_FIX_END on receive results, so their marks are cleared before the first
    // check can refuse; the IP and the start keep theirs.
    for (size_t k = KUI_FIX_END; k < fix.size(); ++k) fix[k].flags &= static_cast<BYTE>(~VERT_FIX_DONE);
    KuiFixPt& s = fix[KUI_FIX_START];
    s.angle = StartDir();
    if (const int bad = CheckCurve()) return bad;
    VKuiWalk w;
    w.manager = GetDocMgr();
    w.interval = interval;
    w.calc = calc;
    w.leftWidth = leftWidth;
    w.rightWidth = rightWidth;
    w.startName = s.name;
    w.startStation = s.station;
    w.endName = end.name;
    w.endStation = end.station;
    w.place = Placer(s.angle);
    // Must follow the assignments above: the clothoid replaces the end's name here and gives a
    // length that takes precedence over the end station.
    KeyStakes(&w);
    // The stakes are built in a list of their own, so a refusal leaves the earlier rows in place.
    std::vector<KuiStakeRow> laid;
    if (const int bad = VKuiLayOut(w, &extras, &laid)) return bad;
    rows = std::move(laid);
    PlaceKeys();
    // Searches from the back because width stakes follow their centre stake: with both widths set
    // the last rows are centre, right, left, and two are passed to reach the end.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        if (r->kind == KUI_STAKE_CENTRE) {
            PlaceEnd(*r);
            break;
        }
    status |= VERT_STATUS_CALC;
    return KUI_OK;
}

// Copies the position alone, because the name and station of a line's or circle's end are input
// and must survive the calculation.
void VKuiData::PlaceEnd(const KuiStakeRow& end)
{
    KuiFixPt& e = fix[KUI_FIX_END];
    e.x = end.x;
    e.y = end.y;
    e.flags |= VERT_FIX_DONE;
}

// Replaces name, station and direction as well as the position, so it suits points that are
// computed as a whole.
void VKuiData::PlaceFix(int k, const KuiStakeRow& r)
{
    KuiFixPt& p = fix[static_cast<size_t>(k)];
    p.name = r.name;
    p.station = r.station;
    p.x = r.x;
    p.y = r.y;
    p.angle = r.angle;
    p.flags |= VERT_FIX_DONE;
}

// An empty name matches nothing, and a row that is not done does not hold its name against a new
// point.
int VKuiData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const KuiFixPt& p : fix)
        if (p.name == name) return 1;
    for (const KuiStakeRow& r : rows)
        if (r.IsDone() && r.name == name) return 1;
    return 0;
}

namespace {

using KuiK = VCalcFieldKind;
using KuiPrmF = VCalcField<VKuiStored>;
using KuiCircleF = VCalcField<KuiAHead>;
using KuiClothoidF = VCalcField<KuiCHead>;

// KuiBlock walks this table for all three kinds, so adding, removing or reordering a field alters
// each stored block and calls for a new version in every head.
const KuiPrmF kKuiPrm[] = {
    KuiPrmF::Value("測点間隔", KuiK::Dist, &VKuiStored::interval, 0).Input(0),
    KuiPrmF::Value("計算間隔", KuiK::Dist, &VKuiStored::calc, 1).Input(0),
    KuiPrmF::Value("左幅杭", KuiK::Dist, &VKuiStored::leftWidth, 2).Input(0),
    KuiPrmF::Value("右幅杭", KuiK::Dist, &VKuiStored::rightWidth, 3).Input(0),
};
const KuiCircleF kKuiCircle[] = {KuiCircleF::Value("半径", KuiK::Dist, &KuiAHead::radius, 0).Input(0)};
// The grid spaces the parameters' titles, the reports do not.
const KuiClothoidF kKuiClothoid[] = {
    KuiClothoidF::Value("交角", KuiK::Angle, &KuiCHead::angle, 0).Input(0),
    KuiClothoidF::Value("入口 パラメータA", KuiK::Dist, &KuiCHead::a1, 1).Input(0).Reported("入口パラメータA"),
    KuiClothoidF::Value("最小半径", KuiK::Dist, &KuiCHead::rmin, 2).Input(0),
    KuiClothoidF::Value("出口 パラメータA", KuiK::Dist, &KuiCHead::a2, 3).Input(0).Reported("出口パラメータA"),
    KuiClothoidF::Flags(&KuiCHead::reserved, 4),
};

} // namespace

VCalcFields<VKuiStored> VKuiPrmFields() { return kKuiPrm; }
VCalcFields<KuiAHead> VKuiCircleFields() { return kKuiCircle; }
VCalcFields<KuiCHead> VKuiClothoidFields() { return kKuiClothoid; }

namespace {

// A counted list of rows of table t.
template <class List, class R, class Op> int VKuiRows(List& list, Op& op, const VCalcFields<R>& t)
{
    return op.Rows(list, VCalcFieldsMinBytes(t), [t](auto& r, Op& w) { return VCalcFieldsWalk(r, w, t); });
}

// Status, the four lengths, the kind's head, its fixed points, the stakes and, from the version
// before H's, the extra stations (with their station texts in H's). A count beyond the bytes
// left fails before any row is made.
template <class H, class S, class HH, class Op> int KuiBlock(S& s, HH& h, Op op, std::int32_t version)
{
    // For the circle, at version 3, the extra stations start with version 2 and their texts with
    // 3; for the clothoid, at version 4, they start with 3 and 4.
    const bool withStation = version >= H::kVersion;
    using P = std::conditional_t<std::is_const<S>::value, const VKuiStored, VKuiStored>;
    // The order of this chain is the byte order of the block, and the first failure ends it. The
    // version decides how many fixed points are walked: a clothoid block of version 1 fills three
    // of the five.
    return op.Byte(s.status) && VCalcFieldsWalk(static_cast<P&>(s), op, VKuiPrmFields()) && H::Fields(s, h, op) &&
           op.Each(s.fix.data(), std::min(static_cast<size_t>(H::FixNum(version)), s.fix.size()),
                   [](auto& p, Op& w) { return VCalcFieldsWalk(p, w, VVertFixTable()); }) &&
           VKuiRows(s.rows, op, VKuiStakeTable()) &&
           (version < H::kVersion - 1 || VKuiRows(s.extras, op, VKuiExtraTable(withStation)));
}

// The settings of table t over rec, in group.
template <class R> void KuiSettings(std::vector<VKuiData::Setting>* out, const VCalcFields<R>& t, R& rec, int group)
{
    // Each setting points into rec itself, so writing through it changes the element, and the list
    // must not outlive the element.
    for (int c = 0; c < t.Columns(); ++c) out->push_back({&t[t.Column(c)], &t[t.Column(c)].Dbl(rec), group});
}

} // namespace

template <class H> int VKuiKind<H>::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(title);
    return PutCalcData(rec, H::kVersion, [this](CFile* f) {
        return KuiBlock<H>(static_cast<const VKuiStored&>(*this), static_cast<const H&>(*this), VFileFieldWriter{f},
                           H::kVersion);
    });
}

// A block cut short, counting more than it holds, or of another version leaves the element as it
// was; the fixed points and extra stations an old block lacks stay.
template <class H> int VKuiKind<H>::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (rec) title = rec->GetName();
    return GetCalcData(rec, 1, H::kVersion, [this](CFile* f, std::int32_t version) {
        // The block is read into copies that start from the current values and are assigned back
        // together after the last field; whatever an old block lacks therefore keeps its value.
        VKuiStored s = *this;
        H h = *this;
        if (!KuiBlock<H>(s, h, VFileFieldReader{f}, version)) return 0;
        static_cast<VKuiStored&>(*this) = std::move(s);
        static_cast<H&>(*this) = h;
        return 1;
    });
}

// The member bodies are visible in this source alone, so each head needs its instantiation here
// for other sources to link.
template class VKuiKind<KuiAHead>;
template class VKuiKind<KuiLHead>;
template class VKuiKind<KuiCHead>;

std::vector<VKuiData::Setting> VKuiData::Settings()
{
    std::vector<Setting> out;
    KuiSettings(&out, VKuiPrmFields(), static_cast<VKuiStored&>(*this), 0);
    // The casts go sideways from VKuiData to a head the concrete class also inherits. The line has
    // neither head and yields the shared settings alone.
    if (auto* a = dynamic_cast<KuiAHead*>(this)) KuiSettings(&out, VKuiCircleFields(), *a, 0);
    if (auto* c = dynamic_cast<KuiCHead*>(this)) KuiSettings(&out, VKuiClothoidFields(), *c, 1);
    return out;
}

// ---- the circle

int KuiAData::CheckCurve() const
{
    // The comparison also refuses NaN, and VIsZero refuses a radius too small to divide by.
    if (radius > 0.0 && std::isfinite(radius) && !VIsZero(radius)) return KUI_OK;
    return KUI_ERR_RADIUS;
}

VKuiPlace KuiAData::Placer(double startDir) const
{
    const VPt s = Start();
    const double R = radius, side = Side();
    // Everything is captured by value, so the function does not depend on the element once it is
    // made.
    return [s, R, side, startDir](const double& d, VPt* at, double* dir) {
        *dir = VGetAngle2Pi(VCloEnC(s.x, s.y, d, R, startDir, side, &at->x, &at->y));
        return true;
    };
}

// ---- the straight line

int KuiLData::CheckCurve() const
{
    // A typed direction needs no IP; without one the direction runs from the start to the IP,
    // which is undefined when the two coincide.
    if (IsAngle()) return KUI_OK;
    const KuiFixPt& s = fix[KUI_FIX_START];
    const KuiFixPt& ip = fix[KUI_FIX_IP];
    return VIsZero(VGetDist(s.x, s.y, ip.x, ip.y)) ? KUI_ERR_DIRECTION : KUI_OK;
}

VKuiPlace KuiLData::Placer(double startDir) const
{
    const VPt s = Start();
    const double c = std::cos(startDir), n = std::sin(startDir), a = VGetAngle2Pi(startDir);
    return [s, c, n, a](const double& d, VPt* at, double* dir) {
        // With a direction of 30 degrees, d = 20 adds 17.321 to x and 10 to y.
        at->x = s.x + d * c;
        at->y = s.y + d * n;
        *dir = a;
        return true;
    };
}

// The line's end carries its direction, which the reports show.
void KuiLData::PlaceEnd(const KuiStakeRow& end)
{
    VKuiData::PlaceEnd(end);
    fix[KUI_FIX_END].angle = end.angle;
}

// ---- the clothoid

KuiCData::Shape KuiCData::CurveShape() const
{
    // Holds for values CheckCurve has accepted, since it divides by rmin and by the sine and
    // tangent of the deflection.
    Shape c;
    const double R = rmin;
    c.I = angle;
    // A clothoid turns by A²/(2R²) over a length of A²/R: with A = R = 100 that is 0.5 rad over
    // 100. A deflection of 90 degrees then leaves (1.5708 - 1.0) * 100 = 57.08 for the arc.
    c.tau1 = 0.5 * (a1 / R) * (a1 / R);
    c.tau2 = 0.5 * (a2 / R) * (a2 / R);
    c.L1 = a1 * a1 / R;
    c.L2 = a2 * a2 / R;
    // CheckCurve lets the clothoids overrun the deflection by a hair, which would make the arc
    // slightly negative without the clamp.
    c.Lc = std::max(0.0, (c.I - c.tau1 - c.tau2) * R);
    const double X1 = VCloX(a1, c.tau1), Y1 = VCloY(a1, c.tau1);
    // Xm and Ym are the arc's centre, reached from the end of the entry clothoid along its normal.
    // Xm2 and Ym2 are the same centre seen from the far end of the exit clothoid.
    c.Xm = X1 - std::sin(c.tau1) * R;
    c.Ym = std::cos(c.tau1) * R + Y1;
    const double X2 = VCloX(a2, c.tau2), Y2 = VCloY(a2, c.tau2);
    const double Xm2 = X2 - std::sin(c.tau2) * R;
    const double Ym2 = std::cos(c.tau2) * R + Y2;
    // T1 and T2 are the tangent lengths from the curve's two ends to the IP. With equal parameters
    // both reduce to Xm + Ym * tan(I / 2).
    c.T1 = c.Xm - c.Ym / std::tan(c.I) + Ym2 / std::sin(c.I);
    c.T2 = Xm2 - Ym2 / std::tan(c.I) + c.Ym / std::sin(c.I);
    return c;
}

int KuiCData::CheckCurve() const
{
    for (const double* v : {&a1, &rmin, &a2})
        if (!(*v > 0.0) || VIsZero(*v) || !std::isfinite(*v)) return KUI_ERR_PARAM;
    const double deg = angle * 180.0 / VGetPi(1.0);
    if (!(deg > 0.0) || !(deg < 180.0) || VIsZero(std::sin(angle))) return KUI_ERR_DEFLECTION;
    const double tau = 0.5 * ((a1 / rmin) * (a1 / rmin) + (a2 / rmin) * (a2 / rmin));
    // The tolerance is in degrees: with A = R = 100 the clothoids need 57.2958, so 57.2955 passes
    // and 57.29 is refused.
    if (deg - tau * 180.0 / VGetPi(1.0) < -0.001) return KUI_ERR_FIT;
    return KUI_OK;
}

VKuiPlace KuiCData::Placer(double startDir) const
{
    const VPt s = Start();
    const Shape c = CurveShape();
    const double R = rmin, A1 = a1, A2 = a2, h = Side();
    return [s, c, R, A1, A2, h, startDir](const double& l, VPt* at, double* dir) {
        double x = 0, y = 0, d = 0;
        // Each piece is worked out in the curve's own frame, and h mirrors y and the turning angle
        // to the chosen side.
        if (l <= c.L1) {
            const double t = 0.5 * (l / A1) * (l / A1);
            x = VCloX(A1, t);
            y = VCloY(A1, t) * h;
            d = t * h;
        } else if (l <= c.L1 + c.Lc) {
            const double phi = (l - c.L1) / R;
            d = (c.tau1 + phi) * h;
            // psi points from the arc's centre to the stake. At phi = 0 it gives the end of the
            // entry clothoid, so the two pieces join without a step.
            const double psi = c.tau1 - VGetPi(0.5) + phi;
            x = std::cos(psi) * R + c.Xm;
            y = (std::sin(psi) * R + c.Ym) * h;
        } else {
            // The exit clothoid is measured backwards from the curve's end; the clamp absorbs
            // rounding that puts l just past it.
            const double back = std::max(0.0, c.L1 + c.Lc + c.L2 - l);
            const double t = 0.5 * (back / A2) * (back / A2);
            const double u = VCloX(A2, t), v = VCloY(A2, t);
            d = (c.I - t) * h;
            const double ci = std::cos(c.I), si = std::sin(c.I);
            // Turns the backward clothoid onto the outgoing tangent: at back = 0, u and v vanish
            // and the point lies T2 beyond the IP in direction I.
            x = ci * (c.T2 - u) - si * v + c.T1;
            y = (si * (c.T2 - u) + ci * v) * h;
        }
        at->x = s.x + x * std::cos(startDir) - y * std::sin(startDir);
        at->y = s.y + x * std::sin(startDir) + y * std::cos(startDir);
        *dir = VGetAngle2Pi(startDir + d);
        return true;
    };
}

// The key points are named as the crews know them, whatever the rows held.
void KuiCData::KeyStakes(VKuiWalk* w) const
{
    const Shape c = CurveShape();
    w->keys = {{"KE1", c.L1}, {"KE2", c.L1 + c.Lc}};
    // The length comes from the parameters, not from the end station. With A = R = 100 and 90
    // degrees, KE1 is at 100, KE2 at 157.08 and KA2 at 257.08.
    w->endLength = c.L1 + c.Lc + c.L2;
    w->endName = "KA2";
}

void KuiCData::PlaceKeys()
{
    const Shape c = CurveShape();
    const struct {
        const char* name;
        double d;
        int row;
    } keys[] = {{"KE1", c.L1, KUI_FIX_END}, {"KE2", c.L1 + c.Lc, KUI_FIX_START2}};
    // Name and distance must both agree, because a typed name may also read KE1 or KE2.
    for (const auto& k : keys)
        for (const KuiStakeRow& r : rows)
            if (r.kind == KUI_STAKE_CENTRE && r.name == k.name && VIsZero(r.dist - k.d)) {
                PlaceFix(k.row, r);
                break;
            }
}

// KUI_FIX_END already holds KE1 by now, so the default, which writes there, must not run.
void KuiCData::PlaceEnd(const KuiStakeRow& end) { PlaceFix(KUI_FIX_END2, end); }
