#include "RosenIPList.h"

#include "RosenIPDlg.h"
#include "RouteCalcListUtil.h"
#include "VCadZahyo.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

namespace {

// The largest row count of the IP grid: the largest int less 10.
constexpr int kMaxRows = kVCalcGridMaxRows;

const RouteCalcCol kCols0[] = {
    {"測点間隔", 100, 0}, {"計算間隔", 100, 0}, {"左幅杭", 100, 0}, {"右幅杭", 100, 0}, {"スタート測点", 100, 0}};
const RouteCalcCol kCols[] = {{"", 50, 0},      {"IP測点名", 100, 0}, {"X座標", 100, 2}, {"Y座標", 100, 2},
                              {"線種", 100, 0}, {"R1", 100, 0},       {"R2", 100, 0},    {"A1", 100, 0},
                              {"A2", 100, 0},   {"TL", 100, 0}};
const RouteCalcCol kCols2[] = {{"", 50, 0},      {"測点名", 100, 0}, {"測点", 100, 0},       {"線種", 100, 0},
                               {"長さ", 100, 0}, {"X座標", 100, 0},  {"Y座標", 100, 0},      {"接線方向角", 100, 0},
                               {"向き", 100, 0}, {"半径", 100, 0},   {"パラメータA", 100, 0}};

const char* const kListKinds[] = {"直線", "円", "Clo(in)", "Clo(out)"};

CString Number(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

double* IPValue(RosenIPRec* r, int column)
{
    switch (column) {
    case 5: return &r->m_R1;
    case 6: return &r->m_R2;
    case 7: return &r->m_A1;
    case 8: return &r->m_A2;
    case 9: return &r->m_TL;
    default: return nullptr;
    }
}

} // namespace

// ======================================================================== settings

CmdRosenIPList0::CmdRosenIPList0(CmdRosenIPDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

void CmdRosenIPList0::InitList()
{
    Init(m_Dlg->GetDocMgr(), m_Dlg->Data().GetZahyo(), "路線IP座標計算0", RouteCalcColumns(kCols0));
    SetMaxCnt(1, 1);
}

double* CmdRosenIPList0::Value(int column) const { return RouteCalcSettingsValue(m_Dlg->Data(), column); }

int CmdRosenIPList0::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return column >= 0 && column <= 4 ? 1 : 0;
}

int CmdRosenIPList0::SetItemText(int row, int column, const CString& text)
{
    CmdCalcBaseList::SetItemText(row, column, text);
    VDocMgr* man = m_Dlg->GetDocMgr();
    if (double* v = Value(column)) {
        *v = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
    } else if (column == 4) {
        m_Dlg->Data().m_StartSta = text;
    }
    return 1;
}

void CmdRosenIPList0::GetItemText(int, int column, CString& text)
{
    text.Empty();
    if (const double* v = Value(column))
        text = m_Dlg->Data().DText(*v);
    else if (column == 4)
        text = m_Dlg->Data().m_StartSta;
}

void CmdRosenIPList0::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveList(0);
    m_Dlg->SetActiveGrid(this);
}

void CmdRosenIPList0::InitCol(int, int column)
{
    if (double* v = Value(column))
        *v = 0.0;
    else if (column == 4)
        m_Dlg->Data().m_StartSta.Empty();
}

// ======================================================================== IP rows

CmdRosenIPList::CmdRosenIPList(CmdRosenIPDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

RosenIPData& CmdRosenIPList::Data() const { return m_Dlg->Data(); }

void CmdRosenIPList::InitList()
{
    Init(m_Dlg->GetDocMgr(), Data().GetZahyo(), "路線IP座標計算", RouteCalcColumns(kCols));
    BindRows(VCalcGridBind(Data().m_IPList), [this](int change) {
        m_Dlg->MarkStale();
        if (change == VCALCGRID_ROWS_DELETED) m_Dlg->UpdatePreview(-1);
    });
    SetMaxCnt(static_cast<int>(Data().m_IPList.size()), kMaxRows);
}

bool CmdRosenIPList::TypeFits(const RosenIPRec* r, int row, int column)
{
    if (!r || row < 1) return false;
    const BYTE t = r->m_Type;
    switch (column) {
    case 5: return t >= ROSENIP_SIMPLE && t <= ROSENIP_CLOTHOID;
    case 6:
    case 9: return t == ROSENIP_COMPOUND;
    case 7:
    case 8: return t == ROSENIP_CLOTHOID || t == ROSENIP_CLOCONVEX;
    default: return false;
    }
}

int CmdRosenIPList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    const RosenIPRec* r = Data().IP(row);
    switch (column) {
    case 1:
    case 2:
    case 3: return 1;
    case 4: return row > 0 ? 3 : 0;
    default: return TypeFits(r, row, column) ? 1 : 0;
    }
}

