#pragma once
// The arc parallel: a new arc concentric with a picked arc at a distance typed into the floating
// dialog, its ends on the picked arc's chord line, outward or inward.

#include "ArcRSetDlg.h"
#include "VArc.h"
#include "VCExSrchElmPt.h"
#include "VCurveDlgCmd.h"

#include <memory>

class VCadOpsArcPara : public VCurveDlgCmd {
public:
    explicit VCadOpsArcPara(VDocMgr* manager);
    ~VCadOpsArcPara() override;

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;

    ArcParaDlgPrm& Prm() { return m_prm; }
    ArcParaDlg* GetDlg() const { return m_dlg.get(); }
    int IsHeld() const override { return m_srch.m_Kind != VCEXSRCH_KIND_NONE; }
    // The offset arc in paper coordinates; 0 when none results.
    int GetOffset(VArc* out);

protected:
    CString GetPrompt() override;
    ArcRSetDlg* HeldDlg() const override { return m_dlg.get(); }
    void Release() override;
    void CommitHeld() override;
    void InvalidatePreview() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    int Pick(const VPt& paper);
    void CommitArc();

    VCExSrchElmPtPrm m_srch;
    VArc m_source;
    ArcParaDlgPrm m_prm;
    std::unique_ptr<ArcParaDlg> m_dlg;
};

// Every start of the command is outward.
ArcParaDlgPrm VCadOpsArcParaPrmRead();
int VCadOpsArcParaPrmWrite(const ArcParaDlgPrm& prm);
