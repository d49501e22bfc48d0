#include "OffsetDlg.h"

#include "RouteCalcListUtil.h"
#include "VCadZahyo.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr DWORD kBtn = VDS_TABSTOP;
constexpr DWORD kEdit = VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL;
constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

const VDlgItem kItems[] = {
    {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", kBtn},
    {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", kBtn},
    {VCMDCALC_BTN_CALC, VDlgKind::Button, 85, 3, 38, 22, "計算", kBtn},
    {VCMDCALC_BTN_CSV, VDlgKind::Button, 124, 3, 38, 22, "CSV", kBtn},
    {VCMDCALC_BTN_HTML, VDlgKind::Button, 163, 3, 38, 22, "HTML", kBtn},
    {VCMDCALC_BTN_PRINT, VDlgKind::Button, 202, 3, 38, 22, "印刷", kBtn},
    {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, kEdit},
    {OFFSETDLG_ID_UNSIGNED, VDlgKind::CheckBox, 190, 29, 90, 10, "支距をマイナス表示しない", VDS_TABSTOP},
    {OFFSETDLG_ID_LIST0, VDlgKind::Custom, 7, 41, 273, 39, nullptr, kGrid},
    {OFFSETDLG_ID_LIST, VDlgKind::Custom, 7, 82, 273, 250, nullptr, kGrid},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(287, 345, nullptr, "MS UI Gothic", 10, 0, kItems);

constexpr int kMaxRows = kVCalcGridMaxRows;

const RouteCalcCol kCols0[] = {{"", 50, 0},       {"測点名", 100, 0}, {"X座標", 100, 2},
                               {"Y座標", 100, 2}, {"方向角", 100, 0}, {"半径", 100, 0}};
const RouteCalcCol kCols[] = {{"", 50, 0},       {"測点名", 100, 0}, {"X座標", 100, 2},
                              {"Y座標", 100, 2}, {"距離", 100, 0},   {"支距", 100, 0}};

CString Number(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

QAbstractButton* Box(const VCadDialog* dlg)
{
    return dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(OFFSETDLG_ID_UNSIGNED));
}

} // namespace

// ======================================================================== dialog

CmdOffsetDlg::CmdOffsetDlg() : RouteCalcPanelDlg(*RouteCalcFindDef(4), kTemplate, std::make_unique<OffsetData>()) {}
CmdOffsetDlg::~CmdOffsetDlg() = default;

QWidget* CmdOffsetDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == OFFSETDLG_ID_LIST0) {
        m_List0 = AddGrid(new CmdOffsetList0(this, parent));
        return m_List0.data();
    }
    if (item.id == OFFSETDLG_ID_LIST) {
        m_List = AddGrid(new CmdOffsetList(this, parent));
        return m_List.data();
    }
    return nullptr;
}

void CmdOffsetDlg::InitGrids()
{
    if (m_List) {
        m_List->InitList();
        m_List->SetCurPos(0, 1);
    }
    if (m_List0) {
        m_List0->InitList();
        m_List0->SetCurPos(1, 1);
        SetActiveGrid(m_List0);
    }
    if (QAbstractButton* b = Box(this)) b->setChecked((Data().m_Opt & OFFSET_UNSIGNED) != 0);
}

BOOL CmdOffsetDlg::OnCommand(UINT id)
{
    if (id == OFFSETDLG_ID_UNSIGNED) {
        if (QAbstractButton* b = Box(this)) {
            if (b->isChecked())
                Data().m_Opt |= OFFSET_UNSIGNED;
            else
                Data().m_Opt &= static_cast<BYTE>(~OFFSET_UNSIGNED);
        }
        if (m_List0) m_List0->viewport()->update();
        if (m_List) m_List->viewport()->update();
        UpdatePreview(-1);
        return TRUE;
    }
    return RouteCalcPanelDlg::OnCommand(id);
}

void CmdOffsetDlg::OnRoundingChanged()
{
    RouteCalcPanelDlg::OnRoundingChanged();
    if (m_List0) m_List0->viewport()->update();
    if (m_List) m_List->viewport()->update();
}

void CmdOffsetDlg::BaselineChanged()
{
    Data().m_Opt &= static_cast<BYTE>(~OFFSET_CALCED);
    if (m_List0) m_List0->viewport()->update();
    if (m_List) m_List->viewport()->update();
    UpdatePreview(-1);
}

int CmdOffsetDlg::Compute()
{
    const CString error = Data().Calc();
    if (!error.IsEmpty()) VMessageBox(this, error, Data().GetCalcName(), MB_OK | MB_ICONERROR);
    if (m_List0) m_List0->viewport()->update();
    if (m_List) m_List->viewport()->update();
    UpdatePreview(-1);
    return error.IsEmpty() ? 1 : 0;
}

