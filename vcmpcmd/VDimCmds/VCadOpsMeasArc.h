#pragma once
// The arc-length dimension (command 7): centre, start and end, clicked or taken from a picked arc,
// then a placement click that sets the dimension arc's radius. The sweep measured follows the
// cursor's crossings of the start direction.

#include "VDimArcCmd.h"

class VCadOpsMeasArc : public VDimArcCmd {
public:
    explicit VCadOpsMeasArc(VDocMgr* manager);

protected:
    CString GetRequest() override;
    int RunDialog(int autoPos) override;
    void OnLButtonDown(const VPt& paper, const VPt& user) override;
    void ComputeText() override;
    std::vector<VPt> GetPreviewPoints() override;
    void OnRubberMove(const VPt& paper, const VPt& user) override;
    void DropPicked() override;
    void DropForElementInput() override;

private:
    void Track();
};

// The arc nearest to a paper point, turned clockwise: centre, start and end on the paper and the same
// physical points in current user coordinates. Circles never count.
int VDimSrchNearArc(VDocMgr* man, const VPt& paper, VPt paperPts[3], VPt userPts[3]);
