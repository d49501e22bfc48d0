#pragma once
// The two-point distance dimension: two clicked points, or a picked element and a point whose
// perpendicular distance to it is measured; the second click places the dimension at once.

#include "VDimCmd.h"

#include <memory>

class VShape;

class VCadOpsMeas2Pt : public VDimCmd {
public:
    explicit VCadOpsMeas2Pt(VDocMgr* manager);

    // The start of the dimension in paper coordinates: the first point, or the picked element.
    const VShape* GetStart() const { return m_ElmBuff.get(); }

protected:
    CString GetRequest() override;
    int RunDialog(int autoPos) override;
    void OnLButtonDown(const VPt& paper, const VPt& user) override;
    void ComputeText() override;
    std::vector<VPt> GetPreviewPoints() override;

private:
    // The foot of the perpendicular from the cursor on the start; false when the start gives none.
    bool Foot(VPt* foot);
    // Says so in the status bar while no foot is found.
    void TellFoot(bool found);

    std::unique_ptr<VShape> m_ElmBuff;
    bool m_noFoot = false;
};
