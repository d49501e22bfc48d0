#pragma once
// The stake commands (杭計算(直線), 杭計算(円), 杭計算(クロソイド)): the calculation frame's command with the stake
// dialog (pane 340) and the window of extra stations (pane 342); and the plug-in's command table.

#include "KuiDlg.h"
#include "VCmdCalcSideCmd.h"
#include "VDocMgr.h"

#include <memory>

// The command of the stake kind E.
template <class E> class VKuiCmdOf : public VCmdCalcSideCmd {
public:
    VKuiCmdOf(VDocMgr* manager, VGdbRec* rec)
        : VCmdCalcSideCmd(manager, std::make_unique<VKuiDlgOf<E>>(), rec, VKuiDlg::LayoutKey(E::kId),
                          VDOCMGR_PANEL_CMD3)
    {
        GetDlg().SetExtraDlg(MakeSide<CmdKuiAPDlg>(VDOCMGR_PANEL_CMD3, "追加測点", &GetDlg()));
    }
    ~VKuiCmdOf() override { GetDlg().SetExtraDlg(nullptr); }

    VKuiDlgOf<E>& GetDlg() const { return static_cast<VKuiDlgOf<E>&>(GetPanel()); }
    CmdKuiAPDlg& GetExtraDlg() const { return static_cast<CmdKuiAPDlg&>(GetSide()); }
};
using VCadOpsKuiA = VKuiCmdOf<KuiAData>;
using VCadOpsKuiL = VKuiCmdOf<KuiLData>;
using VCadOpsKuiC = VKuiCmdOf<KuiCData>;

// The plug-in factory's routing: command 1 is the straight line, 2 the circular curve, 3 the
// clothoid; any other gives null.
VCadOpsEvent* VKuiCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
