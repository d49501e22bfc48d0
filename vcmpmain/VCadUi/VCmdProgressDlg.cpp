#include "VCmdProgressDlg.h"

#include "VCadDlgBase.h"
#include "VCadUiApp.h"
#include "VCmdProgressWindow.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"

#include <QElapsedTimer>
#include <QLabel>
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
    {}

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
        if (VMessageBox(&self, "強制終了してよろしいですか", "強制終了", MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2) ==
            IDOK) {
            if (m_pAbort) *m_pAbort = 1;
            // Hidden until its owner ends it.
            hide();
        }
        return TRUE;
    }

    void OnOK() override {}
    // Escape asks to stop, as the stop button does; without a stop it does nothing.
    void OnCancel() override
    {
        if (m_bAbort && isVisible()) OnCommand(kStopId);
    }
};

struct VCmdProgressDlg::Private {
    VCmdProgressWindow window;
    // When the bar was last shown: positions in between are kept but not painted, since a reader
    // that reports every record would otherwise spend most of its time in the event loop.
    QElapsedTimer shown;
    // Whether shown runs, kept beside it: every position asks, and asking the timer is a call into
    // the library that cost more than the rest of a position left unpainted.
    bool showing = false;
    int max = 100;
    // Reading the clock costs more than a step of a fast reader: positions after a look at it go
    // by unlooked for a few calls, unless one moves the bar a visible step.
    int unlooked = 0;
    int looked = 0;
    ProgDlg* Dlg() const { return static_cast<ProgDlg*>(window.Window()); }
};

VCmdProgressDlg::VCmdProgressDlg() : m_Abort(0), m_p(new (std::nothrow) Private) {}

VCmdProgressDlg::~VCmdProgressDlg() { End(); }

QWidget* VCmdProgressDlg::GetWindow() const { return m_p ? m_p->Dlg() : nullptr; }

int VCmdProgressDlg::Begin(const CString& title, int allowAbort, CWnd* parent)
{
    End();
    if (!m_p) return 0;
    VSetInstance module(VCadUiGetInstance());
    auto* dlg = new (std::nothrow) ProgDlg(title, allowAbort, &m_Abort, parent);
    if (!dlg) return 0;
    m_p->window.Open(dlg, parent);
    m_p->max = 100;
    m_p->shown.invalidate();
    m_p->showing = false;
    return 1;
}

void VCmdProgressDlg::Dispatch()
{
    if (m_p) m_p->window.Dispatch();
}

void VCmdProgressDlg::SetMessageText(const CString& text)
{
    if (!GetWindow()) return;
    Dispatch();
    if (ProgDlg* w = m_p->Dlg())
        if (QWidget* label = w->GetDlgItem(kTextId)) VSetWindowText(label, text);
}

void VCmdProgressDlg::SetProcessMax(int max)
{
    if (!GetWindow()) return;
    Dispatch();
    if (ProgDlg* w = m_p->Dlg(); w && w->m_Progress) w->m_Progress->setRange(0, max);
    m_p->max = max;
    m_p->shown.invalidate();
    m_p->showing = false;
}

void VCmdProgressDlg::SetProcessPos(int pos)
{
    if (!m_p || !m_p->Dlg()) return;
    // About 25 updates a second, the first one and the last position always.
    if (m_p->showing && pos < m_p->max) {
        const int step = m_p->max / 256;
        const bool far = pos < m_p->looked || static_cast<long long>(pos) - m_p->looked > step;
        if (!far && ++m_p->unlooked < kLookEvery) return;
        m_p->unlooked = 0;
        m_p->looked = pos;
        if (m_p->shown.elapsed() < kUpdateMs) return;
    }
    m_p->shown.start();
    m_p->showing = true;
    m_p->unlooked = 0;
    m_p->looked = pos;
    Dispatch();
    if (ProgDlg* w = m_p->Dlg(); w && w->m_Progress) w->m_Progress->setValue(pos);
}

void VCmdProgressDlg::End()
{
    if (!m_p || !m_p->Dlg()) return;
    m_p->Dlg()->m_pAbort = nullptr;
    m_p->window.Close();
}
