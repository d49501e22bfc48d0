/*
 * Computes the areas of parcels given as runs of corner rows, and stores and loads the rows with
 * their results. A parcel ends at a row marked SMENREC_UP or at the last point row; that closing
 * row holds the area, and SMENREC_MINUS holds its sign separately. ReCalcMen gathers the corners,
 * turns away rings that cross themselves, and takes the area from a plan polygon or, in the other
 * mode, from triangles using the heights. Areas stay in square metres until GetMensekiM2toMen
 * converts them. Adding rows recomputes nothing, so ReCalcMen has to follow.
 */
#include "SMenData.h"

#include "VFileFields.h"
#include "VGCross.h"
#include "VGMenseki.h"
#include "VGdbRec.h"
#include "VPoly.h"
#include "VSurvDataHelper.h"
#include "_sMenTriangleMan.h"

#include <cmath>

namespace {

using SMenF = VCalcField<SMenRec>;
using SMenK = VCalcFieldKind;

// A typed coordinate or height makes its row a point row; a height is the row's own until it is
// deleted. The parcel's area is a result in square metres.
const SMenF kSMenRow[] = {
    SMenF::Label(),
    SMenF::PtNo(&SMenRec::PtNo, 0),
    SMenF::Name("点名", &SMenRec::PtName, 1).Input(SMENREC_POINT).ShownIf(0),
    SMenF::Value("X座標", SMenK::Coord, &SMenRec::X, 2).Input(SMENREC_POINT),
    SMenF::Value("Y座標", SMenK::Coord, &SMenRec::Y, 3).Input(SMENREC_POINT),
    SMenF::Value("標高", SMenK::Height, &SMenRec::H, 4)
        .Input(SMENREC_HEIGHT)
        .Owns()
        .ShownIf(SMENREC_POINT | SMENREC_HEIGHT),
    SMenF::Value("面積", SMenK::Area, &SMenRec::Men, 5, 200).Result(SMENREC_POINT),
    SMenF::Flags(&SMenRec::Flag, 6),
};

} // namespace

VCalcFields<SMenRec> SMenRecFields() { return kSMenRow; }

SMenData::~SMenData() = default;

void SMenData::Clear() { RecBuff.clear(); }

SMenRec* SMenData::Rec(int i) const
{
    if (i < 0 || i >= GetRecNum()) return nullptr;
    return RecBuff[static_cast<size_t>(i)].get();
}

SMenRec* SMenData::AddRec()
{
    RecBuff.push_back(std::make_unique<SMenRec>());
    return RecBuff.back().get();
}

int SMenData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(Name);
    return PutCalcData(rec, 1, [&](CFile* f) {
        return VSurvDataPointRowsFields(MenMode, MenType, TotalMen, CalcFlag, RecBuff, SMenRecFields(),
                                        VFileFieldWriter{f});
    });
}

// A missing, cut-off or oversized block fails and leaves the record as it was, apart from the
// name: an empty calculation must never stand in for a damaged one.
int SMenData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    Name = rec->GetName();
    std::int32_t mode = 0, type = 0;
    double total = 0.0;
    BYTE flag = 0;
    std::vector<std::unique_ptr<SMenRec>> rows;
    const int ok = GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) {
        return VSurvDataPointRowsFields(mode, type, total, flag, rows, SMenRecFields(), VFileFieldReader{f});
    });
    if (!ok) return 0;
    MenMode = mode;
    MenType = type;
    TotalMen = total;
    CalcFlag = flag;
    RecBuff = std::move(rows);
    // The entries are row indices into the rows just replaced and would point at unrelated
    // parcels.
    UncutIdx.clear();
    return 1;
}

namespace {

// The flag divide gives the direction of factor: when false, square metres are multiplied by it;
// when true, factor is the square metres in one unit and divides them. So 100 m² is 30.25 坪, and
// 1983.471 m² is 2 反.
struct Unit {
    const char* text;
    double factor; // value in the unit per m²
    bool divide;
};

const Unit kUnits[11] = {
    {"㎡", 1.0, false},        {"k㎡", 1e-6, false},     {"inch2", 1550.0, false}, {"feet2", 10.7639, false},
    {"yard2", 1.19599, false}, {"mi2", 3.861e-7, false}, {"a", 0.01, false},       {"ac", 4046.8564224, true},
    {"坪", 0.3025, false},     {"反", 991.7355, true},   {"町", 9917.355, true},
};

} // namespace

CString SMenData::GetMenType() const { return GetMenTypeT(MenType); }

CString SMenData::GetMenTypeT(int type) const
{
    if (type < 0 || type > 10) return CString();
    return kUnits[type].text;
}

double SMenData::GetMenseki(int i) const
{
    const SMenRec* r = Rec(i);
    if (!r) return 0.0;
    return (r->Flag & SMENREC_MINUS) ? -r->Men : r->Men;
}

double SMenData::GetMensekiM2toMen(double m2) const
{
    if (m2 == 0.0 || MenType < 0 || MenType > 10) return 0.0;
    const Unit& u = kUnits[MenType];
    return u.divide ? m2 / u.factor : m2 * u.factor;
}

// A last point row closes its parcel even without SMENREC_UP, and rows without a point below it do
// not count. The result is -1 when there is no point at all, which matches no row index.
int SMenData::GetLastIdx() const
{
    for (int i = GetRecNum() - 1; i >= 0; --i)
        if (Rec(i)->Flag & SMENREC_POINT) return i;
    return -1;
}

bool SMenData::IsClosing(int i) const
{
    const SMenRec* r = Rec(i);
    return r && ((r->Flag & SMENREC_UP) || i == GetLastIdx());
}

