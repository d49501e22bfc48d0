#pragma once
// The base of the commands that first collect an area on the drawing (a picked point, a rectangle,
// a polygon, a circle, or for some commands an open polyline) and then act on what lies in it. The
// user chooses how the area is given in a small mode dialog; the base gathers the area from clicks
// or typed points with its rubber bands and prompts and hands it to the subclass through hooks.

#include "CString.h"
#include "VCadDlgBase.h"
#include "VCadOpsEvent.h"
#include "VCircle.h"
#include "VPoly.h"
#include "VPt.h"
#include "VRect.h"

class CWnd;

// Area modes.
constexpr int VCADOPS_AREA_NONE = 0;
constexpr int VCADOPS_AREA_POINT = 1;
constexpr int VCADOPS_AREA_RECT = 2;
constexpr int VCADOPS_AREA_POLYGON = 3;
constexpr int VCADOPS_AREA_CIRCLE = 4;
// An open polyline, offered only by commands whose own mode dialog has it.
constexpr int VCADOPS_AREA_POLYLINE = 5;

// Command ids of the base.
constexpr UINT VCADOPS_AREA_ID_QUIT = 1;
constexpr UINT VCADOPS_AREA_ID_BACK = 2;
constexpr UINT VCADOPS_AREA_ID_CONFIRM = 3;
constexpr UINT VCADOPS_AREA_ID_DRAG = 5;
constexpr UINT VCADOPS_AREA_ID_MODE = 9;
constexpr UINT VCADOPS_AREA_ID_FIRSTMODE = 10;
constexpr UINT VCADOPS_AREA_ID_RESTART = 11;
constexpr UINT VCADOPS_AREA_ID_RUN = 99;
// Command messages of the base.
constexpr UINT VCADOPS_AREA_MSG_RUN = 10;
constexpr UINT VCADOPS_AREA_MSG_RESTART = 11;
constexpr UINT VCADOPS_AREA_MSG_12 = 12;

class VCadOpsEventBase : public VCadOpsEvent {
public:
    VCadOpsEventBase(VDocMgr* manager, int cmdId);
    ~VCadOpsEventBase() override;

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;
    UINT GetLButtonMouseMoveCmdID(int sector) override;
    void LButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT id) override;

    // ---- hooks, in the order the subclasses override them
    virtual void SetAreaDisp(int show);
    virtual CString GetCmdTitle();
    virtual void OnAreaEnd();
    virtual void OnAreaStart();
    virtual void RunCmd();
    virtual void OnCmdPaint(CDC* dc);
    virtual int OnCmdMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user);
    virtual void OnCmdRubber(CDC* dc, const VPt& paper, const VPt& user, int erase);
    virtual int CmdButtonMouseMoveRun(UINT id);
    virtual void SetCmdMessage(int step, const CString& title, CString* text);
    virtual UINT GetCmdRButtonMouseMoveCmdID(int item);
    // Runs after the base's handling of a command message and before the framework's.
    virtual void OnCmdMessageHook(UINT code, WPARAM w, LPARAM l);
    // The mode dialog: the chosen mode, 0 when cancelled.
    virtual int ChooseMode(int atCursor);

    void SetStepMessage(int step);

    int GetAreaMode() const { return m_areaMode; }
    int GetInputState() const { return m_inputState; }
    const VRect& GetAreaRect() const { return m_areaRect; }
    const VPoly& GetAreaPoly() const { return m_areaPoly; }
    const VCircle& GetAreaCircle() const { return m_areaCircle; }
    const VPt& GetPickPt() const { return m_pickPt; }
    int IsFromDrag() const { return m_fromDrag; }

protected:
    // The prompt format of the point state; the first placeholder takes the bracketed title.
    virtual CString GetPointPromptFormat();
    // The prompt format of the circle state for the centre (step 0) and the point on it (step 1).
    virtual CString GetCirclePromptFormat(int step);
    void Quit();
    // Area input starts again in the chosen mode; mode 0 ends the command.
    void RestartArea();
    // The mode taken over as the input state; the polygon and the polyline set the closed flag.
    void EnterMode(int mode);
    static bool IsPolyState(int state) { return state == VCADOPS_AREA_POLYGON || state == VCADOPS_AREA_POLYLINE; }

    int m_cmdId = 0;
    UINT m_saveLock = 0;
    VPt m_lastPt{0.0, 0.0};
    VPt m_pickPt{0.0, 0.0};
    VRect m_areaRect;
    VPoly m_areaPoly;
    VCircle m_areaCircle;
    int m_areaDisp = 0;
    CWnd* m_cmdWnd = nullptr;
    int m_dragOk = 1;
    int m_fromDrag = 0;
    int m_areaMode = VCADOPS_AREA_NONE;
    int m_inputState = VCADOPS_AREA_NONE;
    int m_circleOk = 0;

private:
    void Confirm();
    void Back();
    void InvalidateArea(int state);
};

// The area-mode dialog: "点" (or "円形"), "四角形", "多角形" and "キャンセル".
class ModeDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit ModeDlg(CWnd* parent);
    // The chosen mode, 0 when cancelled.
    static int Choose(const CString& title, int circleOk, int atCursor, CWnd* parent);

    CString m_title;
    int m_result = 0;
    int m_circleOk = 0;
    int m_atCursor = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
};

// Ids of the mode dialog's buttons.
constexpr int MODEDLG_BTN_POINT = 27015;
constexpr int MODEDLG_BTN_RECT = 27019;
constexpr int MODEDLG_BTN_POLYGON = 27020;
