#include "VCadCKTriCalc.h"

#include "VInspectTriCalcDlg.h"
#include "VCadOps.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VSetInstance.h"

#include <QPointer>

VCadCKTriCalc::VCadCKTriCalc(VDocMgr* manager) : VCadOpsEvent(manager) {}

VCadCKTriCalc::~VCadCKTriCalc() = default;

void VCadCKTriCalc::Begin()
{
    VCadOpsEvent::Begin();
    RunTriCalcDlg();
}

void VCadCKTriCalc::RunTriCalcDlg()
{
    VDocMgr* man = GetCmdMan();
    if (man) man->SetMessageText("[円弧三角計算] 入力してください。");
    VCanvas* view = man ? man->GetView() : GetView();
    {
        VSetInstance module(VCadOpsGetInstance());
        VInspect::TriCalcDlg dlg(view);
        dlg.DoModal();
    }
    if (view) view->CmdQuit(view->GetCmdEventToIdx(this));
}
