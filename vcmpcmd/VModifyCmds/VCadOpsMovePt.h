#pragma once
// The move of vertices: every vertex, end point, arc mid-point and control point of the found
// elements that lies inside the area moves by the vector from a source to a destination point,
// the other points staying where they are; copies of the affected elements follow the cursor
// while the destination is chosen.

#include "VCBuff.h"
#include "VGBuff.h"
#include "VModifyAreaCmd.h"

#include <functional>

class VGdbRec;
class VGMatrix;
class VMatrix;

// Tests the shape's points (in the record's coordinates, converted to paper through recMat when
// given) with inside; with a move every inside point is moved (in paper) and written back. Without
// a move: whether any point is inside; with one: whether any moved.
int VMovePtShape(VShape* shape, const VGMatrix* recMat, const std::function<bool(const VPt&)>& inside,
                 const VMatrix* move, bool keepMid);

class VCadOpsMovePt : public VModifyAreaCmd {
public:
    VCadOpsMovePt(VDocMgr* manager, int cmdId);

    CString GetCmdTitle() override { return "構成点移動"; }
    void OnAreaEnd() override;
    void OnAreaStart() override;
    void RunCmd() override;
    int OnCmdMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnCmdRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void SetCmdMessage(int step, const CString& title, CString* text) override;
    UINT GetCmdRButtonMouseMoveCmdID(int item) override;
    virtual void StepBack(int code);

    const VCBuff& Targets() const { return m_targets; }

private:
    VCBuff m_targets;
    VGBuff m_preview;
    VPt m_src{0.0, 0.0};
    VPt m_dst{0.0, 0.0};
};
