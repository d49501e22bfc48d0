/*
 * Keeps the picture of the client area in an image and copies it to the screen. InvalidateCells
 * gathers dirty parts, paintEvent erases and redraws their bounding box through PaintCells and
 * then copies what the event asks for. A WindowDC draws straight into the same image between
 * paints, so its marks stay until that part is invalidated.
 */
#include "VCellArea.h"

#include <QPaintEvent>
#include <QPainter>

VCellArea::VCellArea(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

VCellArea::~VCellArea() = default;

CRect VCellArea::ClientRect() const { return CRect(0, 0, viewport()->width(), viewport()->height()); }

QImage* VCellArea::Image()
{
    // At least one pixel each way, so that a context can be opened on the image even in a
    // collapsed view.
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    if (m_image.size() != size) {
        m_image = QImage(size, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        m_dirty = QRegion(QRect(QPoint(0, 0), size));
    }
    return &m_image;
}

void VCellArea::InvalidateCells(const CRect* rect)
{
    const QRect r = rect ? QRect(rect->left, rect->top, rect->Width(), rect->Height()) : viewport()->rect();
    m_dirty += r;
    viewport()->update(r);
}

void VCellArea::UpdateCells() { viewport()->repaint(); }

void VCellArea::paintEvent(QPaintEvent* event)
{
    QImage* image = Image();
    if (!m_dirty.isEmpty()) {
        const QRect box = m_dirty.boundingRect().intersected(image->rect());
        // Emptied before PaintCells runs, so that a part invalidated while painting is kept for
        // the next paint.
        m_dirty = QRegion();
        if (!box.isEmpty()) {
            VPainterDC dc(image);
            // QRect's right edge is its last pixel, CRect's lies one past it: 0 with a width of 10
            // gives 9 + 1.
            dc.IntersectClipRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
            const CRect erase(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
            dc.FillSolidRect(&erase, RGB(255, 255, 255));
            PaintCells(dc);
            dc.End();
        }
    }
    QPainter painter(viewport());
    painter.drawImage(event->rect(), *image, event->rect());
}

void VCellArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Image();
    m_dirty = QRegion(viewport()->rect());
}

// Scrolling is the cell code's own business: it sets the first line and invalidates.
void VCellArea::scrollContentsBy(int, int) {}

VCellArea::WindowDC::WindowDC(VCellArea* area) : VPainterDC(area->Image()), m_area(area) {}

VCellArea::WindowDC::~WindowDC()
{
    End();
    m_area->viewport()->update();
}
