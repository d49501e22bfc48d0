#include "RosenList.h"

#include "RosenDlg.h"
#include "RouteCalcListUtil.h"
#include "VCadZahyo.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>
#include <cmath>

namespace {

using Col = RouteCalcCol;

template <size_t N> std::vector<CCBaseListColPrm> Columns(const Col (&cols)[N]) { return RouteCalcColumns(cols); }

const Col kCols0[] = {{"測点間隔", 100, 0}, {"計算間隔", 100, 0}, {"左幅杭", 100, 0}, {"右幅杭", 100, 0}};
const Col kCols[] = {{"", 50, 0},       {"測点名", 100, 0}, {"測点", 100, 0},
                     {"線種", 100, 0},  {"入力", 50, 0},    {"長さ", 100, 0},
                     {"X座標", 100, 2}, {"Y座標", 100, 2},  {"接線方向角", 100, 0},
                     {"向き", 100, 0},  {"半径", 100, 0},   {"パラメータA", 100, 0}};
const Col kCols2[] = {{"", 50, 0},      {"測点名", 100, 0}, {"測点", 100, 0},  {"幅", 100, 0},
                      {"距離", 100, 0}, {"X座標", 100, 0},  {"Y座標", 100, 0}, {"方向角", 100, 0}};
const Col kCols3[] = {{"", 20, 0}, {"測点名", 70, 0}, {"測点", 70, 0}};

const char* const kKinds[] = {"直線", "円", "Clo(in)", "Clo(out)"};
const char* const kModes[] = {"LA", "LR", "AR"};
const char* const kSides[] = {"右", "左"};

bool IsClo(BYTE kind) { return kind == ROSEN_KIND_CLOIN || kind == ROSEN_KIND_CLOOUT; }

CString Number(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

} // namespace

// ======================================================================== settings

CmdRosenList0::CmdRosenList0(CmdRosenDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

void CmdRosenList0::InitList()
{
    Init(m_Dlg->GetDocMgr(), m_Dlg->Data().GetZahyo(), "路線座標計算0", Columns(kCols0));
    SetMaxCnt(1, 1);
}

double* CmdRosenList0::Value(int column) const { return RouteCalcSettingsValue(m_Dlg->Data(), column); }

int CmdRosenList0::GetItemDrawMode(int, int column) { return column >= 0 && column <= 3 ? 1 : 0; }
int CmdRosenList0::GetItemEditMode(int row, int column)
{
    return CmdCalcBaseList::GetItemEditMode(row, column) && column >= 0 && column <= 3 ? 1 : 0;
}
int CmdRosenList0::GetItemPosMode(int, int column) { return column >= 0 && column <= 3 ? 3 : 1; }
void CmdRosenList0::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }

// An interval of 0 (or less) would divide every station; it is refused as typed.
int CmdRosenList0::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    double* v = Value(column);
    VDocMgr* man = m_Dlg->GetDocMgr();
    if (!v || !man) return 1;
    const double value = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
    if (column <= 1 && !(value > 0.0 && !VIsZero(value))) {
        m_Dlg->ShowStatus(column == 0 ? ROSEN_ERR_STAPITCH : ROSEN_ERR_CALCPITCH, -1);
        return 0;
    }
    if (column >= 2 && !std::isfinite(value)) return 0;
    if (*v != value) {
        *v = value;
        Changed(column);
    }
    return 1;
}

// The station interval gives the elements their stations; the intervals and the widths lay the
// points out: what was computed from the old values no longer holds.
void CmdRosenList0::Changed(int column)
{
    RosenData& d = m_Dlg->Data();
    d.m_Flag &= static_cast<BYTE>(~ROSEN_FLAG_PTS);
    if (column == 0 && !(d.m_Flag & ROSEN_FLAG_FIXED)) m_Dlg->InvalidateCalc();
    if (CmdRosenList2* l = m_Dlg->GetPtList()) l->viewport()->update();
}

void CmdRosenList0::GetItemText(int, int column, CString& text)
{
    text.Empty();
    const double* v = Value(column);
    if (v) text = m_Dlg->Data().DText(*v);
}

void CmdRosenList0::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveGrid(this);
}

