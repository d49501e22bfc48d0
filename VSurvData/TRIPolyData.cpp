/*
 * Grows a network of triangles from a base line and totals their areas. Points 0 and 1 are the
 * ends of the base line and point k is the apex of row k - 2, so a row may stand on the apexes of
 * earlier rows and the rows have to be computed in ascending order. ReCalcElm resolves a row's
 * base points and stores its results in the row; ReCalcMen then sums the rows.
 */
#include "TRIPolyData.h"

#include "VDocMgr.h"
#include "VFileFields.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <cmath>

TRIPolyData::~TRIPolyData() = default;

// Only the rows go; the base line, the total and CalcFlag keep their values.
void TRIPolyData::Clear() { RecBuff.clear(); }

TRIPolyRec* TRIPolyData::Rec(int i) const
{
    if (i < 0 || i >= GetRecNum()) return nullptr;
    return RecBuff[static_cast<size_t>(i)].get();
}

// The pointer stays valid while RecBuff grows, since the vector moves the owning pointers and not
// the rows.
TRIPolyRec* TRIPolyData::AddRec()
{
    RecBuff.push_back(std::make_unique<TRIPolyRec>());
    return RecBuff.back().get();
}

CString TRIPolyData::Title() const { return Name.IsEmpty() ? CString("ヘロン法面積計算") : Name; }

// ---- stored record

namespace {

using TriF = VCalcField<TRIPolyRec>;
using TriK = VCalcFieldKind;

// A typed side is the row's own until deleted; any input leaves the row uncomputed.
const TriF kTriRow[] = {
    TriF::Label(),
    TriF::Name("区分", &TRIPolyRec::Label, 0).Input(TRIPOLYREC_LABEL),
    TriF::Int("底辺点番1", &TRIPolyRec::PNo1, 1).Input(0, TRIPOLYREC_CALC),
    TriF::Int("底辺点番2", &TRIPolyRec::PNo2, 2).Input(0, TRIPOLYREC_CALC),
    TriF::Value("辺1", TriK::Dist, &TRIPolyRec::Side1, 4).Input(TRIPOLYREC_SIDE1, TRIPOLYREC_CALC).Owns(),
    TriF::Value("辺2", TriK::Dist, &TRIPolyRec::Side2, 5).Input(TRIPOLYREC_SIDE2, TRIPOLYREC_CALC).Owns(),
    TriF::PtNo(&TRIPolyRec::PtNo, 8),
    TriF::Name("測点名", &TRIPolyRec::PtName, 9).Input(0),
    TriF::Value("X座標", TriK::Coord, &TRIPolyRec::X, 10).Result(TRIPOLYREC_CALC),
    TriF::Value("Y座標", TriK::Coord, &TRIPolyRec::Y, 11).Result(TRIPOLYREC_CALC),
    TriF::Value("底辺", TriK::Dist, &TRIPolyRec::BaseLen, 3).Result(TRIPOLYREC_CALC),
    TriF::Value("高さ", TriK::Dist, &TRIPolyRec::Height, 6).Result(TRIPOLYREC_CALC),
    TriF::Value("面積", TriK::Area, &TRIPolyRec::Menseki, 7).Result(TRIPOLYREC_CALC),
    TriF::Flags(&TRIPolyRec::Flag, 12),
};

// Saving passes a const element with a writer, loading a plain one with a reader, so a change of
// order here changes the stored layout for both. The chain stops at the first field that fails.
template <class D, class Op> int TriBlock(D& d, Op op)
{
    return op.Byte(d.CalcFlag) && op.Int(d.PtNo1) && op.Str(d.PtName1) && op.Dbl(d.X1) && op.Dbl(d.Y1) &&
           op.Int(d.PtNo2) && op.Str(d.PtName2) && op.Dbl(d.X2) && op.Dbl(d.Y2) && op.Dbl(d.Menseki) &&
           op.Byte(d.Reserve) && op.Rows(d.RecBuff, VCalcFieldsMinBytes(TRIPolyRecFields()), [](auto& r, Op& w) {
               return VCalcFieldsWalk(r, w, TRIPolyRecFields());
           });
}

} // namespace

