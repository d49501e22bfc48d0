#include "TravCmd.h"

VCadOpsTrav::VCadOpsTrav(VDocMgr* manager, std::unique_ptr<VTravDlg> dlg, VGdbRec* rec, const char* layoutKey)
    : VCmdCalcCmd(manager, std::move(dlg), rec, layoutKey)
{
}

VCadOpsTravC::VCadOpsTravC(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravCDlg>(), rec, "CmdTravC1")
{
}
VCadOpsTravJ::VCadOpsTravJ(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravJDlg>(), rec, "CmdTravJ1")
{
}
VCadOpsTravO::VCadOpsTravO(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravODlg>(), rec, "CmdTravO1")
{
}
VCadOpsTravR::VCadOpsTravR(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRDlg>(), rec, "CmdTravR1")
{
}
VCadOpsTravRN::VCadOpsTravRN(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRNDlg>(), rec, "CmdTravRN1")
{
}
VCadOpsRTravO::VCadOpsRTravO(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdRTravODlg>(), rec, "CmdRTravO1")
{
}
VCadOpsRTravP::VCadOpsRTravP(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdRTravPDlg>(), rec, "CmdRTravP1")
{
}
VCadOpsRTravN::VCadOpsRTravN(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdRTravNDlg>(), rec, "CmdRTravN1")
{
}
VCadOpsTravC3D::VCadOpsTravC3D(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravC3DDlg>(), rec, "CmdTrav3DC1")
{
}
VCadOpsTravJ3D::VCadOpsTravJ3D(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravJ3DDlg>(), rec, "CmdTrav3DJ1")
{
}

VCadOpsTravCHA::VCadOpsTravCHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravCHADlg>(), rec, "CmdTravHAC1")
{
}
VCadOpsTravJHA::VCadOpsTravJHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravJHADlg>(), rec, "CmdTravHAJ1")
{
}
VCadOpsTravOHA::VCadOpsTravOHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravOHADlg>(), rec, "CmdTravHAO1")
{
}
VCadOpsTravRHA::VCadOpsTravRHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRHADlg>(), rec, "CmdTravHAR1")
{
}
VCadOpsTravRNHA::VCadOpsTravRNHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRNHADlg>(), rec, "CmdTravHARN1")
{
}
