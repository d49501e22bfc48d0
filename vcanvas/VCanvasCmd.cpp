/*
 * Runs the view's own mouse drags as a small state machine kept in mode, view and pressed. Arm or
 * ArmCentrePan binds a view, OnMessage then feeds each mouse message to the branch of the current
 * mode, and Cancel returns to idle. Panning turns the pointer's distance from the press point into
 * relative scroll calls on the view. The zoom window keeps two paper points, shows them as an
 * inverting preview, and hands the final rectangle to SetZoomRect. Because the preview erases
 * itself when drawn again, the points may change only between an erasing and a drawing call.
 */
#include "VCanvasCmd.h"

#include "VCanvas.h"
#include "VCanvasCursors.h"
#include "VCapture.h"
#include "VGDist.h"
#include "VRect.h"
#include "VSetInstance.h"
#include "VShapeDraw.h"

#include <cmath>

VCanvasCmd::VCanvasCmd()
{
    VSetInstance module(VCanvasGetInstance());
    for (int i = 0; i < 3; ++i) m_cursors[i] = VCanvasLoadCursor(20000 + i);
    // These three only borrow from m_cursors, so they stay valid exactly as long as this object
    // owns the images.
    zoomCursor = m_cursors[0].get();
    handCursor = m_cursors[1].get();
    grabCursor = m_cursors[2].get();
}

VCanvasCmd::~VCanvasCmd() = default;

void VCanvasCmd::Arm(VCanvas* v, int armMode)
{
    if (!v) return;
    view = v;
    ::SetCapture(v);
    rubberShown = 0;
    pressed = 0;
    mode = armMode;
}

void VCanvasCmd::ArmCentrePan(VCanvas* v, const CPoint& press)
{
    if (!v) return;
    view = v;
    rubberShown = 0;
    pressed = 0;
    mode = VCANVASCMD_CENTREPAN;
    PanStart(press);
}

// Mode 20 never took the capture, so it must not release one here. Since view becomes null,
// callers that still need it keep their own copy, as OnMessage does with v.
void VCanvasCmd::Cancel()
{
    if (mode != VCANVASCMD_CENTREPAN && view && GetCapture() == view) ReleaseCapture();
    mode = VCANVASCMD_IDLE;
    view = nullptr;
}

void VCanvasCmd::PanStart(const CPoint& point)
{
    if (!view->IsZoom()) {
        // Room to scroll: the normal view widened by 7.5 pixels on every side.
        VRect n = view->GetRect();
        const double e = 7.5 * view->CPMat().GetScaleX();
        n.InflateRect(e, e, e, e);
        view->SetZoomRect(n);
    }
    pressed = 1;
    pressPoint = point;
    // This must follow the zoom above, because SetZoomRect refreshes the scroll units that set the
    // step factors. Normally one scroll position is one pixel, and rounding may push the product
    // just below 1, so a floor of 0 is raised to 1; PanMove divides by it.
    stepX = VGDtoI(std::floor(view->PCMat().GetScaleX() * stepFactorX));
    stepY = VGDtoI(std::floor(view->PCMat().GetScaleY() * stepFactorY));
    if (stepX == 0) stepX = 1;
    if (stepY == 0) stepY = 1;
    lastX = lastY = 0;
}

void VCanvasCmd::PanMove(const CPoint& point)
{
    // Counting from the press point instead of the last move keeps the rounding from adding up.
    // With a step of 1, a press at 100 and moves to 90 and 85 give positions 10 and 15, so 10 and
    // then 5 are sent. Dragging right gives negative values, which travel through the UINT and are
    // cast back to int in Scrolling.
    const int nx = (pressPoint.x - point.x) / stepX;
    const int ny = (pressPoint.y - point.y) / stepY;
    if (nx != lastX) {
        const int diff = nx - lastX;
        lastX = nx;
        view->OnHScroll(0xFFFF, static_cast<UINT>(diff), nullptr);
    }
    if (view && ny != lastY) {
        const int diff = ny - lastY;
        lastY = ny;
        view->OnVScroll(0xFFFF, static_cast<UINT>(diff), nullptr);
    }
}

void VCanvasCmd::SetOwnCursor()
{
    if (!view) return;
    VCursorRequestScope scope(view->viewport());
    if (mode == VCANVASCMD_ZOOMWINDOW)
        SetCursor(zoomCursor);
    else if (mode == VCANVASCMD_PAN)
        SetCursor(pressed ? grabCursor : handCursor);
}

