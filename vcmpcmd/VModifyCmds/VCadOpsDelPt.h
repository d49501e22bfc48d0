#pragma once
// The vertex delete: every vertex of the polylines, rectangles, splines and Bezier curves that
// lies inside the given area is removed in one undo step, a polyline never below two vertices;
// heights stored under a removed vertex go with it.

#include "VModifyAreaCmd.h"

#include <functional>

class VGdbRec;
class VPoly;

// Removes the vertices for which inside answers true, first the inner ones, then the first and
// the last while three or more remain; removed is called with each index as it goes. 1 when any
// went.
int VDelPtPoly(VPoly* poly, const std::function<bool(const VPt&)>& inside, const std::function<void(int)>& removed);

class VCadOpsDelPt : public VModifyAreaCmd {
public:
    VCadOpsDelPt(VDocMgr* manager, int cmdId);

    CString GetCmdTitle() override { return "頂点削除"; }
    void OnAreaEnd() override;
    void OnAreaStart() override;
    void RunCmd() override;

    // The deletion on the area collected; 1 when a record changed.
    int Delete();

private:
    int Treat(VGdbRec* rec, class VModifyEdit* edit);
};
