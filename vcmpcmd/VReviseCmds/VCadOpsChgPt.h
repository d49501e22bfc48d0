#pragma once
// Finishes a grip edit that the view found under the cursor: the changed record follows the
// mouse, one left click applies the move, insertion, resize or rotation and ends the command; for
// a move grip the Delete key deletes the vertex instead. Started with the point where a drag of the
// grip was released, the command applies that point as its click at once.

#include "VCExChgPt.h"
#include "VCadOpsEvent.h"
#include "VCadOpsGripRubber.h"

class VGdbRec;

constexpr UINT VREVISE_CHGPT_ID_DELETE = 3;

class VCadOpsChgPt : public VCadOpsEvent {
public:
    VCadOpsChgPt(VDocMgr* manager, VCExChgPtPrm* prm, const VPt* droppedAt = nullptr);
    ~VCadOpsChgPt() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    int OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void OnViewCommand(UINT id) override;
    void OnUpdateViewCommand(CCmdUI* ui) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;
    VPt* GetBackPPt() const override;
    double GetSnapShiftTurnAng0() override;

    // The vertex deletion of the Delete key; the edit's result.
    int DeleteVertex();
    const VPt& GetRefPt() const { return m_refPt; }
    double GetRefAng() const { return m_refAng; }

private:
    void Quit();
    void SetReference();
    // The click: the grip's record edited at a paper point, one undo step, and the command ends.
    void Apply(const VPt& paper, bool keepAspect);

    int m_rubberOn = 0;
    int m_done = 0;
    VCExChgPtPrm* m_prm;
    VCadOpsGripRubber m_rubber;
    int m_dropped = 0;
    VPt m_dropPt{0.0, 0.0};
    double m_refAng = 0.0;
    mutable VPt m_refPt{0.0, 0.0};
};
