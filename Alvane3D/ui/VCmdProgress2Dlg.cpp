/*
 * Shows a progress dialog that a long job drives by calls between its steps. Begin creates a
 * ProgDlg and hands it to a VCmdProgressWindow; the setters let waiting events run and then fetch
 * the dialog anew before touching it. The stop button writes through a pointer into m_Abort, which
 * the job polls with IsStopped, so a stop takes effect at the job's next look. End cuts that
 * pointer before the window closes.
 */
#include "VCmdProgress2Dlg.h"

#include "VCadDlgBase.h"
#include "VCmdProgressWindow.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <new>

namespace {

constexpr int kStopId = 131, kLowerBar = 132, kLowerText = 133, kUpperBar = 135, kUpperText = 136;

const VDlgItem kItems[] = {
    {kUpperText, VDlgKind::Static, 8, 2, 172, 8, "msg", 0},
    {kUpperBar, VDlgKind::Custom, 8, 13, 172, 14, nullptr, VDS_BORDER},
    {kLowerText, VDlgKind::Static, 7, 31, 172, 8, "msg", 0},
    {kLowerBar, VDlgKind::Custom, 7, 42, 172, 14, nullptr, VDS_BORDER},
    {kStopId, VDlgKind::Button, 124, 60, 55, 14, "CANCEL", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(186, 79, "dlg", "MS Shell Dlg", 8, 0, kItems);

class ProgDlg : public VCadDlgBase {
public:
    ProgDlg(const CString& title, int allowStop, int* stop, CWnd* parent)
        : VCadDlgBase(kTemplate, parent), m_Title(title), m_bStop(allowStop), m_pStop(stop)
    {}

    CString m_Title;
    int m_bStop;
    int* m_pStop;
    QProgressBar* m_Bar[2] = {nullptr, nullptr};

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override
    {
        if (item.id != kUpperBar && item.id != kLowerBar) return nullptr;
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
        // The index follows the numbering of the setters, 0 for the upper bar and 1 for the lower.
        m_Bar[item.id == kUpperBar ? 0 : 1] = bar;
        return bar;
    }

    BOOL OnInitDialog() override
    {
        VCadDlgBase::OnInitDialog();
        setWindowTitle(VToQString(m_Title));
        if (auto* stop = qobject_cast<QPushButton*>(GetDlgItem(kStopId))) {
            // Enter must not reach the stop button through the focus: only a click stops.
            stop->setAutoDefault(false);
            stop->setDefault(false);
            if (!m_bStop) stop->setEnabled(false);
        }
        return TRUE;
    }

    BOOL OnCommand(UINT id) override
    {
        if (id != kStopId) return VCadDlgBase::OnCommand(id);
        CWnd self(this);
        if (VMessageBox(&self, "強制終了してよろしいですか", "強制終了", MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2) ==
            IDOK) {
            // The pointer is null once End has run, so a late confirmation writes nowhere.
            if (m_pStop) *m_pStop = 1;
            // Hidden until its owner ends it at the next step.
            hide();
        }
        return TRUE;
    }

    // Enter and Escape change nothing: only the stop button stops.
    void OnOK() override {}
    void OnCancel() override {}
};

} // namespace

struct VCmdProgress2Dlg::Private {
    VCmdProgressWindow window;
    // The cast holds because Begin opens nothing but a ProgDlg in this window.
    ProgDlg* Dlg() const { return static_cast<ProgDlg*>(window.Window()); }
};

// The allocation may fail and leave m_p null, which is why the methods test it before use.
VCmdProgress2Dlg::VCmdProgress2Dlg() : m_p(new (std::nothrow) Private) {}

VCmdProgress2Dlg::~VCmdProgress2Dlg() { End(); }

QWidget* VCmdProgress2Dlg::GetWindow() const { return m_p ? m_p->Dlg() : nullptr; }

int VCmdProgress2Dlg::Begin(const CString& title, int allowStop, CWnd* parent)
{
    End();
    if (!m_p) return 0;
    // The dialog gets the address of m_Abort, so this object must outlive it; the destructor sees
    // to that by calling End.
    auto* dlg = new (std::nothrow) ProgDlg(title, allowStop, &m_Abort, parent);
    if (!dlg) return 0;
    m_p->window.Open(dlg, parent);
    return 1;
}

void VCmdProgress2Dlg::Dispatch()
{
    if (m_p) m_p->window.Dispatch();
}

void VCmdProgress2Dlg::SetMessageText(int line, const CString& text)
{
    if (!GetWindow()) return;
    Dispatch();
    // Fetched again because the events just dispatched may have closed the window.
    if (ProgDlg* w = m_p->Dlg())
        if (QWidget* label = w->GetDlgItem(line == 0 ? kUpperText : kLowerText)) VSetWindowText(label, text);
}

void VCmdProgress2Dlg::SetProcessMax(int bar, int max)
{
    if (!GetWindow()) return;
    Dispatch();
    // Nonzero means the lower bar. A max of 0 makes the range 0 to 0, which Qt draws as a busy bar
    // without a position.
    if (ProgDlg* w = m_p->Dlg(); w && w->m_Bar[bar ? 1 : 0]) w->m_Bar[bar ? 1 : 0]->setRange(0, max);
}

void VCmdProgress2Dlg::SetProcessPos(int bar, int pos)
{
    if (!GetWindow()) return;
    Dispatch();
    // QProgressBar ignores a value outside its range, so the maximum has to be set before
    // positions beyond the old one.
    if (ProgDlg* w = m_p->Dlg(); w && w->m_Bar[bar ? 1 : 0]) w->m_Bar[bar ? 1 : 0]->setValue(pos);
}

void VCmdProgress2Dlg::End()
{
    if (!m_p || !m_p->Dlg()) return;
    m_p->Dlg()->m_pStop = nullptr;
    m_p->window.Close();
}
