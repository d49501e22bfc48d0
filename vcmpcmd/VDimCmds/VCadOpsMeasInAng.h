#pragma once
// The interior-angle dimension (command 10): centre, a point on the start ray and one on the end
// ray, or two picked straight elements whose crossing is the centre and whose half-lines bound the
// sector under the cursor; a last click sets the radius of the dimension arc.

#include "VDimArcCmd.h"

class VCadOpsMeasInAng : public VDimArcCmd {
public:
    explicit VCadOpsMeasInAng(VDocMgr* manager);

    // The picked lines: near and far end of the first, near and far end of the second.
    VPt m_ElmPPt[4];
    VPt m_ElmUPt[4];

protected:
    CString GetRequest() override;
    int RunDialog(int autoPos) override;
    void OnLButtonDown(const VPt& paper, const VPt& user) override;
    void ComputeText() override;
    std::vector<VPt> GetPreviewPoints() override;
    void OnRubberMove(const VPt& paper, const VPt& user) override;
    UINT GetItem1Id() override;
    CString GetItem1Title() override;
    bool RunOwn(UINT id) override;

private:
    void Track();
    // The rays of the sector that holds the cursor (id 12).
    void ChooseSector();
    // Near end into slot, far end into slot + 1.
    int PickLine(const VPt& paper, int slot);
};
