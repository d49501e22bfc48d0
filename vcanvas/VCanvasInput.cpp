// The mouse, wheel, key, scroll-bar and capture handling of the view: the standard mouse set 0,
// the hand set 2, the middle-button pan, the latched keys and the click swallowing after a menu.

#include "VCanvas.h"

#include "VCanvasEvent.h"
#include "VCanvasState.h"
#include "VCapture.h"

#include <QCoreApplication>

#include <cmath>

// ---- settings

void VCanvas::SetMouseType(UINT type) { d->mouseType = static_cast<BYTE>(type & 0xFF); }
UINT VCanvas::GetMouseType() const { return d->mouseType; }
void VCanvas::SetPosAreaSize(int size) { d->posArea = size; }
int VCanvas::GetPosAreaSize() const { return d->posArea; }

namespace {
int LockBit(int vk)
{
    switch (vk) {
    case VK_SHIFT: return 1;
    case VK_CONTROL: return 2;
    case VK_INSERT: return 4;
    case VK_DELETE: return 8;
    default: return 0;
    }
}
} // namespace

void VCanvas::SetLockKey(int vk) { d->lockKeys |= LockBit(vk); }
void VCanvas::UnLockKey(int vk) { d->lockKeys &= ~LockBit(vk); }
int VCanvas::IsLockKey(int vk) const { return LockBit(vk) && (d->lockKeys & LockBit(vk)) ? 1 : 0; }

int VCanvas::IsKeyDown(int vk) const
{
    if (IsLockKey(vk)) return 1;
    return (GetKeyState(vk) & 0x8000) ? 1 : 0;
}

void VCanvas::SetStopButtonClk(int stop)
{
    if (stop)
        d->stopFlags |= kStopBit | kSwallowBit;
    else
        d->stopFlags &= static_cast<BYTE>(~kStopBit);
}

int VCanvas::IsStopButtonClk() const { return (d->stopFlags & kStopBit) ? 1 : 0; }

void VCanvas::SetMouseMoveKill(int on)
{
    d->coalesce = on ? 1 : 0;
    // Qt coalesces mouse moves for the whole application.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, on != 0);
}

int VCanvas::IsMouseMoveKill() const { return d->coalesce ? 1 : 0; }

int VCanvas::IsLButtonMouseMoveModeOk() const { return d->dragValid; }

void VCanvas::GetLButtonMouseMoveModePos(VPt* start, VPt* end) const
{
    if (start) *start = d->dragStart;
    if (end) *end = d->dragEnd;
}

void VCanvas::SetDragPositions(const CPoint& start, const CPoint& end)
{
    const double dx = start.x - end.x, dy = start.y - end.y;
    d->dragValid = std::sqrt(dx * dx + dy * dy) > 10.0 ? 1 : 0;
    d->dragStart = ClientToPaper(start);
    d->dragEnd = ClientToPaper(end);
}

void VCanvas::HideHint()
{
    d->hintText.Empty();
    if (d->hint) d->hint->hide();
}

void VCanvas::ClearGesture()
{
    d->dragValid = 0;
    d->gestureButtons = 0;
    d->gestureSector = -1;
}

namespace {
void ClearSwallowUnlessStopped(BYTE& flags)
{
    if ((flags & kSwallowBit) && !(flags & kStopBit)) flags &= static_cast<BYTE>(~kSwallowBit);
}
} // namespace

// ---- mouse moves

void VCanvas::OnMouseMove(UINT flags, CPoint point)
{
    d->hintText.Empty();
    switch (d->mouseType) {
    case 0: OnMouseMove0(flags, point); break;
    case 1: OnMouseMove1(flags, point); break;
    case 2:
        d->hintText.Empty();
        if (d->cmd->IsArmed()) d->cmd->OnMessage(WM_MOUSEMOVE, flags, point);
        break;
    default: break;
    }
    ClearSwallowUnlessStopped(d->stopFlags);
}

