#pragma once
// The main program's drawing view: the command view over the document's current page. It keeps
// the document manager that command plug-ins receive and answers its colour, zoom and wheel
// questions from the user view conditions the frame keeps.

#include "VCExChgPt.h"
#include "VCadFrameServices.h"
#include "VCadOpsGripRubber.h"
#include "VCadSnapRes.h"
#include "VCanvas.h"
#include "VDocMgr.h"

class CMainFrame;
class VCBuff;
class VCadDoc;
class VShape;
struct VCadJkn;
struct VCadPage;

// The manager handed to plug-ins; the window-side operations are answered by the frame.
class CVCadDocMgr : public CVCadFrameDocMgr {
public:
    void SetFrame(CMainFrame* frame) { m_frame = frame; }
    void SetStatusBarInfo(const VDOCMGR_EXEMSGID_GetStatusBarInfoDef* info) override;

private:
    CMainFrame* m_frame = nullptr;
};

class CVCadView : public VCanvas {
public:
    explicit CVCadView(QWidget* parent = nullptr);
    ~CVCadView() override;

    void SetFrame(CMainFrame* frame)
    {
        m_frame = frame;
        m_docMgr.SetFrame(frame);
    }
    CMainFrame* GetFrame() const { return m_frame; }
    // The frame's document, and its current page (null when there is none).
    VCadDoc* GetDocument() const;
    VCadPage* GetCurrentPage() const;

    CVCadDocMgr m_docMgr;
    // One byte per command-stack depth, and the id of the command at the bottom of the stack.
    BYTE m_cmdLevel[3] = {0, 0, 0};
    UINT m_lastCmdId = 0;
    // What a click on records does: 0 select, 1 delete, 2 select then move, 3 select then copy.
    unsigned char m_clickMode = 0;
    // The start point handed to the move and copy commands a click starts.
    VPt m_cmdPt{0, 0};
    // The grip of the first selected record under the cursor, handed to the vertex change.
    VCExChgPtPrm m_grip;
    // The grip a left press took, kept while the button is held so that a drag edits through it,
    // and the point the drag was released at, handed to the vertex change with it.
    VCExChgPtPrm m_dragGrip;
    VPt m_gripDropPt{0, 0};

    void OnDraw(CDC* dc) override;
    COLORREF GetPaperCol() override;
    COLORREF GetBackCol() override;
    COLORREF GetRulerCol() override;
    double GetZoomPercent() override;
    double GetScrollPercent() override;
    BYTE GetZoomRectMode() override;
    int IsMoveViewRect() override;
    UINT GetMoveViewRectLimit() override;
    BYTE MouseWheel() override;
    BYTE MouseWheelShift() override;
    BYTE MouseWheelCtrl() override;
    int IsPaintBkgndPaperClip() override { return 1; }
    void OnVCVDrawBefore(CDC* dc, const VMatrix& m) override;
    void OnVCVDraw(CDC* dc, const VMatrix& m) override;
    void OnVCVDrawAfter(CDC* dc, const VMatrix& m) override;
    void OnVCVMouseEvent(UINT msg, UINT flags, CPoint point) override;
    void OnVCVKeyEventDown(UINT msg, UINT key, UINT repeat, UINT flags) override;
    void OnVCVKeyEventUp(UINT msg, UINT key, UINT repeat, UINT flags) override;
    void ButtonMouseMoveRun(UINT cmdId) override;
    int GetLButtonMouseMoveMode(int sector) override;
    UINT GetLButtonMouseMoveMode() override;
    UINT GetLButtonMouseMoveCmdID(int sector) override;
    CString GetLButtonMouseMoveCmdTitle(int sector) override;
    void LButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) override;
    int GetLRButtonMouseMoveMode(int sector) override;
    UINT GetLRButtonMouseMoveMode() override;
    UINT GetLRButtonMouseMoveCmdID(int sector) override;
    CString GetLRButtonMouseMoveCmdTitle(int sector) override;
    int GetRButtonMouseMoveMode(int sector) override;
    UINT GetRButtonMouseMoveMode() override;
    UINT GetRButtonMouseMoveCmdID(int sector) override;
    CString GetRButtonMouseMoveCmdTitle(int sector) override;
    void OnSnapEvent(VPt* paper, VPt* user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    const CString& GetCursorLabel() const { return m_cursorLabel; }
    // Builds a plug-in command from the common command list; null when none is built.
    VCanvasEvent* NewCmdEvent(UINT id, WPARAM w, LPARAM l) override;
    // The stack position the next command built will take, set by the dispatch before it runs one.
    void SetNextCmdPos(int pos) { m_nextCmdPos = pos; }

    // The record flag of selected records.
    static constexpr DWORD kSelFlag = 0x100000;
    // Empties the selection; its records lose the selected flag.
    void ClearSelection();
    // Deletes the selected records under one undo step; 0 when nothing is selected.
    int DeleteSelection();
    // An area that replaces the click point for the next selection pass only (not owned).
    void SetSearchArea(const VShape* area) { m_searchArea = area; }
    // 1 when the clipboard holds drawing records that a paste can take.
    int IsClipboardPicture() const;
    // The selection onto the clipboard; 0 when there was nothing to copy or it could not be placed.
    int CopySelection();
    const VPt& GetCursorPt() const { return m_cursorPt; }
    const VCadSnapRes& GetSnapRes() const { return m_snapRes; }

protected:
    bool viewportEvent(QEvent* event) override;

private:
    VCadJkn* Jkn() const;
    // The grid under (after 0) or over (after 1) the drawing, when the page shows or snaps to it.
    void DrawGridPass(CDC* dc, const VMatrix& m, int after);
    // A left click without a running command selects, adds to or cycles the selection, or
    // deletes in delete click mode.
    void ClickRecords(UINT flags, const CPoint& point);
    // The click mode from m_clickMode and the keys held: 4 delete, 1 Shift+Ctrl, 2 Shift, 3 Ctrl, 0.
    int ClickMode() const;
    // A click point through the snap when the cursor was not snapped already; m_grip follows it.
    void SnapClick(const CPoint& point);
    // 1 when a plain click or press there edits through the grip under the cursor.
    int IsGripClick(int mode);
    // A left press over a grip keeps it, so that a drag edits through it.
    void PressGrip(const CPoint& point);
    // Searches by area, drag rectangle or click into found; 1 when the handling goes on.
    int SearchRecords(VCadPage* page, int mode, const CPoint& point, VCBuff* found, int* clicked);
    // Starts the one-point move (20050) or copy (20052) from the cursor, on top of what runs.
    void StartMoveCopy(UINT id);
    void NotifySelection();

    CMainFrame* m_frame = nullptr;
    // The grip kept by a left press and its record as it follows the drag.
    int m_gripDragOn = 0;
    VCadOpsGripRubber m_gripRubber;
    int m_nextCmdPos = 0;
    VPt m_cursorPt{0, 0};
    VPt m_rawCursorPt{-110000, 0};
    VPt m_snapPt{-110000, 0};
    VCadSnapRes m_snapRes;
    CString m_cursorLabel;
    CString m_jobText;
    // The snapped end point's height as the read-out shows it; empty without one.
    CString m_snapZText;
    const VShape* m_searchArea = nullptr;
    // The Delete key went down here with no command running; a press that the frame's shortcut
    // or a command took does not delete the selection again on its release.
    int m_deleteDown = 0;
};
