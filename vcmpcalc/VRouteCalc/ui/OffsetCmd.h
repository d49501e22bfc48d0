#pragma once
// オフセット: the plug-in's command with the offset dialog on the frame's panel.

#include "OffsetDlg.h"
#include "RouteCalcCmd.h"

class VCadOpsOffset : public RouteCalcCmd {
public:
    VCadOpsOffset(VDocMgr* manager, VGdbRec* rec);
    CmdOffsetDlg& GetDlg() const { return static_cast<CmdOffsetDlg&>(GetPanel()); }
};

VCadOpsEvent* CmdOffsetEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
