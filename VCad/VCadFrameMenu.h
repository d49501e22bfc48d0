#pragma once
// The frame's menu (resource 128) and the commands of its toolbars, as tables of command ids whose
// titles, keys and pictures are their actions' records (VCadActions.h); their icons are
// VCadCommandIcon.h's.

#include "CString.h"
#include "VTypes.h"

// One row of the menu: a popup (id 0, with its title) opens the rows of the next depth that follow
// it; a separator has the id VCADMENU_SEP; any other row is the action of its id.
struct VCadMenuRow {
    int depth;
    UINT id;
    const char* text = nullptr;
};

constexpr UINT VCADMENU_SEP = 0xFFFFFFFF;
// Where the recent files go in the file menu.
constexpr UINT VCADMENU_RECENT = 57616;
constexpr int VCADMENU_RECENT_MAX = 10;

const VCadMenuRow* VCadMenu128(int* count);

// The frame's toolbars, by the resource numbers their places and contents are stored under.
constexpr int VCADBAR_STANDARD = 128;      // 標準
constexpr int VCADBAR_VIEW = 131;          // 画面
constexpr int VCADBAR_SNAP = 134;          // スナップ
constexpr int VCADBAR_CALC_SETTINGS = 150; // 計算設定
constexpr int VCADBAR_PROCESS = 504;       // 処理
constexpr int VCADBAR_ATTR = 506;          // 図形属性
constexpr int VCADBAR_TEXT = 507;          // 文字属性
constexpr int VCADBAR_FACE = 508;          // 面属性
constexpr int VCADBAR_GENERAL_CMDS = 510;  // 汎用コマンド
constexpr int VCADBAR_CALC_CMDS = 512;     // 計算コマンド

// A toolbar's commands in order; VCADMENU_SEP between groups.
struct VCadToolBarRow {
    int resource;
    UINT id;
};
const VCadToolBarRow* VCadToolBarCommands(int* count);

// The menu text without its accelerator and mnemonic ("開く...\tCtrl+O(&O)" -> "開く...").
CString VCadCommandCaption(const CString& text);
