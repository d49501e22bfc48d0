#pragma once
// The command objects of the intersections: the calculation frame's command with the command's
// dialog and layout key, and the plug-in's command table.

#include "CrossCCDlg.h"
#include "CrossCloDlg.h"
#include "CrossLine2Dlg.h"
#include "CrossLineDlg.h"
#include "VCmdCalcCmd.h"

#include <memory>

// One command: its dialog, its pane layout kept under Key.
template <class Dlg, const char* Key> class VCrossCmd : public VCmdCalcCmd {
public:
    VCrossCmd(VDocMgr* manager, VGdbRec* rec) : VCmdCalcCmd(manager, std::make_unique<Dlg>(), rec, Key) {}
};

inline constexpr char kCrossLLKey[] = "CmdCrossLL1";
inline constexpr char kCrossLCKey[] = "CmdCrossLC1";
inline constexpr char kCrossCCKey[] = "CmdCrossCC1";
inline constexpr char kCrossCloLKey[] = "CmdCrossCloL1";
inline constexpr char kCrossCloCKey[] = "CmdCrossCloC1";
inline constexpr char kCrossLL2Key[] = "CmdCrossLL21";
inline constexpr char kCrossLC2Key[] = "CmdCrossLC21";
inline constexpr char kCrossCC2Key[] = "CmdCrossCC21";

using VCadOpsCrossLL = VCrossCmd<CmdCrossLLDlg, kCrossLLKey>;
using VCadOpsCrossLC = VCrossCmd<CmdCrossLCDlg, kCrossLCKey>;
using VCadOpsCrossCC = VCrossCmd<CmdCrossCCDlg, kCrossCCKey>;
using VCadOpsCrossCloL = VCrossCmd<CmdCrossCloLDlg, kCrossCloLKey>;
using VCadOpsCrossCloC = VCrossCmd<CmdCrossCloCDlg, kCrossCloCKey>;
using VCadOpsCrossLL2 = VCrossCmd<CmdCrossLL2Dlg, kCrossLL2Key>;
using VCadOpsCrossLC2 = VCrossCmd<CmdCrossLC2Dlg, kCrossLC2Key>;
using VCadOpsCrossCC2 = VCrossCmd<CmdCrossCC2Dlg, kCrossCC2Key>;

// The plug-in factory's routing: commands 1 (two lines), 2 (circle and line), 3 (circle and
// circle), 4 (clothoid and line), 5 (clothoid and circle), 6 (chained lines), 7 (chained circle and
// lines) and 8 (chained circles); any other command gives null.
VCadOpsEvent* VCrossCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