int CmdOffsetDlg::HasInput() const
{
    const OffsetData& d = Data();
    if (!d.m_IP.m_Name.IsEmpty() || !d.m_Org.m_Name.IsEmpty() || d.m_IP.m_X != 0 || d.m_IP.m_Y != 0 ||
        d.m_Org.m_X != 0 || d.m_Org.m_Y != 0)
        return 1;
    for (const auto& r : d.m_PtList)
        if ((r->m_Flag & OFFSETPT_HASXY) || !r->m_Name.IsEmpty()) return 1;
    return 0;
}

// Only a calculated element puts its points into the point table: the baseline's named points
// and every named point row.
void CmdOffsetDlg::CommitPoints()
{
    OffsetData& d = Data();
    if (!(d.m_Opt & OFFSET_CALCED)) return;
    std::vector<PutRow> rows;
    if (d.Form() != OffsetForm::DirAngle && !d.m_IP.m_Name.IsEmpty())
        rows.push_back({&d.m_IP.m_PtNo, d.m_IP.m_Name, d.m_IP.m_X, d.m_IP.m_Y});
    if (!d.m_Org.m_Name.IsEmpty()) rows.push_back({&d.m_Org.m_PtNo, d.m_Org.m_Name, d.m_Org.m_X, d.m_Org.m_Y});
    for (auto& r : d.m_PtList)
        if ((r->m_Flag & OFFSETPT_HASXY) && !r->m_Name.IsEmpty())
            rows.push_back({&r->m_PtNo, r->m_Name, r->m_X, r->m_Y});
    PutPoints(rows);
}

// A picked point goes into the current row of the grid used last. On the baseline grid the IP
// row leaves the direction-angle form; the origin row keeps the form the user set.
void CmdOffsetDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    OffsetData& d = Data();
    if (m_ActiveList == 1 && m_List0) {
        const int row = std::max(m_List0->GetCurRec(), 0) == 0 ? 0 : 1;
        const int col = std::max(m_List0->GetCurCol(), 1);
        OffsetPtRec& r = row == 0 ? d.m_IP : d.m_Org;
        r.m_PtNo = pick.ptNo;
        r.m_Name = pick.name;
        r.m_X = pick.pos.x;
        r.m_Y = pick.pos.y;
        if (row == 0) d.m_Org.m_Flag &= static_cast<BYTE>(~OFFSETPT_DIRFORM);
        m_List0->ReDrawRec(row);
        m_List0->setFocus();
        m_List0->SetCurPos(1 - row, col);
        BaselineChanged();
        return;
    }
    if (!m_List) return;
    const int row = std::max(m_List->GetCurRec(), 0);
    const int col = std::max(m_List->GetCurCol(), 1);
    OffsetPtRec* r = d.PtAt(row);
    r->m_PtNo = pick.ptNo;
    r->m_Name = pick.name;
    r->m_X = pick.pos.x;
    r->m_Y = pick.pos.y;
    r->m_Flag = static_cast<BYTE>((r->m_Flag & ~OFFSETPT_VALID) | OFFSETPT_HASXY);
    if (row >= m_List->GetCnt()) m_List->SetMaxCnt(row + 1, kMaxRows);
    m_List->ReDrawRec(row);
    if (row == static_cast<int>(d.m_PtList.size()) - 1) m_List->AddRec(1);
    m_List->setFocus();
    m_List->SetCurPos(row + 1, col);
    UpdatePreview(-1);
}

int CmdOffsetDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    *grid = m_List;
    const OffsetData& d = Data();
    return VCmdCalcNearestRow(static_cast<int>(d.m_PtList.size()), [&](int i) {
        const OffsetPtRec& r = *d.m_PtList[static_cast<size_t>(i)];
        return (r.m_Flag & OFFSETPT_VALID) ? VGetDistSQ(r.m_X, r.m_Y, user.x, user.y) : kVCmdCalcNoPoint;
    });
}

// ======================================================================== baseline grid

CmdOffsetList0::CmdOffsetList0(CmdOffsetDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

void CmdOffsetList0::InitList()
{
    Init(m_Dlg->GetDocMgr(), m_Dlg->Data().GetZahyo(), "オフセット0b", RouteCalcColumns(kCols0));
    SetMaxCnt(2, 2);
}

OffsetPtRec* CmdOffsetList0::Row(int row) const
{
    if (row == 0) return &m_Dlg->Data().m_IP;
    if (row == 1) return &m_Dlg->Data().m_Org;
    return nullptr;
}

int CmdOffsetList0::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    if (column >= 1 && column <= 3) return 1;
    return (column == 4 && row == 1) || (column == 5 && row == 0) ? 1 : 0;
}

