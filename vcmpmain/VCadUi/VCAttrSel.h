#pragma once
// The attribute pickers: a modal popup of cells below a screen rectangle, each cell drawn with
// the sample of its entry; the chosen index is written to *value. Every picker gives 1 when an
// entry was chosen, 0 (and *value unchanged) when the popup was closed without a choice. On entry
// *value is the index marked as current. A cell height of 0 means 16, a cell width of 0 the
// picker's default width.

#include "CRect.h"
#include "CWnd.h"
#include "VPopupMenu.h"

class VGdbAttr;
struct VCElmAttr;
struct VCElmFace;

int VCAttrSelPen(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
int VCAttrSelColor(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
int VCAttrSelLine(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
int VCAttrSelFont(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
int VCAttrSelLayer(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
int VCAttrSelDispNo(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
// side: 1 the start arrow, 0 the end arrow.
int VCAttrSelArrow(const VGdbAttr* attr, int* value, int side, const CRect& anchor, CWnd* parent, int cellHeight,
                   int cellWidth);
int VCAttrSelGradType(const VGdbAttr* attr, int* kindIndex, const VCElmAttr* elmAttr, const VCElmFace* face,
                      const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
// Chooses a variant (from 0) of the gradient kind at kindIndex.
int VCAttrSelGradType2(const VGdbAttr* attr, int kindIndex, int* variant, const VCElmAttr* elmAttr,
                       const VCElmFace* face, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);
int VCAttrSelHatchType(const VGdbAttr* attr, int* pattern, const VCElmAttr* elmAttr, const VCElmFace* face,
                       const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth);

// The choosers behind the pickers; each draws its cells with the samples of its table.
class VCAttrPopupMenu : public VPopupMenu {
public:
    explicit VCAttrPopupMenu(const VGdbAttr* attr) : m_pAttr(attr) {}

protected:
    const VGdbAttr* m_pAttr;
};

class penVPopupMenu : public VCAttrPopupMenu {
public:
    using VCAttrPopupMenu::VCAttrPopupMenu;
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};

class colVPopupMenu : public VCAttrPopupMenu {
public:
    using VCAttrPopupMenu::VCAttrPopupMenu;
    void DrawData(CDC& dc, const CRect& rect, int item) override;
    void DrawSelData(CDC& dc, const CRect& rect, int item) override;
    void DrawDragData(CDC& dc, const CRect& rect, int item) override;
};

class lineVPopupMenu : public VCAttrPopupMenu {
public:
    using VCAttrPopupMenu::VCAttrPopupMenu;
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};

class fontVPopupMenu : public VCAttrPopupMenu {
public:
    using VCAttrPopupMenu::VCAttrPopupMenu;
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};

class layerVPopupMenu : public VCAttrPopupMenu {
public:
    using VCAttrPopupMenu::VCAttrPopupMenu;
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};

class arrowVPopupMenu : public VCAttrPopupMenu {
public:
    arrowVPopupMenu(const VGdbAttr* attr, int side) : VCAttrPopupMenu(attr), m_Side(side) {}
    void DrawData(CDC& dc, const CRect& rect, int item) override;

private:
    int m_Side;
};

class dispnoVPopupMenu : public VCAttrPopupMenu {
public:
    using VCAttrPopupMenu::VCAttrPopupMenu;
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};

// The fill choosers mark the current cell in red and the cell under the mouse in blue, as outlines
// that leave the swatch visible.
class VCAttrFillPopupMenu : public VCAttrPopupMenu {
public:
    VCAttrFillPopupMenu(const VGdbAttr* attr, const VCElmAttr* elmAttr, const VCElmFace* face)
        : VCAttrPopupMenu(attr), m_pElmAttr(elmAttr), m_pFace(face)
    {}
    void DrawSelData(CDC& dc, const CRect& rect, int item) override;
    void DrawDragData(CDC& dc, const CRect& rect, int item) override;

protected:
    const VCElmAttr* m_pElmAttr;
    const VCElmFace* m_pFace;
};

class gradVPopupMenu : public VCAttrFillPopupMenu {
public:
    using VCAttrFillPopupMenu::VCAttrFillPopupMenu;
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};

class grad2VPopupMenu : public VCAttrFillPopupMenu {
public:
    grad2VPopupMenu(const VGdbAttr* attr, int kindIndex, const VCElmAttr* elmAttr, const VCElmFace* face)
        : VCAttrFillPopupMenu(attr, elmAttr, face), m_KindIndex(kindIndex)
    {}
    void DrawData(CDC& dc, const CRect& rect, int item) override;

private:
    int m_KindIndex;
};

class hatchVPopupMenu : public VCAttrFillPopupMenu {
public:
    using VCAttrFillPopupMenu::VCAttrFillPopupMenu;
    void DrawData(CDC& dc, const CRect& rect, int item) override;
};

// The outline marks of the fill choosers, also used by the colour chooser: red inset by one pixel
// for the current cell, blue on the edge for the cell under the mouse, both in not-XOR.
void VCAttrDrawSelMark(CDC& dc, const CRect& rect);
void VCAttrDrawDragMark(CDC& dc, const CRect& rect);
