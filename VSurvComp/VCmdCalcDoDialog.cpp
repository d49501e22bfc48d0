/*
 * Makes the two calculator objects on demand, shows and hides their windows, and checks a number
 * typed into a calculator's field. A calculator object lives from its first ShowWindow call until
 * the holder or the parent window goes, while its window may be destroyed and created again in
 * between. The typed-number check shares no state with the holder and reads by the rules of a new
 * drawing, since it hands no manager on.
 */
#include "VCmdCalcDoDialog.h"

#include "ArcTriCalcDlg.h"
#include "TriCalcDlg.h"
#include "VInputRule.h"
#include "VMessageBox.h"

#include <QPointer>

struct VCmdCalcDoDialog::Data {
    CString name;
    CWnd* parent = nullptr;
    // Owned here, but also Qt children of the parent window: guarded, so that a parent that goes
    // first takes them along and the holder then deletes nothing twice.
    QPointer<ArcTriCalcDlg> arcTri;
    QPointer<TriCalcDlg> tri;
};

namespace {

template <typename Dlg> void DeleteCalculator(QPointer<Dlg>& dlg)
{
    if (!dlg) return;
    if (dlg->IsCreated()) dlg->DestroyWindow();
    delete dlg.data();
    dlg.clear();
}

} // namespace

VCmdCalcDoDialog::VCmdCalcDoDialog() : m_p(std::make_unique<Data>()) {}

VCmdCalcDoDialog::~VCmdCalcDoDialog()
{
    DeleteCalculator(m_p->arcTri);
    DeleteCalculator(m_p->tri);
}

// Call this before the first ShowWindow: the parent is read when a calculator is made, so a later
// call does not move one that already exists.
void VCmdCalcDoDialog::Init(const CString& name, CWnd* parent)
{
    m_p->name = name;
    m_p->parent = parent;
}

VCadDialog* VCmdCalcDoDialog::GetCDialog(BYTE which)
{
    switch (which) {
    case 1: return m_p->arcTri.data();
    case 2: return m_p->tri.data();
    default: return nullptr;
    }
}

void VCmdCalcDoDialog::ShowWindow(BYTE which, int show)
{
    // The object is made even when show is 0; only its window then stays uncreated.
    if (which == 1 && !m_p->arcTri) m_p->arcTri = new ArcTriCalcDlg(m_p->parent);
    if (which == 2 && !m_p->tri) m_p->tri = new TriCalcDlg(m_p->parent);
    VCadDialog* dlg = GetCDialog(which);
    if (!dlg) return;
    if (dlg->IsCreated()) {
        if (dlg->isVisible() && !show)
            dlg->DestroyWindow();
        else if (!dlg->isVisible() && show)
            dlg->show();
    } else if (show && dlg->Create()) {
        dlg->show();
    }
}

int VCmdCalcDoDialog::IsShowWindow(BYTE which)
{
    VCadDialog* dlg = GetCDialog(which);
    return dlg && dlg->IsCreated() && dlg->isVisible() ? 1 : 0;
}

bool VCmdCalcDoTypedNum(CWnd* dlg, const CString& text, VCmdCalcNum kind, double* value)
{
    CString trimmed = text;
    trimmed.Trim();
    VInputRule rule;
    rule.mode = VINPUT_NUMBER;
    // An empty or blank field is refused like any other text that is no number, so it never reads
    // as 0.
    if (trimmed.IsEmpty() || !rule.IsValue(trimmed)) {
        VMessageBox(dlg, VNumberRefusedText(text), "入力エラー", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    *value = VCmdCalcReadNum(nullptr, trimmed, kind);
    return true;
}
