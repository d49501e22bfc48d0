#pragma once
// The factor of the image size adjustment, typed or about to be measured (template 27014), and the
// distance two clicked points should have (template 27015).

#include "VCadDlgBase.h"

constexpr int IMGSIZEDLG_SCALE = 21052;
constexpr int IMGSIZEDLG_TWOPOINTS = 21054;
constexpr int IMGSIZEDLG_FOURPOINTS = 4;
constexpr int IMGSIZEDLG_TRACKSCALE = 5;
constexpr int IMGDISTDLG_DIST = 21055;

// Factors and distances the dialogs take.
constexpr double IMGSIZE_MIN = 0.001;
constexpr double IMGSIZE_MAX = 10000000.0;

// The dialog's outcome.
constexpr int IMGSIZE_MODE_CANCEL = 0;
constexpr int IMGSIZE_MODE_APPLY = 1;
constexpr int IMGSIZE_MODE_TWOPOINTS = 2;
constexpr int IMGSIZE_MODE_FOURPOINTS = 3;

struct ImgSizePrm {
    int mode = IMGSIZE_MODE_CANCEL;
    double scl = 1.0;
};

class ImgSizeDlg : public VCadDlgBase {
    Q_OBJECT
public:
    ImgSizeDlg(ImgSizePrm* prm, CWnd* parent);
    // mode set to 0 first; the caller reads mode and scl afterwards.
    static void Run(ImgSizePrm* prm, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Close(int mode);
    double Typed() const;

    ImgSizePrm* m_prm;
};

class ImgDistDlg : public VCadDlgBase {
    Q_OBJECT
public:
    ImgDistDlg(double* dist, CWnd* parent);
    // 1 on OK (dist replaced), 0 when cancelled.
    static int Run(double* dist, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void OnOK() override;

private:
    double* m_dist;
};
