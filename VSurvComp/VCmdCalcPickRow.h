#pragma once
// What every calculation dialog does once a pick has filled a grid row: the grid gets the row
// (and the row the cursor goes to, when that is a new one), the work figure is drawn anew and the
// cursor goes on, by default down a row in the column it was in.

class VCmdCalcPanelDlg;
class VEditList;

void VCmdCalcShowPickedRow(VCmdCalcPanelDlg* dlg, VEditList* grid, int row, int col);
void VCmdCalcShowPickedRow(VCmdCalcPanelDlg* dlg, VEditList* grid, int row, int nextRow, int nextCol);
