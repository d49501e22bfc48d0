#include "RosenIPDlg.h"

#include "RouteCalcListUtil.h"
#include "VBuffer.h"
#include "VCmdCalcPickRow.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"

namespace {

constexpr VCmdCalcButton kButtons[] = {
    {VCMDCALC_BTN_OK, "確定"},    {VCMDCALC_BTN_CANCEL, "取消"}, {VCMDCALC_BTN_CALC, "計算"},
    {VCMDCALC_BTN_CSV, "CSV"},    {VCMDCALC_BTN_HTML, "HTML"},   {ROSENIPDLG_BTN_TRANS, "転送"},
    {VCMDCALC_BTN_PRINT, "印刷"},
};
constexpr std::array<VDlgItem, 2> kOwn = {{
    {ROSENIPDLG_ID_LIST0, VDlgKind::Custom, 7, 41, 216, 30, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
    {ROSENIPDLG_ID_LIST, VDlgKind::Custom, 7, 73, 216, 258, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
}};
constexpr auto kItems = VCmdCalcPanelItems(kButtons, kOwn);
const VDlgTemplate kTemplate = VCmdCalcPanelTemplate(336, 345, kItems);

} // namespace

CmdRosenIPDlg::CmdRosenIPDlg() : RouteCalcPanelDlg(*RouteCalcFindDef(6), kTemplate, std::make_unique<RosenIPData>()) {}
CmdRosenIPDlg::~CmdRosenIPDlg() = default;

CmdRosenIPList2* CmdRosenIPDlg::GetElmList() const { return m_ElmDlg ? m_ElmDlg->GetList() : nullptr; }

QWidget* CmdRosenIPDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == ROSENIPDLG_ID_LIST0) return MakeGrid(this, m_List0, parent);
    if (item.id == ROSENIPDLG_ID_LIST) return MakeGrid(this, m_List, parent);
    return nullptr;
}

void CmdRosenIPDlg::InitGrids()
{
    StartGrid(m_List0, 0, 0);
    StartGrid(m_List, 0, 1, true);
}

int CmdRosenIPDlg::OnCompute()
{
    const RosenIPCalcResult res = Data().Calc();
    if (!res.errors.IsEmpty()) VMessageBox(this, res.errors, "路線IP座標計算ERROR", MB_OK | MB_ICONERROR);
    if (m_ElmDlg) m_ElmDlg->ResetList();
    if (m_List) m_List->viewport()->update();
    UpdateCalcFigure(-1);
    return res.finite ? 1 : 0;
}

int CmdRosenIPDlg::HasInput() const
{
    for (const auto& r : Data().m_IPList)
        if ((r->m_Flag & ROSENIP_VALID) || !r->m_Name.IsEmpty()) return 1;
    return 0;
}

void CmdRosenIPDlg::CommitPoints()
{
    RosenIPData& d = Data();
    std::vector<PutRow> rows;
    // The IP points take the document's current element attribute, the computed points the figure's.
    const VCElmAttr* current = GetDocMgr() ? GetDocMgr()->GetEAttr(-1) : nullptr;
    for (auto& r : d.m_IPList)
        if ((r->m_Flag & ROSENIP_VALID) && !r->m_Name.IsEmpty())
            rows.push_back({&r->m_PtNo, r->m_Name, r->m_X, r->m_Y, current});
    if (d.m_Flag & ROSENIP_FLAG_ELMPTS)
        for (auto& r : d.m_ElmList)
            if ((r->m_Flag & ROSENIPELM_PUT) && !r->m_Name.IsEmpty())
                rows.push_back({&r->m_PtNo, r->m_Name, r->m_X, r->m_Y});
    PutPoints(rows);
}

void CmdRosenIPDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    if (m_ActiveList != 1 || !m_List) return;
    const int row = std::max(m_List->GetCurRec(), 0);
    const int col = std::max(m_List->GetCurCol(), 1);
    RosenIPRec* r = Data().IPAt(row);
    RouteCalcTakePick(*r, pick);
    r->m_Flag = static_cast<BYTE>((r->m_Flag & ~0x01) | ROSENIP_VALID);
    VCmdCalcShowPickedRow(this, m_List, row, col);
}

int CmdRosenIPDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    *grid = m_List;
    return RouteCalcNearest(Data().m_IPList, ROSENIP_VALID, user);
}

void CmdRosenIPDlg::OnVCCDBaseCommand(UINT id)
{
    if (id == ROSENIPDLG_BTN_TRANS) {
        Transfer();
        return;
    }
    RouteCalcPanelDlg::OnVCCDBaseCommand(id);
}

// What is handed over matches the IP rows: 転送 computes first, and a route without a finite
// result is not handed over. The route is stored before the route by elements starts (starting
// it ends this command), and a route by elements that could not start gets nothing: its buffer
// is freed here and the user told.
void CmdRosenIPDlg::Transfer()
{
    VDocMgr* man = GetDocMgr();
    // Not stored (no calculation storage in the drawing, or a route that computes to nothing):
    // nothing is handed over either.
    if (!man || !ComputeForOutput(true) || !OnCommit(true) || !GetRec()) return;
    bool deleted = false;
    VBuffer* buffer = Data().CreateHandOver(&deleted);
    man->CmdRun(ROSENIP_CMD_ROSEN, 0, reinterpret_cast<LPARAM>(buffer), 0);
    if (!deleted) {
        RosenIPData::DeleteHandOver(buffer);
        VMessageBox(man->GetFrameWnd(), "路線座標計算を開始できませんでした。転送できません。", "路線IP座標計算",
                    MB_OK | MB_ICONWARNING);
    }
}

// ---- element list

CmdCalcBaseList* CmdRosenIPDlg2::MakeGrid(QWidget* parent) { return new CmdRosenIPList2(m_Dlg, parent); }

void CmdRosenIPDlg2::InitGrid()
{
    GetList()->InitList();
    GetList()->SetCurPos(0);
    ResetList();
}

void CmdRosenIPDlg2::ResetList()
{
    CmdRosenIPList2* list = GetList();
    if (!list) return;
    const int n = static_cast<int>(m_Dlg->Data().m_ElmList.size());
    if (list->GetCnt() != n) list->SetMaxCnt(n, n);
    list->FitColumnsToContents();
    list->viewport()->update();
}
