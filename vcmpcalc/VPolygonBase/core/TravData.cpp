#include "TravData.h"

#include "TravRadial.h"
#include "VDocMgr.h"
#include "VFreeStation.h"
#include "VFileIO.h"
#include "VGeom.h"
#include "VGdbRec.h"
#include "VPt.h"

#include <algorithm>

namespace {

// Smallest stored row: point number, name length, five doubles, flags.
constexpr ULONGLONG kMinRowBytes = 4 + 4 + 5 * 8 + 1;

// A 3D row: ten doubles. A 3D known point has its height after Y.
constexpr ULONGLONG kMinRow3DBytes = 4 + 4 + 10 * 8 + 1;

// A plain known point (the azimuth traverses' stations) has no angle.
int WritePt(CFile* f, const TravPtRec& p, bool threeD, bool plain = false)
{
    return VFileWrite(f, &p.ptNo, 4) && VFileWriteCString(f, p.name) && VFileWrite(f, &p.x, 8) &&
           VFileWrite(f, &p.y, 8) && (!threeD || VFileWrite(f, &p.height, 8)) && (plain || VFileWrite(f, &p.angle, 8)) &&
           VFileWrite(f, &p.flags, 1);
}

int ReadPt(CFile* f, TravPtRec* p, bool threeD, bool plain = false)
{
    return VFileRead(f, &p->ptNo, 4) && VFileReadCString(f, &p->name) && VFileRead(f, &p->x, 8) &&
           VFileRead(f, &p->y, 8) && (!threeD || VFileRead(f, &p->height, 8)) && (plain || VFileRead(f, &p->angle, 8)) &&
           VFileRead(f, &p->flags, 1);
}

// The azimuth traverses' rows: the sight observed, then the results; a sight row has no
// direction of its own (its azimuth is used as observed).
double TravObsRec::* const kAzimuthOrder[7] = {&TravObsRec::hAngle, &TravObsRec::slope, &TravObsRec::zenith,
                                               &TravObsRec::x,      &TravObsRec::y,     &TravObsRec::dist,
                                               &TravObsRec::dirAngle};
// The compass rows: the sight as typed, the chained and corrected positions, its reduction; a
// shot has one position and keeps no azimuth in radians (it follows from the typed one).
double TravObsRec::* const kCompassOrder[10] = {&TravObsRec::hAngle, &TravObsRec::slope,  &TravObsRec::elev,
                                                &TravObsRec::chainX, &TravObsRec::chainY, &TravObsRec::x,
                                                &TravObsRec::y,      &TravObsRec::dist,   &TravObsRec::dh,
                                                &TravObsRec::dirAngle};
double TravObsRec::* const kShotOrder[7] = {&TravObsRec::hAngle, &TravObsRec::slope, &TravObsRec::elev,
                                            &TravObsRec::x,      &TravObsRec::y,     &TravObsRec::dist,
                                            &TravObsRec::dh};

int AzimuthValues(int rowForm)
{
    switch (rowForm) {
    case VTRAV_ROWS_SIGHT: return 6;
    case VTRAV_ROWS_COMPASS: return 10;
    case VTRAV_ROWS_SHOT: return 7;
    default: return 7;
    }
}
double TravObsRec::* const* RowOrder(int rowForm)
{
    return rowForm == VTRAV_ROWS_COMPASS ? kCompassOrder : rowForm == VTRAV_ROWS_SHOT ? kShotOrder : kAzimuthOrder;
}

int WriteRowHA(CFile* f, const TravObsRec& r, int rowForm)
{
    if (!VFileWrite(f, &r.ptNo, 4) || !VFileWriteCString(f, r.name)) return 0;
    double TravObsRec::* const* order = RowOrder(rowForm);
    for (int i = 0; i < AzimuthValues(rowForm); ++i)
        if (!VFileWrite(f, &(r.*order[i]), 8)) return 0;
    return VFileWrite(f, &r.flags, 1);
}

int ReadRowHA(CFile* f, TravObsRec* r, const VTravDesc& d)
{
    const int rowForm = d.rowForm;
    if (!VFileRead(f, &r->ptNo, 4) || !VFileReadCString(f, &r->name)) return 0;
    double TravObsRec::* const* order = RowOrder(rowForm);
    for (int i = 0; i < AzimuthValues(rowForm); ++i)
        if (!VFileRead(f, &(r->*order[i]), 8)) return 0;
    if (rowForm == VTRAV_ROWS_SIGHT) r->dirAngle = r->hAngle;
    if (rowForm == VTRAV_ROWS_SHOT) r->dirAngle = d.azimuthRadians ? r->hAngle : VDegToRad(r->hAngle);
    return VFileRead(f, &r->flags, 1);
}

// The compass closing traverses' block before the flags: precision, closure, distance sum, the
// closed traverse's area and the ten header texts.
int WriteSummary(CFile* f, const VTravData& e)
{
    if (!VFileWrite(f, &e.precision, 8) || !VFileWrite(f, &e.closure, 8) || !VFileWrite(f, &e.distTotal, 8)) return 0;
    if (e.Desc().summary == VTRAV_SUMMARY_CLOSED && !VFileWrite(f, &e.area, 8)) return 0;
    for (const CString& t : e.header)
        if (!VFileWriteCString(f, t)) return 0;
    return 1;
}

struct Summary {
    double precision = 0.0, closure = 0.0, distTotal = 0.0, area = 0.0;
    CString header[TRAV_HEADER_NUM];
};

int ReadSummary(CFile* f, const VTravDesc& d, Summary* s)
{
    if (!VFileRead(f, &s->precision, 8) || !VFileRead(f, &s->closure, 8) || !VFileRead(f, &s->distTotal, 8)) return 0;
    if (d.summary == VTRAV_SUMMARY_CLOSED && !VFileRead(f, &s->area, 8)) return 0;
    for (CString& t : s->header)
        if (!VFileReadCString(f, &t)) return 0;
    return 1;
}

// The ten values of a stored 3D row: the observation, then the results.
double TravObsRec::* const k3DOrder[10] = {&TravObsRec::hAngle, &TravObsRec::slope, &TravObsRec::zenith,
                                           &TravObsRec::ih,     &TravObsRec::th,    &TravObsRec::x,
                                           &TravObsRec::y,      &TravObsRec::height, &TravObsRec::dist,
                                           &TravObsRec::dirAngle};

int WriteRow3D(CFile* f, const TravObsRec& r)
{
    if (!VFileWrite(f, &r.ptNo, 4) || !VFileWriteCString(f, r.name)) return 0;
    for (double TravObsRec::*field : k3DOrder)
        if (!VFileWrite(f, &(r.*field), 8)) return 0;
    return VFileWrite(f, &r.flags, 1);
}

int ReadRow3D(CFile* f, TravObsRec* r)
{
    if (!VFileRead(f, &r->ptNo, 4) || !VFileReadCString(f, &r->name)) return 0;
    for (double TravObsRec::*field : k3DOrder)
        if (!VFileRead(f, &(r->*field), 8)) return 0;
    return VFileRead(f, &r->flags, 1);
}

// The five values of a stored row in order: the traverses' (angle, distance, X, Y, direction), or
// the inverse calculations', whose rows give the target first.
double TravObsRec::* const kTargetOrder[5] = {&TravObsRec::x, &TravObsRec::y, &TravObsRec::hAngle,
                                               &TravObsRec::dist, &TravObsRec::dirAngle};

double TravObsRec::*StoredField(bool targetRows, int i)
{
    return targetRows ? kTargetOrder[i - 1] : TravObsRec::ValueField(i);
}

// A row is its point number, name, five values in order and flags, in both directions.
int WriteRow(CFile* f, const TravObsRec& r, bool targetRows)
{
    if (!VFileWrite(f, &r.ptNo, 4) || !VFileWriteCString(f, r.name)) return 0;
    for (int i = 1; i <= 5; ++i)
        if (!VFileWrite(f, &(r.*StoredField(targetRows, i)), 8)) return 0;
    return VFileWrite(f, &r.flags, 1);
}

int ReadRow(CFile* f, TravObsRec* r, bool targetRows)
{
    if (!VFileRead(f, &r->ptNo, 4) || !VFileReadCString(f, &r->name)) return 0;
    for (int i = 1; i <= 5; ++i)
        if (!VFileRead(f, &(r->*StoredField(targetRows, i)), 8)) return 0;
    return VFileRead(f, &r->flags, 1);
}

void KeepResult(VTravData* elm, const VTravResult& res, int* badRow)
{
    *badRow = res.badRow;
    for (int i = 0; i < elm->GetNum() && i < static_cast<int>(res.rows.size()); ++i) *elm->Rec(i) = res.rows[i];
    if (res.status == VTRAV_OK) {
        if (elm->Desc().hasPrecision) elm->precision = res.precision;
        if (elm->Desc().summary != VTRAV_SUMMARY_NONE) {
            elm->closure = res.closure;
            elm->distTotal = res.distSum;
            if (elm->Desc().summary == VTRAV_SUMMARY_CLOSED) elm->area = res.area;
        }
        elm->flags |= TRAV_FLAG_CALC;
    } else {
        elm->flags &= static_cast<BYTE>(~TRAV_FLAG_CALC);
    }
}

}  // namespace

