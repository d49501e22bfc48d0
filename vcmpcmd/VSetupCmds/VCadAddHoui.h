#pragma once
// North arrow placement: the arrow follows the cursor turned to the coordinate system, and a click
// stores it as one parts element record; its size is kept per user.

#include "VSetupCmd.h"
#include "VSetupFigures.h"

#include <memory>

class VCPartsElm;

class VCadAddHoui : public VSetupCmd {
public:
    explicit VCadAddHoui(VDocMgr* manager);
    ~VCadAddHoui() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void ButtonMouseMoveRun(UINT id) override;

    // The arrow at a paper point: commit 1 in the coordinate system's user coordinates with the
    // page's current numbers, 0 on the paper for the preview. Null when the size cannot be drawn.
    std::unique_ptr<VCPartsElm> CreateHouiRec(const VPt& point, int commit);
    const AddHouiDlgPrm& GetPrm() const { return m_prm; }
    AddHouiDlgPrm& Prm() { return m_prm; }

private:
    std::unique_ptr<VCPartsElm> m_preview;
    AddHouiDlgPrm m_prm;
};
