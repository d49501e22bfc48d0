// The view as a window: construction and destruction, the translation of Qt's events into the
// view's message handlers, the cursor request and the overridable defaults.

#include "VCanvas.h"

#include "VCanvasCursors.h"
#include "VCanvasEvent.h"
#include "VCanvasState.h"
#include "VCapture.h"
#include "VPostMessage.h"
#include "VSetInstance.h"
#include "VWinMsgUi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

// Turns what Qt reports into Windows-style calls on the view's own handlers. Events for the scroll
// area itself (posted messages, capture notices, keys) come in through event(), while painting,
// sizing and the mouse come in through viewportEvent(), since the viewport is the client area.
// State shared between handlers sits in d, which the constructor fills before it calls OnCreate().
// Drawing goes into the surface's image, and a paint event redraws the invalid part of it before
// showing it. Scroll bar actions become scroll codes, and the bars are then set back to the
// position held in d->bar.
V_IMPLEMENT_DYNAMIC(VCanvas, CObject)

HINSTANCE VCanvasGetInstance()
{
    // Only the address is used: it is unique and stays valid for the whole run, so it can serve as
    // a module handle.
    static const char module = 0;
    return &module;
}

namespace {

// Ends a scroll-bar interaction (the button's release) as the platform's end-scroll code.
class VScrollEndFilter : public QObject {
public:
    // As a child of parent the filter is deleted by Qt together with it, so no one else has to
    // keep or free it.
    VScrollEndFilter(QObject* parent, std::function<void(QObject*)> onEnd) : QObject(parent), m_onEnd(std::move(onEnd))
    {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Any button's release counts. The callback runs before the scroll bar handles the
        // release, and the event is passed on so that the bar still gets it.
        if (event->type() == QEvent::MouseButtonRelease) m_onEnd(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*)> m_onEnd;
};

CPoint ToCPoint(const QPointF& p)
{
    // Rounds down instead of cutting off: -0.5 becomes -1, which is outside the client area, where
    // a plain cast would give 0 and place the point inside.
    return CPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

} // namespace

VCanvas::VCanvas(QWidget* parent) : QAbstractScrollArea(parent), CWnd(this), d(std::make_unique<VCanvasState>())
{
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and neither OnMouseMove() nor
    // the hover cursor would follow a free pointer.
    viewport()->setMouseTracking(true);
    // These settings keep Qt from filling the viewport before a paint. The surface supplies the
    // pixels, so a fill would only cause flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAutoFillBackground(false);
    d->surface = std::make_unique<VWndSurface>(viewport());
    {
        VSetInstance module(VCanvasGetInstance());
        d->cmd = std::make_unique<VCanvasCmd>();
        d->hint = new VCanvasOPHint(this);
        d->cursors[0] = VLoadStandardCursor(IDC_ARROW);
        // Slot i takes resource 20001 + i, so slots 1 to 9 load 20002 to 20010, and slot 0 keeps
        // the standard arrow. The cursors array only borrows what ownCursors holds, so an entry of
        // one must not be replaced without the other.
        for (int i = 1; i <= 9; ++i) {
            d->ownCursors[i] = VCanvasLoadCursor(20001 + i);
            d->cursors[i] = d->ownCursors[i].get();
        }
    }
    GetKeyState(0); // starts following the keys the application sees
    SetupScrollBars();
    // A virtual call made in a constructor reaches VCanvas's own version: an OnCreate() overridden
    // in a derived class does not run here.
    OnCreate();
}

VCanvas::~VCanvas()
{
    // Commands end first, while the surface, the hint and the rest of the state still exist. The
    // derived part of the object is already gone, so virtual calls made from here reach VCanvas's
    // versions.
    CmdQuit(-101);
    // The list stores the objects as plain values and does not delete them, so each is cast back
    // and deleted before the list is cleared.
    for (int i = 0; i < d->parked.GetNum(); ++i) delete reinterpret_cast<VCanvasEvent*>(d->parked.Get(i));
    d->parked.Clear();
    // Objects whose start message never came are the view's too.
    for (VCanvasEvent* e : d->handedOver) delete e;
    d->handedOver.clear();
    // The capture must not go on naming a window that is being destroyed.
    if (GetCapture() == this) ReleaseCapture();
    d->bmp.reset();
    if (d->hint) delete d->hint.data();
    d->cmd.reset();
}

int VCanvas::OnCreate()
{
    SetScrollBar();
    if (d->hint) d->hint->Create(12);
    return 0;
}

// ---- host

VCanvasWnd* VCanvas::GetVCanvasWnd() const { return d->host; }

void VCanvas::SetVCanvasWnd(VCanvasWnd* host) { d->host = host; }

// ---- window services

void VCanvas::GetClientRect(RECT* rect) const
{
    // The rectangle starts at 0, 0 and leaves out the scroll bars and margins, as it measures the
    // viewport. Right and bottom lie one past the last pixel. A null pointer is ignored.
    if (rect) *rect = CRect(0, 0, viewport()->width(), viewport()->height());
}

void VCanvas::InvalidateRect(const RECT* rect, BOOL erase) { d->surface->Invalidate(rect, erase); }

std::unique_ptr<CDC> VCanvas::GetDC() { return d->surface->GetDC(); }

const QImage& VCanvas::GetScreenImage() const { return d->surface->Image(); }

// ---- Qt events

bool VCanvas::event(QEvent* e)
{
    if (e->type() == VMessageEvent::EventType()) {
        MSG m = static_cast<VMessageEvent*>(e)->Msg();
        // The message is addressed to this view whatever window it named when posted. The result
        // of PreTranslateMessage() is not used: the event counts as handled either way.
        m.hwnd = this;
        PreTranslateMessage(&m);
        return true;
    }
    if (e->type() == VCaptureChangedEvent::EventType()) {
        // The gaining window is wrapped in a local object, so OnCaptureChanged() must not keep the
        // pointer after it returns. It gets null when no widget took the capture.
        CWnd gainer(static_cast<VCaptureChangedEvent*>(e)->NewHolder());
        OnCaptureChanged(gainer.GetWidget() ? &gainer : nullptr);
        return true;
    }
    switch (e->type()) {
    // Calling the handler directly bypasses QWidget's use of Tab for moving the focus. Returning
    // true does not hold back a key the handler ignored, since Qt also looks at the accepted flag
    // before it stops passing the key to parents.
    case QEvent::KeyPress:
        // Tab and Backtab reach the command like every other key.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    case QEvent::KeyRelease: keyReleaseEvent(static_cast<QKeyEvent*>(e)); return true;
    case QEvent::WindowDeactivate:
        // The button's release may go to another window after deactivation, so the capture is not
        // held until then.
        if (HasCapture()) ReleaseCapture();
        break;
    case QEvent::Resize:
        // The rulers' strip is left free first; the nested notice lays the client area out.
        if (InsetForRulers()) return true;
        break;
    case QEvent::Show: {
        // The size notices held back while hidden have come by now.
        const bool handled = QAbstractScrollArea::event(e);
        d->insetPending = false;
        return handled;
    }
    default: break;
    }
    return QAbstractScrollArea::event(e);
}

// Returning true keeps the scroll area's own handling away from the event; what is not listed
// falls through to the base class.
bool VCanvas::viewportEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Paint: {
        CRect box;
        BOOL erase = FALSE;
        // With nothing invalid, OnDraw() is skipped and the kept image is simply shown again,
        // including any live figures drawn on it.
        if (d->surface->TakeInvalid(&box, &erase)) {
            VSurfaceDC dc(&d->surface->Image(), nullptr);
            // Pixels outside the invalid box must keep what they show, because inverted figures
            // there are erased later by drawing them a second time.
            dc.IntersectClipRect(&box);
            if (erase) OnEraseBkgnd(&dc);
            OnDraw(&dc);
        }
        d->surface->Present(static_cast<QPaintEvent*>(e));
        return true;
    }
    case QEvent::Resize: {
        const QSize s = static_cast<QResizeEvent*>(e)->size();
        // The image takes its new size and is wholly invalidated before OnSize() runs, so whatever
        // the handler draws meets a surface of the right size.
        d->surface->Resize(s);
        d->surface->Invalidate(nullptr, TRUE);
        OnSize(SIZE_RESTORED, s.width(), s.height());
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: DispatchMouse(e); return true;
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(e);
        // The vertical turn wins; the horizontal one is used only when there is no vertical part.
        // A delta of (0, 120) gives 120, and (-120, 0) gives -120.
        const int dy = w->angleDelta().y() != 0 ? w->angleDelta().y() : w->angleDelta().x();
        // Limited before the cast, which would otherwise wrap: 40000 becomes 32767 and not -25536.
        const short delta = static_cast<short>(std::max(-32768, std::min(32767, dy)));
        // The wheel handler takes screen coordinates, unlike the other mouse handlers, which take
        // client ones.
        const CPoint screen = ToCPoint(w->globalPosition());
        const BOOL handled = OnMouseWheel(VMouseKeyFlags(w->buttons(), w->modifiers()), delta, screen);
        // A turn the view does not use stays unaccepted, so Qt can offer it to the parent widgets.
        w->setAccepted(handled != 0);
        return true;
    }
    case QEvent::Leave:
        // Without a button held the view sees no move outside itself; the move that leaves is made here.
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            OnMouseMove(VMouseKeyFlags(Qt::NoButton, QGuiApplication::keyboardModifiers()), CursorClientPos());
        }
        return true;
    // The right button is handled through its press and release messages, so Qt's separate menu
    // request is swallowed.
    case QEvent::ContextMenu: return true;
    default: break;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void VCanvas::DispatchMouse(QEvent* e)
{
    auto* m = static_cast<QMouseEvent*>(e);
    const CPoint pt = ToCPoint(m->position());
    // buttons() tells what is held after the event, so the flags of a release no longer contain
    // the released button; button() below tells which one changed.
    const UINT flags = VMouseKeyFlags(m->buttons(), m->modifiers());
    UINT msg = WM_MOUSEMOVE;
    const Qt::MouseButton b = m->button();
    if (e->type() == QEvent::MouseButtonPress)
        msg = b == Qt::LeftButton     ? WM_LBUTTONDOWN
              : b == Qt::RightButton  ? WM_RBUTTONDOWN
              : b == Qt::MiddleButton ? WM_MBUTTONDOWN
                                      : 0;
    else if (e->type() == QEvent::MouseButtonRelease)
        msg = b == Qt::LeftButton     ? WM_LBUTTONUP
              : b == Qt::RightButton  ? WM_RBUTTONUP
              : b == Qt::MiddleButton ? WM_MBUTTONUP
                                      : 0;
    else if (e->type() == QEvent::MouseButtonDblClick)
        msg = b == Qt::LeftButton     ? WM_LBUTTONDBLCLK
              : b == Qt::RightButton  ? WM_RBUTTONDBLCLK
              : b == Qt::MiddleButton ? WM_MBUTTONDBLCLK
                                      : 0;
    // Buttons other than left, right and middle end here, before the cursor request and without
    // reaching a handler.
    if (msg == 0) return;

    // The cursor is asked for before every mouse message that reaches a window without the capture.
    if (!HasCapture()) {
        VCursorRequestScope scope(viewport());
        // A result of 0 means nobody chose a cursor, and the arrow is set. The request comes
        // before the handler, so OnSetCursor() sees the state as it was before this message.
        if (!OnSetCursor(this, HTCLIENT, msg)) SetCursor(d->cursors[0]);
    }
    switch (msg) {
    case WM_MOUSEMOVE: OnMouseMove(flags, pt); break;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, pt); break;
    case WM_LBUTTONUP: OnLButtonUp(flags, pt); break;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, pt); break;
    case WM_RBUTTONUP: OnRButtonUp(flags, pt); break;
    case WM_MBUTTONDOWN: OnMButtonDown(flags, pt); break;
    case WM_MBUTTONUP: OnMButtonUp(flags, pt); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, pt); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, pt); break;
    case WM_MBUTTONDBLCLK: OnMButtonDblClk(flags, pt); break;
    default: break;
    }
}

