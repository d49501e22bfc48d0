#include "TravCalcHA.h"
#include "TravSheet.h"
#include "TravSheetCells.h"

#include "TravData.h"
#include "VGeom.h"

#include <cmath>

namespace {

const VTravSheetCol kSheet18[] = {{"観測", 8},    {"器械点", 20}, {"視準点", 20}, {"方位角", 19},   {"補正", 9},
                                  {"斜距離", 19}, {"鉛直角", 19}, {"方向角", 19}, {"水平距離", 16}, {"ＣＯＳ", 16},
                                  {"ＳＩＮ", 16}, {"ΔＸ", 20},    {"ΔＹ", 20},    {"εＸ", 9},       {"εＹ", 9},
                                  {"Ｘ", 20},     {"Ｙ", 20},     {"測点", 20}};
const VTravSheetCol kSheet15[] = {{"観測", 8},    {"器械点", 20}, {"視準点", 20},   {"方位角", 19}, {"斜距離", 19},
                                  {"鉛直角", 19}, {"方向角", 20}, {"水平距離", 16}, {"ＣＯＳ", 16}, {"ＳＩＮ", 16},
                                  {"ΔＸ", 22},    {"ΔＹ", 22},    {"Ｘ", 21},       {"Ｙ", 21},     {"測点", 20}};

// The columns that widen together: each text printed widens the whole group of its column.
void WidenClosingCell(std::vector<double>& w, const double& h, int col, const CString& text)
{
    switch (col) {
    case 1:
    case 2:
    case 17: VCalcSheetWidenGroup(&w, {1, 2, 17}, col, text, h); break;
    case 3:
    case 6:
    case 7: VCalcSheetWidenGroup(&w, {3, 6, 7}, col, text, h); break;
    case 4: VCalcSheetWidenGroup(&w, {4}, col, text, h); break;
    case 5:
    case 8: VCalcSheetWidenGroup(&w, {5, 8}, col, text, h); break;
    case 9:
    case 10: VCalcSheetWidenGroup(&w, {9, 10}, col, text, h); break;
    case 11:
    case 12:
    case 15:
    case 16: VCalcSheetWidenGroup(&w, {11, 12, 15, 16}, col, text, h); break;
    case 13:
    case 14: VCalcSheetWidenGroup(&w, {13, 14}, col, text, h); break;
    default: break;
    }
}

void WidenSightCell(std::vector<double>& w, const double& h, int col, const CString& text)
{
    switch (col) {
    case 1:
    case 2:
    case 14: VCalcSheetWidenGroup(&w, {1, 2, 14}, col, text, h); break;
    case 3:
    case 5:
    case 6: VCalcSheetWidenGroup(&w, {3, 5, 6}, col, text, h); break;
    case 4:
    case 7: VCalcSheetWidenGroup(&w, {4, 7}, col, text, h); break;
    case 8:
    case 9: VCalcSheetWidenGroup(&w, {8, 9}, col, text, h); break;
    case 10:
    case 11:
    case 12:
    case 13: VCalcSheetWidenGroup(&w, {10, 11, 12, 13}, col, text, h); break;
    default: break;
    }
}

// The 15-column sight sheets; the closing sheets' rows of a station alone.
constexpr VTravSightCols kSight15 = {3, 4, 5, 6, 7, 8, 9, 10, 11, -1, 12, 13, -1, 14, true};
constexpr VTravSightCols kStation18 = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 15, 16, -1, 17, false};

} // namespace

const VTravSheetKind VTravSheet::kClosedHA = {
    kSheet18, true, true, &VTravSheet::ClosingHA, &VTravSheet::WidenClosingHA, 1, false, &VTravSheet::SummaryHA, 5};
const VTravSheetKind VTravSheet::kLinkHA = {
    kSheet18, true, true, &VTravSheet::ClosingHA, &VTravSheet::WidenClosingHA, 1, false, &VTravSheet::SummaryHA, 5};
const VTravSheetKind VTravSheet::kOpenHA = {kSheet15, false, false, &VTravSheet::SightHA, &VTravSheet::WidenSightHA};
const VTravSheetKind VTravSheet::kRadialHA = {kSheet15, false, false, &VTravSheet::SightHA, &VTravSheet::WidenSightHA};
const VTravSheetKind VTravSheet::kRadialFreeHA = {
    kSheet15, false, false, &VTravSheet::FreeHA, &VTravSheet::WidenSightHA, 2};

