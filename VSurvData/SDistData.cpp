/*
 * Measures polylines made of point rows, and stores and loads the rows with their results. A
 * segment runs from its first point to a row marked SDISTREC_UP or to the last point row, and that
 * closing row holds its length. ReCalcDist derives section lengths, segment lengths and the total
 * from the rows; GetDist and GetDistM2toDist then apply the sign and the unit without changing
 * what is stored. Adding rows recomputes nothing, so ReCalcDist has to run after the rows change.
 */
#include "SDistData.h"

#include "VFileFields.h"
#include "VGdbRec.h"
#include "VGeom.h"
#include "VSurvDataHelper.h"

#include <cmath>

namespace {

using SDistF = VCalcField<SDistRec>;
using SDistK = VCalcFieldKind;

// A typed coordinate or height makes its row a point row; a height is the row's own until it is
// deleted. The section and segment lengths are results in metres.
const SDistF kSDistRow[] = {
    SDistF::Label(),
    SDistF::PtNo(&SDistRec::PtNo, 0),
    SDistF::Name("点名", &SDistRec::PtName, 1).Input(SDISTREC_POINT).ShownIf(0),
    SDistF::Value("X座標", SDistK::Coord, &SDistRec::X, 2).Input(SDISTREC_POINT),
    SDistF::Value("Y座標", SDistK::Coord, &SDistRec::Y, 3).Input(SDISTREC_POINT),
    SDistF::Value("標高", SDistK::Height, &SDistRec::H, 4)
        .Input(SDISTREC_HEIGHT)
        .Owns()
        .ShownIf(SDISTREC_POINT | SDISTREC_HEIGHT),
    SDistF::Value("区間距離", SDistK::Dist, &SDistRec::Dist2, 5, 120).Result(SDISTREC_POINT),
    SDistF::Value("距離", SDistK::Dist, &SDistRec::Dist, 6, 120).Result(SDISTREC_POINT),
    SDistF::Flags(&SDistRec::Flag, 7),
};

} // namespace

VCalcFields<SDistRec> SDistRecFields() { return kSDistRow; }

SDistData::~SDistData() = default;

void SDistData::Clear() { RecBuff.clear(); }

SDistRec* SDistData::Rec(int i) const
{
    if (i < 0 || i >= GetRecNum()) return nullptr;
    return RecBuff[static_cast<size_t>(i)].get();
}

// Each row is allocated on its own, so the returned pointer stays valid when later rows make
// RecBuff grow; it ends with the row, for example on Clear.
SDistRec* SDistData::AddRec()
{
    RecBuff.push_back(std::make_unique<SDistRec>());
    return RecBuff.back().get();
}

int SDistData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(Name);
    return PutCalcData(rec, 1, [&](CFile* f) {
        return VSurvDataPointRowsFields(DistMode, DistType, TotalDist, CalcFlag, RecBuff, SDistRecFields(),
                                        VFileFieldWriter{f});
    });
}

// A missing, cut-off or oversized block fails and leaves the record as it was, apart from the
// name.
int SDistData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    Name = rec->GetName();
    std::int32_t mode = 0, type = 0;
    double total = 0.0;
    BYTE flag = 0;
    std::vector<std::unique_ptr<SDistRec>> rows;
    const int ok = GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) {
        return VSurvDataPointRowsFields(mode, type, total, flag, rows, SDistRecFields(), VFileFieldReader{f});
    });
    if (!ok) return 0;
    DistMode = mode;
    DistType = type;
    TotalDist = total;
    CalcFlag = flag;
    RecBuff = std::move(rows);
    return 1;
}

namespace {

struct Unit {
    const char* text;
    double metres;
};

// DistType is the index into this table and is saved as a number, so reordering the entries would
// change the unit of stored records.
const Unit kUnits[9] = {{"m", 1.0},         {"km", 1000.0},   {"inch", 0.0254}, {"feet", 0.3048}, {"yard", 0.9144},
                        {"mile", 1609.344}, {"海里", 1852.0}, {"里", 3927.26},  {"間", 1.8182}};

} // namespace

CString SDistData::GetDistType() const { return GetDistTypeT(DistType); }

CString SDistData::GetDistTypeT(int type) const
{
    if (type < 0 || type > 8) return CString();
    return kUnits[type].text;
}

