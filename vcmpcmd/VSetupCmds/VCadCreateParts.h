#pragma once
// Parts creation: the selected records, with one or two reference points taken from their box or
// picked freely, are written as a parts file. The records stay the drawing's own.

#include "CreatePartsDlg.h"
#include "VCadParts.h"
#include "VRect.h"
#include "VSetupCmd.h"

class VCadCreateParts : public VSetupCmd {
public:
    explicit VCadCreateParts(VDocMgr* manager);
    ~VCadCreateParts() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void ButtonMouseMoveRun(UINT id) override;

    // The box point of a code 0 to 8 in the part's base user coordinates (paper without one).
    VPt GetPartsRefPt(int code);
    CreatePartsPrm& Prm() { return m_prm; }
    const VCadParts& Parts() const { return m_parts; }

private:
    VPt PaperToBase(const VPt& paper);
    void Write();
    void PickPrompt();

    int m_pick = 0;
    CreatePartsPrm m_prm;
    VCadParts m_parts;
    VRect m_box;
};
