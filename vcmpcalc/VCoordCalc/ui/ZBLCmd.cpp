#include "ZBLCmd.h"

#include "VVBLData.h"

VCadOpsZBLXY::VCadOpsZBLXY(VDocMgr* manager, VGdbRec* rec, const VBLXYData* block)
    : VCadOpsZBL(manager, std::make_unique<CmdZBLXYDlg>(), rec, "CmdZBLXY1")
{
    if (!block) return;
    Dlg().Data().SetVBLXYData(block);
    Dlg().CalcBLtoXY();
}

VCadOpsZXYBL::VCadOpsZXYBL(VDocMgr* manager, VGdbRec* rec, const VXYBLData* block)
    : VCadOpsZBL(manager, std::make_unique<CmdZXYBLDlg>(), rec, "CmdZXYBL1")
{
    if (!block) return;
    Dlg().Data().SetVXYBLData(block);
    Dlg().CalcXYtoBL();
}
