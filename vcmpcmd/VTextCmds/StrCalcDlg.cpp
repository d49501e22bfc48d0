/*
 * Provides two modal dialogs for calculating with texts: one picks the kind of calculation, the
 * other takes an operand and an operator. Each Show passes the address of a local int to its
 * dialog, whose handlers write the choice there before closing, and returns it afterwards. Zero
 * means that nothing was chosen. The operand travels separately, through the caller's string, and
 * is written only when an operator button is accepted.
 */
#include "StrCalcDlg.h"

#include "CPoint.h"
#include "StrTextDlg.h"
#include "VCadOps.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QCursor>
#include <QLineEdit>

namespace {

const VDlgItem kModeItems[] = {
    {STRCALCMDLG_NUMBER, VDlgKind::Button, 4, 4, 70, 14, "数値計算", VDS_TABSTOP | VDS_DEFAULT},
    {STRCALCMDLG_DMS, VDlgKind::Button, 78, 4, 70, 14, "角度(DMS)計算", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 152, 4, 40, 14, "終了", VDS_TABSTOP},
};
const VDlgTemplate kModeTemplate = VMakeDlgTemplate(196, 22, "文字計算", "MS Shell Dlg", 9, 0, kModeItems);

// The order of the operator ids fixes the codes returned by Show: ＋ is 1, ー is 2, ＊ is 3 and ÷ is
// 4.
const VDlgItem kOpItems[] = {
    {STRCALCDLG_EDIT, VDlgKind::Edit, 4, 5, 80, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {STRCALCDLG_ADD + 0, VDlgKind::Button, 88, 4, 18, 14, "＋", VDS_TABSTOP},
    {STRCALCDLG_ADD + 1, VDlgKind::Button, 108, 4, 18, 14, "ー", VDS_TABSTOP},
    {STRCALCDLG_ADD + 2, VDlgKind::Button, 128, 4, 18, 14, "＊", VDS_TABSTOP},
    {STRCALCDLG_ADD + 3, VDlgKind::Button, 148, 4, 18, 14, "÷", VDS_TABSTOP},
};
const VDlgTemplate kOpTemplate = VMakeDlgTemplate(170, 22, "文字計算", "MS Shell Dlg", 9, 0, kOpItems);

void NearCursor(CWnd* w)
{
    const QPoint at = QCursor::pos();
    VWndToAutoPos(2, CPoint(at.x(), at.y()), w);
}

} // namespace

StrCalcMDlg::StrCalcMDlg(int* mode, int nearCursor, CWnd* parent)
    : VCadDlgBase(kModeTemplate, parent), m_mode(mode), m_nearCursor(nearCursor)
{}

int StrCalcMDlg::Show(int nearCursor, CWnd* parent)
{
    VSetInstance module(VCadOpsGetInstance());
    int mode = 0;
    StrCalcMDlg dlg(&mode, nearCursor, parent);
    dlg.DoModal();
    return mode;
}

BOOL StrCalcMDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (m_nearCursor) NearCursor(this);
    return TRUE;
}

BOOL StrCalcMDlg::OnCommand(UINT id)
{
    if (id == STRCALCMDLG_NUMBER || id == STRCALCMDLG_DMS) {
        *m_mode = id == STRCALCMDLG_NUMBER ? 1 : 2;
        EndDialog(IDOK);
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

// Gives IDOK the same result as the default button, which has its own id and so arrives through
// OnCommand.
void StrCalcMDlg::OnOK()
{
    *m_mode = 1;
    EndDialog(IDOK);
}

void StrCalcMDlg::OnCancel()
{
    *m_mode = 0;
    EndDialog(IDCANCEL);
}

StrCalcDlg::StrCalcDlg(const CString& running, CString* operand, int* op, int nearCursor, CWnd* parent)
    : VCadDlgBase(kOpTemplate, parent), m_running(running), m_operand(operand), m_op(op), m_nearCursor(nearCursor)
{}

int StrCalcDlg::Show(const CString& running, CString* operand, int nearCursor, CWnd* parent)
{
    VSetInstance module(VCadOpsGetInstance());
    int op = 0;
    StrCalcDlg dlg(running, operand, &op, nearCursor, parent);
    dlg.DoModal();
    return op;
}

BOOL StrCalcDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    CString caption = "文字計算";
    // A running value of 12.5 gives the caption "文字計算 ( 12.5 )"; an empty one leaves the plain
    // title.
    if (!m_running.IsEmpty()) caption += CString(" ( ") + m_running + " )";
    VSetWindowText(this, caption);
    if (auto* e = VGetDlgItemAs<QLineEdit>(this, STRCALCDLG_EDIT)) {
        e->setText(VToQString(m_operand ? *m_operand : CString()));
        e->setFocus();
        e->selectAll();
    }
    if (m_nearCursor) NearCursor(this);
    // By the Win32 convention, FALSE tells the dialog that the focus is already set, so the
    // selected operand can be overtyped at once.
    return FALSE;
}

BOOL StrCalcDlg::OnCommand(UINT id)
{
    if (id >= STRCALCDLG_ADD && id <= STRCALCDLG_ADD + 3) {
        CString typed;
        auto* e = VGetDlgItemAs<QLineEdit>(this, STRCALCDLG_EDIT);
        // A refused text keeps the dialog open, with the operand and the operator code still
        // unchanged.
        if (e && !VTextTakeTyped(e->text(), &typed, this)) return TRUE;
        if (m_operand) *m_operand = typed;
        *m_op = static_cast<int>(id - STRCALCDLG_ADD) + 1;
        EndDialog(IDOK);
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

// Leaves the operand as the caller passed it, so only the zero code tells of the cancel.
void StrCalcDlg::OnCancel()
{
    *m_op = 0;
    EndDialog(IDCANCEL);
}
