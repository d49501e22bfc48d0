#pragma once
// Text alignment: the texts selected before the command starts are lined up on the first one,
// moved along its own axes so that their fronts, backs, tops, bottoms or centres match it. The
// sub-command number is the mode; the command acts in Begin and quits.

#include "VCBuff.h"
#include "VCadOpsPtCmd.h"

constexpr int VSTLINESTR_NONE = 10;
constexpr int VSTLINESTR_FRONT = 11;
constexpr int VSTLINESTR_BACK = 12;
constexpr int VSTLINESTR_TOP = 13;
constexpr int VSTLINESTR_BOTTOM = 14;
constexpr int VSTLINESTR_CENTER = 15;

class VCadOpsStLineStr : public VCadOpsPtCmd {
public:
    VCadOpsStLineStr(VDocMgr* manager, int mode);

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

protected:
    CString GetPrompt() override { return "[文字整列] 処理してください。"; }
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    void Align();

    int m_mode;
    VCBuff m_list;
};
