/*
 * Draws with a temporary highlight pen and brackets the modal result window with a flag and two
 * redraws.
 */
#include "VCadCKHighlight.h"

#include "CDC.h"
#include "VInspectStrTextDlg.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VRect.h"

VCadCKHighlightPen::VCadCKHighlightPen(CDC* dc, int style) : m_dc(dc), m_saved(dc->SaveDC()), m_pen(style, 1, 255)
{
    m_dc->SetROP2(R2_COPYPEN);
    m_dc->SelectObject(&m_pen);
    // Closed figures show their outline only.
    m_dc->SelectStockObject(NULL_BRUSH);
}

VCadCKHighlightPen::~VCadCKHighlightPen() { m_dc->RestoreDC(m_saved); }

void VCadCKShowHighlighted(VDocMgr* man, VCanvas* view, const CString& text, const VRect* box, int* flag)
{
    // Set before the first invalidation so the repaint includes the figure, and cleared before the
    // second so it disappears.
    if (flag) *flag = 1;
    if (man && box) man->InvalidateRect(*box);
    CString shown = text;
    ShowStrTextDlg(&shown, man, 1, view);
    if (flag) *flag = 0;
    if (man && box) man->InvalidateRect(*box);
}
