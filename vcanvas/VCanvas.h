#pragma once
// The command view: shows one page's paper sheet at a zoom and scroll position, paints it through
// an off-screen bitmap, and runs the stack of command objects that every interactive command is
// built on. Paper coordinates are millimetres on the sheet, y up; client coordinates are pixels
// of the view, y down; user coordinates come from paper ones through the user-to-paper matrix.
//
// What the window shows is kept as an image (the window surface), so the live layer (cross-hair,
// rubber bands, gesture figures) is drawn on it with inverting raster operations at any time and
// erased by drawing it again.

#include "CDC.h"
#include "CGdiObject.h"
#include "CObject.h"
#include "CPoint.h"
#include "CRect.h"
#include "CString.h"
#include "CWnd.h"
#include "VCursor.h"
#include "VGMatrix.h"
#include "VMatrix.h"
#include "VPaper.h"
#include "VPt.h"
#include "VRect.h"
#include "VResModule.h"
#include "VTypes.h"
#include "VWinMsg.h"

#include <QAbstractScrollArea>
#include <memory>

class CCmdUI;
class QImage;
class CScrollBar;
class QImage;
class VCanvasCmd;
class VCanvasEvent;
class VCanvasWnd;
struct VCanvasState;

// The command view's library module, made current while it loads its cursors and popup.
HINSTANCE VCanvasGetInstance();

class VCanvas : public QAbstractScrollArea, public CWnd, public CObject {
    V_DECLARE_DYNAMIC(VCanvas)
    friend class VCanvasCmd;
    friend class VCanvasWnd;

public:
    explicit VCanvas(QWidget* parent = nullptr);
    ~VCanvas() override;

    // ---- host
    VCanvasWnd* GetVCanvasWnd() const;
    void SetVCanvasWnd(VCanvasWnd* host);

    // ---- command engine
    void CmdRun(UINT id, WPARAM w, LPARAM l, int keep);
    void CmdRun(VCanvasEvent* object, int keep);
    // -101 ends all at once; below 1000 posts a deferred quit of that index (-1: all);
    // 1000 and above ends the object at index n - 1000 at once.
    int CmdQuit(int n);
    void CmdViewMessage(int index, UINT code, WPARAM w, LPARAM l);
    VCanvasEvent* GetCmdEvent(int index) const;
    int GetCmdEventToIdx(VCanvasEvent* object) const;
    int GetCmdEventNum() const;
    int IsCmdBusy() const;
    void SetVCmdCmdMessageId(UINT id);
    void SetUPMat(const VGMatrix& m);
    const VGMatrix& UPMat() const;
    virtual int PreTranslateMessage(MSG* msg);

    // ---- geometry
    void SetPaper(const VPaper& paper);
    const VPaper& GetPaper() const;
    void SetNormalDispAreaOffset(int offset);
    void SetNormalDispAreaRect(const VRect& rect);
    void UpdateView();
    int IsStopUpdateView() const;
    void SetStopUpdateView(int stop);
    const VMatrix& PCMat() const;
    const VMatrix& CPMat() const;
    const VRect& GetRect() const;
    const VRect& GetZoomRect() const;
    VRect GetDispRect() const;
    int IsZoom() const;
    void SetZoomRect(const VRect& rect);
    void SetZoomRectMove(const VPt& center);
    int GetIdxRectNum() const;
    int GetIdxRectNowIdx() const;
    const VRect& GetIdxRect(int i) const;
    void ChgViewIdxRect(int i);
    void ChgViewRect(int flag);
    void MoveViewRect(int direction, double* factor = nullptr);
    void ShowScrlBar(int show);
    void ViewCommandRun(UINT command);
    virtual void OnViewCommand(UINT id);
    virtual void OnUpdateViewCommand(CCmdUI* ui);

