/*
 * Places a command view inside a frame window and keeps the rulers drawn around it in step.
 * SetupView stores the frame and creates or adopts the view; the sizing and painting methods then
 * work from that stored pair. They do nothing while either pointer is null.
 */
#include "VCanvasWnd.h"

#include "CFrameWnd.h"
#include "VCanvas.h"
#include "VDialogTemplate.h"

#include <QPointer>

// QPointer resets to null when its widget is destroyed, so neither pointer dangles, but both must
// be tested before use.
struct VCanvasWnd::Record {
    QPointer<CFrameWnd> frame;
    QPointer<VCanvas> view;
};

namespace {
// The view's window rectangle in the frame's client coordinates.
QRect ViewInFrame(CFrameWnd* frame, VCanvas* view)
{
    // Going through global coordinates works however deeply the view is nested, where geometry()
    // is relative only to its direct parent.
    return QRect(frame->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))), view->size());
}
} // namespace

VCanvasWnd::VCanvasWnd() : m_p(std::make_unique<Record>()) {}

// The copy has its own Record, yet its pointers name the same frame and view until one side is set
// anew.
VCanvasWnd::VCanvasWnd(const VCanvasWnd& o) : m_p(std::make_unique<Record>(*o.m_p)) {}

VCanvasWnd& VCanvasWnd::operator=(const VCanvasWnd& o)
{
    if (this != &o) m_p = std::make_unique<Record>(*o.m_p);
    return *this;
}

// Defaulted here because unique_ptr needs the complete Record; the widgets are not deleted.
VCanvasWnd::~VCanvasWnd() = default;

CFrameWnd* VCanvasWnd::GetVFrmWnd() const { return m_p->frame.data(); }

VCanvas* VCanvasWnd::GetView() const { return m_p->view.data(); }

void VCanvasWnd::SetView(VCanvas* view) { m_p->view = view; }

void VCanvasWnd::SetupView(CFrameWnd* frame)
{
    m_p->frame = frame;
    if (!frame) return;
    bool created = false;
    if (!m_p->view) {
        m_p->view = new VCanvas;
        created = true;
    }
    VCanvas* view = m_p->view.data();
    // A view that already sits in a window is left alone; the frame owns the one it takes.
    if (created || !view->parentWidget()) {
        view->setParent(frame);
        VSetDlgCtrlID(view, AFX_IDW_PANE_FIRST);
        view->setGeometry(frame->rect());
        // setParent hides a widget, so it must be shown again.
        view->show();
    }
}

void VCanvasWnd::ResizeView()
{
    CFrameWnd* frame = m_p->frame.data();
    VCanvas* view = m_p->view.data();
    if (!frame || !view || view->parentWidget() == nullptr) return;
    if (view->IsRuler()) {
        const QRect g = view->geometry();
        view->setGeometry(g.x(), g.y(), g.width() + 1, g.height() + 1);
    } else {
        frame->RecalcLayout(TRUE);
    }
}

void VCanvasWnd::InvalidateRuler()
{
    CFrameWnd* frame = m_p->frame.data();
    VCanvas* view = m_p->view.data();
    if (!frame || !view || view->parentWidget() == nullptr) return;
    const QRect g = ViewInFrame(frame, view);
    const int vx = g.x(), vy = g.y(), w = g.width(), h = g.height();
    const int L = view->GetRulerSizeLeft(), U = view->GetRulerSizeUp();
    const CRect top(vx - L, vy - U, vx + w, vy);
    // Both strips include the corner: a view at (20, 20) sized 400 x 300 with 20-pixel rulers
    // gives top (0, 0, 420, 20) and left (0, 0, 20, 320).
    const CRect left(vx - L, vy - U, vx, vy + h);
    frame->InvalidateRect(&top, TRUE);
    frame->InvalidateRect(&left, TRUE);
}

void VCanvasWnd::Paint(CDC& dc)
{
    CFrameWnd* frame = m_p->frame.data();
    VCanvas* view = m_p->view.data();
    if (!frame || !view || !view->IsRuler()) return;
    const QRect g = ViewInFrame(frame, view);
    const int vx = g.x(), vy = g.y(), w = g.width(), h = g.height();
    const int L = view->GetRulerSizeLeft(), U = view->GetRulerSizeUp();
    CRect client;
    view->GetClientRect(&client);
    // These three are in frame coordinates, whereas client is in the view's own.
    const CRect outer(vx - L, vy - U, vx + w, vy + h);
    const CRect left(vx - L - 1, vy - U - 1, vx, vy + h);
    const CRect top(vx - L - 1, vy - U - 1, vx + w, vy);
    view->DrawRulerPos(dc);
    view->PaintRuler(dc, view->GetRulerMat(), view->PCMat(), outer, client, left, top);
    view->DrawRulerPos(dc);
}
