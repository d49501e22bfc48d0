/*
 * Shows a check's result text in a modal window and reports whether it was closed with OK.
 * ShowStrTextDlg builds the dialog on the stack, OnInitDialog fills the edit box from the caller's
 * string, and OnOK writes the text back to that string. The string must therefore outlive the
 * call.
 */
#include "VInspectStrTextDlg.h"

#include "CPoint.h"
#include "VCElmAttr.h"
#include "VCadOps.h"
#include "VDocMgr.h"
#include "VGdbAttr.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QCursor>
#include <QFont>
#include <QPlainTextEdit>

namespace {

const char* const kPlacement = "StrTextDlg";

const VDlgItem kItems[] = {
    {STRTEXTDLG_TEXT, VDlgKind::Edit, 1, 1, 162, 89, nullptr,
     VDS_TABSTOP | VDS_BORDER | VDS_MULTILINE | VDS_READONLY | VDS_AUTOHSCROLL | VDS_VSCROLL | VDS_HSCROLL},
    {IDOK, VDlgKind::Button, 165, 0, 20, 16, "OK", VDS_TABSTOP | VDS_DEFAULT},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(186, 91, "確認", "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);

// The face the current element attributes select; empty when they select none.
CString CurrentFace(VDocMgr* manager)
{
    const VCElmAttr* ea = manager ? manager->GetEAttr(-1) : nullptr;
    VGdbAttr* attr = manager ? manager->GetAttr(-1) : nullptr;
    // The font number is checked against the table's size before it is used as an index.
    const VCFont* f = ea && attr && ea->font < attr->GetFontNum() ? attr->Font(ea->font) : nullptr;
    return f ? f->font.face : CString();
}

} // namespace

namespace VInspect {

StrTextDlg::StrTextDlg(CString* text, VDocMgr* manager, int autoPos, CWnd* parent)
    : VCadResizeDlgBase(kTemplate, parent), m_text(text), m_manager(manager), m_autoPos(autoPos)
{
}

StrTextDlg::~StrTextDlg() = default;

BOOL StrTextDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(STRTEXTDLG_TEXT, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    AutoLoadPlacement(kPlacement);
    if (auto* edit = VGetDlgItemAs<QPlainTextEdit>(this, STRTEXTDLG_TEXT)) {
        QFont font(VToQString(CurrentFace(m_manager)));
        font.setPixelSize(14);
        edit->setFont(font);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        QString shown = m_text ? VToQString(*m_text) : QString();
        // The edit box works with bare LF. OnOK reverses this, so "A\r\nB" is shown as "A\nB" and
        // comes back unchanged.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        edit->setPlainText(shown);
    }
    // This comes after AutoLoadPlacement so that the place at the cursor wins over the remembered
    // one.
    if (m_autoPos) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), dynamic_cast<CWnd*>(this));
    }
    return TRUE;
}

void StrTextDlg::OnOK()
{
    if (auto* edit = VGetDlgItemAs<QPlainTextEdit>(this, STRTEXTDLG_TEXT))
        if (m_text) {
            QString typed = edit->toPlainText();
            typed.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            *m_text = VFromQString(typed);
        }
    // Only this path writes the string; closing with Esc leaves it as it was.
    EndDialog(IDOK);
}

} // namespace VInspect

int ShowStrTextDlg(CString* text, VDocMgr* manager, int autoPos, CWnd* parent)
{
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
    VSetInstance module(VCadOpsGetInstance());
    VInspect::StrTextDlg dlg(text, manager, autoPos, parent);
    return dlg.DoModal() == IDOK ? 1 : 0;
}
