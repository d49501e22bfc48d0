/*
 * Runs either conversion's panel as a command, with a status hint chosen by direction.
 */
#include "ZBLCmd.h"

VCadOpsZBL::VCadOpsZBL(VDocMgr* manager, VGdbRec* rec, const ZBLDesc& desc, const VBLXYData* block)
    : VCmdCalcCmd(manager, std::make_unique<CmdZBLDlg>(desc), rec, desc.layoutKey)
{
    // Fills and converts only the element's rows, so no grid is needed yet.
    if (block) GetDlg().TakeBlock(block);
}

CString VCadOpsZBL::GetStatusText()
{
    if (GetDlg().Desc().toPlane) return "[" + GetCalcName() + "] SHIFT+ｸﾘｯｸ:座標検索。";
    return VCmdCalcCmd::GetStatusText();
}
