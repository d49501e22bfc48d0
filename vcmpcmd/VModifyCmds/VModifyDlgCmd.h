#pragma once
// What the change commands with a floating dialog share: the dialog is made hidden at Begin and
// destroyed at End, shown next to the cursor with its value selected while the command holds a
// pick, and hidden while another command covers this one; the lock bit goes at End; typed point
// entry is not offered, since these commands take picks.

#include "VCadDlgBase.h"
#include "VCadOpsPtCmd.h"

#include <memory>

class VModifyDlgCmd : public VCadOpsPtCmd {
public:
    using VCadOpsPtCmd::VCadOpsPtCmd;
    ~VModifyDlgCmd() override;

    void Begin() override;
    void End() override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;

protected:
    virtual std::unique_ptr<VCadDlgBase> MakeDlg() = 0;
    // The dialog belongs on the screen.
    virtual bool IsHeld() const = 0;
    // Next to the cursor, the box of editId focused with its text selected.
    void ShowDlg(int editId);
    void HideDlg();
    VCadDlgBase* DlgBase() const { return m_dlg.get(); }

private:
    std::unique_ptr<VCadDlgBase> m_dlg;
};
