#pragma once
// What a window shows, kept as an image: drawing code paints on it through device contexts at any
// time (also with the inverting raster operations, which need the pixels underneath), and the
// window's paint event only presents it. Invalidated parts are repainted by the window's own paint
// code at its next paint event.

#include "CDC.h"
#include "CRect.h"
#include "VTypes.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <memory>

class QWidget;
class QPaintEvent;

class VWndSurface {
public:
    explicit VWndSurface(QWidget* widget, COLORREF fill = RGB(255, 255, 255));
    VWndSurface(const VWndSurface&) = delete;
    VWndSurface& operator=(const VWndSurface&) = delete;

    QImage& Image()
    {
        Realise();
        return m_image;
    }
    const QImage& Image() const
    {
        Realise();
        return m_image;
    }
    // Follows the widget's size: the pixels that still fit stay, new ones take the fill colour.
    // The image takes the size when next drawn on or shown: a window laid out several times
    // before it first shows makes one image, not one for each size it passed through.
    void Resize(const QSize& size);
    // A device context on the image; the widget shows the result once the context is deleted.
    std::unique_ptr<CDC> GetDC();
    // Marks a part (null: everything) to be repainted; erase asks the paint code to erase first.
    void Invalidate(const RECT* rect, BOOL erase);
    BOOL IsInvalid() const { return !m_invalid.isEmpty(); }
    // The bounding box of the invalid parts and whether one asked for an erase; clears both.
    BOOL TakeInvalid(CRect* box, BOOL* erase);
    // Copies the image to the widget (inside its paint event).
    void Present(QPaintEvent* event);

private:
    void Realise() const;

    QPointer<QWidget> m_widget;
    QSize m_size;
    mutable QImage m_image;
    QRect m_invalid;
    bool m_erase = false;
    COLORREF m_fill;
};

// A device context painting on an image; the widget repaints when it is deleted.
class VSurfaceDC : public VPainterDC {
public:
    VSurfaceDC(QImage* image, QWidget* widget);
    ~VSurfaceDC() override;

private:
    QPointer<QWidget> m_widget;
};
