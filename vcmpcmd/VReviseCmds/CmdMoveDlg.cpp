/*
 * Lets the user edit a scale factor and a rotation angle in a modal dialog, working on the
 * caller's own variables through pointers. The two value fields are custom template items, built
 * by CreateCustomControl and later found again by id. The caller's numbers are read when the
 * dialog initialises and written back only in OnOK.
 */
#include "CmdMoveDlg.h"

#include "CPoint.h"
#include "VCadOps.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VWidgetMonitor.h"

#include <QCursor>

namespace {

const VDlgItem kItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 9, 20, 8, "倍率", 0},
    {CMDMOVEDLG_SCALE, VDlgKind::Custom, 30, 7, 70, 12, nullptr,
     VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 7, 25, 20, 8, "回転", 0},
    {CMDMOVEDLG_ROTATE, VDlgKind::Custom, 30, 23, 70, 12, nullptr,
     VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {IDOK, VDlgKind::Button, 106, 6, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 106, 22, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(162, 42, "パラメータ", "MS Shell Dlg", 8, 0, kItems);

} // namespace

// Keeps the pointers, not copies, so both variables must outlive the dialog.
CmdMoveDlg::CmdMoveDlg(double* scale, double* rotate, int atCursor, CWnd* parent)
    : VCadDlgBase(kTemplate, parent), m_scale(scale), m_rotate(rotate), m_atCursor(atCursor)
{}

int CmdMoveDlg::Run(double* scale, double* rotate, int atCursor, CWnd* parent)
{
    // Named so that it lives until DoModal has returned; an unnamed temporary would be destroyed
    // at the end of this statement.
    VSetInstance module(VCadOpsGetInstance());
    CmdMoveDlg dlg(scale, rotate, atCursor, parent);
    return static_cast<int>(dlg.DoModal());
}

QWidget* CmdMoveDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != CMDMOVEDLG_SCALE && item.id != CMDMOVEDLG_ROTATE) return nullptr;
    return new VEdit(parent);
}

// Null when the control is absent or is not a VEdit, so callers test the result before using it.
VEdit* CmdMoveDlg::Edit(int id) const { return dynamic_cast<VEdit*>(GetDlgItem(id)); }

BOOL CmdMoveDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (VEdit* e = Edit(CMDMOVEDLG_SCALE)) {
        e->SetInitDouble(0.001, 10000000.0, 3, -1);
        e->SetDouble(*m_scale);
    }
    if (VEdit* e = Edit(CMDMOVEDLG_ROTATE)) {
        e->SetInitAngle(4, -1);
        e->SetAngle(*m_rotate);
    }
    if (m_atCursor) {
        // Global screen coordinates, not relative to the parent window.
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

// Enter steps through the fields; only the OK button takes the values.
void CmdMoveDlg::OnOK()
{
    if (IsOkFocused()) {
        // A field that can't be found leaves its caller's value unchanged.
        if (VEdit* e = Edit(CMDMOVEDLG_SCALE)) *m_scale = e->GetDouble();
        if (VEdit* e = Edit(CMDMOVEDLG_ROTATE)) *m_rotate = e->GetAngle();
        EndDialog(IDOK);
        return;
    }
    focusNextChild();
}