int CmdRosenIPList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (column == 4 && row == 0) return RouteCalcColour(4, colour);
    if (column >= 5 && column <= 9 && !TypeFits(Data().IP(row), row, column)) return RouteCalcColour(4, colour);
    return 0;
}

void CmdRosenIPList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text = Number(row + 1);
        return;
    }
    RosenIPData& d = Data();
    RosenIPRec* r = d.IP(row);
    if (!r) return;
    const bool valid = (r->m_Flag & ROSENIP_VALID) != 0;
    switch (column) {
    case 1: text = r->m_Name; break;
    case 2:
        if (valid) text = d.ZText(r->m_X);
        break;
    case 3:
        if (valid) text = d.ZText(r->m_Y);
        break;
    case 4:
        if (valid && row > 0) text = RosenIPData::TypeText(r->m_Type);
        break;
    default:
        if (valid && TypeFits(r, row, column)) text = d.DText(*IPValue(r, column));
        break;
    }
}

void CmdRosenIPList::Changed()
{
    RosenIPData& d = Data();
    if (d.m_Flag & ROSENIP_FLAG_ELMPTS) {
        d.m_Flag &= static_cast<BYTE>(~ROSENIP_FLAG_ELMPTS);
        viewport()->update();
    }
    m_Dlg->UpdatePreview(-1);
}

// A name looked up in the point table: every point a wildcard matches fills a row from the edited
// one on, with its coordinates; a name no point has sets only the name.
int CmdRosenIPList::SetName(int row, const CString& text)
{
    RosenIPData& d = Data();
    const auto take = [&](int at, const VCalcGridName& p) {
        RosenIPRec* r = d.IPAt(at);
        r->m_PtNo = p.number;
        r->m_Name = p.name;
        if (p.point) {
            r->m_X = p.point->pt.x;
            r->m_Y = p.point->pt.y;
            r->m_Flag |= ROSENIP_VALID;
            if (d.m_Flag & ROSENIP_FLAG_ELMPTS) {
                d.m_Flag &= static_cast<BYTE>(~ROSENIP_FLAG_ELMPTS);
                viewport()->update();
            }
        }
    };
    if (!VCalcGridTakeNames(*this, text, 1, row, take)) return 0;
    m_Dlg->UpdatePreview(-1);
    return 1;
}

int CmdRosenIPList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    RosenIPData& d = Data();
    RosenIPRec* r = d.IPAt(row);
    VDocMgr* man = m_Dlg->GetDocMgr();
    if (!r || !man) return 1;
    switch (column) {
    case 1: return SetName(row, text);
    case 2:
    case 3:
        (column == 2 ? r->m_X : r->m_Y) = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        r->m_Flag |= ROSENIP_VALID;
        Changed();
        return 1;
    case 4: return 1;
    default:
        if (double* v = TypeFits(r, row, column) ? IPValue(r, column) : nullptr) {
            *v = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
            r->m_Flag |= ROSENIP_VALID;
            Changed();
        }
        return 1;
    }
}

// A type chosen for a row that holds no point makes no point of it: the row stays without one
// until it is given a position.
int CmdRosenIPList::SetItemSelIdx(int row, int column, int entry)
{
    if (column != 4) return 1;
    RosenIPRec* r = Data().IPAt(row);
    if (!r) return 1;
    r->m_Type = static_cast<BYTE>(std::max(0, std::min(entry, static_cast<int>(ROSENIP_EP))));
    Changed();
    ReDrawRec(row);
    return 1;
}

void CmdRosenIPList::GetItemSelIdx(int row, int column, int& entry)
{
    entry = 0;
    if (column != 4) return;
    if (const RosenIPRec* r = Data().IPAt(row)) entry = r->m_Type;
}

void CmdRosenIPList::GetItemSelModeString(int, int column, int entry, CString& text)
{
    text.Empty();
    if (column == 4) text = RosenIPData::TypeText(static_cast<BYTE>(entry));
}

