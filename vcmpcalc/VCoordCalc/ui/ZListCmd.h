#pragma once
// The coordinate list's command: the calculation frame's command with the list's panel, its title
// and layout key, and the main menu's SIMA save while it runs.

#include "VCmdCalcCmd.h"
#include "VCmdIds.h"
#include "ZListDlg.h"

class VCadOpsZList : public VCmdCalcCmd {
public:
    VCadOpsZList(VDocMgr* manager, VGdbRec* rec);
    CmdZListDlg& GetDlg() const { return static_cast<CmdZListDlg&>(GetPanel()); }

    void Begin() override;
    CString GetCalcName() override { return "座標リスト"; }
    void OnViewCommand(UINT id) override;
    void OnUpdateViewCommand(CCmdUI* ui) override;
};
