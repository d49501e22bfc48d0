#pragma once
// Radius and diameter dimensions (commands 8 and 9): a centre and a point on the circle, or a
// picked circle or arc and a placement point. An arc is dimensioned as its full circle.

#include "VDimCmd.h"

class VCadOpsMeasR : public VDimCmd {
public:
    VCadOpsMeasR(VDocMgr* manager, UINT cmdId);

protected:
    CString GetRequest() override;
    int RunDialog(int autoPos) override;
    void OnLButtonDown(const VPt& paper, const VPt& user) override;
    void ComputeText() override;
    std::vector<VPt> GetPreviewPoints() override;

private:
    // Centre, circumference point turned toward the placement, placement.
    std::vector<VPt> Points(const VPt& placement);
};