int CmdOffsetList0::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    const bool dir = m_Dlg->Data().Form() == OffsetForm::DirAngle;
    if (row == 0) {
        if (column == 4) return RouteCalcColour(4, colour);
        if (column == 5 && !dir) return RouteCalcColour(1, colour);
        if ((column == 2 || column == 3) && dir) return RouteCalcColour(1, colour);
    } else if (row == 1) {
        if (column == 4 && !dir) return RouteCalcColour(1, colour);
        if (column == 5) return RouteCalcColour(4, colour);
    }
    return 0;
}

void CmdOffsetList0::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    OffsetData& d = m_Dlg->Data();
    const OffsetPtRec* r = Row(row);
    if (!r) return;
    const bool dir = d.Form() == OffsetForm::DirAngle;
    switch (column) {
    case 0: text = row == 0 ? "IP" : "基線の原点"; break;
    case 1: text = r->m_Name; break;
    case 2:
    case 3:
        if (row == 1 || !dir) text = d.ZText(column == 2 ? r->m_X : r->m_Y);
        break;
    case 4:
        if (row == 1) text = d.AText(r->m_A);
        break;
    case 5:
        if (row == 0) text = d.DText(r->m_B);
        break;
    default: break;
    }
}

int CmdOffsetList0::SetName(int row, const CString& text)
{
    OffsetData& d = m_Dlg->Data();
    VSurvCompGetPtName search;
    search.Init(d.GetZahyo());
    search.SrchPtName(text, 1);
    const int found = std::min(search.GetNum(), 2);
    if (found <= 0) return 0;
    VCadZahyo* table = d.GetZahyo();
    bool moved = false;
    for (int k = 0; k < found; ++k) {
        const int at = k == 0 ? row : 1 - row;
        OffsetPtRec* r = Row(at);
        const auto no = static_cast<std::int32_t>(search.GetPtNo(k));
        r->m_PtNo = no;
        r->m_Name = search.GetName(k);
        const int idx = no != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(no)) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            r->m_X = pt->pt.x;
            r->m_Y = pt->pt.y;
            if (at == 0) d.m_Org.m_Flag &= static_cast<BYTE>(~OFFSETPT_DIRFORM);
            moved = true;
        }
        ReDrawRec(at);
    }
    if (moved)
        m_Dlg->BaselineChanged();
    else
        m_Dlg->UpdatePreview(-1);
    return 1;
}

int CmdOffsetList0::SetItemText(int row, int column, const CString& text)
{
    CmdCalcBaseList::SetItemText(row, column, text);
    OffsetData& d = m_Dlg->Data();
    OffsetPtRec* r = Row(row);
    VDocMgr* man = m_Dlg->GetDocMgr();
    if (!r || !man) return 1;
    switch (column) {
    case 1: return SetName(row, text);
    case 2:
    case 3:
        (column == 2 ? r->m_X : r->m_Y) = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        if (row == 0) d.m_Org.m_Flag &= static_cast<BYTE>(~OFFSETPT_DIRFORM);
        break;
    case 4:
        if (row != 1) return 1;
        r->m_A = VCmdCalcReadNum(man, text, VCmdCalcNum::Angle);
        r->m_Flag |= OFFSETPT_DIRFORM;
        break;
    case 5:
        if (row != 0) return 1;
        r->m_B = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
        break;
    default: return 1;
    }
    m_Dlg->BaselineChanged();
    return 1;
}

void CmdOffsetList0::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveList(1);
    m_Dlg->SetActiveGrid(this);
}

void CmdOffsetList0::ReturnClick(int row, int column)
{
    OffsetData& d = m_Dlg->Data();
    if (row == 1 && column == 1 && d.m_Org.m_Name.IsEmpty()) StepName(d, 1, 1, d.m_IP.m_Name);
}

void CmdOffsetList0::InitCol(int row, int column)
{
    OffsetPtRec* r = Row(row);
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
    case 4:
        if (row != 1) return;
        r->m_A = 0.0;
        break;
    case 5:
        if (row != 0) return;
        r->m_B = 0.0;
        break;
    default: return;
    }
    m_Dlg->BaselineChanged();
    ChgItemFocus(row, column);
}

// ======================================================================== point grid

