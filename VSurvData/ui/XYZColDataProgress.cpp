// The reader under the common progress window: its stop flag ends the reading.

#include "VCmdProgressDlg.h"
#include "XYZColData.h"

namespace {

// Adapter that lets the reader report through XYZColProgress without knowing the dialog.
class DlgProgress : public XYZColProgress {
public:
    explicit DlgProgress(VCmdProgressDlg* dlg) : m_dlg(dlg) {}
    void SetMessageText(const CString& text) override { m_dlg->SetMessageText(text); }
    void SetProcessMax(int max) override { m_dlg->SetProcessMax(max); }
    void SetProcessPos(int pos) override { m_dlg->SetProcessPos(pos); }
    // Looks at the flag afresh on each call, so a stop takes effect when the reader next asks.
    bool StopRequested() const override { return m_dlg->m_Abort != 0; }

private:
    VCmdProgressDlg* m_dlg;
};

} // namespace

int XYZColData::Read(const CString& path, VCmdProgressDlg* progress)
{
    // The cast picks the XYZColProgress overload; a bare nullptr would fit both.
    if (!progress) return Read(path, static_cast<XYZColProgress*>(nullptr));
    DlgProgress p(progress);
    return Read(path, &p);
}