// A parcel that the ear clipping cannot cut is left at 0 and named in UncutIdx, and the record
// stays marked not computed, so that the command can say so instead of showing 0 m².
void SMenData::ReCalcMen()
{
    CalcFlag &= static_cast<BYTE>(~0x01);
    TotalMen = 0.0;
    UncutIdx.clear();
    CrossText.Empty();
    const int last = GetLastIdx();
    // A parcel whose corners were entered in the wrong order crosses itself: it has no area, plan
    // or slope, and the record stays not computed until the order is right.
    std::vector<int> corners;
    int parcel = 0;
    // Has to run exactly once per closing row, because it also counts the parcel and empties
    // corners for the next one. The message describes the first crossing found; later ones are
    // still reported through the return value.
    auto crosses = [&](int closing) {
        ++parcel;
        std::vector<VPt> pts;
        for (int k : corners) pts.push_back(VPt{Rec(k)->X, Rec(k)->Y});
        int a = 0, b = 0;
        const bool crossed = VGGetRingCross(pts.data(), static_cast<int>(pts.size()), &a, &b) != 0;
        if (crossed && CrossText.IsEmpty()) {
            const size_t n = corners.size();
            // Side k joins corner k to the next, and the modulo closes the ring: with 4 corners,
            // side 3 runs from corner 3 back to corner 0.
            auto side = [&](int k) {
                CString t;
                t.Format("%s-%s", Rec(corners[static_cast<size_t>(k)])->PtName.GetString(),
                         Rec(corners[(static_cast<size_t>(k) + 1) % n])->PtName.GetString());
                return t;
            };
            CString where;
            // The parcel number is left out when the first parcel is also the one closed by the
            // last point row, since there is then nothing to tell it apart from.
            if (closing != last || parcel > 1) where.Format("%d番目の区画の", parcel);
            CrossText.Format("%s辺 %s と辺 %s が交差しています。点の順序を確認して下さい。", where.GetString(),
                             side(a).GetString(), side(b).GetString());
        }
        corners.clear();
        return crossed;
    };
    VPoly poly;
    poly.closed = 1;
    _sMenTriangleMan tri;
    for (int i = 0; i < GetRecNum(); ++i) {
        SMenRec* r = Rec(i);
        if (r->Flag & SMENREC_POINT) {
            corners.push_back(i);
            if (MenMode == 0)
                poly.AddPt(r->X, r->Y);
            else
                tri.Add(r->X, r->Y, r->H, (r->Flag & SMENREC_HEIGHT) ? 1 : 0);
        }
        r->Men = 0.0;
        if (!(r->Flag & SMENREC_UP) && i != last) {
            if (MenMode == 0) r->Flag &= static_cast<BYTE>(~SMENREC_MINUS);
            continue;
        }
        double area = 0.0;
        if (crosses(i)) {
            UncutIdx.push_back(i);
            // Both collectors are emptied on this early exit too, otherwise these corners would
            // join the next parcel.
            poly.Clear();
            tri.Clear();
            continue;
        }
        if (MenMode == 0) {
            if (!poly.GetPtNum()) continue;
            // The sign returned by VGMenseki is dropped, so subtraction depends on SMENREC_MINUS
            // alone.
            area = std::fabs(VGMenseki(poly, 1));
            poly.Clear();
        } else {
            bool cut = true;
            area = tri.CalcMenseki(&cut);
            if (!cut) UncutIdx.push_back(i);
            tri.Clear();
        }
        // One NaN or infinity added to TotalMen would spoil the whole sum, so such a parcel counts
        // as 0 and is listed as failed.
        if (!std::isfinite(area)) {
            UncutIdx.push_back(i);
            area = 0.0;
        }
        r->Men = area;
        // Parcels of 500 and 120 m², the second with SMENREC_MINUS, total 380.
        TotalMen += (r->Flag & SMENREC_MINUS) ? -area : area;
    }
    // A single failed parcel keeps the record not computed, although TotalMen then already holds
    // the sum of the others.
    if (UncutIdx.empty()) CalcFlag |= 0x01;
}

// The block marks a parcel on its first point and the record on its last, so a start (0x04) sets
// SMENREC_UP on the row before it, and a subtracted start (0x08) waits in pending until the
// parcel's last row is known.
void SMenData::SetVBLXYRows(const std::vector<VSurvDataXYRow>& rows)
{
    SMenRec* prev = nullptr;
    bool pending = false;
    for (const VSurvDataXYRow& e : rows) {
        auto r = std::make_unique<SMenRec>();
        r->X = e.X;
        r->Y = e.Y;
        r->Flag = SMENREC_POINT;
        if (e.Flag & 0x02) {
            r->H = e.H;
            r->Flag |= SMENREC_HEIGHT;
        }
        if (prev && (e.Flag & 0x04)) {
            prev->Flag |= SMENREC_UP;
            if (pending) prev->Flag |= SMENREC_MINUS;
            pending = false;
        }
        // The first row counts as a start even without 0x04; on a row that starts no parcel, 0x08
        // is ignored.
        if (((e.Flag & 0x04) || !prev) && (e.Flag & 0x08)) pending = true;
        RecBuff.push_back(std::move(r));
        prev = RecBuff.back().get();
    }
    if (pending && prev) prev->Flag |= SMENREC_MINUS;
}

// Unnamed rows are possible, so an empty name is turned away first instead of matching one of
// them.
int SMenData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const auto& r : RecBuff)
        if (r->PtName == name) return 1;
    return 0;
}
