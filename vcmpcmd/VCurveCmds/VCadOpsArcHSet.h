#pragma once
// Circumference-point set: a picked segment passes through the next clicked point with its ends
// kept; a click on an inner vertex of a polyline or a rectangle corner removes the vertex and
// bends the joined segment through it.

#include "VCadOpsPtCmd.h"
#include "VCurveReshape.h"

class VCadOpsArcHSet : public VCadOpsPtCmd {
public:
    explicit VCadOpsArcHSet(VDocMgr* manager);

    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    int IsHeld() const { return m_seg.kind == VCEXSRCH_KIND_SEGMENT; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    void Release();

    VCurveSegment m_seg;
};