CmdOffsetList::CmdOffsetList(CmdOffsetDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

OffsetData& CmdOffsetList::Data() const { return m_Dlg->Data(); }

void CmdOffsetList::InitList()
{
    Init(m_Dlg->GetDocMgr(), Data().GetZahyo(), "オフセット", RouteCalcColumns(kCols));
    BindRows(VCalcGridBind(Data().m_PtList), [this](int change) {
        m_Dlg->MarkStale();
        if (change == VCALCGRID_ROWS_DELETED) m_Dlg->UpdatePreview(-1);
    });
    SetMaxCnt(static_cast<int>(Data().m_PtList.size()), kMaxRows);
}

int CmdOffsetList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return column >= 1 && column <= 3 ? 1 : 0;
}

// Results of an earlier baseline show red until the next 計算.
int CmdOffsetList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const OffsetData& d = Data();
    if ((column == 4 || column == 5) && row >= 0 && row < static_cast<int>(d.m_PtList.size()) &&
        (d.m_PtList[static_cast<size_t>(row)]->m_Flag & OFFSETPT_VALID) && !(d.m_Opt & OFFSET_CALCED)) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdOffsetList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (column == 4 || column == 5) return RouteCalcColour(2, colour);
    return 0;
}

void CmdOffsetList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text = Number(row + 1);
        return;
    }
    OffsetData& d = Data();
    if (row < 0 || row >= static_cast<int>(d.m_PtList.size())) return;
    const OffsetPtRec& r = *d.m_PtList[static_cast<size_t>(row)];
    const bool xy = (r.m_Flag & OFFSETPT_HASXY) != 0;
    const bool valid = (r.m_Flag & OFFSETPT_VALID) != 0;
    switch (column) {
    case 1: text = r.m_Name; break;
    case 2:
        if (xy) text = d.ZText(r.m_X);
        break;
    case 3:
        if (xy) text = d.ZText(r.m_Y);
        break;
    case 4:
        if (valid) text = d.DText(r.m_A);
        break;
    case 5:
        if (valid) text = d.DText((d.m_Opt & OFFSET_UNSIGNED) ? std::fabs(r.m_B) : r.m_B);
        break;
    default: break;
    }
}

int CmdOffsetList::SetName(int row, const CString& text)
{
    OffsetData& d = Data();
    const auto take = [&](int at, const VCalcGridName& p) {
        OffsetPtRec* r = d.PtAt(at);
        r->m_PtNo = p.number;
        r->m_Name = p.name;
        if (p.point) {
            r->m_X = p.point->pt.x;
            r->m_Y = p.point->pt.y;
            r->m_Flag = static_cast<BYTE>((r->m_Flag & ~OFFSETPT_VALID) | OFFSETPT_HASXY);
        }
    };
    if (!VCalcGridTakeNames(*this, text, 1, row, take)) return 0;
    m_Dlg->UpdatePreview(-1);
    return 1;
}

int CmdOffsetList::SetItemText(int row, int column, const CString& text)
{
    CmdCalcBaseList::SetItemText(row, column, text);
    OffsetPtRec* r = Data().PtAt(row);
    VDocMgr* man = m_Dlg->GetDocMgr();
    if (!r || !man) return 1;
    switch (column) {
    case 1: return SetName(row, text);
    case 2:
    case 3:
        (column == 2 ? r->m_X : r->m_Y) = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        r->m_Flag = static_cast<BYTE>((r->m_Flag & ~OFFSETPT_VALID) | OFFSETPT_HASXY);
        ReDrawRec(row);
        return 1;
    default: return 1;
    }
}

void CmdOffsetList::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveList(0);
    m_Dlg->SetActiveGrid(this);
    m_Dlg->UpdatePreview(row);
}

void CmdOffsetList::ReturnClick(int row, int column)
{
    const auto& list = Data().m_PtList;
    const bool empty = row >= static_cast<int>(list.size()) || list[static_cast<size_t>(row)]->m_Name.IsEmpty();
    if (column == 1 && row >= 0 && empty) InitRec(row);
}

void CmdOffsetList::InitRec(int row)
{
    const auto& list = Data().m_PtList;
    if (row < 1 || m_Syncing || row - 1 >= static_cast<int>(list.size())) return;
    StepName(Data(), row, 1, list[static_cast<size_t>(row - 1)]->m_Name);
}

void CmdOffsetList::InitCol(int row, int column)
{
    auto& list = Data().m_PtList;
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    OffsetPtRec& r = *list[static_cast<size_t>(row)];
    switch (column) {
    case 1:
        r.m_PtNo = 0;
        r.m_Name.Empty();
        break;
    case 2:
    case 3:
        (column == 2 ? r.m_X : r.m_Y) = 0.0;
        r.m_Flag &= static_cast<BYTE>(~OFFSETPT_VALID);
        ReDrawRec(row);
        break;
    default: return;
    }
    m_Dlg->UpdatePreview(-1);
    ChgItemFocus(row, column);
}
