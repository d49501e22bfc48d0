#pragma once
// What every calculation dialog does once a pick has filled a grid row: the grid gets the row
// (and an empty one after it), the work figure is drawn anew and the cursor goes down a row in
// the column it was in.

class VCmdCalcPanelDlg;
class VEditList;

void VCmdCalcShowPickedRow(VCmdCalcPanelDlg* dlg, VEditList* grid, int row, int col);
