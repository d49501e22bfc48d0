/*
 * Supplies the shared behaviour of the parameter dialogs: control lookup by template id, set-up on
 * opening, and the closing path. A commit runs from OnOK through EndWith to the derived Accept,
 * and the dialog ends only if Accept agrees.
 */
#include "VSetupDlg.h"

#include "CPoint.h"
#include "VEdit.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>

VSetupDlg::VSetupDlg(const VDlgTemplate& t, CWnd* parent, int autoPos) : VCadDlgBase(t, parent), m_autoPos(autoPos) {}

QWidget* VSetupDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    auto* edit = new VEdit(parent);
    edit->setObjectName(QString::number(item.id));
    return edit;
}

// Null when the id is absent or names a control of another class, as the cast fails quietly.
VEdit* VSetupDlg::Edit(int id) const { return dynamic_cast<VEdit*>(GetDlgItem(id)); }
QComboBox* VSetupDlg::Combo(int id) const { return dynamic_cast<QComboBox*>(GetDlgItem(id)); }
QAbstractButton* VSetupDlg::Check(int id) const { return GetDlgButton(id); }

int VSetupDlg::IsChecked(int id) const { return IsButtonChecked(id) ? 1 : 0; }

void VSetupDlg::SetChecked(int id, int on) { SetButtonChecked(id, on != 0); }

void VSetupDlg::Enable(int id, bool on)
{
    if (QWidget* w = GetDlgItem(id)) w->setEnabled(on);
}

void VSetupDlg::Tips(std::initializer_list<std::pair<int, const char*>> tips)
{
    for (const auto& [id, text] : tips)
        if (QWidget* w = GetDlgItem(id)) m_ToolTip.AddTool(w, text);
}

BOOL VSetupDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (m_autoPos) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

void VSetupDlg::EndWith(int result)
{
    // Accept comes first, so a refusal leaves both m_result and the open dialog unchanged. The
    // dialog itself ends with IDOK whatever the code; GetResult tells the codes apart.
    if (!Accept()) return;
    m_result = result;
    EndDialog(IDOK);
}

// Enter moves the focus on; only the OK button itself commits.
void VSetupDlg::OnOK()
{
    if (IsOkFocused()) {
        EndWith(1);
        return;
    }
    focusNextChild();
}
