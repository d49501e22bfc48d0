#include "VCmdCalcPickRow.h"

#include "VCmdCalcPanelDlg.h"
#include "VEditList.h"

void VCmdCalcShowPickedRow(VCmdCalcPanelDlg* dlg, VEditList* grid, int row, int col)
{
    VCmdCalcShowPickedRow(dlg, grid, row, row + 1, col);
}

void VCmdCalcShowPickedRow(VCmdCalcPanelDlg* dlg, VEditList* grid, int row, int nextRow, int nextCol)
{
    if (!dlg || !grid) return;
    // The filled row itself comes without the row set-up of the list; the one the cursor goes to
    // is a new row of the list's own.
    if (row >= grid->GetCnt()) grid->VEditList::AddRec(row + 1 - grid->GetCnt());
    grid->ReDraw(row, -1);
    if (nextRow >= grid->GetCnt()) grid->AddRec(nextRow + 1 - grid->GetCnt());
    dlg->UpdateCalcFigure(-1);
    grid->setFocus();
    grid->SetCurPos(nextRow, nextCol);
}
