#include "VCmdCalcPickRow.h"

#include "VCmdCalcPanelDlg.h"
#include "VEditList.h"

void VCmdCalcShowPickedRow(VCmdCalcPanelDlg* dlg, VEditList* grid, int row, int col)
{
    if (!dlg || !grid) return;
    // The filled row itself comes without the row set-up of the list; the one after it is a
    // new row of the list's own.
    if (row >= grid->GetCnt()) grid->VEditList::AddRec(row + 1 - grid->GetCnt());
    grid->ReDraw(row, -1);
    if (row + 1 >= grid->GetCnt()) grid->AddRec(row + 2 - grid->GetCnt());
    dlg->UpdateCalcFigure(-1);
    grid->setFocus();
    grid->SetCurPos(row + 1, col);
}
