#include "KuiCmd.h"

#include "CCmdUI.h"
#include "VCmdIds.h"
#include "VDocMgr.h"

#include <QApplication>

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsKuiL>, VCmdCalcMakeElm<KuiLData>},
    {2, VCmdCalcMakeCmd<VCadOpsKuiA>, VCmdCalcMakeElm<KuiAData>},
    {3, VCmdCalcMakeCmd<VCadOpsKuiC>, VCmdCalcMakeElm<KuiCData>},
};

} // namespace

VKuiCmd::VKuiCmd(VDocMgr* manager, std::unique_ptr<VKuiDlg> dlg, VGdbRec* rec, const char* layout)
    : VCmdCalcCmd(manager, std::move(dlg), rec, layout)
{
    m_Extra = std::make_unique<CmdKuiAPDlg>(&GetDlg());
    GetDlg().SetExtraDlg(m_Extra.get());
}

VCadOpsKuiA::VCadOpsKuiA(VDocMgr* manager, VGdbRec* rec)
    : VKuiCmd(manager, std::make_unique<CmdKuiADlg>(), rec, "CmdKuiA1")
{}
VCadOpsKuiL::VCadOpsKuiL(VDocMgr* manager, VGdbRec* rec)
    : VKuiCmd(manager, std::make_unique<CmdKuiLDlg>(), rec, "CmdKuiL1")
{}
VCadOpsKuiC::VCadOpsKuiC(VDocMgr* manager, VGdbRec* rec)
    : VKuiCmd(manager, std::make_unique<CmdKuiCDlg>(), rec, "CmdKuiC1")
{}

VKuiCmd::~VKuiCmd()
{
    GetDlg().SetExtraDlg(nullptr);
    if (m_Extra && m_Extra->IsCreated()) m_Extra->DestroyWindow();
}

void VKuiCmd::Begin()
{
    VCmdCalcCmd::Begin();
    if (VDocMgr* man = GetCmdMan()) man->SetPanelText(VDOCMGR_PANEL_CMD3, GetCalcName());
}

void VKuiCmd::End()
{
    VCmdCalcCmd::End();
    if (m_Extra && m_Extra->IsCreated()) m_Extra->DestroyWindow();
}

CString VKuiCmd::GetStatusText() { return "[" + GetCalcName() + "] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"; }

int VKuiCmd::GetCmdPanelType(UINT pane)
{
    if (pane == VDOCMGR_PANEL_CMD3) return VCMDCALC_PANEL_USER;
    return VCmdCalcCmd::GetCmdPanelType(pane);
}

CWnd* VKuiCmd::GetCmdPanelAttachUserWnd(UINT pane)
{
    if (pane == VDOCMGR_PANEL_CMD3) return m_Extra->Create() ? m_Extra.get() : nullptr;
    return VCmdCalcCmd::GetCmdPanelAttachUserWnd(pane);
}

VKuiList* VKuiCmd::FocusedExtra() const
{
    VKuiList* grid = m_Extra ? m_Extra->GetList() : nullptr;
    QWidget* focus = QApplication::focusWidget();
    return grid && focus && (focus == grid || grid->isAncestorOf(focus)) ? grid : nullptr;
}

void VKuiCmd::OnViewCommand(UINT id)
{
    if (VKuiList* grid = FocusedExtra()) {
        switch (id) {
        case VCMD_ROW_DELETE: grid->DeleteRec(); return;
        case VCMD_ROW_INSERT: grid->InsertRec(1); return;
        case VCMD_EDIT_COPY: grid->Copy(); return;
        case VCMD_EDIT_CUT: grid->Cut(); return;
        case VCMD_EDIT_PASTE: grid->Paste(); return;
        default: break;
        }
    }
    VCmdCalcCmd::OnViewCommand(id);
}

void VKuiCmd::OnUpdateViewCommand(CCmdUI* ui)
{
    if (!ui) return;
    const UINT id = ui->m_nID;
    const bool edit = id == VCMD_EDIT_COPY || id == VCMD_EDIT_CUT || id == VCMD_EDIT_PASTE;
    if (VKuiList* grid = FocusedExtra()) {
        if (edit) {
            ui->Enable(TRUE);
            return;
        }
        if ((id == VCMD_ROW_DELETE || id == VCMD_ROW_INSERT) && grid->GetCnt() > 0 &&
            (grid->GetCurRec() >= 0 || grid->GetSelectCnt() > 0)) {
            ui->Enable(TRUE);
            return;
        }
    } else if ((id == VCMD_EDIT_CUT || id == VCMD_EDIT_PASTE) &&
               GetDlg().GetActiveGrid() == GetDlg().List(KUILIST_STAKES)) {
        ui->Enable(FALSE);
        return;
    }
    VCmdCalcCmd::OnUpdateViewCommand(ui);
}

VCadOpsEvent* VKuiCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
