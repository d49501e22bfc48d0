#include "TravSheet.h"
#include "TravSheetCells.h"

#include "TravData.h"
#include "VDocMgr.h"
#include "VGeom.h"

#include <cmath>

namespace {

const VTravSheetCol kSheet17[] = {{"観測", 8},    {"器械点", 20},   {"視準点", 20}, {"観測角", 19}, {"補正", 9},
                                  {"方向角", 19}, {"水平距離", 16}, {"ΔＸ", 20},    {"ΔＹ", 20},    {"ΔＺ", 20},
                                  {"εＸ", 9},     {"εＹ", 9},       {"εＺ", 9},     {"Ｘ", 20},     {"Ｙ", 20},
                                  {"Ｚ", 20},     {"測点", 20}};

} // namespace

const VTravSheetKind VTravSheet::kClosed3D = {kSheet17, true, true, &VTravSheet::Closed, &VTravSheet::WidenClosing3D,
                                              1,        true};
const VTravSheetKind VTravSheet::kLink3D = {kSheet17, true, true, &VTravSheet::Link, &VTravSheet::WidenClosing3D,
                                            1,        true};

CString VTravSheet::H(const double& v) const { return m_elm.HText(v); }

double VTravSheet::Zj(int j) const
{
    if (j >= 0 && j < static_cast<int>(m_res.heights.size())) return m_res.heights[j];
    return m_elm.known[1].height;
}

