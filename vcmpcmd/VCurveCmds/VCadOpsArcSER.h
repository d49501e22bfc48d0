#pragma once
// Arcs and sectors by start, end and a radius typed into the floating radius dialog; the arc is
// painted as a preview while the dialog is open.

#include "ArcRSetDlg.h"
#include "VCadOpsPtCmd.h"
#include "VLine.h"

#include <memory>

class VCadOpsArcSER : public VCadOpsPtCmd {
public:
    VCadOpsArcSER(VDocMgr* manager, UINT subId);
    ~VCadOpsArcSER() override;

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    ArcRSetDlgPrm& Prm() { return m_prm; }
    ArcRSetDlg* GetDlg() const { return m_dlg.get(); }
    int IsPreview() const { return m_preview; }
    // The preview arc's mid point in paper coordinates; 0 when no arc of the radius fits.
    int GetMid(VPt* mid);

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;

private:
    int IsSector() const { return m_subId > 10 ? 1 : 0; }
    void InvalidatePreview();
    void StepBack();
    void CommitArc();

    UINT m_subId;
    int m_preview = 0;
    VLine m_chord;
    ArcRSetDlgPrm m_prm;
    std::unique_ptr<ArcRSetDlg> m_dlg;
};

ArcRSetDlgPrm VCadOpsArcSERPrmRead();
int VCadOpsArcSERPrmWrite(const ArcRSetDlgPrm& prm);
