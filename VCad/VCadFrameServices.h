#pragma once
// The frame services: what the document manager of the view asks of the main frame, by code.
// Every manager operation that reaches a frame-owned object sends its code with an argument (a
// number, or a pointer to the block below) to CMainFrame::OnCommand, which answers at once.
// Parts of the frame that own a pane or bar (the calc-work pane, the attribute bars) listen to
// the codes that concern them.

#include "CString.h"
#include "VDocMgr.h"
#include "VTypes.h"

class CMainFrame;
class CWnd;
struct VCmdCalcPrintElmJkn;

enum VDOCMGR_EXEMSGID : UINT {
    VDOCMGR_EXEMSGID_GetCadJkn = 31001,
    VDOCMGR_EXEMSGID_GetCadData = 31002,
    VDOCMGR_EXEMSGID_SetPage = 31003,
    VDOCMGR_EXEMSGID_SetNowMatNo = 31004,
    VDOCMGR_EXEMSGID_SetNowLayerNo = 31005,
    VDOCMGR_EXEMSGID_SetNowFaceType = 31006,
    VDOCMGR_EXEMSGID_ResetData = 31007,
    VDOCMGR_EXEMSGID_SetMessageText = 31008,
    VDOCMGR_EXEMSGID_GetMessageText = 31009,
    VDOCMGR_EXEMSGID_IsShowPanel = 31010,
    VDOCMGR_EXEMSGID_ShowPanel = 31011,
    VDOCMGR_EXEMSGID_ClosePanel = 31012,
    VDOCMGR_EXEMSGID_IsLockPanel = 31013,
    VDOCMGR_EXEMSGID_LockPanel = 31014,
    VDOCMGR_EXEMSGID_UnLockPanel = 31015,
    VDOCMGR_EXEMSGID_AttachPanel = 31016,
    VDOCMGR_EXEMSGID_DetachPanel = 31017,
    VDOCMGR_EXEMSGID_SetPanelText = 31018,
    VDOCMGR_EXEMSGID_SaveRegLayout = 31019,
    VDOCMGR_EXEMSGID_LoadRegLayout = 31020,
    VDOCMGR_EXEMSGID_SaveFileLayout = 31021,
    VDOCMGR_EXEMSGID_LoadFileLayout = 31022,
    VDOCMGR_EXEMSGID_GetSelBuff = 31023,
    VDOCMGR_EXEMSGID_GetCalcWork = 31024,
    VDOCMGR_EXEMSGID_InitCalcWork = 31025,
    VDOCMGR_EXEMSGID_ResetCalcWorkList = 31026,
    VDOCMGR_EXEMSGID_SetSelCalcWork = 31027,
    VDOCMGR_EXEMSGID_GetSelCalcWork = 31028,
    VDOCMGR_EXEMSGID_GetCalcPrintElmJkn = 31029,
    VDOCMGR_EXEMSGID_CmdRun = 31030,
    VDOCMGR_EXEMSGID_SetLock = 31031,
    VDOCMGR_EXEMSGID_GetLock = 31032,
    VDOCMGR_EXEMSGID_SetStatusBarInfo = 31033,
    VDOCMGR_EXEMSGID_GetStatusBarInfo = 31034,
    VDOCMGR_EXEMSGID_GetCalcPrintListJkn = 31035,
    VDOCMGR_EXEMSGID_GetCalcJkn = 31036,
    VDOCMGR_EXEMSGID_MailTo = 31037,
    VDOCMGR_EXEMSGID_ResetStatusInfo = 31038,
    VDOCMGR_EXEMSGID_ClickRec = 31039,
    VDOCMGR_EXEMSGID_GetLBDInfo = 31040,
};

constexpr UINT VDOCMGR_EXEMSGID_First = VDOCMGR_EXEMSGID_GetCadJkn;
constexpr UINT VDOCMGR_EXEMSGID_Last = VDOCMGR_EXEMSGID_GetLBDInfo;