void VCanvas::keyPressEvent(QKeyEvent* e)
{
    const UINT vk = VVirtualKeyFromQt(e);
    // A key without a virtual key code never reaches the handlers and is left to the parent.
    if (vk == 0) {
        e->ignore();
        return;
    }
    // Cleared before each key, so that a request for default processing left by an earlier key
    // cannot affect this one. The repeat count passed is always 1, as Qt sends auto-repeat as
    // separate events.
    d->keyDefault = false;
    OnKeyDown(vk, 1, VKeyFlagsFromQt(e));
    // The default processing of a key the view leaves is its parent's.
    e->setAccepted(!d->keyDefault);
}

void VCanvas::keyReleaseEvent(QKeyEvent* e)
{
    const UINT vk = VVirtualKeyFromQt(e);
    if (vk == 0) {
        e->ignore();
        return;
    }
    d->keyDefault = false;
    OnKeyUp(vk, 1, VKeyFlagsFromQt(e));
    e->setAccepted(!d->keyDefault);
}

// Qt calls this when a bar's value changes. The view moves its picture from OnHScroll() and
// OnVScroll(), so there is nothing to shift here.
void VCanvas::scrollContentsBy(int, int) {}

void VCanvas::SetupScrollBars()
{
    // Bars that are always present keep the client area from changing size when the scroll range
    // becomes empty.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QScrollBar* bars[2] = {horizontalScrollBar(), verticalScrollBar()};
    // The index doubles as the bar code, so the array must keep the horizontal bar first to match
    // SB_HORZ (0) and SB_VERT (1).
    for (UINT i = 0; i < 2; ++i) {
        QScrollBar* b = bars[i];
        b->setRange(0, 0);
        QObject::connect(b, &QAbstractSlider::actionTriggered, this,
                         [this, i](int action) { ScrollBarAction(i, action); });
    }
    auto* filter = new VScrollEndFilter(this, [this](QObject* watched) {
        if (watched == horizontalScrollBar())
            OnHScroll(SB_ENDSCROLL, 0, nullptr);
        else if (watched == verticalScrollBar())
            OnVScroll(SB_ENDSCROLL, 0, nullptr);
    });
    for (QScrollBar* b : bars) b->installEventFilter(filter);
}

