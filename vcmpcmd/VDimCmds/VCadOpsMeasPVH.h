#pragma once
// Parallel, horizontal and vertical dimensions (commands 1 to 3): start and end point, clicked or
// the ends of a picked straight segment, then one placement point or the two ends of the dimension
// line. Horizontal and vertical follow the paper's axes, also on a turned coordinate system.

#include "VDimCmd.h"

class VCadOpsMeasPVH : public VDimCmd {
public:
    VCadOpsMeasPVH(VDocMgr* manager, UINT cmdId);
    ~VCadOpsMeasPVH() override;

    // 3: start, end, placement; 4: start, end and the two ends of the dimension line.
    int m_PtType = 3;

protected:
    CString GetRequest() override;
    int RunDialog(int autoPos) override;
    void OnLButtonDown(const VPt& paper, const VPt& user) override;
    void ComputeText() override;
    std::vector<VPt> GetPreviewPoints() override;
    std::unique_ptr<VCParts> Build(const std::vector<VPt>& pts, bool paperOnly) override;

private:
    bool m_previewing = false;
};

// The straight segment nearest to a paper point: its start and end on the paper and in current user
// coordinates, in the element's own order. Circles and the arcs of polylines never count.
int VDimSrchNearLine(VDocMgr* man, const VPt& paper, VPt paperEnds[2], VPt userEnds[2]);