// A cleared interval would be 0: the intervals keep their values, the widths become 0.
void CmdRosenList0::InitCol(int, int column)
{
    if (column >= 2)
        if (double* v = Value(column))
            if (*v != 0.0) {
                *v = 0.0;
                Changed(column);
            }
}

// ======================================================================== element rows

CmdRosenList::CmdRosenList(CmdRosenDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

RosenData& CmdRosenList::Data() const { return m_Dlg->Data(); }
bool CmdRosenList::Fixed() const { return (Data().m_Flag & ROSEN_FLAG_FIXED) != 0; }

void CmdRosenList::InitList()
{
    Init(m_Dlg->GetDocMgr(), Data().GetZahyo(), "路線座標計算1", Columns(kCols));
    BindRows(VCalcGridBind(Data().m_ElmList), [this](int change) {
        m_Dlg->MarkStale();
        if (change == VCALCGRID_ROWS_DELETED) Edited();
    });
    FitRows();
}

void CmdRosenList::FitRows()
{
    const int n = static_cast<int>(Data().m_ElmList.size());
    SetMaxCnt(n, Fixed() ? n : ROSEN_LIST_MAXROWS);
}

void CmdRosenList::Edited()
{
    m_Dlg->InvalidateCalc();
    m_Dlg->UpdateCalcFigure(-1);
}

int CmdRosenList::GetItemDrawMode(int, int column) { return column >= 1 && column <= 11 ? 1 : 0; }

int CmdRosenList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    if (Fixed()) return column == 1 && row != 0 ? 1 : 0;
    const RosenElmRec* r = Data().Elm(row);
    const BYTE kind = r ? r->m_Kind : static_cast<BYTE>(ROSEN_KIND_LINE);
    const BYTE mode = r ? r->m_InMode : static_cast<BYTE>(ROSEN_INMODE_LA);
    const bool clo = IsClo(kind);
    switch (column) {
    case 1: return 1;
    case 2:
    case 8: return row == 1 ? 1 : 0;
    case 3: return row >= 1 ? 3 : 0;
    case 4: return row >= 1 && clo ? 3 : 0;
    case 5: return row >= 1 && !(clo && mode == ROSEN_INMODE_AR) ? 1 : 0;
    case 6:
    case 7: return row <= 1 ? 1 : 0;
    case 9: return row >= 1 && kind >= ROSEN_KIND_ARC && kind <= ROSEN_KIND_CLOOUT ? 3 : 0;
    case 10:
        return row >= 1 && (kind == ROSEN_KIND_ARC || (clo && (mode == ROSEN_INMODE_LR || mode == ROSEN_INMODE_AR)))
                   ? 1
                   : 0;
    case 11: return row >= 1 && clo && (mode == ROSEN_INMODE_LA || mode == ROSEN_INMODE_AR) ? 1 : 0;
    default: return 0;
    }
}

int CmdRosenList::GetItemPosMode(int, int column)
{
    switch (column) {
    case 0:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11: return 3;
    default: return 1;
    }
}