void VCanvas::ScrollBarAction(UINT bar, int action)
{
    // Ignores actions that arrive while ApplyScrollInfo() is writing to the bars, so the view does
    // not answer its own update as if the user had scrolled.
    if (d->settingBars) return;
    QScrollBar* b = bar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
    // Zero cannot mark "no code", because SB_LINEUP is 0. The vertical names serve both bars, as
    // the horizontal codes have the same values.
    UINT code = 0xFFFFFFFF;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: break;
    }
    if (code != 0xFFFFFFFF) {
        // Qt signals the action before the bar's value changes, so this is only a proposal. If Qt
        // proposes 60 and the handler leaves pos at 50, the bar is put back to 50 at the end.
        const int track = b->sliderPosition();
        d->bar[bar].trackPos = track;
        if (bar == SB_HORZ)
            OnHScroll(code, static_cast<UINT>(track), nullptr);
        else
            OnVScroll(code, static_cast<UINT>(track), nullptr);
    }
    // The bar shows the position the view took, not the one Qt proposed.
    b->setSliderPosition(d->bar[bar].pos);
}

void VCanvas::ApplyScrollInfo(UINT bar)
{
    QScrollBar* b = bar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
    const VCanvasScrollInfo& s = d->bar[bar];
    d->settingBars = true;
    // The last position still shows a full page: max 1000 with page 300 gives 0 to 700, and a page
    // larger than max gives an empty range. The range must be set before the value, which Qt would
    // otherwise limit to the old range.
    b->setRange(0, std::max(0, s.max - s.page));
    b->setPageStep(std::max(0, s.page));
    // A line step is a tenth of the page but at least 1: page 300 gives 30, page 5 gives 1.
    b->setSingleStep(std::max(1, s.page / 10));
    b->setValue(s.pos);
    d->settingBars = false;
}

