#pragma once
// The base of every command object the view runs. The view hands the top object of its stack the
// mouse, key, snap, rubber-band and view-command events, paints every stacked object and tells
// them its notices. Every operation does nothing by default; the order of the virtual operations
// is fixed, and the command framework adds its own after ButtonMouseMoveRun.
//
// Points come in pairs: the paper point (millimetres on the sheet, y up), then the user point.

#include "CString.h"
#include "VPt.h"
#include "VTypes.h"

class CCmdUI;
class CDC;
class CWnd;

// Notices of the view's engine, through OnCmdMessage with w and l 0.
constexpr UINT VCANVAS_CMD_COVERED = 10001;
constexpr UINT VCANVAS_CMD_UNCOVERED = 10002;
constexpr UINT VCANVAS_CMD_UPMAT = 10003;

// Mouse codes of the view besides the window's mouse messages.
constexpr UINT VCANVAS_MOUSE_LDOWN = 12000;
constexpr UINT VCANVAS_MOUSE_RDOWN = 12001;
constexpr UINT VCANVAS_MOUSE_BOTHDOWN = 12002;
constexpr UINT VCANVAS_MOUSE_LEND = 12003;

class VCanvasEvent {
public:
    VCanvasEvent() = default;
    // A command object carries no state of this base to copy.
    VCanvasEvent(const VCanvasEvent&) {}
    VCanvasEvent& operator=(const VCanvasEvent&) { return *this; }
    virtual ~VCanvasEvent() = default;

    virtual void Begin() {}
    virtual void End() {}
    virtual void OnPaint(CDC* dc) {}
    virtual void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) {}
    // Draws (erase 0) or removes (erase 1) the rubber band; the drawing must be its own inverse.
    virtual void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) {}
    virtual void OnSnapEvent(VPt* paper, VPt* user) {}
    virtual int OnSnap(VPt* paper, VPt* user) { return 1; }
    virtual int OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) { return 0; }
    virtual int OnKeyDown(UINT key, UINT repeat, UINT flags) { return 0; }
    virtual int OnKeyUp(UINT key, UINT repeat, UINT flags) { return 0; }
    virtual void OnViewCommand(UINT id) {}
    virtual void OnUpdateViewCommand(CCmdUI* ui) {}
    virtual void OnCmdMessage(UINT code, WPARAM w, LPARAM l) {}

    virtual int GetLButtonMouseMoveMode(int sector) { return 0; }
    virtual UINT GetLButtonMouseMoveMode() { return 0; }
    virtual UINT GetLButtonMouseMoveCmdID(int sector) { return 0; }
    virtual CString GetLButtonMouseMoveCmdTitle(int sector) { return CString(); }
    virtual void LButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) {}

    virtual int GetLRButtonMouseMoveMode(int sector) { return 0; }
    virtual UINT GetLRButtonMouseMoveMode() { return 0; }
    virtual UINT GetLRButtonMouseMoveCmdID(int sector) { return 0; }
    virtual CString GetLRButtonMouseMoveCmdTitle(int sector) { return CString(); }
    virtual void LRButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) {}

    virtual int GetRButtonMouseMoveMode(int sector) { return 0; }
    virtual UINT GetRButtonMouseMoveMode() { return 0; }
    virtual UINT GetRButtonMouseMoveCmdID(int sector) { return 0; }
    virtual CString GetRButtonMouseMoveCmdTitle(int sector) { return CString(); }
    virtual void RButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) {}

    virtual void ButtonMouseMoveRun(UINT cmdId) {}
};
