/*
 * Adds the shared look to a dialog: the base's OnInitDialog runs first, then VCadDlgInitCommon
 * sets tooltips, colour and brush; wheel messages are offered to the control under the cursor
 * before the base translates them.
 */
#include "VCadDlgBase.h"

#include "VCadDlgInit.h"

V_IMPLEMENT_DYNAMIC(VCadDlgBase, VCadDialog)

VCadDlgBase::VCadDlgBase(UINT templateId, CWnd* parent) : VCadDialog(templateId, parent) {}

VCadDlgBase::VCadDlgBase(const VDlgTemplate& t, CWnd* parent) : VCadDialog(t, parent) {}

VCadDlgBase::~VCadDlgBase() = default;

void VCadDlgBase::DoDataExchange(CDataExchange*) {}

BOOL VCadDlgBase::OnInitDialog()
{
    VCadDialog::OnInitDialog();
    VCadDlgInitCommon(this, &m_ToolTip, &m_BkColor, &m_pBkBrush);
    return TRUE;
}

BOOL VCadDlgBase::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_MOUSEWHEEL && ForwardMouseWheel(msg)) return TRUE;
    return VCadDialog::PreTranslateMessage(msg);
}