VCalcFields<TRIPolyRec> TRIPolyRecFields() { return kTriRow; }

int TRIPolyData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(Name);
    return PutCalcData(
        rec, 1, [this](CFile* f) { return TriBlock(static_cast<const TRIPolyData&>(*this), VFileFieldWriter{f}); });
}

// A block cut short, counting more rows than it holds or of another version leaves the element
// as it was (but for its name).
int TRIPolyData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    Name = rec->GetName();
    TRIPolyData in;
    const int ok = GetCalcData(rec, 1, 1, [&in](CFile* f, std::int32_t) { return TriBlock(in, VFileFieldReader{f}); });
    if (!ok) return 0;
    CalcFlag = in.CalcFlag;
    PtNo1 = in.PtNo1;
    PtName1 = in.PtName1;
    X1 = in.X1;
    Y1 = in.Y1;
    PtNo2 = in.PtNo2;
    PtName2 = in.PtName2;
    X2 = in.X2;
    Y2 = in.Y2;
    Menseki = in.Menseki;
    Reserve = in.Reserve;
    RecBuff = std::move(in.RecBuff);
    // The total just read gives way to one summed under this document's rounding; the rows'
    // results stay as stored.
    ReCalcMen();
    return 1;
}

// ---- the network

int TRIPolyData::GetPNo1(int i) const
{
    const TRIPolyRec* r = Rec(i);
    if (!r) return 0;
    const int p = r->PNo1;
    if (p == 0 || p == 1 || (p >= 2 && p <= i + 1)) return p;
    // A negative number, or one naming this row's own apex or a later one, falls back to the apex
    // of the row before: row 3 gets point 4.
    return i == 0 ? 0 : i + 1;
}

int TRIPolyData::GetPNo2(int i) const
{
    const TRIPolyRec* r = Rec(i);
    if (!r) return 1;
    const int p = r->PNo2;
    if (p == 0 || p == 1 || (p >= 2 && p <= i + 1)) return p;
    // An unusable number is replaced by that of the nearest earlier row naming an apex, else by
    // point 1. With all numbers at -1, rows 0, 1 and 2 stand on 0-1, 2-1 and 3-1, a fan about
    // point 1.
    for (int j = i - 1; j >= 0; --j) {
        const int q = Rec(j)->PNo2;
        if (q >= 2 && q <= i + 1) return q;
    }
    return 1;
}

CString TRIPolyData::GetPNoName(int k) const
{
    if (k == 0) return PtName1;
    if (k == 1) return PtName2;
    const TRIPolyRec* r = Rec(k - 2);
    return r ? r->PtName : CString();
}

int TRIPolyData::GetPNoXY(int k, double* x, double* y) const
{
    double px = 0.0;
    double py = 0.0;
    if (k == 0) {
        px = X1;
        py = Y1;
    } else if (k == 1) {
        px = X2;
        py = Y2;
    } else if (const TRIPolyRec* r = Rec(k - 2)) {
        px = r->X;
        py = r->Y;
    } else {
        return 0;
    }
    if (x) *x = px;
    if (y) *y = py;
    return 1;
}

