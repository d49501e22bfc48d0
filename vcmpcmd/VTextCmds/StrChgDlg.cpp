/*
 * Shows a modal dialog for the four parts of a text conversion rule: front, search, replacement
 * and end. The constructor reads a history for each part, OnInitDialog fills the drop-downs from
 * it, OnOK adds the accepted texts and the destructor writes it back. One index runs through
 * kFields and m_history together, so row i of the table and history i belong to the same field.
 * The caller's rule changes only in OnOK, once every field has been accepted.
 */
#include "StrChgDlg.h"

#include "CPoint.h"
#include "StrTextDlg.h"
#include "VCadOps.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QComboBox>
#include <QCursor>

namespace {

const char* const kSection = "VTEXTCMDS";

// Ties a control id to the history entry it is stored under and to the member of the rule it
// edits, so one loop serves all the fields. A further row needs a larger m_history as well.
struct Field {
    int id;
    const char* entry;
    CString VCadStrChgPrm::*part;
};
// In the order the rule takes them: front, search, replacement, end.
const Field kFields[] = {
    {STRCHGDLG_FRONT, "CHGTEXTREC0", &VCadStrChgPrm::front},
    {STRCHGDLG_SEARCH, "CHGTEXTREC1a", &VCadStrChgPrm::search},
    {STRCHGDLG_REPLACE, "CHGTEXTREC1", &VCadStrChgPrm::replace},
    {STRCHGDLG_END, "CHGTEXTREC2", &VCadStrChgPrm::end},
};

const VDlgItem kItems[] = {
    {VDLG_NOID, VDlgKind::Static, 6, 8, 30, 9, "先頭に", 0},
    {STRCHGDLG_FRONT, VDlgKind::ComboEdit, 40, 6, 120, 80, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::Static, 164, 8, 40, 9, "追加する", 0},
    {STRCHGDLG_SEARCH, VDlgKind::ComboEdit, 40, 24, 120, 80, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::Static, 164, 26, 40, 9, "を", 0},
    {STRCHGDLG_REPLACE, VDlgKind::ComboEdit, 40, 42, 120, 80, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::Static, 164, 44, 50, 9, "に置き換える", 0},
    {VDLG_NOID, VDlgKind::Static, 6, 62, 30, 9, "最後尾に", 0},
    {STRCHGDLG_END, VDlgKind::ComboEdit, 40, 60, 120, 80, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::Static, 164, 62, 40, 9, "追加する", 0},
    {IDOK, VDlgKind::Button, 100, 80, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 156, 80, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(214, 100, "文字列変換", "MS Shell Dlg", 9, 0, kItems);

} // namespace

StrChgDlg::StrChgDlg(VCadStrChgPrm* prm, int nearCursor, CWnd* parent)
    : VCadDlgBase(kTemplate, parent), m_prm(prm), m_nearCursor(nearCursor)
{
    for (size_t i = 0; i < m_history.size(); ++i) {
        m_history[i] = std::make_unique<VCadTextRec>(20);
        m_history[i]->Read(kSection, kFields[i].entry);
    }
}

StrChgDlg::~StrChgDlg()
{
    // Runs after Cancel too; the histories are then written back as they were read, because only
    // OnOK adds to them.
    for (size_t i = 0; i < m_history.size(); ++i) m_history[i]->Write(kSection, kFields[i].entry);
}

bool StrChgDlg::Show(VCadStrChgPrm* prm, int nearCursor, CWnd* parent)
{
    // Declared before dlg and so destroyed after it, which keeps it in force while the dialog's
    // destructor writes the histories.
    VSetInstance module(VCadOpsGetInstance());
    StrChgDlg dlg(prm, nearCursor, parent);
    return dlg.DoModal() == IDOK;
}

BOOL StrChgDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    for (size_t i = 0; i < m_history.size(); ++i) {
        auto* combo = VGetDlgItemAs<QComboBox>(this, kFields[i].id);
        if (!combo) continue;
        for (int k = 0; k < m_history[i]->GetNum(); ++k) combo->addItem(VToQString(m_history[i]->GetText(k)));
        // Set after the items are added, because Qt makes the first item added to an empty
        // drop-down the current one, which would overwrite the text.
        combo->setCurrentText(m_prm ? VToQString(m_prm->*kFields[i].part) : QString());
    }
    if (m_nearCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

void StrChgDlg::OnOK()
{
    // Enter typed in a field moves on; only the OK button converts.
    if (!VTextFocusOnOk(this, GetDlgItem(IDOK))) return;
    // The parts are gathered in a local rule first. If the third field is refused, the first two
    // have reached neither *m_prm nor the histories, and the dialog stays open with the focus on
    // the refused field.
    VCadStrChgPrm rule;
    for (size_t i = 0; i < m_history.size(); ++i) {
        auto* combo = VGetDlgItemAs<QComboBox>(this, kFields[i].id);
        CString part;
        if (combo && !VTextTakeTyped(combo->currentText(), &part, this)) {
            combo->setFocus();
            return;
        }
        rule.*kFields[i].part = part;
    }
    for (size_t i = 0; i < m_history.size(); ++i) m_history[i]->AddText(rule.*kFields[i].part);
    if (m_prm) *m_prm = rule;
    EndDialog(IDOK);
}