void VCanvas::OnMouseMove0(UINT flags, CPoint point)
{
    if (d->mpan.active) {
        if (!d->scrollUpdating) {
            const int nx = (d->mpan.press.x - point.x) / d->mpan.stepX;
            const int ny = (d->mpan.press.y - point.y) / d->mpan.stepY;
            if (nx != d->mpan.lastX) {
                const int diff = nx - d->mpan.lastX;
                d->mpan.lastX = nx;
                OnHScroll(0xFFFF, static_cast<UINT>(diff), nullptr);
            }
            if (ny != d->mpan.lastY) {
                const int diff = ny - d->mpan.lastY;
                d->mpan.lastY = ny;
                OnVScroll(0xFFFF, static_cast<UINT>(diff), nullptr);
            }
        }
        return;
    }
    if (d->buttonsDown) {
        TrackGesture(point);
        return;
    }
    if (d->cmd->IsArmed()) {
        d->cmd->OnMessage(WM_MOUSEMOVE, flags, point);
    } else if (d->gestureSector < 1 && GetViewRectMode(point) != -1) {
        SetViewRectModeCursor(GetViewRectMode(point));
    } else {
        // An edge-zone cursor of the view's own gives way to the arrow.
        if (d->cursorIdx > 0) {
            SetCursorIndex(0);
            d->cursorIdx = 0;
        }
        const VPt paper = ClientToPaper(point);
        const bool inside = IsInside(point);
        if (GetNowVCanvasEvent()) {
            MoveMonitorOFF();
            d->cursorInside = inside ? 1 : 0;
            if (!inside && HasCapture()) DropCapture();
            if (inside) {
                const VPt user = PaperToUser(paper);
                if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnMouseEvent(WM_MOUSEMOVE, flags, paper, user);
                d->curPaper = paper;
                d->curUser = user;
                TakeCapture();
            }
            MoveMonitorON();
        } else {
            RedrawCursor(0);
            d->cursorInside = inside ? 1 : 0;
            if (HasCapture()) {
                if (!inside) DropCapture();
            } else if (inside) {
                TakeCapture();
            }
            OnVCVMouseEvent(WM_MOUSEMOVE, flags, point);
            d->curPaper = paper;
            d->curUser = PaperToUser(paper);
            if (inside) RedrawCursor(1);
        }
    }
    MoveRulerMarks();
}

// ---- left button

void VCanvas::OnLButtonDown(UINT flags, CPoint point)
{
    switch (d->mouseType) {
    case 0: OnLButtonDown0(flags, point); break;
    case 1: OnLButtonDown1(flags, point); break;
    case 2: OnLButtonDown2(flags, point); break;
    default: break;
    }
}

void VCanvas::OnLButtonUp(UINT flags, CPoint point)
{
    switch (d->mouseType) {
    case 0: OnLButtonUp0(flags, point); break;
    case 1: OnLButtonUp1(flags, point); break;
    case 2: OnLButtonUp2(flags, point); break;
    default: break;
    }
}

void VCanvas::GestureStart(UINT bit, UINT flags, const CPoint& point)
{
    {
        std::unique_ptr<CDC> dc = GetDC();
        OperateDraw(*dc, d->gesturePt);
        if (d->buttonsDown == 0) d->pressPt = point;
        d->buttonsDown |= static_cast<BYTE>(bit);
        d->gestureButtons |= static_cast<BYTE>(bit);
        if (d->gestureSector == -1) d->gestureSector = 0;
        d->gesturePt = point;
        OperateDraw(*dc, d->gesturePt);
    }
    const UINT other = bit == 1 ? 2 : 1;
    const UINT code = (d->buttonsDown & other) ? VCANVAS_MOUSE_BOTHDOWN
                      : bit == 1               ? VCANVAS_MOUSE_LDOWN
                                               : VCANVAS_MOUSE_RDOWN;
    if (VCanvasEvent* top = GetNowVCanvasEvent()) {
        const VPt paper = ClientToPaper(d->pressPt);
        top->OnMouseEvent(code, flags, paper, PaperToUser(paper));
    } else {
        OnVCVMouseEvent(code, flags, point);
    }
}

// Each release drops the capture and only a move takes it back; a second press at the same spot
// comes with no move in between, so the press does that move's work itself.
void VCanvas::CatchUpBeforePress(UINT flags, const CPoint& point)
{
    if ((d->stopFlags & kSwallowBit) || HasCapture() || d->buttonsDown) return;
    OnMouseMove0(flags & ~(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON), point);
}

void VCanvas::OnLButtonDown0(UINT flags, CPoint point)
{
    CatchUpBeforePress(flags, point);
    if ((d->stopFlags & kSwallowBit) || !HasCapture()) {
        ClearSwallowUnlessStopped(d->stopFlags);
        if (!d->cmd->IsArmed()) {
            const int z = GetViewRectMode(point);
            if (z != -1) MoveViewRect(z);
        }
        return;
    }
    FocusOnPress(point);
    if (d->cmd->IsArmed()) {
        d->cmd->OnMessage(WM_LBUTTONDOWN, flags, point);
        return;
    }
    const int z = GetViewRectMode(point);
    if (z != -1) {
        MoveViewRect(z);
        return;
    }
    GestureStart(1, flags, point);
}

