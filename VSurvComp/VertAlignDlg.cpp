#include "VertAlignDlg.h"

VVertAlignDlg::~VVertAlignDlg() = default;

void VVertAlignDlg::Changed()
{
    // Also when a control was set from code, without the key or click the frame watches for.
    MarkStale();
    Align().Invalidate();
    RefreshGrids();
    UpdateCalcFigure(-1);
}

void VVertAlignDlg::SetLeft(bool left)
{
    Align().SetLeft(left);
    SetButtonChecked(left ? VERTALIGN_ID_LEFT : VERTALIGN_ID_RIGHT, true);
    Changed();
}

BOOL VVertAlignDlg::OnCommand(UINT id)
{
    if (id == VERTALIGN_ID_RIGHT || id == VERTALIGN_ID_LEFT) {
        SetLeft(id == VERTALIGN_ID_LEFT);
        return TRUE;
    }
    return VCmdCalcPanelDlg::OnCommand(id);
}
