#pragma once
// The change commands of the plug-in by sub-command number; the plug-in's entry answers with this
// table. The polyline split works inside the entry and gives no command.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;

// Sub-command numbers of the change plug-in.
constexpr UINT VMODCMD_DELPT = 1;   // 頂点削除
constexpr UINT VMODCMD_CHGHV = 2;   // 水平垂直
constexpr UINT VMODCMD_MOVEPT = 3;  // 構成点移動
constexpr UINT VMODCMD_FIT = 4;     // フィット
constexpr UINT VMODCMD_ZOOM = 5;    // 拡大図
constexpr UINT VMODCMD_EXP = 6;     // 伸縮
constexpr UINT VMODCMD_MENTORI = 7; // 面取り
constexpr UINT VMODCMD_BBDEL = 8;   // 部分削除
constexpr UINT VMODCMD_SPLIT = 9;   // 連続線分解

// A new command for the sub-command, or null: for a number the plug-in does not answer, and for
// the polyline split after it has run on the selection.
VCadOpsEvent* VModifyCmdsCreate(VDocMgr* manager, UINT subId);
