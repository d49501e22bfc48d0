#pragma once
// The base of every interactive command. It keeps the points entered so far in paper and user
// coordinates, snaps the cursor and the clicks, picks stored coordinate points on a left click,
// shows the coordinate read-out, and runs the right-button command window and typed point entry.
// A command calls the base's body first from each override and then uses the points as the base
// left them. Command objects are made by a plug-in's VCadExtCmdEntry and owned by the view.

#include "CString.h"
#include "VCanvasEvent.h"
#include "VPt.h"
#include "VTypes.h"

#include <memory>

class CCmdUI;
class CDC;
class CWnd;
class RBtnDlg;
class VCanvas;
class VDocMgr;
struct VCadSnapRes;

// Option flag bit 0: a Shift-click may pick a stored coordinate point.
constexpr BYTE VCADOPS_CEFLAG_SHIFTPICK = 0x01;

// Typed point entry runs for the gesture ids in this range.
constexpr UINT VCADOPS_INPUTPOS_FIRST = 200;
constexpr UINT VCADOPS_INPUTPOS_LAST = 250;

struct VCadOpsEventData;

class VCadOpsEvent : public VCanvasEvent {
public:
    explicit VCadOpsEvent(VDocMgr* manager);
    VCadOpsEvent(const VCadOpsEvent&) = delete;
    VCadOpsEvent& operator=(const VCadOpsEvent&) = delete;
    ~VCadOpsEvent() override;

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    // A left press that picks a stored coordinate point moves the given points (the caller's
    // own variables) onto it and fills the manager's pick information.
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnSnapEvent(VPt* paper, VPt* user) override;
    int OnSnap(VPt* paper, VPt* user) override;
    int OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    int OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void OnViewCommand(UINT id) override;
    void OnUpdateViewCommand(CCmdUI* ui) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;

    int GetLButtonMouseMoveMode(int sector) override;
    UINT GetLButtonMouseMoveMode() override;
    UINT GetLButtonMouseMoveCmdID(int sector) override;
    CString GetLButtonMouseMoveCmdTitle(int sector) override;
    void LButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) override;

    int GetRButtonMouseMoveMode(int sector) override;
    UINT GetRButtonMouseMoveMode() override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void RButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) override;

    void ButtonMouseMoveRun(UINT cmdId) override;

    // ---- the framework's own virtual operations
    // The last entered paper point; null when there is none.
    virtual VPt* GetBackPPt() const;
    virtual int IsSnap();
    virtual int IsSnapShiftTurnAng();
    // The direction the Shift steps start from, radians.
    virtual double GetSnapShiftTurnAng0();
    // The Shift step, radians; by default the user's condition.
    virtual double GetSnapShiftTurnAng();
    virtual int IsCursorTextDraw();
    virtual CString GetRButtonWndCmdTitle(int item);
    // 1 shown while the view's mouse handling set is 1, 2 always; any other value never.
    virtual int GetRButtonWndType();

    // ---- manager and view
    VDocMgr* GetCmdMan() const;
    VCanvas* GetView() const;

    // ---- entered points; a null argument enters a null entry in that list
    int GetPtNum() const;
    int AddPt(const VPt* paper, const VPt* user);
    int InsPt(int idx, const VPt* paper, const VPt* user);
    // -1 empties both lists.
    void DelPt(int idx);
    VPt* GetPPt(int idx) const;
    VPt* GetUPt(int idx) const;

    UINT GetHelpId() const;
    void SetHelpId(UINT id);

    // ---- right-button command window
    void ShowRButtonWnd(int show);
    void ResetRButtonWnd();
    // The window, null until first shown.
    RBtnDlg* GetRButtonWnd() const;

    BYTE GetCEFlag() const;
    void SetCEFlag(BYTE flags);

    // ---- the latest snap, valid from the first snap until the command is covered
    int IsSnapValid() const;
    const VPt& GetSnapRawPt() const;
    const VPt& GetSnapPPt() const;
    const VPt& GetSnapUPt() const;
    const VCadSnapRes& GetSnapRes() const;
    const CString& GetCursorLabel() const;

private:
    // The right-button window rule of Begin and of the return to the top.
    void ShowRButtonWndByRule();
    void ResetSnap(const VPt& paper, const VPt& user);
    // User points follow the view's matrix once the view has changed it.
    void SyncUserPts() const;
    void PickZahyo(const VPt& paper, const VPt& user);
    void TypedPointEntry(UINT id);

    std::unique_ptr<VCadOpsEventData> m_pData;
};

// The factory every command plug-in exports: a new command for the sub-id, or null.
extern "C" {
typedef VCadOpsEvent* (*VCadExtCmdEntryFunc)(VDocMgr* manager, UINT subId, WPARAM w, LPARAM l);
}

// The names of the snap kinds as the read-out shows them; empty for 1 and unknown kinds.
CString VCadOpsGetSnapKindName(int kind);
