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

// The drawing commands of the command lists (the line plug-in).
constexpr UINT VCMD_DRAW_LINE = 20001;      // 線分
constexpr UINT VCMD_DRAW_FREEHAND = 20002;  // FREE線分
constexpr UINT VCMD_DRAW_RECT = 20003;      // 四角形
constexpr UINT VCMD_DRAW_POLYLINE = 20004;  // 連続線
constexpr UINT VCMD_DRAW_POLYGON = 20005;   // 多角形
constexpr UINT VCMD_DRAW_CIRCLE = 20006;    // 円
constexpr UINT VCMD_DRAW_ARC3 = 20007;      // 円弧(3点)
constexpr UINT VCMD_DRAW_POINT = 20008;     // 点
constexpr UINT VCMD_DRAW_ELLIPSE = 20009;   // 楕円
constexpr UINT VCMD_DRAW_SPLINE = 20010;    // スプライン
constexpr UINT VCMD_DRAW_TICK = 20011;      // ひげ線
constexpr UINT VCMD_DRAW_PARALLEL = 20012;  // 平行線

// The arc commands of the command lists (the arc plug-in).
constexpr UINT VCMD_ARC_SEH = 20021;       // 円弧(始点と終点と円周点)
constexpr UINT VCMD_SECTOR_SEH = 20022;    // 扇形(始点と終点と円周点)
constexpr UINT VCMD_ARC_SER = 20027;       // 円弧(始点と終点と半径)
constexpr UINT VCMD_SECTOR_SER = 20028;    // 扇形(始点と終点と半径)
constexpr UINT VCMD_ARC_RSET = 20029;      // 半径設定
constexpr UINT VCMD_ARC_HSET = 20030;      // 円周点設定
constexpr UINT VCMD_ARC_PARALLEL = 20031;  // 円弧平行

// The edit commands of the command lists (the edit plug-in).
constexpr UINT VCMD_EDIT_MOVE1 = 20050;      // １点移動
constexpr UINT VCMD_EDIT_MOVE2 = 20051;      // ２点移動
constexpr UINT VCMD_EDIT_COPY1 = 20052;      // １点複写
constexpr UINT VCMD_EDIT_COPY2 = 20053;      // ２点複写
constexpr UINT VCMD_EDIT_CHGPT = 20055;      // 構成点変更 (started by the view on a grip)
constexpr UINT VCMD_EDIT_CLIPPING = 20056;   // クリッピング
constexpr UINT VCMD_EDIT_FACE = 20057;       // 色塗り
constexpr UINT VCMD_EDIT_SRCHPOLY = 20058;   // 検索(多角指定)
constexpr UINT VCMD_EDIT_IMAGEMOVE1 = 20077; // 画像１点移動
constexpr UINT VCMD_EDIT_IMAGEMOVE2 = 20078; // 画像２点移動
// The frame service that runs the view's left-click selection on a record's element.
constexpr UINT VCMD_FRAME_CLICKREC = 31039;