int CmdRosenList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const RosenElmRec* r = Data().Elm(row);
    const bool computed = column == 2 || column == 6 || column == 7 || column == 8;
    if (computed && row >= 2 && r && (r->m_Flag & ROSENELM_CALC) && !Data().IsCalc()) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdRosenList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    const RosenData& d = Data();
    const RosenElmRec* r = d.Elm(row);
    const BYTE kind = r ? r->m_Kind : static_cast<BYTE>(ROSEN_KIND_LINE);
    const BYTE mode = r ? r->m_InMode : static_cast<BYTE>(ROSEN_INMODE_LA);
    const bool clo = IsClo(kind);
    const bool noSide = kind == ROSEN_KIND_LINE || kind >= ROSEN_KIND_END;
    const bool row0 = row == 0;
    switch (column) {
    case 3:
        if (row0) return RouteCalcColour(4, colour);
        break;
    case 4:
        if (row0 || !clo) return RouteCalcColour(4, colour);
        break;
    case 5:
        if (row0 || (clo && mode == ROSEN_INMODE_AR)) return RouteCalcColour(4, colour);
        break;
    case 6:
    case 7:
        if (row0 && !(r && (r->m_Flag & ROSENELM_GIVEN))) return RouteCalcColour(1, colour);
        if (row >= 2) return RouteCalcColour(2, colour);
        break;
    case 9:
        if (row0 || noSide) return RouteCalcColour(4, colour);
        break;
    case 10:
        if (row0 || noSide || (clo && mode == ROSEN_INMODE_LA)) return RouteCalcColour(4, colour);
        break;
    case 11:
        if (row0 || !clo || mode == ROSEN_INMODE_LR) return RouteCalcColour(4, colour);
        break;
    case 2:
    case 8: {
        if (row0) return RouteCalcColour(4, colour);
        const RosenElmRec* ip = d.Elm(0);
        if (row == 1 && column == 8 && ip && (ip->m_Flag & ROSENELM_GIVEN)) return RouteCalcColour(1, colour);
        if (row >= 2) return RouteCalcColour(2, colour);
        break;
    }
    default: break;
    }
    if (Fixed() && ((column >= 2 && column <= 11) || (column == 1 && row0))) return RouteCalcColour(2, colour);
    return 0;
}

void CmdRosenList::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }

void CmdRosenList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    const RosenElmRec* r = Data().Elm(row);
    if (column == 0) {
        text = row == 0 ? CString("IP") : Number(row);
        return;
    }
    if (!r) return;
    const bool given = (r->m_Flag & ROSENELM_GIVEN) != 0;
    const bool calc = (r->m_Flag & ROSENELM_CALC) != 0;
    const bool clo = IsClo(r->m_Kind);
    RosenData& d = Data();
    switch (column) {
    case 1: text = r->m_Name; break;
    case 2:
        if (row == 1 || (row >= 2 && calc)) text = r->m_Sta;
        break;
    case 3:
        if (row != 0 && given && r->m_Kind <= ROSEN_KIND_CLOOUT) text = kKinds[r->m_Kind];
        break;
    case 4:
        if (row != 0 && given && clo && r->m_InMode <= ROSEN_INMODE_AR) text = kModes[r->m_InMode];
        break;
    case 5:
        if (r->m_Kind <= ROSEN_KIND_CLOOUT && (row == 1 || (row >= 2 && given))) text = d.DText(r->m_Len);
        break;
    case 6:
    case 7:
        if (row == 1 || (row == 0 && given) || (row >= 2 && calc)) text = d.ZText(column == 6 ? r->m_X : r->m_Y);
        break;
    case 8:
        if (row == 1 || (row >= 2 && calc)) text = d.AText(r->m_Dir);
        break;
    case 9:
        if (row != 0 && given && r->m_Kind >= ROSEN_KIND_ARC && r->m_Kind <= ROSEN_KIND_CLOOUT)
            text = (r->m_Flag & ROSENELM_LEFT) ? "左" : "右";
        break;
    case 10:
        if (row != 0 && given && r->m_Kind >= ROSEN_KIND_ARC && r->m_Kind <= ROSEN_KIND_CLOOUT &&
            !(r->m_Kind == ROSEN_KIND_CLOIN && r->m_InMode == ROSEN_INMODE_LA))
            text = d.DText(r->m_R);
        break;
    case 11:
        if (row != 0 && given && clo) text = d.DText(r->m_A);
        break;
    default: break;
    }
}

int CmdRosenList::GetItemSelModeNum(int, int column)
{
    switch (column) {
    case 3: return 4;
    case 4: return 3;
    case 9: return 2;
    default: return 0;
    }
}

void CmdRosenList::GetItemSelModeString(int, int column, int entry, CString& text)
{
    text.Empty();
    if (column == 3 && entry >= 0 && entry < 4) text = kKinds[entry];
    if (column == 4 && entry >= 0 && entry < 3) text = kModes[entry];
    if (column == 9 && entry >= 0 && entry < 2) text = kSides[entry];
}

void CmdRosenList::GetItemSelIdx(int row, int column, int& entry)
{
    const RosenElmRec* r = Data().ElmAt(row);
    entry = 0;
    if (!r) return;
    if (column == 3) entry = r->m_Kind;
    if (column == 4) entry = r->m_InMode;
    if (column == 9) entry = (r->m_Flag & ROSENELM_LEFT) ? 1 : 0;
}

