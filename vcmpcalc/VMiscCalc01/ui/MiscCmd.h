#pragma once
// The command objects of the small calculations: the calculation frame's command with the
// command's dialog and layout key, and the plug-in's command table.

#include "CmdSDanDlg.h"
#include "CmdTriDlg.h"
#include "MiscDlg.h"
#include "VCmdCalcSideCmd.h"

#include <memory>

// One command: its dialog, its pane layout kept under Key.
template <class Dlg, const char* Key> class VMiscCmd : public VCmdCalcCmd {
public:
    VMiscCmd(VDocMgr* manager, VGdbRec* rec) : VCmdCalcCmd(manager, std::make_unique<Dlg>(), rec, Key) {}
};

inline constexpr char kSuijunKey[] = "CmdSuijun1";
inline constexpr char kKouhoKey[] = "CmdKouho1";
inline constexpr char kHensinMKey[] = "CmdHensinM1";
inline constexpr char kTriKey[] = "CmdTri1";

using VCadOpsSuijun = VMiscCmd<CmdSuijunDlg, kSuijunKey>;
using VCadOpsHensinM = VMiscCmd<CmdHensinMDlg, kHensinMKey>;
using VCadOpsKouho = VMiscCmd<CmdKouhoDlg, kKouhoKey>;

// The eccentric station: the observations in pane 341, the reduced values beside them in 340.
class VCadOpsHensinK : public VCmdCalcSideCmd {
public:
    VCadOpsHensinK(VDocMgr* manager, VGdbRec* rec);
    CmdHensinKDlg& GetDlg() const { return static_cast<CmdHensinKDlg&>(GetPanel()); }
};

class VCadOpsTri : public VMiscCmd<CmdTriDlg, kTriKey> {
public:
    using VMiscCmd::VMiscCmd;
    CString GetStatusText() override { return "[" + GetCalcName() + "]"; }
};

// The cross-section: a click in the view places the figure there, and the figure follows the
// cursor until then; there is no 計算.
class VCadOpsSDan : public VCmdCalcCmd {
public:
    VCadOpsSDan(VDocMgr* manager, VGdbRec* rec);
    CmdSDanDlg& GetDlg() const { return static_cast<CmdSDanDlg&>(GetPanel()); }
    CString GetStatusText() override { return "[" + GetCalcName() + "] ｸﾘｯｸ:基準位置取得。"; }
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;

private:
    VPt m_Cursor{0.0, 0.0};
};

// The plug-in factory's routing: commands 1 (levelling), 2 (resection), 3 (eccentric target),
// 4 (eccentric station), 5 (triangle solution) and 6 (cross-section); any other number gives null.
VCadOpsEvent* VMiscCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
