#pragma once
// The tick line: short lines starting at an end of a picked line, arc, rectangle side or polyline
// segment, of a fixed size or ending at the cursor. Size and switch are kept per user.

#include "VCExSrchElmPt.h"
#include "VCadDlgBase.h"
#include "VCadOpsPtCmd.h"
#include "VLine.h"

#include <cstdint>

// The stored 16-byte block.
struct VCadOpsHigePrm {
    double size = 10.0;
    std::int32_t fixed = 1;
    std::int32_t reserved = 0;
};
static_assert(sizeof(VCadOpsHigePrm) == 16, "the stored block is 16 bytes");

// Reads the stored block; a missing or wrongly sized value leaves the defaults.
VCadOpsHigePrm VCadOpsHigePrmRead();
int VCadOpsHigePrmWrite(const VCadOpsHigePrm& prm);

class VCadOpsHige : public VCadOpsPtCmd {
public:
    explicit VCadOpsHige(VDocMgr* manager);
    ~VCadOpsHige() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;
    VPt* GetBackPPt() const override;
    double GetSnapShiftTurnAng0() override;

    VCadOpsHigePrm& Prm() { return m_prm; }
    int IsHeld() const { return m_srch.m_Kind != VCEXSRCH_KIND_NONE; }
    const VLine& GetRef() const { return m_ref; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    // The reference from the element at the click; 0 when none suits.
    int Pick(const VPt& paper);
    void Release();
    VLine TickFor(const VPt& q);
    // 1 when the dialog ended with OK.
    int RunDialog(int atCursor);

    VCadOpsHigePrm m_prm;
    int m_drawn = 0;
    VCExSrchElmPtPrm m_srch;
    VLine m_ref;
    VLine m_tick;
    mutable VPt m_back;
};

// The size dialog: the length and whether it is fixed.
class HigeDlg : public VCadDlgBase {
    Q_OBJECT
public:
    HigeDlg(CWnd* parent, VCadOpsHigePrm* prm, int atCursor);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    VCadOpsHigePrm* m_prm;
    int m_atCursor;
};

constexpr int HIGEDLG_EDIT = 3000;
constexpr int HIGEDLG_FIXED = 1000;
