/*
 * Computes perpendicular feet for the line, circle and clothoid, and saves or restores the inputs
 * and results as one block. Compute settles the start direction, turns station texts into
 * chainages, has a curve place its end point, then asks FootOf about the given rows; the alignment
 * classes supply those geometric steps as overrides. One field walk serves both writing and
 * reading, so the two share a single order.
 */
#include "VertData.h"

#include "CFile.h"
#include "VClo.h"
#include "VDocMgr.h"
#include "VFileFields.h"
#include "VGdbRec.h"
#include "VGeom.h"
#include "VRound.h"

#include <cmath>

namespace {

// The foot on a line reports found whatever the coordinates, so NaN or overflow shows up only
// here.
bool Finite(const VVertFoot& f)
{
    return std::isfinite(f.foot.x) && std::isfinite(f.foot.y) && std::isfinite(f.dist) && std::isfinite(f.offset);
}

} // namespace

CString VVertData::StationText(const double& chainage) { return VCloCreateSokuten(GetDocMgr(), interval, chainage); }

VVertOutcome VVertData::Compute()
{
    Invalidate();
    // Dropped before the checks, so an early return hides the clothoid's end point instead of
    // showing the previous one.
    if (HasEndAngle()) fix[VERT_FIX_END].flags &= static_cast<BYTE>(~VERT_FIX_DONE);
    VertFixPt& s = fix[VERT_FIX_START];
    s.angle = StartDir();
    VVertOutcome out;
    if (VIsZero(interval) || !std::isfinite(interval)) {
        out.message = "測点間隔が０です。測点間隔を入力して下さい。";
        return out;
    }
    out.message = ParamError();
    if (!out.message.IsEmpty()) return out;
    const double dir = s.angle;
    const double s0 = Chainage(s.station);
    // The line has no end to place, so its second chainage is a 0 that merely passes the finite
    // test.
    const double s2 = HasCurve() ? Chainage(fix[VERT_FIX_END].station) : 0.0;
    if (!std::isfinite(s0) || !std::isfinite(s2) || !std::isfinite(dir)) {
        out.message = "測点または方向角が正しくありません。値を確認して下さい。";
        return out;
    }
    if (HasCurve()) {
        PlaceEnd(dir, s0, s2);
        VertFixPt& e = fix[VERT_FIX_END];
        if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.angle)) {
            e.flags &= static_cast<BYTE>(~VERT_FIX_DONE);
            out.message = "終点を計算できません。測点を確認して下さい。";
            return out;
        }
    }
    auto tell = [&out](const char* form, const CString& name) {
        CString line;
        line.Format(form, name.GetString());
        out.message += line + "\n";
    };
    for (VertPtRec& r : rows) {
        // Dropped first, so a row skipped below does not pass off its earlier foot as current.
        r.flags &= static_cast<BYTE>(~VERT_ROW_DONE);
        if (!r.IsGiven()) continue;
        const VVertFoot f = FootOf(dir, VPt{r.x, r.y});
        if (!f.found || !Finite(f)) {
            if (const char* form = NoFootMessage()) tell(form, r.name);
            continue;
        }
        // A station is a whole count of intervals and a remainder: beyond what a count holds the
        // foot has no station text.
        if (!(std::fabs((s0 + f.dist) / interval) < 2.0e9)) {
            // With an interval of 20 the limit is a chainage of 4.0e10.
            tell("点( %s )の測点が大きすぎるため、計算できません。", r.name);
            continue;
        }
        r.flags |= VERT_ROW_DONE;
        r.fx = f.foot.x;
        r.fy = f.foot.y;
        r.dist = f.dist;
        r.offset = f.offset;
        r.station = StationText(s0 + f.dist);
    }
    // Set even when rows were skipped: ran can be 1 together with a message.
    status |= VERT_STATUS_CALC;
    out.ran = 1;
    return out;
}

int VVertData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const VertFixPt& p : fix)
        if (p.name == name || (!p.station.IsEmpty() && VVertStationLabel(p.station) == name)) return 1;
    for (const VertPtRec& r : rows)
        if (r.name == name || (!r.station.IsEmpty() && VVertStationLabel(r.station) == name)) return 1;
    return 0;
}

namespace {

// Version 1: status, interval, the curve's parameter (not on the line), the direction or reserved
// byte, the fixed points, then the counted point rows.
template <class S, class Op> int BlockFields(S& s, Op op, bool curve)
{
    // The number of fixed points is not stored: the constructor sets it, 2 for the line and 3 for
    // the curves, so a block must be read by the kind of calculation that wrote it.
    return op.Byte(s.status) && op.Dbl(s.interval) && (!curve || op.Dbl(s.param)) && op.Byte(s.dir) &&
           op.Each(s.fix.data(), s.fix.size(), [](auto& p, Op& w) { return VCalcFieldsWalk(p, w, VVertFixTable()); }) &&
           op.Rows(s.rows, VCalcFieldsMinBytes(VVertRowTable()),
                   [](auto& r, Op& w) { return VCalcFieldsWalk(r, w, VVertRowTable()); });
}

} // namespace

int VVertData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(title);
    return PutCalcData(rec, 1, [this](CFile* f) {
        return BlockFields(static_cast<const VVertStored&>(*this), VFileFieldWriter{f}, HasCurve());
    });
}

// All or nothing: a block that ends early or counts more rows than its bytes can hold leaves the
// element as it was.
int VVertData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetCalcData(rec, 1, 1, [this, rec](CFile* f, std::int32_t) {
        // Starting from a copy keeps the line's param, which its block does not hold.
        VVertStored read = *this;
        if (!BlockFields(read, VFileFieldReader{f}, HasCurve())) return 0;
        static_cast<VVertStored&>(*this) = std::move(read);
        title = rec->GetName();
        return 1;
    });
}

// ---- the circle

CString VertAData::ParamError() const
{
    // The first comparison also rejects NaN; the radius is a divisor in VVertCircleAt.
    if (param > 0.0 && std::isfinite(param) && !VIsZero(param)) return CString();
    return "半径が正しくありません。正の値を入力して下さい。";
}

void VertAData::PlaceEnd(double d, double s0, double s2)
{
    // With radius 100 and chainages 0 and 50 the curve turns 0.5 rad.
    const VPt e = VVertCircleAt(Start(), d, param, Side(), s2 - s0);
    fix[VERT_FIX_END].x = e.x;
    fix[VERT_FIX_END].y = e.y;
}

// The end station does not limit the foot: with radius 100, a point just behind the start gets a
// distance near 628.3.
VVertFoot VertAData::FootOf(double d, const VPt& p) const { return VVertFootOnCircle(Start(), d, param, Side(), p); }

// ---- the clothoid

CString VertCData::ParamError() const
{
    if (param > 0.0 && std::isfinite(param) && !VIsZero(param)) return CString();
    return "パラメータAが正しくありません。正の値を入力して下さい。";
}

void VertCData::PlaceEnd(double d, double s1, double s2)
{
    VertFixPt& e = fix[VERT_FIX_END];
    const VPt p = VVertClothoidAt(Start(), d, param, Side(), s2 - s1, &e.angle);
    e.x = p.x;
    e.y = p.y;
    // Compute takes this flag back if the end turns out not finite.
    e.flags |= VERT_FIX_DONE;
}

VVertFoot VertCData::FootOf(double d, const VPt& p) const { return VVertFootOnClothoid(Start(), d, param, Side(), p); }