// The release of the left (bit 1) or right (bit 2) button in set 0, once the capture is known held.
void VCanvas::GestureRelease(UINT bit, UINT flags, const CPoint& point)
{
    {
        std::unique_ptr<CDC> dc = GetDC();
        if (d->buttonsDown) OperateDraw(*dc, d->gesturePt);
        d->buttonsDown &= static_cast<BYTE>(~bit);
        const UINT other = bit == 1 ? 2 : 1;
        if (d->buttonsDown & other) {
            d->gesturePt = point;
            OperateDraw(*dc, d->gesturePt);
            return;
        }
    }
    if (d->cmd->IsArmed()) {
        d->cmd->OnMessage(bit == 1 ? WM_LBUTTONUP : WM_RBUTTONUP, flags, point);
        return;
    }
    if (d->gestureSector < 1 && GetViewRectMode(point) != -1) return;
    HideHint();
    const int s = d->gestureSector;
    d->ownRelease = 1;
    DropCapture();
    d->ownRelease = 0;
    SetDragPositions(d->pressPt, point);
    if (s == 0) {
        if (GetNowVCanvasEvent()) {
            VPt paper = d->curPaper, user = d->curUser;
            MoveMonitorOFF();
            if (bit == 1) {
                if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnSnap(&paper, &user);
                if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnMouseEvent(WM_LBUTTONDOWN, flags, paper, user);
            } else {
                if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnMouseEvent(WM_RBUTTONDOWN, flags, paper, user);
            }
            MoveMonitorON();
        } else if (bit == 1) {
            RedrawCursor(0);
            OnVCVMouseEvent(WM_LBUTTONDOWN, flags, d->pressPt);
        } else {
            RedrawCursor(0);
            OnVCVMouseEvent(WM_RBUTTONDOWN, flags, point);
            RedrawCursor(1);
        }
    } else if (s >= 1) {
        ButtonMouseMoveOperate(s - 1);
    }
    ClearGesture();
    if (bit != 1) return;
    if (VCanvasEvent* top = GetNowVCanvasEvent()) {
        const VPt paper = ClientToPaper(point);
        top->OnMouseEvent(VCANVAS_MOUSE_LEND, 0, paper, PaperToUser(paper));
    } else {
        OnVCVMouseEvent(VCANVAS_MOUSE_LEND, flags, point);
    }
    HideHint();
}

void VCanvas::OnLButtonUp0(UINT flags, CPoint point)
{
    if (d->stopFlags & kSwallowBit) {
        ClearSwallowUnlessStopped(d->stopFlags);
        return;
    }
    if (!HasCapture()) return;
    GestureRelease(1, flags, point);
}

void VCanvas::OnLButtonDown2(UINT flags, CPoint point)
{
    FocusOnPress(point);
    VCanvasCmd& op = *d->cmd;
    if (!op.IsArmed()) {
        op.Arm(this, VCANVASCMD_PAN);
        op.OnMessage(WM_LBUTTONDOWN, flags, point);
    } else if (op.mode == VCANVASCMD_PAN) {
        // A press while a pan is still open ends it.
        op.OnMessage(WM_LBUTTONUP, flags, point);
        op.Cancel();
    } else {
        op.OnMessage(WM_LBUTTONDOWN, flags, point);
    }
}

void VCanvas::OnLButtonUp2(UINT flags, CPoint point)
{
    if (d->buttonsDown) {
        std::unique_ptr<CDC> dc = GetDC();
        OperateDraw(*dc, d->gesturePt);
    }
    VCanvasCmd& op = *d->cmd;
    if (op.IsArmed() && op.mode == VCANVASCMD_PAN) {
        op.OnMessage(WM_LBUTTONUP, flags, point);
        op.Cancel();
    } else if (op.IsArmed()) {
        op.OnMessage(WM_LBUTTONUP, flags, point);
    }
}

void VCanvas::OnLButtonDblClk(UINT, CPoint) {}
void VCanvas::OnRButtonDblClk(UINT, CPoint) {}
void VCanvas::OnMButtonDblClk(UINT, CPoint) {}

// ---- right button

void VCanvas::OnRButtonDown(UINT flags, CPoint point)
{
    if (d->mouseType == 0) OnRButtonDown0(flags, point);
}

void VCanvas::OnRButtonUp(UINT flags, CPoint point)
{
    if (d->mouseType == 0) OnRButtonUp0(flags, point);
}

