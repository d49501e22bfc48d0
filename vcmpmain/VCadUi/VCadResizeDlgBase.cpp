/*
 * Gives a resizable dialog its common look and wheel handling: initialisation runs the base, then
 * hands the tooltip, colour and brush members to the shared set-up.
 */
#include "VCadResizeDlgBase.h"

#include "VCadDlgInit.h"

V_IMPLEMENT_DYNAMIC(VCadResizeDlgBase, VCadResizeDialog)

VCadResizeDlgBase::VCadResizeDlgBase(UINT templateId, CWnd* parent) : VCadResizeDialog(templateId, parent) {}

VCadResizeDlgBase::VCadResizeDlgBase(const VDlgTemplate& t, CWnd* parent) : VCadResizeDialog(t, parent) {}

VCadResizeDlgBase::~VCadResizeDlgBase() = default;

void VCadResizeDlgBase::DoDataExchange(CDataExchange*) {}

BOOL VCadResizeDlgBase::OnInitDialog()
{
    VCadResizeDialog::OnInitDialog();
    VCadDlgInitCommon(this, &m_ToolTip, &m_BkColor, &m_pBkBrush);
    return TRUE;
}

BOOL VCadResizeDlgBase::PreTranslateMessage(MSG* msg)
{
    // Only a wheel message that was not forwarded continues to the base.
    if (msg->message == WM_MOUSEWHEEL && ForwardMouseWheel(msg)) return TRUE;
    return VCadResizeDialog::PreTranslateMessage(msg);
}
