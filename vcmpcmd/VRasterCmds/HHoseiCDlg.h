#pragma once
// The dialog of the lens correction from a camera calibration: the calibration file chosen, a new
// one made from photographs of the chart, the chart printed, the preview switch. Modeless it sends
// its command 10 (OK), 11 (cancel) and 12 (file or switch changed); modal, for a batch, it closes.

#include "CString.h"
#include "VCadDlgBase.h"

class VCmdProgressDlg;
class VDocMgr;

struct HHoseiCPrm {
    CString title = "画像レンズ歪補正(自動)";
    VDocMgr* man = nullptr;
    CString filePath;
    int isDispSw = 1;
};

constexpr int HHOSEICDLG_SELECT = 21039;
constexpr int HHOSEICDLG_MAKE = 21038;
constexpr int HHOSEICDLG_PRINT = 21040;
constexpr int HHOSEICDLG_PREVIEW = 21029;

class HHoseiCDlg : public VCadDlgBase {
    Q_OBJECT
public:
    HHoseiCDlg(HHoseiCPrm* prm, CWnd* parent, int modalUse = 0);
    // OK and Cancel while an image is held (modeless use).
    void EnableRun(int on);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowFileName();

    HHoseiCPrm* m_prm;
    int m_modalUse;
};

// Photographs of the chart chosen, their corners found, the camera fitted and the file saved where
// the user says; every stop is said in a message and writes nothing. progress may be null.
void VImageMakeCalibFile(const CString& calibPath, CWnd* owner, VCmdProgressDlg* progress);
