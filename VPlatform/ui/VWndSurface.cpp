/*
 * Holds a window's picture in an off-screen image that is sized late: Resize only notes the size,
 * and Image() makes the image fit before a context paints on it or Present copies from it.
 * Invalidate gathers the dirty parts in one box and asks the widget for a paint event; TakeInvalid
 * hands that box over and resets it.
 */
#include "VWndSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {
QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
} // namespace

VWndSurface::VWndSurface(QWidget* widget, COLORREF fill) : m_widget(widget), m_fill(fill)
{
    Resize(widget ? widget->size() : QSize(1, 1));
}

// At least 1 by 1, so that a collapsed widget still has an image to paint on.
void VWndSurface::Resize(const QSize& size) { m_size = QSize(std::max(1, size.width()), std::max(1, size.height())); }

void VWndSurface::Realise() const
{
    if (m_size == m_image.size()) return;
    QImage next(m_size, QImage::Format_RGB32);
    next.fill(ToColor(m_fill));
    if (!m_image.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, m_image);
    }
    m_image = std::move(next);
}

// The context paints on the member image through a pointer, so the surface has to outlive it.
std::unique_ptr<CDC> VWndSurface::GetDC() { return std::make_unique<VSurfaceDC>(&Image(), m_widget.data()); }

void VWndSurface::Invalidate(const RECT* rect, BOOL erase)
{
    const QRect all(QPoint(0, 0), m_size);
    // RECT leaves out its right and bottom edges while QRect includes its corner points: left 10
    // and right 20 give columns 10 to 19, and TakeInvalid adds the 1 back.
    const QRect r =
        rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)).intersected(all) : all;
    if (r.isEmpty()) return;
    m_invalid |= r;
    if (erase) m_erase = true;
    if (m_widget) m_widget->update(r);
}

BOOL VWndSurface::TakeInvalid(CRect* box, BOOL* erase)
{
    const bool any = !m_invalid.isEmpty();
    if (box)
        *box = any ? CRect(m_invalid.left(), m_invalid.top(), m_invalid.right() + 1, m_invalid.bottom() + 1) : CRect();
    if (erase) *erase = m_erase ? TRUE : FALSE;
    m_invalid = QRect();
    m_erase = false;
    return any ? TRUE : FALSE;
}

void VWndSurface::Present(QPaintEvent* event)
{
    if (!m_widget) return;
    QPainter p(m_widget.data());
    const QRect r = event ? event->rect() : m_widget->rect();
    p.drawImage(r, Image(), r);
}

VSurfaceDC::VSurfaceDC(QImage* image, QWidget* widget) : VPainterDC(image), m_widget(widget) { SetWindow(widget); }

VSurfaceDC::~VSurfaceDC()
{
    End();
    if (m_widget) m_widget->update();
}
