#pragma once
// The paper settings: the page's paper and the coordinate system's scale, origin and rotation, set
// in the dialog or by placing the paper over the drawing with the cursor. A scale change rescales
// the texts and rebuilds the calculation figures; all of it is one undo step.

#include "SetPaperDlg.h"
#include "VRect.h"
#include "VSetupCmd.h"

class VCMat;

class VCadSetPaper : public VSetupCmd {
public:
    explicit VCadSetPaper(VDocMgr* manager);

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void ButtonMouseMoveRun(UINT id) override;

    SetPaperPrm& Prm() { return m_prm; }
    int IsAligning() const { return m_align; }
    int GetStep() const { return m_step; }

private:
    void Apply();
    void StepPrompt();
    VPt PaperToUser(const VPt& paper) const;
    void OnDialogResult(int result);

    VPt m_last{0.0, 0.0};
    int m_align = 0;
    int m_step = 0;
    VRect m_outline;
    double m_savedAngle = 0.0;
    VCMat* m_mat = nullptr;
    SetPaperPrm m_prm;
};
