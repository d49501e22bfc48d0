#pragma once
// The paper settings dialog: paper name, scale, origin and rotation, with a scale that fits the
// drawing on the paper and an origin that centres it.

#include "CString.h"
#include "VGMatrix.h"
#include "VRect.h"
#include "VSetupDlg.h"

class VCMat;
class VDocMgr;

struct SetPaperPrm {
    CString name = "A4";
    double scale = 1000.0;
    double originX = 0.0;
    double originY = 0.0;
    double angle = 0.0;
};

// The parameters read off a user-to-paper matrix, and the matrix built from them (from a copy of
// base, so that its axis swap stays).
void VSetupPaperFromMatrix(const VGMatrix& m, SetPaperPrm* prm);
VGMatrix VSetupPaperMatrix(const VGMatrix& base, const SetPaperPrm& prm);

// The dialog's ids and result codes.
constexpr int SETPAPER_NAME = 19000;
constexpr int SETPAPER_SCALE = 19001;
constexpr int SETPAPER_ORGX = 19002;
constexpr int SETPAPER_ORGY = 19003;
constexpr int SETPAPER_ANGLE = 19004;
constexpr int SETPAPER_FIT = 19005;
constexpr int SETPAPER_ALIGN = 19006;
constexpr int SETPAPER_CENTRE = 19007;
constexpr int SETPAPER_CANCEL = 0;
constexpr int SETPAPER_OK = 1;
constexpr int SETPAPER_ALIGNMENT = 2;

class SetPaperDlg : public VSetupDlg {
    Q_OBJECT
public:
    SetPaperDlg(VDocMgr* manager, VCMat* mat, SetPaperPrm* prm, int autoPos, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    bool Accept() override;

private:
    void TakeControls();
    void ShowValues();
    // The drawing's extent on the paper under the dialog's values; false when nothing is drawable.
    bool DrawExtent(VGMatrix* m, VRect* extent, VRect* paper);
    void Fit();
    void Centre();

    VDocMgr* m_man;
    VCMat* m_mat;
    SetPaperPrm* m_prm;
    SetPaperPrm m_work;
};

int RunSetPaperDlg(VDocMgr* manager, VCMat* mat, SetPaperPrm* prm, int autoPos, CWnd* parent);
