#pragma once
// Text change (one new text for every chosen text) and text conversion (a rule of front text,
// search and replacement, and end text applied to every chosen text).

#include "VCadOpsTextList.h"
#include "VCadStrChgPrm.h"

class VCadOpsChgStr : public VCadOpsTextList {
public:
    VCadOpsChgStr(VDocMgr* manager, UINT subId);

    void ButtonMouseMoveRun(UINT cmdId) override;

    VCadStrChgPrm& Rule() { return m_rule; }

protected:
    void Process(int nearCursor) override;
    CString ProcessingPrompt() const override { return m_convert ? " 変換してください。" : " 変更してください。"; }

private:
    void Convert(int nearCursor);
    void Change(int nearCursor);

    int m_convert;
    VCadStrChgPrm m_rule;
};
