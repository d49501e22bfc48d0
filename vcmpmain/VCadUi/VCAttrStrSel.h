#pragma once
// Samples and pickers of the four text-style lists: writing direction, anchor position,
// arrangement of several lines and decoration. A sample draws the entry's 16 x 15 pictogram in the
// square at the rectangle's left and its title beside it; a value outside its list draws nothing.
// A picker opens one column of cells below a screen rectangle and gives 1 with the chosen entry in
// *value, 0 (value unchanged) when closed without a choice.

#include "CDC.h"
#include "CGdiObject.h"
#include "CRect.h"
#include "CString.h"
#include "CWnd.h"
#include "VPopupMenu.h"
#include "VStringPrm.h"

void VCAttrDrawVStrStyle(CDC* dc, const CRect& rect, VSTRSTYLE value, CFont* font);
void VCAttrDrawVStrPosMode(CDC* dc, const CRect& rect, int value, CFont* font);
void VCAttrDrawVStrHaitiW(CDC* dc, const CRect& rect, VSTRHAITIW value, CFont* font);
void VCAttrDrawVStrSou(CDC* dc, const CRect& rect, VSTRSOU value, CFont* font);

int VCAttrSelVStrStyle(VSTRSTYLE* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
int VCAttrSelVStrPosMode(int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
int VCAttrSelVStrHaitiW(VSTRHAITIW* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
int VCAttrSelVStrSou(VSTRSOU* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);

// The title of an entry; empty outside the list.
CString VCAttrVStrStyleTitle(int value);
CString VCAttrVStrPosModeTitle(int value);
CString VCAttrVStrHaitiWTitle(int value);
CString VCAttrVStrSouTitle(int value);

class hstrStyleVPopupMenu : public VPopupMenu {
public:
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};
class hstrPosModeVPopupMenu : public VPopupMenu {
public:
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};
class hstrHaitiWVPopupMenu : public VPopupMenu {
public:
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};
class hstrSouVPopupMenu : public VPopupMenu {
public:
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};
