#pragma once
// The command ids that the frame, the view and the commands pass between them, named once with the
// numbers the menus, the accelerators and the command lists use.

#include "VTypes.h"

// The edit commands of the frame's menu and accelerators.
constexpr UINT VCMD_EDIT_CLEAR = 57632;  // 削除
constexpr UINT VCMD_EDIT_COPY = 57634;   // コピー
constexpr UINT VCMD_EDIT_CUT = 57635;    // 切り取り
constexpr UINT VCMD_EDIT_PASTE = 57637;  // 貼り付け
constexpr UINT VCMD_EDIT_UNDO = 57643;   // 元に戻す
constexpr UINT VCMD_EDIT_REDO = 57644;   // やり直し

// The row commands a running calculation receives from the frame.
constexpr UINT VCMD_ROW_DELETE = 33024;  // 行削除
constexpr UINT VCMD_ROW_INSERT = 33025;  // 行挿入
constexpr UINT VCMD_ROW_MENU = 33028;    // the current cell's right-click menu

// The notice a command receives when the document's rounding rules changed.
constexpr UINT VCMD_MSG_ROUNDING = 1001;
