#include "VCmdCalcTransfer.h"

#include "VCZWorkData.h"
#include "VCmdCalcPanelDlg.h"
#include "VCmdCalcPopupMenu.h"
#include "VCmdIds.h"
#include "VDocMgr.h"

#include <memory>

UINT VCmdCalcTransferMenu(VCmdCalcPanelDlg* dlg, UINT button)
{
    return VCmdCalcButtonMenu(dlg, button,
                              {{VCMD_CALC_INVERSE_SINGLE, "逆計算(単点)"},
                               {VCMD_CALC_INVERSE_SERIES, "逆計算(連続)"},
                               {VCMD_CALC_INVERSE_ANY, "逆計算(任意点)"}});
}

void VCmdCalcTransfer(VCmdCalcPanelDlg* dlg, UINT id, const std::function<void(const VCmdCalcTransferPut& put)>& fill)
{
    VDocMgr* man = dlg->GetDocMgr();
    if (!man || !dlg->ComputeForOutput(true)) return;
    auto list = std::make_unique<VCZWorkData>();
    fill([&list](const CString& name, double x, double y) {
        auto row = std::make_unique<VCZWorkRec>();
        row->name = name;
        row->x = x;
        row->y = y;
        list->AddRec(row.release());
    });
    // Confirmed first: the confirmation ends this command through the view's queue, which would
    // otherwise end the receiving command started before it.
    if (!dlg->OnCommit(true)) return;
    // The receiving command owns the list from here on.
    man->CmdRun(id, 0, reinterpret_cast<LPARAM>(list.release()), 0);
}
