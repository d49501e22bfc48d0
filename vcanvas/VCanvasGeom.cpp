// The view's geometry: the paper fitted into the window, the zoom rectangle and its history, the
// scroll bars and scrolling, the size notification and the built-in view commands.

#include "VCanvas.h"

#include "CFrameWnd.h"
#include "VCanvasEvent.h"
#include "VCanvasState.h"
#include "VCanvasWnd.h"
#include "VGDist.h"
#include "VGeom.h"

#include <QScrollBar>

#include <cmath>

namespace {

// Shared by every view: the size change that insets a view for its rulers is under way.
bool g_rulerInsetRunning = false;

// S shown in T as large as fits, centred, undistorted, y flipped.
VMatrix Fit(const VRect& s, const VRect& t)
{
    const double ws = s.GetDx(), hs = s.GetDy();
    double k = 1.0;
    // The smaller ratio keeps all of S visible. For S of 200 by 100 in T of 800 by 600, k is
    // min(4, 6) = 4, leaving 100 pixels free above and below. An S without width or height keeps k
    // at 1, which avoids dividing by zero.
    if (!(std::fabs(ws) <= 1e-16 || std::fabs(hs) <= 1e-16)) k = std::min(t.GetDx() / ws, t.GetDy() / hs);
    const VPt cs = s.GetCenter(), ct = t.GetCenter();
    VMatrix m;
    // The order matters: the centre of S goes to the origin, is scaled there, and then moves to
    // the centre of T. The negative y factor turns paper y, which grows upward, into client y,
    // which grows downward.
    m.Move(-cs.x, -cs.y);
    m.Scale(k, -k);
    m.Move(ct.x, ct.y);
    return m;
}

void ScaleAbout(VRect& r, const VPt& c, double k)
{
    r.x1 = c.x + (r.x1 - c.x) * k;
    r.x2 = c.x + (r.x2 - c.x) * k;
    r.y1 = c.y + (r.y1 - c.y) * k;
    r.y2 = c.y + (r.y2 - c.y) * k;
}

void MoveBy(VRect& r, double dx, double dy)
{
    r.x1 += dx;
    r.x2 += dx;
    r.y1 += dy;
    r.y2 += dy;
}

// Halves go up for both signs: 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUp(double v) { return VGDtoI(std::floor(v + 0.5)); }

} // namespace

// ---- conversions

VPt VCanvas::ClientToPaper(const CPoint& p) const { return VPtCopy(p.x, p.y) * d->cpMat; }

VPt VCanvas::PaperToUser(const VPt& paper) const
{
    VPt u = paper;
    VMatrixPU(u, ~d->upMat);
    return u;
}

CPoint VCanvas::PaperToClient(const VPt& p) const
{
    const VPt c = p * d->pcMat;
    return CPoint(VGDtoI(c.x), VGDtoI(c.y));
}

// ---- the refresh

void VCanvas::RequestFullRedraw() { d->fullRedraw = 1; }

// The matrices come first because the scroll bars take their units from pcMat. While updates are
// stopped, none of this runs, so changed rectangles are stored but the matrices stay as they were.
void VCanvas::Refresh()
{
    if (d->stopUpdate) return;
    UpdateMat();
    SetScrollBar();
    if (d->mouseType == 1) OnMouseMove1(100, CursorClientPos());
    Invalidate(TRUE);
    if (d->rulerShown && d->host) d->host->InvalidateRuler();
}

void VCanvas::UpdateView() { Refresh(); }

int VCanvas::IsStopUpdateView() const { return d->stopUpdate ? 1 : 0; }

// Clearing the stop does not refresh by itself; a call to Refresh or UpdateView has to follow to
// show changes made meanwhile.
void VCanvas::SetStopUpdateView(int stop) { d->stopUpdate = stop ? 1 : 0; }

// ---- paper and normal display

void VCanvas::SetPaper(const VPaper& p)
{
    d->paper = p;
    // While zoomed, the current rectangle is put through SetZoomRect again, so the zoom stays.
    // Otherwise the state drops to 0, which means there is no zoom for ChgViewRect to return to.
    if (d->viewState == 1) {
        const VRect z = d->zoomRect;
        SetZoomRect(z);
        return;
    }
    d->viewState = 0;
    RequestFullRedraw();
    Refresh();
}

