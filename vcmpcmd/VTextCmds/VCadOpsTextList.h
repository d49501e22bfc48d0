#pragma once
// What the commands that work on a list of texts share: the texts selected when the command
// starts are processed at once and the command ends; without a selection each left click lists
// the text under it (never twice) and processes the list; a right click, back and quit end it.

#include "VCBuff.h"
#include "VCadOpsPtCmd.h"

class VCadOpsTextList : public VCadOpsPtCmd {
public:
    VCadOpsTextList(VDocMgr* manager, const CString& undoTitle, const CString& title);

    void Begin() override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    const VCBuff& GetList() const { return m_list; }

protected:
    // Processes the listed texts; at the cursor after a pick, at the default place for a selection.
    virtual void Process(int nearCursor) = 0;
    // The prompt while a list is processed, after the bracketed title.
    virtual CString ProcessingPrompt() const = 0;
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

    // The processing prompt, Process, and the pick prompt's state back.
    void RunList(int nearCursor);

    CString m_title;
    int m_preselected = 0;
    VCBuff m_list;

private:
    bool m_processing = false;
};
