#pragma once
// The check commands by sub-command number; the plug-in's entry answers with this table. No
// command of the plug-in writes to the drawing: nothing goes to undo, nothing marks it modified.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;

constexpr UINT VINSPECTCMD_PT2DIST = 1;   // ２点距離
constexpr UINT VINSPECTCMD_PT4CROSS = 2;  // ４点交点
constexpr UINT VINSPECTCMD_INANG = 3;     // ３点内角
constexpr UINT VINSPECTCMD_TRICALC = 4;   // 円弧三角計算
constexpr UINT VINSPECTCMD_PTBL = 5;      // GoogleMaps位置確認
constexpr UINT VINSPECTCMD_MEN = 6;       // 面積
constexpr UINT VINSPECTCMD_CHECKELM = 7;  // 図形確認
constexpr UINT VINSPECTCMD_PT3VERT = 8;   // ３点垂線

// A new command for the sub-command, or null for a number the plug-in does not answer.
VCadOpsEvent* VInspectCmdsCreate(VDocMgr* manager, UINT subId);
