#pragma once
// The view's private record: every group of the view's state, allocated by its constructor.
// Only the view's own sources include this header.

#include "CGdiObject.h"
#include "CPoint.h"
#include "CRect.h"
#include "CString.h"
#include "VBuffer.h"
#include "VCanvasCmd.h"
#include "VCanvasOPHint.h"
#include "VCursor.h"
#include "VGBuff.h"
#include "VGMatrix.h"
#include "VMatrix.h"
#include "VPaper.h"
#include "VPt.h"
#include "VRect.h"
#include "VWndSurface.h"

#include <QCursor>
#include <QPointer>
#include <memory>
#include <vector>

class VCanvasEvent;
class VCanvasWnd;

// A scroll bar's record as the view keeps it: range from 0 to max, page, position and the thumb
// position while it is dragged. The Qt bar shows it with maximum max - page.
struct VCanvasScrollInfo {
    int max = 0;
    int page = 0;
    int pos = 0;
    int trackPos = 0;
};

struct VCanvasState {
    // host
    VCanvasWnd* host = nullptr;

    // engine
    VBuffer stack;  // VCanvasEvent*, bottom first
    VBuffer parked; // ended, waiting for deletion
    UINT cmdMsgId = 0;
    VGMatrix upMat;
    // Objects handed over whose start message is still queued; the view deletes them if it goes first.
    std::vector<VCanvasEvent*> handedOver;

    // geometry
    VPaper paper;
    BYTE normalMode = 0;
    double normalOffset = 10.0;
    VRect normalRect;
    VMatrix pcMat;
    VMatrix cpMat;
    VRect viewRect;
    VRect zoomRect;
    BYTE viewState = 0;
    static constexpr int kZoomLimit = 200000;
    VGBuff history;
    int historyIdx = -1;
    int historyRec = 1;
    BYTE scrollEnabled = 1;
    BYTE barsShown = 1;
    BYTE scrollUpdating = 0;
    double unitX = 1.0;
    double unitY = 1.0;
    BYTE stopUpdate = 0;
    int lastCx = 0;
    int lastCy = 0;
    VCanvasScrollInfo bar[2]; // horizontal, vertical
    bool settingBars = false; // the Qt bars are being set from the records

    // painting
    BYTE bmpMode = 1;
    BYTE stopPaint = 0;
    std::unique_ptr<CBitmap> bmp;
    int bmpW = 0;
    int bmpH = 0;
    CRect bmpRect;
    BYTE fullRedraw = 1;
    int drawingRedraws = 0;
    std::vector<BYTE> pendingModes;
    CDC* paintDC = nullptr;
    CDC* rubberDC = nullptr;
    int liveOn = 1;
    int cursorInside = 0;
    VPt curPaper, curUser;
    VPt rubPaper, rubUser;
    BYTE cursorType = 1;
    std::unique_ptr<VWndSurface> surface;

    // rulers
    BYTE rulerShown = 0;
    int rulerW = 20;
    int rulerH = 20;
    VGMatrix rulerMat;
    VPt rulerMark;

    // input
    BYTE mouseType = 0;
    int posArea = 10;
    BYTE buttonsDown = 0;
    BYTE gestureButtons = 0;
    int gestureSector = -1;
    CPoint pressPt;
    CPoint gesturePt;
    BYTE ownRelease = 0;
    VPt dragStart, dragEnd;
    int dragValid = 0;
    struct {
        BYTE active = 0;
        CPoint press;
        int stepX = 1, stepY = 1;
        int lastX = 0, lastY = 0;
    } mpan;
    BYTE stopFlags = 0; // 1 stop, 16 swallow the next left press or release
    BYTE coalesce = 1;
    int lockKeys = 0; // 1 Shift, 2 Ctrl, 4 Insert, 8 Delete
    CString hintText;
    bool titleCapture = false;
    bool insetPending = false;
    bool keyDefault =
        false; // the key handler left the key to the default processing  // a ruler inset whose size notice Qt delivers later

    // view operation object and hint popup
    std::unique_ptr<VCanvasCmd> cmd;
    QPointer<VCanvasOPHint> hint;

    // cursors: 0 the arrow, 1 to 9 the library's 20002 to 20010
    HCURSOR cursors[10] = {};
    std::unique_ptr<QCursor> ownCursors[10];
    int cursorIdx = 0;
};

constexpr BYTE kStopBit = 1;
constexpr BYTE kSwallowBit = 16;
