#pragma once
// The host a frame window carries beside its command view: it creates the view's window over the
// frame's client area, re-lays it out for the rulers, paints the rulers in the frame's paint and
// invalidates them. A frame calls SetView, SetupView, then VCanvas::SetVCanvasWnd and UpdateView.

#include "CDC.h"

#include <memory>

class CFrameWnd;
class VCanvas;

class VCanvasWnd {
public:
    VCanvasWnd();
    // A copy shares neither frame nor view with the original.
    VCanvasWnd(const VCanvasWnd&);
    VCanvasWnd& operator=(const VCanvasWnd&);
    virtual ~VCanvasWnd();

    CFrameWnd* GetVFrmWnd() const;
    VCanvas* GetView() const;

protected:
    friend class VCanvas;
    void SetView(VCanvas* view);
    void SetupView(CFrameWnd* frame);
    void ResizeView();
    void InvalidateRuler();
    void Paint(CDC& dc);

private:
    struct Record;
    std::unique_ptr<Record> m_p;
};