void VCanvasCmd::OnMessage(UINT msg, UINT, CPoint point)
{
    if (!IsArmed()) return;
    VCanvas* v = view;
    // The capture may have gone elsewhere since Arm, so it is taken again before the message is
    // handled.
    if ((mode == VCANVASCMD_PAN || mode == VCANVASCMD_ZOOMWINDOW) && GetCapture() != v) ::SetCapture(v);
    if (mode == VCANVASCMD_PAN) {
        switch (msg) {
        case WM_LBUTTONDOWN: PanStart(point); break;
        case WM_MOUSEMOVE:
            if (pressed) PanMove(point);
            break;
        // Releasing the button ends only this drag; the mode stays armed for the next one until
        // the right button cancels it.
        case WM_LBUTTONUP: pressed = 0; break;
        case WM_RBUTTONDOWN: Cancel(); break;
        default: break;
        }
        if (mode == VCANVASCMD_PAN) SetOwnCursor();
        return;
    }
    if (mode == VCANVASCMD_CENTREPAN) {
        switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            mode = VCANVASCMD_IDLE;
            view = nullptr;
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: Cancel(); break;
        case WM_MOUSEMOVE:
            if (pressed) {
                PanMove(point);
                // The paper moves under the fixed cross-hair at once.
                if (v->GetMouseType() == 1) v->RepaintNow();
            }
            break;
        default: break;
        }
        return;
    }
    if (mode == VCANVASCMD_ZOOMWINDOW) {
        const VPt p = VPtCopy(point.x, point.y) * v->CPMat();
        switch (msg) {
        case WM_LBUTTONDOWN:
            startPoint = currentPoint = p;
            rubberShown = 1;
            pressed = 1;
            DrawPreviewOnView();
            break;
        case WM_MOUSEMOVE:
            if (pressed) {
                // The first call erases the frame at the old point and the second draws it at the
                // new one. Swapping the assignment with either call would leave a stale frame on
                // the screen.
                DrawPreviewOnView();
                currentPoint = p;
                DrawPreviewOnView();
            }
            break;
        case WM_LBUTTONUP: {
            if (pressed)
                DrawPreviewOnView();
            else
                startPoint = p; // a release without its press zooms to nothing
            // With pressed cleared before the zoom, a repaint caused by SetZoomRect finds nothing
            // to draw in DrawFeedback.
            pressed = 0;
            currentPoint = p;
            VPt c1, c2;
            ZoomWindowRect(v, startPoint, currentPoint, &c1, &c2);
            VRect r(c1, c2);
            r.Sort();
            v->SetZoomRect(r);
            rubberShown = 0;
            Cancel();
            break;
        }
        case WM_RBUTTONDOWN:
            if (pressed) DrawPreviewOnView();
            pressed = 0;
            rubberShown = 0;
            Cancel();
            break;
        default: break;
        }
        if (mode == VCANVASCMD_ZOOMWINDOW) SetOwnCursor();
    }
}

void VCanvasCmd::DrawPreviewOnView()
{
    if (!view) return;
    std::unique_ptr<CDC> dc = view->GetDC();
    DrawZoomPreview(view, *dc, startPoint, currentPoint);
}

void VCanvasCmd::DrawFeedback(CDC& dc)
{
    if (mode == VCANVASCMD_ZOOMWINDOW && pressed && rubberShown && view)
        DrawZoomPreview(view, dc, startPoint, currentPoint);
}

void VCanvasCmd::ZoomWindowRect(VCanvas* v, const VPt& start, const VPt& current, VPt* c1, VPt* c2)
{
    // For a start of (50, 50) and a current point of (70, 60), the centre rule gives a first
    // corner of (30, 40), so the result spans 30 to 70 by 40 to 60.
    VPt a = start;
    // With the centre rule the start point is the middle: the first corner mirrors the current one.
    if (v && v->GetZoomRectMode() == 1) a = VPtCopy(2.0 * start.x - current.x, 2.0 * start.y - current.y);
    if (c1) *c1 = a;
    if (c2) *c2 = current;
}

void VCanvasCmd::DrawZoomPreview(VCanvas* v, CDC& dc, const VPt& start, const VPt& current)
{
    if (!v) return;
    VPt c1, c2;
    ZoomWindowRect(v, start, current, &c1, &c2);
    VRect r(c1 * v->PCMat(), c2 * v->PCMat());
    CRect client;
    v->GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0) return;
    // The larger ratio decides, so the whole dragged frame fits into the shown area. In a client
    // area of 800 by 600, a frame of 200 by 100 pixels gives 0.25, and the second rectangle
    // becomes 200 by 150 around the same centre.
    const double s = std::max(r.GetDx() / client.Width(), r.GetDy() / client.Height());
    const VPt rc = r.GetCenter();
    const double hw = client.Width() / 2.0 * s, hh = client.Height() / 2.0 * s;
    const VRect shown(rc.x - hw, rc.y - hh, rc.x + hw, rc.y + hh);
    // Restoring this state at the end also deselects the local pens before they are destroyed.
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectStockObject(NULL_BRUSH);
    CPen grey(PS_SOLID, 1, RGB(200, 200, 200));
    dc.SelectObject(&grey);
    VShapeDraw(&r, &dc, nullptr, nullptr);
    CPen blue(PS_DOT, 1, RGB(0, 0, 255));
    dc.SelectObject(&blue);
    VShapeDraw(&shown, &dc, nullptr, nullptr);
    dc.RestoreDC(saved);
}
