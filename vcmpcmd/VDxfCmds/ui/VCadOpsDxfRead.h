#pragma once
// DXF読み込み: reads one DXF file into the current page as one new group in one undo step. It
// needs no mouse input: Begin runs the whole import and the command then quits itself.

#include "VCadOpsEvent.h"
#include "VCmdProgressDlg.h"
#include "VRect.h"

class VGdbAttr;

class VCadOpsDxfRead : public VCadOpsEvent {
public:
    VCadOpsDxfRead(VDocMgr* man, CString* path);
    ~VCadOpsDxfRead() override;

    void Begin() override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

private:
    void Import();
    void Quit();
    // Shows the whole of what the import added.
    void FitView(class VCanvas* view, const VRect& extent);

    CString* givenPath;
    VCmdProgressDlg progressDlg;
    VGdbAttr* attr = nullptr;
    CString dxfFolder;
};