    // ---- painting
    virtual void OnDraw(CDC* dc);
    void UpdataDrawDataBmp(BYTE mode);
    int IsBmpDC() const;
    void SetBmpDC(int on);
    // How many times a paint drew the drawing anew, whole or in part (not only showed the
    // picture kept of it): what the live layer keeps pictures of is drawn anew with it.
    int GetDrawingRedraws() const;
    // The picture of the drawing kept under the live layer, its pixels the client area's from
    // the top left (it may be larger); null without one.
    const QImage* GetDrawingImage() const;
    int IsStopPaint() const;
    void SetStopPaint(int stop);
    CDC* GetPaintDC() const;
    CDC* GetRubberDC() const;
    CBitmap* GetViewBmp() const;
    const CRect& GetViewBmpRect() const;
    int IsBmpDrawOK() const;
    // A device context drawing into the off-screen bitmap; the caller deletes it.
    CDC* CreateViewBmpDC();
    VMatrix CreateViewBmpDCPCMat() const;
    void MoveMonitorON();
    void MoveMonitorOFF();
    BYTE GetCursorType() const;
    void SetCursorType(BYTE type);

    // ---- rulers
    int IsRuler() const;
    void ShowRuler(int show);
    void InvalidateRuler();
    int GetRulerSizeLeft() const;
    void SetRulerSizeLeft(int size);
    int GetRulerSizeUp() const;
    void SetRulerSizeUp(int size);
    void SetRulerMat(const VGMatrix* m);
    const VGMatrix& GetRulerMat() const;

    // ---- input
    void SetMouseType(UINT type);
    UINT GetMouseType() const;
    void SetPosAreaSize(int size);
    int GetPosAreaSize() const;
    void SetLockKey(int vk);
    void UnLockKey(int vk);
    int IsLockKey(int vk) const;
    int IsKeyDown(int vk) const;
    void SetStopButtonClk(int stop);
    int IsStopButtonClk() const;
    void SetMouseMoveKill(int on);
    int IsMouseMoveKill() const;
    int IsLButtonMouseMoveModeOk() const;
    void GetLButtonMouseMoveModePos(VPt* start, VPt* end) const;

    // ---- window services
    void GetClientRect(RECT* rect) const;
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    // A device context on the client area; what it draws shows at once.
    std::unique_ptr<CDC> GetDC();
    // What the client area shows now.
    const QImage& GetScreenImage() const;

    // ---- overridable operations
    virtual COLORREF GetPaperCol();
    virtual COLORREF GetBackCol();
    virtual COLORREF GetRulerCol();
    virtual double GetZoomPercent();
    virtual double GetScrollPercent();
    virtual BYTE GetZoomRectMode();
    virtual int IsMoveViewRect();
    virtual UINT GetMoveViewRectLimit();
    virtual BYTE MouseWheel();
    virtual BYTE MouseWheelShift();
    virtual BYTE MouseWheelCtrl();
    virtual VCanvasEvent* NewCmdEvent(UINT id, WPARAM w, LPARAM l);
    virtual void PaintPaper(CDC& dc, const VMatrix& m, const CRect& client, const VRect& paper);
    virtual int IsPaintBkgndPaperClip();
    virtual void PaintBkgnd(CDC& dc, const VMatrix& m, const CRect& client, const VRect& paper);
    virtual void PaintRuler(CDC& dc, const VGMatrix& ruler, const VMatrix& pc, const CRect& outer, const CRect& client,
                            const CRect& left, const CRect& top);
    virtual void RubberRulerPos(CDC& dc, const VPt& paper, const CPoint& a, const CPoint& b, const CPoint& c,
                                const CPoint& d);
    virtual void OnVCVDrawBefore(CDC* dc, const VMatrix& m);
    virtual void OnVCVDraw(CDC* dc, const VMatrix& m);
    virtual void OnVCVDrawAfter(CDC* dc, const VMatrix& m);
    virtual void OnVCVDrawRubber(CDC* dc, const VMatrix& m);
    virtual void OnVCVMouseEvent(UINT msg, UINT flags, CPoint point);
    virtual void OnVCVKeyEventDown(UINT msg, UINT key, UINT repeat, UINT flags);
    virtual void OnVCVKeyEventUp(UINT msg, UINT key, UINT repeat, UINT flags);
    virtual int OnVCVSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase);
    virtual void OnSnapEvent(VPt* paper, VPt* user);
    virtual int GetLButtonMouseMoveMode(int sector);
    virtual UINT GetLButtonMouseMoveMode();
    virtual UINT GetLButtonMouseMoveCmdID(int sector);
    virtual CString GetLButtonMouseMoveCmdTitle(int sector);
    virtual void LButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current);
    virtual int GetLRButtonMouseMoveMode(int sector);
    virtual UINT GetLRButtonMouseMoveMode();
    virtual UINT GetLRButtonMouseMoveCmdID(int sector);
    virtual CString GetLRButtonMouseMoveCmdTitle(int sector);
    virtual void LRButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current);
    virtual int GetRButtonMouseMoveMode(int sector);
    virtual UINT GetRButtonMouseMoveMode();
    virtual UINT GetRButtonMouseMoveCmdID(int sector);
    virtual CString GetRButtonMouseMoveCmdTitle(int sector);
    virtual void RButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current);
    virtual void ButtonMouseMoveRun(UINT cmdId);

