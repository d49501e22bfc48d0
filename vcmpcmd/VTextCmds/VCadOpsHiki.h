#pragma once
// The leader of a text: pick a text, click the leader's points from the text toward the place it
// annotates; the text, its placed copy and the leader go into an annotation parts record. The
// release takes the leaders off the annotations clicked or boxed and shows their texts again.

#include "VCBuff.h"
#include "VCadOpsPtCmd.h"
#include "VCadStrHiki.h"

class VCElm;

class VCadOpsHiki : public VCadOpsPtCmd {
public:
    explicit VCadOpsHiki(VDocMgr* manager);
    ~VCadOpsHiki() override;

    void Begin() override;
    void End() override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    int GetPointMode() const { return m_mode; }
    const VCadStrHikiPrm& GetPrm() const { return m_prm; }
    const VCBuff& GetPreview() const { return m_preview; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    void ParamDialog(int nearCursor);
    void RebuildPreview();
    void MakeLeader();
    void DropBeyond(int keep);

    int m_rubber = 0;
    BYTE m_mode = 0;
    VCElm* m_text = nullptr;
    VCadStrHikiPrm m_prm;
    VCBuff m_preview;
};

class VCadOpsHikiDel : public VCadOpsPtCmd {
public:
    explicit VCadOpsHikiDel(VDocMgr* manager);

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    int GetLButtonMouseMoveMode(int sector) override;
    UINT GetLButtonMouseMoveCmdID(int sector) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

protected:
    CString GetPrompt() override { return "[文字引き出し解除] 文字を選択してください。"; }
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    void Release();

    VPt m_click{0.0, 0.0};
};