// Base points that coincide give no triangle (its height would be 0 / 0): the row stays
// uncomputed rather than store a value that is not a number.
int TRIPolyData::ReCalcElm(int i)
{
    TRIPolyRec* r = Rec(i);
    if (!r) return 0;
    const int a = GetPNo1(i);
    const int b = GetPNo2(i);
    // Cleared first, so that each early return leaves the row uncomputed. The base points are
    // unaffected, as they come from earlier rows or the base line.
    r->Flag &= static_cast<BYTE>(~TRIPOLYREC_CALC);
    r->Menseki = r->Height = r->BaseLen = r->X = r->Y = 0.0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!GetPNoXY(a, &x1, &y1) || !GetPNoXY(b, &x2, &y2)) return 0;
    r->BaseLen = VGetDist(x1, y1, x2, y2);
    r->X = (x1 + x2) / 2.0;
    r->Y = (y1 + y2) / 2.0;
    const double s = (r->Side1 + r->BaseLen + r->Side2) / 2.0;
    // Heron's formula: base 5 with sides 3 and 4 gives s = 6 and q = 1 * 6 * 3 * 2 = 36, so area 6
    // and height 2.4. A negative side changes nothing here: with -3, s = 3 and q = -2 * 3 * 6 * -1
    // = 36.
    const double q = (s - r->BaseLen) * s * (s - r->Side1) * (s - r->Side2);
    // Sides too short to meet make q negative, as 3 and 4 do over a base of 10. The negated
    // comparison also turns away a NaN.
    if (!(q >= 0.0) || VIsZero(r->BaseLen) || !std::isfinite(q)) return 0;
    const double area = std::sqrt(q);
    const double height = area * 2.0 / r->BaseLen;
    if (!std::isfinite(area) || !std::isfinite(height)) return 0;
    r->Menseki = area;
    r->Height = height;
    r->Flag |= TRIPOLYREC_CALC;
    double xa = 0, ya = 0, xb = 0, yb = 0;
    const int n = VGetCrossCC(x1, y1, std::fabs(r->Side1), x2, y2, std::fabs(r->Side2), &xa, &ya, &xb, &yb);
    if (n == 1) {
        r->X = xa;
        r->Y = ya;
    } else if (n == 2) {
        const int J = VJudgePos(x1, y1, x2, y2, xa, ya);
        const bool plain = r->Side1 >= 0.0 && r->Side2 >= 0.0;
        // The sign of a side only picks between the two crossings: with both sides non-negative
        // the apex is the one VJudgePos does not report as 1, with a negative side the one it
        // does.
        const bool first = plain ? J != 1 : J == 1;
        r->X = first ? xa : xb;
        r->Y = first ? ya : yb;
    }
    return 1;
}

void TRIPolyData::ReCalcMen()
{
    VDocMgr* mgr = GetDocMgr();
    if (!mgr) return;
    double sum = 0.0;
    // Each area is rounded before it is added, so the total agrees with the rounded areas of the
    // rows. A computed row without input is listed as a sub-total and would count its triangles
    // twice.
    for (const auto& r : RecBuff)
        if (r->IsCalc() && r->HasInput()) sum += mgr->MRnd(r->Menseki);
    Menseki = sum;
}

// Rows are appended to those already present, so the block's point numbers fit only a network that
// was empty before.
void TRIPolyData::SetTRIPOLYData(double pos1X, double pos1Y, double pos2X, double pos2Y,
                                 const std::vector<TRIPolyInRow>& rows)
{
    X1 = pos1X;
    Y1 = pos1Y;
    X2 = pos2X;
    Y2 = pos2Y;
    Menseki = 0.0;
    bool all = true;
    for (const TRIPolyInRow& in : rows) {
        TRIPolyRec* r = AddRec();
        r->PNo1 = in.PNo1;
        r->PNo2 = in.PNo2;
        r->Side1 = in.Len1;
        r->Side2 = in.Len2;
        r->Flag = TRIPOLYREC_SIDE1 | TRIPOLYREC_SIDE2;
        // Computed at once, because the next row may stand on this apex.
        if (!ReCalcElm(GetRecNum() - 1)) all = false;
        Menseki += r->Menseki;
    }
    // The flag and the total as the command's own recalculation leaves them.
    for (const auto& r : RecBuff)
        if (r->HasInput() && !r->IsCalc()) all = false;
    if (all)
        CalcFlag |= 0x01;
    else
        CalcFlag &= static_cast<BYTE>(~0x01);
    ReCalcMen();
}

int TRIPolyData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const auto& r : RecBuff)
        if (r->Label == name) return 1;
    return 0;
}
