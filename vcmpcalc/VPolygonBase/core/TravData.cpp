#include "TravData.h"

#include "TravRadial.h"
#include "VDocMgr.h"
#include "VFileFields.h"
#include "VFreeStation.h"
#include "VGdbRec.h"
#include "VGeom.h"
#include "VPt.h"

#include <algorithm>
#include <cmath>

namespace {

void KeepResult(VTravData* elm, const VTravResult& res)
{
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

} // namespace

// The block: the compass closing traverses' summary (precision, closure, distance sum, the closed
// traverse's area, the ten header texts) or the precision where there is one, the flags, the
// known points, the counted rows.
template <class S, class Op> int VTravStored::Fields(S& s, Op op, const VTravDesc& d, int knownNum)
{
    if (d.summary != VTRAV_SUMMARY_NONE) {
        if (!op.Dbl(s.precision) || !op.Dbl(s.closure) || !op.Dbl(s.distTotal)) return 0;
        if (d.summary == VTRAV_SUMMARY_CLOSED && !op.Dbl(s.area)) return 0;
        if (!op.Each(s.header, TRAV_HEADER_NUM, [](auto& t, Op& w) { return w.Str(t); })) return 0;
    } else if (d.hasPrecision && !op.Dbl(s.precision)) {
        return 0;
    }
    return op.Byte(s.flags) && op.Each(s.known, static_cast<size_t>(knownNum), [&d](auto& p, Op& w) {
        return VCalcFieldsWalk(p, w, d.knownCols);
    }) && op.Rows(s.m_rows, VCalcFieldsMinBytes(d.obsCols), [&d](auto& r, Op& w) {
        return VCalcFieldsWalk(r, w, d.obsCols);
    });
}

VTravData::VTravData(const VTravDesc& desc) : m_desc(desc) { flags = desc.initFlags; }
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

namespace {

// Too few stations: nothing is computed, and the rows taken are no longer current.
VTravResult TooFew(std::vector<TravObsRec> rows, int taken, int need)
{
    VTravResult res;
    for (int i = 0; i < taken; ++i) rows[i].flags &= static_cast<BYTE>(~TRAVOBS_CALC);
    res.rows = std::move(rows);
    res.needRows = need;
    res.givenRows = taken;
    return res;
}

// The first known station the traverse starts, ends or stands on that has no position: computed
// from the origin, a connecting traverse without its end rated its precision against (0, 0) and
// stored its last station there. -1 when every one has both X and Y.
int MissingStation(const VTravDesc& desc, const TravPtRec* known)
{
    for (int k = 0; k < desc.knownNum; ++k)
        if (desc.known[k].role == VTRAV_ROLE_STATION && !VTravHasXY(known[k])) return k;
    // A free station's Ａ点 orients every sight; Ｂ点 is wanted while the station stands nowhere of
    // its own (never typed, picked or solved), which would otherwise be taken at the origin.
    if (desc.freeStation) {
        const bool placed = (known[2].flags & TRAVPT_GIVEN) != 0;
        for (int k = 0; k < 2; ++k)
            if (!(known[k].flags & TRAVPT_GIVEN) && (k == 0 || !placed)) return k;
    }
    return -1;
}

} // namespace

VTravResult VTravData::Compute(int n) const
{
    std::vector<TravObsRec> rows = CopyRows();
    const int taken = std::clamp(n, 0, static_cast<int>(rows.size()));
    // A loop of one or two stations would fail on its angle sum and send the surveyor to the
    // angles; what it lacks is stations, and the user is told how many.
    const int stations = VTravDescMinStations(m_desc);
    if (taken < stations) return TooFew(std::move(rows), taken, stations);
    if (const int k = MissingStation(m_desc, known); k >= 0) {
        VTravResult res = TooFew(std::move(rows), taken, 0);
        res.status = VTRAV_NOKNOWN;
        res.badKnown = k;
        return res;
    }
    VTravResult res = VTravDescCompute(m_desc, known, flags, rows, n);
    // A sight calculation that met no observed row computed nothing either.
    if (res.status == VTRAV_OK && stations == 0 && VTravCalcCount(res.rows) == 0)
        return TooFew(std::move(rows), taken, 1);
    // Directions are kept in [0, 2π): an azimuth of 0 corrected by a negative share is 359°59′45″.
    for (TravObsRec& r : res.rows)
        if ((r.flags & TRAVOBS_CALC) && std::isfinite(r.dirAngle)) r.dirAngle = VGetAngle2Pi(r.dirAngle);
    return res;
}

int VTravData::ReCalc() { return ReCalcRows(VTravDescInputCount(m_desc, CopyRows())).status; }

VTravResult VTravData::ReCalcRows(int n)
{
    VTravResult res = Compute(n);
    KeepResult(this, res);
    m_badRow = res.badRow;
    m_badKnown = res.badKnown;
    m_needRows = res.needRows;
    m_givenRows = res.givenRows;
    return res;
}

// ---- stored form

int VTravData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    const int ok = PutCalcData(rec, m_desc.version, [this](CFile* f) {
        return Fields(static_cast<const VTravStored&>(*this), VFileFieldWriter{f}, m_desc, m_desc.knownNum);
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
        VTravStored read;
        if (!Fields(read, VFileFieldReader{f}, m_desc, knownNum)) return 0;
        for (int k = knownNum; k < 4; ++k) read.known[k] = known[k];
        name = rec->GetName();
        static_cast<VTravStored&>(*this) = std::move(read);
        // What a row form does not store follows from what it does.
        for (const auto& r : m_rows) {
            if (m_desc.rowForm == VTRAV_ROWS_SIGHT) r->dirAngle = r->hAngle;
            if (m_desc.rowForm == VTRAV_ROWS_SHOT)
                r->dirAngle = m_desc.azimuthRadians ? r->hAngle : VDegToRad(r->hAngle);
        }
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
    if (status == VTRAV_NONE && m_needRows > 0) {
        CString s;
        if (VTravDescMinStations(m_desc) > 0)
            s.Format("%sには測点が%d点以上必要です（入力されているのは%d点です）。測点の行を追加してください。",
                     m_desc.calcName, m_needRows, m_givenRows);
        else
            s.Format("%sには観測値のある測点が%d点以上必要です。測点の行に観測値を入力してください。", m_desc.calcName,
                     m_needRows);
        return s;
    }
    if (status == VTRAV_NOKNOWN && m_badKnown >= 0 && m_badKnown < m_desc.knownNum) {
        const CString label = m_desc.known[m_badKnown].label;
        const CString& named = known[m_badKnown].name;
        const CString what = named.IsEmpty() ? label : label + "（" + named + "）";
        // A missing reference leaves the station unplaced, except, where the station may be typed,
        // Ａ点, which orients the sights only. The forms stay literals for the format check.
        const bool ref = m_desc.known[m_badKnown].role == VTRAV_ROLE_REF;
        CString s;
        s.Format(!ref ? "%sの座標が入力されていないため、計算できません。%sのX座標とY座標を入力するか、図面の点を"
                        "選んでください。"
                 : !m_desc.stationTyped ? "%sが入力されていないため、器械点が決まらず計算できません。%sの座標と器械点"
                                          "からの距離を入力してください。"
                 : m_badKnown == 1 ? "%sが入力されていないため、器械点が決まらず計算できません。%sの座標と器械点"
                                     "からの距離を入力するか、器械点の座標を入力してください。"
                                   : "%sが入力されていないため、水平角の基準の方向が決まらず計算できません。%sの"
                                     "X座標とY座標を入力するか、図面の点を選んでください。",
                 what.GetString(), label.GetString());
        return s;
    }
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
        s.Format(
            "%d行目（%s）は器械点からの距離が0のため、方向が決まらず計算できません。距離または座標を確かめてください。",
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

} // namespace

void TravCData::ReCalcTrav(int n, VPt* points, double* angleCorr, double* xCorr, double* yCorr, double* distSum,
                           double* angleSum, double* angleMis, double* endX, double* endY)
{
    const VTravResult res = ReCalcRows(n);
    PutSheetValues(res, points, angleCorr, xCorr, yCorr, distSum, angleSum, angleMis, endX, endY);
}

void TravJData::ReCalcTrav(int count, VPt* points, double* angleCorr, double* xCorr, double* yCorr, double* distSum,
                           double* angleSum, double* angleMis, double* startX, double* startY, double* endX,
                           double* endY)
{
    const VTravResult res = ReCalcRows(count);
    PutSheetValues(res, points, angleCorr, xCorr, yCorr, distSum, angleSum, angleMis, endX, endY);
    Put(startX, res.start.x);
    Put(startY, res.start.y);
}
