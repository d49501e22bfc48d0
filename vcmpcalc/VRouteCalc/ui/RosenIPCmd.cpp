#include "RosenIPCmd.h"

#include "CCmdUI.h"
#include "VCmdIds.h"
#include "VDocMgr.h"

#include <QApplication>

VCadOpsRosenIP::VCadOpsRosenIP(VDocMgr* manager, VGdbRec* rec)
    : RouteCalcCmd(*RouteCalcFindDef(6), manager, std::make_unique<CmdRosenIPDlg>(), rec)
{
    m_ElmDlg = new CmdRosenIPDlg2(&GetDlg());
    AddSide(VDOCMGR_PANEL_CMD1, m_ElmDlg);
    GetDlg().SetElmDlg(m_ElmDlg);
}

VCadOpsRosenIP::~VCadOpsRosenIP() { GetDlg().SetElmDlg(nullptr); }

bool VCadOpsRosenIP::FocusInElmList() const
{
    const QWidget* list = m_ElmDlg->GetList();
    const QWidget* f = QApplication::focusWidget();
    return list && f && (f == list || list->isAncestorOf(f));
}

// With the focus in the element list only copy works there; everywhere else the dialog's lists
// take the commands.
void VCadOpsRosenIP::OnViewCommand(UINT id)
{
    if (FocusInElmList()) {
        if (id == VCMD_EDIT_COPY) {
            m_ElmDlg->GetList()->Copy();
            return;
        }
        VCmdCalcEventBase::OnViewCommand(id);
        return;
    }
    RouteCalcCmd::OnViewCommand(id);
}

void VCadOpsRosenIP::OnUpdateViewCommand(CCmdUI* ui)
{
    if (ui && FocusInElmList()) {
        if (ui->m_nID == VCMD_EDIT_COPY) {
            ui->Enable(TRUE);
            return;
        }
        if (ui->m_nID == VCMD_EDIT_CUT || ui->m_nID == VCMD_EDIT_PASTE) {
            ui->Enable(FALSE);
            return;
        }
        VCmdCalcEventBase::OnUpdateViewCommand(ui);
        return;
    }
    RouteCalcCmd::OnUpdateViewCommand(ui);
}