// 31010 and 31013: in the pane id, out 1 or 0.
// 31016: the window attached to the pane's slot, and the one it replaced.
struct VDOCMGR_EXEMSGID_AttachPanelDef {
    int id = 0;
    CWnd* wnd = nullptr;
    CWnd* old = nullptr;
};

// 31017: the window taken out of the pane's slot.
struct VDOCMGR_EXEMSGID_DetachPanelDef {
    int id = 0;
    CWnd* wnd = nullptr;
};

// 31018.
struct VDOCMGR_EXEMSGID_SetPanelTextDef {
    int id = 0;
    CString text;
};

// 31019 to 31022: a layout by name (registry) or by file; done is set to 1 only on success.
struct VDOCMGR_EXEMSGID_LayoutDef {
    CString name;
    CString file;
    int done = 0;
};

// 31029: type id 0 asks for the document's figure conditions.
struct VDOCMGR_EXEMSGID_CalcPrintElmJknDef {
    int typeId = 0;
    VCmdCalcPrintElmJkn* jkn = nullptr;
};

// 31030: allocated by the sender, deleted by the frame.
struct VDOCMGR_EXEMSGID_CmdRunDef {
    UINT id = 0;
    WPARAM w = 0;
    LPARAM l = 0;
    BYTE flags = 0;
};

// A part of the frame that owns panes or bars and answers some codes itself (the calc-work
// pane for 31025 to 31028, the attribute bars for the refresh kinds of 31007...). The frame has
// done its own part of the code when it asks.
class VCadFrameServiceListener {
public:
    virtual ~VCadFrameServiceListener() = default;
    virtual void OnFrameService(UINT code, LPARAM arg) = 0;
};

// The manager of the main program's view: its frame-side operations become frame services.
// Without a frame it answers as the plain manager does.
class CVCadFrameDocMgr : public VDocMgr {
public:
    void SetServiceFrame(CMainFrame* frame) { m_serviceFrame = frame; }
    CMainFrame* GetServiceFrame() const { return m_serviceFrame; }

    VCadJkn* GetCadJkn() override;
    void SetNowMatNo(int matNo) override;
    void SetNowLayerNo(int layerNo) override;
    void SetNowFaceType(int type) override;
    void ResetData(int kind) override;
    CString GetMessageText() override;
    void SetMessageText(const CString& text) override;
    void SetStatusBarInfo(const VDOCMGR_EXEMSGID_GetStatusBarInfoDef* info) override;
    VDOCMGR_EXEMSGID_GetStatusBarInfoDef GetStatusBarInfo() override;
    void SetPanelText(int id, const CString& text) override;
    CWnd* AttachPanel(int id, CWnd* wnd) override;
    void ShowPanel(int id) override;
    void ClosePanel(int id) override;
    void LockPanel(int id) override;
    void UnLockPanel(int id) override;
    int SaveRegLayout(const CString& name) override;
    int LoadRegLayout(const CString& name, const CString& file) override;
    int IsShowPanel(int id) override;
    int IsLockPanel(int id) override;
    void CmdRun(UINT id, WPARAM w, LPARAM l, BYTE flags) override;
    void SetLock(UINT bits, int mode) override;
    UINT* GetLock() override;
    VSurvCompWork* GetCalcWork() override;
    void ResetCalcWorkList() override;
    void SetSelCalcWork(VGdbRec* rec) override;
    VGdbRec* GetSelCalcWork() override;
    VCmdCalcPrintElmJkn* GetCalcPrintElmJkn(UINT typeId) override;
    VCmdCalcPrintListJkn* GetCalcPrintListJkn() override;
    VCmdCalcJkn* GetCalcJkn() override;
    void MailTo(const CString& paths) override;
    VDOCMGR_EXEMSGID_GetLBDInfoDef* GetLBDInfo() override;
    int FrameService(UINT code, LPARAM arg) override { return Send(code, arg); }

private:
    // Sends code with arg; 0 when there is no frame to answer.
    int Send(UINT code, LPARAM arg);

    CMainFrame* m_serviceFrame = nullptr;
};