void VCanvas::RepaintNow()
{
    // Paints at once on the window surface instead of waiting for the paint event.
    std::unique_ptr<CDC> dc = GetDC();
    CRect client;
    GetClientRect(&client);
    dc->IntersectClipRect(&client);
    // The background is not erased and the invalid box is not taken here, so a paint already due
    // still follows.
    OnDraw(dc.get());
}

// ---- capture, cursor position and focus

bool VCanvas::HasCapture() const { return GetCapture() == this; }

void VCanvas::TakeCapture()
{
    if (!HasCapture()) ::SetCapture(const_cast<VCanvas*>(this));
}

void VCanvas::DropCapture()
{
    // Releases only the view's own capture; one held by another window is left alone.
    if (HasCapture()) ReleaseCapture();
}

CPoint VCanvas::CursorClientPos() const
{
    POINT s;
    GetCursorPos(&s);
    // Reads where the pointer is now, not where an event put it. The result may lie outside the
    // client area and be negative.
    const QPoint c = viewport()->mapFromGlobal(QPoint(s.x, s.y));
    return CPoint(c.x(), c.y());
}

bool VCanvas::IsInside(const CPoint& p) const
{
    CRect client;
    GetClientRect(&client);
    // The right and bottom edges are outside: in a view 800 wide, x = 799 passes and x = 800 does
    // not.
    if (!client.PtInRect(p)) return false;
    const QPoint g = viewport()->mapToGlobal(QPoint(p.x, p.y));
    // A window larger than its screen reaches past every screen, where no other window can lie
    // over it and the desktop finds no window at all.
    if (!QGuiApplication::screenAt(g)) return true;
    POINT sp;
    sp.x = g.x();
    sp.y = g.y();
    // A point inside the rectangle still fails when another window covers it there.
    return WindowFromPoint(sp) == viewport();
}

