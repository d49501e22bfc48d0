#pragma once
// The text calculator: texts picked one after another are read as numbers (or DMS angles) and
// combined with a running value; the value can then be placed as a new text.

#include "VCadOpsPtCmd.h"

class VCadOpsCalcStr : public VCadOpsPtCmd {
public:
    explicit VCadOpsCalcStr(VDocMgr* manager);

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    const CString& GetRunning() const { return m_running; }
    int GetMode() const { return m_mode; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    void AskMode(int nearCursor);
    void PlaceRunning();

    CString m_running;
    int m_mode = 0;
};
