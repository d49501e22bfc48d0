#pragma once
// What the arc commands with a floating dialog share: a picked element is held while the dialog
// is up; back (or a right click) lets it go or ends the command; the dialog hides while another
// command covers this one; the dialog's buttons commit, step back and turn the preview on or off;
// typed point entry is not offered, since these commands take picks, not points.

#include "VCadOpsPtCmd.h"

class ArcRSetDlg;

class VCurveDlgCmd : public VCadOpsPtCmd {
public:
    using VCadOpsPtCmd::VCadOpsPtCmd;

    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    virtual int IsHeld() const = 0;

protected:
    virtual ArcRSetDlg* HeldDlg() const = 0;
    // Lets the held element go.
    virtual void Release() = 0;
    // Stores what the dialog set up for the held element.
    virtual void CommitHeld() = 0;
    virtual void InvalidatePreview() = 0;
    // A right click: the held element goes, else the command ends.
    void StepBackHeld();

    int m_preview = 0;
};
