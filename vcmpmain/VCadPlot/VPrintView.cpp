/*
 * Passes the preview's painting and mouse gestures on to the dialog behind m_pDlg, or turns them
 * into zoom commands. The command getters choose an id by drag sector, and ButtonMouseMoveRun acts
 * on such ids. VPrintCView adds the left drag (100) and leaves the other ids to its base.
 * VPrintWnd's constructor connects dialog, view and frame.
 */
#include "VPrintView.h"

#include "CGdiObject.h"
#include "VPt.h"

#include <algorithm>

void VPrintView::OnVCVDraw(CDC* dc, const VMatrix& m)
{
    if (m_pDlg) m_pDlg->DrawPreview(dc, m);
}

void VPrintView::OnVCVMouseEvent(UINT msg, UINT, CPoint point)
{
    if (msg != WM_LBUTTONDOWN || !m_pDlg || !m_pDlg->IsCursorOrigin()) return;
    VPt p{double(point.x), double(point.y)};
    // CPMat takes the client pixel to paper millimetres, the unit the dialog works in.
    p *= CPMat();
    m_pDlg->SetCursorOrigin(p);
}

void VPrintView::OnRubber(CDC* dc, const VPt& paper, const VPt&, int)
{
    if (m_pDlg && m_pDlg->IsCursorOrigin()) DrawCursor(dc, paper);
}

UINT VPrintView::GetLButtonMouseMoveMode() { return 1; }

UINT VPrintView::GetLButtonMouseMoveCmdID(int) { return 100; }

void VPrintView::LButtonMouseMoveRubber(int, CDC* dc, const VPt&, const VPt&)
{
    if (!dc) return;
    // Static because the pen stays selected in dc after the return.
    static CPen blue(PS_DOT, 1, RGB(0, 0, 255));
    dc->SelectObject(&blue);
}

int VPrintView::GetLRButtonMouseMoveMode(int sector) { return sector == 3 ? 4 : 0; }

UINT VPrintView::GetLRButtonMouseMoveMode() { return 4; }

UINT VPrintView::GetLRButtonMouseMoveCmdID(int sector)
{
    if (sector == 1) return 2;
    if (sector == 3) return 22;
    return 0;
}

CString VPrintView::GetLRButtonMouseMoveCmdTitle(int sector)
{
    if (sector == 1) return "全図⇔拡大";
    if (sector == 3) return "枠拡大";
    return VCanvas::GetLRButtonMouseMoveCmdTitle(sector);
}

void VPrintView::ButtonMouseMoveRun(UINT cmd)
{
    if (cmd == 2) {
        ViewCommandRun(2);
    } else if (cmd == 22) {
        VPt a, b;
        GetLButtonMouseMoveModePos(&a, &b);
        // In mode 1 the press point is the centre: press (50, 40) and release (70, 55) give the
        // opposite corner (30, 25).
        if (GetZoomRectMode() == 1) a = VPt{2 * a.x - b.x, 2 * a.y - b.y};
        SetZoomRect(VRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
    }
}

void VPrintCView::OnVCVMouseEvent(UINT, UINT, CPoint) {}

void VPrintCView::OnRubber(CDC*, const VPt&, const VPt&, int) {}

void VPrintCView::LButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current)
{
    if (sector != 0 || !dc || !m_pDlg) return;
    // The restore deselects the local pen before it is destroyed and resets the drawing mode.
    const int saved = dc->SaveDC();
    // Drawing the same shape twice in this mode brings back the pixels beneath.
    dc->SetROP2(R2_NOTXORPEN);
    CPen blue(PS_DOT, 1, RGB(0, 0, 255));
    dc->SelectObject(&blue);
    m_pDlg->DragRubber(dc, PCMat(), press, current);
    dc->RestoreDC(saved);
}

void VPrintCView::ButtonMouseMoveRun(UINT cmd)
{
    if (cmd == 100) {
        if (!IsLButtonMouseMoveModeOk() || !m_pDlg) return;
        VPt a, b;
        GetLButtonMouseMoveModePos(&a, &b);
        m_pDlg->DragDone(a, b);
        return;
    }
    VPrintView::ButtonMouseMoveRun(cmd);
}

void VPrintLView::OnVCVMouseEvent(UINT, UINT, CPoint) {}

void VPrintLView::OnRubber(CDC*, const VPt&, const VPt&, int) {}

VPrintWnd::VPrintWnd(QWidget* host, VPrintPreview* dlg, VPrintView* view) : CFrameWnd(host)
{
    setGeometry(host ? host->rect().adjusted(1, 1, -1, -1) : QRect());
    // Set before UpdateView, as OnVCVDraw draws nothing without a dialog.
    view->m_pDlg = dlg;
    SetView(view);
    SetupView(this);
    view->SetVCanvasWnd(this);
    view->UpdateView();
    show();
}

VPrintWnd::~VPrintWnd()
{
    // The frame owns the view's window; the host goes first.
    if (GetView()) GetView()->SetVCanvasWnd(nullptr);
}