const VPaper& VCanvas::GetPaper() const { return d->paper; }

void VCanvas::SetNormalDispAreaOffset(int offset)
{
    if (static_cast<double>(offset) == d->normalOffset && d->normalMode == 0) return;
    d->normalMode = 0;
    d->normalOffset = offset;
    if (d->viewState == 1) {
        const VRect z = d->zoomRect;
        SetZoomRect(z);
        return;
    }
    d->viewState = 0;
    RequestFullRedraw();
    Refresh();
}

void VCanvas::SetNormalDispAreaRect(const VRect& r)
{
    if (r == d->normalRect && d->normalMode == 1) return;
    d->normalMode = 1;
    d->normalRect = r;
    if (d->viewState == 1) {
        const VRect z = d->zoomRect;
        SetZoomRect(z);
        return;
    }
    d->viewState = 0;
    RequestFullRedraw();
    Refresh();
}

// ---- matrices

void VCanvas::UpdateMat()
{
    CRect client;
    GetClientRect(&client);
    VRect c(client.left, client.top, client.right, client.bottom);
    if (d->viewState == 1) {
        d->pcMat = Fit(d->zoomRect, c);
    } else {
        VRect a;
        // Mode 0 shows the paper's outer rectangle widened by the offset, so a negative offset
        // cuts into the paper. The other mode shows the rectangle set by SetNormalDispAreaRect.
        if (d->normalMode == 0) {
            a = d->paper.GetOutRect(0);
            a.x1 -= d->normalOffset;
            a.y1 -= d->normalOffset;
            a.x2 += d->normalOffset;
            a.y2 += d->normalOffset;
        } else {
            a = d->normalRect;
        }
        d->pcMat = Fit(a, c);
    }
    d->cpMat = ~d->pcMat;
    d->pcMat = ~d->cpMat;
    // viewRect becomes the whole client area in paper units, margins included: an area of 200 by
    // 100 shown at 4 pixels per unit in 800 by 600 gives 200 by 150. While zoomed it keeps the
    // last normal area, which SetZoomRect uses as its measure.
    if (d->viewState != 1) {
        c.Sort();
        const VPt a = VPtCopy(c.x1, c.y1) * d->cpMat;
        const VPt b = VPtCopy(c.x2, c.y2) * d->cpMat;
        d->viewRect = VRect(a.x, b.y, b.x, a.y);
        d->viewRect.Sort();
    }
}

const VMatrix& VCanvas::PCMat() const { return d->pcMat; }
const VMatrix& VCanvas::CPMat() const { return d->cpMat; }
const VRect& VCanvas::GetRect() const { return d->viewRect; }
const VRect& VCanvas::GetZoomRect() const { return d->zoomRect; }
int VCanvas::IsZoom() const { return d->viewState == 1 ? 1 : 0; }

// Computed from the matrix in force, so when the zoom rectangle has other proportions than the
// window, the result is larger than that rectangle.
VRect VCanvas::GetDispRect() const
{
    CRect client;
    GetClientRect(&client);
    VRect v(VPtCopy(client.left, client.top) * d->cpMat, VPtCopy(client.right, client.bottom) * d->cpMat);
    v.Sort();
    return v;
}

// ---- zoom and history

void VCanvas::SetZoomRect(const VRect& rect)
{
    // A rectangle without width or height is ignored and the view stays as it is.
    if (VIsZero(rect.GetDx()) || VIsZero(rect.GetDy())) return;
    VRect z = rect;
    const VPt c = z.GetCenter();
    const VRect n = d->viewRect;
    const double limit = VCanvasState::kZoomLimit;
    // Each step scales both sides about the same centre, so the proportions survive: if the width
    // is twice the allowed one, the height is halved as well. The first and third steps limit
    // zooming out, the other two zooming in.
    if (z.GetDx() > n.GetDx() * limit) ScaleAbout(z, c, n.GetDx() * limit / z.GetDx());
    if (n.GetDx() / limit > z.GetDx()) ScaleAbout(z, c, (n.GetDx() / limit) / z.GetDx());
    if (z.GetDy() > n.GetDy() * limit) ScaleAbout(z, c, n.GetDy() * limit / z.GetDy());
    if (n.GetDy() / limit > z.GetDy()) ScaleAbout(z, c, (n.GetDy() / limit) / z.GetDy());
    z.Sort();
    d->zoomRect = z;
    // Asking for exactly the normal area counts as normal display. State 2 differs from 0 in that
    // ChgViewRect may still switch back to a zoom, and no history entry is made.
    if (d->zoomRect == n) {
        d->viewState = 2;
    } else {
        // A new zoom made after stepping back drops the entries ahead of the current position
        // before it is added, so the newest entry is always last.
        if (d->historyRec) {
            while (d->history.GetNum() > d->historyIdx + 1) d->history.Del(d->history.GetNum() - 1, 1);
            d->history.Add(new VRect(d->zoomRect));
            d->historyIdx = d->history.GetNum() - 1;
            // At most ten entries remain. The eleventh gets index 10; deleting the oldest moves it
            // to 9, and the index must follow.
            while (d->history.GetNum() >= 11) {
                d->history.Del(0, 1);
                --d->historyIdx;
            }
        }
        d->viewState = 1;
    }
    RequestFullRedraw();
    Refresh();
}