VTravData::VTravData(const VTravDesc& desc) : flags(desc.initFlags), m_desc(desc)
{
    // A station that may be typed starts valid, at the origin, until it is solved or typed.
    if (desc.freeStation && desc.stationTyped) known[2].flags = TRAVPT_GIVEN;
}
VTravData::~VTravData() = default;

const VTravDesc& VTravData::Desc() const { return m_desc; }

int VTravData::GetNum() const { return static_cast<int>(m_rows.size()); }

TravObsRec* VTravData::Rec(int i) const { return i >= 0 && i < GetNum() ? m_rows[i].get() : nullptr; }

int VTravData::AddRec(TravObsRec* row)
{
    if (!row) return 0;
    m_rows.emplace_back(row);
    return 1;
}

int VTravData::InsRec(int i, TravObsRec* row)
{
    if (!row) return 0;
    i = std::clamp(i, 0, GetNum());
    m_rows.emplace(m_rows.begin() + i, row);
    return 1;
}

int VTravData::DelRec(int i)
{
    if (i < 0 || i >= GetNum()) return 0;
    m_rows.erase(m_rows.begin() + i);
    return 1;
}

void VTravData::Clear() { m_rows.clear(); }

std::vector<TravObsRec> VTravData::CopyRows() const
{
    std::vector<TravObsRec> out;
    out.reserve(m_rows.size());
    for (const auto& r : m_rows) out.push_back(*r);
    return out;
}

