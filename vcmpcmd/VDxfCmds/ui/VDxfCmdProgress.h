#pragma once
// The conversions' progress, shown in the command's progress window.

#include "VCmdProgressDlg.h"
#include "VDxfConvProgress.h"

class VDxfCmdProgress : public VDxfConvProgress {
public:
    explicit VDxfCmdProgress(VCmdProgressDlg* dlg) : m_dlg(dlg) {}
    void SetMessageText(const CString& text) override { m_dlg->SetMessageText(text); }
    void SetProcessMax(int max) override { m_dlg->SetProcessMax(max); }
    void SetProcessPos(int pos) override { m_dlg->SetProcessPos(pos); }
    int IsStopped() const override { return m_dlg->m_Abort; }

private:
    VCmdProgressDlg* m_dlg;
};

// The folder both commands start their file choosers in.
CString VDxfGetFolder();
void VDxfSetFolder(const CString& path);
// The file the user chooses in folder, as a full path; empty when cancelled.
CString VDxfChooseFile(CWnd* parent, const CString& title, int mustExist);

// The progress window the library's callbacks move while a file is read or written.
void VDxfRegisterRead(VCmdProgressDlg* dlg);
void VDxfRegisterWrite(VCmdProgressDlg* dlg);
