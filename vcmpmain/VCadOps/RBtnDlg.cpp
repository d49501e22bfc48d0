#include "RBtnDlg.h"

#include "VCadOps.h"
#include "VCadOpsEvent.h"
#include "VResource.h"
#include "VSysReg.h"
#include "VWidgetMonitor.h"

#include <QPushButton>
#include <QWidget>

namespace {

const char* const kSection = "RBtnDlg";
const char* const kEntry = "m_Pos";

const VDlgItem kItems[] = {
    {19001, VDlgKind::Button, 0, 16, 62, 15, "", VDS_TABSTOP},
    {19002, VDlgKind::Button, 0, 0, 62, 15, "", VDS_TABSTOP},
    {19003, VDlgKind::Button, 63, 0, 62, 15, "", VDS_TABSTOP},
    {19004, VDlgKind::Button, 63, 16, 62, 15, "", VDS_TABSTOP},
    {19005, VDlgKind::Button, 63, 32, 62, 15, "", VDS_TABSTOP},
    {19006, VDlgKind::Button, 63, 48, 62, 15, "", VDS_TABSTOP},
    {19007, VDlgKind::Button, 0, 48, 62, 15, "", VDS_TABSTOP},
    {19008, VDlgKind::Button, 0, 32, 62, 15, "", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(125, 63, "コマンド", "MS Shell Dlg", 8, 0, kItems);
const VDlgTemplateEntry kEntryReg(VCadOpsGetInstance(), VCADOPS_IDD_RBTN, &kTemplate);

void ReadCoord(const char* name, LONG* value)
{
    if (VSysSizeUserReg(kSection, kEntry, name) != sizeof(std::int32_t)) return;
    std::int32_t v = 0;
    if (VSysGetUserReg(kSection, kEntry, name, &v, sizeof v)) *value = v;
}

void WriteCoord(const char* name, LONG value)
{
    const std::int32_t v = static_cast<std::int32_t>(value);
    VSysSetUserReg(kSection, kEntry, name, &v, sizeof v);
}

} // namespace

RBtnDlg::RBtnDlg(VCadOpsEvent* event, CWnd* view)
    : VCadDlgBase(VCADOPS_IDD_RBTN, view), m_pEvent(event), m_Pos(0, 0), m_pView(view ? view->GetWidget() : nullptr)
{
    // A floating tool window with a caption but no system menu, never taking the activation.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (m_pView) {
        const QPoint topLeft = m_pView->mapToGlobal(QPoint(0, 0));
        m_Pos = CPoint(topLeft.x(), topLeft.y());
    }
    ReadCoord("x", &m_Pos.x);
    ReadCoord("y", &m_Pos.y);
}

RBtnDlg::~RBtnDlg() = default;

QPushButton* RBtnDlg::GetBtn(int i) const
{
    if (i < 0 || i >= RBTNDLG_BTN_NUM) return nullptr;
    return VGetDlgItemAs<QPushButton>(this, static_cast<int>(RBTNDLG_FIRST_BTN) + i);
}

BOOL RBtnDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    for (int i = 0; i < RBTNDLG_BTN_NUM; ++i) {
        if (QPushButton* b = GetBtn(i)) {
            b->setFlat(true);
            b->setAutoDefault(false);
            b->setDefault(false);
        }
    }
    ResetBtn();
    // At the remembered corner, brought back onto the monitor when it would leave it.
    VWidgetDialogEnsureVisible(this, m_Pos.x, m_Pos.y, frameGeometry().width(), frameGeometry().height(), 1,
                               static_cast<CWnd*>(nullptr));
    return TRUE;
}

void RBtnDlg::ResetBtn()
{
    for (int i = 0; i < RBTNDLG_BTN_NUM; ++i) {
        QPushButton* b = GetBtn(i);
        if (!b) continue;
        m_ToolTip.DelTool(b);
        const UINT id = m_pEvent ? m_pEvent->GetRButtonMouseMoveCmdID(i) : 0;
        if (id != 0) {
            const CString title = m_pEvent->GetRButtonWndCmdTitle(i);
            m_ToolTip.AddTool(b, title);
            VSetWindowText(b, title);
            b->setEnabled(true);
        } else {
            VSetWindowText(b, CString());
            b->setEnabled(false);
        }
    }
}

BOOL RBtnDlg::OnCommand(UINT id)
{
    if (id >= RBTNDLG_FIRST_BTN && id < RBTNDLG_FIRST_BTN + RBTNDLG_BTN_NUM) {
        const int item = static_cast<int>(id - RBTNDLG_FIRST_BTN);
        const UINT cmd = m_pEvent ? m_pEvent->GetRButtonMouseMoveCmdID(item) : 0;
        if (cmd != 0) {
            m_pEvent->ButtonMouseMoveRun(cmd);
            ResetBtn();
        }
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

BOOL RBtnDlg::PreTranslateMessage(MSG* msg)
{
    if (m_pEvent && msg->message == WM_KEYDOWN && m_pEvent->OnKeyDown(static_cast<UINT>(msg->wParam), 0, 0))
        return TRUE;
    if (m_pEvent && msg->message == WM_KEYUP && m_pEvent->OnKeyUp(static_cast<UINT>(msg->wParam), 0, 0)) return TRUE;
    return VCadDlgBase::PreTranslateMessage(msg);
}

// Only the owning command closes the window.
void RBtnDlg::OnOK() {}
void RBtnDlg::OnCancel() {}

void RBtnDlg::OnDestroy()
{
    const QPoint topLeft = frameGeometry().topLeft();
    m_Pos = CPoint(topLeft.x(), topLeft.y());
    WriteCoord("x", m_Pos.x);
    WriteCoord("y", m_Pos.y);
    VCadDlgBase::OnDestroy();
}
