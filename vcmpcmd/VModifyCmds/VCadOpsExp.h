#pragma once
// The stretch: the end of a line or an arc, or a vertex of a polyline or rectangle, nearest the
// click moves along the picked segment, by a fixed length set in a floating dialog or to the
// cursor's projection onto the segment's line or circle. The size and the switch are kept per user.

#include "VCExSrchElmPt.h"
#include "VCadDlgBase.h"
#include "VModifyDlgCmd.h"
#include "VPoly.h"

#include <cstdint>
#include <memory>

class ExpDlg;

// The stored 16-byte block.
struct ExpDlgPrm {
    double size = 10.0;
    std::int32_t fixed = 1;
    std::int32_t reserved = 0;
};
static_assert(sizeof(ExpDlgPrm) == 16, "the stored block is 16 bytes");

ExpDlgPrm ExpDlgPrmRead();
int ExpDlgPrmWrite(const ExpDlgPrm& prm);

// Ids the dialog sends to its command.
constexpr UINT EXP_ID_COMMIT = 10;
constexpr UINT EXP_ID_BACK = 11;
constexpr UINT EXP_ID_PREVIEW_OFF = 20;
constexpr UINT EXP_ID_PREVIEW_ON = 21;
constexpr UINT EXP_ID_RECOMPUTE = 99;

class VCadOpsExp : public VModifyDlgCmd {
public:
    explicit VCadOpsExp(VDocMgr* manager);
    ~VCadOpsExp() override;

    void OnPaint(CDC* dc) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    ExpDlgPrm& Prm() { return m_prm; }
    int GetKind() const { return m_pick.m_Kind; }
    const VPoly& GetPreview() const { return m_preview; }
    ExpDlg* Dlg() const;

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}
    std::unique_ptr<VCadDlgBase> MakeDlg() override;
    bool IsHeld() const override { return m_pick.m_Kind != VCEXSRCH_KIND_NONE; }

private:
    int Pick(const VPt& c);
    void Compute(const VPt* q);
    void Commit();
    void Release();
    void InvalidatePreview();
    // The prompt by the pick state; a pick on the outline leaves the prompt as it is.
    void PromptByKind();

    int m_showPreview = 0;
    VCExSrchElmPtPrm m_pick;
    int m_vertexIdx = -1;
    int m_localVertex = 0;
    int m_localSeg = 0;
    int m_moveStart = 0;
    VPoly m_segPoly;
    VPoly m_preview;
    ExpDlgPrm m_prm;
};

// The floating size dialog.
class ExpDlg : public VCadDlgBase {
    Q_OBJECT
public:
    ExpDlg(CWnd* parent, ExpDlgPrm* prm, VCadOpsEvent* cmd);
    void Refresh();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    void Send(UINT id);
    void TakeSize();

    ExpDlgPrm* m_prm;
    VCadOpsEvent* m_cmd;
};

constexpr int EXPDLG_EDIT = 3000;
constexpr int EXPDLG_FIXED = 4000;