double SDistData::GetDist(int i) const
{
    const SDistRec* r = Rec(i);
    if (!r) return 0.0;
    return (r->Flag & SDISTREC_MINUS) ? -r->Dist : r->Dist;
}

// Divides by the metres in one unit: 2500 m with DistType 1 gives 2.5 km. An unknown unit gives 0.
double SDistData::GetDistM2toDist(double m) const
{
    if (m == 0.0 || DistType < 0 || DistType > 8) return 0.0;
    return m / kUnits[DistType].metres;
}

int SDistData::GetLastIdx() const
{
    for (int i = GetRecNum() - 1; i >= 0; --i)
        if (Rec(i)->Flag & SDISTREC_POINT) return i;
    return -1;
}

int SDistData::IsDist2OK(int i) const
{
    if (i == 0) return 0;
    const SDistRec* prev = Rec(i - 1);
    if (prev && (prev->Flag & SDISTREC_UP)) return 0;
    return 1;
}

bool SDistData::IsSegEnd(int i) const
{
    const SDistRec* r = Rec(i);
    return r && ((r->Flag & SDISTREC_UP) || i == GetLastIdx());
}

void SDistData::ReCalcDist()
{
    CalcFlag &= static_cast<BYTE>(~0x01);
    TotalDist = 0.0;
    const int last = GetLastIdx();
    const SDistRec* prev = nullptr;
    double S = 0.0;
    for (int i = 0; i < GetRecNum(); ++i) {
        SDistRec* r = Rec(i);
        r->Dist2 = 0.0;
        if (r->Flag & SDISTREC_POINT) {
            if (!prev) {
                S = 0.0;
            } else {
                double d = VGetDist(prev->X, prev->Y, r->X, r->Y);
                // Both points need a height, otherwise the plan distance stands. With offsets of 3
                // and 4 m and a height difference of 12 m, d is 5 and becomes sqrt(25 + 144) = 13.
                if (DistMode != 0 && (prev->Flag & SDISTREC_HEIGHT) && (r->Flag & SDISTREC_HEIGHT)) {
                    const double dh = std::fabs(prev->H - r->H);
                    if (dh != 0.0) d = d == 0.0 ? dh : std::sqrt(d * d + dh * dh);
                }
                r->Dist2 = d;
                S += d;
            }
            // Rows without a point leave prev alone, so the next point is measured from the last
            // real one.
            prev = r;
        }
        r->Dist = 0.0;
        if ((r->Flag & SDISTREC_UP) || i == last) {
            r->Dist = S;
            // Dist keeps S unsigned; the sign enters in the total: segments of 100 and 30, the
            // second with SDISTREC_MINUS, give 70.
            TotalDist += (r->Flag & SDISTREC_MINUS) ? -S : S;
            prev = nullptr;
            S = 0.0;
        } else {
            r->Flag &= static_cast<BYTE>(~SDISTREC_MINUS);
        }
    }
    CalcFlag |= 0x01;
}

// The block flags a segment's first point (0x04 start, 0x08 subtracted), while the record flags
// its last, so neg carries the sign along. For A (0x04 and 0x08), B, C (0x04), B receives
// SDISTREC_UP and SDISTREC_MINUS, and C starts an added segment.
void SDistData::SetVBLXYRows(const std::vector<VSurvDataXYRow>& rows)
{
    SDistRec* prev = nullptr;
    bool neg = false;
    for (const VSurvDataXYRow& e : rows) {
        auto r = std::make_unique<SDistRec>();
        r->X = e.X;
        r->Y = e.Y;
        r->Flag = SDISTREC_POINT;
        if (e.Flag & 0x02) {
            r->H = e.H;
            r->Flag |= SDISTREC_HEIGHT;
        }
        if (prev && (e.Flag & 0x04)) {
            if (neg) prev->Flag |= SDISTREC_MINUS;
            neg = false;
            prev->Flag |= SDISTREC_UP;
        }
        // Must follow the closing step above, or the new segment's sign would land on the segment
        // just ended.
        if (((e.Flag & 0x04) || !prev) && (e.Flag & 0x08)) neg = true;
        RecBuff.push_back(std::move(r));
        prev = RecBuff.back().get();
    }
    // No later start closes the final segment, so its sign is set here; the last point row ends a
    // segment without SDISTREC_UP.
    if (neg && prev) prev->Flag |= SDISTREC_MINUS;
}

int SDistData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const auto& r : RecBuff)
        if (r->PtName == name) return 1;
    return 0;
}
