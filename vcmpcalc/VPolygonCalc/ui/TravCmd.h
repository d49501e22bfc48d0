#pragma once
// The command object of every traverse: the calculation frame's command with the traverse's
// dialog. The Parts' command classes are this command with their dialog and layout key.

#include "TravDlg.h"
#include "VCmdCalcCmd.h"

class VCadOpsTrav : public VCmdCalcCmd {
public:
    VCadOpsTrav(VDocMgr* manager, std::unique_ptr<VTravDlg> dlg, VGdbRec* rec, const char* layoutKey);

    VTravDlg& GetDlg() const { return static_cast<VTravDlg&>(GetPanel()); }
};

class VCadOpsTravC : public VCadOpsTrav {
public:
    VCadOpsTravC(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravJ : public VCadOpsTrav {
public:
    VCadOpsTravJ(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravO : public VCadOpsTrav {
public:
    VCadOpsTravO(VDocMgr* manager, VGdbRec* rec);
};

// The plug-in factory's routing over its command table: commands 1 to 3 are the closed, connecting
// and open traverses; any other command gives null.
VCadOpsEvent* VTravCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
