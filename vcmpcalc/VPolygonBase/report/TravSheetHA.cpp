#include "TravCalcHA.h"
#include "TravSheet.h"

#include "TravData.h"
#include "VGeom.h"

#include <cmath>

namespace {

const char* const kTitles18[] = {"観測",   "器械点", "視準点",   "方位角", "補正",   "斜距離",
                                 "鉛直角", "方向角", "水平距離", "ＣＯＳ", "ＳＩＮ", "ΔＸ",
                                 "ΔＹ",    "εＸ",    "εＹ",      "Ｘ",     "Ｙ",     "測点"};
const double kWidths18[] = {8, 20, 20, 19, 9, 19, 19, 19, 16, 16, 16, 20, 20, 9, 9, 20, 20, 20};
const char* const kTitles15[] = {"観測",   "器械点", "視準点", "方位角", "斜距離", "鉛直角", "方向角", "水平距離",
                                 "ＣＯＳ", "ＳＩＮ", "ΔＸ",    "ΔＹ",    "Ｘ",     "Ｙ",     "測点"};
const double kWidths15[] = {8, 20, 20, 19, 19, 19, 20, 16, 16, 16, 22, 22, 21, 21, 20};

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

// Every value and name the sheet prints, labels aside, widens its column's group.
void WidenByCells(std::vector<double>& w, const double& h, const VCalcSheet& sheet,
                  void (*cell)(std::vector<double>&, const double&, int, const CString&))
{
    for (const VCalcSheetForm& form : sheet.forms)
        for (const auto& record : form.records)
            for (const VCalcSheetCell& c : record)
                if (c.style != VCALCSHEET_LABEL) cell(w, h, c.col, c.text);
}

VPt StationOf(const TravPtRec& p) { return VPt{p.x, p.y}; }

} // namespace

const VTravSheetKind VTravSheet::kClosedHA = {18,
                                              kWidths18,
                                              kTitles18,
                                              true,
                                              true,
                                              &VTravSheet::ClosingHA,
                                              &VTravSheet::WidenClosingHA,
                                              1,
                                              false,
                                              &VTravSheet::SummaryHA,
                                              5};
const VTravSheetKind VTravSheet::kLinkHA = {18,
                                            kWidths18,
                                            kTitles18,
                                            true,
                                            true,
                                            &VTravSheet::ClosingHA,
                                            &VTravSheet::WidenClosingHA,
                                            1,
                                            false,
                                            &VTravSheet::SummaryHA,
                                            5};
const VTravSheetKind VTravSheet::kOpenHA = {
    15, kWidths15, kTitles15, false, false, &VTravSheet::SightHA, &VTravSheet::WidenSightHA};
const VTravSheetKind VTravSheet::kRadialHA = {
    15, kWidths15, kTitles15, false, false, &VTravSheet::SightHA, &VTravSheet::WidenSightHA};
const VTravSheetKind VTravSheet::kRadialFreeHA = {
    15, kWidths15, kTitles15, false, false, &VTravSheet::FreeHA, &VTravSheet::WidenSightHA, 2};