void CmdRosenIPList::SetClipboardItem(int row, int column, const CString& text)
{
    if (column != 4) {
        SetItemText(row, column, text);
        return;
    }
    int type = 0;
    for (int t = 0; t <= ROSENIP_EP; ++t)
        if (text == RosenIPData::TypeText(static_cast<BYTE>(t))) type = t;
    SetItemSelIdx(row, column, type);
}

void CmdRosenIPList::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveList(1);
    m_Dlg->SetActiveGrid(this);
    m_Dlg->UpdatePreview(row);
}

void CmdRosenIPList::ReturnClick(int row, int column)
{
    const RosenIPRec* r = Data().IP(row);
    if (column == 1 && r && r->m_Name.IsEmpty()) InitRec(row);
}

void CmdRosenIPList::InitRec(int row)
{
    if (row < 1 || m_Syncing) return;
    if (const RosenIPRec* above = Data().IP(row - 1)) StepName(Data(), row, 1, above->m_Name);
}

void CmdRosenIPList::InitCol(int row, int column)
{
    RosenIPRec* r = Data().IP(row);
    if (!r) return;
    switch (column) {
    case 1:
        r->m_PtNo = 0;
        r->m_Name.Empty();
        m_Dlg->UpdatePreview(-1);
        ChgItemFocus(row, column);
        return;
    case 2:
    case 3: (column == 2 ? r->m_X : r->m_Y) = 0.0; break;
    case 4: return;
    default: {
        double* v = TypeFits(r, row, column) ? IPValue(r, column) : nullptr;
        if (!v) return;
        *v = 0.0;
        break;
    }
    }
    Changed();
    ChgItemFocus(row, column);
}

// ======================================================================== element rows

CmdRosenIPList2::CmdRosenIPList2(CmdRosenIPDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

void CmdRosenIPList2::InitList()
{
    Init(m_Dlg->GetDocMgr(), m_Dlg->Data().GetZahyo(), "路線IP座標計算2", RouteCalcColumns(kCols2));
    SetMaxCnt(0, 0);
}

int CmdRosenIPList2::GetItemEditMode(int row, int column)
{
    CmdCalcBaseList::GetItemEditMode(row, column);
    return 0;
}

int CmdRosenIPList2::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (column < 1) return 0;
    const auto& list = m_Dlg->Data().m_ElmList;
    const BYTE kind = row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<size_t>(row)]->m_Kind
                                                                      : static_cast<BYTE>(ROSEN_KIND_LINE);
    const bool curve = kind >= ROSEN_KIND_ARC && kind <= ROSEN_KIND_CLOOUT;
    const bool clo = kind == ROSEN_KIND_CLOIN || kind == ROSEN_KIND_CLOOUT;
    if ((column == 8 || column == 9) && !curve) return RouteCalcColour(4, colour);
    if (column == 10 && !clo) return RouteCalcColour(4, colour);
    return RouteCalcColour(2, colour);
}

void CmdRosenIPList2::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text = Number(row + 1);
        return;
    }
    RosenIPData& d = m_Dlg->Data();
    if (row < 0 || row >= static_cast<int>(d.m_ElmList.size())) return;
    const RosenIPElmRec& r = *d.m_ElmList[static_cast<size_t>(row)];
    const bool known = r.m_Kind <= ROSEN_KIND_CLOOUT;
    const bool curve = r.m_Kind >= ROSEN_KIND_ARC && known;
    const bool clo = r.m_Kind == ROSEN_KIND_CLOIN || r.m_Kind == ROSEN_KIND_CLOOUT;
    switch (column) {
    case 1: text = r.m_Name; break;
    case 2: text = r.m_Sta; break;
    case 3:
        if (known) text = kListKinds[r.m_Kind];
        break;
    case 4:
        if (known) text = d.DText(r.m_Len);
        break;
    case 5: text = d.ZText(r.m_X); break;
    case 6: text = d.ZText(r.m_Y); break;
    case 7: text = d.AText(r.m_Dir); break;
    case 8:
        if (curve) text = (r.m_Flag & ROSENIPELM_LEFT) ? "左" : "右";
        break;
    case 9:
        if (curve) text = d.DText(r.m_R);
        break;
    case 10:
        if (clo) text = d.DText(r.m_A);
        break;
    default: break;
    }
}

void CmdRosenIPList2::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveList(2);
    m_Dlg->UpdatePreview(row);
}
