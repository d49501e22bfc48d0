#pragma once
// The view's own drag operations, which take over the mouse while they run, in the middle of any
// command: pan by dragging the paper (mode 4, and every left drag of the hand mouse set), the drag
// pan of the fixed-centre mouse set (mode 20) and the zoom window (mode 22).

#include "CPoint.h"
#include "VCursor.h"
#include "VPt.h"
#include "VTypes.h"

#include <QCursor>
#include <memory>

class CDC;
class VCanvas;

constexpr int VCANVASCMD_IDLE = 0;
constexpr int VCANVASCMD_PAN = 4;
constexpr int VCANVASCMD_CENTREPAN = 20;
constexpr int VCANVASCMD_ZOOMWINDOW = 22;

class VCanvasCmd {
public:
    double stepFactorX = 1.0; // paper units per scroll position
    double stepFactorY = 1.0;
    int mode = VCANVASCMD_IDLE;
    VCanvas* view = nullptr;
    HCURSOR zoomCursor = nullptr; // 20000
    HCURSOR handCursor = nullptr; // 20001
    HCURSOR grabCursor = nullptr; // 20002
    BYTE pressed = 0;
    int rubberShown = 0;
    VPt startPoint, currentPoint; // paper
    CPoint pressPoint;            // client
    int stepX = 0, stepY = 0;
    int lastX = 0, lastY = 0;

    VCanvasCmd();
    VCanvasCmd(const VCanvasCmd&) = delete;
    VCanvasCmd& operator=(const VCanvasCmd&) = delete;
    virtual ~VCanvasCmd();

    int IsArmed() const { return mode != VCANVASCMD_IDLE && view != nullptr; }
    // Modes 4 and 22: the view takes the mouse capture.
    void Arm(VCanvas* v, int armMode);
    // Mode 20 without the capture, then the pan starts at the press point.
    void ArmCentrePan(VCanvas* v, const CPoint& press);
    void OnMessage(UINT msg, UINT flags, CPoint point);
    void Cancel();
    // The zoom-window preview while pressed; drawing it twice erases it.
    void DrawFeedback(CDC& dc);

    // The rectangle a zoom window from start to current gives (paper), centre rule applied.
    static void ZoomWindowRect(VCanvas* v, const VPt& start, const VPt& current, VPt* c1, VPt* c2);
    // The dragged rectangle and the area the view would show after zooming to it, inverting.
    static void DrawZoomPreview(VCanvas* v, CDC& dc, const VPt& start, const VPt& current);

private:
    void PanStart(const CPoint& point);
    void PanMove(const CPoint& point);
    void DrawPreviewOnView();
    void SetOwnCursor();

    std::unique_ptr<QCursor> m_cursors[3];
};