// Keeps the size of the shown area and moves its middle to the given point. Starting from normal
// display, this usually turns into a zoom.
void VCanvas::SetZoomRectMove(const VPt& center)
{
    VRect v = GetDispRect();
    const VPt c = v.GetCenter();
    MoveBy(v, center.x - c.x, center.y - c.y);
    SetZoomRect(v);
}

int VCanvas::GetIdxRectNum() const { return d->history.GetNum(); }

int VCanvas::GetIdxRectNowIdx() const { return d->historyIdx; }

const VRect& VCanvas::GetIdxRect(int i) const
{
    // An index outside the history gives the rectangle of the current display instead, so a valid
    // reference comes back in either case.
    if (i >= 0 && i < d->history.GetNum()) return *static_cast<const VRect*>(d->history.Get(i));
    return d->viewState == 1 ? d->zoomRect : d->viewRect;
}

void VCanvas::ChgViewIdxRect(int i)
{
    const int count = d->history.GetNum();
    int j;
    if (i == -1) {
        // While zoomed, the current entry is already on screen, so going back means the one before
        // it. From normal display the current entry itself is shown again. Below 0 it wraps: with
        // four entries at index 0, j becomes 3; with an empty history it stays negative and
        // nothing happens.
        j = d->historyIdx - (d->viewState == 1 ? 1 : 0);
        if (j < 0) j = count - 1;
        if (j < 0) return;
    } else if (i == -2) {
        j = d->historyIdx + 1;
        if (j >= count) j = 0;
    } else {
        j = i;
        if (j < 0) return;
    }
    if (j >= count) return;
    // With recording off, SetZoomRect neither cuts off the later entries nor adds this one again,
    // so stepping leaves the history intact.
    d->historyRec = 0;
    d->historyIdx = j;
    const VRect r = *static_cast<const VRect*>(d->history.Get(j));
    SetZoomRect(r);
    d->historyRec = 1;
}

void VCanvas::ChgViewRect(int flag)
{
    if (d->viewState == 0) return;
    if (flag) {
        const VRect z = d->zoomRect;
        SetZoomRect(z);
        return;
    }
    // SetZoomRect overwrites zoomRect with the normal area. Putting the old one back afterwards
    // lets a later call with a flag return to that zoom.
    const VRect keep = d->zoomRect;
    const VRect n = d->viewRect;
    SetZoomRect(n);
    d->zoomRect = keep;
}

void VCanvas::MoveViewRect(int direction, double* factor)
{
    VRect v = GetDispRect();
    // The factor counts from 1: 2.0 moves by one whole screen, 1.5 by half of one. Paper y grows
    // upward, so adding dy shows what lies higher up.
    const double f = (factor ? *factor : GetScrollPercent()) - 1.0;
    const double dx = v.GetDx() * f, dy = v.GetDy() * f;
    switch (direction) {
    case 0:
    case 11: MoveBy(v, -dx, 0); break;
    case 1:
    case 10: MoveBy(v, dx, 0); break;
    case 2:
    case 13: MoveBy(v, 0, dy); break;
    case 3:
    case 12: MoveBy(v, 0, -dy); break;
    case 4:
    case 17: MoveBy(v, -dx, dy); break;
    case 5:
    case 16: MoveBy(v, -dx, -dy); break;
    case 6:
    case 15: MoveBy(v, dx, dy); break;
    case 7:
    case 14: MoveBy(v, dx, -dy); break;
    default: break;
    }
    SetZoomRect(v);
}