bool VCanvas::IsCursorInClient() const { return IsInside(CursorClientPos()); }

void VCanvas::FocusOnPress(const CPoint& point)
{
    // Only the press that brings the focus to the view takes the capture here; with the focus
    // already present nothing happens.
    if (QApplication::focusWidget() == this) return;
    setFocus(Qt::MouseFocusReason);
    if (IsInside(point)) ::SetCapture(this);
}

// ---- cursors

void VCanvas::SetCursorIndex(int index)
{
    if (index < 0 || index > 9) return;
    VCursorRequestScope scope(viewport());
    SetCursor(d->cursors[index]);
}

void VCanvas::SetViewRectModeCursor(int zone)
{
    if (zone == -1) {
        if (d->cursorIdx != 0) SetCursorIndex(0);
        d->cursorIdx = 0;
        return;
    }
    // Zones map to cursor slots two higher: zone 0 uses slot 2 and zone 7 uses slot 9, while zone
    // 8 would need slot 10 and is ignored. The remembered index avoids setting the same cursor
    // again.
    const int i = zone + 2;
    if (i > 9 || i < 0) return;
    if (i != d->cursorIdx) SetCursorIndex(i);
    d->cursorIdx = i;
}

// Asks in a fixed order: an armed zoom window or pan, then the zones of the view, then the running
// command. The first to set a cursor returns 1; a 0 leaves the choice to the caller.
int VCanvas::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    VCanvasCmd& op = *d->cmd;
    if (op.IsArmed()) {
        VCursorRequestScope scope(viewport());
        if (op.mode == VCANVASCMD_ZOOMWINDOW) {
            SetCursor(op.zoomCursor);
            return 1;
        }
        if (op.mode == VCANVASCMD_PAN) {
            SetCursor(op.pressed ? op.grabCursor : op.handCursor);
            return 1;
        }
    }
    if (!d->mpan.active && d->mouseType != 2) {
        CPoint point;
        if (d->mouseType == 0) {
            point = CursorClientPos();
        } else {
            CRect c;
            GetClientRect(&c);
            // For mouse types other than 0 and 2 the centre stands in for the pointer: a view of
            // 800 by 600 is tested at (400, 300).
            point = CPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2);
        }
        if (d->gestureSector < 1) {
            const int z = GetViewRectMode(point);
            if (z != -1) {
                SetViewRectModeCursor(z);
                return 1;
            }
        }
    }
    // From here the cursor is no longer a zone's. Forgetting the index makes
    // SetViewRectModeCursor() set the shape again when the pointer next enters a zone, even the
    // same one.
    d->cursorIdx = -1;
    // An armed operation in another mode also gets this far, hence the second test: the running
    // command is not asked while one is armed.
    if (!op.IsArmed() && hitTest != HTHSCROLL && hitTest != HTVSCROLL && GetNowVCanvasEvent()) {
        VCursorRequestScope scope(viewport());
        if (GetNowVCanvasEvent()->OnSetCursor(wnd, hitTest, message)) return 1;
    }
    return 0;
}

