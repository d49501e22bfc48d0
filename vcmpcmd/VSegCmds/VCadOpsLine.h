#pragma once
// The line command: a start and an end, or a centre and an end (the start mirrored through the
// centre). Each second click stores one line and the command waits for the next start.

#include "VCadOpsPtCmd.h"

class VCadOpsLine : public VCadOpsPtCmd {
public:
    explicit VCadOpsLine(VDocMgr* manager);

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    CString GetRButtonWndCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    // 0 start and end, 1 centre and end.
    int GetMode() const { return m_mode; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;

private:
    int m_mode = 0;
};