// A factor below 1 shrinks the shown area and so magnifies. The given point keeps its place on the
// screen: with 0 to 100 shown, point 25 and factor 0.5, the area becomes 12.5 to 62.5 and the
// point is still a quarter of the way in. The limits in SetZoomRect may alter this.
void VCanvas::ZoomAbout(const VPt& center, double factor)
{
    VRect v = GetDispRect();
    ScaleAbout(v, center, factor);
    SetZoomRect(v);
}

// ---- edge zones

int VCanvas::GetViewRectMode(const CPoint& p)
{
    if (!d->scrollEnabled || !IsMoveViewRect()) return -1;
    const int w = static_cast<int>(GetMoveViewRectLimit());
    CRect c;
    GetClientRect(&c);
    const bool topBand = c.top <= p.y && p.y <= c.top + w;
    const bool bottomBand = c.bottom - w <= p.y && p.y <= c.bottom;
    // The results match the directions 0 to 7 of MoveViewRect. Left is tested before right and top
    // before bottom, so in a window too small for both bands the first one wins.
    if (c.left <= p.x && p.x <= c.left + w) return topBand ? 4 : bottomBand ? 5 : 0;
    if (c.right - w <= p.x && p.x <= c.right) return topBand ? 6 : bottomBand ? 7 : 1;
    if (topBand) return 2;
    if (bottomBand) return 3;
    return -1;
}

// ---- scroll bars

