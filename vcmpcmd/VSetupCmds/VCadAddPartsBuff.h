#pragma once
// Placement of handed-over records: one record per click at the clicked point with an optional
// scale; the cursor then jumps below it, where the next record waits for its click.

#include "AddPartsBuffData.h"
#include "AddPartsDlg.h"
#include "VMatrix.h"
#include "VSetupCmd.h"

class VCadAddPartsBuff : public VSetupCmd {
public:
    VCadAddPartsBuff(VDocMgr* manager, AddPartsBuffData* data);
    ~VCadAddPartsBuff() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void ButtonMouseMoveRun(UINT id) override;

    int SetNextData();
    VMatrix GetPlaceMatrix(const VPt& cursor) const;
    AddPartsDlgPrm& Prm() { return m_prm; }
    int GetIndex() const { return m_index; }
    // Where the cursor went after the last placement, on the paper.
    const VPt& GetNextPt() const { return m_next; }

private:
    AddPartsDlgPrm m_prm;
    VMatrix m_previewMat;
    double m_baseX = 0.0, m_baseY = 0.0;
    int m_index = 0;
    AddPartsBuffData* m_data;
    VPt m_next{0.0, 0.0};
};
