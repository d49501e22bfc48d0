#include "RosenCmd.h"

#include "VBuffer.h"
#include "VDocMgr.h"

namespace {

std::unique_ptr<RouteCalcPanelDlg> MakeDlg(VBuffer* buffer)
{
    auto dlg = std::make_unique<CmdRosenDlg>();
    if (buffer) dlg->Data().TakeHandOver(buffer);
    return dlg;
}

} // namespace

VCadOpsRosen::VCadOpsRosen(VDocMgr* manager, VGdbRec* rec, VBuffer* buffer)
    : RouteCalcCmd(*RouteCalcFindDef(5), manager, MakeDlg(buffer), rec)
{
    GetDlg().SetPanels(MakeSide<CmdRosenDlg2>(VDOCMGR_PANEL_CMD1, "計算結果", &GetDlg()),
                       MakeSide<CmdRosenDlg3>(VDOCMGR_PANEL_CMD3, "追加測点", &GetDlg()));
}

VCadOpsRosen::~VCadOpsRosen() { GetDlg().SetPanels(nullptr, nullptr); }
