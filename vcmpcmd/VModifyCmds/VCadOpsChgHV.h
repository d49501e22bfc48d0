#pragma once
// The horizontal/vertical command: it takes a reference element (a line, polyline or rectangle)
// and keeps a horizontal or vertical mode that the user toggles and that is remembered per user.
// No change follows the pick: the drawing stays as it is.

#include "VCadOpsPtCmd.h"

#include <cstdint>

class VGdbRec;

std::int32_t VCadOpsChgHVRead();
int VCadOpsChgHVWrite(std::int32_t isVert);

class VCadOpsChgHV : public VCadOpsPtCmd {
public:
    explicit VCadOpsChgHV(VDocMgr* manager);
    ~VCadOpsChgHV() override;

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    CString GetRButtonWndCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    int IsVert() const { return m_IsVert; }
    VGdbRec* GetRef() const { return m_ref; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    std::int32_t m_IsVert = 1;
    VGdbRec* m_ref = nullptr;
};
