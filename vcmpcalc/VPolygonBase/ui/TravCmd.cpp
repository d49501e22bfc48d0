/*
 * Builds the commands that start the traverse calculations, one constructor per kind of
 * calculation. Each kind's constructor makes its own dialog and passes it with a layout key to the
 * shared traverse command, which hands both on to the calculation frame. The kinds differ here
 * only in that pair: the dialog's own constructor picks the control template and the data object,
 * so the calculation rules live there and not in the command.
 */
#include "TravCmd.h"

// Ownership of the dialog moves through to the base class, so dlg is empty once the base is
// constructed and must not be used in a body added here.
VCadOpsTrav::VCadOpsTrav(VDocMgr* manager, std::unique_ptr<VTravDlg> dlg, VGdbRec* rec, const char* layoutKey)
    : VCmdCalcCmd(manager, std::move(dlg), rec, layoutKey)
{}

// The dialog is a constructor argument, so it is complete before any base part of the command
// exists and cannot reach the command while it is being built.
VCadOpsTravC::VCadOpsTravC(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravCDlg>(), rec, "CmdTravC1")
{}
VCadOpsTravJ::VCadOpsTravJ(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravJDlg>(), rec, "CmdTravJ1")
{}
VCadOpsTravO::VCadOpsTravO(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravODlg>(), rec, "CmdTravO1")
{}
VCadOpsTravR::VCadOpsTravR(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRDlg>(), rec, "CmdTravR1")
{}
VCadOpsTravRN::VCadOpsTravRN(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRNDlg>(), rec, "CmdTravRN1")
{}
VCadOpsRTravO::VCadOpsRTravO(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdRTravODlg>(), rec, "CmdRTravO1")
{}
VCadOpsRTravP::VCadOpsRTravP(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdRTravPDlg>(), rec, "CmdRTravP1")
{}
VCadOpsRTravN::VCadOpsRTravN(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdRTravNDlg>(), rec, "CmdRTravN1")
{}
// The 3D dialog uses the same control template as the plan one but other data, and the key differs
// too: CmdTrav3DC1 against CmdTravC1. In the key 3D stands before the kind's letter, in the class
// name after it.
VCadOpsTravC3D::VCadOpsTravC3D(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravC3DDlg>(), rec, "CmdTrav3DC1")
{}
VCadOpsTravJ3D::VCadOpsTravJ3D(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravJ3DDlg>(), rec, "CmdTrav3DJ1")
{}

VCadOpsTravO3D::VCadOpsTravO3D(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravO3DDlg>(), rec, "CmdTrav3DO1")
{}
VCadOpsTravR3D::VCadOpsTravR3D(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravR3DDlg>(), rec, "CmdTrav3DR1")
{}
VCadOpsTravRN3D::VCadOpsTravRN3D(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRN3DDlg>(), rec, "CmdTrav3DRN1")
{}
VCadOpsTravCHA::VCadOpsTravCHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravCHADlg>(), rec, "CmdTravHAC1")
{}
VCadOpsTravJHA::VCadOpsTravJHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravJHADlg>(), rec, "CmdTravHAJ1")
{}
VCadOpsTravOHA::VCadOpsTravOHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravOHADlg>(), rec, "CmdTravHAO1")
{}
VCadOpsTravRHA::VCadOpsTravRHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRHADlg>(), rec, "CmdTravHAR1")
{}
VCadOpsTravRNHA::VCadOpsTravRNHA(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRNHADlg>(), rec, "CmdTravHARN1")
{}

// This dialog and the connecting one below reach VTravDlg through VTravHeaderDlg, so they still
// fit the shared constructor.
VCadOpsTravCCP::VCadOpsTravCCP(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravCCPDlg>(), rec, "CmdTravCPC1")
{}
VCadOpsTravJCP::VCadOpsTravJCP(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravJCPDlg>(), rec, "CmdTravCPJ1")
{}
VCadOpsTravOCP::VCadOpsTravOCP(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravOCPDlg>(), rec, "CmdTravCPO1")
{}
VCadOpsTravRCP::VCadOpsTravRCP(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRCPDlg>(), rec, "CmdTravCPR1")
{}
VCadOpsTravRNCP::VCadOpsTravRNCP(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravRNCPDlg>(), rec, "CmdTravCPRN1")
{}
