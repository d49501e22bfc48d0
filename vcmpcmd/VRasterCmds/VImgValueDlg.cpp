#include "VImgValueDlg.h"

#include "CPoint.h"
#include "VImgValueBar.h"
#include "VMessageBox.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>

VImgValueDlg::VImgValueDlg(const VDlgTemplate& t, CWnd* parent, VDocMgr* manager, int* preview)
    : VCadDlgBase(t, parent), m_man(manager), m_preview(preview)
{}

BOOL VImgValueDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setToolTip(VToQString(CString("変更します")));
    if (QWidget* c = GetDlgItem(IDCANCEL)) c->setToolTip(VToQString(CString("キャンセルをします")));
    if (QAbstractButton* b = GetDlgButton(VIMGVALUEDLG_PREVIEW)) b->setChecked(*m_preview != 0);
    const QPoint at = QCursor::pos();
    VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    return TRUE;
}

void VImgValueDlg::Changed() { VImgDlgSend(m_man, 12); }

BOOL VImgValueDlg::OnCommand(UINT id)
{
    if (id == VIMGVALUEDLG_PREVIEW) {
        *m_preview = IsButtonChecked(VIMGVALUEDLG_PREVIEW) ? 1 : 0;
        Changed();
        return TRUE;
    }
    if (id == VIMGVALUEDLG_RESET) {
        // Both dialogs ask under the trapezoid correction's caption, as they always have.
        if (VMessageBox(this, "値を初期化（0）します。よろしいですか。", "台形歪み補正",
                        MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return TRUE;
        Reset();
        Changed();
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

// Enter in a number box only moves on, which makes the box take its value; the OK button applies.
// The dialog stays: the command hides it.
void VImgValueDlg::OnOK()
{
    const bool apply = IsOkFocused();
    focusNextChild();
    if (apply) VImgDlgSend(m_man, 10);
}

void VImgValueDlg::OnCancel() { VImgDlgSend(m_man, 11); }