int VTravData::Invalidate()
{
    const int was = IsCalc() ? 1 : 0;
    flags &= static_cast<BYTE>(~TRAV_FLAG_CALC);
    return was;
}

VTravResult VTravData::Compute(int n) const
{
    VTravResult res = VTravDescCompute(m_desc, known, flags, CopyRows(), n);
    // Directions are kept in [0, 2π): an azimuth of 0 corrected by a negative share is 359°59′45″.
    for (TravObsRec& r : res.rows)
        if ((r.flags & TRAVOBS_CALC) && std::isfinite(r.dirAngle)) r.dirAngle = VGetAngle2Pi(r.dirAngle);
    return res;
}

int VTravData::ReCalc() { return ReCalcRows(VTravDescInputCount(m_desc, CopyRows())).status; }

VTravResult VTravData::ReCalcRows(int n)
{
    VTravResult res = Compute(n);
    KeepResult(this, res, &m_badRow);
    return res;
}

// ---- stored form

int VTravData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    const int ok = PutCalcData(rec, m_desc.version, [this](CFile* f) {
        if (m_desc.summary != VTRAV_SUMMARY_NONE) {
            if (!WriteSummary(f, *this)) return 0;
        } else if (m_desc.hasPrecision && !VFileWrite(f, &precision, 8)) {
            return 0;
        }
        if (!VFileWrite(f, &flags, 1)) return 0;
        for (int k = 0; k < m_desc.knownNum; ++k)
            if (!WritePt(f, known[k], m_desc.threeD, m_desc.knownPlain)) return 0;
        const auto n = static_cast<std::int32_t>(GetNum());
        if (!VFileWrite(f, &n, 4)) return 0;
        for (const auto& r : m_rows) {
            const int ok = m_desc.rowForm != VTRAV_ROWS_PLANE ? WriteRowHA(f, *r, m_desc.rowForm)
                           : m_desc.threeD                     ? WriteRow3D(f, *r)
                                                               : WriteRow(f, *r, m_desc.targetRows);
            if (!ok) return 0;
        }
        return 1;
    });
    if (ok) rec->SetName(name);
    return ok;
}

