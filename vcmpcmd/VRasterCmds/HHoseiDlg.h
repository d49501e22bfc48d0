#pragma once
// The lens correction's modeless dialog: distortion, enlargement and rotation, each a scroll bar
// and a number box of two decimals, the preview switch and the reset.

#include "CString.h"
#include "VImgValueBar.h"
#include "VImgValueDlg.h"

class VDocMgr;

// Owned by the command; the dialog reads and writes it.
struct HHoseiPrm {
    CString title = "画像レンズ歪補正";
    VDocMgr* man = nullptr;
    double hHosei = 0.0; // distortion, -100 to 100
    double scale = 0.0;  // enlargement, -100 to 100
    double rotate = 0.0; // degrees, -180 to 180
    int isDispSw = 1;
};

constexpr int HHOSEIDLG_DIST_BAR = 21032;
constexpr int HHOSEIDLG_DIST_EDIT = 21033;
constexpr int HHOSEIDLG_SCALE_BAR = 21035;
constexpr int HHOSEIDLG_SCALE_EDIT = 21034;
constexpr int HHOSEIDLG_ROTATE_BAR = 21037;
constexpr int HHOSEIDLG_ROTATE_EDIT = 21036;
constexpr int HHOSEIDLG_PREVIEW = VIMGVALUEDLG_PREVIEW;
constexpr int HHOSEIDLG_RESET = VIMGVALUEDLG_RESET;

class HHoseiDlg : public VImgValueDlg {
    Q_OBJECT
public:
    HHoseiDlg(HHoseiPrm* prm, CWnd* parent);

    int scrollRange = 100;
    int rotateRange = 180;

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void Reset() override;

private:
    HHoseiPrm* m_prm;
    VImgValueBar m_bars[3];
};