void VCanvas::OnRButtonDown0(UINT flags, CPoint point)
{
    CatchUpBeforePress(flags, point);
    if (HasCapture()) {
        FocusOnPress(point);
        if (d->cmd->IsArmed())
            d->cmd->OnMessage(WM_RBUTTONDOWN, flags, point);
        else if (GetViewRectMode(point) == -1)
            GestureStart(2, flags, point);
    }
    ClearSwallowUnlessStopped(d->stopFlags);
}

void VCanvas::OnRButtonUp0(UINT flags, CPoint point)
{
    if (!HasCapture()) return;
    GestureRelease(2, flags, point);
}

// ---- middle button

void VCanvas::OnMButtonDown(UINT flags, CPoint point)
{
    if (d->mouseType == 0) CatchUpBeforePress(flags, point);
    if (!HasCapture() || d->buttonsDown) return;
    FocusOnPress(point);
    if (!d->scrollEnabled) return;
    if (!IsZoom()) {
        // Room to scroll: the normal view widened by 7.5 pixels on every side.
        VRect n = GetRect();
        const double e = 7.5 * d->cpMat.GetScaleX();
        n.InflateRect(e, e, e, e);
        SetZoomRect(n);
    }
    d->mpan.active = 1;
    d->mpan.press = point;
    d->mpan.stepX = std::max(1, static_cast<int>(std::floor(d->pcMat.GetScaleX() * d->unitX)));
    d->mpan.stepY = std::max(1, static_cast<int>(std::floor(d->pcMat.GetScaleY() * d->unitY)));
    d->mpan.lastX = d->mpan.lastY = 0;
}

void VCanvas::OnMButtonUp(UINT flags, CPoint point)
{
    if (HasCapture() && d->scrollEnabled) d->mpan.active = 0;
    DropCapture();
}

// ---- wheel

BOOL VCanvas::OnMouseWheel(UINT flags, short delta, CPoint screenPoint)
{
    if (d->buttonsDown || !d->scrollEnabled) return 0;
    const bool shift = IsKeyDown(VK_SHIFT) || (flags & MK_SHIFT);
    const bool ctrl = IsKeyDown(VK_CONTROL) || (flags & MK_CONTROL);
    const BYTE action = shift ? MouseWheelShift() : ctrl ? MouseWheelCtrl() : MouseWheel();
    if (delta == 0) return 1;
    const bool forward = delta > 0;
    const double zoom = GetZoomPercent();
    switch (action) {
    case 0: ZoomAbout(GetDispRect().GetCenter(), forward ? 1.0 / zoom : zoom); break;
    case 1:
        if (forward) {
            ViewCommandRun(24);
        } else {
            CRect client;
            GetClientRect(&client);
            const CPoint cur = CursorClientPos();
            if (client.PtInRect(cur)) ZoomAbout(ClientToPaper(cur), zoom);
        }
        break;
    case 2:
        ViewCommandRun(5);
        ViewCommandRun(forward ? 23 : 26);
        break;
    case 3: MoveViewRect(forward ? 0 : 1); break;
    case 4: MoveViewRect(forward ? 2 : 3); break;
    default: break;
    }
    return 1;
}

// ---- keys

void VCanvas::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (d->buttonsDown) return;
    if (VCanvasEvent* top = GetNowVCanvasEvent()) {
        if (!top->OnKeyDown(key, repeat, flags)) d->keyDefault = true;
    } else {
        OnVCVKeyEventDown(WM_KEYDOWN, key, repeat, flags);
        d->keyDefault = true;
    }
}

void VCanvas::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (d->buttonsDown) return;
    if (VCanvasEvent* top = GetNowVCanvasEvent()) {
        if (!top->OnKeyUp(key, repeat, flags)) d->keyDefault = true;
    } else {
        OnVCVKeyEventUp(WM_KEYUP, key, repeat, flags);
        d->keyDefault = true;
    }
}

// ---- scroll bars and capture

void VCanvas::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    d->scrollUpdating = 1;
    Scrolling(SB_VERT, code, pos);
    d->scrollUpdating = 0;
}

void VCanvas::OnHScroll(UINT code, UINT pos, CScrollBar*)
{
    d->scrollUpdating = 1;
    Scrolling(SB_HORZ, code, pos);
    d->scrollUpdating = 0;
}

void VCanvas::OnCaptureChanged(CWnd* wnd)
{
    const bool toView = wnd && wnd->GetWidget() == this;
    if (toView || d->ownRelease) return;
    d->buttonsDown = 0;
    d->gestureButtons = 0;
    d->gestureSector = -1;
    d->mpan.active = 0;
    HideHint();
}
