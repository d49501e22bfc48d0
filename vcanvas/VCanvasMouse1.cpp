// Mouse set 1: the centre of the view is the working point of every command. A left drag away
// from the centre pans the paper under it, a tap near the centre clicks there, and a tap released
// close to where it began clicks at that place.

#include "VCanvas.h"

#include "VCanvasEvent.h"
#include "VCanvasState.h"

#include <cstdlib>

namespace {
// A command that answers 100 for the command id 100 takes the raw mouse.
bool IsRaw(VCanvasEvent* top) { return top && top->GetLButtonMouseMoveCmdID(100) == 100; }
} // namespace

// Feeds the current command the position under the view's centre, wherever the mouse is, so the
// cross-hair stays put while the paper moves beneath it. A raw-mouse command gets the real
// position instead and skips the rest.
void VCanvas::OnMouseMove1(UINT flags, CPoint point)
{
    if (IsRaw(GetNowVCanvasEvent())) {
        const VPt paper = ClientToPaper(point);
        GetNowVCanvasEvent()->OnMouseEvent(WM_MOUSEMOVE, flags, paper, PaperToUser(paper));
        return;
    }
    d->hintText.Empty();
    // With no pan armed a move ends here. An armed pan handles the message first, because the
    // centre must be mapped as the view stands afterwards. Flags of 100 skip both steps and go
    // straight to the update.
    if (flags != 100) {
        if (!d->cmd->IsArmed()) return;
        d->cmd->OnMessage(WM_MOUSEMOVE, flags, point);
    }
    if (d->cursorIdx > 0) {
        SetCursorIndex(0);
        d->cursorIdx = 0;
    }
    CRect client;
    GetClientRect(&client);
    const CPoint c((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    const VPt paper = ClientToPaper(c);
    const VPt user = PaperToUser(paper);
    if (GetNowVCanvasEvent()) {
        // The inverted marks must be erased at the stored points before curPaper changes, or the
        // old cross-hair would stay on the window.
        MoveMonitorOFF();
        if (IsInside(point)) d->cursorInside = 1;
        if (d->cursorInside) {
            if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnMouseEvent(WM_MOUSEMOVE, flags, paper, user);
            d->curPaper = paper;
            d->curUser = user;
        }
        if (d->cursorInside && GetNowVCanvasEvent()) RedrawCursor(1);
    } else {
        // MoveMonitorOFF does nothing with an empty stack, so the view's own rubber band is erased
        // here and liveOn cleared by hand. Otherwise RedrawCursor(1) would find the layer already
        // on and return.
        if (d->mouseType != 2 && d->liveOn) {
            std::unique_ptr<CDC> dc = GetDC();
            OnRubber(dc.get(), d->rubPaper, d->rubUser, 1);
            d->liveOn = 0;
        }
        d->cursorInside = IsInside(point) ? 1 : 0;
        OnVCVMouseEvent(WM_MOUSEMOVE, flags, point);
        d->curPaper = paper;
        d->curUser = user;
        if (d->cursorInside) RedrawCursor(1);
    }
    // Runs last, since the marks copy rubPaper, which RedrawCursor has by then refreshed with the
    // snapped point.
    MoveRulerMarks();
}

void VCanvas::OnLButtonDown1(UINT flags, CPoint point)
{
    if (d->cmd->IsArmed()) {
        d->cmd->OnMessage(WM_LBUTTONDOWN, flags, point);
        return;
    }
    if (IsRaw(GetNowVCanvasEvent())) {
        const VPt paper = ClientToPaper(point);
        GetNowVCanvasEvent()->OnMouseEvent(VCANVAS_MOUSE_LDOWN, flags, paper, PaperToUser(paper));
        return;
    }
    CRect client;
    GetClientRect(&client);
    const CPoint c((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    // The test is strict: with posArea 10 and a centre x of 400, presses from 391 to 409 count and
    // 390 does not.
    if (std::abs(c.x - point.x) < d->posArea && std::abs(c.y - point.y) < d->posArea) {
        HideHint();
        d->gesturePt = c;
        SetDragPositions(c, c);
        MoveMonitorOFF();
        d->buttonsDown &= static_cast<BYTE>(~1u);
        const VPt cPaper = ClientToPaper(c);
        const VPt cUser = PaperToUser(cPaper);
        // OnSnap may move these copies; cPaper and cUser keep the plain centre for the closing
        // VCANVAS_MOUSE_LEND.
        VPt paper = cPaper, user = cUser;
        d->curPaper = paper;
        d->curUser = user;
        if (GetNowVCanvasEvent()) {
            if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnSnap(&paper, &user);
            d->rubPaper = paper;
            d->rubUser = user;
            if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnMouseEvent(WM_LBUTTONDOWN, flags, paper, user);
        } else {
            RedrawCursor(0);
            OnVCVMouseEvent(WM_LBUTTONDOWN, flags, c);
            RedrawCursor(1);
        }
        ClearGesture();
        if (VCanvasEvent* top = GetNowVCanvasEvent())
            top->OnMouseEvent(VCANVAS_MOUSE_LEND, 0, cPaper, cUser);
        else
            OnVCVMouseEvent(VCANVAS_MOUSE_LEND, flags, c);
        HideHint();
        return;
    }
    // OnLButtonUp1 measures the release against this point to tell a tap from a pan.
    d->gesturePt = point;
    d->cmd->ArmCentrePan(this, point);
}

void VCanvas::OnLButtonUp1(UINT flags, CPoint point)
{
    if (IsRaw(GetNowVCanvasEvent())) {
        const VPt paper = ClientToPaper(point);
        GetNowVCanvasEvent()->OnMouseEvent(WM_LBUTTONDOWN, flags, paper, PaperToUser(paper));
        return;
    }
    // A tap near the centre is completed on the press without arming a pan, so its release stops
    // here.
    if (!d->cmd->IsArmed()) return;
    d->cmd->OnMessage(WM_LBUTTONUP, flags, point);
    if (!(std::abs(d->gesturePt.x - point.x) < d->posArea && std::abs(d->gesturePt.y - point.y) < d->posArea)) return;
    // The click overwrites these four points; restoring them afterwards brings the cross-hair back
    // to where it was.
    const VPt savedCurPaper = d->curPaper, savedCurUser = d->curUser;
    const VPt savedRubPaper = d->rubPaper, savedRubUser = d->rubUser;
    // The erase must precede mouseType 2 and the redraw must follow the return to 1, because
    // RedrawCursor does nothing while the set reads 2.
    RedrawCursor(0);
    // While the click is delivered the set reads 2, so refreshes it causes leave the live layer alone.
    d->mouseType = 2;
    SetDragPositions(point, point);
    VPt paper = ClientToPaper(point);
    VPt user = PaperToUser(paper);
    d->curPaper = paper;
    d->curUser = user;
    if (GetNowVCanvasEvent()) {
        if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnSnap(&paper, &user);
        d->rubPaper = paper;
        d->rubUser = user;
        if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnMouseEvent(WM_LBUTTONDOWN, flags, paper, user);
    } else {
        OnVCVMouseEvent(WM_LBUTTONDOWN, flags, point);
    }
    ClearGesture();
    d->curPaper = savedCurPaper;
    d->curUser = savedCurUser;
    d->rubPaper = savedRubPaper;
    d->rubUser = savedRubUser;
    d->mouseType = 1;
    RedrawCursor(1);
}
