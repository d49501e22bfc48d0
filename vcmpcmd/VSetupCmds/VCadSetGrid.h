#pragma once
// The grid settings: the page's grid geometry and look, edited in the dialog, the origin picked by
// one point or origin and tilt by two; the page takes them on OK.

#include "SetGridDlg.h"
#include "VSetupCmd.h"

class VCadSetGrid : public VSetupCmd {
public:
    explicit VCadSetGrid(VDocMgr* manager);

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    void ButtonMouseMoveRun(UINT id) override;

    int GetPickMode() const { return m_pick; }
    SetGridBlock& Block() { return m_block; }

private:
    void ModePrompt();

    VPt m_last{0.0, 0.0};
    int m_pick = 0;
    SetGridBlock m_block;
};
