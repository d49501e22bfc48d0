// Painting: the document layer (background, paper and the drawing hooks) through the off-screen
// bitmap, and the live layer (command marks, cross-hair, rubber bands) inverting on the window.

#include "VCanvas.h"

#include "VCanvasEvent.h"
#include "VCanvasState.h"
#include "VGDist.h"
#include "VGeom.h"

namespace {

VCanvasEvent* EventAt(const VBuffer& b, int i) { return reinterpret_cast<VCanvasEvent*>(b.Get(i)); }

} // namespace

void VCanvas::OnDraw(CDC* dc)
{
    if (!dc) return;
    CRect client;
    GetClientRect(&client);
    // A view of 16 pixels or less in either direction is not painted at all, and a pending redraw
    // stays pending.
    if (client.Width() <= 16 || client.Height() <= 16) return;
    CRect box;
    if (dc->GetClipBox(&box) == NULLREGION) box = client;
    if (box.IsRectEmpty()) return;
    OnDraw(dc, d->pcMat, box, client);
}

// In bitmap mode the document is redrawn into the bitmap only when a redraw is due, and a plain
// repaint just copies the stored picture. Without the bitmap the document hooks draw straight on
// the window. Either way the live layer follows on top.
void VCanvas::OnDraw(CDC* dc, const VMatrix& pc, const CRect&, const CRect& client)
{
    const int saved = dc->SaveDC();
    d->paintDC = dc;
    d->rubberDC = dc;
    const VRect paper = d->paper.GetOutRect(0);
    std::unique_ptr<CDC> mem;
    CBitmap* oldBitmap = nullptr;
    if (d->bmpMode) {
        mem = std::make_unique<CDC>();
        mem->CreateCompatibleDC(dc);
        CRect clipBox;
        dc->GetClipBox(&clipBox);
        if (clipBox.IsRectEmpty()) clipBox = client;
        int r = 0;
        // r is the redraw mode: 0 reuses the bitmap and 1 may also resize it. A counted full
        // redraw takes precedence over the queued mode.
        if (d->fullRedraw) {
            --d->fullRedraw;
            r = 1;
        }
        if (r == 0 && !d->pendingModes.empty()) r = d->pendingModes.front();
        if (r != 0) {
            ++d->drawingRedraws;
            d->paintDC = nullptr;
            if (!d->bmp || r == 1) {
                // The bitmap only grows. After an 800 by 600 view, a 700 by 500 one keeps the
                // larger bitmap, and bmpRect limits the part that is used.
                if (client.Width() > d->bmpW || client.Height() > d->bmpH) {
                    d->bmp = std::make_unique<CBitmap>();
                    if (d->bmp->CreateCompatibleBitmap(dc, client.Width(), client.Height())) {
                        d->bmpW = client.Width();
                        d->bmpH = client.Height();
                    } else {
                        // Zero sizes make the next full redraw try the allocation again.
                        d->bmp.reset();
                        d->bmpW = d->bmpH = 0;
                    }
                }
                d->bmpRect = client;
                d->paintDC = mem.get();
            }
            // Bitmap pixel 0,0 stands for the top left of bmpRect, so the matrix and the clip box
            // are both shifted by that corner.
            VMatrix m = pc;
            m.Move(-d->bmpRect.left, -d->bmpRect.top);
            if (d->bmp) oldBitmap = mem->SelectObject(d->bmp.get());
            CRect memClip = clipBox;
            memClip.OffsetRect(-d->bmpRect.left, -d->bmpRect.top);
            mem->IntersectClipRect(&memClip);
            PaintBkgnd(*mem, m, client, paper);
            PaintPaper(*mem, m, client, paper);
            // stopPaint silences the drawing hooks, while background and paper are still painted.
            if (!d->stopPaint) {
                OnVCVDrawBefore(mem.get(), m);
                OnVCVDraw(mem.get(), m);
                OnVCVDrawAfter(mem.get(), m);
            }
        } else if (d->bmp) {
            oldBitmap = mem->SelectObject(d->bmp.get());
        }
        if (d->bmp) {
            // The whole picture is copied each time; the window's own clip region cuts it down to
            // the part that needs repainting.
            dc->BitBlt(d->bmpRect.left, d->bmpRect.top, d->bmpRect.Width(), d->bmpRect.Height(), mem.get(), 0, 0,
                       SRCCOPY);
        }
        // The queued mode is dropped even if a full redraw was served instead, since that redraw
        // covered it.
        if (!d->pendingModes.empty()) d->pendingModes.erase(d->pendingModes.begin());
    } else {
        // Without a picture of the drawing, a paint of the whole view is its drawing anew.
        CRect clipBox, inside;
        if (dc->GetClipBox(&clipBox) == NULLREGION || !inside.IntersectRect(clipBox, client) || inside == client)
            ++d->drawingRedraws;
        PaintPaper(*dc, pc, client, paper);
        if (!d->stopPaint) {
            OnVCVDrawBefore(dc, pc);
            OnVCVDraw(dc, pc);
            OnVCVDrawAfter(dc, pc);
        }
    }

    // The live layer goes on the window, never into the bitmap.
    if (!d->stopPaint) {
        for (int i = 0; i < d->stack.GetNum(); ++i) {
            if (VCanvasEvent* e = EventAt(d->stack, i)) e->OnPaint(dc);
        }
        const bool setAllows = !d->bmpMode || d->mouseType == 0 || d->mouseType == 1;
        VCanvasEvent* top = GetNowVCanvasEvent();
        // The paint has wiped the inverted marks under its clip. They are drawn again at the
        // stored points while liveOn is set, so that the next erase finds on the window what the
        // flag promises.
        if (top && d->liveOn && d->cursorInside && setAllows) {
            DrawCursor(dc, d->curPaper);
            top->OnRubber(dc, d->rubPaper, d->rubUser, 0);
        }
        // With an empty stack the view's own rubber hook stands in for the command's, and no
        // cross-hair is drawn.
        if (d->stack.GetNum() == 0 && d->liveOn && setAllows) OnRubber(dc, d->rubPaper, d->rubUser, 0);
    }
    if (d->cmd->IsArmed()) d->cmd->DrawFeedback(*dc);
    OperateDraw(*dc, d->gesturePt);

    if (mem) {
        // The bitmap outlives this call in the view's record, so it is taken out of the memory DC
        // before that DC goes.
        if (oldBitmap) mem->SelectObject(oldBitmap);
        mem->DeleteDC();
    }
    // Both pointers are valid only during a paint; clearing them makes IsBmpDrawOK answer 0
    // outside one.
    d->paintDC = nullptr;
    d->rubberDC = nullptr;
    dc->RestoreDC(saved);
}