// Nothing of the element changes unless the whole block was read, so a damaged record is never
// opened with part of its rows.
int VTravData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    return GetCalcData(rec, m_desc.minVersion, m_desc.version, [this, rec](CFile* f, std::int32_t version) {
        // An older free-station block holds Ａ点 and Ｂ点 only; the station keeps what it holds.
        const int knownNum = version < m_desc.version && m_desc.freeStation ? 2 : m_desc.knownNum;
        double prec = 0.0;
        BYTE fl = 0;
        TravPtRec pts[4];
        Summary sum;
        if (m_desc.summary != VTRAV_SUMMARY_NONE) {
            if (!ReadSummary(f, m_desc, &sum)) return 0;
            prec = sum.precision;
        } else if (m_desc.hasPrecision && !VFileRead(f, &prec, 8)) {
            return 0;
        }
        if (!VFileRead(f, &fl, 1)) return 0;
        for (int k = 0; k < knownNum; ++k)
            if (!ReadPt(f, &pts[k], m_desc.threeD, m_desc.knownPlain)) return 0;
        std::int32_t n = 0;
        const ULONGLONG rowBytes = m_desc.rowForm != VTRAV_ROWS_PLANE
                                       ? 4 + 4 + 8 * static_cast<ULONGLONG>(AzimuthValues(m_desc.rowForm)) + 1
                                   : m_desc.threeD ? kMinRow3DBytes
                                                   : kMinRowBytes;
        if (!VFileRead(f, &n, 4) || n < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(n) * rowBytes)) return 0;
        std::vector<std::unique_ptr<TravObsRec>> rows;
        rows.reserve(static_cast<size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            auto r = std::make_unique<TravObsRec>();
            const int ok = m_desc.rowForm != VTRAV_ROWS_PLANE ? ReadRowHA(f, r.get(), m_desc)
                           : m_desc.threeD                     ? ReadRow3D(f, r.get())
                                                               : ReadRow(f, r.get(), m_desc.targetRows);
            if (!ok) return 0;
            rows.push_back(std::move(r));
        }
        name = rec->GetName();
        precision = prec;
        if (m_desc.summary != VTRAV_SUMMARY_NONE) {
            closure = sum.closure;
            distTotal = sum.distTotal;
            area = sum.area;
            for (int t = 0; t < TRAV_HEADER_NUM; ++t) header[t] = sum.header[t];
        }
        flags = fl;
        for (int k = 0; k < knownNum; ++k) known[k] = pts[k];
        m_rows = std::move(rows);
        return 1;
    });
}

int VTravData::IsPtName(const CString& text)
{
    if (text.IsEmpty()) return 0;
    for (int k = 0; k < m_desc.knownNum; ++k)
        if (known[k].name == text) return 1;
    for (const auto& r : m_rows)
        if (r->name == text) return 1;
    return 0;
}

unsigned int VTravData::GetID() { return m_desc.id; }
CString VTravData::GetCalcName() { return m_desc.calcName; }
CString VTravData::GetPrintListTitle() { return m_desc.printTitle; }
CString VTravData::GetPrintListName() { return name; }

CString VTravData::StatusText(int status) const
{
    if (status == VTRAV_EMPTYROW) {
        const TravObsRec* r = Rec(m_badRow);
        CString s;
        s.Format("%d行目（%s）に観測値がありません。水平角・斜距離・鉛直角を入力してください。", m_badRow + 1,
                 r ? r->name.GetString() : "");
        return s;
    }
    if (status == VTRAV_ZERODIST) {
        const TravObsRec* r = Rec(m_badRow);
        CString s;
        s.Format("%d行目（%s）は器械点からの距離が0のため、方向が決まらず計算できません。距離または座標を確かめてください。",
                 m_badRow + 1, r ? r->name.GetString() : "");
        return s;
    }
    return VTravStatusText(status);
}

