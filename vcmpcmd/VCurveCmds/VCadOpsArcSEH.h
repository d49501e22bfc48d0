#pragma once
// Arcs and sectors by start, end and a point on the circumference. Sub-commands 2/12 and 4/14
// carry titles of constructions from the centre but ask for the same three points.

#include "VCadOpsPtCmd.h"

class VArc;

class VCadOpsArcSEH : public VCadOpsPtCmd {
public:
    VCadOpsArcSEH(VDocMgr* manager, UINT subId);

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;

    int IsSector() const { return m_subId > 10 ? 1 : 0; }
    // The title of a sub-command; empty for one this class does not build.
    static CString TitleOf(UINT subId);

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;

private:
    UINT m_subId;
};

// The arc's own shape, or its sector.
std::unique_ptr<VShape> VCurveShapeOf(const VArc& arc, int sector);