int VCanvas::OnEraseBkgnd(CDC* dc)
{
    // In bitmap mode the background is part of the picture. Filling it on the window first would
    // only flicker before the copy.
    if (d->bmpMode || !dc) return 1;
    CRect client;
    GetClientRect(&client);
    const int saved = dc->SaveDC();
    PaintBkgnd(*dc, d->pcMat, client, d->paper.GetOutRect(0));
    dc->RestoreDC(saved);
    return 1;
}

// Merges a request into the one waiting, by rank: 1 beats 2, and 2 beats the other modes. For
// example 3, then 2, then 3 leaves 2 waiting, and a later 1 replaces it. Among the lower modes the
// latest wins.
void VCanvas::UpdataDrawDataBmp(BYTE mode)
{
    if (d->pendingModes.empty()) {
        d->pendingModes.push_back(mode);
        return;
    }
    BYTE& pending = d->pendingModes.front();
    if (pending == 1) return;
    if (pending == 2 && mode != 1) return;
    pending = mode;
}

int VCanvas::IsBmpDC() const { return d->bmpMode ? 1 : 0; }
int VCanvas::GetDrawingRedraws() const { return d->drawingRedraws; }

const QImage* VCanvas::GetDrawingImage() const
{
    // The image is handed out only when its pixels coincide with client pixels, that is, when
    // bmpRect starts at 0,0.
    if (!d->bmpMode || !d->bmp || d->bmpRect.left != 0 || d->bmpRect.top != 0) return nullptr;
    return d->bmp->GetImage();
}
void VCanvas::SetBmpDC(int on) { d->bmpMode = on ? 1 : 0; }
int VCanvas::IsStopPaint() const { return d->stopPaint ? 1 : 0; }
void VCanvas::SetStopPaint(int stop) { d->stopPaint = stop ? 1 : 0; }
CDC* VCanvas::GetPaintDC() const { return d->paintDC; }
CDC* VCanvas::GetRubberDC() const { return d->rubberDC; }
CBitmap* VCanvas::GetViewBmp() const { return d->bmp.get(); }
const CRect& VCanvas::GetViewBmpRect() const { return d->bmpRect; }
int VCanvas::IsBmpDrawOK() const { return d->bmpMode && d->paintDC && d->rubberDC ? 1 : 0; }