// ---- overridable defaults

COLORREF VCanvas::GetPaperCol() { return 0xFFFFFF; }
// White reads the same in any byte order, but an override must follow COLORREF, with red in the
// lowest byte: pure red is 0x0000FF.
COLORREF VCanvas::GetBackCol() { return 0xFFFFFF; }
COLORREF VCanvas::GetRulerCol() { return 0xFFFFFF; }
double VCanvas::GetZoomPercent() { return 1.2; }
double VCanvas::GetScrollPercent() { return 1.2; }
BYTE VCanvas::GetZoomRectMode() { return 0; }
int VCanvas::IsMoveViewRect() { return 1; }
UINT VCanvas::GetMoveViewRectLimit() { return 5; }
BYTE VCanvas::MouseWheel() { return 1; }
BYTE VCanvas::MouseWheelShift() { return 0; }
BYTE VCanvas::MouseWheelCtrl() { return 2; }
// The base view knows no commands and returns null for any id; a derived view overrides this to
// create its own objects.
VCanvasEvent* VCanvas::NewCmdEvent(UINT, WPARAM, LPARAM) { return nullptr; }
int VCanvas::IsPaintBkgndPaperClip() { return 1; }
// The drawing hooks are empty rather than pure, so the view can be used as it is and a derived
// class overrides only what it needs.
void VCanvas::OnVCVDrawBefore(CDC*, const VMatrix&) {}
void VCanvas::OnVCVDraw(CDC*, const VMatrix&) {}
void VCanvas::OnVCVDrawAfter(CDC*, const VMatrix&) {}
void VCanvas::OnVCVDrawRubber(CDC*, const VMatrix&) {}
void VCanvas::OnVCVMouseEvent(UINT, UINT, CPoint) {}
void VCanvas::OnVCVKeyEventDown(UINT, UINT, UINT, UINT) {}
void VCanvas::OnVCVKeyEventUp(UINT, UINT, UINT, UINT) {}
int VCanvas::OnVCVSetCursor(CWnd*, UINT, UINT) { return 0; }
void VCanvas::OnRubber(CDC*, const VPt&, const VPt&, int) {}
void VCanvas::OnSnapEvent(VPt*, VPt*) {}
// This and the next function are separate overloads. A derived class that declares just one hides
// the other from calls made through its own type, though calls through VCanvas still find both.
int VCanvas::GetLButtonMouseMoveMode(int) { return 0; }
UINT VCanvas::GetLButtonMouseMoveMode() { return 0; }
UINT VCanvas::GetLButtonMouseMoveCmdID(int) { return 0; }
CString VCanvas::GetLButtonMouseMoveCmdTitle(int) { return CString(); }
void VCanvas::LButtonMouseMoveRubber(int, CDC*, const VPt&, const VPt&) {}
int VCanvas::GetLRButtonMouseMoveMode(int) { return 0; }
UINT VCanvas::GetLRButtonMouseMoveMode() { return 0; }
UINT VCanvas::GetLRButtonMouseMoveCmdID(int) { return 0; }
CString VCanvas::GetLRButtonMouseMoveCmdTitle(int) { return CString(); }
void VCanvas::LRButtonMouseMoveRubber(int, CDC*, const VPt&, const VPt&) {}
int VCanvas::GetRButtonMouseMoveMode(int) { return 0; }
UINT VCanvas::GetRButtonMouseMoveMode() { return 0; }
UINT VCanvas::GetRButtonMouseMoveCmdID(int) { return 0; }
CString VCanvas::GetRButtonMouseMoveCmdTitle(int) { return CString(); }
void VCanvas::RButtonMouseMoveRubber(int, CDC*, const VPt&, const VPt&) {}
void VCanvas::ButtonMouseMoveRun(UINT) {}
