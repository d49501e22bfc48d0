/*
 * Runs a panel of buttons from the ids in m_BtnId, which must be filled before initialisation;
 * zero marks an unused slot. Data exchange binds each id to its button, and OnInitDialog then
 * gives the bound ones their tooltip, picture and style. A press passes through OnCommand to
 * OnVCCDBaseCommand, after which UpdateDialogControls asks for the state of the buttons again.
 */
#include "VCmdCalcDlgBase.h"

#include "VCadDlgInit.h"
#include "VCadUiApp.h"
#include "VSetInstance.h"

#include <QAbstractButton>
#include <QPushButton>

V_IMPLEMENT_DYNAMIC(VCmdCalcDlgBase, VCadDialog)

namespace {

// Both ends belong to the range. It is wider than the set of pictures: 4050 is a panel command,
// but has neither hint text nor picture.
bool IsPanelId(UINT id) { return id >= VCMDCALC_BTN_FIRST && id <= VCMDCALC_BTN_LAST; }

} // namespace

VCmdCalcDlgBase::VCmdCalcDlgBase(UINT templateId, CWnd* parent) : VCadDialog(templateId, parent)
{
    for (UINT& id : m_BtnId) id = 0;
}

VCmdCalcDlgBase::VCmdCalcDlgBase(const VDlgTemplate& t, CWnd* parent) : VCadDialog(t, parent)
{
    for (UINT& id : m_BtnId) id = 0;
}

VCmdCalcDlgBase::~VCmdCalcDlgBase() = default;

CString VCmdCalcDlgBase::GetBtnHintText(UINT id)
{
    switch (id) {
    case 4000: return "終了します";
    case 4001: return "確定します";
    case 4002: return "取消します";
    case 4003: return "追加をします";
    case 4004: return "挿入をします";
    case 4005: return "削除をします";
    case 4006:
    case 4013: return "計算をします";
    case 4007: return "CSV出力をします";
    case 4008: return "更新します";
    case 4009: return "設定します";
    case 4010: return "逆計算をします";
    case 4011: return "チェックをします";
    case 4012: return "座標ﾘｽﾄ出力をします";
    case 4014: return "座標管理と入力点の座標チェックをします";
    case 4015: return "座標管理から入力点座標を取得します";
    case 4026: return "計算図の印刷します";
    case 4027: return "帳票の印刷します";
    case 4028: return "逆計算へ転送します";
    case 4033: return "HTML出力をします";
    case 4034: return "VBL出力をします";
    case 4035: return "VBL転送をします";
    default: return CString();
    }
}

void VCmdCalcDlgBase::DoDataExchange(CDataExchange* dx)
{
    // Binding happens only on the way to the controls, and a bound slot is skipped, so repeated
    // exchanges do not bind it twice.
    if (dx->m_bSaveAndValidate) return;
    for (int i = 0; i < VCMDCALC_BTN_SLOTS; ++i)
        if (m_BtnId[i] && !m_Btn[i].IsBound()) m_Btn[i].SubclassDlgItem(m_BtnId[i], this);
}

BOOL VCmdCalcDlgBase::OnInitDialog()
{
    // A dialog made afresh binds its buttons afresh.
    for (VCadPictureButton& b : m_Btn) b.SubclassDlgItem(0, nullptr);
    VCadDialog::OnInitDialog();
    VCadDlgInitCommon(this, &m_ToolTip, &m_BkColor, &m_pBkBrush);
    {
        // Lives only for this block, so it is gone before UpdateDialogControls calls the
        // overridable handler.
        VSetInstance resources(VCadUiGetInstance());
        for (int i = 0; i < VCMDCALC_BTN_SLOTS; ++i) {
            const UINT id = m_BtnId[i];
            if (!id || !m_Btn[i].IsBound()) continue;
            if (IsPanelId(id)) {
                m_ToolTip.AddTool(m_Btn[i].GetButton(), GetBtnHintText(id));
                m_Btn[i].SetBitmap(CSize(24, 24), id);
            }
            m_Btn[i].SetXButtonStyle(VCMDCALC_BTN_STYLE, TRUE);
            // Return stays with the control that has the focus; no panel button is pressed for it.
            if (auto* push = qobject_cast<QPushButton*>(m_Btn[i].GetButton())) {
                push->setAutoDefault(false);
                push->setDefault(false);
            }
        }
    }
    UpdateDialogControls();
    return TRUE;
}

void VCmdCalcDlgBase::OnOK() {}

void VCmdCalcDlgBase::OnCancel() {}

BOOL VCmdCalcDlgBase::OnCommand(UINT id)
{
    // Panel ids end here even when the handler ignores them; the refresh follows because the
    // command may have changed what is available.
    if (IsPanelId(id)) {
        OnVCCDBaseCommand(id);
        UpdateDialogControls();
        return TRUE;
    }
    return VCadDialog::OnCommand(id);
}

void VCmdCalcDlgBase::OnVCCDBaseCommand(UINT) {}

void VCmdCalcDlgBase::OnUpdateVCCDBaseCommand(CCmdUI*) {}

void VCmdCalcDlgBase::UpdateDialogControls()
{
    for (int i = 0; i < VCMDCALC_BTN_SLOTS; ++i) {
        QAbstractButton* button = m_Btn[i].GetButton();
        if (!button || !IsPanelId(m_BtnId[i])) continue;
        // The query starts from the button's present state, so a handler that ignores an id leaves
        // it unchanged: a disabled button stays disabled until a handler enables it.
        CCmdUI ui(m_BtnId[i]);
        ui.m_bEnabled = button->isEnabled();
        ui.m_nCheck = button->isChecked() ? 1 : 0;
        OnUpdateVCCDBaseCommand(&ui);
        button->setEnabled(ui.m_bEnabled);
        if (button->isCheckable()) button->setChecked(ui.m_nCheck != 0);
    }
}

BOOL VCmdCalcDlgBase::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_MOUSEWHEEL && ForwardMouseWheel(msg)) return TRUE;
    return VCadDialog::PreTranslateMessage(msg);
}
