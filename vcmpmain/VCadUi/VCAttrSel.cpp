/*
 * Lets the user pick an attribute index or a fill kind from a popup grid of samples. Each
 * selection function works out the cell count and grid shape, builds the menu for its table and
 * passes it to Run, which shows it modally. The DrawData overrides pass each cell on to the
 * matching sample function of VCAttrDraw, with the item as the index. A selection function returns
 * 1 with the caller's value updated, or 0 with it untouched.
 */
#include "VCAttrSel.h"

#include "VCAttrDraw.h"
#include "VGdbAttr.h"

#include <algorithm>

namespace {

constexpr int kDown = 1;   // cells fill columns of perLine rows
constexpr int kAcross = 0; // cells fill rows of perLine cells
constexpr BYTE kBelow = 1;

// A cell size of 0 means the default: defWidth for the width and 16 for the height. A null value
// pointer returns 0 before any menu is shown.
int Run(VPopupMenu& menu, int* value, int order, int perLine, int count, int defWidth, const CRect& anchor,
        CWnd* parent, int cellHeight, int cellWidth)
{
    if (!value) return 0;
    // The menu works on a copy that also carries the current choice in, so a cancelled menu cannot
    // alter the caller's value.
    int sel = *value;
    const int w = cellWidth ? cellWidth : defWidth;
    const int h = cellHeight ? cellHeight : 16;
    if (!menu.DoModal(&sel, order, perLine, w, h, count, kBelow, anchor, parent)) return 0;
    *value = sel;
    return 1;
}

// The cell's own font: the samples' face at the cell height less 2.
struct CellFont {
    // Made for one cell and one call. A cell 16 high gets a font of height 14.
    explicit CellFont(const CRect& rect) { VCAttrMakeFont(&font, rect.Height() - 2); }
    CFont font;
};

} // namespace

void VCAttrDrawSelMark(CDC& dc, const CRect& rect)
{
    const int saved = dc.SaveDC();
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&pen);
    dc.SelectStockObject(HOLLOW_BRUSH);
    // With this mode, drawing the same frame a second time brings the old pixels back, and the
    // frame stays visible on different backgrounds: red on white, cyan on black.
    dc.SetROP2(R2_NOTXORPEN);
    // One pixel inside the cell, so it does not touch the drag mark, which runs along the cell's
    // edge; both can show on one cell.
    dc.Rectangle(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    // Takes the pen out of the context before the local object is destroyed.
    dc.RestoreDC(saved);
}

void VCAttrDrawDragMark(CDC& dc, const CRect& rect)
{
    const int saved = dc.SaveDC();
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    dc.SelectObject(&pen);
    // The hollow brush keeps the inside untouched; a filled one would be combined with the
    // sample's colours too.
    dc.SelectStockObject(HOLLOW_BRUSH);
    dc.SetROP2(R2_NOTXORPEN);
    dc.Rectangle(&rect);
    dc.RestoreDC(saved);
}

void penVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    // A negative item draws nothing, and the test comes before the font is made. The other menus
    // keep the same rule.
    if (item < 0) return;
    CellFont f(rect);
    VCAttrDrawPen(&dc, rect, m_pAttr, item, &f.font);
}

void colVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    if (item < 0) return;
    CellFont f(rect);
    VCAttrDrawColor(&dc, rect, m_pAttr, item, &f.font);
}

// Cells full of colour get frames as their marks, so the sample under them stays readable. The
// item is not needed, because the mark depends only on the rectangle.
void colVPopupMenu::DrawSelData(CDC& dc, const CRect& rect, int) { VCAttrDrawSelMark(dc, rect); }
void colVPopupMenu::DrawDragData(CDC& dc, const CRect& rect, int) { VCAttrDrawDragMark(dc, rect); }

void lineVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    if (item < 0) return;
    CellFont f(rect);
    VCAttrDrawLine(&dc, rect, m_pAttr, item, &f.font);
}

void fontVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    // No font given, so that the sample's own height rule applies to the face.
    if (item >= 0) VCAttrDrawFont(&dc, rect, m_pAttr, item, nullptr);
}

void layerVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    if (item < 0) return;
    CellFont f(rect);
    VCAttrDrawLayer(&dc, rect, m_pAttr, item, &f.font);
}

void arrowVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    if (item < 0) return;
    CellFont f(rect);
    // m_Side fixes for the whole menu which way the heads point; the item only chooses the arrow
    // entry.
    VCAttrDrawArrow(&dc, rect, m_pAttr, item, m_Side, &f.font);
}

void dispnoVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    if (item < 0) return;
    CellFont f(rect);
    VCAttrDrawDispNo(&dc, rect, m_pAttr, item, &f.font);
}

// Shared by the gradient, variant and hatch menus, whose cells are also filled to the edge.
void VCAttrFillPopupMenu::DrawSelData(CDC& dc, const CRect& rect, int) { VCAttrDrawSelMark(dc, rect); }
void VCAttrFillPopupMenu::DrawDragData(CDC& dc, const CRect& rect, int) { VCAttrDrawDragMark(dc, rect); }

void gradVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    if (item < 0) return;
    CellFont f(rect);
    // Each cell is a kind, shown in its first variant and without a title.
    VCAttrDrawGradType(&dc, rect, m_pAttr, item, 0, m_pElmAttr, m_pFace, 0, &f.font);
}

void grad2VPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    if (item < 0) return;
    CellFont f(rect);
    // Here the item is the variant, and the kind is the same in every cell.
    VCAttrDrawGradType(&dc, rect, m_pAttr, m_KindIndex, item, m_pElmAttr, m_pFace, 0, &f.font);
}

void hatchVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    if (item < 0) return;
    CellFont f(rect);
    // The item is the pattern number itself, from 0.
    VCAttrDrawHatchType(&dc, rect, m_pAttr, item, m_pElmAttr, m_pFace, &f.font);
}

int VCAttrSelPen(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    const int n = attr ? attr->GetPenNum() : 0;
    penVPopupMenu menu(attr);
    // At most 16 rows to a column: 40 pens make three columns, the last with 8. Fewer than 16 make
    // one column of just that length. A null table passes 0 for both the count and the rows.
    return Run(menu, value, kDown, std::min(n, 16), n, 50, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelColor(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    const int n = attr ? attr->GetColorNum() : 0;
    colVPopupMenu menu(attr);
    // Colours run across, 10 to a row, so 25 of them take three rows with 5 in the last.
    return Run(menu, value, kAcross, std::min(n, 10), n, 50, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelLine(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    const int n = attr ? attr->GetLineNum() : 0;
    lineVPopupMenu menu(attr);
    return Run(menu, value, kDown, std::min(n, 16), n, 80, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelFont(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    const int n = attr ? attr->GetFontNum() : 0;
    fontVPopupMenu menu(attr);
    // The default width is larger than in the other menus because each cell holds a whole face
    // name after its number.
    return Run(menu, value, kDown, std::min(n, 20), n, 120, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelLayer(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    const int n = attr ? attr->GetLayerNum() : 0;
    layerVPopupMenu menu(attr);
    return Run(menu, value, kDown, std::min(n, 20), n, 50, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelDispNo(const VGdbAttr* attr, int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    const int n = attr ? attr->GetDispNoNum() : 0;
    dispnoVPopupMenu menu(attr);
    return Run(menu, value, kDown, std::min(n, 20), n, 50, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelArrow(const VGdbAttr* attr, int* value, int side, const CRect& anchor, CWnd* parent, int cellHeight,
                   int cellWidth)
{
    const int n = attr ? attr->GetArrowNum() : 0;
    arrowVPopupMenu menu(attr, side);
    return Run(menu, value, kDown, std::min(n, 18), n, 50, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelGradType(const VGdbAttr* attr, int* kindIndex, const VCElmAttr* elmAttr, const VCElmFace* face,
                      const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    gradVPopupMenu menu(attr, elmAttr, face);
    // Seven kinds, three to a row, leave one in the third row. The value is the list index, not
    // the kind number stored in a face.
    return Run(menu, kindIndex, kAcross, 3, VCAttrGradTypeNum(), 50, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelGradType2(const VGdbAttr* attr, int kindIndex, int* variant, const VCElmAttr* elmAttr,
                       const VCElmFace* face, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    // The variant count is looked up by kind number, so the index is converted first: index 5 is
    // number 6 with 2 variants, index 6 is number 9 with 1. Passing n twice puts them all in one
    // row.
    const int n = VCAttrGradTypeVariantNum(VCAttrGradTypeIdxToNo(kindIndex));
    grad2VPopupMenu menu(attr, kindIndex, elmAttr, face);
    return Run(menu, variant, kAcross, n, n, 50, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelHatchType(const VGdbAttr* attr, int* pattern, const VCElmAttr* elmAttr, const VCElmFace* face,
                       const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    hatchVPopupMenu menu(attr, elmAttr, face);
    // The 53 patterns fill five rows of 10 and a sixth of 3.
    return Run(menu, pattern, kAcross, 10, VCAttrHatchTypeNum(), 50, anchor, parent, cellHeight, cellWidth);
}
