#pragma once
// Mesh sheet placement: frames, register marks or grid lines and coordinate ticks and texts over
// the paper less a margin or over a dragged rectangle, stored as one parts record.

#include "VCadMeshPrm.h"
#include "VRect.h"
#include "VSetupCmd.h"

#include <memory>

class VCParts;

class VCadAddMesh : public VSetupCmd {
public:
    explicit VCadAddMesh(VDocMgr* manager);
    ~VCadAddMesh() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void ButtonMouseMoveRun(UINT id) override;

    // The sheet over the target area as a parts record, or null with the reason in the error text.
    std::unique_ptr<VCParts> CreateMeshRec(const VRect& area);
    VCadMeshPrm& Prm() { return m_prm; }
    int GetAreaMode() const { return m_mode; }
    const VRect& GetTarget() const { return m_target; }
    void SetTarget(const VRect& r) { m_target = r; }
    const CString& GetErrorText() const { return m_error; }

private:
    void Store();

    int m_armed = 0;
    int m_mode = -1;
    VRect m_rubber;
    VRect m_target;
    CString m_error;
    VCadMeshPrm m_prm;
};