protected:
    // ---- engine
    VCanvasEvent* GetNowVCanvasEvent() const;
    void CmdStart(VCanvasEvent* object);

    // ---- geometry
    void UpdateMat();
    void SetScrollBar();
    void Scrolling(UINT bar, UINT code, UINT delta);
    int GetViewRectMode(const CPoint& point);
    void SetViewRectModeCursor(int zone);

    // ---- painting
    void OnDraw(CDC* dc, const VMatrix& pc, const CRect& clip, const CRect& client);
    int OnEraseBkgnd(CDC* dc);
    void DrawBefore(CDC& dc, const VMatrix& m);
    void Draw(CDC& dc, const VMatrix& m);
    void DrawAfter(CDC& dc, const VMatrix& m);
    void DrawCursor(CDC* dc, const VPt& paper);
    void RedrawCursor(int on);

    // ---- rulers
    void DrawRulerPos(CDC& dc);

    // ---- gestures
    int GetButtonMouseMoveCmdType() const;
    int GetButtonMouseMoveCmdMode();
    int GetButtonMouseMoveCmdMode(const CPoint& point);
    void OperateDraw(CDC& dc, const CPoint& point);
    void ButtonMouseMoveOperate(int index);

    // ---- window messages
    virtual int OnCreate();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual int OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMButtonDown(UINT flags, CPoint point);
    virtual void OnMButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDblClk(UINT flags, CPoint point);
    virtual void OnMButtonDblClk(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnCaptureChanged(CWnd* wnd);

    void OnMouseMove0(UINT flags, CPoint point);
    void OnMouseMove1(UINT flags, CPoint point);
    void OnLButtonDown0(UINT flags, CPoint point);
    void OnLButtonDown1(UINT flags, CPoint point);
    void OnLButtonDown2(UINT flags, CPoint point);
    void OnLButtonUp0(UINT flags, CPoint point);
    void OnLButtonUp1(UINT flags, CPoint point);
    void OnLButtonUp2(UINT flags, CPoint point);
    void OnRButtonDown0(UINT flags, CPoint point);
    void OnRButtonUp0(UINT flags, CPoint point);

    // ---- Qt events
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Helpers of the drawing steps.
    void Refresh();
    void RequestFullRedraw();
    void HandleSize(int cx, int cy);
    bool InsetForRulers();
    VPt ClientToPaper(const CPoint& p) const;
    VPt PaperToUser(const VPt& paper) const;
    CPoint PaperToClient(const VPt& p) const;
    bool IsInside(const CPoint& client) const;
    bool IsCursorInClient() const;
    CPoint CursorClientPos() const;
    bool HasCapture() const;
    void TakeCapture();
    void DropCapture();
    void FocusOnPress(const CPoint& point);
    // A press that finds the capture dropped by the last release: the move the press stands on.
    void CatchUpBeforePress(UINT flags, const CPoint& point);
    void HideHint();
    void MoveRulerMarks();
    void ClearGesture();
    void DeliverClick0(UINT code, UINT flags, const CPoint& press, const CPoint& release, int snap);
    void GestureStart(UINT bit, UINT flags, const CPoint& point);
    void GestureRelease(UINT bit, UINT flags, const CPoint& point);
    void TrackGesture(const CPoint& point);
    void ZoomAbout(const VPt& center, double factor);
    void SetDragPositions(const CPoint& start, const CPoint& end);
    void SetCursorIndex(int index);
    void SetupScrollBars();
    void ScrollBarAction(UINT bar, int action);
    void ApplyScrollInfo(UINT bar);
    void RepaintNow();
    void DispatchMouse(QEvent* event);
    int GetGroupDefinerMode(int group);

    std::unique_ptr<VCanvasState> d;
};