// Record 0 is the start; record k the k-th station row with its leg to the next station (the
// closed loop's last leg returns to row 0; a connecting traverse's end row has no leg).
std::vector<VTravSheetCell> VTravSheet::ClosingHA(int k) const
{
    const TravPtRec& start = m_elm.known[0];
    const CString label = m_desc.rowLabel;
    VCalcSheetCells c;
    c.Add(0, VTRAVSHEET_ROW, label);
    if (k == 0) {
        c.Add(1, VTRAVSHEET_NAME, start.name);
        c.Add(15, VTRAVSHEET_NUMBER, Z(start.x));
        c.Add(16, VTRAVSHEET_NUMBER, Z(start.y));
        c.Add(17, VTRAVSHEET_NAME, start.name);
        return c.v;
    }
    const TravObsRec* r = Row(m_main[k - 1]);
    const TravObsRec* s = m_desc.loop ? Row(m_main[k % m_n]) : k < m_n ? Row(m_main[k]) : nullptr;
    if (!r) return {};
    if (!s) {
        c.Add(1, VTRAVSHEET_NAME, r->name);
        c.Add(15, VTRAVSHEET_NUMBER, Z(r->x));
        c.Add(16, VTRAVSHEET_NUMBER, Z(r->y));
        c.Add(17, VTRAVSHEET_NAME, r->name);
        return c.v;
    }
    const VPt pk = P(k);
    const VPt pk1 = P(k - 1);
    const double dx = pk.x - pk1.x;
    const double dy = pk.y - pk1.y;
    c.Add(1, VTRAVSHEET_NAME, r->name);
    c.Add(2, VTRAVSHEET_NAME, s->name);
    c.Add(3, VTRAVSHEET_NUMBER, A(r->hAngle));
    c.Add(4, VTRAVSHEET_NUMBER, Seconds(VTravReduceHalfTurn(VGetAngle(pk1.x, pk1.y, pk.x, pk.y) - r->hAngle)));
    c.Add(5, VTRAVSHEET_NUMBER, D(r->slope));
    c.Add(6, VTRAVSHEET_NUMBER, A(r->zenith));
    c.Add(7, VTRAVSHEET_NUMBER, Dir(r->dirAngle));
    c.Add(8, VTRAVSHEET_NUMBER, D(r->dist));
    c.Add(9, VTRAVSHEET_NUMBER, Fixed6(std::cos(r->dirAngle)));
    c.Add(10, VTRAVSHEET_NUMBER, Fixed6(std::sin(r->dirAngle)));
    c.Add(11, VTRAVSHEET_NUMBER, D(dx));
    c.Add(12, VTRAVSHEET_NUMBER, D(dy));
    c.Add(13, VTRAVSHEET_NUMBER, Whole((s->x - r->x - dx) * 1000.0));
    c.Add(14, VTRAVSHEET_NUMBER, Whole((s->y - r->y - dy) * 1000.0));
    c.Add(15, VTRAVSHEET_NUMBER, Z(s->x));
    c.Add(16, VTRAVSHEET_NUMBER, Z(s->y));
    c.Add(17, VTRAVSHEET_NAME, s->name);
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::SummaryHA(int r) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    const VPt start = StationOf(known[0]);
    const VPt target = closed ? start : StationOf(known[1]);
    const VPt end = m_res.end;
    const TravObsRec* endRow = closed ? Row(0) : (m_n > 0 ? Row(m_main[m_n - 1]) : nullptr);
    VCalcSheetCells c;
    switch (r) {
    case 0:
        c.Add(7, VTRAVSHEET_LABEL, "距離合計 :");
        c.Add(8, VTRAVSHEET_NUMBER, D(m_res.distSum));
        c.Add(10, VTRAVSHEET_LABEL, "ΣΔＸ，ΣΔＹ :");
        c.Add(11, VTRAVSHEET_NUMBER, D(end.x - start.x));
        c.Add(12, VTRAVSHEET_NUMBER, D(end.y - start.y));
        c.Add(14, VTRAVSHEET_LABEL, "始点座標 :");
        c.Add(15, VTRAVSHEET_NUMBER, Z(start.x));
        c.Add(16, VTRAVSHEET_NUMBER, Z(start.y));
        break;
    case 1:
        c.Add(10, VTRAVSHEET_LABEL, "既知ΔＸ，ΔＹ :");
        c.Add(11, VTRAVSHEET_NUMBER, D(target.x - start.x));
        c.Add(12, VTRAVSHEET_NUMBER, D(target.y - start.y));
        c.Add(14, VTRAVSHEET_LABEL, "終点座標 :");
        if (endRow) {
            c.Add(15, VTRAVSHEET_NUMBER, Z(endRow->x));
            c.Add(16, VTRAVSHEET_NUMBER, Z(endRow->y));
        }
        break;
    case 2:
        c.Add(10, VTRAVSHEET_LABEL, "Ｘ，Ｙ閉合差　 :");
        c.Add(11, VTRAVSHEET_NUMBER, D(end.x - target.x));
        c.Add(12, VTRAVSHEET_NUMBER, D(end.y - target.y));
        break;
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
    case 4: {
        CString left, right;
        left.Format("%d", m_n);
        right.Format("%d", closed ? m_n : m_n - 1);
        c.Add(2, VTRAVSHEET_LABEL, "配布数　　 :");
        c.Add(3, VTRAVSHEET_NUMBER, left);
        c.Add(10, VTRAVSHEET_LABEL, "配布数　　　　 :");
        c.Add(11, VTRAVSHEET_NUMBER, right);
        break;
    }
    default: break;
    }
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::SightRowHA(const TravObsRec& r, const char* label, const CString& station,
                                                   const VPt& from) const
{
    VCalcSheetCells c;
    c.Add(0, VTRAVSHEET_ROW, label);
    c.Add(1, VTRAVSHEET_NAME, station);
    c.Add(2, VTRAVSHEET_NAME, r.name);
    c.Add(3, VTRAVSHEET_NUMBER, A(r.hAngle));
    c.Add(4, VTRAVSHEET_NUMBER, D(r.slope));
    c.Add(5, VTRAVSHEET_NUMBER, A(r.zenith));
    c.Add(6, VTRAVSHEET_NUMBER, A(r.hAngle));
    c.Add(7, VTRAVSHEET_NUMBER, D(r.dist));
    c.Add(8, VTRAVSHEET_NUMBER, Fixed6(std::cos(r.hAngle)));
    c.Add(9, VTRAVSHEET_NUMBER, Fixed6(std::sin(r.hAngle)));
    c.Add(10, VTRAVSHEET_NUMBER, D(r.x - from.x));
    c.Add(11, VTRAVSHEET_NUMBER, D(r.y - from.y));
    c.Add(12, VTRAVSHEET_NUMBER, Z(r.x));
    c.Add(13, VTRAVSHEET_NUMBER, Z(r.y));
    c.Add(14, VTRAVSHEET_NAME, r.name);
    return c.v;
}

// The station of a sight is the one in force at its row in the whole list, whichever page the
// rows before it went to.
std::vector<VTravSheetCell> VTravSheet::SightHA(int k) const
{
    const TravPtRec& st = m_elm.known[0];
    if (k == 0) {
        VCalcSheetCells c;
        c.Add(0, VTRAVSHEET_ROW, m_desc.rowLabel);
        c.Add(1, VTRAVSHEET_NAME, st.name);
        c.Add(12, VTRAVSHEET_NUMBER, Z(st.x));
        c.Add(13, VTRAVSHEET_NUMBER, Z(st.y));
        c.Add(14, VTRAVSHEET_NAME, st.name);
        return c.v;
    }
    CString station = st.name;
    VPt from = StationOf(st);
    for (int j = 0; j < k - 1; ++j) {
        const TravObsRec& p = m_rows[m_main[j]];
        if (Walks(p)) {
            station = p.name;
            from = VPt{p.x, p.y};
        }
    }
    const TravObsRec* r = Row(m_main[k - 1]);
    if (!r) return {};
    return SightRowHA(*r, Walks(*r) ? m_desc.rowLabel : "放射", station, from);
}

std::vector<VTravSheetCell> VTravSheet::FreeHA(int k) const
{
    const TravPtRec* known = m_elm.known;
    const TravPtRec& st = known[2];
    if (k >= 2) {
        const TravObsRec* r = Row(m_main[k - 2]);
        if (!r) return {};
        return SightRowHA(*r, "放射", st.name, StationOf(st));
    }
    const TravPtRec& ref = known[k];
    VCalcSheetCells c;
    c.Add(0, VTRAVSHEET_ROW, "放射");
    c.Add(1, VTRAVSHEET_NAME, st.name);
    c.Add(2, VTRAVSHEET_NAME, ref.name);
    if (st.flags & TRAVPT_GIVEN) {
        c.Add(6, VTRAVSHEET_NUMBER, A(VGetAngle(st.x, st.y, ref.x, ref.y)));
        c.Add(12, VTRAVSHEET_NUMBER, Z(st.x));
        c.Add(13, VTRAVSHEET_NUMBER, Z(st.y));
    }
    c.Add(7, VTRAVSHEET_NUMBER, D(ref.angle));
    c.Add(14, VTRAVSHEET_NAME, st.name);
    return c.v;
}

void VTravSheet::WidenClosingHA(std::vector<double>& w, const double& h) const
{
    WidenByCells(w, h, m_sheet, WidenClosingCell);
}

void VTravSheet::WidenSightHA(std::vector<double>& w, const double& h) const
{
    WidenByCells(w, h, m_sheet, WidenSightCell);
}
