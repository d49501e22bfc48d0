#pragma once
// Scale bar placement: a bar of a real length with ticks and labels, brought onto the paper by the
// coordinate system's scale, follows the cursor; one click stores it and ends the command.

#include "VSetupCmd.h"
#include "VSetupFigures.h"

#include <memory>

class VCPartsElm;

class VCadAddScale : public VSetupCmd {
public:
    explicit VCadAddScale(VDocMgr* manager);
    ~VCadAddScale() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void ButtonMouseMoveRun(UINT id) override;

    // The bar at a paper point; with commit in the coordinate system's user coordinates. Null when
    // the settings cannot be laid out.
    std::unique_ptr<VCPartsElm> CreateScaleRec(const VPt& point, int commit);
    AddScaleDlgPrm& Prm() { return m_prm; }

private:
    std::unique_ptr<VCPartsElm> m_preview;
    AddScaleDlgPrm m_prm;
};