int CmdRosenList::SetItemSelIdx(int row, int column, int entry)
{
    RosenElmRec* r = Data().ElmAt(row);
    if (!r || (column != 3 && column != 4 && column != 9)) return 1;
    if (column == 3 && entry >= 0 && entry < 4) r->m_Kind = static_cast<BYTE>(entry);
    if (column == 4 && entry >= 0 && entry < 3) r->m_InMode = static_cast<BYTE>(entry);
    if (column == 9) {
        if (entry == 1)
            r->m_Flag |= ROSENELM_LEFT;
        else
            r->m_Flag &= static_cast<BYTE>(~ROSENELM_LEFT);
    }
    r->m_Flag |= ROSENELM_GIVEN;
    Edited();
    ReDrawRec(row);
    return 1;
}

// Every point whose name matches fills a row from the edited one on; a fixed route only takes
// the names, the others also the points' positions.
int CmdRosenList::SetName(int row, const CString& text)
{
    RosenData& d = Data();
    const bool fixed = Fixed();
    const auto take = [&](int at, const VCalcGridName& p) {
        RosenElmRec* r = d.ElmAt(at);
        r->m_PtNo = p.number;
        r->m_Name = p.name;
        if (!fixed && p.point) {
            r->m_X = p.point->pt.x;
            r->m_Y = p.point->pt.y;
            r->m_Flag |= ROSENELM_GIVEN;
            m_Dlg->InvalidateCalc();
        }
    };
    // A fixed route has the rows it has.
    if (!VCalcGridTakeNames(*this, text, 1, row, take, fixed ? static_cast<int>(d.m_ElmList.size()) : -1)) return 0;
    m_Dlg->UpdateCalcFigure(-1);
    return 1;
}

// A circle needs a radius and a clothoid a parameter; a zero typed for either is refused as
// typed, so the chain never divides by it.
int CmdRosenList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    RosenData& d = Data();
    RosenElmRec* r = d.ElmAt(row);
    VDocMgr* man = m_Dlg->GetDocMgr();
    if (!r || !man) return 1;
    if (column == 1) return SetName(row, text);
    if (Fixed()) return 1;
    const bool clo = IsClo(r->m_Kind);
    switch (column) {
    case 2:
        if (row != 1) return 1;
        r->m_Sta = text;
        break;
    case 5:
        if (row < 1) return 1;
        r->m_Len = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
        break;
    case 6:
    case 7:
        if (row > 1) return 1;
        (column == 6 ? r->m_X : r->m_Y) = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        break;
    case 8:
        if (row != 1) return 1;
        r->m_Dir = VCmdCalcReadNum(man, text, VCmdCalcNum::Angle);
        r->m_Flag |= ROSENELM_GIVEN;
        if (RosenElmRec* ip = d.Elm(0)) ip->m_Flag &= static_cast<BYTE>(~ROSENELM_GIVEN);
        Edited();
        ReDrawRec(0);
        return 1;
    case 10: {
        if (row < 1 || r->m_Kind < ROSEN_KIND_ARC || r->m_Kind > ROSEN_KIND_CLOOUT) return 1;
        const double v = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
        if (VIsZero(v) || !std::isfinite(v)) {
            m_Dlg->ShowStatus(r->m_Kind == ROSEN_KIND_ARC ? ROSEN_ERR_RADIUS : ROSEN_ERR_PARAM, row);
            return 0;
        }
        r->m_R = v;
        break;
    }
    case 11: {
        if (row < 1 || !clo) return 1;
        const double v = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
        if (VIsZero(v) || !std::isfinite(v)) {
            m_Dlg->ShowStatus(ROSEN_ERR_PARAM, row);
            return 0;
        }
        r->m_A = v;
        break;
    }
    default: return 1;
    }
    r->m_Flag |= ROSENELM_GIVEN;
    Edited();
    return 1;
}

void CmdRosenList::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveGrid(this);
    m_Dlg->UpdateCalcFigure(-1);
}

