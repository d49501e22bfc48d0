#pragma once
// Text change (one new text for every chosen text) and text conversion (a rule of front text,
// search and replacement, and end text applied to every chosen text). The texts are those
// selected when the command starts, processed at once, or texts picked one by one.

#include "VCBuff.h"
#include "VCadOpsPtCmd.h"
#include "VCadStrChgPrm.h"

class VCadOpsChgStr : public VCadOpsPtCmd {
public:
    VCadOpsChgStr(VDocMgr* manager, UINT subId);

    void Begin() override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    const VCBuff& GetList() const { return m_list; }
    VCadStrChgPrm& Rule() { return m_rule; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    CString Title() const;
    void Process(int nearCursor);
    void Convert(int nearCursor);
    void Change(int nearCursor);

    int m_convert;
    int m_preselected = 0;
    VCBuff m_list;
    VCadStrChgPrm m_rule;
    bool m_processing = false;
};
