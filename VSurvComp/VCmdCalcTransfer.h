#pragma once
// 転送 of a calculation panel: its points handed to one of the inverse calculations (逆計算(単点),
// 逆計算(連続), 逆計算(任意点)), chosen from a menu under the panel's button.

#include "VTypes.h"

#include <functional>

class CString;
class VCmdCalcPanelDlg;

// The menu under the panel's control button: the inverse calculation picked, 0 for none.
UINT VCmdCalcTransferMenu(VCmdCalcPanelDlg* dlg, UINT button);

// One point handed over, by name and position.
using VCmdCalcTransferPut = std::function<void(const CString& name, double x, double y)>;

// The calculation computed again and confirmed, then the points fill puts go, in that order, to
// the inverse calculation id. Nothing is handed over when the computation fails or the drawing
// cannot store the calculation (each says why).
void VCmdCalcTransfer(VCmdCalcPanelDlg* dlg, UINT id, const std::function<void(const VCmdCalcTransferPut& put)>& fill);
