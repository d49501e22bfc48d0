#include "RosenCmd.h"

#include "VBuffer.h"
#include "VDocMgr.h"

namespace {

std::unique_ptr<RouteCalcPanelDlg> MakeDlg(VBuffer* buffer)
{
    auto dlg = std::make_unique<CmdRosenDlg>();
    dlg->SetData(buffer);
    return dlg;
}

} // namespace

VCadOpsRosen::VCadOpsRosen(VDocMgr* manager, VGdbRec* rec, VBuffer* buffer)
    : RouteCalcCmd(*RouteCalcFindDef(5), manager, MakeDlg(buffer), rec)
{
    m_PtDlg = new CmdRosenDlg2(&GetDlg());
    m_StaDlg = new CmdRosenDlg3(&GetDlg());
    AddSide(VDOCMGR_PANEL_CMD1, m_PtDlg);
    AddSide(VDOCMGR_PANEL_CMD3, m_StaDlg);
    GetDlg().SetPanels(m_PtDlg, m_StaDlg);
}

VCadOpsRosen::~VCadOpsRosen() { GetDlg().SetPanels(nullptr, nullptr); }
