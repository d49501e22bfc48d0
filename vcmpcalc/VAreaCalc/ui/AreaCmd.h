#pragma once
// The command objects of the area calculations: the calculation frame's command with the
// command's dialog, layout key and status text, and the plug-in's command table.

#include "AreaDlg.h"
#include "VCmdCalcCmd.h"

class VCadOpsArea : public VCmdCalcCmd {
public:
    VCadOpsArea(VDocMgr* manager, VGdbRec* rec, const VAreaCmdDef& def, std::unique_ptr<VCmdCalcPanelDlg> dlg);
    CString GetStatusText() override { return m_Def.prompt ? CString(m_Def.prompt) : VCmdCalcCmd::GetStatusText(); }
    const VAreaCmdDef& Def() const { return m_Def; }

private:
    const VAreaCmdDef& m_Def;
};

// The area commands by plug-in command number, 1 to 12; null for the others. Null too for the
// numbers whose commands this plug-in does not carry yet.
const VAreaCmdDef* VAreaCmdFind(UINT command);

// The plug-in factory's routing.
VCadOpsEvent* VAreaCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
