#pragma once
// The stake commands (杭計算(直線), 杭計算(円), 杭計算(クロソイド)): the calculation frame's command with the stake
// dialog (pane 340) and the window of extra stations (pane 342); and the plug-in's command table.

#include "KuiDlg.h"
#include "VCmdCalcCmd.h"

#include <memory>

class VKuiCmd : public VCmdCalcCmd {
public:
    VKuiCmd(VDocMgr* manager, std::unique_ptr<VKuiDlg> dlg, VGdbRec* rec, const char* layout);
    ~VKuiCmd() override;

    VKuiDlg& GetDlg() const { return static_cast<VKuiDlg&>(GetPanel()); }
    CmdKuiAPDlg& GetExtraDlg() const { return *m_Extra; }

    void Begin() override;
    void End() override;
    int GetCmdPanelType(UINT pane) override;
    CWnd* GetCmdPanelAttachUserWnd(UINT pane) override;
    CString GetStatusText() override;
    // The edit commands go to the extra-station grid while it has the keyboard; the stakes are
    // results, so cut and paste are off while their grid is the active one.
    void OnViewCommand(UINT id) override;
    void OnUpdateViewCommand(CCmdUI* ui) override;

private:
    VKuiList* FocusedExtra() const;
    std::unique_ptr<CmdKuiAPDlg> m_Extra;
};

class VCadOpsKuiA : public VKuiCmd {
public:
    VCadOpsKuiA(VDocMgr* manager, VGdbRec* rec);
    CmdKuiADlg& GetDlg() const { return static_cast<CmdKuiADlg&>(GetPanel()); }
};

class VCadOpsKuiL : public VKuiCmd {
public:
    VCadOpsKuiL(VDocMgr* manager, VGdbRec* rec);
    CmdKuiLDlg& GetDlg() const { return static_cast<CmdKuiLDlg&>(GetPanel()); }
};

class VCadOpsKuiC : public VKuiCmd {
public:
    VCadOpsKuiC(VDocMgr* manager, VGdbRec* rec);
    CmdKuiCDlg& GetDlg() const { return static_cast<CmdKuiCDlg&>(GetPanel()); }
};

// The plug-in factory's routing: command 1 is the straight line, 2 the circular curve, 3 the
// clothoid; any other gives null.
VCadOpsEvent* VKuiCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