// The caller owns the returned DC and must delete it. The bitmap selected into it still belongs to
// the view, so the DC should be gone before the bitmap is replaced. Coordinates are those of the
// bitmap; CreateViewBmpDCPCMat gives the matching matrix.
CDC* VCanvas::CreateViewBmpDC()
{
    auto dc = std::make_unique<CDC>();
    dc->CreateCompatibleDC(nullptr);
    if (d->bmp) dc->SelectObject(d->bmp.get());
    CRect client;
    GetClientRect(&client);
    client.OffsetRect(-d->bmpRect.left, -d->bmpRect.top);
    dc->IntersectClipRect(&client);
    return dc.release();
}

VMatrix VCanvas::CreateViewBmpDCPCMat() const
{
    VMatrix m = d->pcMat;
    m.Move(-d->bmpRect.left, -d->bmpRect.top);
    return m;
}

void VCanvas::DrawBefore(CDC& dc, const VMatrix& m)
{
    CRect client;
    GetClientRect(&client);
    PaintPaper(dc, m, client, d->paper.GetOutRect(0));
    if (!d->stopPaint) OnVCVDrawBefore(&dc, m);
}

void VCanvas::Draw(CDC& dc, const VMatrix& m)
{
    if (!d->stopPaint) OnVCVDraw(&dc, m);
}

void VCanvas::DrawAfter(CDC& dc, const VMatrix& m)
{
    if (!d->stopPaint) OnVCVDrawAfter(&dc, m);
}

void VCanvas::PaintPaper(CDC& dc, const VMatrix& m, const CRect& client, const VRect& paper)
{
    const VPt c1 = VPtCopy(paper.x1, paper.y1) * m;
    const VPt c2 = VPtCopy(paper.x2, paper.y1) * m;
    const VPt c3 = VPtCopy(paper.x2, paper.y2) * m;
    const VPt c4 = VPtCopy(paper.x1, paper.y2) * m;
    // The matrix may flip an axis, so the mapped corners are sorted before they are intersected
    // with the view. A paper mapped to x 100 to 900 in a view 800 wide is filled from 100 to 800.
    VRect p(c1, c3);
    p.Sort();
    const VRect inside = VRect(client.left, client.top, client.right, client.bottom) & p;
    if (!(inside.x2 - inside.x1 > VGetZero() && inside.y2 - inside.y1 > VGetZero())) return;
    const int saved = dc.SaveDC();
    const CRect fill(VGDtoI(inside.x1), VGDtoI(inside.y1), VGDtoI(inside.x2), VGDtoI(inside.y2));
    dc.FillSolidRect(&fill, GetPaperCol());
    CPen pen(PS_SOLID, 1, 0x808080);
    dc.SelectObject(&pen);
    POINT outline[5];
    const VPt corners[4] = {c1, c2, c3, c4};
    // The fifth point is corner 4 % 4 = 0, which closes the outline. The corners are not cut to
    // the view, so an edge lying outside does not appear as a line along the view's border.
    for (int i = 0; i < 5; ++i) {
        outline[i].x = VGDtoI(corners[i % 4].x);
        outline[i].y = VGDtoI(corners[i % 4].y);
    }
    dc.Polyline(outline, 5);
    dc.RestoreDC(saved);
}

void VCanvas::PaintBkgnd(CDC& dc, const VMatrix& m, const CRect& client, const VRect& paper)
{
    const int saved = dc.SaveDC();
    // Leaves the paper's area out of the fill, so it is not painted twice. RestoreDC lifts the
    // exclusion again.
    if (IsPaintBkgndPaperClip()) {
        const VPt a = VPtCopy(paper.x1, paper.y1) * m;
        const VPt b = VPtCopy(paper.x2, paper.y2) * m;
        dc.ExcludeClipRect(VGDtoI(std::min(a.x, b.x)), VGDtoI(std::min(a.y, b.y)), VGDtoI(std::max(a.x, b.x)),
                           VGDtoI(std::max(a.y, b.y)));
    }
    dc.FillSolidRect(&client, GetBackCol());
    dc.RestoreDC(saved);
}

