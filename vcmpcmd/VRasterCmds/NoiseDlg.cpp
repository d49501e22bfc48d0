#include "NoiseDlg.h"

#include "CPoint.h"
#include "VCanvas.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>
#include <QScrollBar>

#include <algorithm>

namespace {

const VDlgItem kItems[] = {
    {NOISEDLG_EDIT, VDlgKind::Custom, 7, 7, 40, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {NOISEDLG_SCROLL, VDlgKind::Custom, 52, 8, 100, 10, nullptr, VDS_TABSTOP},
    {NOISEDLG_PREVIEW, VDlgKind::CheckBox, 7, 25, 120, 10, "確認表示を有効にする", VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 40, 42, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 96, 42, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(158, 62, "ノイズ", "MS Shell Dlg", 8, 0, kItems);

} // namespace

NoiseDlg::NoiseDlg(VImgFilterPrm* prm, CWnd* parent) : VCadDlgBase(kTemplate, parent), m_prm(prm) {}

QWidget* NoiseDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == NOISEDLG_EDIT) {
        auto* e = new VEdit(parent);
        connect(e, &QLineEdit::editingFinished, this, [this] { EditLeft(); });
        return e;
    }
    if (item.id == NOISEDLG_SCROLL) {
        auto* s = new QScrollBar(Qt::Horizontal, parent);
        s->setPageStep(10);
        connect(s, &QScrollBar::valueChanged, this, [this](int v) { Scrolled(v); });
        return s;
    }
    return nullptr;
}

BOOL NoiseDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    m_filling = true;
    setWindowTitle(VToQString(m_prm->title));
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setToolTip(VToQString(CString("変更します")));
    if (QWidget* c = GetDlgItem(IDCANCEL)) c->setToolTip(VToQString(CString("キャンセルをします")));
    if (auto* s = dynamic_cast<QScrollBar*>(GetDlgItem(NOISEDLG_SCROLL))) {
        s->setRange(m_prm->minimum, m_prm->maximum);
        s->setValue(m_prm->value);
    }
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(NOISEDLG_EDIT))) {
        e->SetInitInt(m_prm->minimum, m_prm->maximum);
        e->SetInt(m_prm->value);
    }
    if (auto* b = GetDlgButton(NOISEDLG_PREVIEW)) {
        b->setChecked(m_prm->preview != 0);
        if (m_prm->flags & NOISEDLG_NOPREVIEW) b->hide();
    }
    m_filling = false;
    if (m_atCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

void NoiseDlg::Send(UINT code)
{
    if (m_block || !m_prm->manager) return;
    VCanvas* view = m_prm->manager->GetView();
    if (view && view->GetCmdEventNum() > 0) view->CmdViewMessage(view->GetCmdEventNum() - 1, code, 0, 0);
}

// The box keeps the typed text; the value and the bar take it within the range.
void NoiseDlg::EditLeft()
{
    auto* e = dynamic_cast<VEdit*>(GetDlgItem(NOISEDLG_EDIT));
    if (!e || m_filling) return;
    const int v = std::min(std::max(e->GetInt(), m_prm->minimum), m_prm->maximum);
    m_filling = true;
    if (auto* s = dynamic_cast<QScrollBar*>(GetDlgItem(NOISEDLG_SCROLL))) s->setValue(v);
    m_filling = false;
    m_prm->value = v;
    Send(NOISEDLG_MSG_CHANGED);
}

void NoiseDlg::Scrolled(int v)
{
    if (m_filling || v == m_prm->value) return;
    m_prm->value = v;
    m_filling = true;
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(NOISEDLG_EDIT))) e->SetInt(v);
    m_filling = false;
    Send(NOISEDLG_MSG_CHANGED);
}

BOOL NoiseDlg::OnCommand(UINT id)
{
    if (id == NOISEDLG_PREVIEW) {
        m_prm->preview = IsButtonChecked(NOISEDLG_PREVIEW) ? 1 : 0;
        Send(NOISEDLG_MSG_CHANGED);
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

// Enter commits the edit box by moving on; only the OK button applies. The dialog stays open: the
// command hides it.
void NoiseDlg::OnOK()
{
    const bool apply = IsOkFocused();
    focusNextChild();
    if (apply) Send(NOISEDLG_MSG_OK);
}

void NoiseDlg::OnCancel() { Send(NOISEDLG_MSG_CANCEL); }
