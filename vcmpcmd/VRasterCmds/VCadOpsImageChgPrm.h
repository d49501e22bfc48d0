#pragma once
// Changing how picked images are shown (frame, transparency, colour conversion) in one undo job;
// their size and rotation stay as they are. The command keeps waiting for the next pick.

#include "VImgCmd.h"

#include <vector>

class VCImage;

class VCadOpsImageChgPrm : public VImgCmd {
public:
    explicit VCadOpsImageChgPrm(VDocMgr* manager);

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

private:
    void Change(int atCursor);

    std::vector<VCImage*> m_list;
};
