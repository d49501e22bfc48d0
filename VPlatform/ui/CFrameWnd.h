#pragma once
// A frame window: it lays out its pane (the child with control id AFX_IDW_PANE_FIRST) over its
// client area and paints what it draws itself (rulers beside a view) from a window surface, so
// that inverting marks can be drawn on it at any time.

#include "CDC.h"
#include "CRect.h"
#include "CWnd.h"
#include "VWndSurface.h"

#include <QWidget>
#include <memory>

constexpr int AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public QWidget, public CWnd {
public:
    explicit CFrameWnd(QWidget* parent = nullptr);
    ~CFrameWnd() override;

    // Gives the pane the whole client area.
    virtual void RecalcLayout(BOOL notify = TRUE);
    void GetClientRect(RECT* rect) const;
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    // A device context on the frame's client area.
    std::unique_ptr<CDC> GetDC();
    VWndSurface& Surface() { return m_surface; }

protected:
    // Fills the invalid part with the frame's background colour.
    virtual void OnEraseBkgnd(CDC& dc, const CRect& box);
    // The frame's own drawing, clipped to the invalid part.
    virtual void OnPaint(CDC& dc);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VWndSurface m_surface;
};
