#pragma once
// Cuts the selected elements, or the whole current page when nothing is selected, along a
// rectangle, polygon or circle, and removes what lies inside it ("内抜き") or outside it ("外抜き").
// Crossing elements are split; the kept pieces become separate records.

#include "VCadAreaEventBase.h"

class VCBuff;
class VGdbRec;

constexpr UINT VREVISE_CLIP_ID_TOGGLE = 80;

class VCadOpsClipping : public VCadAreaEventBase {
public:
    VCadOpsClipping(VDocMgr* manager, int cmdId);
    ~VCadOpsClipping() override;

    CString GetCmdTitle() override { return "クリッピング"; }
    void RunCmd() override;
    UINT GetCmdRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    CString GetRButtonWndCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT id) override;

    int IsClipIn() const { return m_clipIn; }
    // Clips the selection or the page with the current area; 1 when something was cut.
    int Clip();

private:
    // 1 when the record was cut, -1 otherwise; kept records go to out when given.
    int ClipRecord(VGdbRec* rec, VCBuff* out);

    int m_clipIn = 1;
    int m_changes = 0;
};
