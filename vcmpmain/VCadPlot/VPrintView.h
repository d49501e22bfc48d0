#pragma once
// The live preview of the print dialogs: a frame inside the dialog's grey static hosting a view
// whose paper is the printer's sheet. The view hands its drawing, its drag gestures and the
// cursor-origin click to the dialog that owns it.

#include "CFrameWnd.h"
#include "VCanvas.h"
#include "VCanvasWnd.h"

// What a print dialog gives its preview.
class VPrintPreview {
public:
    virtual ~VPrintPreview() = default;
    // Draws the sheet's contents through v (paper millimetres to the view's device).
    virtual void DrawPreview(CDC* dc, const VMatrix& v) = 0;
    // While on, the view shows a cross-hair and a click gives the paper point.
    virtual int IsCursorOrigin() const { return 0; }
    virtual void SetCursorOrigin(const VPt& paper) {}
    // The figure's box following a left drag, and the drag's end (paper millimetres).
    virtual void DragRubber(CDC* dc, const VMatrix& pc, const VPt& press, const VPt& current) {}
    virtual void DragDone(const VPt& press, const VPt& current) {}
};

class VPrintView : public VCanvas {
public:
    explicit VPrintView(QWidget* parent = nullptr) : VCanvas(parent) {}
    VPrintPreview* m_pDlg = nullptr;

    void OnVCVDraw(CDC* dc, const VMatrix& m) override;
    void OnVCVMouseEvent(UINT msg, UINT flags, CPoint point) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetLButtonMouseMoveMode() override;
    UINT GetLButtonMouseMoveCmdID(int sector) override;
    void LButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) override;
    int GetLRButtonMouseMoveMode(int sector) override;
    UINT GetLRButtonMouseMoveMode() override;
    UINT GetLRButtonMouseMoveCmdID(int sector) override;
    CString GetLRButtonMouseMoveCmdTitle(int sector) override;
    void ButtonMouseMoveRun(UINT cmdId) override;
};

// The figure print's view: a left drag moves the figure.
class VPrintCView : public VPrintView {
public:
    using VPrintView::VPrintView;
    void OnVCVMouseEvent(UINT msg, UINT flags, CPoint point) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void LButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) override;
    void ButtonMouseMoveRun(UINT cmdId) override;
};

// The report print's view: the drawing print's gestures, without the cursor origin.
class VPrintLView : public VPrintView {
public:
    using VPrintView::VPrintView;
    void OnVCVMouseEvent(UINT msg, UINT flags, CPoint point) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
};

// The frame over the dialog's static that hosts the view; it owns the view's window.
class VPrintWnd : public CFrameWnd, public VCanvasWnd {
public:
    VPrintWnd(QWidget* host, VPrintPreview* dlg, VPrintView* view);
    ~VPrintWnd() override;

protected:
    void OnPaint(CDC& dc) override { Paint(dc); }
};
