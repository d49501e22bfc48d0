#pragma once
// Text laid out in a rectangle: one line aligned left, centred or right and at the top, middle or
// bottom, with "&" as the mnemonic prefix (it underlines the character after it, "&&" shows one
// "&") unless DT_NOPREFIX is given. Lines break only at line ends; nothing is clipped.

#include "CDC.h"
#include "CRect.h"
#include "CString.h"
#include "VTypes.h"

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0800;

// Draws text with the context's font, colours and background mode; gives the height of the text
// drawn (0 for an empty text). DT_VCENTER and DT_BOTTOM act with DT_SINGLELINE only.
int VDrawText(CDC* dc, const CString& text, const CRect& rect, UINT format);
