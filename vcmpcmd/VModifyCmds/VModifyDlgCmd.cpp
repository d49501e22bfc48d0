/*
 * Keeps one floating dialog in step with the life of a command. Begin makes it through the derived
 * class's MakeDlg and leaves it hidden, ShowDlg and HideDlg follow the picks, and End destroys the
 * window. The object in m_dlg outlives its window, which is why the destructor and End both ask
 * IsCreated first.
 */
#include "VModifyDlgCmd.h"

#include "CPoint.h"
#include "VCadOps.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VSetInstance.h"
#include "VWidgetMonitor.h"

#include <QCursor>
#include <QLineEdit>

VModifyDlgCmd::~VModifyDlgCmd()
{
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
}

void VModifyDlgCmd::Begin()
{
    VCadOpsPtCmd::Begin();
    // This object lives to the end of Begin, so it covers both the making and the creation of the
    // dialog.
    VSetInstance module(VCadOpsGetInstance());
    m_dlg = MakeDlg();
    if (!m_dlg) return;
    m_dlg->Create();
    m_dlg->hide();
}

void VModifyDlgCmd::End()
{
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
    VCadOpsPtCmd::End();
}

void VModifyDlgCmd::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    // IsHeld keeps an uncovered command from bringing up a dialog that has no pick to work on.
    if (m_dlg && m_dlg->IsCreated() && IsHeld()) {
        if (code == VCANVAS_CMD_COVERED)
            m_dlg->hide();
        else if (code == VCANVAS_CMD_UNCOVERED)
            m_dlg->show();
    }
    VCadOpsPtCmd::OnCmdMessage(code, w, l);
}

UINT VModifyDlgCmd::GetRButtonMouseMoveCmdID(int item)
{
    return item == VCADOPS_PT_ITEM_TYPED ? 0 : VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VModifyDlgCmd::GetRButtonMouseMoveCmdTitle(int item)
{
    return item == VCADOPS_PT_ITEM_TYPED ? CString() : VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

void VModifyDlgCmd::ShowDlg(int editId)
{
    if (!m_dlg) return;
    // The place is 30 pixels right of and above the cursor, as y grows downwards: a cursor at
    // (500, 400) gives (530, 370).
    const QPoint at = QCursor::pos() + QPoint(30, -30);
    VWndToAutoPos(2, CPoint(at.x(), at.y()), m_dlg.get());
    m_dlg->show();
    if (auto* e = dynamic_cast<QLineEdit*>(m_dlg->GetDlgItem(editId))) {
        e->setFocus();
        e->selectAll();
    }
}

void VModifyDlgCmd::HideDlg()
{
    if (m_dlg) m_dlg->hide();
}
