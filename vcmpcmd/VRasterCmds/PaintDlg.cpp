#include "PaintDlg.h"

#include "CPoint.h"
#include "VCanvas.h"
#include "VChooser.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace {

const VDlgItem kItems[] = {
    {PAINTDLG_MODE0 + 0, VDlgKind::RadioButton, 7, 7, 30, 10, "点", VDS_TABSTOP | VDS_GROUP},
    {PAINTDLG_MODE0 + 1, VDlgKind::RadioButton, 40, 7, 30, 10, "線", 0},
    {PAINTDLG_MODE0 + 2, VDlgKind::RadioButton, 73, 7, 30, 10, "円", 0},
    {PAINTDLG_MODE0 + 3, VDlgKind::RadioButton, 106, 7, 36, 10, "円弧", 0},
    {PAINTDLG_MODE0 + 4, VDlgKind::RadioButton, 7, 21, 44, 10, "四角形", 0},
    {PAINTDLG_MODE0 + 5, VDlgKind::RadioButton, 54, 21, 44, 10, "連続線", 0},
    {PAINTDLG_MODE0 + 6, VDlgKind::RadioButton, 101, 21, 44, 10, "多角形", 0},
    {PAINTDLG_FILL, VDlgKind::CheckBox, 7, 38, 28, 10, "面", VDS_TABSTOP | VDS_GROUP},
    {PAINTDLG_COLOUR, VDlgKind::Button, 38, 36, 40, 14, "色", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 86, 39, 18, 8, "DOT", 0},
    {PAINTDLG_DOT, VDlgKind::ComboBox, 106, 36, 40, 120, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {IDOK, VDlgKind::Button, 40, 58, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 96, 58, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(153, 79, "ペイント", "MS Shell Dlg", 8, 0, kItems);

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

PaintDlg::PaintDlg(VImgPaintPrm* prm, CWnd* parent) : VCadDlgBase(kTemplate, parent), m_prm(prm) {}

void PaintDlg::SetColor(COLORREF colour)
{
    m_colour = colour & 0xFFFFFF;
    // A swatch beside the text keeps the label readable whatever the colour.
    auto* b = GetDlgButton(PAINTDLG_COLOUR);
    if (!b) return;
    QPixmap swatch(12, 12);
    swatch.fill(ToQColor(m_colour));
    b->setIcon(QIcon(swatch));
}

BOOL PaintDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    setWindowTitle(VToQString(m_prm->title));
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setToolTip(VToQString(CString("変更します")));
    if (QWidget* c = GetDlgItem(IDCANCEL)) c->setToolTip(VToQString(CString("キャンセルをします")));
    // A stored mode outside the buttons leaves all of them clear.
    for (int i = 0; i < PAINTDLG_MODE_COUNT; ++i)
        if (auto* b = GetDlgButton(PAINTDLG_MODE0 + i)) {
            b->setAutoExclusive(false);
            b->setChecked(i == m_prm->mode);
            b->setAutoExclusive(true);
        }
    SetButtonChecked(PAINTDLG_FILL, (m_prm->option & PAINTDLG_OPT_FILL) != 0);
    if (auto* combo = dynamic_cast<QComboBox*>(GetDlgItem(PAINTDLG_DOT))) {
        combo->blockSignals(true);
        combo->clear();
        for (int i = 1; i <= PAINTDLG_DOT_MAX; ++i) {
            CString s;
            s.Format("%d", i);
            combo->addItem(VToQString(s));
        }
        combo->setCurrentIndex(m_prm->dot >= 1 && m_prm->dot <= PAINTDLG_DOT_MAX ? m_prm->dot - 1 : -1);
        combo->blockSignals(false);
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { DotChosen(i); });
    }
    SetColor(RGB(m_prm->r, m_prm->g, m_prm->b));
    if (m_atCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

void PaintDlg::Send(UINT code, WPARAM w)
{
    if (!m_prm->manager) return;
    VCanvas* view = m_prm->manager->GetView();
    if (view && view->GetCmdEventNum() > 0) view->CmdViewMessage(view->GetCmdEventNum() - 1, code, w, 0);
}

void PaintDlg::DotChosen(int index)
{
    if (index >= 0) m_prm->dot = index + 1;
}

BOOL PaintDlg::OnCommand(UINT id)
{
    const int n = static_cast<int>(id);
    if (n >= PAINTDLG_MODE0 && n < PAINTDLG_MODE0 + PAINTDLG_MODE_COUNT) {
        Send(PAINTDLG_MSG_MODE, static_cast<WPARAM>(n - PAINTDLG_MODE0));
        return TRUE;
    }
    if (n == PAINTDLG_FILL) {
        if (IsButtonChecked(PAINTDLG_FILL))
            m_prm->option |= PAINTDLG_OPT_FILL;
        else
            m_prm->option &= static_cast<BYTE>(~PAINTDLG_OPT_FILL);
        return TRUE;
    }
    if (n == PAINTDLG_COLOUR) {
        COLORREF chosen = m_colour;
        if (VColorChooser(this, m_colour, &chosen)) SetColor(chosen);
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

// Enter moves on; only the OK button commits. The dialog stays open: the command hides it.
void PaintDlg::OnOK()
{
    const bool commit = IsOkFocused();
    focusNextChild();
    if (commit) Send(PAINTDLG_MSG_OK);
}

void PaintDlg::OnCancel() { Send(PAINTDLG_MSG_CANCEL); }
