#include "VCmdCalcTransfer.h"

#include "CMenu.h"
#include "VCZWorkData.h"
#include "VCmdCalcPanelDlg.h"
#include "VCmdIds.h"
#include "VDocMgr.h"

#include <memory>

UINT VCmdCalcTransferMenu(VCmdCalcPanelDlg* dlg, UINT button)
{
    const UINT ids[] = {VCMD_CALC_INVERSE_SINGLE, VCMD_CALC_INVERSE_SERIES, VCMD_CALC_INVERSE_ANY};
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ids[0], "逆計算(単点)");
    menu.AppendMenu(MF_STRING, ids[1], "逆計算(連続)");
    menu.AppendMenu(MF_STRING, ids[2], "逆計算(任意点)");
    QWidget* at = dlg->GetDlgItem(button);
    const QPoint p = at ? at->mapToGlobal(QPoint(0, at->height())) : QPoint();
    const int id =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, p.x(), p.y(), dlg);
    for (UINT known : ids)
        if (id == static_cast<int>(known)) return known;
    return 0;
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