void CmdRosenList::ReturnClick(int row, int column)
{
    const RosenElmRec* r = Data().Elm(row);
    if (column == 1 && (!r || r->m_Name.IsEmpty())) InitRec(row);
}

void CmdRosenList::InitRec(int row)
{
    // Rows a name search made keep the names it found.
    if (row < 1 || m_Syncing) return;
    if (const RosenElmRec* above = Data().Elm(row - 1)) StepName(Data(), row, 1, above->m_Name);
}

void CmdRosenList::InitCol(int row, int column)
{
    RosenData& d = Data();
    RosenElmRec* r = d.Elm(row);
    if (!r) return;
    bool stale = true;
    switch (column) {
    case 1:
        r->m_PtNo = 0;
        r->m_Name.Empty();
        stale = false;
        break;
    case 2:
        if (row != 1) return;
        r->m_Rsv = 0;
        r->m_Sta.Empty();
        break;
    case 5:
        if (row < 1) return;
        r->m_Len = 0;
        break;
    case 6:
    case 7:
        if (row > 1) return;
        (column == 6 ? r->m_X : r->m_Y) = 0;
        break;
    case 8:
        if (row != 1) return;
        r->m_Dir = 0;
        if (RosenElmRec* ip = d.Elm(0)) ip->m_Flag &= static_cast<BYTE>(~ROSENELM_GIVEN);
        ReDrawRec(0);
        break;
    default: return;
    }
    if (stale) m_Dlg->InvalidateCalc();
    m_Dlg->UpdateCalcFigure(-1);
    ChgItemFocus(row, column);
}

int CmdRosenList::IsInsert() { return Fixed() ? 0 : 1; }
int CmdRosenList::IsDelete() { return Fixed() ? 0 : 1; }

void CmdRosenList::GetClipboardItem(int row, int column, CString& text) { GetItemText(row, column, text); }

void CmdRosenList::SetClipboardItem(int row, int column, const CString& text)
{
    auto index = [&text](const char* const* names, int n) {
        for (int i = 0; i < n; ++i)
            if (text == names[i]) return i;
        return 0;
    };
    if (column == 3)
        SetItemSelIdx(row, column, index(kKinds, 4));
    else if (column == 4)
        SetItemSelIdx(row, column, index(kModes, 3));
    else if (column == 9)
        SetItemSelIdx(row, column, text == "左" ? 1 : 0);
    else
        SetItemText(row, column, text);
}

// ======================================================================== computed points

CmdRosenList2::CmdRosenList2(CmdRosenDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

void CmdRosenList2::InitList()
{
    Init(m_Dlg->GetDocMgr(), m_Dlg->Data().GetZahyo(), "路線座標計算2", Columns(kCols2));
    SetMaxCnt(0, 0);
}

void CmdRosenList2::FitRows()
{
    const int n = static_cast<int>(m_Dlg->Data().m_PtList.size());
    if (GetCnt() != n) SetMaxCnt(n, n);
    viewport()->update();
}

int CmdRosenList2::GetItemDrawMode(int, int column) { return column >= 1 && column <= 7 ? 1 : 0; }
int CmdRosenList2::GetItemEditMode(int row, int column)
{
    CmdCalcBaseList::GetItemEditMode(row, column);
    return 0;
}
int CmdRosenList2::GetItemPosMode(int, int column) { return column == 1 || column == 2 ? 1 : 3; }

int CmdRosenList2::GetItemFontColor(int row, int column, COLORREF* colour)
{
    if (column >= 1 && column <= 7 && !(m_Dlg->Data().m_Flag & ROSEN_FLAG_PTS)) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdRosenList2::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (column >= 1 && column <= 7) return RouteCalcColour(2, colour);
    return 0;
}

void CmdRosenList2::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }

void CmdRosenList2::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text = Number(row + 1);
        return;
    }
    RosenData& d = m_Dlg->Data();
    if (row < 0 || row >= static_cast<int>(d.m_PtList.size())) return;
    const RosenPtRec& p = *d.m_PtList[static_cast<size_t>(row)];
    const bool centre = p.m_Kind == ROSENPT_CENTRE;
    switch (column) {
    case 1: text = p.m_Name; break;
    case 2: text = p.m_Sta; break;
    case 3:
        if (!centre) text = d.DText(p.m_Width);
        break;
    case 4:
        if (centre) text = d.DText(p.m_Dist);
        break;
    case 5: text = d.ZText(p.m_X); break;
    case 6: text = d.ZText(p.m_Y); break;
    case 7:
        if (centre) text = d.AText(p.m_Dir);
        break;
    default: break;
    }
}

