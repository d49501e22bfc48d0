#pragma once
// The parallel line command: up to five offset copies of a base element, stored together. The
// base element is a picked element (with Shift a single side or segment) or a polygon or polyline
// drawn for the purpose; the offsets are previewed while the floating dialog edits them.

#include "VCExSrchElmPt.h"
#include "VCadDlgBase.h"
#include "VCadOpsEventBase.h"
#include "VGBuff.h"

#include <cstdint>
#include <memory>

class VEdit;
class VShape;

// The stored 112-byte block.
struct VCadOpsParaPrm {
    std::int32_t on[5] = {1, 0, 0, 0, 0};
    // The gap before the distances, a field of its own so that the stored block holds zeros there.
    std::int32_t gap = 0;
    double dist[5] = {10.0, 20.0, 30.0, 40.0, 50.0};
    double pitch[5] = {10.0, 10.0, 10.0, 10.0, 10.0};
    std::int32_t cumulative = 1;
    std::int32_t reverse = 0;
};
static_assert(sizeof(VCadOpsParaPrm) == 112, "the stored block is 112 bytes");

// Reads the stored block; a missing or wrongly sized value leaves the defaults. Every run starts
// unreversed.
VCadOpsParaPrm VCadOpsParaPrmRead();
int VCadOpsParaPrmWrite(const VCadOpsParaPrm& prm);

// Messages of the dialog to the command.
constexpr UINT VCADOPS_PARA_PREVIEW_OFF = 20;
constexpr UINT VCADOPS_PARA_PREVIEW_ON = 21;
constexpr UINT VCADOPS_PARA_STORE = 96;
constexpr UINT VCADOPS_PARA_REBUILD = 97;
constexpr UINT VCADOPS_PARA_DROP = 98;

class ParaDlg;

class VCadOpsPara : public VCadOpsEventBase {
public:
    VCadOpsPara(VDocMgr* manager, UINT subId);
    ~VCadOpsPara() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;

    CString GetCmdTitle() override { return "平行線"; }
    void OnAreaEnd() override;
    void OnAreaStart() override;
    void RunCmd() override;
    void OnCmdPaint(CDC* dc) override;
    int OnCmdMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    int CmdButtonMouseMoveRun(UINT id) override;
    void SetCmdMessage(int step, const CString& title, CString* text) override;
    UINT GetCmdRButtonMouseMoveCmdID(int item) override;
    void OnCmdMessageHook(UINT code, WPARAM w, LPARAM l) override;
    int ChooseMode(int atCursor) override;
    virtual int CmdBack(UINT id);

    VCadOpsParaPrm& Prm() { return m_prm; }
    const VShape* GetBase() const { return m_base.get(); }
    const VGBuff& GetOffsets() const { return m_offsets; }
    int IsPreview() const { return m_preview; }
    ParaDlg* GetDlg() const { return m_dlg.get(); }
    void Rebuild();

protected:
    CString GetPointPromptFormat() override;

private:
    // The base element at the click, in paper coordinates; null when nothing suits.
    std::unique_ptr<VShape> PickBase(const VPt& paper, bool shift);
    void RestartInput();
    void InvalidatePreview();
    void HideDlg();

    int m_preview = 0;
    std::unique_ptr<VShape> m_base;
    VGBuff m_offsets;
    VCExSrchElmPtPrm m_srch;
    VCadOpsParaPrm m_prm;
    std::unique_ptr<ParaDlg> m_dlg;
    UINT m_lastKeys = 0;
};

// The floating dialog of the five offset rows and the two switches; it works on the command's
// parameters and talks to the command only through its command ids.
class ParaDlg : public VCadDlgBase {
    Q_OBJECT
public:
    ParaDlg(CWnd* parent, VCadOpsParaPrm* prm, VCadOpsPara* cmd);
    void RefreshAndShow();
    VEdit* GetEdit(int row) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    void RefreshRows();
    void Send(UINT id);
    void TakeRow(int row);

    VCadOpsParaPrm* m_prm;
    VCadOpsPara* m_cmd;
};

constexpr int PARADLG_ROW_ON = 1101;
constexpr int PARADLG_ROW_VALUE = 1201;
constexpr int PARADLG_CUMULATIVE = 1011;
constexpr int PARADLG_REVERSE = 1012;

// The parallel command's own mode dialog: a picked element, a polyline or a polygon.
class ParaModeDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit ParaModeDlg(CWnd* parent);
    static int Choose(const CString& title, int circleOk, int atCursor, CWnd* parent);

    CString m_title;
    int m_result = 0;
    int m_atCursor = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
};
