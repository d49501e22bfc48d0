/*
 * Drives a frame's painting from its surface. A resize passes the new size to the surface, marks
 * the whole client area invalid and lays out the pane; the next paint event takes the invalid box,
 * erases and draws into the surface, then presents it.
 */
#include "CFrameWnd.h"

#include "VDialogTemplate.h"

#include <QPaintEvent>
#include <QPalette>
#include <QResizeEvent>

CFrameWnd::CFrameWnd(QWidget* parent) : QWidget(parent), CWnd(this), m_surface(this) {}

CFrameWnd::~CFrameWnd() = default;

void CFrameWnd::RecalcLayout(BOOL)
{
    if (QWidget* pane = VGetDlgItem(this, AFX_IDW_PANE_FIRST)) pane->setGeometry(rect());
}

void CFrameWnd::GetClientRect(RECT* rect) const
{
    if (rect) *rect = CRect(0, 0, width(), height());
}

void CFrameWnd::InvalidateRect(const RECT* rect, BOOL erase) { m_surface.Invalidate(rect, erase); }

std::unique_ptr<CDC> CFrameWnd::GetDC() { return m_surface.GetDC(); }

void CFrameWnd::OnEraseBkgnd(CDC& dc, const CRect& box)
{
    const QColor c = palette().color(QPalette::Window);
    dc.FillSolidRect(&box, RGB(c.red(), c.green(), c.blue()));
}

void CFrameWnd::OnPaint(CDC&) {}

void CFrameWnd::paintEvent(QPaintEvent* event)
{
    CRect box;
    BOOL erase = FALSE;
    if (m_surface.TakeInvalid(&box, &erase)) {
        VSurfaceDC dc(&m_surface.Image(), nullptr);
        dc.IntersectClipRect(&box);
        if (erase) OnEraseBkgnd(dc, box);
        OnPaint(dc);
    }
    // Presents even when nothing was invalid, because Qt also asks for a repaint of pixels the
    // surface already holds.
    m_surface.Present(event);
}

void CFrameWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_surface.Resize(event->size());
    Invalidate(TRUE);
    RecalcLayout(TRUE);
}