std::vector<VTravSheetCell> VTravSheet::Summary3D(int r) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    const double pi = VGetPi(1.0);
    const TravPtRec& first = known[1];
    const TravPtRec& last = closed ? known[1] : known[3];
    const VPt end = m_res.end;
    const double endZ = m_res.endZ;
    double mis = -m_res.angleMis;
    if (closed) mis = m_res.angleSum - ((m_elm.flags & TRAV_FLAG_CCW) ? m_n - 2 : m_n + 2) * pi;
    const double knownDir = closed ? RefDir() : EndRefDir();
    const TravObsRec* endRow = closed ? Row(0) : (m_n > 0 ? Row(m_n - 1) : nullptr);
    Cells c;
    switch (r) {
    case 0:
        c.Add(5, VTRAVSHEET_LABEL, "距離合計 :");
        c.Add(6, VTRAVSHEET_NUMBER, D(m_res.distSum));
        break;
    case 1:
        c.Add(2, VTRAVSHEET_LABEL, "観測方向角 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(knownDir + mis));
        c.Add(6, VTRAVSHEET_LABEL, "ΣΔＸ，ΣΔＹ，ΣΔＺ :");
        c.Add(7, VTRAVSHEET_NUMBER, D(end.x - first.x));
        c.Add(8, VTRAVSHEET_NUMBER, D(end.y - first.y));
        c.Add(9, VTRAVSHEET_NUMBER, D(endZ - first.height));
        c.Add(12, VTRAVSHEET_LABEL, "始点座標 :");
        c.Add(13, VTRAVSHEET_NUMBER, Z(first.x));
        c.Add(14, VTRAVSHEET_NUMBER, Z(first.y));
        c.Add(15, VTRAVSHEET_NUMBER, Z(first.height));
        break;
    case 2:
        c.Add(2, VTRAVSHEET_LABEL, "観測角合計 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(m_res.angleSum));
        c.Add(6, VTRAVSHEET_LABEL, "既知ΔＸ，ΔＹ，ΔＺ　 :");
        c.Add(7, VTRAVSHEET_NUMBER, D(last.x - first.x));
        c.Add(8, VTRAVSHEET_NUMBER, D(last.y - first.y));
        c.Add(9, VTRAVSHEET_NUMBER, D(last.height - first.height));
        c.Add(12, VTRAVSHEET_LABEL, "終点座標 :");
        if (endRow) {
            c.Add(13, VTRAVSHEET_NUMBER, Obs(*endRow, &TravObsRec::x));
            c.Add(14, VTRAVSHEET_NUMBER, Obs(*endRow, &TravObsRec::y));
            c.Add(15, VTRAVSHEET_NUMBER, Obs(*endRow, &TravObsRec::height));
        }
        break;
    case 3:
        c.Add(2, VTRAVSHEET_LABEL, "既知方向角 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(knownDir));
        c.Add(6, VTRAVSHEET_LABEL, "Ｘ，Ｙ，Ｚ閉合差　　　 :");
        c.Add(7, VTRAVSHEET_NUMBER, D(end.x - last.x));
        c.Add(8, VTRAVSHEET_NUMBER, D(end.y - last.y));
        c.Add(9, VTRAVSHEET_NUMBER, D(endZ - last.height));
        break;
    case 4: return MisclosureRow(mis, std::hypot(end.x - last.x, end.y - last.y), 6, 8, "距離閉合差　　　　　　 :");
    case 5: return CountsRow(6, "配布数　　　　　　　　 :");
    default: break;
    }
    return c.v;
}

void VTravSheet::WidenClosing3D(std::vector<double>& w, const double& h) const
{
    const auto widen = [&w, &h](std::initializer_list<int> group, int test, const CString& text) {
        VCalcSheetWidenGroup(&w, group, test, text, h);
    };
    const std::initializer_list<int> names = {1, 2, 16};
    const std::initializer_list<int> coords = {7, 8, 9, 13, 14, 15};
    const std::initializer_list<int> angles = {3, 5};
    const std::initializer_list<int> corr = {10, 11, 12};
    const TravPtRec* known = m_elm.known;
    widen(names, 1, known[1].name);
    if (VTravHasXY(known[0])) widen(names, 2, known[0].name);
    widen(coords, 13, Known(known[1], &TravPtRec::x));
    widen(coords, 14, Known(known[1], &TravPtRec::y));
    widen(coords, 15, Known(known[1], &TravPtRec::height));
    widen(angles, 3, Known(known[1], &TravPtRec::angle));
    widen(angles, 3, A(m_res.angleSum));
    widen(angles, 5, A(RefDir()));
    widen({4}, 4, Seconds(m_res.angleCorr));
    widen(corr, 10, Whole(m_res.xCorr * 1000.0));
    widen(corr, 11, Whole(m_res.yCorr * 1000.0));
    widen(corr, 12, Whole(m_res.zCorr * 1000.0));
    widen({6}, 6, D(m_res.distSum));
    const int size = static_cast<int>(m_rows.size());
    for (int k = 1; k <= m_n; ++k) {
        const TravObsRec& r = m_rows[m_main[k - 1]];
        const TravObsRec& next = m_rows[(m_main[k - 1] + 1) % size];
        widen(names, 1, r.name);
        widen(names, 2, next.name);
        widen(angles, 3, Obs(r, &TravObsRec::hAngle));
        widen(angles, 5, Obs(r, &TravObsRec::dirAngle));
        widen({6}, 6, Obs(r, &TravObsRec::dist));
        widen(coords, 7, D(P(k).x - P(k - 1).x));
        widen(coords, 8, D(P(k).y - P(k - 1).y));
        widen(coords, 9, D(Zj(k) - Zj(k - 1)));
        widen(coords, 13, Obs(next, &TravObsRec::x));
        widen(coords, 14, Obs(next, &TravObsRec::y));
        widen(coords, 15, Obs(next, &TravObsRec::height));
    }
}

// ---- the 3D sight sheets

namespace {

const VTravSheetCol kSheetSight3D[] = {{"観測", 8},      {"器械点", 20}, {"視準点", 20}, {"観測角", 20}, {"方向角", 20},
                                       {"水平距離", 16}, {"ΔＸ", 21},    {"ΔＹ", 21},    {"ΔＺ", 21},    {"Ｘ", 21},
                                       {"Ｙ", 21},       {"Ｚ", 21},     {"測点", 20}};

// Names, angles, the distance and the coordinates each widen their group together.
void WidenSight3DCell(std::vector<double>& w, const double& h, int col, const CString& text)
{
    switch (col) {
    case 1:
    case 2:
    case 12: VCalcSheetWidenGroup(&w, {1, 2, 12}, col, text, h); break;
    case 3:
    case 4: VCalcSheetWidenGroup(&w, {3, 4}, col, text, h); break;
    case 5: VCalcSheetWidenGroup(&w, {5}, col, text, h); break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: VCalcSheetWidenGroup(&w, {6, 7, 8, 9, 10, 11}, col, text, h); break;
    default: break;
    }
}

constexpr VTravSightCols kSight3D = {3, -1, -1, 4, 5, -1, -1, 6, 7, 8, 9, 10, 11, 12, false};

} // namespace

const VTravSheetKind VTravSheet::kOpen3D = {kSheetSight3D, false, false, &VTravSheet::Sight3D,
                                            &VTravSheet::WidenSight3D};
const VTravSheetKind VTravSheet::kRadialFree3D = {
    kSheetSight3D, false, false, &VTravSheet::Free3D, &VTravSheet::WidenSight3D, 2};

// The station a sight was observed from follows from every computed row before it, whichever
// page those went to.
std::vector<VTravSheetCell> VTravSheet::Sight3D(int k) const
{
    const TravPtRec& st = m_elm.known[1];
    if (k == 0) return StationRow(m_desc.rowLabel, FromPoint(st), &m_elm.known[0], kSight3D);
    return SightOf(k, st, kSight3D);
}

std::vector<VTravSheetCell> VTravSheet::Free3D(int k) const { return FreeOf(k, kSight3D); }

void VTravSheet::WidenSight3D(std::vector<double>& w, const double& h) const
{
    WidenByCells(w, h, m_sheet, WidenSight3DCell);
}
