#include "RosenIPCmd.h"

#include "VDocMgr.h"

VCadOpsRosenIP::VCadOpsRosenIP(VDocMgr* manager, VGdbRec* rec)
    : RouteCalcCmd(*RouteCalcFindDef(6), manager, std::make_unique<CmdRosenIPDlg>(), rec)
{
    GetDlg().SetElmDlg(MakeSide<CmdRosenIPDlg2>(VDOCMGR_PANEL_CMD1, "要素", &GetDlg()));
}

VCadOpsRosenIP::~VCadOpsRosenIP() { GetDlg().SetElmDlg(nullptr); }
