/*
 * Runs a modal dialog over the caller's VCadStrHikiPrm. Show builds the dialog on the stack and
 * returns m_result once the modal loop ends. OnInitDialog copies the parameters into the controls,
 * and Store copies them back. Each accepting button calls Store before it sets the result and
 * closes, so the caller's structure changes only on acceptance. The dialog keeps a bare pointer to
 * that structure, which must outlive the call.
 */
#include "HikiDlg.h"

#include "CPoint.h"
#include "StrTextDlg.h"
#include "VCadOps.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>

namespace {

// The ten radio buttons take consecutive ids from HIKIDLG_PLACE0, and the offset is the stored
// place: 中中 is offset 4, so place 4. They fill 16004 to 16013, right up to HIKIDLG_GAP at 16014,
// so another place needs the later ids moved.
const VDlgItem kItems[] = {
    {IDOK, VDlgKind::Button, 4, 4, 64, 14, "２点引き出し", VDS_TABSTOP | VDS_DEFAULT},
    {HIKIDLG_THREE, VDlgKind::Button, 72, 4, 64, 14, "３点引き出し", VDS_TABSTOP},
    {HIKIDLG_MANY, VDlgKind::Button, 140, 4, 64, 14, "複数点引き出し", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::GroupBox, 4, 22, 200, 58, "配置位置", 0},
    {HIKIDLG_PLACE0 + 0, VDlgKind::RadioButton, 12, 34, 40, 10, "上前", VDS_TABSTOP | VDS_GROUP},
    {HIKIDLG_PLACE0 + 1, VDlgKind::RadioButton, 56, 34, 40, 10, "上中", 0},
    {HIKIDLG_PLACE0 + 2, VDlgKind::RadioButton, 100, 34, 40, 10, "上後", 0},
    {HIKIDLG_PLACE0 + 3, VDlgKind::RadioButton, 12, 48, 40, 10, "中前", 0},
    {HIKIDLG_PLACE0 + 4, VDlgKind::RadioButton, 56, 48, 40, 10, "中中", 0},
    {HIKIDLG_PLACE0 + 5, VDlgKind::RadioButton, 100, 48, 40, 10, "中後", 0},
    {HIKIDLG_PLACE0 + 6, VDlgKind::RadioButton, 12, 62, 40, 10, "下前", 0},
    {HIKIDLG_PLACE0 + 7, VDlgKind::RadioButton, 56, 62, 40, 10, "下中", 0},
    {HIKIDLG_PLACE0 + 8, VDlgKind::RadioButton, 100, 62, 40, 10, "下後", 0},
    {HIKIDLG_PLACE0 + 9, VDlgKind::RadioButton, 150, 48, 40, 10, "線後", 0},
    {VDLG_NOID, VDlgKind::Static, 8, 88, 24, 9, "離れ", 0},
    {HIKIDLG_GAP, VDlgKind::Custom, 34, 86, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_GROUP},
    {VDLG_NOID, VDlgKind::Static, 88, 88, 20, 9, "ｍｍ", 0},
    {HIKIDLG_HORZ, VDlgKind::CheckBox, 8, 104, 150, 10, "線後時に文字を0度固定にする", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 154, 100, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(208, 118, "引き出し点数", "MS Shell Dlg", 9, 0, kItems);

} // namespace

HikiDlg::HikiDlg(VCadStrHikiPrm* prm, int nearCursor, CWnd* parent)
    : VCadDlgBase(kTemplate, parent), m_prm(prm), m_nearCursor(nearCursor)
{}

int HikiDlg::Show(VCadStrHikiPrm* prm, int nearCursor, CWnd* parent)
{
    VSetInstance module(VCadOpsGetInstance());
    HikiDlg dlg(prm, nearCursor, parent);
    dlg.DoModal();
    return dlg.m_result;
}

QWidget* HikiDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    return item.id == HIKIDLG_GAP ? new VEdit(parent) : nullptr;
}

BOOL HikiDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    const std::pair<int, const char*> tips[] = {{IDOK, "２点引き出しをします"},
                                                {HIKIDLG_THREE, "３点引き出しをします"},
                                                {HIKIDLG_MANY, "複数点引き出しをします"}};
    for (const auto& [id, text] : tips)
        if (QWidget* b = GetDlgItem(id)) m_ToolTip.AddTool(b, text);
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(HIKIDLG_GAP))) {
        e->SetInitDouble(0.0, 10000.0, 2, -1);
        e->SetDouble(m_prm->gap);
    }
    // A place outside 0 to 9 checks no button; Store then finds none checked and leaves the place
    // as it was unless the user picks one.
    for (int i = 0; i < 10; ++i) SetButtonChecked(HIKIDLG_PLACE0 + i, i == m_prm->place);
    SetButtonChecked(HIKIDLG_HORZ, (m_prm->flags & VCADSTRHIKI_FLAG_HORZ) != 0);
    if (m_nearCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

// Changes only the flag's own bit, so other bits in flags survive. The gap keeps its old value if
// the control is not a VEdit.
void HikiDlg::Store()
{
    for (int i = 0; i < 10; ++i)
        if (IsButtonChecked(HIKIDLG_PLACE0 + i)) {
            m_prm->place = static_cast<BYTE>(i);
            break;
        }
    if (IsButtonChecked(HIKIDLG_HORZ))
        m_prm->flags |= VCADSTRHIKI_FLAG_HORZ;
    else
        m_prm->flags &= static_cast<BYTE>(~VCADSTRHIKI_FLAG_HORZ);
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(HIKIDLG_GAP))) m_prm->gap = e->GetDouble();
}

BOOL HikiDlg::OnCommand(UINT id)
{
    // The result is not the button's id: HIKIDLG_THREE (3) gives 2 and HIKIDLG_MANY (4) gives 3.
    // Other ids go to the base class.
    if (id == HIKIDLG_THREE || id == HIKIDLG_MANY) {
        Store();
        m_result = id == HIKIDLG_THREE ? 2 : 3;
        EndDialog(IDOK);
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

void HikiDlg::OnOK()
{
    // Enter typed in the gap moves on; only the button itself makes a two-point leader.
    if (!VTextFocusOnOk(this, GetDlgItem(IDOK))) return;
    // Reached only when the focus check passes; otherwise the dialog stays open with nothing
    // stored.
    Store();
    m_result = 1;
    EndDialog(IDOK);
}

// Skips Store, so edits made in the controls are dropped.
void HikiDlg::OnCancel()
{
    m_result = 0;
    EndDialog(IDCANCEL);
}
