#pragma once
// What an owner-drawn control hands its painter: the device context, the item's rectangle and its
// state bits; and the system colours such painters use.

#include "CRect.h"
#include "VTypes.h"

class CDC;

constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

struct DRAWITEMSTRUCT {
    UINT CtlID = 0;
    UINT itemState = 0;
    CDC* pDC = nullptr;
    CRect rcItem;
};

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;

// The colour of a system element from the application's palette; black for an unknown index.
COLORREF GetSysColor(int index);
