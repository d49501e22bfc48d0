#pragma once
// Radius set: a picked segment (an arc, a line, a polyline segment, a rectangle side) gets the
// radius typed into the radius dialog with its ends kept; a circle gets it about its centre.

#include "ArcRSetDlg.h"
#include "VCurveDlgCmd.h"
#include "VCurveReshape.h"

#include <memory>

class VCadOpsArcRSet : public VCurveDlgCmd {
public:
    explicit VCadOpsArcRSet(VDocMgr* manager);
    ~VCadOpsArcRSet() override;

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;

    ArcRSetDlgPrm& Prm() { return m_prm; }
    ArcRSetDlg* GetDlg() const { return m_dlg.get(); }
    int IsHeld() const override { return m_seg.kind != VCEXSRCH_KIND_NONE; }
    // The point the segment is to pass through, in paper coordinates; 0 when no arc fits.
    int GetResult(VPt* out);

protected:
    CString GetPrompt() override;
    ArcRSetDlg* HeldDlg() const override { return m_dlg.get(); }
    void Release() override;
    void CommitHeld() override;
    void InvalidatePreview() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    bool IsCircle() const { return m_seg.shapeId == VShapeIDCircle || m_seg.shapeId == VShapeIDCir3Pt; }
    std::unique_ptr<VShape> Preview();
    void FillFromSegment();
    void CommitShape();

    VCurveSegment m_seg;
    ArcRSetDlgPrm m_prm;
    std::unique_ptr<ArcRSetDlg> m_dlg;
};

ArcRSetDlgPrm VCadOpsArcRSetPrmRead();
int VCadOpsArcRSetPrmWrite(const ArcRSetDlgPrm& prm);
