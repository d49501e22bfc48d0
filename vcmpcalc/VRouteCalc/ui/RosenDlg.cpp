#include "RosenDlg.h"

#include "RouteCalcListUtil.h"
#include "VCmdCalcTransfer.h"
#include "VMessageBox.h"

#include <QAbstractButton>

#include <algorithm>

namespace {

constexpr DWORD kBtn = VDS_TABSTOP;
constexpr DWORD kEdit = VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL;
constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr DWORD kCheck = VDS_TABSTOP;

const VDlgItem kMainItems[] = {
    {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, kEdit},
    {ROSENDLG_ID_LIST0, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {ROSENDLG_ID_LIST, VDlgKind::Custom, 7, 73, 216, 258, nullptr, kGrid},
    {VCMDCALC_BTN_CALC, VDlgKind::Button, 85, 3, 38, 22, "計算", kBtn},
    {ROSENDLG_BTN_ALL, VDlgKind::Button, 124, 3, 38, 22, "全路線", kBtn},
    {ROSENDLG_BTN_ONE, VDlgKind::Button, 163, 3, 38, 22, "単路線", kBtn},
    {VCMDCALC_BTN_CSV, VDlgKind::Button, 202, 3, 38, 22, "CSV", kBtn},
    {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", kBtn},
    {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", kBtn},
    {VCMDCALC_BTN_PRINT, VDlgKind::Button, 319, 3, 38, 22, "印刷", kBtn},
    {ROSENDLG_BTN_TRANS, VDlgKind::Button, 280, 3, 38, 22, "転送", kBtn},
    {VCMDCALC_BTN_HTML, VDlgKind::Button, 241, 3, 38, 22, "HTML", kBtn},
    {14000, VDlgKind::CheckBox, 412, 4, 57, 10, "主要点計算書", kCheck},
    {14001, VDlgKind::CheckBox, 412, 16, 53, 10, "諸元計算書", kCheck},
    {14002, VDlgKind::CheckBox, 473, 4, 61, 10, "中間点計算書", kCheck},
    {14003, VDlgKind::CheckBox, 473, 16, 87, 10, "中間点計算書(要素別)", kCheck},
    {14004, VDlgKind::CheckBox, 366, 4, 42, 10, "計算リスト", kCheck},
    {14005, VDlgKind::CheckBox, 568, 4, 75, 10, "単曲線中間点有効", kCheck},
    {14006, VDlgKind::CheckBox, 568, 17, 105, 10, "ｽﾃｰｼｮﾝから求めた距離を使用", kCheck},
    {14009, VDlgKind::CheckBox, 677, 4, 168, 10, "中間点をon(IP点名＋№***)/off(№***)で作成", kCheck},
};
const VDlgTemplate kMain = VMakeDlgTemplate(862, 345, nullptr, "MS UI Gothic", 10, 0, kMainItems);

} // namespace

BYTE RosenOptionBit(int id)
{
    switch (id) {
    case 14000: return ROSEN_OUT_MAINSHEET;
    case 14001: return ROSEN_OUT_SPECSHEET;
    case 14002: return ROSEN_OUT_MIDSHEET;
    case 14003: return ROSEN_OUT_MIDELMSHEET;
    case 14004: return ROSEN_OUT_CALCLIST;
    case 14005: return ROSEN_OUT_NOSPPT;
    case 14006: return ROSEN_OUT_NOSTADIST;
    case 14009: return ROSEN_OUT_NOIPNAME;
    default: return 0;
    }
}

CmdRosenDlg::CmdRosenDlg() : RouteCalcPanelDlg(*RouteCalcFindDef(5), kMain, std::make_unique<RosenData>()) {}

CmdRosenDlg::~CmdRosenDlg() = default;

void CmdRosenDlg::SetPanels(CmdRosenDlg2* points, CmdRosenDlg3* stations)
{
    m_PtDlg = points;
    m_StaDlg = stations;
}

CmdRosenList2* CmdRosenDlg::GetPtList() const { return m_PtDlg ? m_PtDlg->GetList() : nullptr; }
CmdRosenList3* CmdRosenDlg::GetStaList() const { return m_StaDlg ? m_StaDlg->GetList() : nullptr; }

QWidget* CmdRosenDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == ROSENDLG_ID_LIST0) return MakeGrid(this, m_List0, parent);
    if (item.id == ROSENDLG_ID_LIST) return MakeGrid(this, m_List, parent);
    return nullptr;
}

void CmdRosenDlg::InitGrids()
{
    RosenData& d = Data();
    StartGrid(m_List0, 0, 0);
    StartGrid(m_List, d.m_ElmList.size() > 1 ? 1 : 0, 1, true);
    if (QWidget* calc = GetDlgItem(VCMDCALC_BTN_CALC)) calc->setEnabled(!(d.m_Flag & ROSEN_FLAG_FIXED));
    for (int id = ROSENDLG_ID_OPT_FIRST; id <= ROSENDLG_ID_OPT_LAST; ++id) {
        QAbstractButton* b = GetDlgButton(id);
        if (!b) continue;
        b->setChecked(!(d.m_OutFlag & RosenOptionBit(id)));
        if (id <= 14003 || id == 14005) b->setEnabled((d.m_Flag & ROSEN_FLAG_FROMIP) != 0);
    }
}

BOOL CmdRosenDlg::OnCommand(UINT id)
{
    if (const BYTE bit = RosenOptionBit(static_cast<int>(id))) {
        if (!GetDlgButton(static_cast<int>(id))) return TRUE;
        RosenData& d = Data();
        if (IsButtonChecked(static_cast<int>(id)))
            d.m_OutFlag &= static_cast<BYTE>(~bit);
        else
            d.m_OutFlag |= bit;
        // These change the route's distances or its points and their names, not only the
        // sheets: what was computed before is no longer what the dialog shows.
        if (bit & (ROSEN_OUT_NOIPNAME | ROSEN_OUT_NOSTADIST | ROSEN_OUT_NOSPPT)) InvalidateCalc();
        return TRUE;
    }
    return RouteCalcPanelDlg::OnCommand(id);
}

void CmdRosenDlg::InvalidateCalc()
{
    if (Data().Invalidate() && m_List) m_List->viewport()->update();
}

void CmdRosenDlg::PointsChanged()
{
    if (CmdRosenList2* l = GetPtList()) l->FitRows();
}

void CmdRosenDlg::ShowStatus(int status, int row)
{
    const CString text = RosenData::StatusText(status, row);
    if (!text.IsEmpty()) Data().CalcMessageBox(text, MB_OK | MB_ICONWARNING);
}

int CmdRosenDlg::OnCompute()
{
    RosenData& d = Data();
    // The points made from the route belong to it: after an input changed (the route or its extra
    // stations) they are made again as they were made (the one element or every one), or dropped
    // where that cannot be done, so that 確定 and 転送 never hand on points of the route as it was.
    const bool changed = !d.IsCalc() || !(d.m_Flag & ROSEN_FLAG_PTS);
    int row = -1;
    const int status = d.Calc(&row);
    // A route handed over fixed is computed already, but its points follow the intervals and
    // widths; one of fewer than three rows has nothing to compute, and keeps no results of rows it
    // had before.
    const bool computed = status == ROSEN_OK || status == ROSEN_ERR_FIXED;
    if (changed && !d.m_PtList.empty()) {
        int ignored = -1;
        if (!computed || m_MadeFor == kNoPoints || d.MakePoints(m_MadeFor, &ignored) != ROSEN_OK) d.ClearPtList();
        PointsChanged();
    }
    if (status == ROSEN_ERR_FIXED) return 1;
    if (status == ROSEN_ERR_ROWS) {
        d.m_Flag &= static_cast<BYTE>(~ROSEN_FLAG_CALC);
        return 1;
    }
    ShowStatus(status, row);
    if (m_List) {
        m_List->FitRows();
        m_List->viewport()->update();
    }
    UpdateCalcFigure(-1);
    return status == ROSEN_OK ? 1 : 0;
}

void CmdRosenDlg::MakePoints(int e)
{
    int row = -1;
    const int status = Data().MakePoints(e, &row);
    if (status == ROSEN_ERR_NOTCALC) return;
    if (status != ROSEN_OK) {
        ShowStatus(status, row);
        return;
    }
    m_MadeFor = e;
    PointsChanged();
    UpdateCalcFigure(-1);
    ShowComputed();
}

void CmdRosenDlg::OnVCCDBaseCommand(UINT id)
{
    switch (id) {
    case ROSENDLG_BTN_ONE: MakePoints(m_List ? std::max(0, m_List->GetCurRec()) : 0); break;
    case ROSENDLG_BTN_ALL: MakePoints(-1); break;
    case ROSENDLG_BTN_TRANS:
        if (const UINT to = VCmdCalcTransferMenu(this, ROSENDLG_BTN_TRANS)) TransferTo(to);
        break;
    default: VCmdCalcPanelDlg::OnVCCDBaseCommand(id); break;
    }
}

// The named rows of the chain and every laid-out point go into the point table; a point that
// already bears the name moves to the computed position.
void CmdRosenDlg::CommitPoints()
{
    RosenData& d = Data();
    if (!d.IsCalc()) return;
    for (size_t j = 0; j < d.m_ElmList.size(); ++j) {
        RosenElmRec& r = *d.m_ElmList[j];
        const bool given = j <= 1 && (r.m_Flag & ROSENELM_GIVEN);
        if (given || (r.m_Flag & ROSENELM_CALC)) PutPoint(&r.m_PtNo, r.m_Name, r.m_X, r.m_Y);
    }
    for (auto& p : d.m_PtList)
        if (p->m_Flag & ROSENPT_VALID) PutPoint(&p->m_PtNo, p->m_Name, p->m_X, p->m_Y);
}

int CmdRosenDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    CmdRosenList2* list = GetPtList();
    *grid = list;
    if (!list || !list->isVisible()) return -1;
    return RouteCalcNearest(Data().m_PtList, ROSENPT_VALID, user);
}

void CmdRosenDlg::TransferTo(UINT id)
{
    VCmdCalcTransfer(this, id, [this](const VCmdCalcTransferPut& put) {
        for (const auto& p : Data().m_PtList)
            if (p->m_Flag & ROSENPT_VALID) put(p->m_Name, p->m_X, p->m_Y);
    });
}
