#pragma once
// Red-ink annotation: beside each chosen text a copy with the new wording in the chosen colour and
// layer, above, right of, below or left of it; the source text can be struck through.

#include "VCadOpsTextList.h"

struct VCadStrSyugakiPrm;

class VCadOpsSyugaki : public VCadOpsTextList {
public:
    explicit VCadOpsSyugaki(VDocMgr* manager);

    void ButtonMouseMoveRun(UINT cmdId) override;

    // Annotates one text record with the settings (no dialog): the new record, already added to
    // the source's parent, or null. Runs inside the caller's undo job.
    static VGdbRec* Annotate(VGdbRec* source, const VCadStrSyugakiPrm& prm);

protected:
    void Process(int nearCursor) override;
    CString ProcessingPrompt() const override { return " 処理してください。"; }
};