bool VTravData::PlaceStation()
{
    if (!m_desc.freeStation) return false;
    Invalidate();
    return VTravPlaceFreeStation(known, (flags & TRAV_FLAG_LEFT) ? VFREESTATION_LEFT : VFREESTATION_RIGHT,
                                 m_desc.stationTyped);
}

// ---- the traverses, radial and inverse calculations

TravCData::TravCData() : VTravData(VTravDescClosed()) {}
TravJData::TravJData() : VTravData(VTravDescLink()) {}
TravOData::TravOData() : VTravData(VTravDescOpen()) {}
TravC3DData::TravC3DData() : VTravData(VTravDescClosed3D()) {}
TravJ3DData::TravJ3DData() : VTravData(VTravDescLink3D()) {}
TravRData::TravRData() : VTravData(VTravDescRadial()) {}
TravO3DData::TravO3DData() : VTravData(VTravDescOpen3D()) {}
TravR3DData::TravR3DData() : VTravData(VTravDescRadial3D()) {}
TravRN3DData::TravRN3DData() : VTravData(VTravDescRadialFree3D()) {}
TravRNData::TravRNData() : VTravData(VTravDescRadialFree()) {}
RTravOData::RTravOData() : VTravData(VTravDescInverse()) {}
RTravPData::RTravPData() : VTravData(VTravDescChain()) {}
RTravNData::RTravNData() : VTravData(VTravDescInverseFree()) {}
TravCHAData::TravCHAData() : VTravData(VTravDescClosedHA()) {}
TravJHAData::TravJHAData() : VTravData(VTravDescLinkHA()) {}
TravOHAData::TravOHAData() : VTravData(VTravDescOpenHA()) {}
TravRHAData::TravRHAData() : VTravData(VTravDescRadialHA()) {}
TravRNHAData::TravRNHAData() : VTravData(VTravDescRadialFreeHA()) {}

VTravCPData::VTravCPData(const VTravDesc& desc) : VTravData(desc)
{
    if (desc.summary != VTRAV_SUMMARY_NONE) header[TRAV_HEADER_TITLE] = "コンパス測量データリスト";
}
TravCCPData::TravCCPData() : VTravCPData(VTravDescClosedCP()) {}
TravJCPData::TravJCPData() : VTravCPData(VTravDescLinkCP()) {}
TravOCPData::TravOCPData() : VTravCPData(VTravDescOpenCP()) {}
TravRCPData::TravRCPData() : VTravCPData(VTravDescRadialCP()) {}
TravRNCPData::TravRNCPData() : VTravCPData(VTravDescRadialFreeCP()) {}

namespace {

template <class T> void Put(T* out, const T& v)
{
    if (out) *out = v;
}

// The intermediate values both closing traverses hand to their printed sheet.
void PutSheetValues(const VTravResult& res, VPt* points, double* angleCorr, double* xCorr, double* yCorr,
                    double* distSum, double* angleSum, double* angleMis, double* endX, double* endY)
{
    if (points)
        for (size_t j = 0; j < res.points.size(); ++j) points[j] = res.points[j];
    Put(angleCorr, res.angleCorr);
    Put(xCorr, res.xCorr);
    Put(yCorr, res.yCorr);
    Put(distSum, res.distSum);
    Put(angleSum, res.angleSum);
    Put(angleMis, res.angleMis);
    Put(endX, res.end.x);
    Put(endY, res.end.y);
}

}  // namespace

void TravCData::ReCalcTrav(int n, VPt* points, double* angleCorr, double* xCorr, double* yCorr, double* distSum,
                           double* angleSum, double* angleMis, double* endX, double* endY)
{
    const VTravResult res = ReCalcRows(n);
    PutSheetValues(res, points, angleCorr, xCorr, yCorr, distSum, angleSum, angleMis, endX, endY);
}

void TravJData::ReCalcTrav(int count, VPt* points, double* angleCorr, double* xCorr, double* yCorr,
                           double* distSum, double* angleSum, double* angleMis, double* startX, double* startY,
                           double* endX, double* endY)
{
    const VTravResult res = ReCalcRows(count);
    PutSheetValues(res, points, angleCorr, xCorr, yCorr, distSum, angleSum, angleMis, endX, endY);
    Put(startX, res.start.x);
    Put(startY, res.start.y);
}