void CmdRosenList2::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveGrid(this);
    m_Dlg->UpdateCalcFigure(-1);
}

int CmdRosenList2::RClickIsPupupMenu(int, int, int id) { return id == CCBLIST_ID_COPY ? 1 : 0; }

// ======================================================================== stations

CmdRosenList3::CmdRosenList3(CmdRosenDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

RosenData& CmdRosenList3::Data() const { return m_Dlg->Data(); }

void CmdRosenList3::InitList()
{
    Init(m_Dlg->GetDocMgr(), Data().GetZahyo(), "路線座標計算P", Columns(kCols3));
    BindRows(VCalcGridBind(Data().m_StaPtList), [this](int change) {
        m_Dlg->MarkStale();
        if (change == VCALCGRID_ROWS_DELETED) Edited();
    });
    SetMaxCnt(static_cast<int>(Data().m_StaPtList.size()), ROSEN_LIST_MAXROWS);
}

void CmdRosenList3::Edited()
{
    Data().m_Flag &= static_cast<BYTE>(~ROSEN_FLAG_PTS);
    // The station panel may stand outside the panes the frame watches for input.
    m_Dlg->MarkStale();
    if (CmdRosenList2* l = m_Dlg->GetPtList()) l->viewport()->update();
}

int CmdRosenList3::GetItemDrawMode(int, int column) { return column == 1 || column == 2 ? 1 : 0; }
int CmdRosenList3::GetItemEditMode(int row, int column)
{
    return CmdCalcBaseList::GetItemEditMode(row, column) && (column == 1 || column == 2) ? 1 : 0;
}
int CmdRosenList3::GetItemPosMode(int, int column) { return column == 0 ? 3 : 1; }
void CmdRosenList3::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }

void CmdRosenList3::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text = Number(row + 1);
        return;
    }
    const auto& list = Data().m_StaPtList;
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    const RosenStaRec& s = *list[static_cast<size_t>(row)];
    if (column == 1) text = s.m_Name;
    if (column == 2 && (s.m_Flag & ROSENSTA_GIVEN)) text = s.m_Sta;
}

int CmdRosenList3::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    auto& list = Data().m_StaPtList;
    if (row < 0) return 1;
    if (row >= static_cast<int>(list.size())) list.insert(list.end(), std::make_unique<RosenStaRec>());
    if (column == 1) {
        VSurvCompGetPtName search;
        search.Init(Data().GetZahyo());
        search.SrchPtName(text, 0);
        const int found = search.GetNum();
        if (found <= 0) return 0;
        int made = 0;
        for (int j = 0; j < found; ++j) {
            const int at = row + j;
            if (at >= static_cast<int>(list.size())) {
                list.push_back(std::make_unique<RosenStaRec>());
                ++made;
            }
            list[static_cast<size_t>(at)]->m_Name = search.GetName(j);
            if (at < GetCnt()) ReDrawRec(at);
        }
        const int grow = static_cast<int>(list.size()) - GetCnt();
        if (grow > 0) VEditList::AddRec(grow);
        Edited();
        return 1;
    }
    if (column == 2) {
        RosenStaRec& s = *list[static_cast<size_t>(row)];
        s.m_Sta = text;
        s.m_Flag |= ROSENSTA_GIVEN;
        Edited();
    }
    return 1;
}

void CmdRosenList3::InitCol(int row, int column)
{
    auto& list = Data().m_StaPtList;
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    RosenStaRec& s = *list[static_cast<size_t>(row)];
    if (column == 1)
        s.m_Name.Empty();
    else if (column == 2) {
        s.m_Sta.Empty();
        s.m_Flag &= static_cast<BYTE>(~ROSENSTA_GIVEN);
    } else
        return;
    Edited();
}