// Record 0 is the start; record k the k-th station row with its leg to the next station (the
// closed loop's last leg returns to row 0; a connecting traverse's end row has no leg).
std::vector<VTravSheetCell> VTravSheet::ClosingHA(int k) const
{
    const CString label = m_desc.rowLabel;
    if (k == 0) return StationRow(label, FromPoint(m_elm.known[0]), nullptr, kStation18);
    const TravObsRec* r = Row(m_main[k - 1]);
    const TravObsRec* s = m_desc.loop ? Row(m_main[k % m_n]) : k < m_n ? Row(m_main[k]) : nullptr;
    if (!r) return {};
    if (!s) return StationRow(label, {r->name, VPt{r->x, r->y}, r->height}, nullptr, kStation18);
    VCalcSheetCells c;
    c.Add(0, VTRAVSHEET_ROW, label);
    const VPt pk = P(k);
    const VPt pk1 = P(k - 1);
    const double dx = pk.x - pk1.x;
    const double dy = pk.y - pk1.y;
    c.Add(1, VTRAVSHEET_NAME, r->name);
    c.Add(2, VTRAVSHEET_NAME, s->name);
    c.Add(3, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::hAngle));
    c.Add(4, VTRAVSHEET_NUMBER, Seconds(VTravReduceHalfTurn(VGetAngle(pk1.x, pk1.y, pk.x, pk.y) - r->hAngle)));
    c.Add(5, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::slope));
    c.Add(6, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::zenith));
    c.Add(7, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::dirAngle));
    c.Add(8, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::dist));
    c.Add(9, VTRAVSHEET_NUMBER, Fixed6(std::cos(r->dirAngle)));
    c.Add(10, VTRAVSHEET_NUMBER, Fixed6(std::sin(r->dirAngle)));
    c.Add(11, VTRAVSHEET_NUMBER, D(dx));
    c.Add(12, VTRAVSHEET_NUMBER, D(dy));
    c.Add(13, VTRAVSHEET_NUMBER, Whole((s->x - r->x - dx) * 1000.0));
    c.Add(14, VTRAVSHEET_NUMBER, Whole((s->y - r->y - dy) * 1000.0));
    c.Add(15, VTRAVSHEET_NUMBER, Obs(*s, &TravObsRec::x));
    c.Add(16, VTRAVSHEET_NUMBER, Obs(*s, &TravObsRec::y));
    c.Add(17, VTRAVSHEET_NAME, s->name);
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::SummaryHA(int r) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    const VPt start = PosOf(known[0]);
    const VPt target = closed ? start : PosOf(known[1]);
    const VPt end = m_res.end;
    const TravObsRec* endRow = closed ? Row(0) : (m_n > 0 ? Row(m_main[m_n - 1]) : nullptr);
    VCalcSheetCells c;
    switch (r) {
    case 3: {
        c.Add(2, VTRAVSHEET_LABEL, closed ? "角閉合差　 :" : "角結合差　 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(m_res.angleMis));
        c.Add(10, VTRAVSHEET_LABEL, "距離閉合差　　 :");
        c.Add(12, VTRAVSHEET_NUMBER, Fixed6(std::hypot(end.x - target.x, end.y - target.y)));
        c.Add(14, VTRAVSHEET_LABEL, "精度　　 :");
        const bool exact = m_res.precision == 0.0 && m_res.status == VTRAV_OK;
        c.Add(16, VTRAVSHEET_NUMBER, "1/" + (exact ? CString("∞") : Whole(m_res.precision)));
        break;
    }
    case 4: return CountsRow(10, "配布数　　　　 :");
    default: PlanSummary(r, 7, start, target, endRow, &c); break;
    }
    return c.v;
}

// The station of a sight is the one in force at its row in the whole list, whichever page the
// rows before it went to.
std::vector<VTravSheetCell> VTravSheet::SightHA(int k) const
{
    const TravPtRec& st = m_elm.known[0];
    if (k == 0) return StationRow(m_desc.rowLabel, FromPoint(st), nullptr, kSight15);
    return SightOf(k, st, kSight15);
}

std::vector<VTravSheetCell> VTravSheet::FreeHA(int k) const { return FreeOf(k, kSight15); }

void VTravSheet::WidenClosingHA(std::vector<double>& w, const double& h) const
{
    WidenByCells(w, h, m_sheet, WidenClosingCell);
}

void VTravSheet::WidenSightHA(std::vector<double>& w, const double& h) const
{
    WidenByCells(w, h, m_sheet, WidenSightCell);
}
