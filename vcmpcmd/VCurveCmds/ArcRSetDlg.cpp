/*
 * Lets the user edit an arc command's value, direction and arc size directly in the command's own
 * parameters. Each change is sent as preview off, write, preview on, so the command can drop the
 * preview made with the old values before they are replaced. OK and cancel are likewise only ids
 * sent to the command. The parameters must outlive the dialog, which keeps pointers to them.
 */
#include "ArcRSetDlg.h"

#include "CPoint.h"
#include "VCadOpsEvent.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>

namespace {

const VDlgItem kRSetItems[] = {
    {ARCDLG_EDIT, VDlgKind::Custom, 3, 3, 63, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {ARCDLG_REVERSE, VDlgKind::Button, 67, 2, 31, 14, "反転", VDS_TABSTOP | VDS_GROUP},
    {IDOK, VDlgKind::Button, 100, 2, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 100, 17, 50, 14, "キャンセル", VDS_TABSTOP},
    {ARCDLG_SMALL, VDlgKind::RadioButton, 11, 20, 40, 10, "小円弧", VDS_TABSTOP | VDS_GROUP},
    {ARCDLG_LARGE, VDlgKind::RadioButton, 55, 20, 40, 10, "大円弧", 0},
};
const VDlgTemplate kRSetTemplate = VMakeDlgTemplate(152, 33, "半径設定", "MS Shell Dlg", 8, 0, kRSetItems);

const VDlgItem kParaItems[] = {
    {ARCDLG_EDIT, VDlgKind::Custom, 3, 3, 63, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {ARCDLG_REVERSE, VDlgKind::Button, 67, 2, 31, 14, "反転", VDS_TABSTOP | VDS_GROUP},
    {IDOK, VDlgKind::Button, 100, 2, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 100, 17, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kParaTemplate = VMakeDlgTemplate(152, 33, "円弧平行", "MS Shell Dlg", 8, 0, kParaItems);

} // namespace

ArcRSetDlg::ArcRSetDlg(CWnd* parent, double* value, std::int32_t* reverse, std::int32_t* large, VCadOpsEvent* cmd)
    : ArcRSetDlg(kRSetTemplate, parent, value, reverse, large, cmd)
{}

ArcRSetDlg::ArcRSetDlg(const VDlgTemplate& t, CWnd* parent, double* value, std::int32_t* reverse, std::int32_t* large,
                       VCadOpsEvent* cmd)
    : VCadDlgBase(t, parent), m_value(value), m_reverse(reverse), m_large(large), m_cmd(cmd)
{}

// The null size pointer goes with the template, which has no arc size buttons.
ArcParaDlg::ArcParaDlg(CWnd* parent, ArcParaDlgPrm* prm, VCadOpsEvent* cmd)
    : ArcRSetDlg(kParaTemplate, parent, &prm->dist, &prm->reverse, nullptr, cmd)
{}

QWidget* ArcRSetDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != ARCDLG_EDIT) return nullptr;
    auto* edit = new VEdit(parent);
    // Qt emits editingFinished on Enter as well as on loss of focus, so one entry can arrive
    // twice; TakeValue ignores the repeat because the value is then equal.
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { TakeValue(); });
    return edit;
}

VEdit* ArcRSetDlg::GetEdit() const { return dynamic_cast<VEdit*>(GetDlgItem(ARCDLG_EDIT)); }

void ArcRSetDlg::Send(UINT id)
{
    if (m_cmd) m_cmd->ButtonMouseMoveRun(id);
}

BOOL ArcRSetDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    const std::pair<int, const char*> tips[] = {
        {ARCDLG_REVERSE, "方向を反転します"}, {IDOK, "変更をします"}, {IDCANCEL, "キャンセルをします"}};
    for (const auto& [id, text] : tips)
        if (QWidget* b = GetDlgItem(id)) m_ToolTip.AddTool(b, text);
    if (VEdit* e = GetEdit()) {
        e->SetInitDouble(-100000000.0, 100000000.0, 3, 3);
        e->SetDouble(*m_value);
    }
    return TRUE;
}

void ArcRSetDlg::ShowAtCursor()
{
    // The controls are reloaded at each showing, since the command's parameters may have changed
    // since the last one.
    if (VEdit* e = GetEdit()) e->SetDouble(*m_value);
    if (m_large) {
        SetButtonChecked(*m_large ? ARCDLG_LARGE : ARCDLG_SMALL, true);
    }
    // Up and to the right of the cursor: from (400, 300) the wanted place is (430, 270). The
    // dialog is placed before it is shown, so it does not appear at its old position first.
    const QPoint at = QCursor::pos() + QPoint(30, -30);
    VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    show();
    if (VEdit* e = GetEdit()) {
        e->setFocus();
        e->selectAll();
    }
}

void ArcRSetDlg::TakeValue()
{
    VEdit* e = GetEdit();
    // A signal that arrives while the dialog is hidden must not write into the command's
    // parameters.
    if (!e || !isVisible()) return;
    const double v = e->GetDouble();
    // An unchanged value sends nothing, so merely leaving the edit does not make the preview
    // flicker.
    if (v == *m_value) return;
    // The old value must still be in place when the preview goes off, as the command works on the
    // same variable.
    Send(ARCDLG_PREVIEW_OFF);
    *m_value = v;
    Send(ARCDLG_PREVIEW_ON);
}

BOOL ArcRSetDlg::OnCommand(UINT id)
{
    switch (id) {
    case ARCDLG_REVERSE:
        Send(ARCDLG_PREVIEW_OFF);
        *m_reverse = *m_reverse ? 0 : 1;
        Send(ARCDLG_PREVIEW_ON);
        return TRUE;
    case ARCDLG_SMALL:
    case ARCDLG_LARGE:
        // Without a size pointer the choice is swallowed here and not passed to the base class.
        if (!m_large) return TRUE;
        Send(ARCDLG_PREVIEW_OFF);
        *m_large = id == ARCDLG_LARGE ? 1 : 0;
        Send(ARCDLG_PREVIEW_ON);
        return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

// Enter moves the focus on; only the OK button commits.
void ArcRSetDlg::OnOK()
{
    // The focus is read first, before the command runs and can move it.
    const bool onOk = IsOkFocused();
    if (onOk) {
        // The typed value is taken before the commit, so the command commits what the edit shows.
        TakeValue();
        Send(ARCDLG_COMMIT);
    }
    focusNextChild();
}

// The base class is not called, so the dialog does not close itself; what going back means is left
// to the command.
void ArcRSetDlg::OnCancel() { Send(ARCDLG_BACK); }