// ---- the live layer

void VCanvas::DrawCursor(CDC* dc, const VPt& paper)
{
    if (!dc || d->cursorType == 0) return;
    const CPoint p = PaperToClient(paper);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(p)) return;
    const int saved = dc->SaveDC();
    CPen pen(PS_DOT, 1, 0x800000);
    dc->SelectObject(&pen);
    // This mode inverts, so drawing the same cross-hair a second time removes it. An erase must
    // therefore use the same point and cursor type as the drawing did.
    dc->SetROP2(R2_NOTXORPEN);
    if (d->cursorType == 1) {
        dc->MoveTo(client.left, p.y);
        dc->LineTo(client.right, p.y);
        dc->MoveTo(p.x, client.top);
        dc->LineTo(p.x, client.bottom);
    } else if (d->cursorType == 2) {
        dc->MoveTo(p.x - 50, p.y);
        // LineTo leaves out its end point, hence 51: for p.x 200 the line covers 150 to 250, with
        // equal arms.
        dc->LineTo(p.x + 51, p.y);
        dc->MoveTo(p.x, p.y - 50);
        dc->LineTo(p.x, p.y + 51);
    }
    dc->RestoreDC(saved);
}

// Switches the live layer on or off and keeps liveOn in step with the window. A call for the state
// already held does nothing, because a second inverting pass would undo the first.
void VCanvas::RedrawCursor(int on)
{
    const int want = on ? 1 : 0;
    if (d->mouseType == 2 || (d->liveOn ? 1 : 0) == want) return;
    if (want && d->mouseType != 1 && !IsCursorInClient()) return;
    // With the cursor outside the view nothing is drawn, so nothing may count as shown: the next
    // erase would draw what the command holds by then (a point typed meanwhile) and leave it.
    if (want && !d->cursorInside) return;
    VCanvasEvent* top = GetNowVCanvasEvent();
    std::unique_ptr<CDC> dc = GetDC();
    // The erase uses the points stored at the last drawing; the new ones are stored only further
    // down.
    if (!want) {
        if (top)
            top->OnRubber(dc.get(), d->rubPaper, d->rubUser, 1);
        else
            OnRubber(dc.get(), d->rubPaper, d->rubUser, 1);
        if (top && d->cursorInside) DrawCursor(dc.get(), d->curPaper);
    } else if (top && d->cursorInside) {
        DrawCursor(dc.get(), d->curPaper);
    }
    d->liveOn = want;
    if (want && d->cursorInside) {
        // The rubber point starts from the current point and may then be moved by the snap hook.
        // The cross-hair keeps the unsnapped point.
        d->rubPaper = d->curPaper;
        d->rubUser = d->curUser;
        if (top) {
            top->OnSnapEvent(&d->rubPaper, &d->rubUser);
            top->OnRubber(dc.get(), d->rubPaper, d->rubUser, 0);
        } else {
            OnSnapEvent(&d->rubPaper, &d->rubUser);
            OnRubber(dc.get(), d->rubPaper, d->rubUser, 0);
        }
    }
}

void VCanvas::MoveMonitorON()
{
    if (d->stack.GetNum() > 0) RedrawCursor(1);
}

// Erases a command's live layer before its points change. With an empty stack it does nothing, and
// callers erase the view's own band themselves.
void VCanvas::MoveMonitorOFF()
{
    if (d->stack.GetNum() == 0 || d->mouseType == 2 || !d->liveOn) return;
    std::unique_ptr<CDC> dc = GetDC();
    if (VCanvasEvent* top = GetNowVCanvasEvent()) {
        top->OnRubber(dc.get(), d->rubPaper, d->rubUser, 1);
        if (d->cursorInside) DrawCursor(dc.get(), d->curPaper);
    } else {
        OnRubber(dc.get(), d->rubPaper, d->rubUser, 1);
    }
    d->liveOn = 0;
}

BYTE VCanvas::GetCursorType() const { return d->cursorType; }

void VCanvas::SetCursorType(BYTE type) { d->cursorType = type; }
