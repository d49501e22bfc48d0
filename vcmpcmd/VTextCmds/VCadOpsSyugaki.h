#pragma once
// Red-ink annotation: beside each chosen text a copy with the new wording in the chosen colour and
// layer, above, right of, below or left of it; the source text can be struck through.

#include "VCBuff.h"
#include "VCadOpsPtCmd.h"

struct VCadStrSyugakiPrm;

class VCadOpsSyugaki : public VCadOpsPtCmd {
public:
    explicit VCadOpsSyugaki(VDocMgr* manager);

    void Begin() override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    // Annotates one text record with the settings (no dialog): the new record, already added to
    // the source's parent, or null. Runs inside the caller's undo job.
    static VGdbRec* Annotate(VGdbRec* source, const VCadStrSyugakiPrm& prm);

protected:
    CString GetPrompt() override { return m_processing ? "[朱書き] 処理してください。" : "[朱書き] 文字を選択してください。"; }
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    void Process();

    int m_preselected = 0;
    VCBuff m_list;
    bool m_processing = false;
};
