#include "VCmdProgressDlg.h"

#include "VCadDlgBase.h"
#include "VCadUiApp.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <new>

namespace {

constexpr int kBarId = 25012, kTextId = 25013, kStopId = 25014;

const VDlgItem kItems[] = {
    {kTextId, VDlgKind::Static, 7, 3, 172, 8, "スタティック", 0},
    {kBarId, VDlgKind::Custom, 7, 14, 172, 14, nullptr, VDS_BORDER},
    {kStopId, VDlgKind::Button, 124, 32, 55, 14, "中止", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(186, 49, "", "MS Shell Dlg", 8, 0, kItems);

} // namespace

class ProgDlg : public VCadDlgBase {
public:
    ProgDlg(const CString& title, int allowAbort, int* abort, CWnd* parent)
        : VCadDlgBase(kTemplate, parent), m_Title(title), m_bAbort(allowAbort), m_pAbort(abort)
    {
    }

    CString m_Title;
    int m_bAbort;
    int* m_pAbort;
    QProgressBar* m_Progress = nullptr;

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override
    {
        if (item.id != kBarId) return nullptr;
        m_Progress = new QProgressBar(parent);
        m_Progress->setTextVisible(false);
        m_Progress->setRange(0, 100);
        m_Progress->setValue(0);
        return m_Progress;
    }

    BOOL OnInitDialog() override
    {
        VCadDlgBase::OnInitDialog();
        setWindowTitle(VToQString(m_Title));
        if (!m_bAbort)
            if (QWidget* stop = GetDlgItem(kStopId)) stop->setEnabled(false);
        return TRUE;
    }

    BOOL OnCommand(UINT id) override
    {
        if (id != kStopId) return VCadDlgBase::OnCommand(id);
        CWnd self(this);
        if (VMessageBox(&self, "強制終了してよろしいですか", "強制終了",
                        MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2) == IDOK) {
            if (m_pAbort) *m_pAbort = 1;
            // Hidden until its owner ends it.
            hide();
        }
        return TRUE;
    }

    void OnOK() override {}
    void OnCancel() override {}
};

struct VCmdProgressDlg::Private {
    ProgDlg* window = nullptr;
    QPointer<QWidget> frame; // the disabled top-level frame of the parent
    int dispatching = 0;
};

VCmdProgressDlg::VCmdProgressDlg() : m_Abort(0), m_p(new (std::nothrow) Private) {}

VCmdProgressDlg::~VCmdProgressDlg() { End(); }

QWidget* VCmdProgressDlg::GetWindow() const { return m_p ? m_p->window : nullptr; }

int VCmdProgressDlg::Begin(const CString& title, int allowAbort, CWnd* parent)
{
    End();
    if (!m_p) return 0;
    VSetInstance module(VCadUiGetInstance());
    auto* dlg = new (std::nothrow) ProgDlg(title, allowAbort, &m_Abort, parent);
    if (!dlg) return 0;
    m_p->window = dlg;
    dlg->setWindowFlag(Qt::Tool);
    dlg->Create();
    if (parent && parent->GetWidget()) {
        m_p->frame = parent->GetWidget()->window();
        if (m_p->frame && m_p->frame != dlg) m_p->frame->setEnabled(false);
    }
    dlg->setEnabled(true);
    dlg->show();
    return 1;
}

void VCmdProgressDlg::Dispatch()
{
    // A handler that runs during the dispatch and updates again must not dispatch inside it: the
    // operation shown would re-enter itself.
    if (!m_p || m_p->dispatching) return;
    ++m_p->dispatching;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --m_p->dispatching;
}

void VCmdProgressDlg::SetMessageText(const CString& text)
{
    if (!GetWindow()) return;
    Dispatch();
    if (ProgDlg* w = m_p->window)
        if (QWidget* label = w->GetDlgItem(kTextId)) VSetWindowText(label, text);
}

void VCmdProgressDlg::SetProcessMax(int max)
{
    if (!GetWindow()) return;
    Dispatch();
    if (ProgDlg* w = m_p->window; w && w->m_Progress) w->m_Progress->setRange(0, max);
}

void VCmdProgressDlg::SetProcessPos(int pos)
{
    if (!GetWindow()) return;
    Dispatch();
    if (ProgDlg* w = m_p->window; w && w->m_Progress) w->m_Progress->setValue(pos);
}

void VCmdProgressDlg::End()
{
    if (!m_p || !m_p->window) return;
    if (m_p->frame) m_p->frame->setEnabled(true);
    m_p->frame = nullptr;
    ProgDlg* w = m_p->window;
    m_p->window = nullptr;
    w->m_pAbort = nullptr;
    w->DestroyWindow();
    // Deleted once control has left any of its own handlers (End may be called from one).
    w->deleteLater();
}