void VCanvas::ShowScrlBar(int show)
{
    d->scrollEnabled = show ? 1 : 0;
    if (!show) {
        // Without scrolling the bars go away and the units fall back.
        d->scrollUpdating = 1;
        d->bar[0] = VCanvasScrollInfo();
        d->bar[1] = VCanvasScrollInfo();
        ApplyScrollInfo(SB_HORZ);
        ApplyScrollInfo(SB_VERT);
        if (d->barsShown) {
            d->barsShown = 0;
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        d->unitX = d->unitY = 1.0;
        d->cmd->stepFactorX = d->cmd->stepFactorY = 1.0;
        d->scrollUpdating = 0;
    } else {
        SetScrollBar();
    }
}

void VCanvas::SetScrollBar()
{
    if (!d->scrollEnabled) return;
    // While this is set, InsetForRulers makes no new inset, so a resize caused by bars appearing
    // or vanishing does not shift the window again.
    d->scrollUpdating = 1;
    if (d->viewState == 1) {
        const VRect& z = d->zoomRect;
        const VRect u = z | d->paper.GetOutRect(0);
        // One scroll position normally equals one pixel. If the range would reach 2e9 positions,
        // it is held there, within a 32-bit int, and the unit grows instead.
        double unitX = 1.0 / d->pcMat.GetScaleX();
        double rangeX = u.GetDx() / unitX;
        if (rangeX >= 2e9) {
            rangeX = 2e9;
            unitX = u.GetDx() / 2e9;
        }
        double unitY = 1.0 / d->pcMat.GetScaleY();
        double rangeY = u.GetDy() / unitY;
        if (rangeY >= 2e9) {
            rangeY = 2e9;
            unitY = u.GetDy() / 2e9;
        }
        d->unitX = unitX;
        d->unitY = unitY;
        d->cmd->stepFactorX = unitX;
        d->cmd->stepFactorY = unitY;
        VCanvasScrollInfo& h = d->bar[SB_HORZ];
        VCanvasScrollInfo& v = d->bar[SB_VERT];
        h.page = RoundHalfUp(z.GetDx() / unitX);
        h.max = RoundHalfUp(z.GetDx() / unitX + rangeX);
        v.page = RoundHalfUp(z.GetDy() / unitY);
        v.max = RoundHalfUp(z.GetDy() / unitY + rangeY);
        // The position marks the middle of the window, not its edge. With unit 0.25, paper from 0
        // to 400 and a zoom from 100 to 300, page is 800, max is 2400 and pos is 400 + 400 = 800.
        // Since positions run from 0 to max - page = 1600, either edge of the paper can reach the
        // middle.
        h.pos = RoundHalfUp((z.x1 - u.x1) / unitX) + h.page / 2;
        v.pos = RoundHalfUp((u.y2 - z.y2) / unitY) + v.page / 2;
        h.trackPos = h.pos;
        v.trackPos = v.pos;
        ApplyScrollInfo(SB_HORZ);
        ApplyScrollInfo(SB_VERT);
        if (!d->barsShown) {
            d->barsShown = 1;
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    } else {
        d->bar[SB_HORZ] = VCanvasScrollInfo();
        d->bar[SB_VERT] = VCanvasScrollInfo();
        ApplyScrollInfo(SB_HORZ);
        ApplyScrollInfo(SB_VERT);
        if (d->barsShown) {
            d->barsShown = 0;
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        d->unitX = d->unitY = 1.0;
        d->cmd->stepFactorX = d->cmd->stepFactorY = 1.0;
    }
    d->scrollUpdating = 0;
}

void VCanvas::Scrolling(UINT bar, UINT code, UINT delta)
{
    if (bar > 1) return;
    VCanvasScrollInfo& s = d->bar[bar];
    int c = 0;
    switch (code) {
    case SB_LINEUP: c = -s.page / 10; break;
    case SB_LINEDOWN: c = s.page / 10; break;
    case SB_PAGEUP: c = -(8 * s.page) / 10; break;
    case SB_PAGEDOWN: c = (8 * s.page) / 10; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: c = s.trackPos - s.pos; break;
    case SB_ENDSCROLL:
        RequestFullRedraw();
        Invalidate(TRUE);
        return;
    // A relative move, as sent by the drag pan; the cast restores the sign.
    case 0xFFFF: c = static_cast<int>(delta); break;
    default: return;
    }
    if (c == 0) return;
    // Clamps the step to what is left on either side: with pos 800, max 2400 and page 800, it may
    // be -800 to 800.
    const int dd = std::max(-s.pos, std::min(c, s.max - s.page - s.pos));
    if (dd == 0) return;
    const int next = s.pos + dd;
    if (next < 0 || next > s.max - s.page) return;
    const double scale = bar == SB_HORZ ? d->pcMat.GetScaleX() : d->pcMat.GetScaleY();
    const double unit = bar == SB_HORZ ? d->unitX : d->unitY;
    // The shift is rounded to whole pixels by size and gets its sign afterwards, so equal steps in
    // opposite directions cancel out.
    const int mag = RoundHalfUp(std::fabs(dd * unit * scale));
    const int p = dd < 0 ? -mag : mag;
    if (bar == SB_HORZ) {
        const double m = p * d->cpMat.GetScaleX();
        d->zoomRect.x1 += m;
        d->zoomRect.x2 += m;
    } else {
        // Scrolling down lowers the paper y of the shown area, hence the subtraction.
        const double m = p * d->cpMat.GetScaleY();
        d->zoomRect.y1 -= m;
        d->zoomRect.y2 -= m;
    }
    if (p == 0) return;
    s.pos = next;
    s.trackPos = next;
    ApplyScrollInfo(bar);
    if (bar == SB_HORZ)
        d->pcMat.Move(-p, 0);
    else
        d->pcMat.Move(0, -p);
    // The zoom rectangle, position and both matrices have now moved by the same amount without
    // SetZoomRect, so scrolling adds nothing to the history.
    d->cpMat = ~d->pcMat;
    if (d->rulerShown && d->host && d->host->GetVFrmWnd()) {
        CFrameWnd* frame = d->host->GetVFrmWnd();
        const QPoint origin = frame->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
        const int vx = origin.x(), vy = origin.y(), w = width(), h = height();
        const int L = d->rulerW, U = d->rulerH;
        // Only the ruler running along the scrolled direction changes, so just its strip is
        // invalidated, in the frame's coordinates.
        if (bar == SB_HORZ) {
            const CRect strip(vx - 8, vy - U, vx + w, vy);
            frame->InvalidateRect(&strip, TRUE);
        } else {
            const CRect strip(vx - L, vy - U + 1, vx, vy + h);
            frame->InvalidateRect(&strip, TRUE);
        }
    }
    if (d->scrollUpdating) RequestFullRedraw();
    Invalidate(TRUE);
}

// ---- size

// The size notice of the client area. The inset of the window for the rulers is made when the
// window itself is sized (InsetForRulers), before its client area is laid out.
void VCanvas::OnSize(UINT type, int cx, int cy) { HandleSize(cx, cy); }

bool VCanvas::InsetForRulers()
{
    if (d->insetPending) {
        // The deferred notice of an inset made while hidden.
        d->insetPending = false;
        return false;
    }
    if (!d->rulerShown || g_rulerInsetRunning || d->scrollUpdating) return false;
    QRect g = geometry();
    // Moving the left and top edges leaves right and bottom in place, so the window shrinks: with
    // a ruler width of 20, a left edge at 100 goes to 121.
    g.setLeft(g.left() + d->rulerW + 1);
    g.setTop(g.top() + d->rulerH + 1);
    // setGeometry can bring a size event back here before it returns; the flag stops that from
    // insetting twice.
    g_rulerInsetRunning = true;
    setGeometry(g);
    g_rulerInsetRunning = false;
    // A hidden window gets the notice of this inset when it is shown.
    if (!isVisible()) d->insetPending = true;
    return true;
}

void VCanvas::HandleSize(int cx, int cy)
{
    // Sizes of 16 or less are not worth a refresh but are still remembered, so growing back to the
    // former size counts as a change.
    if (cx > 16 && cy > 16 && (cx != d->lastCx || cy != d->lastCy)) {
        RequestFullRedraw();
        Refresh();
    }
    d->lastCx = cx;
    d->lastCy = cy;
}

// ---- view commands

void VCanvas::ViewCommandRun(UINT n)
{
    // The commands run clockwise from left while MoveViewRect has its own numbering, which this
    // table translates: command 8 takes entry 2 and moves up.
    static const int kDirections[8] = {0, 4, 2, 6, 1, 7, 3, 5};
    CRect client;
    GetClientRect(&client);
    const CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    const auto centreOnCursor = [&]() {
        const CPoint cur = CursorClientPos();
        if (cur == centre) return;
        // The paper point must be read before the cursor and the view move. Afterwards the cursor
        // sits in the middle of the window, over the same paper point.
        const VPt p = ClientToPaper(cur);
        const QPoint g = viewport()->mapToGlobal(QPoint(centre.x, centre.y));
        SetCursorPos(g.x(), g.y());
        SetZoomRectMove(p);
    };
    const double zoom = GetZoomPercent();
    switch (n) {
    case 1:
        RequestFullRedraw();
        Invalidate(TRUE);
        break;
    case 2: ChgViewRect(d->viewState == 1 ? 0 : 1); break;
    case 3: ShowRuler(IsRuler() ? 0 : 1); break;
    case 4: d->cmd->Arm(this, VCANVASCMD_PAN); break;
    case 5: centreOnCursor(); break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13: MoveViewRect(kDirections[n - 6]); break;
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: {
        double whole = 2.0;
        MoveViewRect(kDirections[n - 14], &whole);
        break;
    }
    case 22: d->cmd->Arm(this, VCANVASCMD_ZOOMWINDOW); break;
    case 23: ZoomAbout(GetDispRect().GetCenter(), 1.0 / zoom); break;
    case 24: {
        const CPoint cur = CursorClientPos();
        // With the cursor outside the client area there is no point to zoom about, so the command
        // does nothing.
        if (client.PtInRect(cur)) ZoomAbout(ClientToPaper(cur), 1.0 / zoom);
        break;
    }
    case 25:
        centreOnCursor();
        ZoomAbout(GetDispRect().GetCenter(), 1.0 / zoom);
        break;
    case 26: ZoomAbout(GetDispRect().GetCenter(), zoom); break;
    case 27: {
        const CPoint cur = CursorClientPos();
        if (client.PtInRect(cur)) ZoomAbout(ClientToPaper(cur), zoom);
        break;
    }
    case 28:
        centreOnCursor();
        ZoomAbout(GetDispRect().GetCenter(), zoom);
        break;
    case 29: ChgViewIdxRect(-1); break;
    case 30: ChgViewIdxRect(-2); break;
    case 31: SetZoomRect(d->paper.GetOutRect(0)); break;
    default: break;
    }
}

void VCanvas::OnViewCommand(UINT id)
{
    // Only the top command hears of view commands; with an empty stack they are dropped.
    if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnViewCommand(id);
}

void VCanvas::OnUpdateViewCommand(CCmdUI* ui)
{
    if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnUpdateViewCommand(ui);
}
